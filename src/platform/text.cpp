/*
 * Text helpers over GBK byte strings. CharacterLength steps through a text one character at a
 * time, taking a byte of 0x80 or above together with the byte after it as a single unit.
 * SplitText, ToLowerCase and FindLastCharacter use it, so they match only at character boundaries.
 * EndsWithBackslash and ProgramFolder rely on FindLastCharacter. Joining and comparison work on
 * raw bytes.
 */
#include "platform/text.h"

namespace {

// Length in bytes of the character that starts at text[i].
std::size_t CharacterLength(std::string_view text, std::size_t i) {
  const auto lead = static_cast<unsigned char>(text[i]);
  // A lead byte in the last position counts as one byte, so stepping never passes the end; for
  // "\x81\x5C" this gives 2 at offset 0, so the 0x5C is never read as a backslash.
  return (lead >= 0x80 && i + 1 < text.size()) ? 2 : 1;
}

}  // namespace

std::string ConcatTexts(std::initializer_list<std::string_view> parts) {
  std::size_t total = 0;
  for (auto part : parts) total += part.size();
  std::string joined;
  joined.reserve(total);
  for (auto part : parts) joined.append(part);
  return joined;
}

int CompareTexts(std::string_view a, std::string_view b) {
  const std::size_t common = a.size() < b.size() ? a.size() : b.size();
  for (std::size_t i = 0; i < common; ++i) {
    const auto x = static_cast<unsigned char>(a[i]);
    const auto y = static_cast<unsigned char>(b[i]);
    // The bytes are compared as unsigned values, so bytes of 0x80 and above sort after ASCII.
    if (x != y) return x < y ? -1 : 1;
  }
  if (a.size() == b.size()) return 0;
  // When the common prefix is equal, the shorter text sorts first: "ab" comes before "abc".
  return a.size() < b.size() ? -1 : 1;
}

std::vector<std::string> SplitText(std::string_view text, std::string_view separator) {
  std::vector<std::string> pieces;
  if (text.empty()) return pieces;
  if (separator.empty()) {
    pieces.emplace_back(text);
    return pieces;
  }
  std::size_t start = 0;
  std::size_t i = 0;
  while (i < text.size()) {
    // The separator is tested only where a character starts; "a,,b" split at "," gives "a" and ""
    // here, and "b" after the loop.
    if (text.substr(i, separator.size()) == separator) {
      pieces.emplace_back(text.substr(start, i - start));
      i += separator.size();
      start = i;
    } else {
      i += CharacterLength(text, i);
    }
  }
  // An empty tail is dropped, so "a," gives only "a".
  if (start < text.size()) pieces.emplace_back(text.substr(start));
  return pieces;
}

std::string ToLowerCase(std::string_view text) {
  std::string lower(text);
  for (std::size_t i = 0; i < lower.size();) {
    const std::size_t length = CharacterLength(lower, i);
    // Trail bytes are stepped over, so a trail byte in 'A'..'Z' keeps its value.
    if (length == 1 && lower[i] >= 'A' && lower[i] <= 'Z') lower[i] = static_cast<char>(lower[i] - 'A' + 'a');
    i += length;
  }
  return lower;
}

std::string TextRight(std::string_view text, std::size_t count) {
  return std::string(count >= text.size() ? text : text.substr(text.size() - count));
}

std::size_t FindLastCharacter(std::string_view text, char c) {
  std::size_t found = std::string_view::npos;
  for (std::size_t i = 0; i < text.size(); i += CharacterLength(text, i)) {
    // The offset keeps being overwritten, so the last match wins.
    if (text[i] == c) found = i;
  }
  return found;
}

bool EndsWithBackslash(std::string_view path) {
  // The emptiness test guards size() - 1 against wrapping below zero.
  return !path.empty() && FindLastCharacter(path, '\\') == path.size() - 1;
}

std::string ProgramFolder(std::string_view programPath) {
  const std::size_t slash = FindLastCharacter(programPath, '\\');
  // "C:\setup.exe" has its last backslash at offset 2 and gives "C:".
  return slash == std::string_view::npos ? std::string() : std::string(programPath.substr(0, slash));
}
