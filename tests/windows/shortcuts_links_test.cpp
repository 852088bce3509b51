// The shell side of the installation's shortcuts: the current user's
// folders, shell link files read back through IShellLinkA, and the whole
// step with its desktop shortcut, menu folder and uninstall entry.
#include <windows.h>
// shlobj.h needs windows.h first.
#include <shlobj.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "install/shortcuts_step.h"
#include "platform/system.h"
#include "platform/win/guards.h"
#include "tests/windows/system_fixtures.h"

namespace {

using fixtures::Exists;

constexpr char kBlurb[] =
    "桉墨屿抽奖软件是一款文字/照片全功能抽奖软件、界面简洁、操作简单、可视化编辑界面，容易上手的抽奖软件，"
    "适用于年会抽奖、晚会抽奖、活动抽奖、婚礼抽奖、庆典抽奖、生日抽奖等各类抽奖活动。";
using fixtures::kUninstallKey;

struct ComRelease {
  void operator()(IUnknown* object) const { object->Release(); }
};

// What a saved link holds.
struct Link {
  std::string target, description, arguments, folder;
  int show = 0;
};

std::wstring Wide(const std::string& text) {
  std::wstring wide(text.size() + 1, L'\0');
  wide.resize(MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, wide.data(), static_cast<int>(wide.size())) - 1);
  return wide;
}

// Read from the file itself: the shell link object of Wine 8 gives
// SW_SHOWNORMAL back whatever the file holds. The field is the 32-bit
// little-endian value at offset 0x3C of the link header.
testing::AssertionResult ShowCommandOf(const std::string& path, int& show) {
  constexpr std::size_t kShowCommandOffset = 0x3C;
  std::ifstream file(path, std::ios::binary);
  std::uint8_t field[4] = {};
  if (!file.seekg(kShowCommandOffset) || !file.read(reinterpret_cast<char*>(field), sizeof(field))) {
    return testing::AssertionFailure() << "no link header in " << path;
  }
  show = static_cast<int>(field[0] | field[1] << 8 | field[2] << 16 | static_cast<std::uint32_t>(field[3]) << 24);
  return testing::AssertionSuccess();
}

testing::AssertionResult ReadLink(const std::string& path, Link& link) {
  IShellLinkA* raw = nullptr;
  if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                              reinterpret_cast<void**>(&raw)))) {
    return testing::AssertionFailure() << "no shell link object";
  }
  const std::unique_ptr<IShellLinkA, ComRelease> shellLink(raw);
  IPersistFile* rawFile = nullptr;
  shellLink->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&rawFile));
  const std::unique_ptr<IPersistFile, ComRelease> file(rawFile);
  if (FAILED(file->Load(Wide(path).c_str(), STGM_READ))) return testing::AssertionFailure() << "cannot load " << path;
  char text[INFOTIPSIZE] = {};
  shellLink->GetPath(text, MAX_PATH, nullptr, SLGP_RAWPATH);
  link.target = text;
  shellLink->GetDescription(text, INFOTIPSIZE);
  link.description = text;
  shellLink->GetArguments(text, INFOTIPSIZE);
  link.arguments = text;
  shellLink->GetWorkingDirectory(text, MAX_PATH);
  link.folder = text;
  return ShowCommandOf(path, link.show);
}

void ExpectLink(const std::string& path, const std::string& target, const std::string& description) {
  SCOPED_TRACE(path);
  Link link;
  ASSERT_TRUE(ReadLink(path, link));
  EXPECT_EQ(link.target, target);
  EXPECT_EQ(link.description, description);
  EXPECT_EQ(link.show, SW_SHOW);
  EXPECT_EQ(link.arguments, "");
  EXPECT_EQ(link.folder, "");
}

class ComTest : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))); }
  void TearDown() override { CoUninitialize(); }
};

TEST(GetSpecialFolder, GivesTheUsersFoldersWithAFinalBackslash) {
  const std::string desktop = GetSpecialFolder(SpecialFolder::Desktop);
  const std::string programs = GetSpecialFolder(SpecialFolder::Programs);
  for (const std::string& folder : {desktop, programs}) {
    ASSERT_GT(folder.size(), 3u);
    EXPECT_EQ(folder.back(), '\\') << folder;
    EXPECT_TRUE(fixtures::IsFolder(folder)) << folder;
  }
  EXPECT_NE(desktop, programs);
}

// The user's desktop folder moved, for the scope of the object, through the
// user's shell folders in the registry, where the shell looks it up.
class MovedDesktop {
 public:
  explicit MovedDesktop(const std::string& folder) {
    HKEY raw = nullptr;
    EXPECT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, kUserShellFolders, 0, nullptr, 0, KEY_READ | KEY_WRITE, nullptr,
                              &raw, nullptr),
              ERROR_SUCCESS);
    key_.reset(raw);
    DWORD size = sizeof(previous_);
    hadValue_ = RegQueryValueExA(key_.get(), kDesktop, nullptr, &previousType_, previous_, &size) == ERROR_SUCCESS;
    previousSize_ = size;
    RegSetValueExA(key_.get(), kDesktop, 0, REG_SZ, reinterpret_cast<const BYTE*>(folder.c_str()),
                   static_cast<DWORD>(folder.size() + 1));
  }
  MovedDesktop(const MovedDesktop&) = delete;
  MovedDesktop& operator=(const MovedDesktop&) = delete;
  ~MovedDesktop() {
    if (hadValue_) {
      RegSetValueExA(key_.get(), kDesktop, 0, previousType_, previous_, previousSize_);
    } else {
      RegDeleteValueA(key_.get(), kDesktop);
    }
  }

 private:
  static constexpr char kUserShellFolders[] =
      "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders";
  static constexpr char kDesktop[] = "Desktop";

  RegistryKey key_;
  bool hadValue_ = false;
  DWORD previousType_ = REG_NONE;
  BYTE previous_[MAX_PATH * 2] = {};
  DWORD previousSize_ = 0;
};

// Judged by character, not by the last byte: a folder whose name ends with
// 乗, whose second byte is 0x5C, still gets its final backslash.
TEST(GetSpecialFolder, AddsTheBackslashAfterACharacterWhoseSecondByteIs0x5C) {
  const fixtures::ScratchFolder scratch;
  scratch.MakeFolder("桌面乗");
  const MovedDesktop moved(scratch.Path("桌面乗"));
  EXPECT_EQ(GetSpecialFolder(SpecialFolder::Desktop), scratch.Path("桌面乗") + "\\");
}

struct LinkCase {
  const char* given;  // relative to the scratch folder
  const char* saved;
};

void PrintTo(const LinkCase& c, std::ostream* out) { *out << '"' << c.given << '"'; }

class CreateShortcutTest : public ComTest {
 protected:
  fixtures::ScratchFolder scratch_;
};

class CreateShortcutNames : public CreateShortcutTest, public testing::WithParamInterface<LinkCase> {};

TEST_P(CreateShortcutNames, SavesTheLinkUnderItsFileName) {
  scratch_.MakeFolder("my.folder");
  const std::string target = scratch_.Path("Program Files\\draw\\anmoyu.exe");
  ASSERT_TRUE(CreateShortcut(scratch_.Path(GetParam().given), target, "桉墨屿抽奖软件"));
  ExpectLink(scratch_.Path(GetParam().saved), target, "桉墨屿抽奖软件");
}

INSTANTIATE_TEST_SUITE_P(Cases, CreateShortcutNames, testing::Values(
    LinkCase{"桉墨屿抽奖软件V3", "桉墨屿抽奖软件V3.lnk"},
    LinkCase{"桉墨屿抽奖.lnk", "桉墨屿抽奖.lnk"},
    LinkCase{"anmoyu v3.0", "anmoyu v3.0"},
    LinkCase{"my.folder\\卸载桉墨屿", "my.folder\\卸载桉墨屿.lnk"},
    LinkCase{"\\桉墨屿抽奖.lnk", "桉墨屿抽奖.lnk"},
    // The last character's second byte is 0x5C, not a separator: the
    // name holds a dot and stays as it is.
    LinkCase{"v3.0乗", "v3.0乗"}));

TEST_F(CreateShortcutTest, ReplacesAFileOfTheSameName) {
  ASSERT_TRUE(CreateShortcut(scratch_.Path("link"), scratch_.Path("old.exe"), "old"));
  ASSERT_TRUE(CreateShortcut(scratch_.Path("link"), scratch_.Path("new.exe"), ""));
  ExpectLink(scratch_.Path("link.lnk"), scratch_.Path("new.exe"), "");
}

TEST_F(CreateShortcutTest, FailsInAMissingFolderAndWritesNothing) {
  EXPECT_FALSE(CreateShortcut(scratch_.Path("missing\\link"), scratch_.Path("anmoyu.exe"), "桉墨屿抽奖软件"));
  EXPECT_FALSE(Exists(scratch_.Path("missing")));
}

// ---- the whole step --------------------------------------------------------

// The shortcuts and the uninstall key, removed before and after.
class ShortcutsStepTest : public CreateShortcutTest {
 protected:
  static std::map<std::string, std::string> UninstallValues(REGSAM view = KEY_WOW64_32KEY) {
    std::map<std::string, std::string> values;
    HKEY raw = nullptr;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, kUninstallKey, 0, KEY_READ | view, &raw) != ERROR_SUCCESS) return values;
    const RegistryKey key(raw);
    for (DWORD index = 0;; ++index) {
      char name[256] = {};
      DWORD nameSize = sizeof(name);
      BYTE data[1024] = {};
      DWORD dataSize = sizeof(data);
      DWORD type = 0;
      if (RegEnumValueA(key.get(), index, name, &nameSize, nullptr, &type, data, &dataSize) != ERROR_SUCCESS) break;
      EXPECT_EQ(type, static_cast<DWORD>(REG_SZ)) << name;
      EXPECT_TRUE(dataSize > 0 && data[dataSize - 1] == 0) << name;
      values[name] = std::string(reinterpret_cast<const char*>(data), dataSize > 0 ? dataSize - 1 : 0);
    }
    return values;
  }

  std::set<std::string> MenuFiles() const {
    std::set<std::string> files;
    WIN32_FIND_DATAA entry;
    const FindHandle search(FindFirstFileA((menuFolder() + "\\*").c_str(), &entry));
    if (!search) return files;
    do {
      if (entry.cFileName[0] != '.') files.insert(entry.cFileName);
    } while (FindNextFileA(search.get(), &entry));
    return files;
  }

  // Everything the step leaves for `directory`.
  // The registry values hold the paths as composed; the shell stores a
  // link's target with a doubled backslash taken as one.
  void ExpectInstalledFor(const std::string& directory, const std::string& linkFolder) {
    SCOPED_TRACE(directory);
    const std::string application = directory + "\\anmoyu.exe";
    const std::string uninstaller = directory + "\\Uninstall.exe";
    ExpectLink(desktopLink(), linkFolder + "\\anmoyu.exe", kBlurb);
    EXPECT_EQ(MenuFiles(), (std::set<std::string>{"桉墨屿抽奖软件V3.lnk", "卸载桉墨屿.lnk"}));
    ExpectLink(menuFolder() + "\\桉墨屿抽奖软件V3.lnk", linkFolder + "\\anmoyu.exe", "桉墨屿抽奖软件");
    ExpectLink(menuFolder() + "\\卸载桉墨屿.lnk", linkFolder + "\\Uninstall.exe", "卸载桉墨屿抽奖软件");
    EXPECT_EQ(UninstallValues(), (std::map<std::string, std::string>{
                                     {"DisplayName", "桉墨屿抽奖软件"},
                                     {"UninstallString", "\"" + uninstaller + "\""},
                                     {"DisplayIcon", application},
                                     {"DisplayVersion", "v3.0"},
                                 }));
  }

  const std::string& desktopLink() const { return traces_.desktopLink(); }
  const std::string& menuFolder() const { return traces_.menuFolder(); }

  fixtures::InstallationTraces traces_;
};

TEST_F(ShortcutsStepTest, ADirectoryWithSpaces) {
  const std::string directory = scratch_.Path("Program Files\\draw");
  EXPECT_TRUE(CreateShortcutsAndUninstallEntry(directory).empty());
  ExpectInstalledFor(directory, directory);
}

// A file where the menu folder must go: the two menu shortcuts cannot be
// saved, and everything else is made all the same. Making the folder counts
// as done: MakeSureDirectoryPathExists takes any existing name for it.
TEST_F(ShortcutsStepTest, AMenuFolderThatCannotBeMadeLeavesOutItsShortcuts) {
  ASSERT_TRUE(FileHandle(CreateFileA(menuFolder().c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr)));
  const std::string directory = scratch_.path();
  EXPECT_EQ(CreateShortcutsAndUninstallEntry(directory).list(),
            (std::vector<ShortcutsWrite>{ShortcutsWrite::ApplicationShortcut, ShortcutsWrite::UninstallerShortcut}));
  ExpectLink(desktopLink(), directory + "\\anmoyu.exe", kBlurb);
  EXPECT_EQ(UninstallValues().size(), 4u);
  DeleteFileA(menuFolder().c_str());
}

TEST_F(ShortcutsStepTest, ADirectoryWithAFinalBackslashGivesTwoInARow) {
  const std::string directory = scratch_.path() + "\\";
  CreateShortcutsAndUninstallEntry(directory);
  ExpectInstalledFor(directory, scratch_.path());
}

TEST_F(ShortcutsStepTest, LandsInTheProgramsRegistryViewOnly) {
  CreateShortcutsAndUninstallEntry(scratch_.path());
  EXPECT_EQ(UninstallValues(KEY_WOW64_32KEY).size(), 4u);
  EXPECT_TRUE(UninstallValues(KEY_WOW64_64KEY).empty());
}

// A reinstallation saves the files again and overwrites the four values;
// a value of someone else's in the key stays.
TEST_F(ShortcutsStepTest, AReinstallationOverwritesWhatItWrote) {
  CreateShortcutsAndUninstallEntry(scratch_.Path("first"));
  HKEY raw = nullptr;
  ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, kUninstallKey, 0, KEY_WRITE | KEY_WOW64_32KEY, &raw), ERROR_SUCCESS);
  const RegistryKey key(raw);
  constexpr char kOther[] = "kept";
  RegSetValueExA(key.get(), "Publisher", 0, REG_SZ, reinterpret_cast<const BYTE*>(kOther), sizeof(kOther));

  const std::string directory = scratch_.Path("second");
  CreateShortcutsAndUninstallEntry(directory);
  ExpectLink(desktopLink(), directory + "\\anmoyu.exe", kBlurb);
  ExpectLink(menuFolder() + "\\卸载桉墨屿.lnk", directory + "\\Uninstall.exe", "卸载桉墨屿抽奖软件");
  const auto values = UninstallValues();
  EXPECT_EQ(values.size(), 5u);
  EXPECT_EQ(values.at("Publisher"), kOther);
  EXPECT_EQ(values.at("DisplayIcon"), directory + "\\anmoyu.exe");
}

// The shell's folders point where nothing is, so that their lookups fail,
// until the end of the scope.
class MissingShellFolders {
 public:
  MissingShellFolders() {
    for (const char* name : kNames) Set(name, kNowhere, sizeof(kNowhere));
  }
  MissingShellFolders(const MissingShellFolders&) = delete;
  MissingShellFolders& operator=(const MissingShellFolders&) = delete;
  ~MissingShellFolders() {
    for (const auto& [name, value] : saved_) Set(name.c_str(), value.data(), static_cast<DWORD>(value.size()));
  }

 private:
  static constexpr char kKey[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders";
  static constexpr const char* kNames[] = {"Desktop", "Programs"};
  static constexpr char kNowhere[] = "Q:\\nowhere";

  void Set(const char* name, const char* value, DWORD size) {
    HKEY raw = nullptr;
    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, kKey, 0, KEY_READ | KEY_WRITE, &raw), ERROR_SUCCESS);
    const RegistryKey key(raw);
    if (!saved_.contains(name)) {
      char old[MAX_PATH] = {};
      DWORD oldSize = sizeof(old);
      ASSERT_EQ(RegQueryValueExA(key.get(), name, nullptr, nullptr, reinterpret_cast<BYTE*>(old), &oldSize),
                ERROR_SUCCESS);
      saved_[name] = std::string(old, oldSize);
    }
    RegSetValueExA(key.get(), name, 0, REG_EXPAND_SZ, reinterpret_cast<const BYTE*>(value), size);
  }

  std::map<std::string, std::string> saved_;
};

// A failed lookup of the desktop or Programs folder leaves out each piece
// that needs it, rather than putting it into the current drive's root or the
// current folder; the uninstall entry is written as before.
TEST_F(ShortcutsStepTest, FailedFolderLookupsLeaveTheirShortcutsOut) {
  const std::string current = scratch_.Path("current");
  scratch_.MakeFolder("current");
  char previous[MAX_PATH] = {};
  GetCurrentDirectoryA(MAX_PATH, previous);
  ASSERT_TRUE(SetCurrentDirectoryA(current.c_str()));
  std::vector<ShortcutsWrite> failed;
  {
    const MissingShellFolders missing;
    ASSERT_EQ(GetSpecialFolder(SpecialFolder::Desktop), "");
    ASSERT_EQ(GetSpecialFolder(SpecialFolder::Programs), "");
    failed = CreateShortcutsAndUninstallEntry(scratch_.path()).list();
  }
  SetCurrentDirectoryA(previous);

  EXPECT_EQ(failed, (std::vector<ShortcutsWrite>{ShortcutsWrite::DesktopShortcut, ShortcutsWrite::MenuFolder,
                                                 ShortcutsWrite::ApplicationShortcut,
                                                 ShortcutsWrite::UninstallerShortcut}));
  EXPECT_FALSE(Exists(std::string(1, current[0]) + ":\\桉墨屿抽奖.lnk"));
  EXPECT_FALSE(Exists(current + "\\桉墨屿抽奖软件"));
  EXPECT_EQ(UninstallValues().size(), 4u);
}

}  // namespace
