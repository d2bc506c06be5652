/*
 * Polls the game services once a frame and makes the window follow whether a leaderboard is
 * wanted. While one is, the rows are refilled on every frame, and before the window is switched
 * on, so it opens with current scores.
 */
#include "services/LeaderboardScreen.h"

#include "localisation/LocalText.h"
#include "platform/core/GameObject.h"
#include "platform/services/GameServices.h"
#include "platform/ui/Label.h"
#include "ui/KelGlobal.h"
#include "ui/Kel_Events.h"

void LeaderboardScreen::LateUpdate() {
  const bool wanted = GameServices::shownLeaderboard().has_value();
  if (wanted && window) Fill();  // scores from the server may arrive while it is open
  // Goes on only when the wish changes. Without a window `open` keeps its value, so the change is
  // still acted on once a window is set.
  if (wanted == open || !window) return;
  open = wanted;
  if (open)
    window->gameObject().SetActive(true);
  else if (window->gameObject().activeSelf())
    window->CustomDisable();
}

void LeaderboardScreen::Fill() {
  const auto board = GameServices::shownLeaderboard();
  const auto scores = GameServices::Scores(board.value_or(""));
  const std::string me = GameServices::PlayerName();
  for (size_t i = 0; i < rows.size(); ++i) {
    const Row& row = rows[i];
    // With 10 rows and 3 scores, rows 0 to 2 are filled and 3 to 9 hidden; scores beyond the last
    // row are not listed.
    const bool used = i < scores.size();
    KelGlobal::CustomActive(row.root, used);
    if (!used) continue;
    const Color c = scores[i].name == me ? playerColor : rowColor;
    for (Label* l : {row.rank, row.name, row.score})
      if (l) l->color = c;
    if (row.rank) row.rank->SetText(std::to_string(i + 1));
    if (row.name) row.name->SetText(scores[i].name);
    if (row.score) row.score->SetText(LocalText::Format("LEVEL {0}", scores[i].score));
  }
  if (lbl_Empty) KelGlobal::CustomActive(&lbl_Empty->gameObject(), scores.empty());
}
