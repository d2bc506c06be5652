#pragma once
// The system popups, drawn in-game above everything and modal: while one is shown no widget
// and no touch area sees the pointer.
//   busy indicator  a dimmed screen with a spinner (title and message are usually empty)
//   message box     title, message and a row of buttons; a button closes the box, then runs
//                   its callback. Boxes stack: the latest one is on top and takes the pointer.
// A box asked for without buttons gets a single "OK", so it can always be closed.
#include <functional>
#include <string>
#include <vector>

#include "platform/ui/RectTransform.h"

struct PopupButton {
  std::string label;
  std::function<void()> onClick;
};

class NativePopups {
 public:
  struct MessageBox {
    std::string title;
    std::string message;
    std::vector<PopupButton> buttons;
  };

  static void ShowBusyIndicator(const std::string& title = "", const std::string& message = "");
  static void HideBusyIndicator();
  static bool isBusyShown();
  static const std::string& busyTitle();
  static const std::string& busyMessage();

  static void ShowMessageBox(std::string title, std::string message, std::vector<PopupButton> buttons);
  static bool isMessageBoxShown();
  // The box on top, or null.
  static const MessageBox* topMessageBox();
  static size_t messageBoxCount();

  static bool isModal() { return isBusyShown() || isMessageBoxShown(); }

  // Layout of the top message box on screen (pixels, origin bottom left).
  struct Layout {
    UiRect panel;
    UiRect title;
    UiRect message;
    std::vector<UiRect> buttons;
    float unit = 1;  // pixels per design unit of the popup
  };
  static Layout MessageBoxLayout();

  // Pointer routing from the UI event system while a popup is shown.
  static void PointerDown(Vector2 p);
  static void PointerUp(Vector2 p);
  // Index of the button held down in the top box, or -1.
  static int pressedButton();
  // Closes the top box and runs the button's callback, as a tap on it would.
  static bool PressButton(size_t index);
};
