#include "platform/services/UrlOpener.h"

namespace {
std::unique_ptr<UrlService> g_service;
}

bool UrlOpener::Open(const std::string& url) {
  if (url.empty()) return false;
  return g_service && g_service->Open(url);
}

std::unique_ptr<UrlService> UrlOpener::Install(std::unique_ptr<UrlService> service) {
  std::swap(g_service, service);
  return service;
}

UrlService* UrlOpener::service() { return g_service.get(); }
