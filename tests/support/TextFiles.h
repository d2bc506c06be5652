#pragma once
// Whole-file reads and writes for tests that prepare or inspect data files.
#include <filesystem>
#include <string>

std::string ReadAll(const std::filesystem::path& p);
void WriteAll(const std::filesystem::path& p, const std::string& text);
