#pragma once
// Server-side test variables of the ad network, written into the live tuning record (the
// interstitial pacing) and into the scooper's normal movement set. Runs once a launch, when the
// ad network reports that it has initialised. Every value read from the network is cached in
// the encrypted settings under its key; a variable the network does not have takes the cached
// value, or keeps the current one when nothing is cached. Text that is not a number keeps the
// cached value. The two pacing values outrank the tuning file: one downloaded after this pass
// keeps them.
#include <cstdint>
#include <string>
#include <vector>

#include "config/CONSTATNS.h"
#include "monetisation/MonetisationState.h"
#include "platform/core/SceneSingleton.h"
#include "platform/core/StateField.h"
#include "presentation/DISABLE_MODE.h"

class Custom_Ad_AB_Test : public SceneSingleton<Custom_Ad_AB_Test> {
 public:
  // Only GLOBAL has an effect: nothing is read or applied.
  using DISABLE_MODE = ::DISABLE_MODE;

  DISABLE_MODE _DISABLE_MODE = DISABLE_MODE::NONE;
  CONSTATNS* VARIABLE = nullptr;  // the tuning record live at start; the writes look it up anew
  std::string log_;               // one line per value applied, for the developer panel
  // Raised at the end of every pass: the developer panel shows its scores and log_ again.
  static constexpr StateField<&MonetisationState::onVariablesApplied> onVariablesApplied{};

  ~Custom_Ad_AB_Test() override;
  void Awake() override;
  void Start() override;

  // Applies one variable to `target` (see the class comment).
  void Mapvalue(const std::string& sourceString, float& target);
  void Mapvalue(const std::string& sourceString, int32_t& target);
  void ApplyData();

  // The ten keys in the order they are applied.
  static const std::vector<std::string>& Keys();

 private:
  // True when the target took a value, from the network or from the cache.
  template <class T>
  bool Map(const std::string& key, T& target);
};
