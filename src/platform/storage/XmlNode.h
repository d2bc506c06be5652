#pragma once
// One element of an XmlDocument, as a light handle: copying it copies the reference, not
// the element. A default-constructed node is empty (false in a condition) and every query
// on it answers empty. Nodes live as long as their document.
#include <string>
#include <vector>

class XmlNode {
 public:
  XmlNode() = default;

  explicit operator bool() const { return node != nullptr; }
  // The element's name as written ("xsi:nil", "CONSTATNS").
  std::string name() const;
  // The name without its namespace prefix.
  std::string localName() const;
  // All character data directly inside the element (text and CDATA sections), joined.
  std::string text() const;
  std::vector<XmlNode> children() const;              // child elements, in document order
  XmlNode Child(const std::string& localName) const;  // first child element so named
  // Attribute by its name without prefix ("nil" finds "xsi:nil"); empty when absent.
  std::string Attribute(const std::string& localName) const;
  bool HasAttribute(const std::string& localName) const;

  XmlNode AppendChild(const std::string& name);
  void SetText(const std::string& text);
  void SetAttribute(const std::string& name, const std::string& value);

 private:
  friend class XmlDocument;
  explicit XmlNode(void* element) : node(element) {}
  void* node = nullptr;  // the parser's element
};
