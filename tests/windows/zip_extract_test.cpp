// The ZIP component's extraction: results, the order and values of the
// progress events, the entry path each event sees, and what lands on disk.
// Archives are made in the test with libzip, or from bytes for the start
// check.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/runtime.h"
#include "platform/zip_component.h"
#include "tests/windows/progress_values.h"
#include "tests/windows/system_fixtures.h"
#include "tests/windows/wizard_driver.h"
#include "tests/windows/zip_fixtures.h"
#include "wizard/window_designs.h"

namespace {

using Event = std::pair<int, std::string>;  // progress value, entry path at that moment

constexpr char kZip[] = "ZIP压缩1";

void RecordProgress(int percentage);

const ControlDesign kControls[] = {
    {.name = kZip, .kind = ControlKind::Zip, .rect = {0, 0, 0, 0}, .onProgress = RecordProgress},
};
const WindowDesign kZipWindow{"zip test", 636, 387, InstallWindow.background, kControls};

std::vector<Event>& Events() {
  static std::vector<Event> events;
  return events;
}

bool& CloseOnEvent() {
  static bool close = false;
  return close;
}

// Runs once, from the first progress event: what another program does while
// the extraction is under way.
std::function<void()>& AfterFirstEntry() {
  static std::function<void()> action;
  return action;
}

void RecordProgress(int percentage) {
  Events().emplace_back(percentage, CurrentEntryPath(kZipWindow, kZip));
  if (CloseOnEvent()) DestroyWindow(runtime::WindowHandle(kZipWindow));
  if (AfterFirstEntry()) std::exchange(AfterFirstEntry(), nullptr)();
}

using zip_fixtures::Entry;
using zip_fixtures::File;
using zip_fixtures::Folder;
using zip_fixtures::MakeArchive;

void WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  const FileHandle file(CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
  DWORD written = 0;
  ASSERT_TRUE(WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr));
}

class ZipExtraction : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(LoadWindow(kZipWindow));
    Events().clear();
  }
  void TearDown() override {
    AfterFirstEntry() = nullptr;
    if (const HWND frame = runtime::WindowHandle(kZipWindow)) DestroyWindow(frame);
    driver::Settle(20);
  }

  std::string Archive() const { return scratch_.Path("archive.zip"); }
  std::string Destination() const { return scratch_.Path("out"); }
  int Extract(const std::string& destination) {
    ExtractedFolders folders;
    return ExtractArchive(kZipWindow, kZip, HeldFile(Archive()), destination, folders);
  }
  int Extract() { return Extract(Destination() + "\\"); }

  fixtures::ScratchFolder scratch_;
};

class ZipProgressValues : public ZipExtraction, public testing::WithParamInterface<std::vector<int>> {};

// One event per entry with the written-out value; 100 follows once at the end.
TEST_P(ZipProgressValues, OneEventPerEntryThenOneHundred) {
  const std::vector<int>& values = GetParam();
  std::vector<Entry> entries;
  for (std::size_t i = 0; i < values.size(); ++i) entries.push_back(File("f" + std::to_string(i) + ".txt"));
  MakeArchive(Archive(), entries);

  ASSERT_EQ(Extract(), kExtractionDone);

  std::vector<Event> expected;
  for (std::size_t i = 0; i < values.size(); ++i) {
    expected.emplace_back(values[i], Destination() + "\\f" + std::to_string(i) + ".txt");
  }
  expected.emplace_back(100, expected.back().second);
  EXPECT_EQ(Events(), expected);
}

INSTANTIATE_TEST_SUITE_P(Counts, ZipProgressValues,
                         testing::Values(progress_values::kOneEntry, progress_values::kThreeEntries,
                                         progress_values::kSevenEntries, progress_values::k155Entries),
                         [](const auto& info) { return "Of" + std::to_string(info.param.size()); });

// Folders come before the files in them, and each folder is made by its
// own entry; a folder's path ends with a backslash. 乗's second byte is 0x5C.
TEST_F(ZipExtraction, FoldersFirstWithDoubleByteNames) {
  MakeArchive(Archive(), {Folder("桉墨屿/"), Folder("桉墨屿/乗/"), File("桉墨屿/乗/奖品.txt", "一等奖"),
                          File("anmoyu.exe", "program")});

  ASSERT_EQ(Extract(), kExtractionDone);

  const std::string out = Destination();
  EXPECT_EQ(Events(), (std::vector<Event>{{0, out + "\\桉墨屿\\"},
                                          {25, out + "\\桉墨屿\\乗\\"},
                                          {50, out + "\\桉墨屿\\乗\\奖品.txt"},
                                          {75, out + "\\anmoyu.exe"},
                                          {100, out + "\\anmoyu.exe"}}));
  EXPECT_EQ(fixtures::ReadAll(out + "\\桉墨屿\\乗\\奖品.txt"), "一等奖");
  EXPECT_EQ(fixtures::ReadAll(out + "\\anmoyu.exe"), "program");
}

TEST_F(ZipExtraction, ReplacesAReadOnlyFileAndLeavesItNormal) {
  scratch_.MakeFolder("out");
  scratch_.MakeFile("out\\config.ini", FILE_ATTRIBUTE_READONLY);
  scratch_.MakeFile("out\\my notes.txt");
  MakeArchive(Archive(), {File("config.ini", "new settings")});

  ASSERT_EQ(Extract(), kExtractionDone);

  const std::string replaced = Destination() + "\\config.ini";
  EXPECT_EQ(fixtures::ReadAll(replaced), "new settings");
  constexpr DWORD kNotNormal = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;
  EXPECT_EQ(GetFileAttributesA(replaced.c_str()) & kNotNormal, 0u);
  EXPECT_TRUE(fixtures::Exists(Destination() + "\\my notes.txt"));
}

// The destination as given: one backslash is added only when it has none,
// and its missing folders are made one by one up to its last backslash.
struct DestinationCase {
  const char* relative;  // below the scratch folder
  const char* entryPrefix;
  const char* madeBefore = nullptr;
};

void PrintTo(const DestinationCase& c, std::ostream* out) { *out << '"' << c.relative << '"'; }

class ZipDestinations : public ZipExtraction, public testing::WithParamInterface<DestinationCase> {};

TEST_P(ZipDestinations, EntryPathsFollowTheDestination) {
  MakeArchive(Archive(), {File("a.txt", "a")});
  if (GetParam().madeBefore) scratch_.MakeFolder(GetParam().madeBefore);
  const std::string destination = scratch_.Path(GetParam().relative);

  ASSERT_EQ(Extract(destination), kExtractionDone);

  const std::string entry = scratch_.Path(GetParam().entryPrefix) + "a.txt";
  EXPECT_EQ(Events(), (std::vector<Event>{{0, entry}, {100, entry}}));
  EXPECT_EQ(fixtures::ReadAll(entry), "a");
}

INSTANTIATE_TEST_SUITE_P(Cases, ZipDestinations, testing::Values(
    DestinationCase{"out", "out\\", "out"},
    DestinationCase{"out\\", "out\\"},
    DestinationCase{"out\\\\", "out\\\\"},  // a drive root from the folder dialog, "\" added
    DestinationCase{"新\\目录\\乗\\", "新\\目录\\乗\\"},
    // Judged by character: the last byte is 乗's second, 0x5C, but the
    // destination does not end with a backslash, so one is added.
    DestinationCase{"乗", "乗\\", "乗"}));

TEST_F(ZipExtraction, MissingArchiveGivesOneEventWithNothing) {
  MakeArchive(Archive(), {File("a.txt")});
  Extract();  // an earlier extraction's path must not show
  Events().clear();
  DeleteFileA(Archive().c_str());

  EXPECT_EQ(Extract(), kArchiveMissing);

  EXPECT_EQ(Events(), (std::vector<Event>{{0, ""}}));
}

// A local file header: signature, version, flags, method, time, date, CRC,
// sizes, then the name's and the extra field's lengths, little-endian.
std::vector<std::uint8_t> LocalHeader(std::uint32_t signature, std::uint32_t uncompressedSize,
                                      std::uint16_t nameLength) {
  std::vector<std::uint8_t> bytes;
  const auto put = [&bytes](std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i) bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
  };
  put(signature, 4);
  put(20, 2);
  put(0, 2);
  put(0, 2);
  put(0, 2);
  put(0, 2);
  put(0, 4);
  put(uncompressedSize, 4);
  put(uncompressedSize, 4);
  put(nameLength, 2);
  put(0, 2);
  return bytes;
}

struct StartCase {
  const char* what;
  std::vector<std::uint8_t> bytes;
};

void PrintTo(const StartCase& c, std::ostream* out) { *out << c.what; }

class ZipRejectedStarts : public ZipExtraction, public testing::WithParamInterface<StartCase> {};

TEST_P(ZipRejectedStarts, GiveZeroAndOneEventWithNothing) {
  WriteBytes(Archive(), GetParam().bytes);

  EXPECT_EQ(Extract(), kExtractionFailed);

  EXPECT_EQ(Events(), (std::vector<Event>{{0, ""}}));
}

std::vector<std::uint8_t> Cut(std::vector<std::uint8_t> bytes, std::size_t size) {
  bytes.resize(size);
  return bytes;
}

std::vector<std::uint8_t> WithTail(std::vector<std::uint8_t> bytes) {
  bytes.insert(bytes.end(), 64, 'x');
  return bytes;
}

INSTANTIATE_TEST_SUITE_P(Cases, ZipRejectedStarts, testing::Values(
    StartCase{"empty", {}},
    StartCase{"31 bytes", Cut(WithTail(LocalHeader(0x04034B50, 0, 5)), 31)},
    StartCase{"end-of-directory signature", WithTail(LocalHeader(0x06054B50, 0, 5))},
    StartCase{"empty first name", WithTail(LocalHeader(0x04034B50, 0, 0))},
    // The name length is the high half of the signed value at offset 24.
    StartCase{"name of 32 KiB", WithTail(LocalHeader(0x04034B50, 0, 0x8000))},
    StartCase{"a header and no archive", WithTail(LocalHeader(0x04034B50, 0, 5))}));

TEST_F(ZipExtraction, UncreatableDestinationGivesZeroWithNothingCounted) {
  MakeArchive(Archive(), {File("a.txt")});
  scratch_.MakeFile("taken");

  EXPECT_EQ(Extract(scratch_.Path("taken\\out\\")), kExtractionFailed);

  EXPECT_EQ(Events(), (std::vector<Event>{{0, ""}}));
}

// A folder where the file should go: the walk stops there, the final event
// still comes with 100 and the last path done, and what was written stays.
TEST_F(ZipExtraction, UnwritableEntryStopsTheWalkAndKeepsWhatWasDone) {
  scratch_.MakeFolder("out");
  scratch_.MakeFolder("out\\c.txt");
  MakeArchive(Archive(), {File("a.txt", "a"), File("b.txt", "b"), File("c.txt", "c"), File("d.txt", "d")});

  EXPECT_EQ(Extract(), kExtractionFailed);

  const std::string b = Destination() + "\\b.txt";
  EXPECT_EQ(Events(), (std::vector<Event>{{0, Destination() + "\\a.txt"}, {25, b}, {100, b}}));
  EXPECT_EQ(fixtures::ReadAll(Destination() + "\\a.txt"), "a");
  EXPECT_EQ(fixtures::ReadAll(b), "b");
  EXPECT_FALSE(fixtures::Exists(Destination() + "\\d.txt"));
}

// A window closed by the handler gets no further event; the walk goes on
// and the path keeps following it.
TEST_F(ZipExtraction, NoEventOnceTheWindowIsGone) {
  MakeArchive(Archive(), {File("a.txt"), File("b.txt"), File("c.txt")});
  CloseOnEvent() = true;
  const int result = Extract();
  CloseOnEvent() = false;

  EXPECT_EQ(result, kExtractionDone);
  EXPECT_EQ(Events(), (std::vector<Event>{{0, Destination() + "\\a.txt"}}));
  EXPECT_TRUE(fixtures::Exists(Destination() + "\\c.txt"));
  ASSERT_TRUE(LoadWindow(kZipWindow));
  EXPECT_EQ(CurrentEntryPath(kZipWindow, kZip), Destination() + "\\c.txt");
}

// A name that could leave the destination ends the walk with 0 before
// anything is made for it: what came before stays, nothing lands outside.
// The destination lies two folders deep in the scratch folder, so that a
// name climbing out of it would still land where the test looks.
struct NameCase {
  const char* what;
  std::string name;
};

void PrintTo(const NameCase& c, std::ostream* out) { *out << c.what; }

class ZipRefusedNames : public ZipExtraction, public testing::WithParamInterface<NameCase> {};

TEST_P(ZipRefusedNames, EndTheWalkWithNothingWrittenForThem) {
  MakeArchive(Archive(), {File("first.txt", "1"), File(GetParam().name, "escaped"), File("last.txt", "3")});
  const std::string destination = scratch_.Path("a\\b\\out");

  EXPECT_EQ(Extract(destination + "\\"), kExtractionFailed);

  const std::string first = destination + "\\first.txt";
  EXPECT_EQ(Events(), (std::vector<Event>{{0, first}, {100, first}}));
  EXPECT_EQ(fixtures::Tree(scratch_.path()),
            (std::vector<std::string>{"a", "a\\b", "a\\b\\out", "a\\b\\out\\first.txt", "archive.zip"}));
}

INSTANTIATE_TEST_SUITE_P(Cases, ZipRefusedNames, testing::Values(
    NameCase{"empty", ""},
    NameCase{"slash first", "/x.txt"},
    NameCase{"backslash first", "\\x.txt"},
    NameCase{"drive", "C:x.txt"},
    NameCase{"data stream", "first.txt:hidden"},
    NameCase{"parent", "../x.txt"},
    NameCase{"parent twice after a folder", "sub/../../x.txt"},
    NameCase{"parent with backslashes", "sub\\..\\..\\x.txt"},
    NameCase{"three dots", ".../x.txt"},
    NameCase{"dots and a blank", ".. /x.txt"}));

// A folder inside the destination that is a link leads elsewhere: the entry
// that would go through it ends the walk with 0, and nothing lands there.
struct LinkCase {
  const char* what;
  const char* realFolder;  // made inside the destination first, or nullptr
  const char* link;        // inside the destination, to the folder "elsewhere"
  std::vector<Entry> entries;
  const char* lastDone;    // inside the destination
};

void PrintTo(const LinkCase& c, std::ostream* out) { *out << c.what; }

class ZipFolderLinks : public ZipExtraction, public testing::WithParamInterface<LinkCase> {};

TEST_P(ZipFolderLinks, AreNotWrittenThrough) {
  scratch_.MakeFolder("out");
  scratch_.MakeFolder("elsewhere");
  if (GetParam().realFolder) scratch_.MakeFolder(std::string("out\\") + GetParam().realFolder);
  scratch_.MakeFolderLink(std::string("out\\") + GetParam().link, scratch_.Path("elsewhere"));
  std::vector<Entry> entries{File("first.txt", "1")};
  entries.insert(entries.end(), GetParam().entries.begin(), GetParam().entries.end());
  MakeArchive(Archive(), entries);

  EXPECT_EQ(Extract(), kExtractionFailed);

  EXPECT_EQ(Events().front(), Event(0, Destination() + "\\first.txt"));
  EXPECT_EQ(Events().back(), Event(100, Destination() + "\\" + GetParam().lastDone));
  EXPECT_EQ(fixtures::Tree(scratch_.Path("elsewhere")), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Cases, ZipFolderLinks, testing::Values(
    LinkCase{"folder entry", nullptr, "anmoyu", {Folder("anmoyu/"), File("anmoyu/x.txt")}, "first.txt"},
    LinkCase{"file entry", nullptr, "anmoyu", {File("anmoyu/x.txt")}, "first.txt"},
    LinkCase{"folder below it", nullptr, "anmoyu", {Folder("anmoyu/img/")}, "first.txt"},
    LinkCase{"deeper", "a", "a\\b", {Folder("a/"), Folder("a/b/"), File("a/b/x.txt")}, "a\\"}));

// A file with a second name outside the destination is not written into.
TEST_F(ZipExtraction, FileWithASecondNameElsewhereIsNotWritten) {
  scratch_.MakeFolder("out");
  scratch_.MakeFile("elsewhere.ini");
  ASSERT_TRUE(CreateHardLinkA(scratch_.Path("out\\config.ini").c_str(), scratch_.Path("elsewhere.ini").c_str(),
                              nullptr));
  MakeArchive(Archive(), {File("config.ini", "new settings")});

  EXPECT_EQ(Extract(), kExtractionFailed);

  EXPECT_EQ(fixtures::ReadAll(scratch_.Path("elsewhere.ini")), "elsewhere.ini");
}

// Once an entry has gone through a folder, the folder is held: another
// program can neither rename nor remove it. Wine's Unix side can, and puts a
// link where the folder stood: the entries after it still go into the folder
// that the walk holds, and nothing goes through the link.
TEST_F(ZipExtraction, FolderSwappedDuringTheWalkKeepsItsEntries) {
  scratch_.MakeFolder("elsewhere");
  MakeArchive(Archive(), {Folder("anmoyu/"), File("anmoyu/a.txt", "a"), File("anmoyu/b.txt", "b")});
  const std::string folder = Destination() + "\\anmoyu";
  bool renamed = true;
  bool removed = true;
  AfterFirstEntry() = [&] {
    renamed = MoveFileA(folder.c_str(), scratch_.Path("moved").c_str());
    removed = RemoveDirectoryA(folder.c_str());
    scratch_.SwapForLink("out\\anmoyu", "moved", scratch_.Path("elsewhere"));
  };

  EXPECT_EQ(Extract(), kExtractionDone);

  EXPECT_FALSE(renamed);
  EXPECT_FALSE(removed);
  EXPECT_EQ(fixtures::Tree(scratch_.Path("moved")), (std::vector<std::string>{"a.txt", "b.txt"}));
  EXPECT_EQ(fixtures::ReadAll(scratch_.Path("moved\\b.txt")), "b");
  EXPECT_EQ(fixtures::Tree(scratch_.Path("elsewhere")), std::vector<std::string>{});
}

// The archive is read through the handle that holds it: when its path leads
// to another archive after it was taken (a folder link on the way turned
// elsewhere), what is extracted is still the archive that was taken.
TEST_F(ZipExtraction, ReadsTheHeldArchiveWhereverItsPathLeadsLater) {
  scratch_.MakeFolder("ours");
  scratch_.MakeFolder("theirs");
  scratch_.MakeFile("theirs\\marker");
  MakeArchive(scratch_.Path("ours\\archive.zip"), {File("ours.txt", "ours")});
  MakeArchive(scratch_.Path("theirs\\archive.zip"), {File("theirs.txt", "theirs")});
  scratch_.MakeFolderLink("chosen", scratch_.Path("ours"));
  const HeldFile archive(scratch_.Path("chosen\\archive.zip"));
  ASSERT_TRUE(archive.held());
  const std::string marker = scratch_.Path("chosen\\marker");
  ASSERT_TRUE(fixtures::RunUnix("/bin/ln", {"-sfn", fixtures::UnixPath(scratch_.Path("theirs")),
                                            fixtures::UnixPath(scratch_.Path("chosen"))},
                                [&marker] { return fixtures::Exists(marker); }));

  ExtractedFolders folders;
  EXPECT_EQ(ExtractArchive(kZipWindow, kZip, archive, Destination() + "\\", folders), kExtractionDone);

  EXPECT_EQ(fixtures::Tree(Destination()), std::vector<std::string>{"ours.txt"});
}

// What lands on disk: one folder spelt in two ways is one folder, found by
// what it is; an empty part between two slashes is none.
struct TreeCase {
  const char* what;
  std::vector<Entry> entries;
  std::vector<std::string> tree;  // below the destination, sorted
};

void PrintTo(const TreeCase& c, std::ostream* out) { *out << c.what; }

class ZipTrees : public ZipExtraction, public testing::WithParamInterface<TreeCase> {};

TEST_P(ZipTrees, LandAsWrittenOut) {
  MakeArchive(Archive(), GetParam().entries);

  EXPECT_EQ(Extract(), kExtractionDone);

  EXPECT_EQ(fixtures::Tree(Destination()), GetParam().tree);
}

INSTANTIATE_TEST_SUITE_P(Cases, ZipTrees, testing::Values(
    TreeCase{"one folder in two spellings",
             {Folder("Img/"), File("Img/a.txt"), File("img/b.txt"), Folder("img/Sub/"), File("IMG/sub/c.txt")},
             {"Img", "Img\\Sub", "Img\\Sub\\c.txt", "Img\\a.txt", "Img\\b.txt"}},
    TreeCase{"a doubled slash", {Folder("a/"), File("a//b.txt")}, {"a", "a\\b.txt"}}));

}  // namespace
