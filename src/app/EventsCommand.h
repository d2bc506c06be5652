#pragma once
// The QA driver's "events": the analytics events recorded since the previous call, oldest first,
// each with its service, name, parameters and time (Unix milliseconds).
class AutomationDriver;

class EventsCommand {
 public:
  // Adds the command and starts keeping copies of the events for it.
  static void Register(AutomationDriver& driver);
};
