#include "config/Test_Manager.h"

#include "config/XML_CONSTANTS.h"

void Test_Manager::Awake() {
  xmlLoaded = XML_CONSTANTS::on_XML_Loaded.Subscribe([this] { OnXmlLoaded(); });
  ExposeEnum("Test_Manager._BOTTOM_BANNER", &_BOTTOM_BANNER, TestModeNames());
  ExposeEnum("Test_Manager._CHARACTER_UNLOCK_TEST", &_CHARACTER_UNLOCK_TEST, TestModeNames());
  ExposeEnum("Test_Manager._BUILD_TYPE", &_BUILD_TYPE, BuildTypeNames());
}
