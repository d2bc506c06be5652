#pragma once
// The renderer's shading programs, found by name. A shader declares the material
// properties it reads, with their defaults; a material made from it starts with those.
//   "Brimfold/Lit"          vertex colour × _Color × _MainTex, soft directional light, shadows, fog
//   "Brimfold/Character"    lit, scaled by 1 + _OverallBrightNess (−0.65: a locked model's dark look)
//   "Brimfold/Unlit"        vertex colour × _Color × _MainTex, fog
//   "Brimfold/Rim"          lit, with a bright _RimColor edge (highlighted pieces)
//   "Brimfold/Greyscale"    lit, desaturated (locked or disabled looks)
//   "Brimfold/Gradient"     vertical _Color (bottom) → _ColorMid → _ColorTop, split at _Middle
//   "Brimfold/Particle"     soft round sprites and ribbons, alpha blended
//   "Brimfold/ParticleAdd"  the same, added onto the scene (sparks, glows)
#include <map>
#include <memory>
#include <string>

#include "platform/math/Color.h"

class Shader {
 public:
  enum class Kind { Lit, Unlit, Rim, Greyscale, Gradient, Particle, ParticleAdditive };

  // Null when no shader has that name.
  static std::shared_ptr<Shader> Find(const std::string& name);
  static std::shared_ptr<Shader> Default() { return Find("Brimfold/Lit"); }

  const std::string& name() const { return shaderName; }
  Kind kind() const { return shaderKind; }
  // Render queue a material of this shader starts with (≥ 3000 draws blended, after opaque).
  int renderQueue() const { return queue; }
  const std::map<std::string, Color>& colorDefaults() const { return colors; }
  const std::map<std::string, float>& floatDefaults() const { return floats; }

  Shader(std::string name, Kind kind, int queue, std::map<std::string, Color> colors,
         std::map<std::string, float> floats);

 private:
  std::string shaderName;
  Kind shaderKind;
  int queue;
  std::map<std::string, Color> colors;
  std::map<std::string, float> floats;
};
