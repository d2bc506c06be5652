#pragma once
// The economy's request for a rewarded video: shown at once when one is ready, else a wait
// behind the busy indicator for up to the facade's RewardWaitDuration that asks again once a
// video is ready (after the wait has ended), or ends in the "no video" message box.
#include <functional>

#include "monetisation/Custom_Advertisment.h"
#include "platform/animation/Sequence.h"

class Component;

class RewardVideoRequest {
 public:
  // True when the video was asked for now (the caller then sends its analytics). False when
  // a wait started under `owner` (kept in `wait`), or one was already running there; `retry`
  // runs the next frame after a video became ready.
  static bool ShowOrWait(Component& owner, SequenceHandle& wait, Custom_Advertisment::REWARD_TYPE type, bool isForced,
                         std::function<void()> retry);
};
