/*
 * Joins up to three pieces of text into one line and appends it to calls.
 */
#include "platform/services/RecordingAdNetwork.h"

void RecordingAdNetwork::Record(std::string_view a, std::string_view b, std::string_view c) {
  std::string call;
  call.reserve(a.size() + b.size() + c.size());
  call.append(a).append(b).append(c);
  calls.push_back(std::move(call));
}
