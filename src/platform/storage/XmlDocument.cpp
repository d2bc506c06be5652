/*
 * Parses, builds and writes XML documents on top of pugixml. Both ways of loading use the same
 * parse options and the same result check, so they fail alike, differing only in the origin named
 * in the message. Root handles point into the tree held by Impl, and saving serialises through
 * ToString.
 */
#include "platform/storage/XmlDocument.h"

#include <fstream>
#include <pugixml.hpp>
#include <sstream>

struct XmlDocument::Impl {
  pugi::xml_document doc;
};

namespace {
// Whitespace-only text is kept when it is an element's only content, so a string value of
// spaces reads back as written.
constexpr unsigned kParseOptions = pugi::parse_default | pugi::parse_ws_pcdata_single;

void CheckResult(const pugi::xml_parse_result& r, const pugi::xml_document& doc, const std::string& origin) {
  if (!r) {
    throw XmlError(origin + ": " + r.description() + " at offset " + std::to_string(r.offset));
  }
  if (!doc.document_element()) throw XmlError(origin + ": no root element");
}
}  // namespace

XmlDocument::XmlDocument() : impl(std::make_unique<Impl>()) {}
// Defined here because destroying or moving the unique_ptr needs Impl to be a complete type.
XmlDocument::~XmlDocument() = default;
// The tree stays at its heap address, so existing nodes remain valid after a move. The moved-from
// document has no Impl and may only be destroyed or assigned to.
XmlDocument::XmlDocument(XmlDocument&&) noexcept = default;
XmlDocument& XmlDocument::operator=(XmlDocument&&) noexcept = default;

XmlDocument XmlDocument::Parse(std::string_view text) {
  XmlDocument d;
  // The parser works on its own copy, so the caller's text need not outlive this call.
  const auto r = d.impl->doc.load_buffer(text.data(), text.size(), kParseOptions, pugi::encoding_auto);
  CheckResult(r, d.impl->doc, "XML text");
  return d;
}

XmlDocument XmlDocument::LoadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw XmlError(path + ": cannot open the file");
  std::ostringstream bytes;
  bytes << in.rdbuf();
  // An empty file is not a read error; it fails below, for want of a root element.
  if (in.bad()) throw XmlError(path + ": cannot read the file");
  const std::string text = bytes.str();
  XmlDocument d;
  const auto r = d.impl->doc.load_buffer(text.data(), text.size(), kParseOptions, pugi::encoding_auto);
  CheckResult(r, d.impl->doc, path);
  return d;
}

XmlNode XmlDocument::root() const { return XmlNode(impl->doc.document_element().internal_object()); }

XmlNode XmlDocument::CreateRoot(const std::string& name) {
  // This frees the old tree, so nodes taken from it earlier must no longer be used.
  impl->doc.reset();
  pugi::xml_node decl = impl->doc.append_child(pugi::node_declaration);
  decl.append_attribute("version") = "1.0";
  decl.append_attribute("encoding") = "utf-8";
  return XmlNode(impl->doc.append_child(name.c_str()).internal_object());
}

std::string XmlDocument::ToString() const {
  std::ostringstream out;
  impl->doc.save(out, "  ", pugi::format_default, pugi::encoding_utf8);
  return out.str();
}

void XmlDocument::SaveFile(const std::string& path) const {
  const std::string text = ToString();
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) throw XmlError(path + ": cannot open the file for writing");
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    // Closing flushes the buffered bytes, so a write that fails only at this point is still caught
    // by the check below.
    out.close();
    if (!out) throw XmlError(path + ": writing the file failed");
  }
}
