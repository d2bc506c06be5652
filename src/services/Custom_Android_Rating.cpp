/*
 * Decides when to ask the player for a rating and where the answer leads. A single saved counter
 * drives it: CheckForRating raises it, and the window's buttons set it back to zero or far below,
 * which delays the next prompt. Every change is written to the setting at once, so the wait
 * carries over to the next start.
 */
#include "services/Custom_Android_Rating.h"

#include "platform/core/GameObject.h"
#include "platform/services/NetworkStatus.h"
#include "platform/services/UrlOpener.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Label.h"
#include "services/Custom_ID.h"
#include "services/MailDraft.h"
#include "ui/KelGlobal.h"
#include "ui/Kel_Events.h"

void Custom_Android_Rating::Awake() {
  EXPOSE(ActiveRating);
  EXPOSE(ratingCounter);
  EXPOSE(activeStarColor);
  EXPOSE(deActiveStarColor);
  ratingCounter = kRatingCounter.Get();
  ActiveRating = 0;
  // The threshold here is higher than after a level: a saved count of 7 leaves the button hidden
  // at start, and the next counted level shows it.
  SetRateButton(ratingCounter >= kMenuButtonAtStart);
}

void Custom_Android_Rating::SetRateButton(bool shown) { KelGlobal::CustomActive(mainMenuRateBtn, shown); }

void Custom_Android_Rating::CheckForRating(bool isDirect) {
  // A direct request opens the window without counting. While the count is negative it falls
  // through and is counted like a finished level.
  if (isDirect && ratingCounter >= 0) {
    ShowWindow();
    return;
  }
  ++ratingCounter;
  kRatingCounter.Set(ratingCounter);
  SetRateButton(ratingCounter >= kMenuButtonFrom);
  if (NetworkStatus::IsReachable() && ratingCounter >= kPromptFrom) ShowWindow();
}

void Custom_Android_Rating::ShowWindow() {
  if (submitLbl) submitLbl->color = deActiveStarColor;
  if (kel_window) kel_window->gameObject().SetActive(true);
  // No star chosen yet, so Submit_Click does nothing until StarClick sets a number.
  ActiveRating = 0;
}

void Custom_Android_Rating::StarClick(int number) {
  ActiveRating = number;
  // Stars are numbered from 1 but indexed from 0: a click on 3 lights indexes 0 to 2.
  for (size_t i = 0; i < stars.size(); ++i)
    if (stars[i]) stars[i]->color = static_cast<int>(i) < number ? activeStarColor : deActiveStarColor;
  if (submitLbl) submitLbl->color = activeStarColor;
}

void Custom_Android_Rating::HideWindowAndButton() {
  SetRateButton(false);
  if (kel_window && kel_window->gameObject().activeSelf()) kel_window->CustomDisable();
}

void Custom_Android_Rating::NotNow_Click() {
  ratingCounter = 0;
  kRatingCounter.Set(ratingCounter);
  HideWindowAndButton();
}

void Custom_Android_Rating::Submit_Click() {
  if (ActiveRating <= 0) return;
  const bool unhappy = ActiveRating == 1;
  ratingCounter = unhappy ? kAfterMail : kAfterRating;
  // Saved before the link opens, so the new count is kept even if the player doesn't come back
  // from the other app.
  kRatingCounter.Set(ratingCounter);
  if (unhappy)
    RedirectMail();
  else
    OpenRating_Playstore();
  HideWindowAndButton();
}

void Custom_Android_Rating::OpenRating_Playstore() {
  kRatingCounter.Set(ratingCounter);
  UrlOpener::Open(Custom_ID::android_RatingLink);
}

void Custom_Android_Rating::RedirectMail() {
  UrlOpener::Open(MailDraft::Address(Custom_ID::GameName + " Issues", "Tell us what you didn't like  "));
}
