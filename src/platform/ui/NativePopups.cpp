/*
 * Keeps a busy indicator and a stack of message boxes in UiState, lays out the top box and turns
 * pointer presses into button callbacks. PointerDown remembers the button hit, and PointerUp
 * presses it if the release lands on the same button of an unchanged stack. Both take their
 * rectangles from MessageBoxLayout, so hit areas follow the current screen size.
 */
#include "platform/ui/NativePopups.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/ui/UiState.h"
#include "platform/ui/UiSystem.h"

namespace {
PopupState& Popups() { return UiState::Get().popups; }
}  // namespace

void NativePopups::ShowBusyIndicator(const std::string& title, const std::string& message) {
  PopupState& g = Popups();
  g.busy = true;
  g.busyTitle = title;
  g.busyMessage = message;
}

// Calls are not counted: one hide ends the indicator however often it was shown.
void NativePopups::HideBusyIndicator() { Popups().busy = false; }
bool NativePopups::isBusyShown() { return Popups().busy; }
const std::string& NativePopups::busyTitle() { return Popups().busyTitle; }
const std::string& NativePopups::busyMessage() { return Popups().busyMessage; }

void NativePopups::ShowMessageBox(std::string title, std::string message, std::vector<PopupButton> buttons) {
  PopupState& g = Popups();
  // Boxes close only through a button, so one given none gets an OK that just closes it.
  if (buttons.empty()) buttons.push_back({"OK", nullptr});
  g.boxes.push_back({std::move(title), std::move(message), std::move(buttons)});
  // The new box covers the old one, so a press already begun is dropped.
  g.pressed = -1;
}

bool NativePopups::isMessageBoxShown() { return !Popups().boxes.empty(); }
// Do not keep the pointer across PressButton, which removes the box it points to.
const NativePopups::MessageBox* NativePopups::topMessageBox() {
  return Popups().boxes.empty() ? nullptr : &Popups().boxes.back();
}
size_t NativePopups::messageBoxCount() { return Popups().boxes.size(); }

NativePopups::Layout NativePopups::MessageBoxLayout() {
  Layout l;
  const MessageBox* box = topMessageBox();
  if (!box) return l;
  const float w = static_cast<float>(Screen::width), h = static_cast<float>(Screen::height);
  // The tighter side sets the scale: 540x1920 gives 0.5, and very small screens stop at 0.25.
  const float u = std::max(0.25f, std::min(w / 1080.0f, h / 1920.0f));
  l.unit = u;
  const float panelW = std::min(w * 0.86f, 880 * u);
  const float pad = 48 * u, gap = 32 * u, buttonH = 118 * u;
  const float innerW = panelW - 2 * pad;
  const float titleH = box->title.empty() ? 0 : UiSystem::MeasureText(box->title, 56 * u, innerW).y;
  const float messageH = box->message.empty() ? 0 : UiSystem::MeasureText(box->message, 42 * u, innerW).y;
  const size_t n = box->buttons.size();
  const bool row = n <= 2;
  // Up to two buttons share a row; more are stacked. Three at scale 1 need 3 * 118 + 2 * 16 = 386.
  const float buttonsH = row ? buttonH : n * buttonH + (n - 1) * (gap * 0.5f);
  // The gaps summed here must match those subtracted from `top` below, or the contents no longer
  // fit the padding.
  float contentH = titleH + messageH + buttonsH;
  if (titleH > 0 && messageH > 0) contentH += gap * 0.6f;
  if (titleH + messageH > 0) contentH += gap;
  const float panelH = contentH + 2 * pad;
  l.panel = {(w - panelW) * 0.5f, (h - panelH) * 0.5f, panelW, panelH};
  // y grows upwards, so `top` starts at the panel's upper edge and moves down past each part.
  float top = l.panel.yMax() - pad;
  if (titleH > 0) {
    l.title = {l.panel.x + pad, top - titleH, innerW, titleH};
    top -= titleH + (messageH > 0 ? gap * 0.6f : 0);
  }
  if (messageH > 0) {
    l.message = {l.panel.x + pad, top - messageH, innerW, messageH};
    top -= messageH;
  }
  if (titleH + messageH > 0) top -= gap;
  if (row) {
    // On 1080x1920 the panel is 880 wide and its inside 784, so two buttons get (784 - 32) / 2 =
    // 376 each.
    const float bw = (innerW - (n - 1) * gap) / static_cast<float>(n);
    for (size_t i = 0; i < n; ++i) l.buttons.push_back({l.panel.x + pad + i * (bw + gap), top - buttonH, bw, buttonH});
  } else {
    for (size_t i = 0; i < n; ++i) {
      l.buttons.push_back({l.panel.x + pad, top - buttonH, innerW, buttonH});
      top -= buttonH + gap * 0.5f;
    }
  }
  return l;
}

void NativePopups::PointerDown(Vector2 p) {
  PopupState& g = Popups();
  g.pressed = -1;
  if (g.busy || g.boxes.empty()) return;
  const Layout l = MessageBoxLayout();
  for (size_t i = 0; i < l.buttons.size(); ++i)
    if (l.buttons[i].Contains(p)) {
      g.pressed = static_cast<int>(i);
      // The stack depth is kept so that a release after a box has opened or closed does not count.
      g.pressedDepth = g.boxes.size();
    }
}

void NativePopups::PointerUp(Vector2 p) {
  PopupState& g = Popups();
  const int index = g.pressed;
  // Forgotten before any check, so each press can lead to one click at most.
  g.pressed = -1;
  if (index < 0 || g.busy || g.boxes.size() != g.pressedDepth) return;
  const Layout l = MessageBoxLayout();
  if (static_cast<size_t>(index) < l.buttons.size() && l.buttons[static_cast<size_t>(index)].Contains(p))
    PressButton(static_cast<size_t>(index));
}

int NativePopups::pressedButton() { return Popups().pressed; }

// Does not look at the busy indicator, unlike the pointer path; an index past the last button
// answers false and changes nothing.
bool NativePopups::PressButton(size_t index) {
  PopupState& g = Popups();
  if (g.boxes.empty() || index >= g.boxes.back().buttons.size()) return false;
  // Close first: the callback may open the next box.
  std::function<void()> callback = g.boxes.back().buttons[index].onClick;
  g.boxes.pop_back();
  g.pressed = -1;
  if (callback) callback();
  return true;
}
