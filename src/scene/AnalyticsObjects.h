#pragma once
// The analytics adapters of the scene (attribution, app analytics, the social network's) and
// the game's fixed identifiers. Account keys, application identifiers and addresses come from
// the build configuration; a missing field is a ConfigError naming it.
class Scene;

class AnalyticsObjects {
 public:
  // Call inside the scene's load.
  static void Build(Scene& scene);
};
