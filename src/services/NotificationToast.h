#pragma once
// The in-game face of local notifications: each notification that comes due while the game
// runs (or came due while it was closed) slides in as a toast with its title and text for a
// few seconds, one after another.
#include <cstdint>
#include <deque>
#include <set>

#include "platform/animation/Sequence.h"
#include "platform/core/Component.h"
#include "platform/services/NotificationService.h"

class Kel_Events;
class Label;

class NotificationToast : public Component {
 public:
  Kel_Events* toast = nullptr;
  Label* lbl_Title = nullptr;
  Label* lbl_Body = nullptr;
  float showTime = 3.5f;

  void Update() override;

 private:
  Sequence ShowQueued();
  std::set<int64_t> seen;  // notification id and moment, so a rescheduled id shows again
  std::deque<LocalNotification> queue;
  SequenceHandle showing;
};
