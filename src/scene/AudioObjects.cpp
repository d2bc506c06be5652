/*
 * Builds the sound and haptic objects from a JSON file and ties the settings toggles to them.
 * Build creates the manager first, hangs each channel's AudioSource under it and stores the
 * handles, then BuildClips turns the clip table and the tick pattern into records. Values are
 * checked as they are read, so bad data can throw partway through, after some objects exist.
 * BindSettings reaches the managers through their static instances, so it has to follow Build.
 */
#include "scene/AudioObjects.h"

#include <algorithm>
#include <cctype>

#include "platform/audio/AudioSource.h"
#include "platform/core/DataNode.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/core/Scene.h"
#include "platform/ui/Toggle.h"
#include "presentation/AudioManager.h"
#include "presentation/CustomHaptic.h"

namespace {
float Volume(const DataNode& node) {
  const float v = node.AsFloat();
  // Written as a negated range test so that NaN, which fails both comparisons, is refused too.
  if (!(v >= 0 && v <= 1)) throw DataError(node.Describe() + ": a volume lies between 0 and 1");
  return v;
}

// A shipped sound by its plain name; names are checked so scene data cannot reach outside
// the sounds folder. A missing file leaves the record silent (it logs "clip not found" when
// played) rather than stopping the game.
std::shared_ptr<AudioClip> SoundFile(const DataNode& node, const std::string& file) {
  // The character is taken as unsigned char because isalnum is undefined for negative values,
  // which bytes above 127 could give.
  const bool plain = !file.empty() && std::all_of(file.begin(), file.end(), [](unsigned char c) {
    return std::isalnum(c) || c == '_' || c == '-';
  });
  if (!plain) throw DataError(node.Describe() + ": '" + file + "' is not a sound name (letters, digits, _ and -)");
  auto clip = AudioClip::LoadAsset(file);
  if (!clip) Log::Warning(node.Describe() + ": no sound assets/sounds/" + file + ".wav; it stays silent");
  return clip;
}

CustomAudioClip Record(const std::string& name, const DataNode& node) {
  return {name, SoundFile(node["file"], node["file"].AsString()), Volume(node["volume"])};
}

AudioSource& Channel(Scene& scene, GameObject& parent, const std::string& name, const DataNode& node) {
  auto& source = scene.CreateObject(name, &parent.transform()).AddComponent<AudioSource>();
  source.volume = Volume(node["volume"]);
  return source;
}

void BuildClips(AudioManager& audio, const DataNode& data) {
  const DataNode clips = data["clips"];
  for (const std::string& name : clips.Keys()) {
    CustomAudioClip record = Record(name, clips[name]);
    // A name that has a slot in the manager overwrites that slot; a null result means the record
    // joins the list of clips instead.
    if (CustomAudioClip* slot = audio.Slot(name))
      *slot = std::move(record);
    else
      audio.clips.push_back(std::move(record));
  }
  const DataNode tick = data["fillTick"];
  const std::string pattern = tick["file"].AsString();
  const auto at = pattern.find("{}");
  if (at == std::string::npos) throw DataError(tick["file"].Describe() + ": the pattern needs \"{}\" for the step");
  const int32_t steps = tick["steps"].AsInt();
  if (steps < 1) throw DataError(tick["steps"].Describe() + ": at least one step");
  const float volume = Volume(tick["volume"]);
  // Each step starts from a fresh copy of the pattern, since replace edits the string in place and
  // at is an offset into the original. With "tick_{}" and 13 steps, at is 5 and the files run from
  // tick_0 to tick_12; all share one volume.
  for (int32_t k = 0; k < steps; ++k) {
    std::string file = pattern;
    audio.clip_Tick.push_back(
        {"clip_Tick_" + std::to_string(k), SoundFile(tick["file"], file.replace(at, 2, std::to_string(k))), volume});
  }
  audio.tickStreak.window = tick["window"].AsFloat();
  if (!(audio.tickStreak.window > 0)) throw DataError(tick["window"].Describe() + ": a window longer than 0 s");
}
}  // namespace

std::string AudioObjects::DefaultPath() { return Paths::assetsPath() + "/scene/audio.json"; }

void AudioObjects::Build(Scene& scene, const std::string& dataFile) {
  const DataNode data = DataNode::LoadFile(dataFile)["AudioManager"];

  GameObject& root = scene.CreateObject("AudioManager");
  auto& audio = root.AddComponent<AudioManager>();

  const DataNode musicData = data["Background_AudioSource"];
  AudioSource& music = Channel(scene, root, "Music", musicData);
  music.clip = SoundFile(musicData["clip"], musicData["clip"].AsString());
  music.loop = musicData["loop"].AsBool();
  audio.Background_AudioSource = music.handle();
  audio.effect_AudioSource = Channel(scene, root, "Effects", data["effect_AudioSource"]).handle();
  const DataNode extras = data["extra_SFX_AudioSource"];
  // The names count from 1, so extras[0] becomes Extra_SFX_1.
  for (size_t i = 0; i < extras.size(); ++i)
    audio.extra_SFX_AudioSource.push_back(
        Channel(scene, root, "Extra_SFX_" + std::to_string(i + 1), extras[i]).handle());
  BuildClips(audio, data);

  scene.CreateObject("CustomHaptic").AddComponent<CustomHaptic>();
}

// Either manager may be absent: its handles are then not set, but the listeners are still added
// and do nothing while there is none. A null hapticOffLine leaves OffLine untouched.
void AudioObjects::BindSettings(Toggle& music, Toggle& sound, Toggle& haptic, GameObject* hapticOffLine) {
  // The managers are looked up when a toggle changes, not kept.
  if (AudioManager* audio = AudioManager::instance) {
    audio->musicToggle = music.handle();
    audio->soundToggle = sound.handle();
  }
  if (CustomHaptic* haptics = CustomHaptic::instance) {
    haptics->hapticToggle = haptic.handle();
    if (hapticOffLine) haptics->OffLine = hapticOffLine->handle();
  }
  music.onValueChanged.Add([](bool) {
    if (AudioManager* audio = AudioManager::instance) audio->MusicChange();
  });
  sound.onValueChanged.Add([](bool) {
    if (AudioManager* audio = AudioManager::instance) audio->SoundChange();
  });
  haptic.onValueChanged.Add([](bool) {
    if (CustomHaptic* haptics = CustomHaptic::instance) haptics->HapticButton_Click();
  });
}
