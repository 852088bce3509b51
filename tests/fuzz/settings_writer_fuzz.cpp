// The settings writer on a fuzzed file, section, key and value. The file
// afterwards is compared with the one the rules give: the key's value
// replaced in its line, or its line added after the last line of its
// section that is not blank, or the section and the key added at the end;
// every other line as it was, line ends included.
//
// Input: the section, the key and the value as pieces, then the file.
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/settings_file.h"
#include "tests/fuzz/fuzz_support.h"
#include "tests/fuzz/text_rules.h"

namespace {

constexpr char kFileName[] = "settings.ini";
constexpr std::string_view kBlanks = " \t";

// A line's text and its line end (CR LF, LF, or none at the end of the file).
struct Line {
  std::string text;
  std::string end;
};

std::vector<Line> Lines(std::string_view file) {
  std::vector<Line> lines;
  while (!file.empty()) {
    const std::size_t feed = file.find('\n');
    std::string_view text = file.substr(0, feed);
    std::string end;
    if (feed != std::string_view::npos) {
      end = text.ends_with('\r') ? "\r\n" : "\n";
      text.remove_suffix(end.size() - 1);
    }
    lines.push_back({std::string(text), end});
    file.remove_prefix(text.size() + end.size());
  }
  return lines;
}

std::string_view WithoutBlanks(std::string_view text) {
  text.remove_prefix(std::min(text.find_first_not_of(kBlanks), text.size()));
  text.remove_suffix(text.size() - (text.find_last_not_of(kBlanks) + 1));
  return text;
}

// The section a line opens: a line that, without its blanks, starts with
// "[" and holds a "]" that is a character of its own; the name lies before
// the last such "]".
std::optional<std::string_view> OpenedSection(std::string_view text) {
  text = WithoutBlanks(text);
  if (!text.starts_with('[')) return std::nullopt;
  const std::vector<bool> starts = CharacterStarts(text);
  for (std::size_t i = text.size(); i-- > 1;) {
    if (starts[i] && text[i] == ']') return WithoutBlanks(text.substr(1, i - 1));
  }
  return std::nullopt;
}

std::string Joined(const std::vector<Line>& lines) {
  std::string file;
  for (const Line& line : lines) file += line.text + line.end;
  return file;
}

std::string Expected(std::string_view before, const std::string& section, const std::string& key,
                     const std::string& value) {
  std::vector<Line> lines = Lines(before);
  const auto opens = [&section](const Line& line) {
    const std::optional<std::string_view> name = OpenedSection(line.text);
    return name && SameApartFromAsciiCase(*name, section);
  };
  const auto header = std::find_if(lines.begin(), lines.end(), opens);
  std::vector<Line> added = {{key + "=" + value, "\r\n"}};
  std::size_t at = lines.size();
  if (header == lines.end()) {
    added.insert(added.begin(), {"[" + section + "]", "\r\n"});
  } else {
    at = header - lines.begin() + 1;
    for (std::size_t i = at; i < lines.size() && !OpenedSection(lines[i].text); ++i) {
      if (WithoutBlanks(lines[i].text).empty()) continue;
      at = i + 1;
      // "=" is never the second byte of a double-byte character.
      const std::size_t equals = lines[i].text.find('=');
      if (equals != std::string::npos && SameApartFromAsciiCase(WithoutBlanks(lines[i].text.substr(0, equals)), key)) {
        lines[i].text = lines[i].text.substr(0, equals + 1) + value;
        return Joined(lines);
      }
    }
  }
  // The line before the added ones gets a line end when it has none.
  if (at > 0 && lines[at - 1].end.empty()) lines[at - 1].end = "\r\n";
  lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), added.begin(), added.end());
  return Joined(lines);
}

// Texts that hold no line end and, for names, no blanks around them: blanks
// around a name in the file do not count.
std::string OneLine(std::string text) {
  std::erase_if(text, [](char c) { return c == '\r' || c == '\n'; });
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  InputReader input(data, size);
  const std::string section(WithoutBlanks(OneLine(input.Piece())));
  const std::string key(WithoutBlanks(OneLine(input.Piece())));
  const std::string value = OneLine(input.Piece());
  const std::string before(input.Rest().begin(), input.Rest().end());
  const std::filesystem::path file = WorkFolder() / kFileName;
  WriteWholeFile(file, input.Rest());

  Check(WriteIniValue(file.string(), section, key, value), "the write succeeds");

  const Bytes after = ReadWholeFile(file);
  Check(std::string(after.begin(), after.end()) == Expected(before, section, key, value),
        "the value is in its place and every other line is as it was");
  return 0;
}
