#pragma once
// Scene set-up of the game's event hub: creates the hub and subscribes the parts that react
// to the game's events, once. Built right after the board, before anything can publish.
class GameEvents;
class Scene;

class EventListeners {
 public:
  static void Build(Scene& scene);
  // The scene's hub, made when it has none: the set-up of each listening part subscribes there.
  static GameEvents& Hub(Scene& scene);
};
