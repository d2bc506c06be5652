#pragma once
// Opening an address with the operating system: a web page in the browser, an app link in
// its app, a "mailto:" address as a mail draft. Windowed runs hand it to the system; headless
// runs and tests record it (and log it) instead, so nothing ever opens a real browser there.
#include <memory>
#include <string>

#include "platform/services/UrlService.h"

class UrlOpener {
 public:
  // Opens http, https and mailto addresses; anything else is refused with a log line (false).
  static bool Open(const std::string& url);
  // Installs the service (null: nothing opens). Returns the previous one.
  static std::unique_ptr<UrlService> Install(std::unique_ptr<UrlService> service);
  static UrlService* service();
};
