#pragma once
// Internal to the UI folder's drawing code: the vector shapes of Icon.
#include <imgui.h>

#include "platform/ui/Icon.h"

// Draws `shape` in the square that fits centred in [a, b] (display pixels, origin top left).
void DrawIconShape(ImDrawList* dl, ImVec2 a, ImVec2 b, Icon::Shape shape, ImU32 col);
