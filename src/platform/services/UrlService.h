#pragma once
// Something that can open an address (a web page, an app link, a "mailto:" draft).
#include <string>

class UrlService {
 public:
  virtual ~UrlService() = default;
  // False when it could not be opened.
  virtual bool Open(const std::string& url) = 0;
};
