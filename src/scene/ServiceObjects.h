#pragma once
// The platform-service managers of the scene (milestone events, leaderboard, notifications,
// cloud store, links) and the screens they drive: the rating window, the leaderboard screen
// and the notification toast, wired from the screens file's "Custom_Android_Rating",
// "LeaderboardScreen" and "NotificationToast" members.
class DataNode;
class Scene;

class ServiceObjects {
 public:
  // Call inside the scene's load, after the analytics adapters.
  static void Build(Scene& scene);
  // The actions the services' buttons bind.
  static void RegisterActions();
  // Call after the screens exist.
  static void WireScreens(Scene& scene, const DataNode& data);
};
