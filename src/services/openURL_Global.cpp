/*
 * Click hands both links to LinkSequence, and OnApplicationPause reports through leftApp that the
 * game was left during the wait.
 */
#include "services/openURL_Global.h"

#include "platform/core/GameObject.h"
#include "platform/storage/XmlText.h"
#include "platform/ui/Button.h"
#include "services/LinkSequence.h"

void openURL_Global::Awake() {
  EXPOSE(iOS_URL);
  EXPOSE(Android_URL);
  EXPOSE(Web_URL);
  EXPOSE(leftApp);
}

void openURL_Global::Start() {
  button = gameObject().GetComponent<Button>();
  if (button) button->onClick.Add([this] { Click(); });
}

void openURL_Global::OnApplicationPause(bool /*paused*/) { leftApp = true; }

void openURL_Global::Click() {
  // A second click within the wait stops the first sequence, so only the later one can still open
  // the web page.
  LinkSequence::Restart(*this, pending, leftApp, std::string(XmlText::Trim(Android_URL)),
                        std::string(XmlText::Trim(Web_URL)));
}
