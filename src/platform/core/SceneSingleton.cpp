/*
 * Logs the clash when a second manager of one class is created, using a readable class name.
 */
#include "platform/core/SceneSingleton.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/core/Log.h"

namespace scene_singleton {

void ReportSecondInstance(const char* typeName) {
  int status = 0;
  // The demangler allocates with malloc, hence std::free; on failure the raw name is logged.
  std::unique_ptr<char, void (*)(void*)> readable(abi::__cxa_demangle(typeName, nullptr, nullptr, &status), std::free);
  const std::string name = status == 0 && readable ? readable.get() : typeName;
  Log::Error("A second " + name + " was created; the first one stays in use");
}

}  // namespace scene_singleton
