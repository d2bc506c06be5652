#pragma once
// Hands addresses to the desktop (its browser, mail program or registered app).
#include "platform/services/UrlService.h"

class SystemUrlService : public UrlService {
 public:
  bool Open(const std::string& url) override;
};
