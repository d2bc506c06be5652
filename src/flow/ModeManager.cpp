/*
 * Exposes the current visual mode by name at Awake.
 */
#include "flow/ModeManager.h"

void ModeManager::Awake() { ExposeEnum("ModeManager.currentMode", &currentMode, ModeNames()); }
