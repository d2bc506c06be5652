#pragma once
// The game's scene set-up: creates the objects, templates, screens and data tables that a
// scene file would hold, fills their fields and wires the references between components.
// Everything is created inside one load, so every Awake runs before any Start.
class Scene;

class GameScene {
 public:
  static void Build(Scene& scene);
};
