#include "platform/services/UrlOpener.h"

#include "platform/services/ServiceState.h"

bool UrlOpener::Open(const std::string& url) {
  if (url.empty()) return false;
  auto& service = ServiceState::Get().urls;
  return service && service->Open(url);
}

std::unique_ptr<UrlService> UrlOpener::Install(std::unique_ptr<UrlService> service) {
  std::swap(ServiceState::Get().urls, service);
  return service;
}

UrlService* UrlOpener::service() { return ServiceState::Get().urls.get(); }
