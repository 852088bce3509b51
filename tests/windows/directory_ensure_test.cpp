// EnsureDirectory: every missing folder of a path, the last one included.
#include <gtest/gtest.h>

#include "install/ensure_directory.h"
#include "tests/windows/system_fixtures.h"

namespace {

using fixtures::IsFolder;

// Each case gives a path relative to the scratch folder and the folder that must exist afterwards;
// with a trailing backslash they differ, as "Program Files\\draw\\" must leave "Program
// Files\\draw".
struct EnsureCase {
  const char* relative;
  const char* lastFolder;
};

// Prints only the relative path, so a failing case is named by its input.
void PrintTo(const EnsureCase& c, std::ostream* out) { *out << '"' << c.relative << '"'; }

class EnsureDirectoryTest : public testing::Test {
 protected:
  fixtures::ScratchFolder scratch_;
};

// Joins the scratch fixture with the case parameter, so each case starts in a fresh scratch
// folder.
class EnsureDirectoryPaths : public EnsureDirectoryTest, public testing::WithParamInterface<EnsureCase> {};

TEST_P(EnsureDirectoryPaths, CreatesEveryMissingFolder) {
  // A non-zero result counts as success and zero as failure.
  EXPECT_NE(EnsureDirectory(scratch_.Path(GetParam().relative)), 0);
  EXPECT_TRUE(IsFolder(scratch_.Path(GetParam().lastFolder)));
}

INSTANTIATE_TEST_SUITE_P(Cases, EnsureDirectoryPaths, testing::Values(
    EnsureCase{"draw", "draw"},
    EnsureCase{"Program Files\\draw\\anmoyu", "Program Files\\draw\\anmoyu"},
    EnsureCase{"Program Files\\draw\\", "Program Files\\draw"},
    EnsureCase{"桉墨屿\\抽奖软件", "桉墨屿\\抽奖软件"},
    // The last character's second byte is 0x5C.
    EnsureCase{"桉墨屿\\乗", "桉墨屿\\乗"}));

TEST_F(EnsureDirectoryTest, LeavesAnExistingPathAsItIs) {
  scratch_.MakeFolder("draw");
  scratch_.MakeFile("draw\\Uninstall.exe");
  // An existing folder still counts as success, and its contents must stay.
  EXPECT_NE(EnsureDirectory(scratch_.Path("draw")), 0);
  EXPECT_TRUE(fixtures::Exists(scratch_.Path("draw\\Uninstall.exe")));
}

TEST_F(EnsureDirectoryTest, FailsWhereAFileStandsForAFolder) {
  scratch_.MakeFile("draw");
  // A file named "draw" stands where a folder is needed, so zero comes back.
  EXPECT_EQ(EnsureDirectory(scratch_.Path("draw\\anmoyu")), 0);
}

}  // namespace
