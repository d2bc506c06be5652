#pragma once
// A record type described once, as a list of (element name, member) entries, so that it can
// be written to and read from XML, and published to the field registry, without code per
// field. A described type R provides `static const RecordSchema<R>& Schema();` (a function-
// local static, so entries may refer to it for the program's lifetime):
//
//   const RecordSchema<UPGRADES>& UPGRADES::Schema() {
//     static const auto s = RecordSchema<UPGRADES>("UPGRADES")
//         .Value("ITEM_ID", &UPGRADES::ITEM_ID)
//         .Value("Name", &UPGRADES::Name);
//     return s;
//   }
//
// Records whose members and schema come from one field list use RecordFields.h instead of
// writing the entries by hand.
// Entries: Value (bool, int32, int64, float, double, std::string), Enum (written as the
// member's name), Record (a nested described record) and List (std::vector of a described
// record, one child element per entry named after the entry's type).
// Reading sets only the fields that have an element; elements the record does not have are
// ignored; namespace prefixes are not significant. Bad values (and infinite or not-a-number
// ones) throw XmlError naming the element path ("CONSTATNS/upgrades/UPGRADES[1]/STARTING_COST: 'x' is not a number").
#include <cmath>
#include <concepts>
#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/FieldRegistry.h"
#include "platform/core/FieldValue.h"
#include "platform/storage/XmlDocument.h"
#include "platform/storage/XmlNode.h"
#include "platform/storage/XmlText.h"

template <class T>
class RecordSchema;

template <class R>
concept DescribedRecord = std::default_initializable<R> && requires {
  { R::Schema() } -> std::same_as<const RecordSchema<R>&>;
};

template <class T>
class RecordSchema {
 public:
  struct Field {
    std::string name;
    std::function<void(const T&, XmlNode&)> write;  // appends the field's element
    std::function<void(T&, const XmlNode&)> read;   // from the field's element; throws XmlError
    std::function<FieldValue(const T&)> get;
    std::function<std::string(T&, const FieldValue&)> set;  // empty string on success
  };

  explicit RecordSchema(std::string elementName) : element(std::move(elementName)) {}

  const std::string& elementName() const { return element; }
  const std::vector<Field>& fields() const { return entries; }
  const Field* Find(const std::string& name) const {
    for (const Field& f : entries)
      if (f.name == name) return &f;
    return nullptr;
  }

  template <class M>
  RecordSchema&& Value(std::string name, M T::*member) && {
    static_assert(std::is_same_v<M, bool> || std::is_same_v<M, int32_t> || std::is_same_v<M, int64_t> ||
                      std::is_same_v<M, float> || std::is_same_v<M, double> || std::is_same_v<M, std::string>,
                  "Value entries take bool, int32_t, int64_t, float, double or std::string members");
    Field f;
    f.name = name;
    f.write = [name, member](const T& item, XmlNode& parent) {
      XmlNode e = parent.AppendChild(name);
      if constexpr (std::is_same_v<M, std::string>)
        e.SetText(item.*member);
      else
        e.SetText(XmlText::Format(item.*member));
    };
    f.read = [name, member](T& item, const XmlNode& e) {
      if constexpr (std::is_same_v<M, std::string>) {
        item.*member = e.text();
      } else {
        const std::string text = e.text();
        M value{};
        if (!XmlText::Parse(text, value)) throw XmlError(name + ": '" + text + "' is not " + KindName<M>());
        // The text form can spell infinities and not-a-number; no tuning value may be one.
        if constexpr (std::is_floating_point_v<M>)
          if (!std::isfinite(value)) throw XmlError(name + ": '" + text + "' is not a finite number");
        item.*member = value;
      }
    };
    f.get = [member](const T& item) { return FieldRegistry::ToValue(item.*member); };
    f.set = [member](T& item, const FieldValue& v) { return FieldRegistry::FromValue(v, item.*member); };
    entries.push_back(std::move(f));
    return std::move(*this);
  }

  // `names[i]` is the member whose value is i.
  template <class E>
  RecordSchema&& Enum(std::string name, E T::*member, std::vector<std::string> names) && {
    static_assert(std::is_enum_v<E>);
    Field f;
    f.name = name;
    f.write = [name, member, names](const T& item, XmlNode& parent) {
      const auto i = static_cast<size_t>(item.*member);
      if (i >= names.size()) throw XmlError(name + ": value " + std::to_string(i) + " has no member name");
      parent.AppendChild(name).SetText(names[i]);
    };
    f.read = [name, member, names](T& item, const XmlNode& e) {
      const std::string text(XmlText::Trim(e.text()));
      for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == text) return void(item.*member = static_cast<E>(i));
      throw XmlError(name + ": '" + text + "' is not a member name");
    };
    f.get = [member, names](const T& item) {
      const auto i = static_cast<size_t>(item.*member);
      return i < names.size() ? FieldValue(names[i]) : FieldValue(static_cast<int64_t>(i));
    };
    f.set = [member, names](T& item, const FieldValue& v) -> std::string {
      if (const auto* s = v.asString()) {
        for (size_t i = 0; i < names.size(); ++i)
          if (names[i] == *s) return item.*member = static_cast<E>(i), std::string{};
        return "no member named '" + *s + "'";
      }
      return "expected a member name";
    };
    entries.push_back(std::move(f));
    return std::move(*this);
  }

  template <DescribedRecord R>
  RecordSchema&& Record(std::string name, R T::*member) && {
    Field f;
    f.name = name;
    f.write = [name, member](const T& item, XmlNode& parent) {
      XmlNode e = parent.AppendChild(name);
      R::Schema().WriteFields(item.*member, e);
    };
    f.read = [name, member](T& item, const XmlNode& e) {
      R value{};
      try {
        R::Schema().ReadFields(value, e);
      } catch (const XmlError& err) {
        throw XmlError(name + "/" + err.what());
      }
      item.*member = std::move(value);
    };
    f.get = [member](const T& item) { return R::Schema().ToValue(item.*member); };
    f.set = [member](T& item, const FieldValue& v) { return R::Schema().FromValue(item.*member, v); };
    entries.push_back(std::move(f));
    return std::move(*this);
  }

  template <DescribedRecord R>
  RecordSchema&& List(std::string name, std::vector<R> T::*member) && {
    Field f;
    f.name = name;
    f.write = [name, member](const T& item, XmlNode& parent) {
      XmlNode list = parent.AppendChild(name);
      const auto& schema = R::Schema();
      for (const R& entry : item.*member) {
        XmlNode e = list.AppendChild(schema.elementName());
        schema.WriteFields(entry, e);
      }
    };
    f.read = [name, member](T& item, const XmlNode& list) {
      const auto& schema = R::Schema();
      std::vector<R> out;
      for (const XmlNode& e : list.children()) {
        if (e.localName() != schema.elementName()) continue;
        R entry{};
        try {
          schema.ReadFields(entry, e);
        } catch (const XmlError& err) {
          throw XmlError(name + "/" + schema.elementName() + "[" + std::to_string(out.size()) + "]/" + err.what());
        }
        out.push_back(std::move(entry));
      }
      item.*member = std::move(out);
    };
    f.get = [member](const T& item) {
      FieldValue::List out;
      for (const R& entry : item.*member) out.push_back(R::Schema().ToValue(entry));
      return FieldValue(std::move(out));
    };
    f.set = [member](T& item, const FieldValue& v) -> std::string {
      const auto* list = v.asList();
      if (!list) return "expected a list of entries";
      std::vector<R> out(list->size());
      for (size_t i = 0; i < list->size(); ++i)
        if (auto err = R::Schema().FromValue(out[i], (*list)[i]); !err.empty())
          return "entry " + std::to_string(i) + ": " + err;
      item.*member = std::move(out);
      return {};
    };
    entries.push_back(std::move(f));
    return std::move(*this);
  }

  // The record's fields as child elements of `into`, in declaration order.
  void WriteFields(const T& item, XmlNode& into) const {
    for (const Field& f : entries) f.write(item, into);
  }
  // Sets each field that has a child element of `from`; the others keep their values.
  void ReadFields(T& item, const XmlNode& from) const {
    for (const XmlNode& child : from.children())
      if (const Field* f = Find(child.localName())) f->read(item, child);
  }

  // A record as a registry value: the list of its field values in declaration order.
  FieldValue ToValue(const T& item) const {
    FieldValue::List out;
    for (const Field& f : entries) out.push_back(f.get(item));
    return FieldValue(std::move(out));
  }
  std::string FromValue(T& item, const FieldValue& v) const {
    const auto* list = v.asList();
    if (!list || list->size() != entries.size())
      return "expected a list of " + std::to_string(entries.size()) + " field values";
    T tmp = item;
    for (size_t i = 0; i < entries.size(); ++i)
      if (auto err = entries[i].set(tmp, (*list)[i]); !err.empty()) return entries[i].name + ": " + err;
    item = std::move(tmp);
    return {};
  }

  // Publishes every field of `*item` as prefix + field name ("XML_CONSTANTS.VARIABLE.FUEL_BASE").
  void Expose(const std::string& prefix, uint64_t owner, T* item) const {
    for (const Field& f : entries)
      FieldRegistry::Add(
          prefix + f.name, owner, [&f, item] { return f.get(*item); },
          [&f, item](const FieldValue& v) { return f.set(*item, v); });
  }

 private:
  template <class M>
  static const char* KindName() {
    if constexpr (std::is_same_v<M, bool>)
      return "a boolean";
    else if constexpr (std::is_integral_v<M>)
      return "an integer";
    else
      return "a number";
  }

  std::string element;
  std::vector<Field> entries;
};
