#pragma once
// Remembers and logs the addresses it is asked to open, and opens none.
#include <vector>

#include "platform/services/UrlService.h"

class RecordingUrlService : public UrlService {
 public:
  bool Open(const std::string& url) override;
  std::vector<std::string> opened;
};
