/*
 * Exercises the music, effect and haptic switches end to end: a tap on a toggle, the static flags,
 * the stored values, the audio channels and the recorded haptic taps must all agree. The first
 * group of tests builds the shipped sound scene plus three toggles, then drives it by clicks or
 * direct play calls and reads the results back from the channels. Restarting keeps the stored
 * values but needs the scene to be built again. The later group loads edited copies of the shipped
 * data file, to separate errors that stop loading from a missing sound, which merely leaves one
 * record silent.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "app/AutomationDriver.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/DataNode.h"
#include "platform/core/Log.h"
#include "platform/services/Haptics.h"
#include "platform/services/RecordingHaptics.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Toggle.h"
#include "presentation/AudioManager.h"
#include "presentation/CustomHaptic.h"
#include "presentation/TickStreak.h"
#include "scene/AudioObjects.h"
#include "scene/UiBuilder.h"
#include "support/HeadlessFixture.h"

using nlohmann::json;

namespace {
constexpr float kSceneMusicVolume = 0.45f;  // assets/scene/audio.json

// The shipped audio scene data with a stand-in settings window: three toggles and the
// strike-through of the haptics icon, bound as the real window binds them.
class Audio : public HeadlessFixture {
 protected:
  void SetUp() override {
    HeadlessFixture::SetUp();
    Build();
  }
  // Objects are created between BeginLoad and EndLoad, and one frame is run after that. The
  // start-up handlers have run by the time this returns, so tests see switches that are already
  // stored and applied.
  void Build() {
    scene().BeginLoad();
    AudioObjects::Build(scene());
    GameObject& canvas = UiBuilder::MakeCanvas(scene());
    GameObject& window = UiBuilder::MakeRect(scene(), canvas, "Settings", {0.5f, 0.5f}, {}, {800, 800});
    // The name becomes the last part of the path "Canvas/Settings/<name>", by which Tap and IsOn
    // find the toggle again. Renaming one here breaks those lookups.
    auto toggle = [&](const char* name, float y) -> Toggle& {
      return UiBuilder::MakeRect(scene(), window, name, {0.5f, 0.5f}, {0, y}, {300, 120}).AddComponent<Toggle>();
    };
    Toggle& music = toggle("Music", 200);
    Toggle& sound = toggle("Sound", 0);
    Toggle& haptic = toggle("Haptic", -200);
    GameObject& offLine = UiBuilder::MakeRect(scene(), window, "OffLine", {0.5f, 0.5f}, {0, -200}, {300, 20});
    AudioObjects::BindSettings(music, sound, haptic, &offLine);
    scene().EndLoad();
    Frames(1);
  }
  // StartEngine leaves no audio objects behind, so Build has to follow it. What carries over is
  // what was stored, which is why the flush must come first.
  void Restart() {
    Frames(1);  // the settings flush at the end of a frame
    StartEngine();
    Build();
  }

  // The accessors look the manager and its channels up on each call instead of caching them, so
  // they stay right after Restart has replaced the scene.
  AudioManager& audio() { return *AudioManager::instance; }
  AudioSource& Channel(ComponentHandle h) { return *scene().Get<AudioSource>(h); }
  AudioSource& Effects() { return Channel(audio().effect_AudioSource); }
  float MusicVolume() { return Channel(audio().Background_AudioSource).volume; }
  bool IsOn(const char* toggle) {
    return scene().Find(std::string("Canvas/Settings/") + toggle)->GetComponent<Toggle>()->isOn();
  }
  // Click answers with an empty string on success. The ASSERT leaves this helper alone, so a test
  // whose tap failed is marked as failed but still runs on.
  void Tap(const char* toggle) { ASSERT_EQ(Click(std::string("Canvas/Settings/") + toggle), ""); }
  bool OffLineShown() { return scene().Find("Canvas/Settings/OffLine")->activeSelf(); }
  // Returns the recorder's own list by reference, so a test can clear it as well as read it. The
  // cast relies on the fixture having installed a RecordingHaptics; with another service it would
  // give null.
  std::vector<HapticKind>& Felt() { return dynamic_cast<RecordingHaptics*>(Haptics::service())->played; }
  // The switches, their toggles (with opposite senses: music shows "muted", sound "on",
  // haptics "off"), the strike-through and the channels agree.
  void ExpectSwitches(bool music, bool sound, bool haptic) {
    EXPECT_EQ(AudioManager::isMusic, music);
    EXPECT_EQ(AudioManager::isSound, sound);
    EXPECT_EQ(CustomHaptic::isHaptic, haptic);
    EXPECT_EQ(IsOn("Music"), !music);
    EXPECT_EQ(IsOn("Sound"), sound);
    EXPECT_EQ(IsOn("Haptic"), !haptic);
    EXPECT_EQ(OffLineShown(), !haptic);
    // Music and effects are silenced in different ways: the music channel has its volume set to 0,
    // while the effect channels are disabled. Music on therefore means 0.45 here, and music off
    // means 0.
    EXPECT_FLOAT_EQ(MusicVolume(), music ? kSceneMusicVolume : 0);
    EXPECT_EQ(Effects().enabled(), sound);
    for (ComponentHandle extra : audio().extra_SFX_AudioSource) EXPECT_EQ(Channel(extra).enabled(), sound);
  }
  // Asks through the automation driver's JSON command, so the names exposed to outside scripts are
  // tested too. The result is an object keyed by the requested names.
  json Get(const json& names) {
    AutomationDriver driver(*engine);
    const json answer = json::parse(driver.Execute(json{{"cmd", "get"}, {"names", names}}.dump()));
    EXPECT_TRUE(answer["ok"]) << answer.dump();
    return answer["values"];
  }
};

TEST_F(Audio, FreshInstallHasMusicOnSoundOffAndHapticsOn) {
  ExpectSwitches(true, false, true);
  EXPECT_TRUE(Channel(audio().Background_AudioSource).isPlaying());
  EXPECT_EQ(Felt(), std::vector<HapticKind>{HapticKind::LightImpact}) << "the start-up tap";
  EXPECT_EQ(AudioManager::kMusic.Get(), 1);
  EXPECT_EQ(AudioManager::kSound.Get(), 0);
  // A stored 0 and a value that was never stored could both read as 0, so the check above cannot
  // tell them apart. Exists can.
  EXPECT_TRUE(AudioManager::kSound.Exists()) << "the start-up run of the handlers stores the switches";
  EXPECT_EQ(CustomHaptic::kHaptic.Get(), 1);

  const json values =
      Get({"AudioManager.isMusic", "AudioManager.isSound", "CustomHaptic.isHaptic",
           "AudioManager.Background_AudioSource.volume", "Haptics.played", "AudioManager.clip_LevelComplete"});
  EXPECT_EQ(values["AudioManager.isSound"], false);
  EXPECT_EQ(values["CustomHaptic.isHaptic"], true);
  EXPECT_NEAR(values["AudioManager.Background_AudioSource.volume"].get<double>(), kSceneMusicVolume, 1e-6);
  EXPECT_EQ(values["Haptics.played"], json::array({"LightImpact"}));
  // A clip record is reported as an array, and its second element is the name of the sound.
  EXPECT_EQ(values["AudioManager.clip_LevelComplete"][1], "fanfare");
}

TEST_F(Audio, SoundOffPlaysNoClipAndTheSoundToggleSwitchesEveryEffectChannelBackOn) {
  // Covers the three ways to start an effect: by record, by name and as a fill tick. None may
  // reach the channel while sound is off, which is how a fresh install begins.
  audio().PlayOneShot(audio().clip_LevelComplete);
  audio().PlayOneShot("clip_Coin");
  audio().PlayFillTick();
  EXPECT_EQ(Effects().soundsStarted(), 0);

  Tap("Sound");
  EXPECT_TRUE(AudioManager::isSound);
  EXPECT_TRUE(Effects().enabled());
  for (ComponentHandle extra : audio().extra_SFX_AudioSource) EXPECT_TRUE(Channel(extra).enabled());
  audio().PlayOneShot(audio().clip_LevelComplete, 0.5f);
  EXPECT_EQ(Effects().soundsStarted(), 1);
  // The start volume is the record's volume times the scale passed in. The next check keeps this
  // one meaningful: with a record volume of 1, the product would be 0.5 even if the record were
  // ignored.
  EXPECT_FLOAT_EQ(Effects().lastStartVolume(), audio().clip_LevelComplete.volume * 0.5f);
  EXPECT_LT(audio().clip_LevelComplete.volume, 1.0f) << "the record's own volume applies";

  // Muting works on the listener's global volume, so it leaves the channels and the stored
  // switches out of it.
  audio().MuteAllClip();
  EXPECT_EQ(AudioListener::volume(), 0);
  audio().UnMuteAllClip();
  EXPECT_EQ(AudioListener::volume(), 1);
}

TEST_F(Audio, MusicOffSilencesTheLoopAndMusicOnRestoresTheScenesVolume) {
  Tap("Music");
  EXPECT_TRUE(IsOn("Music"));
  EXPECT_FALSE(AudioManager::isMusic);
  EXPECT_EQ(MusicVolume(), 0);
  EXPECT_EQ(AudioManager::kMusic.Get(), 0);
  Tap("Music");
  EXPECT_TRUE(AudioManager::isMusic);
  EXPECT_FLOAT_EQ(MusicVolume(), kSceneMusicVolume) << "the scene's volume, not 1";
}

TEST_F(Audio, TriggersWithHapticsOffDoNothingAndEachTriggerPlaysItsOwnKind) {
  CustomHaptic& haptics = *CustomHaptic::instance;
  struct Case {
    void (CustomHaptic::*trigger)();
    HapticKind kind;
  };
  const Case cases[] = {{&CustomHaptic::Trigger_Light, HapticKind::LightImpact},
                        {&CustomHaptic::Trigger_Medium, HapticKind::MediumImpact},
                        {&CustomHaptic::Trigger_Heavy, HapticKind::HeavyImpact},
                        {&CustomHaptic::Trigger_Success, HapticKind::Success},
                        {&CustomHaptic::Trigger_Error, HapticKind::Error},
                        {&CustomHaptic::Trigger_SelectionChange, HapticKind::SelectionChange}};
  // Drops the start-up tap, so that the empty list below can be put down to the switch.
  Felt().clear();
  Tap("Haptic");
  EXPECT_FALSE(CustomHaptic::isHaptic);
  EXPECT_TRUE(OffLineShown());
  for (const Case& c : cases) (haptics.*c.trigger)();
  EXPECT_TRUE(Felt().empty());

  // The list is still empty before this tap. The final comparison therefore also shows that
  // switching haptics back on adds no tap of its own.
  Tap("Haptic");
  EXPECT_FALSE(OffLineShown());
  std::vector<HapticKind> expected;
  for (const Case& c : cases) {
    (haptics.*c.trigger)();
    expected.push_back(c.kind);
  }
  EXPECT_EQ(Felt(), expected);
}

TEST_F(Audio, AMissingClipLogsOncePerName) {
  // Sound is off on a fresh install. Without this tap the coin clip at the end could not start.
  Tap("Sound");
  for (int i = 0; i < 3; ++i) {
    audio().PlayOneShot("clip_NoSuchClip");
    audio().PlayOneShot(CustomAudioClip{"clip_Unfilled", nullptr, 1});
  }
  audio().PlayOneShot("clip_Other");
  EXPECT_EQ(Log::Count("clip not found: clip_NoSuchClip"), 1u);
  EXPECT_EQ(Log::Count("clip not found: clip_Unfilled"), 1u);
  // Count matches part of a message, so this takes in all three names. Seven failed calls (three,
  // three and one) leave three lines.
  EXPECT_EQ(Log::Count("clip not found"), 3u);
  EXPECT_EQ(Effects().soundsStarted(), 0);
  audio().PlayOneShot("clip_Coin");
  EXPECT_EQ(Effects().soundsStarted(), 1) << "a record found by name plays";
}

TEST_F(Audio, SwitchesSurviveARestart) {
  Tap("Music");
  Tap("Sound");
  Tap("Haptic");
  Restart();
  // Each switch was tapped once, so each is the reverse of its fresh value: music goes from on to
  // off, sound from off to on, haptics from on to off.
  ExpectSwitches(false, true, false);
  // The channel itself starts at 0 because music is off. The scene's volume has to be remembered
  // separately, or switching music on later would have nothing to restore.
  EXPECT_FLOAT_EQ(AudioManager::BackGroundVolume, kSceneMusicVolume);
  EXPECT_TRUE(Felt().empty()) << "no start-up tap with haptics off";
}

TEST_F(Audio, ShippedSceneFillsEveryRecordAndTheTickStreak) {
  for (const CustomAudioClip* c :
       {&audio().clip_Error, &audio().clip_Shop_Swipe, &audio().clip_New_Character, &audio().clip_LevelComplete}) {
    ASSERT_NE(c->audioClip, nullptr) << c->name;
    EXPECT_GT(c->volume, 0) << c->name;
  }
  for (const char* name : {"clip_Pop", "clip_Coin", "clip_Button", "clip_Tick_0", "clip_Tick_12"})
    ASSERT_TRUE(audio().FindClip(name) && audio().FindClip(name)->audioClip) << name;
  EXPECT_EQ(audio().clip_Tick.size(), 13u);
  EXPECT_EQ(audio().clip_Tick[12].audioClip->name(), "tick_12");
}

// With a window of 0.5 the gaps are 0.3, 0.5, 0.3, 0.6 and 0.4. A gap equal to the window still
// continues the streak, so 0.8 gives step 2; the fill at 1.1 stays on 2, the last of three steps;
// the gap of 0.6 falls back to 0, and 2.1 climbs to 1 again.
TEST(TickStreakSteps, FillsInQuickSuccessionRiseAndAPauseStartsOver) {
  struct Case {
    double at;
    size_t step;
  };
  TickStreak streak;
  streak.window = 0.5f;
  // Three steps: the streak stops rising at the top.
  for (const Case c : {Case{0.0, 0}, Case{0.3, 1}, Case{0.8, 2}, Case{1.1, 2}, Case{1.7, 0}, Case{2.1, 1}})
    EXPECT_EQ(streak.Next(c.at, 3), c.step) << "fill at " << c.at;
}

// Builds nothing in SetUp, because each test first has to write its own data file and then pass
// that path to Build.
class AudioSceneData : public HeadlessFixture {
 protected:
  // The shipped file with one member replaced (a null value removes it).
  std::string WriteWith(const json::json_pointer& where, const json& value) {
    // Starts from the shipped file on each call, so changes from earlier cases do not pile up.
    std::ifstream in(AudioObjects::DefaultPath());
    json data = json::parse(in);
    if (value.is_null())
      data[where.parent_pointer()].erase(where.back());
    else
      data[where] = value;
    const std::string path = dataDir.str() + "/audio.json";
    // The temporary stream closes at the end of this statement, so the file is complete before
    // anyone reads it.
    std::ofstream(path) << data.dump();
    return path;
  }
};

TEST_F(AudioSceneData, BadValuesNameTheFileAndField) {
  struct Case {
    const char* pointer;
    json value;
    const char* field;
  };
  const Case cases[] = {
      {"/AudioManager/clips/clip_Coin/volume", 1.5, "AudioManager.clips.clip_Coin.volume"},
      {"/AudioManager/clips/clip_Coin/file", "../../secrets", "AudioManager.clips.clip_Coin.file"},
      {"/AudioManager/Background_AudioSource/volume", "loud", "AudioManager.Background_AudioSource.volume"},
      {"/AudioManager/fillTick/file", "tick", "AudioManager.fillTick.file"},
      {"/AudioManager/fillTick/steps", 0, "AudioManager.fillTick.steps"},
      {"/AudioManager/fillTick", nullptr, "AudioManager.fillTick"},
  };
  for (const Case& c : cases) {
    const std::string path = WriteWith(json::json_pointer(c.pointer), c.value);
    // A build that throws may leave some objects behind, so each case begins with a new engine.
    StartEngine();
    scene().BeginLoad();
    try {
      AudioObjects::Build(scene(), path);
      ADD_FAILURE() << "accepted " << c.pointer;
    } catch (const DataError& e) {
      // The message must hold both the path of the file and the dotted name of the field, so that
      // a data author can find the mistake.
      const std::string what = e.what();
      EXPECT_NE(what.find(path), std::string::npos) << what;
      EXPECT_NE(what.find(c.field), std::string::npos) << what;
    }
    // Reached after a throw as well, since the catch is inside the loop; it closes the load opened
    // above.
    scene().EndLoad();
  }
}

TEST_F(AudioSceneData, AMissingSoundFileLeavesItsRecordSilent) {
  // Unlike a malformed value, a well-formed name without a sound file does not throw. The load
  // logs it and leaves the clip null, and playing the record then takes the usual "clip not found"
  // path.
  const std::string path = WriteWith(json::json_pointer("/AudioManager/clips/clip_Error/file"), "no_such_sound");
  scene().BeginLoad();
  AudioObjects::Build(scene(), path);
  scene().EndLoad();
  EXPECT_TRUE(Log::Contains("clips.clip_Error.file': no sound assets/sounds/no_such_sound.wav"));
  EXPECT_EQ(AudioManager::instance->clip_Error.audioClip, nullptr);
  AudioManager::instance->PlayOneShot(AudioManager::instance->clip_Error);
  EXPECT_TRUE(Log::Contains("clip not found: clip_Error"));
}
}  // namespace
