#pragma once
// A fresh folder under the system temp folder, removed with the object.
#include <filesystem>
#include <string>

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return dir; }
  std::string str() const { return dir.string(); }

 private:
  std::filesystem::path dir;
};
