/*
 * Checks how the platform's services and audio behave when no real hardware is used. Tests built
 * on the fixture get a running engine and scene from it, while the plain ones call static mappings
 * directly or make their own engine. Haptics and links are verified through recording services
 * that keep what they were asked to do. Audio is driven through sources on scene objects in three
 * set-ups: headless with no device, a device opened as a window would, and a driver that cannot be
 * opened.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/services/ControllerHaptics.h"
#include "platform/services/Haptics.h"
#include "platform/services/RecordingHaptics.h"
#include "platform/services/RecordingUrlService.h"
#include "platform/services/SystemLanguage.h"
#include "platform/services/UrlOpener.h"
#include "support/HeadlessFixture.h"

namespace {
class ServicesTest : public HeadlessFixture {};
}  // namespace

TEST_F(ServicesTest, HeadlessRunsRecordHapticsAndLinksInsteadOfPlayingThem) {
  // The cast yields null if the engine installed any other kind of service, so the assertion below
  // stops the test before the pointer is used.
  auto* haptics = dynamic_cast<RecordingHaptics*>(Haptics::service());
  ASSERT_NE(haptics, nullptr);
  Haptics::Trigger(HapticKind::LightImpact);
  Haptics::Trigger(HapticKind::Error);
  EXPECT_EQ(haptics->played, (std::vector<HapticKind>{HapticKind::LightImpact, HapticKind::Error}));

  auto* urls = dynamic_cast<RecordingUrlService*>(UrlOpener::service());
  ASSERT_NE(urls, nullptr);
  EXPECT_TRUE(UrlOpener::Open("mailto:qa@brimfold.invalid?subject=Hi"));
  // An empty address is refused and also leaves no record, which is why the list below holds just
  // the one link.
  EXPECT_FALSE(UrlOpener::Open(""));
  EXPECT_EQ(urls->opened, std::vector<std::string>{"mailto:qa@brimfold.invalid?subject=Hi"});

  // A new engine starts with fresh services.
  StartEngine();
  // Both services are fetched again, since the pointers taken above came from the engine before
  // the restart.
  EXPECT_TRUE(dynamic_cast<RecordingHaptics*>(Haptics::service())->played.empty());
  EXPECT_TRUE(dynamic_cast<RecordingUrlService*>(UrlOpener::service())->opened.empty());
}

TEST(ControllerHaptics, EveryKindFeelsDifferent) {
  // Low strength, high strength and duration form one key. If two of the six kinds shared all
  // three values, the set would end with 5 entries instead of 6.
  std::set<std::tuple<float, float, int>> seen;
  for (HapticKind k : {HapticKind::LightImpact, HapticKind::MediumImpact, HapticKind::HeavyImpact, HapticKind::Success,
                       HapticKind::Error, HapticKind::SelectionChange}) {
    const auto r = ControllerHaptics::RumbleFor(k);
    EXPECT_GT(r.milliseconds, 0);
    seen.insert({r.low, r.high, r.milliseconds});
  }
  EXPECT_EQ(seen.size(), 6u);
  const auto light = ControllerHaptics::RumbleFor(HapticKind::LightImpact);
  const auto medium = ControllerHaptics::RumbleFor(HapticKind::MediumImpact);
  const auto heavy = ControllerHaptics::RumbleFor(HapticKind::HeavyImpact);
  // The high strength must rise strictly at each step, but duration is compared only between light
  // and heavy, so medium may share its length with either.
  EXPECT_LT(light.high, medium.high);
  EXPECT_LT(medium.high, heavy.high);
  EXPECT_LT(light.milliseconds, heavy.milliseconds);
}

TEST(SystemLanguage, MapsLocalesToLanguages) {
  struct Case {
    const char* language;
    const char* country;
    Language expected;
  };
  // The language text may carry region, script or encoding itself, as in "de_AT.UTF-8". For
  // Chinese a script outranks the region: "zh_HK" gives traditional, yet "zh-Hans-HK" gives
  // simplified. A real but unlisted language such as "nl" is Other, while the "C" locale is
  // Unknown.
  for (const Case c :
       {Case{"en", "US", Language::English}, Case{"ru", "", Language::Russian}, Case{"ko", "KR", Language::Korean},
        Case{"ja", "", Language::Japanese}, Case{"es", "MX", Language::Spanish},
        Case{"de_AT.UTF-8", "", Language::German}, Case{"zh", "CN", Language::ChineseSimplified},
        Case{"zh", "TW", Language::ChineseTraditional}, Case{"zh_HK", "", Language::ChineseTraditional},
        Case{"zh-Hant", "", Language::ChineseTraditional}, Case{"zh-Hans-HK", "", Language::ChineseSimplified},
        Case{"fr", "FR", Language::French}, Case{"nl", "", Language::Other}, Case{"C", "", Language::Unknown}})
    EXPECT_EQ(SystemLanguage::FromLocale(c.language, c.country), c.expected) << c.language << " " << c.country;
  Engine engine(EngineOptions{.openSettings = false});  // the pinned language is the engine's
  SystemLanguage::SetOverride(Language::Korean);
  EXPECT_EQ(SystemLanguage::Get(), Language::Korean);
}

// Tests run with SDL_AUDIODRIVER=dummy: sound goes through the real mixer into a silent
// device, so playing works exactly as in a windowed run without making a sound.
TEST_F(ServicesTest, HeadlessSoundsPlayOnSilentChannelsForTheirLengthAndHonourSwitches) {
  for (const char* name : {"coin", "error", "whoosh", "new_character", "fanfare", "music_loop"}) {
    auto clip = AudioClip::LoadAsset(name);
    ASSERT_NE(clip, nullptr) << name;
    EXPECT_GT(clip->length(), 0.05f) << name;
  }
  const float loopLength = AudioClip::LoadAsset("music_loop")->length();
  EXPECT_GE(loopLength, 20.0f);
  EXPECT_LE(loopLength, 40.0f);

  GameObject& obj = scene().CreateObject("Audio");
  auto& music = obj.AddComponent<AudioSource>();
  music.clip = AudioClip::LoadAsset("music_loop");
  music.loop = true;
  music.volume = 0.4f;
  music.Play();
  // Whether a source is playing does not depend on a device here: none is open, yet the music
  // counts as playing.
  EXPECT_FALSE(AudioDevice::isOpen()) << "a headless run opens no sound device";
  EXPECT_EQ(AudioDevice::driverName(), "");
  EXPECT_TRUE(music.isPlaying());

  auto& effects = obj.AddComponent<AudioSource>();
  const auto coin = AudioClip::LoadAsset("coin");
  effects.PlayOneShot(coin, 0.5f);
  EXPECT_EQ(effects.soundsStarted(), 1);
  EXPECT_FLOAT_EQ(effects.lastStartVolume(), 0.5f);
  // A switched-off channel plays nothing until it is switched back on.
  effects.SetEnabled(false);
  effects.PlayOneShot(coin);
  EXPECT_EQ(effects.soundsStarted(), 1);
  effects.SetEnabled(true);
  effects.PlayOneShot(coin);
  EXPECT_EQ(effects.soundsStarted(), 2);
  // A null clip is ignored and not counted, so the total stays at 2.
  effects.PlayOneShot(nullptr);
  EXPECT_EQ(effects.soundsStarted(), 2);
  EXPECT_TRUE(effects.isPlaying());
  // A one-shot ends once its length has passed on the game's clock; a loop plays on.
  Advance(coin->length() + 0.1);
  EXPECT_FALSE(effects.isPlaying());
  EXPECT_TRUE(music.isPlaying());

  AudioListener::SetVolume(0);
  EXPECT_EQ(AudioListener::volume(), 0);
  obj.SetActive(false);
  EXPECT_FALSE(music.isPlaying()) << "an inactive object's music stops";
}

TEST_F(ServicesTest, AWindowsDeviceStreamsTheCompressedMusicAndMixesEffectsBesideIt) {
  AudioDevice::Configure(false);  // as a window would; the tests' environment picks the silent driver
  GameObject& obj = scene().CreateObject("Audio");
  auto& music = obj.AddComponent<AudioSource>();
  music.clip = AudioClip::LoadAsset("music_loop");
  ASSERT_NE(music.clip, nullptr);
  EXPECT_TRUE(music.clip->isStreamed()) << music.clip->path();
  music.loop = true;
  music.Play();
  // This must stop the test on failure, because a source also reports playing with no device open
  // and the checks below could then pass without one.
  ASSERT_TRUE(AudioDevice::isOpen());
  EXPECT_TRUE(music.isPlaying());
  auto& effects = obj.AddComponent<AudioSource>();
  const auto coin = AudioClip::LoadAsset("coin");
  effects.PlayOneShot(coin);
  EXPECT_TRUE(effects.isPlaying());
  EXPECT_TRUE(music.isPlaying()) << "an effect plays beside the music";
  music.Stop();
  EXPECT_FALSE(music.isPlaying());
  EXPECT_EQ(Log::Count("Audio: cannot"), 0u);
}

TEST_F(ServicesTest, MissingSoundFileIsALogLineNotAFailure) {
  EXPECT_EQ(AudioClip::Load(dataDir.str() + "/nothing.wav"), nullptr);
  EXPECT_TRUE(Log::Contains("Audio: cannot load"));
}

TEST_F(ServicesTest, NoSoundDeviceMeansSilenceNotFailure) {
  const char* before = std::getenv("SDL_AUDIODRIVER");
  // The value is copied because the pointer from getenv may not survive the setenv below. An unset
  // variable becomes an empty string, which the end of the test turns back into unset.
  const std::string saved = before ? before : "";
  // The last argument, 1, replaces a value that is already set. The change comes before the
  // restart and the first sound, so the device is opened with this driver name.
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  StartEngine();
  AudioDevice::Configure(false);  // as a window would
  GameObject& obj = scene().CreateObject("Audio");
  auto& source = obj.AddComponent<AudioSource>();
  source.clip = AudioClip::LoadAsset("coin");
  ASSERT_NE(source.clip, nullptr);
  source.Play();
  source.PlayOneShot(source.clip);
  EXPECT_FALSE(AudioDevice::isOpen());
  // Unlike the headless run, a source whose device failed to open does not report playing, though
  // both starts are still counted.
  EXPECT_FALSE(source.isPlaying());
  EXPECT_EQ(source.soundsStarted(), 2) << "the game's own bookkeeping carries on";
  // Two sounds were started but the message appears once, so the failure is not logged again for
  // each sound.
  EXPECT_EQ(Log::Count("playing silently"), 1u);
  Frames(3);
  // The environment belongs to the whole process, so without this later tests would also be left
  // with the unusable driver.
  if (saved.empty())
    unsetenv("SDL_AUDIODRIVER");
  else
    setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
}
