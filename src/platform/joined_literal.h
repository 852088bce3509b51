#pragma once
// Texts joined while the program is compiled: a constant built from other
// constants, so that a name written once can stand in several paths.
#include <cstddef>
#include <string_view>

template <std::size_t Size>
struct JoinedLiteral {
  char text[Size]{};  // zero-terminated

  constexpr const char* c_str() const { return text; }
  constexpr operator std::string_view() const { return {text, Size - 1}; }
};

// The parts one after the other, with nothing between them.
template <std::size_t... Sizes>
consteval JoinedLiteral<(Sizes + ... + 1) - sizeof...(Sizes)> JoinLiterals(const char (&... parts)[Sizes]) {
  JoinedLiteral<(Sizes + ... + 1) - sizeof...(Sizes)> joined;
  std::size_t at = 0;
  const auto append = [&joined, &at](const char* part, std::size_t size) {
    for (std::size_t i = 0; i + 1 < size; ++i) joined.text[at++] = part[i];
  };
  (append(parts, Sizes), ...);
  return joined;
}
