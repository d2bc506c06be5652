#pragma once
// An XML document in memory: parsed from text or a file, or built element by element, and
// written back as UTF-8. Parse and file errors are XmlError with a message that says what
// was wrong and where. Document type declarations are skipped and never expanded.
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/storage/XmlNode.h"

class XmlError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class XmlDocument {
 public:
  XmlDocument();
  ~XmlDocument();
  XmlDocument(XmlDocument&&) noexcept;
  XmlDocument& operator=(XmlDocument&&) noexcept;

  // Throws XmlError for malformed text or a document without a root element.
  static XmlDocument Parse(std::string_view text);
  // Throws XmlError when the file cannot be read or does not parse.
  static XmlDocument LoadFile(const std::string& path);

  XmlNode root() const;  // the document element
  // Replaces any content with a new root element.
  XmlNode CreateRoot(const std::string& name);

  // UTF-8 with an XML declaration, indented by two spaces.
  std::string ToString() const;
  // Writes ToString() to `path`, replacing the file; throws XmlError when that fails.
  void SaveFile(const std::string& path) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl;
};
