#pragma once
// The sound and haptics objects of the scene: the audio manager with its music, effect and
// extra channels and its clip records, and the haptics manager. Their scene values come from
// assets/scene/audio.json; bad data is a DataError naming the file and the field.
//
//   "Background_AudioSource": { "clip": "music_loop", "volume": 0.45, "loop": true }
//   "effect_AudioSource": { "volume": 1 },  "extra_SFX_AudioSource": [{ "volume": 1 }, …]
//   "clips": { "clip_Error": { "file": "error", "volume": 0.5 }, … }
//   "fillTick": { "file": "tick_{}", "steps": 13, "volume": 0.6, "window": 0.5 }
//
// Files are names under assets/sounds/ without ".wav"; "{}" in the tick's file stands for the
// step, 0 to steps − 1. Clip slots the code names (clip_Error, clip_Shop_Swipe,
// clip_New_Character, clip_LevelComplete) fill those fields; the others are played by name.
#include <string>

class GameObject;
class Scene;
class Toggle;

class AudioObjects {
 public:
  // Call inside the scene's load.
  static void Build(Scene& scene) { Build(scene, DefaultPath()); }
  static void Build(Scene& scene, const std::string& dataFile);
  static std::string DefaultPath();
  // Hooks the settings window's toggles (and the strike-through shown while haptics are off)
  // to the managers: the music toggle runs AudioManager::MusicChange, the sound toggle
  // AudioManager::SoundChange, the haptics toggle CustomHaptic::HapticButton_Click. Call in
  // the same load, after Build; the managers then set the toggles from the stored switches.
  static void BindSettings(Toggle& music, Toggle& sound, Toggle& haptic, GameObject* hapticOffLine);
};
