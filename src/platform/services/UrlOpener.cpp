#include "platform/services/UrlOpener.h"

#include "platform/core/Log.h"
#include "platform/services/ServiceState.h"

namespace {
// Web pages and mail drafts; other schemes (app links, files, programs registered for a
// scheme) are not handed to the system from this build.
bool Openable(const std::string& url) {
  for (const char* scheme : {"http://", "https://", "mailto:"})
    if (url.rfind(scheme, 0) == 0) return true;
  return false;
}
}  // namespace

bool UrlOpener::Open(const std::string& url) {
  if (url.empty()) return false;
  if (!Openable(url)) {
    Log::Warning("Not opening " + url + ": only http, https and mailto addresses are opened");
    return false;
  }
  auto& service = ServiceState::Get().urls;
  return service && service->Open(url);
}

std::unique_ptr<UrlService> UrlOpener::Install(std::unique_ptr<UrlService> service) {
  std::swap(ServiceState::Get().urls, service);
  return service;
}

UrlService* UrlOpener::service() { return ServiceState::Get().urls.get(); }
