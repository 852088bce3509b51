#pragma once
// Whole-file reads and writes, and the conversions between UTF-8 (names on
// this machine, text sources) and code page 936 (everything inside the
// archive and the program).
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
// Throws when the text is not code page 936.
std::string GbkToUtf8(std::string_view gbk);
