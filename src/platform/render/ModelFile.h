#pragma once
// Reads 3D models from glTF 2.0 files (.gltf with embedded or neighbouring buffers, .glb, or
// .glb.gz: a .glb compressed with gzip, as the game ships them)
// into one vertex-coloured mesh, so a model drawn in any standard 3D tool draws in one call.
// Every triangle primitive of the default scene's nodes is merged with its node transform;
// vertex colours come from COLOR_0 times the material's base colour (white without either).
// glTF is right-handed (Y up, +Z front); the engine is left-handed, so x is mirrored on the way
// in and a model faces the engine's +Z as it faced glTF's.
#include <memory>
#include <string>

class Mesh;

class ModelFile {
 public:
  // The mesh, or null with the reason in `error` for a missing, unreadable or malformed file
  // (or one without any triangles).
  static std::shared_ptr<Mesh> Load(const std::string& path, std::string* error = nullptr);
  // A plain grey block of the given size standing on the origin: what a caller shows in place
  // of a model that would not load.
  static std::shared_ptr<Mesh> StandIn(float width, float height, float depth);
};
