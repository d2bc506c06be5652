#pragma once
// The configuration supplied with the build (assets/config/build.json or --config FILE):
// store keys, service addresses, account keys, ad units, house-ad settings, mail and link
// addresses. No key, address or identifier lives in code. Fields are named by dotted paths
// ("services.tuningServer"); a missing or malformed field is a ConfigError naming the file
// and the field. The reader knows no field of its own: what each one must hold is checked
// by the code that reads it.
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/DataNode.h"

class ConfigError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class BuildConfig {
 public:
  // Loads and checks the file; throws ConfigError.
  static void Load(const std::string& path);
  // Loads from text (tests); `origin` names it in errors.
  static void LoadText(const std::string& text, const std::string& origin);
  static bool IsLoaded();
  static const std::string& FilePath();
  static void Unload();

  static bool Has(const std::string& field);
  static std::string String(const std::string& field);
  static std::string StringOr(const std::string& field, const std::string& fallback);
  static double Number(const std::string& field);
  static double NumberOr(const std::string& field, double fallback);
  static bool Bool(const std::string& field);
  static bool BoolOr(const std::string& field, bool fallback);
  static std::vector<std::string> StringList(const std::string& field);
  // The value at a dotted path as a data node (lists of records), or nothing when absent.
  static std::optional<DataNode> Find(const std::string& field);
  // The error for a field that does not hold what its reader needs ("must be …").
  static ConfigError FieldError(const std::string& field, const std::string& what);
  // Overrides a string field for this run (command-line options such as --tuning-server).
  static void Override(const std::string& field, const std::string& value);
};
