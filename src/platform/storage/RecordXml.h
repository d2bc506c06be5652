#pragma once
// Described records (RecordSchema.h) as XML documents: the root element is named after the
// record, each field one child element in declaration order. Reading builds a fresh record
// (its constructor defaults) and sets the fields the document has. A root marked
// xsi:nil="true" holds no record. Failures throw XmlError.
#include <optional>
#include <string>
#include <string_view>

#include "platform/storage/RecordSchema.h"
#include "platform/storage/XmlDocument.h"

class RecordXml {
 public:
  template <DescribedRecord T>
  static XmlDocument ToDocument(const T& item) {
    XmlDocument doc;
    XmlNode root = doc.CreateRoot(T::Schema().elementName());
    T::Schema().WriteFields(item, root);
    return doc;
  }
  template <DescribedRecord T>
  static std::string ToString(const T& item) {
    return ToDocument(item).ToString();
  }
  // UTF-8, replacing the file.
  template <DescribedRecord T>
  static void Save(const T& item, const std::string& path) {
    ToDocument(item).SaveFile(path);
  }

  template <DescribedRecord T>
  static std::optional<T> FromDocument(const XmlDocument& doc) {
    const auto& schema = T::Schema();
    const XmlNode root = doc.root();
    if (root.localName() != schema.elementName())
      throw XmlError("expected the root element <" + schema.elementName() + ">, found <" + root.name() + ">");
    if (root.Attribute("nil") == "true") return std::nullopt;
    T item{};
    try {
      schema.ReadFields(item, root);
    } catch (const XmlError& err) {
      throw XmlError(schema.elementName() + "/" + err.what());
    }
    return item;
  }
  template <DescribedRecord T>
  static std::optional<T> Parse(std::string_view text) {
    return FromDocument<T>(XmlDocument::Parse(text));
  }
  template <DescribedRecord T>
  static std::optional<T> Load(const std::string& path) {
    return FromDocument<T>(XmlDocument::LoadFile(path));
  }
};
