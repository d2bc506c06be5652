/*
 * Shows displayed notifications one at a time. Update queues those not seen before and starts a
 * sequence if none is running; that sequence empties the queue, including entries added while it
 * waits.
 */
#include "services/NotificationToast.h"

#include "platform/core/GameObject.h"
#include "platform/services/LocalNotifications.h"
#include "platform/ui/Label.h"
#include "ui/Kel_Events.h"

void NotificationToast::Update() {
  for (const LocalNotification& n : LocalNotifications::Displayed())
    if (seen.insert(n.fireTime.Ticks() ^ n.id).second) queue.push_back(n);
  if (!queue.empty() && !IsSequenceRunning(showing)) showing = StartSequence(*this, ShowQueued());
}

Sequence NotificationToast::ShowQueued() {
  while (!queue.empty()) {
    const LocalNotification n = queue.front();
    queue.pop_front();
    if (lbl_Title) lbl_Title->SetText(n.title);
    if (lbl_Body) lbl_Body->SetText(n.body);
    if (toast) toast->gameObject().SetActive(true);
    co_await WaitUnscaled(showTime);
    if (toast) toast->CustomDisable();
    // Waits out the toast's disableTime before the labels are reused for the next entry.
    co_await WaitUnscaled(toast ? toast->disableTime : 0);
  }
}
