/*
 * Exposes the current visual mode, with its value names, on Awake.
 */
#include "flow/ModeManager.h"

void ModeManager::Awake() { EXPOSE_ENUM(currentMode, ModeNames()); }
