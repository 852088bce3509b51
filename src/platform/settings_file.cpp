#include "platform/settings_file.h"

#include <cstdio>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/own_file.h"
#include "platform/replace_file.h"
#include "platform/text.h"

namespace {

constexpr char kLineFeed = '\n';
constexpr char kCarriageReturn = '\r';
constexpr std::string_view kSectionOpen = "[";
constexpr std::string_view kSectionClose = "]";
constexpr std::string_view kEquals = "=";
constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kBlanks = " \t";

// A line of the file: its text runs from `start` to `textEnd`, its line end
// (CR LF, LF or nothing at the end of the file) from there to `end`.
struct Line {
  std::size_t start;
  std::size_t textEnd;
  std::size_t end;
};

std::vector<Line> SplitLines(std::string_view content) {
  std::vector<Line> lines;
  for (std::size_t start = 0; start < content.size();) {
    const std::size_t feed = content.find(kLineFeed, start);
    if (feed == std::string_view::npos) {
      lines.push_back({start, content.size(), content.size()});
      break;
    }
    const bool crlf = feed > start && content[feed - 1] == kCarriageReturn;
    lines.push_back({start, crlf ? feed - 1 : feed, feed + 1});
    start = feed + 1;
  }
  return lines;
}

std::string_view LineText(std::string_view content, const Line& line) {
  return content.substr(line.start, line.textEnd - line.start);
}

// Blanks are single bytes below 0x40, so they never stand inside a
// double-byte character.
std::string_view Trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

bool NamesMatch(std::string_view a, std::string_view b) {
  return CompareTexts(ToLowerCase(a), ToLowerCase(b)) == 0;
}

// The name between the brackets when the line opens a section. "]" (0x5D)
// can be the second byte of a double-byte character, so it is looked for
// at character boundaries only.
std::optional<std::string_view> SectionName(std::string_view text) {
  text = Trimmed(text);
  if (!text.starts_with(kSectionOpen)) return std::nullopt;
  const std::size_t close = FindLastCharacter(text, kSectionClose.front());
  if (close == std::string_view::npos) return std::nullopt;
  return Trimmed(text.substr(1, close - 1));
}

std::string Replaced(std::string_view content, std::size_t from, std::size_t to, std::string_view value) {
  return ConcatTexts({content.substr(0, from), value, content.substr(to)});
}

// New lines, each ended with CR LF, put in at a line boundary. At the end
// of a file whose last line has no line end, that line gets one first.
std::string Inserted(std::string_view content, std::size_t at, std::initializer_list<std::string_view> lines) {
  std::string result(content.substr(0, at));
  if (at == content.size() && !content.empty() && content.back() != kLineFeed) result.append(kLineEnd);
  for (std::string_view line : lines) result.append(ConcatTexts({line, kLineEnd}));
  result.append(content.substr(at));
  return result;
}

std::string KeyLine(std::string_view key, std::string_view value) { return ConcatTexts({key, kEquals, value}); }

// Index of the first line that opens the named section, or the number of lines.
std::size_t FindSection(std::string_view content, const std::vector<Line>& lines, std::string_view section) {
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::optional<std::string_view> name = SectionName(LineText(content, lines[i]));
    if (name && NamesMatch(*name, section)) return i;
  }
  return lines.size();
}

std::string WithIniValue(std::string_view content, std::string_view section, std::string_view key,
                         std::string_view value) {
  const std::vector<Line> lines = SplitLines(content);
  const std::size_t header = FindSection(content, lines, section);
  if (header == lines.size()) {
    return Inserted(content, content.size(), {ConcatTexts({kSectionOpen, section, kSectionClose}), KeyLine(key, value)});
  }
  std::size_t lastFilled = header;
  for (std::size_t i = header + 1; i < lines.size(); ++i) {
    const std::string_view text = LineText(content, lines[i]);
    if (SectionName(text)) break;
    if (Trimmed(text).empty()) continue;
    lastFilled = i;
    // "=" (0x3D) is never the second byte of a double-byte character.
    const std::size_t equals = text.find(kEquals);
    if (equals != std::string_view::npos && NamesMatch(Trimmed(text.substr(0, equals)), key)) {
      return Replaced(content, lines[i].start + equals + kEquals.size(), lines[i].textEnd, value);
    }
  }
  return Inserted(content, lines[lastFilled].end, {KeyLine(key, value)});
}

// The file's bytes; a file that does not exist reads as empty.
std::optional<std::string> ReadWholeFile(const std::string& path) {
  const OpenedOwnFile opened = OpenOwnFile(path, OwnFileAccess::Read);
  if (!opened.file) return opened.missing ? std::optional<std::string>(std::string()) : std::nullopt;
  std::string content;
  char buffer[4096];
  std::size_t count;
  while ((count = std::fread(buffer, 1, sizeof buffer, opened.file.get())) > 0) content.append(buffer, count);
  if (std::ferror(opened.file.get())) return std::nullopt;
  return content;
}

}  // namespace

bool WriteIniValue(const std::string& file, const std::string& section, const std::string& key,
                   const std::string& value) {
  const std::optional<std::string> content = ReadWholeFile(file);
  return content && ReplaceFileContent(file, WithIniValue(*content, section, key, value));
}
