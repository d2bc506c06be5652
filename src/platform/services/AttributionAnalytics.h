#pragma once
// The install-attribution service as the game calls it: started once with the application
// identifier and the account key, then events with a map of text values.
#include <map>
#include <string>

class AttributionAnalytics {
 public:
  // `callbackObject` names the scene object that receives the service's callbacks.
  static void Start(const std::string& appId, const std::string& accountKey, const std::string& callbackObject);
  static void LogEvent(const std::string& name, const std::map<std::string, std::string>& values);
};
