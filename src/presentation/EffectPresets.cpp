/*
 * Compiles the effects file into lists of small functions, one per named setting, and replays a
 * list on an emitter when its effect is applied. Load looks up a reader for each field; the reader
 * parses the node at once and returns a function holding the finished value. Apply therefore
 * touches no scene data, and one loaded set can serve many emitters.
 */
#include "presentation/EffectPresets.h"

#include "platform/core/DataNode.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Shader.h"

namespace {
using Setting = std::function<void(ParticleSystem&)>;
using Reader = std::function<Setting(const DataNode&)>;

// A setting that stores what `read` makes of the node into one emitter member.
template <class T, class Read>
Reader Member(T ParticleSystem::*member, Read read) {
  // Two stages: the outer function reads the node during loading, so a bad value fails there, and
  // the inner one only assigns the captured copy to the chosen member of whichever emitter it is
  // given.
  return [member, read](const DataNode& node) -> Setting {
    T value = read(node);
    return [member, value](ParticleSystem& p) { p.*member = value; };
  };
}

float Number(const DataNode& n) { return n.AsFloat(); }
bool Flag(const DataNode& n) { return n.AsBool(); }
Vector2 Range(const DataNode& n) { return n.AsVector2(); }
Color Tint(const DataNode& n) { return n.AsColor(); }

// Names match exactly, capitals included, so "cone" is refused while "Cone" is accepted.
ParticleSystem::Shape ShapeOf(const DataNode& n) {
  static const std::map<std::string, ParticleSystem::Shape> shapes = {{"Sphere", ParticleSystem::Shape::Sphere},
                                                                      {"Hemisphere", ParticleSystem::Shape::Hemisphere},
                                                                      {"Cone", ParticleSystem::Shape::Cone},
                                                                      {"Circle", ParticleSystem::Shape::Circle}};
  const auto it = shapes.find(n.AsString());
  if (it == shapes.end()) throw DataError(n.Describe() + ": a shape is Sphere, Hemisphere, Cone or Circle");
  return it->second;
}

std::vector<ParticleSystem::Burst> Bursts(const DataNode& n) {
  std::vector<ParticleSystem::Burst> out;
  // Each entry needs a time and a count: {"time": 0.5, "count": 20} becomes one burst of 20 at
  // 0.5. An empty list gives no bursts.
  for (size_t i = 0; i < n.size(); ++i) out.push_back({n[i]["time"].AsFloat(), n[i]["count"].AsInt()});
  return out;
}

// Over a particle's life: from the first colour to the second, alpha included.
Gradient Ramp(const DataNode& n) {
  if (n.size() != 2) throw DataError(n.Describe() + ": a ramp is a list of two colours");
  return Gradient(n[0].AsColor(), n[1].AsColor());
}

// Each emitter gets a material of its own, so tinting one leaves the others alone.
Reader MaterialSetting() {
  // The shader is looked up once, during loading, and shared by the returned function. The
  // material is made inside that function, so applying the same effect again also replaces the
  // emitter's material with a new one.
  return [](const DataNode& n) -> Setting {
    auto shader = Shader::Find(n.AsString());
    if (!shader) throw DataError(n.Describe() + ": no shader named '" + n.AsString() + "'");
    return [shader](ParticleSystem& p) { p.material = std::make_shared<Material>(shader); };
  };
}

// The emitter settings an effect may name, each once.
const std::map<std::string, Reader>& Readers() {
  // Built on the first call and kept for the run. A new setting needs an entry here before the
  // scene data may name it, because Load rejects fields it cannot find in this table.
  static const std::map<std::string, Reader> readers = {
      {"duration", Member(&ParticleSystem::duration, Number)},
      {"loop", Member(&ParticleSystem::loop, Flag)},
      {"playOnAwake", Member(&ParticleSystem::playOnAwake, Flag)},
      {"useUnscaledTime", Member(&ParticleSystem::useUnscaledTime, Flag)},
      {"worldSpace", Member(&ParticleSystem::worldSpace, Flag)},
      {"startLifetime", Member(&ParticleSystem::startLifetime, Range)},
      {"startSpeed", Member(&ParticleSystem::startSpeed, Range)},
      {"startSize", Member(&ParticleSystem::startSize, Range)},
      {"startColor", Member(&ParticleSystem::startColor, Tint)},
      {"startColorAlt", Member(&ParticleSystem::startColorAlt, Tint)},
      {"gravityModifier", Member(&ParticleSystem::gravityModifier, Number)},
      {"drag", Member(&ParticleSystem::drag, Number)},
      {"emissionRate", Member(&ParticleSystem::emissionRate, Number)},
      {"bursts", Member(&ParticleSystem::bursts, Bursts)},
      {"burstClusterRadius", Member(&ParticleSystem::burstClusterRadius, Number)},
      {"shape", Member(&ParticleSystem::shape, ShapeOf)},
      {"shapeRadius", Member(&ParticleSystem::shapeRadius, Number)},
      {"coneAngle", Member(&ParticleSystem::coneAngle, Number)},
      {"colorOverLifetime", Member(&ParticleSystem::colorOverLifetime, Ramp)},
      {"sizeAtEnd", Member(&ParticleSystem::sizeAtEnd, Number)},
      {"maxParticles", Member(&ParticleSystem::maxParticles, [](const DataNode& n) { return n.AsInt(); })},
      {"shader", MaterialSetting()},
  };
  return readers;
}
}  // namespace

std::string EffectPresets::DefaultPath() { return Paths::assetsPath() + "/scene/effects.json"; }

EffectPresets EffectPresets::Load(const std::string& path) {
  const DataNode effects = DataNode::LoadFile(path)["effects"];
  EffectPresets out;
  for (const std::string& name : effects.Keys()) {
    const DataNode effect = effects[name];
    // Indexing creates the entry even when the effect names no fields, so an empty effect still
    // exists: Apply accepts it and performs just the resets.
    std::vector<Setting>& settings = out.effects[name];
    for (const std::string& field : effect.Keys()) {
      const auto reader = Readers().find(field);
      // An unknown field stops the whole load, so a misspelt setting cannot pass unnoticed, and no
      // partly filled set is returned.
      if (reader == Readers().end()) throw DataError(effect[field].Describe() + ": not an emitter setting");
      settings.push_back(reader->second(effect[field]));
    }
  }
  return out;
}

bool EffectPresets::Apply(const std::string& effect, ParticleSystem& emitter) const {
  // The lookup comes before any change, so an unknown name leaves the emitter as it was.
  const auto it = effects.find(effect);
  if (it == effects.end()) {
    Log::Error("No particle effect named \"" + effect + "\"");
    return false;
  }
  // These resets must come before the loop, or they would wipe the values the effect names.
  // Settings outside this group are not reset: an effect without startSize keeps the size the
  // emitter already had.
  emitter.bursts.clear();
  emitter.emissionRate = 0;
  emitter.drag = 0;
  emitter.burstClusterRadius = 0;
  for (const Setting& set : it->second) set(emitter);
  return true;
}

std::vector<std::string> EffectPresets::Names() const {
  std::vector<std::string> out;
  // Names come out in the map's sorted order, not in file order.
  for (const auto& [name, settings] : effects) out.push_back(name);
  return out;
}
