/*
 * Reads and edits one element by rewrapping its stored pointer as a pugixml node for each call.
 * Lookups compare names without their namespace prefix, while edits use names exactly as given. On
 * an empty node queries return empty results and edits do nothing.
 */
#include "platform/storage/XmlNode.h"

#include <pugixml.hpp>

namespace {
pugi::xml_node Wrap(void* p) { return pugi::xml_node(static_cast<pugi::xml_node_struct*>(p)); }

// For "xsi:nil" the colon is at 3, so the name starts at 4; a name without a colon is returned
// whole.
std::string StripPrefix(const char* name) {
  std::string_view n(name);
  const auto colon = n.find(':');
  return std::string(colon == std::string_view::npos ? n : n.substr(colon + 1));
}

// When two prefixes share a local name, the first attribute in document order wins.
pugi::xml_attribute FindAttribute(pugi::xml_node n, const std::string& localName) {
  for (pugi::xml_attribute a : n.attributes())
    if (StripPrefix(a.name()) == localName) return a;
  return {};
}
}  // namespace

std::string XmlNode::name() const { return node ? Wrap(node).name() : ""; }

std::string XmlNode::localName() const { return node ? StripPrefix(Wrap(node).name()) : ""; }

std::string XmlNode::text() const {
  std::string out;
  if (!node) return out;
  // Text inside child elements is not included.
  for (pugi::xml_node c : Wrap(node).children())
    if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata) out += c.value();
  return out;
}

std::vector<XmlNode> XmlNode::children() const {
  std::vector<XmlNode> out;
  if (!node) return out;
  for (pugi::xml_node c : Wrap(node).children())
    if (c.type() == pugi::node_element) out.push_back(XmlNode(c.internal_object()));
  return out;
}

XmlNode XmlNode::Child(const std::string& wanted) const {
  if (!node) return {};
  for (pugi::xml_node c : Wrap(node).children())
    if (c.type() == pugi::node_element && StripPrefix(c.name()) == wanted) return XmlNode(c.internal_object());
  // An empty node lets calls be chained through a missing child without a check at each step.
  return {};
}

std::string XmlNode::Attribute(const std::string& localName) const {
  if (!node) return "";
  const pugi::xml_attribute a = FindAttribute(Wrap(node), localName);
  return a ? a.value() : "";
}

bool XmlNode::HasAttribute(const std::string& localName) const { return node && FindAttribute(Wrap(node), localName); }

XmlNode XmlNode::AppendChild(const std::string& childName) {
  if (!node) return {};
  return XmlNode(Wrap(node).append_child(childName.c_str()).internal_object());
}

// Replaces the whole content, child elements included, so handles to those children become
// invalid. An empty value leaves the element with no content.
void XmlNode::SetText(const std::string& value) {
  if (!node) return;
  pugi::xml_node n = Wrap(node);
  while (n.first_child()) n.remove_child(n.first_child());
  if (!value.empty()) n.append_child(pugi::node_pcdata).set_value(value.c_str());
}

void XmlNode::SetAttribute(const std::string& attrName, const std::string& value) {
  if (!node) return;
  pugi::xml_node n = Wrap(node);
  // Matches the full name, prefix included, unlike Attribute: setting "nil" does not change an
  // existing "xsi:nil" but adds another attribute.
  pugi::xml_attribute a = n.attribute(attrName.c_str());
  if (!a) a = n.append_attribute(attrName.c_str());
  a.set_value(value.c_str());
}
