#pragma once
// An enum and the list of its member names from one list of members, so the names the QA driver,
// scene files and logs use cannot drift from the members:
//   #define REWARD_TYPE_MEMBERS(X) X(CONTINUE) X(COINEARN) X(CHARACTER_EARN)
//   BRIMFOLD_CLASS_ENUM(REWARD_TYPE, int32_t, REWARD_TYPE_MEMBERS, RewardTypeNames)   // in a class
//   BRIMFOLD_ENUM(CHARACTER_UNLOCKTYPE, int32_t, CHARACTER_UNLOCKTYPE_MEMBERS)          // at namespace scope
// The members count from 0 in the order listed (the stored numbers); the names function answers
// them in that order, the class twin as a static member under the name given, the namespace form
// as `<Name>_Names()`.
#include <string>
#include <vector>

#define BRIMFOLD_ENUM_MEMBER(member) member,
#define BRIMFOLD_ENUM_NAME(member) #member,

#define BRIMFOLD_ENUM(Name, Underlying, MEMBERS)                              \
  enum class Name : Underlying { MEMBERS(BRIMFOLD_ENUM_MEMBER) };             \
  inline const std::vector<std::string>& Name##_Names() {                     \
    static const std::vector<std::string> names{MEMBERS(BRIMFOLD_ENUM_NAME)}; \
    return names;                                                             \
  }

#define BRIMFOLD_CLASS_ENUM(Name, Underlying, MEMBERS, NamesFunction)         \
  enum class Name : Underlying { MEMBERS(BRIMFOLD_ENUM_MEMBER) };             \
  static const std::vector<std::string>& NamesFunction() {                    \
    static const std::vector<std::string> names{MEMBERS(BRIMFOLD_ENUM_NAME)}; \
    return names;                                                             \
  }
