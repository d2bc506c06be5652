#pragma once
// Internal to ui and the runtime: the running engine's values behind the UI facades (the
// press being routed, the popups, the inspector, the live canvases), so every engine starts
// with no press, no popup, the inspector hidden and no picture source.
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/EngineCurrent.h"
#include "platform/core/ObjectHandle.h"
#include "platform/ui/DevInspector.h"
#include "platform/ui/NativePopups.h"
#include "platform/ui/UiEventSystem.h"
#include "platform/ui/UiSystem.h"

class Canvas;

// The press the UI event system is routing, from the frame it began.
struct PointerRouting {
  UiEventSystem::Target kind = UiEventSystem::Target::None;
  ComponentHandle target;
  ComponentHandle scroll;  // scroll view that a drag from this press would move
  Vector2 pressPos{}, lastPos{};
  bool dragging = false;
};

struct PopupState {
  bool busy = false;
  std::string busyTitle, busyMessage;
  std::vector<NativePopups::MessageBox> boxes;
  int pressed = -1;
  size_t pressedDepth = 0;  // the box count when the press began
};

struct InspectorState {
  bool visible = false;
  char filter[128] = "";
  DevInspector::Shown shown;
};

struct UiState : EngineCurrent<UiState> {
  PointerRouting routing;
  std::vector<ComponentHandle> gliding;  // scroll views still moving after a release
  PopupState popups;
  InspectorState inspector;
  UiSystem::SpriteSource sprites;
  UiSystem::DrawCallback greyBegin = nullptr;  // with greyData: see SetGreyscalePictures
  void* greyData = nullptr;
  std::deque<UiSystem::GreyscalePicture> greyPictures;  // the callbacks' data, for one frame
  bool screenCovered = false;  // the last Draw filled the screen with an opaque panel
  std::vector<Canvas*> canvases;                              // in the order they were made
  std::function<std::string(const std::string&)> translator;  // composed texts' language (TextPattern)
};
