// FileExists: whatever a directory search for the text finds, and nothing
// for a text that ends with a backslash.
#include <gtest/gtest.h>

#include "platform/system.h"
#include "tests/windows/system_fixtures.h"

namespace {

// A path relative to the scratch folder, and whether FileExists is expected to report it.
struct ExistsCase {
  const char* relative;
  bool exists;
};

// Lets gtest name a failing case by its quoted path instead of dumping the struct's bytes.
void PrintTo(const ExistsCase& c, std::ostream* out) { *out << '"' << c.relative << '"'; }

class FileExistsTest : public testing::TestWithParam<ExistsCase> {
 protected:
  // Gives "draw" both a folder and a file starting with "anmoyu", so the "*.exe" and "anm?yu"
  // patterns each have exactly one kind of match.
  void SetUp() override {
    scratch_.MakeFolder("draw");
    scratch_.MakeFolder("draw\\anmoyu");
    scratch_.MakeFile("draw\\anmoyu.exe");
  }

  fixtures::ScratchFolder scratch_;
};

TEST_P(FileExistsTest, FindsWhatADirectorySearchFinds) {
  EXPECT_EQ(FileExists(scratch_.Path(GetParam().relative)), GetParam().exists);
}

// A trailing backslash gives false even where the folder exists, while a different letter case
// still matches.
INSTANTIATE_TEST_SUITE_P(Cases, FileExistsTest, testing::Values(
    ExistsCase{"draw", true},
    ExistsCase{"DRAW", true},
    ExistsCase{"draw\\", false},
    ExistsCase{"draw\\anmoyu\\", false},
    ExistsCase{"draw\\anmoyu.exe", true},
    ExistsCase{"draw\\*.exe", true},
    ExistsCase{"draw\\anm?yu", true},
    ExistsCase{"draw\\*.dll", false},
    ExistsCase{"missing", false},
    ExistsCase{"missing\\draw", false}));

TEST(FileExists, EmptyTextAndDriveRootAreNotFound) {
  EXPECT_FALSE(FileExists(""));
  EXPECT_FALSE(FileExists("C:\\"));
}

}  // namespace
