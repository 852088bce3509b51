#pragma once
// Whole-file reads and writes, and the conversion of UTF-8 (names on this
// machine, text sources) to code page 936 (everything inside the archive).
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

std::vector<std::uint8_t> ReadFile(const std::filesystem::path& path);
void WriteFile(const std::filesystem::path& path, std::span<const std::uint8_t> data);

// Throws when the text is not UTF-8 or holds a character that code page 936
// lacks, so that no name or text reaches the archive garbled.
std::string Utf8ToGbk(std::string_view utf8);
