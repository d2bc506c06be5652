/*
 * Copies whole files to and from strings in binary mode, so bytes and line endings stay exact; a
 * file that cannot be opened reads as empty.
 */
#include "support/TextFiles.h"

#include <fstream>
#include <sstream>

std::string ReadAll(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void WriteAll(const std::filesystem::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }
