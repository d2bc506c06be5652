/*
 * Runs the particle effect presets against headless emitters. The first test loads the shipped set
 * and applies several effects in turn to one emitter, so that leftovers of the previous effect
 * would show. The second writes small broken files and reads the loader's error text.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/core/DataNode.h"
#include "platform/core/Log.h"
#include "platform/render/ParticleSystem.h"
#include "presentation/EffectPresets.h"
#include "support/HeadlessFixture.h"

using EffectPresetsTest = HeadlessFixture;

TEST_F(EffectPresetsTest, ShippedEffectsSetWhatTheyNameAndNoOtherEffectsEmission) {
  const EffectPresets presets = EffectPresets::Load();
  EXPECT_EQ(presets.Names(), (std::vector<std::string>{"CoinBurst", "CoinPickup", "Fireworks", "GiftSparkle", "Snowfall"}));
  auto& fx = scene().CreateObject("Fx").AddComponent<ParticleSystem>();
  // These two values stand in for earlier settings. Applying an effect resets emission, so the
  // burst goes, but the particle limit of 50 stays because GiftSparkle does not name one.
  fx.maxParticles = 50;
  fx.bursts = {{0, 5}};

  ASSERT_TRUE(presets.Apply("GiftSparkle", fx));
  EXPECT_TRUE(fx.loop);
  EXPECT_FLOAT_EQ(fx.emissionRate, 25);
  EXPECT_TRUE(fx.bursts.empty());
  EXPECT_EQ(fx.material->shader()->name(), "Brimfold/ParticleAdd");
  EXPECT_EQ(fx.maxParticles, 50) << "a setting the effect does not name stays";

  ASSERT_TRUE(presets.Apply("Fireworks", fx));
  EXPECT_FLOAT_EQ(fx.emissionRate, 0) << "the sparkle's rate does not carry over";
  ASSERT_EQ(fx.bursts.size(), 10u);
  EXPECT_EQ(fx.bursts[3].count, 70);
  EXPECT_FLOAT_EQ(fx.bursts[3].time, 1.1f);
  EXPECT_EQ(fx.shape, ParticleSystem::Shape::Sphere);
  EXPECT_EQ(fx.colorOverLifetime.Evaluate(1).a, 0);

  auto& other = scene().CreateObject("Other").AddComponent<ParticleSystem>();
  presets.Apply("Fireworks", other);
  EXPECT_NE(other.material, fx.material) << "each emitter tints its own material";

  EXPECT_FALSE(presets.Apply("Confetti", fx));
  EXPECT_TRUE(Log::Contains("No particle effect named \"Confetti\""));
}

TEST_F(EffectPresetsTest, BadDataNamesTheFileAndTheField) {
  const std::string file = dataDir.str() + "/effects.json";
  const std::pair<const char*, const char*> cases[] = {
      {R"({"effects":{"Pop":{"durtion":1}}})", "field 'effects.Pop.durtion': not an emitter setting"},
      {R"({"effects":{"Pop":{"shape":"Cube"}}})", "field 'effects.Pop.shape': a shape is Sphere"},
      {R"({"effects":{"Pop":{"shader":"Brimfold/Nope"}}})", "field 'effects.Pop.shader': no shader named"},
      {R"({"effects":{"Pop":{"colorOverLifetime":[[1,1,1]]}}})", "field 'effects.Pop.colorOverLifetime'"},
      {R"({"effects":{"Pop":{"bursts":[{"time":0}]}}})", "effects.Pop.bursts[0].count"},
      {R"({"effects":{"Pop":{"duration":"long"}}})", "effects.Pop.duration"},
      {R"({})", "effects"},
  };
  for (auto [text, expected] : cases) {
    // The temporary stream closes at the end of this statement, so the text is on disk before Load
    // reads it. Each case overwrites the same file.
    std::ofstream(file) << text;
    std::string error;
    try {
      EffectPresets::Load(file);
    } catch (const DataError& e) {
      // If Load throws nothing, the error stays empty and both searches below fail, so an accepted
      // file is reported too.
      error = e.what();
    }
    EXPECT_NE(error.find(file), std::string::npos) << text << " -> " << error;
    EXPECT_NE(error.find(expected), std::string::npos) << text << " -> " << error;
  }
}
