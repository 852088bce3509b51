// The settings-file writer, one small file for each edge case under
// settings_cases/: after one write the file must equal its expected twin
// byte for byte. The case files hold the exact bytes (GBK, CR LF or LF);
// the literals here are GBK (-fexec-charset=GBK).
#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/mount.h>

#include <cerrno>
#include <cstring>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "planted_links.h"
#include "platform/settings_file.h"
#include "scratch_folder.h"

namespace {

namespace fs = std::filesystem;

const fs::path kCases = fs::path(SOURCE_DIR) / "tests/native/settings_cases";
constexpr char kExpectedSuffix[] = ".expected.ini";

std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct WriteCase {
  const char* name;   // the expected file is the name followed by ".expected.ini"
  const char* input;  // nullptr: there is no file before the write
  const char* section;
  const char* key;
  const char* value;
};

void PrintTo(const WriteCase& c, std::ostream* out) { *out << c.name; }

// Two cases share an expected file, so the index keeps the names apart.
std::string CaseName(const testing::TestParamInfo<WriteCase>& info) {
  return std::to_string(info.index) + "_" + info.param.name;
}

class WriteIniValueTest : public testing::TestWithParam<WriteCase> {};

TEST_P(WriteIniValueTest, ChangesTheValueOrAddsItsLinesAndNothingElse) {
  const WriteCase& c = GetParam();
  ScratchFolder folder;
  const fs::path file = folder.path() / "settings.ini";
  if (c.input) fs::copy_file(kCases / c.input, file);

  EXPECT_TRUE(WriteIniValue(file.string(), c.section, c.key, c.value));
  EXPECT_EQ(ReadBytes(file), ReadBytes(kCases / (std::string(c.name) + kExpectedSuffix)));
}

INSTANTIATE_TEST_SUITE_P(Cases, WriteIniValueTest, testing::Values(
    WriteCase{"key_replaced", "key_replaced.ini", "a", "k", "new"},
    // Added after the section's last line that is not blank.
    WriteCase{"key_missing", "key_missing.ini", "a", "k", "v"},
    WriteCase{"section_missing", "section_missing.ini", "b", "k", "v"},
    WriteCase{"new_file", nullptr, "b", "k", "v"},
    WriteCase{"new_file", "empty.ini", "b", "k", "v"},
    // Only the first of two sections of the same name is looked at.
    WriteCase{"repeated_section", "repeated_section.ini", "a", "k", "9"},
    WriteCase{"repeated_section_key_in_second", "repeated_section_key_in_second.ini", "a", "k", "9"},
    // "k" alone and ";k=x" are no key k.
    WriteCase{"lines_without_equals", "lines_without_equals.ini", "a", "k", "new"},
    WriteCase{"key_before_first_section", "key_before_first_section.ini", "a", "k", "2"},
    WriteCase{"last_line_unended_key_replaced", "last_line_unended.ini", "a", "k", "new"},
    WriteCase{"last_line_unended_key_added", "last_line_unended.ini", "a", "y", "v"},
    WriteCase{"last_line_unended_section_added", "last_line_unended.ini", "b", "k", "v"},
    WriteCase{"line_ends_lf_kept", "line_ends.ini", "a", "k", "new"},
    WriteCase{"line_ends_crlf_kept", "line_ends.ini", "a", "j", "new"},
    // The names keep their spelling in the file.
    WriteCase{"case_insensitive", "case_insensitive.ini", "SETUP", "lOGO", "2"},
    WriteCase{"gbk", "gbk.ini", "背景图", "抽奖背景", "D:\\桉墨屿 抽奖\\anmoyu\\img\\1.jpg"},
    // "[\x81\x5D=1": its 0x5D is the second byte of a character, so the
    // line opens no section and k stays in section a.
    WriteCase{"gbk_bracket_trail_byte", "gbk_bracket_trail_byte.ini", "a", "k", "new"},
    // "\x81\x41" and "\x81\x61" are two characters, not one in two cases.
    WriteCase{"gbk_letter_trail_byte", "gbk_letter_trail_byte.ini", "\x81\x61", "k", "2"},
    WriteCase{"value_with_equals_and_semicolon", "value_with_equals_and_semicolon.ini", "a", "k", "p=q;r"},
    // Blanks around a name do not count, and the bytes up to "=" stay.
    WriteCase{"blanks_around_names", "blanks_around_names.ini", "a", "k", "new"}), CaseName);

TEST(WriteIniValue, FailsWithoutTouchingAnythingWhenTheFileCannotBeReadOrWritten) {
  ScratchFolder folder;
  const fs::path inMissingFolder = folder.path() / "anmoyu" / "config.ini";
  EXPECT_FALSE(WriteIniValue(inMissingFolder.string(), "a", "k", "v"));
  EXPECT_FALSE(fs::exists(inMissingFolder.parent_path()));

  const fs::path aFolder = folder.path() / "folder.ini";
  fs::create_directory(aFolder);
  EXPECT_FALSE(WriteIniValue(aFolder.string(), "a", "k", "v"));
  EXPECT_TRUE(fs::is_empty(aFolder));
}

// A small file system of its own, unmounted at the end of the scope. The
// native tests run as root.
class SmallDisk {
 public:
  explicit SmallDisk(const fs::path& path) : path_(path) {
    fs::create_directory(path_);
    mounted_ = mount("tmpfs", path_.c_str(), "tmpfs", 0, "size=64k") == 0;
    EXPECT_TRUE(mounted_) << std::strerror(errno);
  }
  SmallDisk(const SmallDisk&) = delete;
  SmallDisk& operator=(const SmallDisk&) = delete;
  ~SmallDisk() {
    if (mounted_) umount2(path_.c_str(), MNT_DETACH);
  }
  bool mounted() const { return mounted_; }

  // Takes every byte that is left.
  void Fill() const {
    std::ofstream filler(path_ / "filler", std::ios::binary);
    const std::string block(4096, 'f');
    while (filler.write(block.data(), static_cast<std::streamsize>(block.size())) && filler.flush()) {
    }
  }

 private:
  fs::path path_;
  bool mounted_ = false;
};

std::vector<std::string> Names(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// The new content needs more room than the old one frees: the write fails,
// the file keeps every byte it had, and nothing else is left on the disk.
TEST(WriteIniValue, LeavesTheFileAsItWasWhenTheDiskIsFull) {
  ScratchFolder folder;
  const SmallDisk disk(folder.path() / "disk");
  ASSERT_TRUE(disk.mounted());
  const fs::path file = folder.path() / "disk" / "config.ini";
  std::string before = "[奖品]\r\n一等奖=宝马汽车一台|D:\\draw\\anmoyu\\img\\bm.jpg\r\n";
  while (before.size() < 3000) before += "; 注释\r\n";
  std::ofstream(file, std::ios::binary) << before;
  disk.Fill();

  EXPECT_FALSE(WriteIniValue(file.string(), "奖品", "一等奖", std::string(2000, 'v')));

  EXPECT_EQ(ReadBytes(file), before);
  EXPECT_EQ(Names(folder.path() / "disk"), (std::vector<std::string>{"config.ini", "filler"}));
}

// Another user has made the settings file's name a link or a second name
// of a file of theirs, or its folder a link to a folder of theirs: nothing
// is read from or written into their file, and nothing is left beside it.
class WriteIniValuePlanted : public testing::TestWithParam<Planted> {};

TEST_P(WriteIniValuePlanted, WritesNothingThere) {
  ScratchFolder folder;
  const fs::path theirs = folder.path() / "theirs";
  const fs::path ours = folder.path() / "ours";
  fs::create_directories(theirs);
  fs::create_directories(ours);
  const std::string before = "[a]\r\nk=theirs\r\n";
  std::ofstream(theirs / "config.ini", std::ios::binary) << before;
  const fs::path planted = Plant(GetParam(), theirs, ours, "config.ini");

  EXPECT_FALSE(WriteIniValue(planted.string(), "a", "k", "ours"));

  EXPECT_EQ(ReadBytes(theirs / "config.ini"), before);
  EXPECT_EQ(Names(theirs), std::vector<std::string>{"config.ini"});
}

INSTANTIATE_TEST_SUITE_P(Cases, WriteIniValuePlanted,
                         testing::Values(Planted::SecondName, Planted::FileLink, Planted::FolderLink), PlantedName);

// The content is written beside the file and moved over it: nothing of
// that stays beside it.
TEST(WriteIniValue, ReplacesTheFileAndLeavesNothingBeside) {
  ScratchFolder folder;
  const fs::path file = folder.path() / "config.ini";
  std::ofstream(file, std::ios::binary) << "[a]\r\nk=old\r\n";

  EXPECT_TRUE(WriteIniValue(file.string(), "a", "k", "new"));

  EXPECT_EQ(ReadBytes(file), "[a]\r\nk=new\r\n");
  EXPECT_EQ(Names(folder.path()), std::vector<std::string>{"config.ini"});
}

}  // namespace
