#pragma once
// The rules of code-page-936 text as the targets check them, written from
// the rules themselves rather than from the program's code: a byte of 0x80
// or above opens a double-byte character when a byte follows it; every other
// byte is a character of its own.
#include <string>
#include <string_view>
#include <vector>

// For each byte, whether a character starts there.
inline std::vector<bool> CharacterStarts(std::string_view text) {
  std::vector<bool> starts(text.size(), false);
  bool trail = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    starts[i] = !trail;
    trail = !trail && static_cast<unsigned char>(text[i]) >= 0x80;
  }
  return starts;
}

inline bool IsAsciiUpper(char c) { return c >= 'A' && c <= 'Z'; }

// The ASCII letters A to Z that are characters of their own, lower-cased.
inline std::string LowerAsciiLetters(std::string_view text) {
  const std::vector<bool> starts = CharacterStarts(text);
  std::string lower(text);
  for (std::size_t i = 0; i < lower.size(); ++i) {
    if (starts[i] && IsAsciiUpper(lower[i])) lower[i] = static_cast<char>(lower[i] + ('a' - 'A'));
  }
  return lower;
}

inline bool SameApartFromAsciiCase(std::string_view a, std::string_view b) {
  return LowerAsciiLetters(a) == LowerAsciiLetters(b);
}
