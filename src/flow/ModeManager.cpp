#include "flow/ModeManager.h"

ModeManager::~ModeManager() {
  if (instance == this) instance = nullptr;
}

void ModeManager::Awake() {
  instance = this;
  ExposeEnum("ModeManager.currentMode", &currentMode, ModeNames());
}
