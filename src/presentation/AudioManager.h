#pragma once
// The game's sound: one music channel, one main effect channel and extra effect channels, the
// clip records the game plays, and the music and sound-effect switches of the settings screen,
// which it stores. A fresh install has music on and sound effects off.
//
// The settings toggles have opposite senses: the sound toggle shows "on", the music toggle
// shows "muted". Their handlers are SoundChange and MusicChange (AudioObjects binds them).
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "platform/core/ObjectHandle.h"
#include "platform/core/SceneSingleton.h"
#include "platform/core/StateField.h"
#include "platform/storage/SettingKey.h"
#include "presentation/CustomAudioClip.h"
#include "presentation/PresentationState.h"
#include "presentation/TickStreak.h"

class GameEvents;
class AudioSource;
class Toggle;

class AudioManager : public SceneSingleton<AudioManager> {
 public:
  static inline const SettingKey<int32_t> kMusic{"isMusic", SettingStore::Plain, 1};
  static inline const SettingKey<int32_t> kSound{"isSound", SettingStore::Plain, 0};

  // The music channel's volume as the scene set it, read when the manager is created.
  static constexpr StateField<&PresentationState::BackGroundVolume> BackGroundVolume{};
  static constexpr StateField<&PresentationState::isMusic> isMusic{};
  static constexpr StateField<&PresentationState::isSound> isSound{};

  ComponentHandle effect_AudioSource;      // AudioSource
  ComponentHandle Background_AudioSource;  // AudioSource playing the music loop
  std::vector<ComponentHandle> extra_SFX_AudioSource;
  ComponentHandle musicToggle;  // Toggle; on means music muted
  ComponentHandle soundToggle;  // Toggle; on means effects on

  CustomAudioClip clip_Error{"clip_Error", nullptr, 1};
  CustomAudioClip clip_Shop_Swipe{"clip_Shop_Swipe", nullptr, 1};
  CustomAudioClip clip_New_Character{"clip_New_Character", nullptr, 1};
  CustomAudioClip clip_LevelComplete{"clip_LevelComplete", nullptr, 1};
  std::vector<CustomAudioClip> clips;      // the scene's further clips, played by name
  std::vector<CustomAudioClip> clip_Tick;  // the fill tick, one record per streak step
  TickStreak tickStreak;
  void Awake() override;
  void Start() override;

  void Set_UI_Items();
  void SoundChange();
  void MusicChange();

  // Plays the record once on the main effect channel at its volume × `volume`. A record
  // without a clip, or an unknown name, logs "clip not found" once per name.
  void PlayOneShot(const CustomAudioClip& clip, float volume = 1);
  void PlayOneShot(const std::string& clipName, float volume = 1);
  // Subscribes to the game's events it answers; once, while the scene is built.
  static void Listen(GameEvents& events);
  // The next tick of the filling streak.
  void PlayFillTick();
  void MuteAllClip();
  void UnMuteAllClip();

  // The record named `name` (a named slot, a further clip or a tick step), or null.
  const CustomAudioClip* FindClip(const std::string& name) const;
  // The named slot `name` (clip_Error, …) for the scene set-up to fill, or null.
  CustomAudioClip* Slot(const std::string& name);

 private:
  AudioSource* Channel(ComponentHandle handle) const;
  Toggle* ToggleAt(ComponentHandle handle) const;
  std::vector<AudioSource*> EffectChannels() const;
  void StoreFlags() const;
  void ReportMissing(const std::string& name);
  void ExposeFields();

  std::set<std::string> reportedMissing;
};
