/*
 * Hooks Open to the Button on its own object, if there is one. The address is trimmed at each
 * click, so a URL changed after Awake takes effect.
 */
#include "services/openURL.h"

#include "platform/core/GameObject.h"
#include "platform/services/UrlOpener.h"
#include "platform/storage/XmlText.h"
#include "platform/ui/Button.h"

void openURL::Awake() {
  EXPOSE(URL);
  button = gameObject().GetComponent<Button>();
  if (button) button->onClick.Add([this] { Open(); });
}

void openURL::Open() const {
  const std::string address = std::string(XmlText::Trim(URL));
  if (!address.empty()) UrlOpener::Open(address);
}
