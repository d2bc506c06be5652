#include "services/LinkSequence.h"

#include "platform/services/UrlOpener.h"

void LinkSequence::Restart(Component& owner, SequenceHandle& pending, bool& leftApp, std::string appLink,
                           std::string webLink) {
  StopSequence(pending);
  leftApp = false;
  pending = StartSequence(owner, Run(leftApp, std::move(appLink), std::move(webLink)));
}

// `leftApp` belongs to the owner, which outlives every resume of its sequence.
Sequence LinkSequence::Run(bool& leftApp, std::string appLink, std::string webLink) {
  UrlOpener::Open(appLink);
  co_await Wait(kFallbackDelay);
  if (leftApp) {
    leftApp = false;
    co_return;
  }
  UrlOpener::Open(webLink);
}
