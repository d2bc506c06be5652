/*
 * Turns two stored switches, music and sound, into the state of the audio channels, and plays
 * clips on the main effect channel. Awake loads the switches, pushes them to the toggles and then
 * runs the same change handlers that read the toggles back, apply the result and store it. Music
 * is muted through its volume, effects by disabling their sources. Clips are found by name or
 * passed directly, and one that can't be played leads to a warning. Game events reach the manager
 * through the shared instance.
 */
#include "presentation/AudioManager.h"

#include <array>

#include "events/GameEvents.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/ui/Toggle.h"

namespace {
// Name lookup and field exposure both walk this table, so a clip member added here becomes
// findable and visible in one step.
constexpr std::array kSlots{&AudioManager::clip_Error, &AudioManager::clip_Shop_Swipe,
                            &AudioManager::clip_New_Character, &AudioManager::clip_LevelComplete};

FieldValue Describe(const CustomAudioClip& c) {
  return FieldValue::List{c.name, c.audioClip ? c.audioClip->name() : std::string(), double(c.volume)};
}
FieldValue Describe(const std::vector<CustomAudioClip>& list) {
  FieldValue::List out;
  for (const auto& c : list) out.push_back(Describe(c));
  return out;
}
}  // namespace

void AudioManager::Awake() {
  // The volume must be captured before Set_UI_Items, because MusicChange may set the source to 0
  // and that 0 would then be remembered as the normal level.
  if (AudioSource* music = Channel(Background_AudioSource)) BackGroundVolume = music->volume;
  isMusic = kMusic.Get() == 1;
  isSound = kSound.Get() == 1;
  Set_UI_Items();
  ExposeFields();
}

void AudioManager::Start() {
  // The loop starts once its volume already follows the music switch, so a muted start is
  // silent from the first frame.
  if (AudioSource* music = Channel(Background_AudioSource); music && !music->isPlaying()) music->Play();
}

// Both toggles are set before either handler runs, since each handler takes its flag from its
// toggle and would otherwise overwrite the loaded value. Setting them without notifying keeps the
// handlers from running early.
void AudioManager::Set_UI_Items() {
  if (Toggle* t = ToggleAt(soundToggle)) t->SetIsOnWithoutNotify(isSound);
  if (Toggle* t = ToggleAt(musicToggle)) t->SetIsOnWithoutNotify(!isMusic);
  SoundChange();
  MusicChange();
}

void AudioManager::SoundChange() {
  if (Toggle* t = ToggleAt(soundToggle)) isSound = t->isOn();
  for (AudioSource* channel : EffectChannels()) channel->SetEnabled(isSound);
  StoreFlags();
}

void AudioManager::MusicChange() {
  // This toggle is inverted: on means music off. With no toggle the flag keeps its current value.
  if (Toggle* t = ToggleAt(musicToggle)) isMusic = !t->isOn();
  if (AudioSource* music = Channel(Background_AudioSource)) music->volume = isMusic ? BackGroundVolume.value() : 0;
  StoreFlags();
}

void AudioManager::PlayOneShot(const CustomAudioClip& clip, float volume) {
  if (!clip.audioClip) {
    ReportMissing(clip.name);
    return;
  }
  // A switched-off effect channel starts nothing, which is how sound off is silent.
  if (AudioSource* effects = Channel(effect_AudioSource)) effects->PlayOneShot(clip.audioClip, clip.volume * volume);
}

void AudioManager::PlayOneShot(const std::string& clipName, float volume) {
  if (const CustomAudioClip* clip = FindClip(clipName))
    PlayOneShot(*clip, volume);
  else
    ReportMissing(clipName);
}

void AudioManager::PlayFillTick() {
  // An empty list has no valid index, so it must be caught before the streak is asked for one.
  if (clip_Tick.empty()) {
    ReportMissing("clip_Tick");
    return;
  }
  PlayOneShot(clip_Tick[tickStreak.Next(Time::time, clip_Tick.size())]);
}

void AudioManager::MuteAllClip() { AudioListener::SetVolume(0); }

// Restores full listener volume, not the level before muting. The music and sound switches are
// untouched by either call.
void AudioManager::UnMuteAllClip() { AudioListener::SetVolume(1); }

// The first match wins, in the order slots, clips, ticks, so a duplicate name further on is never
// reached. The pointer refers to this object's own storage and may dangle once a list is resized.
const CustomAudioClip* AudioManager::FindClip(const std::string& name) const {
  for (auto slot : kSlots)
    if ((this->*slot).name == name) return &(this->*slot);
  for (const auto* list : {&clips, &clip_Tick})
    for (const CustomAudioClip& c : *list)
      if (c.name == name) return &c;
  return nullptr;
}

CustomAudioClip* AudioManager::Slot(const std::string& name) {
  for (auto slot : kSlots)
    if ((this->*slot).name == name) return &(this->*slot);
  return nullptr;
}

AudioSource* AudioManager::Channel(ComponentHandle handle) const { return scene().Get<AudioSource>(handle); }

Toggle* AudioManager::ToggleAt(ComponentHandle handle) const { return scene().Get<Toggle>(handle); }

// Handles that resolve to no source are skipped, so callers can use each pointer unchecked, but
// positions need not match extra_SFX_AudioSource.
std::vector<AudioSource*> AudioManager::EffectChannels() const {
  std::vector<AudioSource*> out;
  if (AudioSource* main = Channel(effect_AudioSource)) out.push_back(main);
  for (ComponentHandle h : extra_SFX_AudioSource)
    if (AudioSource* extra = Channel(h)) out.push_back(extra);
  return out;
}

void AudioManager::StoreFlags() const {
  kMusic.Set(isMusic ? 1 : 0);
  kSound.Set(isSound ? 1 : 0);
}

void AudioManager::ReportMissing(const std::string& name) {
  // The insert succeeds only for a name not yet in the set, so a clip requested repeatedly doesn't
  // flood the log.
  if (reportedMissing.insert(name).second) Log::Warning(name.empty() ? "clip not found" : "clip not found: " + name);
}

void AudioManager::ExposeFields() {
  // The switches are read-only here: they change through their toggles, which also switch
  // the channels.
  auto readOnly = [this](std::string name, FieldRegistry::Getter get) {
    FieldRegistry::Add(std::move(name), serial(), std::move(get), nullptr);
  };
  readOnly("AudioManager.isMusic", [] { return FieldValue(isMusic); });
  readOnly("AudioManager.isSound", [] { return FieldValue(isSound); });
  EXPOSE(BackGroundVolume);
  readOnly("AudioManager.Background_AudioSource.volume", [this] {
    const AudioSource* music = Channel(Background_AudioSource);
    // An empty value tells a missing source apart from one muted to 0.
    return music ? FieldValue(double(music->volume)) : FieldValue();
  });
  readOnly("AudioManager.Background_AudioSource.isPlaying", [this] {
    const AudioSource* music = Channel(Background_AudioSource);
    return FieldValue(music && music->isPlaying());
  });
  readOnly("AudioManager.effect_AudioSource.enabled", [this] {
    const AudioSource* effects = Channel(effect_AudioSource);
    return FieldValue(effects && effects->enabled());
  });
  readOnly("AudioManager.effect_AudioSource.soundsStarted", [this] {
    const AudioSource* effects = Channel(effect_AudioSource);
    return FieldValue(static_cast<int64_t>(effects ? effects->soundsStarted() : 0));
  });
  readOnly("AudioManager.extra_SFX_AudioSource.enabled", [this] {
    FieldValue::List out;
    for (ComponentHandle h : extra_SFX_AudioSource) {
      const AudioSource* extra = Channel(h);
      // A missing source still adds a false entry, which keeps the list aligned with the handles.
      out.emplace_back(extra && extra->enabled());
    }
    return FieldValue(out);
  });
  // The key uses the clip's name at registration, while the getter reads the slot's current
  // content on each call.
  for (auto slot : kSlots)
    readOnly("AudioManager." + (this->*slot).name, [this, slot] { return Describe(this->*slot); });
  readOnly("AudioManager.clips", [this] { return Describe(clips); });
  readOnly("AudioManager.clip_Tick", [this] { return Describe(clip_Tick); });
  readOnly("AudioManager.tickStreak.step", [this] { return FieldValue(static_cast<int64_t>(tickStreak.step())); });
  EXPOSE(tickStreak.window);
  readOnly("AudioListener.volume", [] { return FieldValue(double(AudioListener::volume())); });
}

void AudioManager::Listen(GameEvents& events) {
  events.Subscribe<CoinPicked>([](const CoinPicked&) {
    // The instance is looked up when the event fires, so the handler holds no pointer to a
    // particular manager and does nothing while there is none.
    if (AudioManager* audio = instance) audio->PlayOneShot("clip_Coin");
  });
  events.Subscribe<LevelWon>([](const LevelWon&) {
    if (AudioManager* audio = instance) audio->PlayOneShot(audio->clip_LevelComplete);
  });
}
