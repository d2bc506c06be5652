#pragma once
// The quality manager and its profiles (assets/scene/quality.json), with the scenery that
// only the richer profiles show. Bad data is a DataError naming the file and the field.
#include <string>

class Quality_Manager;
class Scene;

class QualityObjects {
 public:
  static std::string DefaultPath();
  // Call inside the scene's load, after the board scene (the profiles name its light).
  static void Build(Scene& scene);
  // Reads the profiles of `path` into the manager; object paths are looked up in `scene`,
  // which holds the scenery by then.
  static void Load(const std::string& path, Scene& scene, Quality_Manager& target);
};
