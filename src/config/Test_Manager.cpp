#include "config/Test_Manager.h"

void Test_Manager::Awake() { ExposeEnum("Test_Manager._BOTTOM_BANNER", &_BOTTOM_BANNER, TestModeNames()); }
