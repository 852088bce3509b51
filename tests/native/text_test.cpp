// The runtime's text commands on code-page-936 bytes. The literals below are
// GBK (the sources are compiled with -fexec-charset=GBK); "\x8C\x5C" is a
// double-byte character whose trail byte is a backslash, "\x81\x3A" one
// whose trail byte is a colon.
#include <gtest/gtest.h>

#include "platform/text.h"

namespace {

using Pieces = std::vector<std::string>;

TEST(ConcatTexts, JoinsWithNothingBetween) {
  EXPECT_EQ(ConcatTexts({"D:\\draw", "\\anmoyu", ".zip"}), "D:\\draw\\anmoyu.zip");
  EXPECT_EQ(ConcatTexts({"", ""}), "");
  EXPECT_EQ(ConcatTexts({"桉墨屿", "抽奖"}), "桉墨屿抽奖");
}

TEST(CompareTexts, ComparesBytesAsUnsigned) {
  EXPECT_EQ(CompareTexts("", ""), 0);
  EXPECT_EQ(CompareTexts("abc", "abc"), 0);
  EXPECT_LT(CompareTexts("abc", "abd"), 0);
  EXPECT_GT(CompareTexts("abc", "ab"), 0);
  EXPECT_LT(CompareTexts("ab", "abc"), 0);
  // No case folding.
  EXPECT_NE(CompareTexts("D:", "d:"), 0);
  // A lead byte of 0x80 or more sorts after ASCII: compared unsigned.
  EXPECT_GT(CompareTexts("\xB0\xA1", "z"), 0);
}

struct SplitCase {
  const char* text;
  Pieces pieces;
};

class SplitTextAtColon : public testing::TestWithParam<SplitCase> {};

TEST_P(SplitTextAtColon, GivesThePieces) {
  EXPECT_EQ(SplitText(GetParam().text, ":"), GetParam().pieces);
}

INSTANTIATE_TEST_SUITE_P(Cases, SplitTextAtColon, testing::Values(
    SplitCase{"", {}},
    SplitCase{":", {""}},
    SplitCase{"::", {"", ""}},
    SplitCase{":x", {"", "x"}},
    SplitCase{"d", {"d"}},
    SplitCase{"d:", {"d"}},
    SplitCase{"D:\\Program Files\\draw", {"D", "\\Program Files\\draw"}},
    SplitCase{"a:b:", {"a", "b"}},
    SplitCase{"\\\\server\\share", {"\\\\server\\share"}},
    // The colon inside a double-byte character is no separator.
    SplitCase{"\x81\x3A:x", {"\x81\x3A", "x"}},
    SplitCase{"桉:墨", {"桉", "墨"}}));

TEST(ToLowerCase, ChangesOnlyAsciiCapitals) {
  EXPECT_EQ(ToLowerCase("D:\\Program Files"), "d:\\program files");
  EXPECT_EQ(ToLowerCase(""), "");
  EXPECT_EQ(ToLowerCase("@[`{"), "@[`{");
  // A trail byte in A..Z (0x41..0x5A) belongs to its character and stays.
  EXPECT_EQ(ToLowerCase("\x81\x41Z"), "\x81\x41z");
  EXPECT_EQ(ToLowerCase("桉墨屿ABC"), "桉墨屿abc");
}

TEST(TextRight, TakesTrailingBytes) {
  EXPECT_EQ(TextRight("", 1), "");
  EXPECT_EQ(TextRight("C:\\", 1), "\\");
  EXPECT_EQ(TextRight("abc", 5), "abc");
  // Bytes, not characters: the trail byte of a double-byte character alone.
  EXPECT_EQ(TextRight("x\x8C\x5C", 1), "\\");
  EXPECT_EQ(TextRight("桉", 1), std::string(1, "桉"[1]));
}

struct FolderCase {
  const char* program;
  const char* folder;
};

class ProgramFolderOf : public testing::TestWithParam<FolderCase> {};

TEST_P(ProgramFolderOf, CutsAtTheLastBackslash) {
  EXPECT_EQ(ProgramFolder(GetParam().program), GetParam().folder);
}

INSTANTIATE_TEST_SUITE_P(Cases, ProgramFolderOf, testing::Values(
    FolderCase{"C:\\Users\\me\\Downloads\\setup.exe", "C:\\Users\\me\\Downloads"},
    FolderCase{"C:\\setup.exe", "C:"},
    FolderCase{"setup.exe", ""},
    // A trail byte 0x5C is not the last backslash.
    FolderCase{"C:\\dl\\\x8C\x5Csetup.exe", "C:\\dl"},
    FolderCase{"\\\\server\\share\\setup.exe", "\\\\server\\share"}));

}  // namespace
