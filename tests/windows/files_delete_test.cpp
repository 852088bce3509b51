// DeleteDirectory and RemoveFile: what goes, what stays, and the paths that
// are refused.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/system.h"
#include "tests/windows/system_fixtures.h"

namespace {

using fixtures::Exists;

class DeleteDirectoryTest : public testing::Test {
 protected:
  std::string App() const { return scratch_.Path("app"); }

  fixtures::ScratchFolder scratch_;
};

TEST_F(DeleteDirectoryTest, RemovesNestedFoldersDepthFirst) {
  scratch_.MakeFolder("app");
  scratch_.MakeFile("app\\config.ini");
  scratch_.MakeFolder("app\\img");
  scratch_.MakeFile("app\\img\\1.jpg");
  scratch_.MakeFolder("app\\img\\奖品");
  scratch_.MakeFile("app\\img\\奖品\\一等奖.png");
  scratch_.MakeFolder("app\\empty");
  EXPECT_TRUE(DeleteDirectory(App()));
  EXPECT_FALSE(Exists(App()));
  EXPECT_TRUE(Exists(scratch_.path()));
}

TEST_F(DeleteDirectoryTest, SkipsLeadingSpaces) {
  scratch_.MakeFolder("app");
  scratch_.MakeFile("app\\config.ini");
  EXPECT_TRUE(DeleteDirectory("  " + App()));
  EXPECT_FALSE(Exists(App()));
}

TEST_F(DeleteDirectoryTest, LeavesReadOnlyFilesAndNamesBeginningWithADot) {
  scratch_.MakeFolder("app");
  scratch_.MakeFolder("app\\sound");
  scratch_.MakeFile("app\\sound\\locked.mp3", FILE_ATTRIBUTE_READONLY);
  scratch_.MakeFile("app\\sound\\free.mp3");
  scratch_.MakeFile("app\\.settings");
  scratch_.MakeFile("app\\config.ini");
  EXPECT_FALSE(DeleteDirectory(App()));
  EXPECT_TRUE(Exists(scratch_.Path("app\\sound\\locked.mp3")));
  EXPECT_EQ(GetFileAttributesA(scratch_.Path("app\\sound\\locked.mp3").c_str()) & FILE_ATTRIBUTE_READONLY,
            static_cast<DWORD>(FILE_ATTRIBUTE_READONLY));
  EXPECT_TRUE(Exists(scratch_.Path("app\\.settings")));
  EXPECT_FALSE(Exists(scratch_.Path("app\\sound\\free.mp3")));
  EXPECT_FALSE(Exists(scratch_.Path("app\\config.ini")));
}

// A folder that another program has open without letting it be deleted (a
// command prompt standing in it) is emptied all the same; it stays itself.
TEST_F(DeleteDirectoryTest, EmptiesAFolderThatAnotherProgramHasOpen) {
  scratch_.MakeFolder("app");
  scratch_.MakeFile("app\\config.ini");
  scratch_.MakeFolder("app\\img");
  scratch_.MakeFile("app\\img\\1.jpg");
  const FileHandle open(CreateFileA(scratch_.Path("app\\img").c_str(), FILE_LIST_DIRECTORY,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                    FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  ASSERT_TRUE(open);

  EXPECT_FALSE(DeleteDirectory(App()));

  EXPECT_FALSE(Exists(scratch_.Path("app\\img\\1.jpg")));
  EXPECT_FALSE(Exists(scratch_.Path("app\\config.ini")));
  EXPECT_TRUE(fixtures::IsFolder(scratch_.Path("app\\img")));
}

// A folder link, the folder itself or one inside it, is never entered:
// what it leads to stays whole. Wine 8 cannot remove a folder link through
// Windows calls at all, so only that half is checked here; whatever else the
// folder held goes.
struct LinkCase {
  const char* what;
  std::vector<std::string> folders;  // made inside the scratch folder first, in order
  const char* link;                  // to the folder "photos"
};

void PrintTo(const LinkCase& c, std::ostream* out) { *out << c.what; }

class DeleteDirectoryLinks : public DeleteDirectoryTest, public testing::WithParamInterface<LinkCase> {};

TEST_P(DeleteDirectoryLinks, NeverReachWhatTheyLeadTo) {
  scratch_.MakeFolder("photos");
  scratch_.MakeFile("photos\\wedding.jpg");
  scratch_.MakeFolder("photos\\2023");
  scratch_.MakeFile("photos\\2023\\party.jpg");
  for (const std::string& folder : GetParam().folders) {
    scratch_.MakeFolder(folder);
    scratch_.MakeFile(folder + "\\config.ini");
  }
  scratch_.MakeFolderLink(GetParam().link, scratch_.Path("photos"));
  ASSERT_TRUE(Exists(scratch_.Path(std::string(GetParam().link) + "\\wedding.jpg")));

  DeleteDirectory(App());

  EXPECT_EQ(fixtures::ReadAll(scratch_.Path("photos\\wedding.jpg")), "photos\\wedding.jpg");
  EXPECT_EQ(fixtures::ReadAll(scratch_.Path("photos\\2023\\party.jpg")), "photos\\2023\\party.jpg");
  for (const std::string& folder : GetParam().folders) EXPECT_FALSE(Exists(scratch_.Path(folder + "\\config.ini")));
}

INSTANTIATE_TEST_SUITE_P(Cases, DeleteDirectoryLinks, testing::Values(
    LinkCase{"the folder itself", {}, "app"},
    LinkCase{"a folder inside it", {"app"}, "app\\imagas"},
    LinkCase{"further down", {"app", "app\\img"}, "app\\img\\prizes"}));

TEST_F(DeleteDirectoryTest, MissingFolderIsNoSuccess) { EXPECT_FALSE(DeleteDirectory(App())); }

TEST(RemoveFile, DeletesOneFileAndNoFolder) {
  fixtures::ScratchFolder scratch;
  scratch.MakeFile("anmoyu.exe");
  scratch.MakeFolder("anmoyu");
  EXPECT_TRUE(RemoveFile(scratch.Path("anmoyu.exe")));
  EXPECT_FALSE(Exists(scratch.Path("anmoyu.exe")));
  EXPECT_FALSE(RemoveFile(scratch.Path("anmoyu.exe")));
  EXPECT_FALSE(RemoveFile(scratch.Path("anmoyu")));
  EXPECT_TRUE(Exists(scratch.Path("anmoyu")));
}

struct RefusalCase {
  const char* path;  // '#' stands for the mapped drive's letter, '%' for it in lower case
  bool removed;
};

void PrintTo(const RefusalCase& c, std::ostream* out) { *out << '"' << c.path << '"'; }

// The refused paths are tried on a drive that leads into a scratch folder,
// from a current folder on that drive, so that a refusal that fails empties
// only the scratch folder.
class DeleteDirectoryOnADrive : public testing::TestWithParam<RefusalCase> {
 protected:
  void SetUp() override {
    scratch_.MakeFile("marker.txt");
    scratch_.MakeFolder("current");
    scratch_.MakeFolder("app");
    char current[MAX_PATH] = {};
    GetCurrentDirectoryA(MAX_PATH, current);
    previous_ = current;
  }
  void TearDown() override { SetCurrentDirectoryA(previous_.c_str()); }

  std::string OnDrive(std::string path) const {
    for (char& c : path) {
      if (c == '#') c = letter_;
      if (c == '%') c = static_cast<char>(letter_ - 'A' + 'a');
    }
    return path;
  }

  fixtures::ScratchFolder scratch_;
  const char letter_ = fixtures::FreeDriveLetter();
  const fixtures::MappedDrive drive_{letter_, scratch_.path()};
  std::string previous_;
};

TEST_P(DeleteDirectoryOnADrive, RefusesEmptyPathsAndDriveRoots) {
  ASSERT_TRUE(SetCurrentDirectoryA(OnDrive("#:\\current").c_str()));
  EXPECT_EQ(DeleteDirectory(OnDrive(GetParam().path)), GetParam().removed);
  EXPECT_TRUE(Exists(scratch_.Path("marker.txt")));
  EXPECT_TRUE(Exists(scratch_.Path("current")));
}

INSTANTIATE_TEST_SUITE_P(Cases, DeleteDirectoryOnADrive, testing::Values(
    RefusalCase{"", false},
    RefusalCase{"   ", false},
    RefusalCase{"#:", false},
    RefusalCase{"#:\\", false},
    RefusalCase{"%:", false},
    RefusalCase{"  #:\\", false},
    // The drive itself works: a folder on it goes.
    RefusalCase{"#:\\app", true}));

}  // namespace
