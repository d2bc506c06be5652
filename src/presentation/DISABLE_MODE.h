#pragma once
// Where a component switches itself off: nowhere, in the editor, on phones, or everywhere. The
// quality manager, the tuning download, the remote configuration, the ad test and the loading
// screen each carry one under their own name (`XML_CONSTANTS::DISABLE_MODE`, …).
#include <cstdint>

#include "platform/core/EnumNames.h"

#define DISABLE_MODE_MEMBERS(X) X(NONE) X(EDITOR) X(MOBILE) X(GLOBAL)
BRIMFOLD_ENUM(DISABLE_MODE, int32_t, DISABLE_MODE_MEMBERS)
