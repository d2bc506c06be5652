/*
 * Shows what HouseAdNetwork has on screen: a rewarded video, an interstitial, a banner or the
 * debugger text. Start records where the banner's neighbours rest; LateUpdate then reads the
 * network each frame, updates the ad parts and calls ShowBanner, which moves those neighbours out
 * of the banner's way. The network owns the ad state, while this class keeps only the rest
 * positions and the last banner placement.
 */
#include "platform/ui/HouseAdOverlay.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Input.h"
#include "platform/core/Scene.h"
#include "platform/services/HouseAdNetwork.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextPattern.h"

namespace {
void SetActive(Scene& scene, ObjectHandle handle, bool on) {
  if (GameObject* o = scene.Get(handle); o && o->activeSelf() != on) o->SetActive(on);
}

// Rounds up so that the countdown reaches 0 only at the end: 4.2 shows "5". Negative time shows
// "0".
std::string Seconds(double s) { return std::to_string(static_cast<int>(std::ceil(std::max(s, 0.0)))); }
}  // namespace

void HouseAdOverlay::Start() {
  // Shifts are computed from these positions, so they must be taken before the first banner moves
  // anything.
  for (Room& r : bannerRoom)
    if (auto* rect = scene().Get<RectTransform>(r.rect)) r.rest = rect->anchoredPosition();
}

void HouseAdOverlay::LateUpdate() {
  HouseAdNetwork* network = HouseAdNetwork::Installed();
  // Without a network this empty state is used, so the loop below still switches both ad parts
  // off.
  const HouseAdNetwork::OnScreen none;
  const HouseAdNetwork::OnScreen& shown = network ? network->onScreen() : none;
  using Showing = HouseAdNetwork::Showing;
  Scene& s = scene();

  // The back key leaves an ad before its end, as it does on a phone: a video then pays nothing.
  if (network && shown.kind != Showing::None && Input::GetKeyUp(KeyCode::Escape)) network->LeaveAd();

  for (auto [part, kind] : {std::pair{&video, Showing::Rewarded}, std::pair{&interstitial, Showing::Interstitial}}) {
    const bool on = shown.kind == kind;
    SetActive(s, part->root, on);
    if (!on) continue;
    SetActive(s, part->closeButton, shown.closable());
    if (auto* label = s.Get<Label>(part->countdown)) {
      const double left = shown.length - shown.elapsed;
      if (kind == Showing::Rewarded)
        label->SetText(TextPattern::Format(shown.closable() ? "REWARD EARNED!" : "REWARD IN {0}", {Seconds(left)}));
      else
        label->SetText(shown.closable() ? "" : TextPattern::Format("CLOSE IN {0}", {Seconds(left)}));
    }
    // An ad without length shows a full bar, which also avoids dividing by zero.
    if (auto* bar = s.Get<Image>(part->progress))
      bar->SetFillAmount(shown.length > 0 ? static_cast<float>(std::min(shown.elapsed / shown.length, 1.0)) : 1.0f);
  }
  if (shown.kind == Showing::Rewarded) {
    // The board fills as the video plays; each cell pops as it lands.
    const float t = shown.length > 0 ? static_cast<float>(shown.elapsed / shown.length) : 1.0f;
    for (const Cell& c : cells) {
      auto* img = s.Get<Image>(c.image);
      if (!img) continue;
      const bool filled = t >= c.fillAt;
      img->color = filled ? c.filled : c.empty;
      // Seconds since the cell filled. An unfilled cell gets 1, past the 0.2-second pop, so its
      // scale stays 1. In a 10-second video, a cell due at 0.5 has since = 0.1 at t = 0.51 and
      // scale 1.125.
      const float since = filled ? (t - c.fillAt) * static_cast<float>(shown.length) : 1.0f;
      const float pop = 1 + 0.25f * std::max(0.0f, 1 - since / 0.2f);
      img->transform().SetLocalScale({pop, pop, 1});
    }
  }

  // ShowBanner uses the installed network without checking it, so this condition must stay.
  if (network) ShowBanner();
  SetActive(s, debugger, network && network->debuggerOpen);
  if (network && network->debuggerOpen)
    if (auto* label = s.Get<Label>(debuggerText)) {
      std::string text;
      for (const std::string& line : network->DebuggerLines()) text += (text.empty() ? "" : "\n") + line;
      label->SetText(text);
    }
}

void HouseAdOverlay::ShowBanner() {
  Scene& s = scene();
  const HouseAdNetwork::Banner* b = HouseAdNetwork::Installed()->visibleBanner();
  SetActive(s, banner, b != nullptr);
  const bool top = b && b->position == AdBannerPosition::TopCenter;
  if (b)
    if (GameObject* o = s.Get(banner))
      if (auto* rect = o->GetComponent<RectTransform>()) {
        rect->SetAnchors({0, top ? 1.0f : 0.0f}, {1, top ? 1.0f : 0.0f});
        rect->pivot = {0.5f, top ? 1.0f : 0.0f};
        rect->sizeDelta = {0, bannerHeight};
        rect->SetAnchoredPosition({0, 0});
        if (auto* img = o->GetComponent<Image>()) img->color = b->background;
      }
  const float shift = b ? bannerHeight : 0;
  // Neighbours are repositioned only when the banner's space or edge changes.
  if (shift == lastShift && top == lastTop) return;
  lastShift = shift;
  lastTop = top;
  for (const Room& r : bannerRoom)
    if (auto* rect = s.Get<RectTransform>(r.rect)) {
      // Only neighbours on the banner's edge move, away from that edge: a bottom banner of height
      // 100 lifts bottom ones by 100 and leaves top ones at rest. Without a banner all return to
      // rest.
      const float by = r.bottom == !top && b ? (r.bottom ? shift : -shift) : 0;
      rect->SetAnchoredPosition({r.rest.x, r.rest.y + by});
    }
}
