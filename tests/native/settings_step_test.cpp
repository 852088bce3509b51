// The settings step on copies of the sample application's config.ini and
// Restore.ini, made the way the payload tool ships them: after the step each
// file equals the shipped one with the thirteen values replaced, so the
// lines keep their places and every other byte stays. Literals are GBK
// (-fexec-charset=GBK).
#include <gtest/gtest.h>

#include <iconv.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "install/settings_step.h"
#include "scratch_folder.h"

namespace {

namespace fs = std::filesystem;

const fs::path kSample = fs::path(SOURCE_DIR) / "resources/payload/sample/anmoyu";
constexpr char kConfigName[] = "config.ini";
constexpr char kRestoreName[] = "Restore.ini";
constexpr char kLineEnd[] = "\r\n";

// A line that the step writes: the key, then the value made of the text
// before the directory, the directory and the text after it.
struct ExpectedLine {
  const char* section;
  const char* key;
  const char* before;
  const char* after;
};
constexpr ExpectedLine kExpectedLines[] = {
    {"背景图", "抽奖背景", "", "\\anmoyu\\img\\1.jpg"},
    {"音效设置", "抽奖音乐", "", "\\anmoyu\\sound\\背景5.mp3"},
    {"音效设置", "滚动音乐", "", "\\anmoyu\\sound\\开始9.mp3"},
    {"音效设置", "中奖音乐", "", "\\anmoyu\\sound\\停止4.mp3"},
    {"音效设置", "展示音乐", "", "\\anmoyu\\sound\\背景6.mp3"},
    {"抽奖名单", "照片目录", "", "\\anmoyu\\imagas"},
    {"LOGO", "LOGO位置", "", "\\anmoyu\\img\\logo.png"},
    {"奖品", "一等奖", "宝马汽车一台|", "\\anmoyu\\img\\bm.jpg"},
    {"奖品", "二等奖", "大众SUV一台|", "\\anmoyu\\img\\dazhong.jpg"},
    {"奖品", "三等奖", "iphone7 plus一台|", "\\anmoyu\\img\\iphone7plus.jpg"},
    {"奖品", "四等奖", "苹果笔记本一台|", "\\anmoyu\\img\\iphonepc.jpg"},
    {"奖品", "五等奖", "魔音耳机一个|", "\\anmoyu\\img\\erji.jpg"},
    {"奖品", "六等奖", "50寸液晶电视一台|", "\\anmoyu\\img\\tv.jpg"},
};

std::string Value(const ExpectedLine& line, const std::string& directory) {
  return line.before + directory + line.after;
}

std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteBytes(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// The sample files are kept as UTF-8 with LF; the archive carries them as
// GBK with CR LF.
std::string Shipped(const fs::path& source) {
  std::string lines;
  for (char c : ReadBytes(source)) {
    if (c == '\n') lines.push_back('\r');
    lines.push_back(c);
  }
  const iconv_t converter = iconv_open("GBK", "UTF-8");
  std::string gbk(lines.size(), '\0');
  char* in = lines.data();
  std::size_t inLeft = lines.size();
  char* out = gbk.data();
  std::size_t outLeft = gbk.size();
  const std::size_t converted = iconv(converter, &in, &inLeft, &out, &outLeft);
  iconv_close(converter);
  EXPECT_NE(converted, static_cast<std::size_t>(-1)) << source;
  gbk.resize(gbk.size() - outLeft);
  return gbk;
}

// The shipped file with the value of each of the thirteen keys replaced:
// each stands once at the start of a line, and a line ends with CR LF or
// with the file.
std::string WithValues(std::string file, const std::string& directory) {
  for (const ExpectedLine& line : kExpectedLines) {
    const std::string start = std::string(kLineEnd) + line.key + "=";
    const std::size_t at = file.find(start);
    if (at == std::string::npos || file.find(start, at + 1) != std::string::npos) {
      ADD_FAILURE() << "the shipped file does not hold " << line.key << " once";
      continue;
    }
    const std::size_t from = at + start.size();
    const std::size_t end = file.find(kLineEnd, from);
    file.replace(from, (end == std::string::npos ? file.size() : end) - from, Value(line, directory));
  }
  return file;
}

// A file that the step alone made: the five sections with their keys.
std::string Created(const std::string& directory) {
  std::string file;
  std::string section;
  for (const ExpectedLine& line : kExpectedLines) {
    if (line.section != section) {
      section = line.section;
      file += "[" + section + "]" + kLineEnd;
    }
    file += line.key + ("=" + Value(line, directory)) + kLineEnd;
  }
  return file;
}

class SettingsStepTest : public testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    shippedConfig_ = Shipped(kSample / kConfigName);
    shippedRestore_ = Shipped(kSample / kRestoreName);
    WriteBytes(config_, shippedConfig_);
    WriteBytes(restore_, shippedRestore_);
  }

  void WriteSettings() { EXPECT_TRUE(WriteSettingsFiles(directory_, config_.string(), restore_.string()).empty()); }

  const std::string directory_ = GetParam();
  ScratchFolder folder_;
  const fs::path config_ = folder_.path() / kConfigName;
  const fs::path restore_ = folder_.path() / kRestoreName;
  std::string shippedConfig_;
  std::string shippedRestore_;
};

TEST_P(SettingsStepTest, ReplacesTheThirteenValuesAndKeepsEveryOtherByte) {
  WriteSettings();
  EXPECT_EQ(ReadBytes(config_), WithValues(shippedConfig_, directory_));
  EXPECT_EQ(ReadBytes(restore_), WithValues(shippedRestore_, directory_));
}

TEST_P(SettingsStepTest, ASecondInstallationWritesTheSameLines) {
  WriteSettings();
  const std::string config = ReadBytes(config_);
  const std::string restore = ReadBytes(restore_);
  WriteSettings();
  EXPECT_EQ(ReadBytes(config_), config);
  EXPECT_EQ(ReadBytes(restore_), restore);
}

TEST_P(SettingsStepTest, AMissingFileGetsOnlyTheFiveSectionsOfTheStep) {
  fs::remove(restore_);
  WriteSettings();
  EXPECT_EQ(ReadBytes(restore_), Created(directory_));
  EXPECT_EQ(ReadBytes(config_), WithValues(shippedConfig_, directory_));
}

INSTANTIATE_TEST_SUITE_P(Directories, SettingsStepTest, testing::Values(
    "D:\\Program Files\\draw",
    // A drive's root from the folder browser: two backslashes before "anmoyu".
    "C:\\",
    // A bare drive letter: the values stay relative.
    "d",
    "E:\\桉墨屿 抽奖"));

// Every write is tried, and each one fails, in the order they are made.
TEST(SettingsStep, GoesOnWithoutNoticeWhenTheFolderIsMissing) {
  ScratchFolder folder;
  const fs::path anmoyu = folder.path() / "anmoyu";
  const FailedWrites<SettingsWrite> failed =
      WriteSettingsFiles(folder.path().string(), (anmoyu / kConfigName).string(), (anmoyu / kRestoreName).string());
  std::vector<SettingsWrite> expected;
  for (const SettingsFile file : {SettingsFile::Config, SettingsFile::Restore}) {
    for (const ExpectedLine& line : kExpectedLines) expected.push_back({file, line.key});
  }
  EXPECT_EQ(failed.list(), expected);
  EXPECT_FALSE(fs::exists(anmoyu));
}

}  // namespace
