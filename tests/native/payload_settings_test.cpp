// The sample application's two settings files inside its archive: the byte shape
// the settings writer must keep, and the thirteen keys that the installation
// rewrites, each present once and pointing at an entry of the archive.
#include <algorithm>
#include <cctype>
#include <cstring>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "payload_built_archive.h"

namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kByteOrderMarkUtf8 = "\xEF\xBB\xBF";

struct SettingsFile {
  const char* name;
  bool lastLineEnded;
  // Paths stand alone in config.ini and lead to another machine's folder
  // in Restore.ini.
  bool absolutePaths;
};
constexpr SettingsFile kFiles[] = {
    {"anmoyu/config.ini", true, false},
    {"anmoyu/Restore.ini", false, true},
};
constexpr const SettingsFile& kRestoreFile = kFiles[1];

// The installation's keys, with the path below the installation directory
// that each names and, for a prize, the text before "|".
struct Key {
  const char* section;
  const char* key;
  const char* prize;
  const char* path;
};
constexpr Key kKeys[] = {
    {"背景图", "抽奖背景", nullptr, "\\anmoyu\\img\\1.jpg"},
    {"音效设置", "抽奖音乐", nullptr, "\\anmoyu\\sound\\背景5.mp3"},
    {"音效设置", "滚动音乐", nullptr, "\\anmoyu\\sound\\开始9.mp3"},
    {"音效设置", "中奖音乐", nullptr, "\\anmoyu\\sound\\停止4.mp3"},
    {"音效设置", "展示音乐", nullptr, "\\anmoyu\\sound\\背景6.mp3"},
    {"抽奖名单", "照片目录", nullptr, "\\anmoyu\\imagas"},
    {"LOGO", "LOGO位置", nullptr, "\\anmoyu\\img\\logo.png"},
    {"奖品", "一等奖", "宝马汽车一台", "\\anmoyu\\img\\bm.jpg"},
    {"奖品", "二等奖", "大众SUV一台", "\\anmoyu\\img\\dazhong.jpg"},
    {"奖品", "三等奖", "iphone7 plus一台", "\\anmoyu\\img\\iphone7plus.jpg"},
    {"奖品", "四等奖", "苹果笔记本一台", "\\anmoyu\\img\\iphonepc.jpg"},
    {"奖品", "五等奖", "魔音耳机一个", "\\anmoyu\\img\\erji.jpg"},
    {"奖品", "六等奖", "50寸液晶电视一台", "\\anmoyu\\img\\tv.jpg"},
};

struct Line {
  std::string section;  // the section that the line stands in
  std::string text;
};

std::vector<Line> Lines(const std::string& file) {
  std::vector<Line> lines;
  std::string section;
  for (std::size_t start = 0; start < file.size();) {
    std::size_t end = file.find(kLineEnd, start);
    if (end == std::string::npos) end = file.size();
    std::string text = file.substr(start, end - start);
    if (text.size() >= 2 && text.front() == '[' && text.back() == ']') section = text.substr(1, text.size() - 2);
    lines.push_back({section, std::move(text)});
    start = end + kLineEnd.size();
  }
  return lines;
}

// Lead bytes 0x81 to 0xFE take a trail byte 0x40 to 0xFE other than 0x7F.
bool IsCodePage936(std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x80) continue;
    if (lead == 0x80 || lead == 0xFF || i + 1 == text.size()) return false;
    const auto trail = static_cast<unsigned char>(text[++i]);
    if (trail < 0x40 || trail == 0x7F || trail == 0xFF) return false;
  }
  return true;
}

std::size_t Occurrences(std::string_view text, std::string_view part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string_view::npos; at = text.find(part, at + part.size())) ++count;
  return count;
}

bool IsAbsolute(std::string_view path) {
  return path.size() > 3 && std::isalpha(static_cast<unsigned char>(path[0])) && path.substr(1, 2) == ":\\";
}

// "\anmoyu\img\bm.jpg" is the entry "anmoyu/img/bm.jpg"; a folder's entry
// ends with "/".
std::string EntryName(std::string path, bool folder) {
  std::replace(path.begin(), path.end(), '\\', '/');
  return path.substr(1) + (folder ? "/" : "");
}

class PayloadSettingsTest : public SampleArchiveTest {
 protected:
  std::string Text(const SettingsFile& file) const {
    const std::vector<std::uint8_t> data = Data(file.name);
    return std::string(data.begin(), data.end());
  }
};

TEST_P(PayloadSettingsTest, FilesAreCodePage936WithCrLfLineEnds) {
  for (const SettingsFile& settings : kFiles) {
    SCOPED_TRACE(settings.name);
    const std::string file = Text(settings);
    ASSERT_FALSE(file.empty());
    EXPECT_NE(file.substr(0, kByteOrderMarkUtf8.size()), kByteOrderMarkUtf8);
    EXPECT_TRUE(IsCodePage936(file));
    // No CR or LF outside a CR LF pair.
    EXPECT_EQ(Occurrences(file, "\r"), Occurrences(file, kLineEnd));
    EXPECT_EQ(Occurrences(file, "\n"), Occurrences(file, kLineEnd));
    const bool ended = file.size() >= 2 && file.substr(file.size() - 2) == kLineEnd;
    EXPECT_EQ(ended, settings.lastLineEnded);
  }
}

TEST_P(PayloadSettingsTest, RestoreFileRepeatsASectionAndHasLinesWithoutEquals) {
  std::vector<std::string> sections;
  std::size_t withoutEquals = 0;
  for (const Line& line : Lines(Text(kRestoreFile))) {
    if (line.text.empty()) continue;
    if (line.text.front() == '[') {
      sections.push_back(line.text);
    } else if (line.text.find('=') == std::string::npos) {
      ++withoutEquals;
    }
  }
  std::sort(sections.begin(), sections.end());
  EXPECT_NE(std::adjacent_find(sections.begin(), sections.end()), sections.end());
  EXPECT_GT(withoutEquals, 0u);
}

TEST_P(PayloadSettingsTest, EachInstallationKeyStandsOnceInItsSection) {
  for (const SettingsFile& settings : kFiles) {
    const std::vector<Line> lines = Lines(Text(settings));
    for (const Key& key : kKeys) {
      SCOPED_TRACE(std::string(settings.name) + " " + key.key);
      const std::string prefix = std::string(key.key) + "=";
      std::vector<Line> found;
      std::copy_if(lines.begin(), lines.end(), std::back_inserter(found),
                   [&](const Line& line) { return line.text.rfind(prefix, 0) == 0; });
      ASSERT_EQ(found.size(), 1u);
      EXPECT_EQ(found[0].section, key.section);

      std::string path = found[0].text.substr(prefix.size());
      if (key.prize) {
        const std::string text = std::string(key.prize) + "|";
        ASSERT_EQ(path.rfind(text, 0), 0u) << path;
        path.erase(0, text.size());
      }
      if (settings.absolutePaths) {
        EXPECT_TRUE(IsAbsolute(path)) << path;
        EXPECT_TRUE(path.size() > std::strlen(key.path) && path.ends_with(key.path)) << path;
      } else {
        EXPECT_EQ(path, key.path);
      }
    }
  }
}

TEST_P(PayloadSettingsTest, EveryPathOfTheInstallationKeysIsAnEntry) {
  for (const Key& key : kKeys) {
    // The photo folder is the one path without an extension.
    const bool folder = std::string_view(key.path).find('.') == std::string_view::npos;
    EXPECT_NE(archive_.Find(EntryName(key.path, folder)), nullptr) << key.path;
  }
}

INSTANTIATE_TEST_SUITE_P(Builds, PayloadSettingsTest, testing::ValuesIn(kCrossBuilds), BuildName);

}  // namespace
