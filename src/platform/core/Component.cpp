/*
 * Gives each component, copies included, its own serial number, and passes an enabled change on to
 * the scene only while the component's object is active and the scene is not loading.
 */
#include "platform/core/Component.h"

#include <atomic>

#include "platform/core/Scene.h"

namespace {
std::atomic<uint64_t> g_nextSerial{1};
}

Component::Component() : serialNumber(g_nextSerial++) {}
Component::Component(const Component& other)
    : owner(nullptr), serialNumber(g_nextSerial++), enabledFlag(other.enabledFlag) {}
Component::~Component() = default;

Transform& Component::transform() const { return owner->transform(); }
Scene& Component::scene() const { return owner->scene(); }

ComponentHandle Component::handle() const { return {owner ? owner->handle() : ObjectHandle{}, serialNumber}; }

void Component::SetEnabled(bool on) {
  if (on == enabledFlag) return;
  enabledFlag = on;
  // The flag is already stored, so a component skipped here keeps its new state without any call.
  if (!owner || destroyed || !owner->activeInHierarchy() || owner->scene().isLoading()) return;
  if (on) {
    owner->scene().AwakeAndEnable(*this);
  } else {
    owner->scene().DisableComponent(*this);
  }
}
