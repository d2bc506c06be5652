#pragma once
// A button that opens an app link and, when no app took over within 0.1 s, its web address
// (both set on the scene, trimmed of surrounding spaces). `iOS_URL` is not used in this build.
#include <string>

#include "platform/animation/Sequence.h"
#include "platform/core/Component.h"

class Button;

class openURL_Global : public Component {
 public:
  std::string iOS_URL;
  std::string Android_URL;
  std::string Web_URL;
  Button* button = nullptr;
  bool leftApp = false;

  void Awake() override;
  void Start() override;
  void OnApplicationPause(bool paused) override;
  void Click();

 private:
  SequenceHandle pending;
};
