#pragma once
// Reads and writes any described record of the game (a type with a Schema(), such as
// CONSTATNS) in its XML form. Failures (a missing file, malformed XML, a value that does
// not parse, a file that cannot be written) reach the caller as XmlError.
#include <optional>
#include <string>

#include "platform/storage/RecordXml.h"

class XMLOp {
 public:
  // Writes `item` to `path` as UTF-8, replacing the file.
  template <DescribedRecord T>
  static void Serialize(const T& item, const std::string& path) {
    RecordXml::Save(item, path);
  }
  // One record read from `path`; nothing when the document holds none.
  template <DescribedRecord T>
  static std::optional<T> Deserialize(const std::string& path) {
    return RecordXml::Load<T>(path);
  }
};
