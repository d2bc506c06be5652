#pragma once
// Scene set-up of the board: the level builder with its parents, cell, hole, coin and
// loose-cube templates, coin spawn points, walls, floor grid, base plates and the catch
// volume under the board; the lock table; the theme manager with its materials and
// tables; the day/night flag. Called inside the scene's load.
class Scene;

class BoardScene {
 public:
  static void Build(Scene& scene);
  // Spawn points coins are placed at: a 4×4 lattice over the smallest board, clear of
  // the loose-cube pile in front of the picture.
  static constexpr int kCoinSpawnPoints = 16;
};
