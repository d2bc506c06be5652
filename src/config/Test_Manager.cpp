#include "config/Test_Manager.h"

Test_Manager::~Test_Manager() {
  if (instance == this) instance = nullptr;
}

void Test_Manager::Awake() {
  instance = this;
  ExposeEnum("Test_Manager._BOTTOM_BANNER", &_BOTTOM_BANNER, TestModeNames());
}
