/*
 * Appends each address to opened, logs it and reports success.
 */
#include "platform/services/RecordingUrlService.h"

#include "platform/core/Log.h"

bool RecordingUrlService::Open(const std::string& url) {
  opened.push_back(url);
  Log::Info("Open URL " + url);
  return true;
}
