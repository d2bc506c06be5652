#pragma once
// What the character and theme grids (and the carousel) do alike: gathering the entries,
// showing an entry's button and its text, the rewarded-video request with its wait, and the
// feedback of an unlock or a refused press.
#include <functional>
#include <string>
#include <vector>

#include "monetisation/Custom_Advertisment.h"
#include "platform/animation/Sequence.h"
#include "platform/storage/SettingKey.h"

class Component;
class Transform;
class ch_element;

class StoreGrid {
 public:
  // How one grid writes its button texts.
  struct Texts {
    std::string coinPrefix;       // before the price
    std::string distancePattern;  // the requirement as a text pattern, "{0} LEVELS"
  };

  // The entries under `parent` in hierarchy order, each with its Index from its name and its
  // position as PlacedIndex.
  static std::vector<ch_element*> Collect(Transform* parent, bool includeInactive);
  // Sorts by Index (stable, so equal identities keep their order) and renumbers nothing.
  static void SortByIndex(std::vector<ch_element*>& entries);
  // The entry at `position`, or null.
  static ch_element* At(const std::vector<ch_element*>& entries, int position);
  // Every entry's look and button from `states` (1: unlocked), the tick on `selected`.
  static void ShowAll(const std::vector<ch_element*>& entries, const std::vector<int32_t>& states, int32_t selected,
                      const Texts& texts);
  // Unlocks every locked DISTANCE entry whose requirement `reached` meets; true when one did,
  // with the requirement of the last one in `lastUnlocked`.
  static bool UnlockReached(const std::vector<ch_element*>& entries, std::vector<int32_t>& states, float reached,
                            float& lastUnlocked);
  // One more watched video for `e`, counted on from its stored count (the other character
  // screen may have counted since); true when it was the last one needed and `state` is locked.
  static bool CountVideo(ch_element& e, int32_t state);
  // The per-position unlock states under `key` ("ScS0", "ScS1", …).
  static void ReadStates(const SettingKey<int32_t>& key, std::vector<int32_t>& states);
  static void WriteStates(const SettingKey<int32_t>& key, const std::vector<int32_t>& states);
  // Hides the four buttons, sets the look and shows the one button the state asks for.
  static void ShowEntry(ch_element& e, bool unlocked, const Texts& texts);
  // A float in its shortest form: 10 → "10", 2.5 → "2.5".
  static std::string ShortFloat(float value);

  // Shows a rewarded video of `type` when one is ready (true); otherwise starts, in `wait`,
  // the facade's wait behind the busy indicator, which calls `retry` once one is.
  static bool RequestVideo(Component& owner, SequenceHandle& wait, bool isForced, Custom_Advertisment::REWARD_TYPE type,
                           std::function<void()> retry);
  // Sends "RV_Character" to the attribution and app analytics and remembers `requester` as
  // the character screen the next character video is for.
  static void ReportCharacterVideo(const void* requester);
  // Both character screens hear every character video; only the one that asked for it last
  // counts it.
  static bool RequestedCharacterVideo(const void* screen) { return characterVideoFor == screen; }
  // The facade's last rewarded video was asked for with `type`.
  static bool RewardIs(Custom_Advertisment::REWARD_TYPE type);

  // A coin unlock waits this long after the press; a later press replaces a waiting one.
  static constexpr float kCoinUnlockDelay = 0.2f;
  static bool Affordable(float price);
  // A press on the coin button of `e`: when the balance covers the price, `unlock` runs
  // kCoinUnlockDelay later from `pending` (replacing a waiting one); else the error haptic.
  static void PressCoin(Component& owner, SequenceHandle& pending, const ch_element& e, std::function<void()> unlock);
  // Takes `price` from the wallet when the balance still covers it (it may have changed since
  // the press), with the medium haptic; false, and nothing taken, otherwise.
  static bool Pay(float price);
  // Shows or hides the entry's tick of the selection in use.
  static void MarkSelected(ch_element& e, bool selected);

  // Medium haptic and the new-character sound.
  static void PlayUnlocked();
  // The error sound and the error haptic.
  static void PlayRefused();

  // `stored` when it names an unlocked position of `unlocked`; otherwise `fallback`, with one
  // log line naming the screen (none for an empty name).
  static int32_t CheckedSelection(const std::string& screen, int32_t stored, const std::vector<int32_t>& unlocked,
                                  int32_t fallback);

 private:
  static inline const void* characterVideoFor = nullptr;
};
