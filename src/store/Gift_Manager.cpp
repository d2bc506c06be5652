/*
 * Picks a due gift at start-up, hands it out when its button is tapped, and schedules
 * notifications for the gifts still to come. Awake loads the stored times and statuses, Start
 * picks through CheckForGift, and the notifications are prepared a second later, so they already
 * see the picked gift as taken. The pick reaches the tap through currentGiftIndex, which Gift()
 * uses to find the character and open the carousel on it. The three paths share takenStatus, which
 * is written back to the settings whenever it changes.
 */
#include "store/Gift_Manager.h"

#include "economy/StoredTimestamp.h"
#include "localisation/LocalText.h"
#include "platform/core/FieldRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Label.h"
#include "services/Custom_ID.h"
#include "services/Custom_PushNotification.h"
#include "store/Character_Item.h"
#include "store/Characters_cls.h"
#include "ui/KelGlobal.h"
#include "ui/Kel_Events.h"
#include "ui/UI_Screen_Manager.h"

namespace {
constexpr float kFadeSeconds = 0.3f;
constexpr float kNotificationDelay = 1.0f;
}  // namespace

void Gift_Manager::Awake() {
  if (instance != this) return;
  appInstallTime = lastGiftTime = WallClock::Now();
  ReadData();
  FieldRegistry::Add(
      "Gift_Manager.currentGiftIndex", serial(), [] { return FieldValue(static_cast<int64_t>(currentGiftIndex)); },
      nullptr);
  FieldRegistry::Add(
      "Gift_Manager.appInstallTime", serial(), [this] { return FieldValue(appInstallTime.ToBinaryText()); }, nullptr);
  FieldRegistry::Add(
      "Gift_Manager.lastGiftTime", serial(), [this] { return FieldValue(lastGiftTime.ToBinaryText()); }, nullptr);
  FieldRegistry::Add(
      "Gift_Manager.retention_gift", serial(),
      [this] {
        FieldValue::List out;
        for (const RETENTION_GIFT& g : retention_gift)
          out.push_back(FieldValue(FieldValue::List{
              FieldValue(static_cast<int64_t>(g.INDEX)),
              FieldValue(static_cast<int64_t>(g.giftItem ? g.giftItem->Index : -1)), FieldValue(g.hours),
              FieldValue(static_cast<int64_t>(g.takenStatus)), FieldValue(static_cast<int64_t>(g.availableStatus))}));
        return FieldValue(std::move(out));
      },
      nullptr);
}

void Gift_Manager::Start() {
  if (instance != this) return;
  CheckForGift();
  InvokeAfter(*this, kNotificationDelay, [this] { PrepareNotifcations(); });
}

void Gift_Manager::ReadData() {
  // An unreadable time counts as now; one ahead of the clock is kept, so a clock set back only
  // postpones the gifts.
  appInstallTime = StoredTimestamp::ReadOrNow(kAppInstallTime);
  lastGiftTime = StoredTimestamp::ReadOrNow(kLastGiftTime);
  // Statuses are keyed by list position, not by INDEX, so reordering the gifts would attach stored
  // statuses to the wrong ones. The value already in the entry is the fallback.
  for (size_t i = 0; i < retention_gift.size(); ++i)
    retention_gift[i].takenStatus = kTakenStatus.At(static_cast<int64_t>(i)).GetOr(retention_gift[i].takenStatus);
}

void Gift_Manager::WriteData() {
  kAppInstallTime.Set(appInstallTime.ToBinaryText());
  kLastGiftTime.Set(lastGiftTime.ToBinaryText());
  for (size_t i = 0; i < retention_gift.size(); ++i)
    kTakenStatus.At(static_cast<int64_t>(i)).Set(retention_gift[i].takenStatus);
}

// At most one gift a launch: the first one due and not yet given. Picking it counts as giving
// it, whether or not the button is then tapped.
void Gift_Manager::CheckForGift() {
  // Stores the installation time before anything else. On a first launch it is simply the current
  // time, and without this write each later launch would start the schedule afresh.
  WriteData();
  const DateTime now = WallClock::Now();
  for (size_t i = 0; i < retention_gift.size(); ++i) {
    RETENTION_GIFT& gift = retention_gift[i];
    // The exact due moment already counts: a gift with hours = 24 can be picked from 24 hours
    // after installation onwards.
    if (now < appInstallTime.AddHours(gift.hours) || gift.takenStatus == 1) continue;
    gift.availableStatus = gift.takenStatus = 1;
    WriteData();
    if (gift_Number) gift_Number->SetText(std::to_string(i + 1));
    currentGiftIndex = static_cast<int32_t>(i);
    // The button is offered only while a gift waits at this launch.
    if (gift_Button) gift_Button->SetActive(true);
    return;
  }
}

void Gift_Manager::GiftClick() {
  // Further taps are ignored while a hand-out is running, so the fade and the unlock are not
  // started twice.
  if (IsSequenceRunning(handOut)) return;
  handOut = StartSequence(*this, Gift());
}

Sequence Gift_Manager::Gift() {
  if (UI_Screen_Manager* screens = UI_Screen_Manager::instance)
    screens->DoFade(KelGlobal::HexToColor("202020FF"), kFadeSeconds);
  // Waits as long as the fade lasts, so the carousel opens only after it.
  co_await Wait(kFadeSeconds);
  if (currentGiftIndex < 0 || currentGiftIndex >= static_cast<int32_t>(retention_gift.size())) co_return;
  RETENTION_GIFT& gift = retention_gift[static_cast<size_t>(currentGiftIndex)];
  lastGiftTime = WallClock::Now();
  if (kel_GiftButton) kel_GiftButton->CustomDisable();
  gift.takenStatus = 1;
  WriteData();
  Characters_cls* carousel = Characters_cls::instance;
  if (gift.giftItem && carousel) {
    // The item is activated before the unlock because the carousel leaves a hidden gift's place
    // empty and would not settle there.
    gift.giftItem->gameObject().SetActive(true);
    carousel->UnlockCharacter(gift.giftItem->Index);
    // Opening the carousel stores its selection: the gift character becomes the stored one,
    // while the one in use stays selected for this run.
    const int32_t selected = Characters_cls::ScurrentSelected;
    Characters_cls::ScurrentSelected = gift.giftItem->Index;
    carousel->UpdatePlacedIndex();
    carousel->Write_Achievement_Data();
    carousel->Character_Window_Click(true);
    // No co_await lies between the swap and this line, so no other sequence resumes while the
    // gift's index stands in for the selection.
    Characters_cls::ScurrentSelected = selected;
  } else {
    Log::Warning("Gift_Manager: gift " + std::to_string(gift.INDEX) + " names no character of the carousel");
  }
  co_await NextFrame();
}

void Gift_Manager::PrepareNotifcations() {
  Custom_PushNotification* push = Custom_PushNotification::instance;
  if (!push) return;
  // Each launch schedules from scratch. Clearing every position first also drops the notification
  // of a gift that has been taken since.
  for (size_t i = 0; i < retention_gift.size(); ++i) push->RemoveScheduleNotification_ID(static_cast<int32_t>(i));
  push->RemoveReceivedNotifications();
  const DateTime now = WallClock::Now();
  const double sinceInstall = (now - appInstallTime).TotalSeconds();
  for (size_t i = 0; i < retention_gift.size(); ++i) {
    const RETENTION_GIFT& gift = retention_gift[i];
    if (gift.takenStatus == 1) continue;
    // Seconds from now to the due time. With hours = 24 and 10 hours since installation: 86400 -
    // 36000 = 50400. An installation time ahead of the clock makes sinceInstall negative and the
    // delay longer, which matches the postponed pick.
    const auto d = static_cast<int64_t>(static_cast<double>(gift.hours) * 3600.0 - sinceInstall);
    // A gift that is overdue but was not picked at this launch gets no notification; it waits for
    // a later launch.
    if (d < 0) continue;
    push->FireOneTimeNotificationWithID(static_cast<int32_t>(i), Custom_ID::GameName,
                                        LocalText::Format(gift.notificatonMessage) + " " + "\xF0\x9F\x8F\x96",
                                        now.AddSeconds(static_cast<double>(d)), "icon_small", "icon_large");
  }
}
