/*
 * Builds the fixed table of shaders on the first lookup and serves later lookups from it. An entry
 * holds no GPU program, just a name, a kind, a queue and property defaults; the renderer chooses
 * its program settings and blending from the kind.
 */
#include "platform/render/Shader.h"

#include <vector>

Shader::Shader(std::string name, Kind kind, int renderQueue, std::map<std::string, Color> colorProps,
               std::map<std::string, float> floatProps)
    : shaderName(std::move(name)),
      shaderKind(kind),
      queue(renderQueue),
      colors(std::move(colorProps)),
      floats(std::move(floatProps)) {}

// Names are compared exactly, including case. The result is shared: two lookups of one name give
// the same object.
std::shared_ptr<Shader> Shader::Find(const std::string& name) {
  // Built once; shaders are immutable, so sharing them between engines is safe.
  static const std::vector<std::shared_ptr<Shader>> builtIn = [] {
    const Color w = Color::white();
    std::vector<std::shared_ptr<Shader>> list;
    list.push_back(std::make_shared<Shader>("Brimfold/Lit", Kind::Lit, 2000,
                                            std::map<std::string, Color>{{"_Color", w}},
                                            std::map<std::string, float>{{"_Glossiness", 0.2f}}));
    // Has the same kind as the entry above, so both take the same path in the renderer and differ
    // in the extra brightness property.
    list.push_back(
        std::make_shared<Shader>("Brimfold/Character", Kind::Lit, 2000, std::map<std::string, Color>{{"_Color", w}},
                                 std::map<std::string, float>{{"_Glossiness", 0.2f}, {"_OverallBrightNess", 0.0f}}));
    list.push_back(std::make_shared<Shader>("Brimfold/Unlit", Kind::Unlit, 2000,
                                            std::map<std::string, Color>{{"_Color", w}},
                                            std::map<std::string, float>{}));
    list.push_back(std::make_shared<Shader>("Brimfold/Rim", Kind::Rim, 2000,
                                            std::map<std::string, Color>{{"_Color", w}, {"_RimColor", w}},
                                            std::map<std::string, float>{{"_RimPower", 2.5f}}));
    list.push_back(std::make_shared<Shader>("Brimfold/Greyscale", Kind::Greyscale, 2000,
                                            std::map<std::string, Color>{{"_Color", w}},
                                            std::map<std::string, float>{}));
    // The renderer reads these properties for the full-screen background too, so renaming one here
    // means renaming it there.
    list.push_back(
        std::make_shared<Shader>("Brimfold/Gradient", Kind::Gradient, 2000,
                                 std::map<std::string, Color>{{"_Color", w}, {"_ColorMid", w}, {"_ColorTop", w}},
                                 std::map<std::string, float>{{"_Middle", 0.5f}}));
    // Queue 3000 instead of 2000 places both particle entries after the opaque ones; blending
    // needs the scene behind them to be drawn already.
    list.push_back(std::make_shared<Shader>("Brimfold/Particle", Kind::Particle, 3000,
                                            std::map<std::string, Color>{{"_Color", w}},
                                            std::map<std::string, float>{}));
    list.push_back(std::make_shared<Shader>("Brimfold/ParticleAdd", Kind::ParticleAdditive, 3000,
                                            std::map<std::string, Color>{{"_Color", w}},
                                            std::map<std::string, float>{}));
    return list;
  }();
  // A linear scan is enough for a table this small.
  for (const auto& s : builtIn)
    if (s->name() == name) return s;
  return nullptr;
}
