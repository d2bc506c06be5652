#pragma once
// The name of a type as the compiler spells it, at compile time: `TypeName<Stats>()` is "Stats".
// Game classes sit in the global namespace, so theirs is the plain class name.
#include <string_view>

template <class T>
constexpr std::string_view TypeName() {
  // "… TypeName() [with T = Stats; …]" (GCC) or "… TypeName() [T = Stats]" (Clang).
  constexpr std::string_view signature = __PRETTY_FUNCTION__;
  constexpr std::string_view marker = "T = ";
  constexpr auto from = signature.find(marker) + marker.size();
  constexpr auto to = signature.find_first_of(";]", from);
  return signature.substr(from, to - from);
}
