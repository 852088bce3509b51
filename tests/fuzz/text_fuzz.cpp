// The text commands and the directory checks on fuzzed texts, each result
// checked against the command's rule.
//
// Input: two texts as pieces (the second serves as separator, character,
// count and drive), then a third text.
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "install/directory_checks.h"
#include "platform/text.h"
#include "tests/fuzz/fuzz_support.h"
#include "tests/fuzz/text_rules.h"

namespace {

int Sign(int number) { return (number > 0) - (number < 0); }

// Bytes compare as values from 0 to 255; a text that is the start of
// another comes first.
int ExpectedComparison(std::string_view a, std::string_view b) {
  const auto less = [](char x, char y) { return static_cast<unsigned char>(x) < static_cast<unsigned char>(y); };
  if (std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), less)) return -1;
  if (std::lexicographical_compare(b.begin(), b.end(), a.begin(), a.end(), less)) return 1;
  return 0;
}

// Where the separator stands at character boundaries, from the left, each
// found after the one before it.
std::vector<std::size_t> SeparatorPlaces(std::string_view text, std::string_view separator) {
  const std::vector<bool> starts = CharacterStarts(text);
  std::vector<std::size_t> places;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const bool after = places.empty() || i >= places.back() + separator.size();
    if (after && starts[i] && text.substr(i, separator.size()) == separator) places.push_back(i);
  }
  return places;
}

// The text without a last byte that would open a double-byte character: a
// separator that ends inside a character is found nowhere whole.
std::string WholeCharacters(std::string text) {
  if (!text.empty() && CharacterStarts(text).back() && static_cast<unsigned char>(text.back()) >= 0x80) text.pop_back();
  return text;
}

void CheckSplit(std::string_view text, std::string_view separator) {
  std::vector<std::string> expected;
  if (!text.empty() && separator.empty()) expected.emplace_back(text);
  if (!text.empty() && !separator.empty()) {
    std::size_t start = 0;
    for (std::size_t place : SeparatorPlaces(text, separator)) {
      expected.emplace_back(text.substr(start, place - start));
      start = place + separator.size();
    }
    if (start < text.size()) expected.emplace_back(text.substr(start));
  }
  Check(SplitText(text, separator) == expected, "split at each separator found at a character boundary");
}

void CheckLowerCase(std::string_view text) {
  const std::string lower = ToLowerCase(text);
  const std::vector<bool> starts = CharacterStarts(text);
  Check(lower.size() == text.size(), "lower case keeps the length");
  for (std::size_t i = 0; i < text.size(); ++i) {
    const bool changes = starts[i] && IsAsciiUpper(text[i]);
    Check(lower[i] == (changes ? text[i] - 'A' + 'a' : text[i]), "only letters A to Z of their own change");
  }
}

void CheckFindLast(std::string_view text, char c) {
  const std::vector<bool> starts = CharacterStarts(text);
  std::size_t expected = std::string_view::npos;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (starts[i] && text[i] == c) expected = i;
  }
  Check(FindLastCharacter(text, c) == expected, "the last place of the character at a character boundary");
  const std::string folder = ProgramFolder(text);
  const std::size_t backslash = FindLastCharacter(text, '\\');
  Check(folder == (backslash == std::string_view::npos ? "" : text.substr(0, backslash)),
        "a program's folder is its path up to its last backslash");
}

void CheckDirectory(std::string_view directory, const std::vector<std::string>& drives) {
  // The part before the first colon at a character boundary, all of it
  // when there is none, and a colon after it.
  const std::vector<std::size_t> colons = SeparatorPlaces(directory, ":");
  const std::string drive = std::string(directory.substr(0, colons.empty() ? directory.size() : colons.front())) + ":";
  const bool listed = std::any_of(drives.begin(), drives.end(),
                                  [&drive](const std::string& listed) { return SameApartFromAsciiCase(listed, drive); });
  Check(PassesDriveTest(directory, drives) == (!directory.empty() && listed), "the drive test");
  const bool ends = directory.ends_with('\\');
  Check(WithFinalBackslash(directory) == std::string(directory) + (ends ? "" : "\\"), "one final backslash");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  InputReader input(data, size);
  const std::string first = input.Piece();
  const std::string second = input.Piece();
  const std::string third(input.Rest().begin(), input.Rest().end());

  Check(ConcatTexts({first, second, third}) == first + second + third, "joined with nothing between");
  Check(Sign(CompareTexts(first, third)) == ExpectedComparison(first, third), "byte-wise comparison");
  CheckSplit(third, WholeCharacters(second));
  CheckLowerCase(third);
  Check(TextRight(third, second.size()) == third.substr(third.size() - std::min(third.size(), second.size())),
        "the last bytes");
  // The commands look for ASCII characters only.
  const char c = second.empty() ? '\\' : static_cast<char>(second.front() & 0x7F);
  CheckFindLast(third, c);
  CheckDirectory(third, {first, second, "C:"});
  return 0;
}
