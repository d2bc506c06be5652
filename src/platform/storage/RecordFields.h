#pragma once
// A described record (RecordSchema.h) written as one list of its fields, so that a field is
// declared once: its member, its default, its element name and its place in the XML form
// all come from the same line of the list.
//
//   #define UPGRADES_FIELDS(VALUE, ENUM, LIST)  VALUE(int32_t, ITEM_ID, 0)  VALUE(std::string, Name, {})
//   (in the headers, one entry a line, the lines joined by backslashes)
//
//   struct UPGRADES {
//     BRIMFOLD_RECORD_MEMBERS(UPGRADES_FIELDS)
//     static const RecordSchema<UPGRADES>& Schema();
//   };
//
//   const RecordSchema<UPGRADES>& UPGRADES::Schema() {
//     static const auto schema = BRIMFOLD_RECORD_SCHEMA(UPGRADES, UPGRADES_FIELDS);
//     return schema;
//   }
//
// Entries: VALUE(type, name, default) for a number, flag or text; ENUM(type, name, default,
// names) for an enumeration written as its member names (`names` is an expression giving
// them, index = value); LIST(entry type, name) for a list of described records.
#include <vector>

#include "platform/storage/RecordSchema.h"

#define BRIMFOLD_RECORD_VALUE_MEMBER(type, name, ...) type name = __VA_ARGS__;
#define BRIMFOLD_RECORD_ENUM_MEMBER(type, name, value, names) type name = value;
#define BRIMFOLD_RECORD_LIST_MEMBER(type, name) std::vector<type> name;
#define BRIMFOLD_RECORD_MEMBERS(FIELDS) \
  FIELDS(BRIMFOLD_RECORD_VALUE_MEMBER, BRIMFOLD_RECORD_ENUM_MEMBER, BRIMFOLD_RECORD_LIST_MEMBER)

#define BRIMFOLD_RECORD_VALUE_ENTRY(type, name, ...) .Value(#name, &Record::name)
#define BRIMFOLD_RECORD_ENUM_ENTRY(type, name, value, names) .Enum(#name, &Record::name, names)
#define BRIMFOLD_RECORD_LIST_ENTRY(type, name) .List(#name, &Record::name)
// The schema of `RecordType`, its element named after the type.
#define BRIMFOLD_RECORD_SCHEMA(RecordType, FIELDS)                                                   \
  [] {                                                                                               \
    using Record = RecordType;                                                                       \
    return RecordSchema<Record>(#RecordType)                                                         \
        FIELDS(BRIMFOLD_RECORD_VALUE_ENTRY, BRIMFOLD_RECORD_ENUM_ENTRY, BRIMFOLD_RECORD_LIST_ENTRY); \
  }()
