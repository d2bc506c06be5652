/*
 * Makes a uniquely named folder on construction and deletes it with its contents on destruction.
 */
#include "support/TempDir.h"

#include <stdlib.h>

#include <stdexcept>

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "brimfold-test-XXXXXX").string();
  // mkdtemp writes the chosen name over the X characters in pattern itself.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
  dir = pattern;
}

TempDir::~TempDir() {
  std::error_code ec;
  // The error_code form keeps a failed removal from throwing out of the destructor.
  std::filesystem::remove_all(dir, ec);
}
