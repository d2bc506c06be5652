// The parts of HttpClient that the desktop client (HttpClient.cpp) and the browser's
// (web/HttpClient.cpp) share.
#include <cmath>

#include "platform/core/BuildConfig.h"
#include "platform/services/HttpClient.h"  // IWYU: the class these belong to

size_t HttpClient::ConfiguredMaxBytes() {
  const double bytes = BuildConfig::NumberOr("downloads.maxBytes", static_cast<double>(kDefaultMaxBytes));
  // Written as a negated range so that a NaN fails too. Up to 1e12 a double holds whole numbers
  // exactly, so the floor comparison refuses 1.5 but takes 1048576.
  if (!(bytes >= 1 && bytes <= 1e12) || bytes != std::floor(bytes))
    throw ConfigError(BuildConfig::FilePath() +
                      ": field 'downloads.maxBytes' must be a positive whole number of bytes");
  return static_cast<size_t>(bytes);
}

// The empty Upload has no content type, which is how the desktop's Start tells a GET from a POST.
HttpClient::RequestId HttpClient::Get(const std::string& url, Completion done, Options options) {
  return Start(url, {}, std::move(done), options);
}

HttpClient::RequestId HttpClient::Post(const std::string& url, std::string body, const std::string& contentType,
                                       Completion done, Options options) {
  return Start(url, {std::move(body), contentType}, std::move(done), options);
}

double HttpClient::ConfiguredDeadlineSeconds() {
  const double seconds = BuildConfig::NumberOr("downloads.deadlineSeconds", kDefaultDeadlineSeconds);
  // Zero is refused and a full day is the longest accepted; its 86400000 ms still fit a 32-bit
  // long in Perform.
  if (!(seconds > 0 && seconds <= 86400))
    throw ConfigError(BuildConfig::FilePath() +
                      ": field 'downloads.deadlineSeconds' must be a number of seconds between 0 and 86400");
  return seconds;
}
