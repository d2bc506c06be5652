#pragma once
// The cloud key-value store. This platform has none: writes are dropped and every read answers
// 0, so loading cloud progress changes nothing.
#include <string>

#include "platform/animation/Sequence.h"
#include "platform/core/SceneSingleton.h"

class iCloud_Manager : public SceneSingleton<iCloud_Manager> {
 public:
  void Write_iCloud_Key(const std::string& /*keyname*/, const std::string& /*value*/) {}
  void Write_iCloud_Character_Key(const std::string& /*keyname*/, const std::string& /*value*/) {}
  int ReadCharacterKey(const std::string& /*keyname*/) const { return 0; }
  int ReadKey_Integer(const std::string& /*keyname*/) const { return 0; }
  float ReadKey_Float(const std::string& /*keyname*/) const { return 0.0f; }
  void LoadProgress() {}
  // Waits for the end of three frames.
  Sequence LoadProgressRoutine();
};
