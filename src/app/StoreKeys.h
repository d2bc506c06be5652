#pragma once
// The five keys of the encrypted stored settings, as the build configuration supplies them
// ("storeKeys"). The program reads them right after the configuration loads and hands them
// to the engine, so the encrypted store is keyed before any component exists.
#include <array>
#include <string>

class StoreKeys {
 public:
  // Throws ConfigError naming the file and the field unless the configuration holds five
  // keys of 8 letters or digits.
  static std::array<std::string, 5> FromBuildConfig();
};
