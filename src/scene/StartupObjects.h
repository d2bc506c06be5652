#pragma once
// The application-level objects of the scene: developer switches, the tuning-constants
// manager with its scene record, remote configuration, the application manager and the
// visual-mode materials.
// Their scene values come from assets/scene/startup.json (the scene record from the XML file
// it names); bad data is a DataError naming the file and the field.
class Scene;

class StartupObjects {
 public:
  // Call inside the scene's load.
  static void Build(Scene& scene);
};
