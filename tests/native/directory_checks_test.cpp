// The drive test of the directory page and the final backslash of the
// folder-creating call. Literals are GBK (-fexec-charset=GBK).
#include <gtest/gtest.h>

#include "install/directory_checks.h"

namespace {

using DriveList = std::vector<std::string>;

const DriveList kMachineDrives = {"C:", "D:", "Z:"};

struct DriveCase {
  const char* directory;
  DriveList drives;
  bool passes;
};

void PrintTo(const DriveCase& c, std::ostream* out) { *out << '"' << c.directory << '"'; }

class DriveTest : public testing::TestWithParam<DriveCase> {};

TEST_P(DriveTest, MatchesTheDriveBeforeTheFirstColon) {
  EXPECT_EQ(PassesDriveTest(GetParam().directory, GetParam().drives), GetParam().passes);
}

INSTANTIATE_TEST_SUITE_P(Cases, DriveTest, testing::Values(
    DriveCase{"", kMachineDrives, false},
    DriveCase{":", kMachineDrives, false},
    DriveCase{":d\\apps", kMachineDrives, false},
    // Without a colon the whole text is the drive part.
    DriveCase{"d", kMachineDrives, true},
    DriveCase{"d:", kMachineDrives, true},
    DriveCase{"D:\\", kMachineDrives, true},
    DriveCase{"d:\\apps", kMachineDrives, true},
    DriveCase{"D:\\Apps", kMachineDrives, true},
    DriveCase{"D:\\Program Files\\draw", kMachineDrives, true},
    // Nothing after the colon is looked at.
    DriveCase{"z:no\\such:path", kMachineDrives, true},
    DriveCase{"E:\\apps", kMachineDrives, false},
    DriveCase{"\\\\server\\share\\apps", kMachineDrives, false},
    DriveCase{" D:\\apps", kMachineDrives, false},
    DriveCase{"DD:\\apps", kMachineDrives, false},
    DriveCase{"中文:\\apps", kMachineDrives, false},
    DriveCase{"Ｄ:\\apps", kMachineDrives, false},
    DriveCase{"D:\\apps", {}, false}));

struct BackslashCase {
  const char* path;
  const char* passed;
};

class FinalBackslash : public testing::TestWithParam<BackslashCase> {};

TEST_P(FinalBackslash, IsAddedOnlyWhenTheLastByteIsNoBackslash) {
  EXPECT_EQ(WithFinalBackslash(GetParam().path), GetParam().passed);
}

INSTANTIATE_TEST_SUITE_P(Cases, FinalBackslash, testing::Values(
    BackslashCase{"C:\\draw", "C:\\draw\\"},
    BackslashCase{"C:\\draw\\", "C:\\draw\\"},
    BackslashCase{"C:\\draw\\\\", "C:\\draw\\\\"},
    BackslashCase{"C:\\抽奖", "C:\\抽奖\\"},
    // 乗 is 0x81 0x5C: its trail byte counts as the final backslash.
    BackslashCase{"C:\\乗", "C:\\乗"},
    BackslashCase{"", "\\"}));

}  // namespace
