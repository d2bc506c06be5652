/*
 * Shows a video if one is ready, else keeps a single wait per handle.
 */
#include "economy/RewardVideoRequest.h"

#include "platform/core/Component.h"

bool RewardVideoRequest::ShowOrWait(Component& owner, SequenceHandle& wait, Custom_Advertisment::REWARD_TYPE type,
                                    bool isForced, std::function<void()> retry) {
  if (IsSequenceRunning(wait)) return false;
  auto* ads = Custom_Advertisment::instance;
  if (ads && ads->isRewardVideoAvailable(isForced)) {
    ads->Show_Reward_Video(type);
    return true;
  }
  Component* at = &owner;
  // The retry is deferred until the wait has ended; run from inside it, the retry would find the
  // handle still running and be turned away.
  wait = StartSequence(owner, Custom_Advertisment::WaitForRewardVideo(
                                  isForced, [at, retry = std::move(retry)] { InvokeAfter(*at, 0, retry); }));
  return false;
}
