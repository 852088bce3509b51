// The installation page as its user sees it: Install pressed (its handler),
// then every text the status line is given, each with the position the
// progress bar stands at as it comes, up to the finish page or the failure
// display.
//
// The pause runs on a clock of the test's own that lets it pass at once.
// What another program or the user does meanwhile is put into the thread's
// queue when the status line announces the pause, and it happens when the
// pause dispatches it, as the real thing would.
#include <windows.h>

#include <gtest/gtest.h>
#include <zip.h>

#include <algorithm>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "install/payload.h"
#include "platform/little_endian.h"
#include "platform/record_database_layout.h"
#include "platform/runtime.h"
#include "platform/win/runtime.h"
#include "tests/windows/box_driver.h"
#include "tests/windows/pause_clock_fixture.h"
#include "tests/windows/progress_values.h"
#include "tests/windows/system_fixtures.h"
#include "tests/windows/wizard_driver.h"
#include "tests/windows/zip_fixtures.h"
#include "wizard/handlers.h"
#include "wizard/program.h"
#include "wizard/window_designs.h"

namespace {

constexpr char kHeading[] = "安装信息：";
constexpr char kStartingText[] = "正在开始安装程序......";
constexpr char kPauseText[] = "程序配置释放成功，正在进行解压....";
constexpr char kSettingsText[] = "正在写入配置文件";
constexpr char kInstalledText[] = "安装成功！";
constexpr char kFailureText[] =
    "程序安装失败！请右键点击【以管理员身份运行安装】，或右键点击属性在【兼容性】标签，勾选【以兼容模式运行这个程序】，或联系技术员解决！";
// The prize database's field of the prize pictures.
constexpr char kPictureField[] = "奖品图片";
// The pause of 5000 ms passes in six reads of the test's clock.
constexpr std::uint32_t kPauseClockStep = 1000;
// A text the status line was given, and the bar's position as it came.
// The progress handler writes the status line first and the bar after it,
// so an entry's path comes while the bar still shows the event before.
struct Shown {
  std::string status;
  int bar = 0;
  bool operator==(const Shown&) const = default;
};

void PrintTo(const Shown& shown, std::ostream* out) { *out << '"' << shown.status << "\" at " << shown.bar; }

// ---- watching the page -----------------------------------------------------

// The status line's window gets a procedure of the test's own in front of
// the kit's, which records what the page shows.
struct Watch {
  std::vector<Shown> shown;
  std::function<void(const std::string& text)> afterStatus;  // once the status line holds `text`
  WNDPROC statusProcedure = nullptr;
};

Watch& Watched() {
  static Watch watch;
  return watch;
}

LRESULT CALLBACK WatchedStatusLine(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != WM_SETTEXT) return CallWindowProcA(Watched().statusProcedure, window, message, wParam, lParam);
  const std::string text = reinterpret_cast<const char*>(lParam);
  Watched().shown.push_back({text, ReadProperty(InstallWindow, kProgressBar, IntProperty::Position)});
  const LRESULT result = CallWindowProcA(Watched().statusProcedure, window, message, wParam, lParam);
  if (Watched().afterStatus) Watched().afterStatus(text);
  return result;
}

WNDPROC PutInFront(const char* control, WNDPROC procedure) {
  return reinterpret_cast<WNDPROC>(SetWindowLongPtrA(runtime::ControlHandle(InstallWindow, control), GWLP_WNDPROC,
                                                     reinterpret_cast<LONG_PTR>(procedure)));
}

std::vector<std::string> StatusTexts(const std::vector<Shown>& shown) {
  std::vector<std::string> texts;
  for (const Shown& s : shown) texts.push_back(s.status);
  return texts;
}

// ---- the thread's queue ----------------------------------------------------

// Actions posted to the thread's queue, each run when a message loop
// dispatches it.
class ActionQueue {
 public:
  ActionQueue() {
    WNDCLASSEXA windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.lpfnWndProc = Procedure;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = kClass;
    RegisterClassExA(&windowClass);
    window_ = CreateWindowExA(0, kClass, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, GetModuleHandleA(nullptr), nullptr);
  }
  ActionQueue(const ActionQueue&) = delete;
  ActionQueue& operator=(const ActionQueue&) = delete;
  ~ActionQueue() {
    DestroyWindow(window_);
    Actions().clear();
  }

  void Post(std::function<void()> action) {
    Actions().push_back(std::move(action));
    PostMessageA(window_, kRun, 0, 0);
  }

 private:
  static constexpr char kClass[] = "InstallPageTestQueue";
  static constexpr UINT kRun = WM_APP + 0x100;

  static std::deque<std::function<void()>>& Actions() {
    static std::deque<std::function<void()>> actions;
    return actions;
  }

  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != kRun || Actions().empty()) return DefWindowProcA(window, message, wParam, lParam);
    const std::function<void()> action = std::move(Actions().front());
    Actions().pop_front();
    action();
    return 0;
  }

  HWND window_ = nullptr;
};

// ---- the packed application ------------------------------------------------

// The archive that the build packed, opened from the program's own bytes.
class PackedArchive {
 public:
  PackedArchive() {
    const ByteView bytes = payload_archive();
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
    archive_ = source ? zip_open_from_source(source, ZIP_RDONLY, &error) : nullptr;
    if (archive_ == nullptr) {
      ADD_FAILURE() << "the packed archive does not open: " << zip_error_strerror(&error);
      if (source != nullptr) zip_source_free(source);
    }
    zip_error_fini(&error);
  }
  PackedArchive(const PackedArchive&) = delete;
  PackedArchive& operator=(const PackedArchive&) = delete;
  ~PackedArchive() {
    if (archive_ != nullptr) zip_discard(archive_);
  }

  zip_t* get() const { return archive_; }

 private:
  zip_t* archive_ = nullptr;
};

// The names of the entries of the archive that the build packed, in the
// order of its central directory, as the installation shows them below the
// directory ("/" turned into "\").
std::vector<std::string> PackedEntryPaths() {
  const PackedArchive archive;
  std::vector<std::string> names;
  for (zip_int64_t i = 0; archive.get() && i < zip_get_num_entries(archive.get(), 0); ++i) {
    std::string name = zip_get_name(archive.get(), static_cast<zip_uint64_t>(i), ZIP_FL_ENC_RAW);
    for (char& c : name) c = c == '/' ? '\\' : c;
    names.push_back(std::move(name));
  }
  return names;
}

// An entry of the archive that the build packed.
std::string PackedFile(const char* name) {
  const PackedArchive archive;
  std::string data;
  zip_stat_t stat;
  zip_file_t* file = archive.get() && zip_stat(archive.get(), name, ZIP_FL_ENC_RAW, &stat) == 0
                         ? zip_fopen(archive.get(), name, 0)
                         : nullptr;
  if (file != nullptr) {
    data.resize(stat.size);
    if (zip_fread(file, data.data(), stat.size) != static_cast<zip_int64_t>(stat.size)) data.clear();
    zip_fclose(file);
  }
  EXPECT_FALSE(data.empty()) << "no entry " << name << " in the packed archive";
  return data;
}

// ---- the tests -------------------------------------------------------------

class InstallPage : public testing::Test {
 protected:
  void SetUp() override {
    // The shortcuts step saves shell links, which need COM.
    ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
    InstallDirectory = Directory();
    ASSERT_TRUE(LoadWindow(InstallWindow));
    driver::Settle(20);
    Watched() = Watch{};
    Watched().statusProcedure = PutInFront(kStatusLabel, WatchedStatusLine);
  }
  void TearDown() override {
    Watched().afterStatus = nullptr;
    driver::CloseAll();
    InstallDirectory.reset();
    CoUninitialize();
  }

  std::string Directory() const { return scratch_.Path("draw"); }
  std::string ArchiveFile() const { return Directory() + "\\anmoyu.zip"; }
  std::string InDirectory(const std::string& relative) const { return Directory() + "\\" + relative; }

  // Once the status line shows `text`, `action` is put into the queue.
  void WhenShowing(const std::string& text, std::function<void()> action) {
    Watched().afterStatus = [this, text, action](const std::string& shown) {
      if (shown == text) queue_.Post(action);
    };
  }

  static const std::vector<Shown>& ShownSoFar() { return Watched().shown; }
  static int Read(const char* control, IntProperty property) { return ReadProperty(InstallWindow, control, property); }

  // The statuses of a successful installation of the packed application.
  std::vector<std::string> SuccessStatuses() const {
    std::vector<std::string> statuses{kStartingText, kPauseText};
    for (const std::string& entry : PackedEntryPaths()) statuses.push_back(InDirectory(entry));
    statuses.push_back(statuses.back());  // the final event shows the last path again
    statuses.push_back(kSettingsText);
    statuses.push_back(kInstalledText);
    return statuses;
  }

  void ExpectFailureDisplay() {
    EXPECT_EQ(ReadProperty(InstallWindow, kStatusLabel, TextProperty::Text), kFailureText);
    EXPECT_EQ(Read(kContactPicture, IntProperty::Visible), 1);
    EXPECT_EQ(Read(kContactLabel, IntProperty::Visible), 1);
    EXPECT_EQ(Read(kNextButton, IntProperty::Disabled), 1);
    EXPECT_EQ(Read(kBackButton, IntProperty::Disabled), 1);
    EXPECT_EQ(Read(kExitButton, IntProperty::Disabled), 0);
    // Install and Back are disabled for good: clicks on them change nothing.
    const std::vector<Shown> before = ShownSoFar();
    driver::Click(InstallWindow, kNextButton);
    driver::Click(InstallWindow, kBackButton);
    EXPECT_EQ(ShownSoFar(), before);
    EXPECT_TRUE(runtime::IsLoaded(InstallWindow));
    EXPECT_FALSE(runtime::IsLoaded(FinishWindow));
  }

  fixtures::ScratchFolder scratch_;
  fixtures::InstallationTraces traces_;
  const PauseClock clock_{0, kPauseClockStep};
  ActionQueue queue_;
};

// Every step in its order, each entry of the packed application on the
// status line and on disk, then the finish page in place of this one.
TEST_F(InstallPage, SuccessShowsEveryStepAndEndsOnTheFinishPage) {
  struct {
    std::string heading;
    int installDisabled = -1, backDisabled = -1, exitDisabled = -1;
  } duringThePause;
  Watched().afterStatus = [&duringThePause](const std::string& text) {
    if (text != kPauseText) return;
    duringThePause = {ReadProperty(InstallWindow, kHeadingLabel, TextProperty::Text), Read(kNextButton, IntProperty::Disabled),
                      Read(kBackButton, IntProperty::Disabled), Read(kExitButton, IntProperty::Disabled)};
  };

  OnInstallClicked();

  EXPECT_EQ(StatusTexts(ShownSoFar()), SuccessStatuses());
  ASSERT_FALSE(ShownSoFar().empty());
  EXPECT_EQ(ShownSoFar().back(), (Shown{kInstalledText, 100}));
  EXPECT_EQ(duringThePause.heading, kHeading);
  EXPECT_EQ(duringThePause.installDisabled, 1);
  EXPECT_EQ(duringThePause.backDisabled, 1);
  EXPECT_EQ(duringThePause.exitDisabled, 0);
  for (const std::string& entry : PackedEntryPaths()) EXPECT_TRUE(fixtures::Exists(InDirectory(entry))) << entry;
  EXPECT_FALSE(fixtures::Exists(ArchiveFile()));
  driver::Settle();
  EXPECT_FALSE(runtime::IsLoaded(InstallWindow));
  EXPECT_TRUE(runtime::IsLoaded(FinishWindow));
}

// The sample's 155 entries give the bar the written-out values, one after
// each entry's path, then 100.
TEST_F(InstallPage, SampleApplicationMovesTheBarByTheWrittenOutValues) {
  const std::vector<std::string> entries = PackedEntryPaths();
  const std::vector<int>& values = progress_values::k155Entries;
  if (entries.size() != values.size()) {
    GTEST_SKIP() << "the packed application has " << entries.size() << " entries, not the sample's "
                 << values.size();
  }

  OnInstallClicked();

  std::vector<Shown> expected{{kStartingText, 0}, {kPauseText, 0}, {InDirectory(entries.front()), 0}};
  for (std::size_t i = 1; i < entries.size(); ++i) expected.push_back({InDirectory(entries[i]), values[i - 1]});
  expected.push_back({InDirectory(entries.back()), values.back()});
  expected.push_back({kSettingsText, 100});
  expected.push_back({kInstalledText, 100});
  EXPECT_EQ(ShownSoFar(), expected);
}

// A directory that cannot be made: the archive cannot be written, and the
// failure display follows with the bar at 0.
TEST_F(InstallPage, FailedWriteShowsTheFailureDisplay) {
  scratch_.MakeFile("taken");
  InstallDirectory = scratch_.Path("taken\\draw");

  OnInstallClicked();

  EXPECT_EQ(ShownSoFar(), (std::vector<Shown>{{kStartingText, 0}, {kFailureText, 0}}));
  EXPECT_EQ(ReadProperty(InstallWindow, kHeadingLabel, TextProperty::Text), kHeading);
  EXPECT_EQ(Read(kProgressBar, IntProperty::Position), 0);
  ExpectFailureDisplay();
}

// Another program deletes the archive during the pause: one progress event
// with nothing done, then the failure display, and nothing extracted.
TEST_F(InstallPage, ArchiveDeletedDuringThePauseShowsOneEmptyEventThenTheFailure) {
  WhenShowing(kPauseText, [this] { DeleteFileA(ArchiveFile().c_str()); });

  OnInstallClicked();

  EXPECT_EQ(ShownSoFar(), (std::vector<Shown>{{kStartingText, 0}, {kPauseText, 0}, {"", 0}, {kFailureText, 0}}));
  ExpectFailureDisplay();
  EXPECT_TRUE(fixtures::IsFolder(Directory()));
  EXPECT_FALSE(fixtures::Exists(InDirectory("anmoyu.exe")));
}

// What another program does to the archive file during the pause.
void ChangeByteInTheMiddle(const std::string& path) {
  const FileHandle file(CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr));
  LARGE_INTEGER size{};
  GetFileSizeEx(file.get(), &size);
  LARGE_INTEGER middle{};
  middle.QuadPart = size.QuadPart / 2;
  std::uint8_t byte = 0;
  DWORD done = 0;
  SetFilePointerEx(file.get(), middle, nullptr, FILE_BEGIN);
  ReadFile(file.get(), &byte, 1, &done, nullptr);
  byte ^= 0xFF;
  SetFilePointerEx(file.get(), middle, nullptr, FILE_BEGIN);
  EXPECT_TRUE(WriteFile(file.get(), &byte, 1, &done, nullptr));
}

void CutLastByte(const std::string& path) {
  const FileHandle file(CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr));
  const LARGE_INTEGER back{.QuadPart = -1};
  SetFilePointerEx(file.get(), back, nullptr, FILE_END);
  EXPECT_TRUE(SetEndOfFile(file.get()));
}

// An archive of its own, with one file of its own.
void ReplaceByAnotherArchive(const std::string& path) {
  zip_fixtures::MakeArchive(path, {zip_fixtures::File("intruder.txt", "not ours")});
}

struct ChangeCase {
  const char* what;
  void (*change)(const std::string& archive);
};

void PrintTo(const ChangeCase& c, std::ostream* out) { *out << c.what; }

class ArchiveChangedDuringThePause : public InstallPage, public testing::WithParamInterface<ChangeCase> {};

// The extraction takes only the archive that was written: a file that no
// longer holds exactly its bytes gives the failure display with no progress
// event and the bar at 0, and nothing of it lands on disk.
TEST_P(ArchiveChangedDuringThePause, IsNotExtracted) {
  WhenShowing(kPauseText, [this] { GetParam().change(ArchiveFile()); });

  OnInstallClicked();

  EXPECT_EQ(ShownSoFar(), (std::vector<Shown>{{kStartingText, 0}, {kPauseText, 0}, {kFailureText, 0}}));
  EXPECT_EQ(Read(kProgressBar, IntProperty::Position), 0);
  ExpectFailureDisplay();
  EXPECT_FALSE(fixtures::Exists(InDirectory("intruder.txt")));
  EXPECT_FALSE(fixtures::Exists(InDirectory("anmoyu.exe")));
}

INSTANTIATE_TEST_SUITE_P(Cases, ArchiveChangedDuringThePause, testing::Values(
    ChangeCase{"replaced", ReplaceByAnotherArchive},
    ChangeCase{"one byte changed", ChangeByteInTheMiddle},
    ChangeCase{"cut short", CutLastByte}));

// The archive's name is another file's second name before Install: the
// name goes, a new file takes it, and the other file keeps every byte; the
// installation goes on to its end.
TEST_F(InstallPage, ArchiveNameOfAnotherFileIsNotWrittenThrough) {
  scratch_.MakeFolder("draw");
  scratch_.MakeFile("elsewhere.zip");
  ASSERT_TRUE(CreateHardLinkA(ArchiveFile().c_str(), scratch_.Path("elsewhere.zip").c_str(), nullptr));

  OnInstallClicked();

  EXPECT_EQ(StatusTexts(ShownSoFar()), SuccessStatuses());
  EXPECT_EQ(fixtures::ReadAll(scratch_.Path("elsewhere.zip")), "elsewhere.zip");
}

// Between the extraction and the settings step another user moves the
// application folder away and puts a link to a folder of theirs in its
// place. Windows refuses the move while the installation holds the folder;
// Wine's Unix side makes it all the same. Nothing is written into their
// folder, and the installation goes on to its end.
TEST_F(InstallPage, ApplicationFolderSwappedAfterTheExtractionIsNotWrittenThrough) {
  const std::vector<std::string> theirs{"Restore.ini", "config.ini", "minger.edb"};
  scratch_.MakeFolder("theirs");
  for (const std::string& name : theirs) scratch_.MakeFile("theirs\\" + name);
  bool moved = true;
  Watched().afterStatus = [this, &moved](const std::string& text) {
    if (text != kSettingsText) return;
    moved = MoveFileA(InDirectory("anmoyu").c_str(), scratch_.Path("moved").c_str());
    scratch_.SwapForLink("draw\\anmoyu", "moved", scratch_.Path("theirs"));
  };

  OnInstallClicked();

  EXPECT_FALSE(moved);
  EXPECT_EQ(StatusTexts(ShownSoFar()), SuccessStatuses());
  EXPECT_EQ(fixtures::Tree(scratch_.Path("theirs")), theirs);
  for (const std::string& name : theirs) {
    EXPECT_EQ(fixtures::ReadAll(scratch_.Path("theirs\\" + name)), "theirs\\" + name);
  }
}

// A folder stands where the application's config file must go: the
// extraction stops at that entry, the bar jumps to 100 with the last path
// done, then the failure text; the archive and the entries done stay.
TEST_F(InstallPage, ExtractionFailingMidwayKeepsWhatWasDone) {
  const std::vector<std::string> entries = PackedEntryPaths();
  const auto blocked = std::find(entries.begin(), entries.end(), "anmoyu\\config.ini");
  ASSERT_NE(blocked, entries.begin());
  ASSERT_NE(blocked, entries.end());
  scratch_.MakeFolder("draw");
  scratch_.MakeFolder("draw\\anmoyu");
  scratch_.MakeFolder("draw\\anmoyu\\config.ini");

  OnInstallClicked();

  std::vector<std::string> expected{kStartingText, kPauseText};
  for (auto entry = entries.begin(); entry != blocked; ++entry) expected.push_back(InDirectory(*entry));
  expected.push_back(expected.back());
  expected.push_back(kFailureText);
  EXPECT_EQ(StatusTexts(ShownSoFar()), expected);
  EXPECT_EQ(ShownSoFar().back(), (Shown{kFailureText, 100}));
  EXPECT_EQ(Read(kProgressBar, IntProperty::Position), 100);
  ExpectFailureDisplay();
  EXPECT_TRUE(fixtures::Exists(ArchiveFile()));
  for (auto entry = entries.begin(); entry != blocked; ++entry) {
    EXPECT_TRUE(fixtures::Exists(InDirectory(*entry))) << *entry;
  }
  EXPECT_FALSE(fixtures::Exists(InDirectory(entries.back())));
}

// Exit pressed during the pause asks; 取消 closes the box, and the pause,
// held while the box was open, lets the installation go on to its end.
TEST_F(InstallPage, ExitAnsweredWithCancelDuringThePauseLetsTheInstallationGoOn) {
  std::vector<std::string> statusesWhileAsking;
  WhenShowing(kPauseText, [&statusesWhileAsking] {
    box_driver::WithBox([] { driver::Click(InstallWindow, kExitButton); },
                        [&statusesWhileAsking](HWND box) {
                          statusesWhileAsking = StatusTexts(ShownSoFar());
                          box_driver::Click(box_driver::Button(box, 2));
                        });
  });

  OnInstallClicked();

  EXPECT_EQ(statusesWhileAsking, (std::vector<std::string>{kStartingText, kPauseText}));
  EXPECT_EQ(StatusTexts(ShownSoFar()), SuccessStatuses());
  driver::Settle();
  EXPECT_TRUE(runtime::IsLoaded(FinishWindow));
}

// A message that arrives during the extraction waits in the queue until the
// procedure has returned: nothing is dispatched before it is over.
TEST_F(InstallPage, MessagesArrivingDuringTheExtractionWaitUntilItIsOver) {
  const std::string firstEntry = InDirectory(PackedEntryPaths().front());
  std::optional<std::size_t> handledAfter;  // how much the page had shown when it was handled
  WhenShowing(firstEntry, [&handledAfter] { handledAfter = ShownSoFar().size(); });

  OnInstallClicked();

  EXPECT_FALSE(handledAfter) << "handled after " << *handledAfter << " texts";
  EXPECT_EQ(StatusTexts(ShownSoFar()), SuccessStatuses());
  driver::Settle();
  EXPECT_EQ(handledAfter, ShownSoFar().size());
}

// Exit, the close control or Esc during the pause: the page goes, and the
// procedure stops without touching it again.
TEST_F(InstallPage, PageClosedDuringThePauseEndsItQuietly) {
  WhenShowing(kPauseText, [] { PostMessageA(runtime::WindowHandle(InstallWindow), WM_CLOSE, 0, 0); });

  OnInstallClicked();

  EXPECT_EQ(StatusTexts(ShownSoFar()), (std::vector<std::string>{kStartingText, kPauseText}));
  EXPECT_EQ(driver::LoadedCount(), 0);
  EXPECT_TRUE(fixtures::Exists(ArchiveFile()));
  EXPECT_FALSE(fixtures::Exists(InDirectory("anmoyu.exe")));
}

// ---- what the steps after the extraction wrote -------------------------------

// A settings file's value as Windows reads it, not as our writer wrote it.
std::string IniValue(const std::string& file, const char* section, const char* key) {
  char value[1024] = {};
  GetPrivateProfileStringA(section, key, "", value, sizeof(value), file.c_str());
  return value;
}

// 0 past the end, so that a file cut short fails the test, not the program.
std::uint32_t Word(const std::string& bytes, std::size_t offset) {
  if (offset + 4 > bytes.size()) return 0;
  return ReadLe32(ByteView(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), offset);
}

// The first record's prize picture in a prize database's bytes: its field
// found by name among the descriptors, its text up to the first zero.
std::string FirstPrizePicture(const std::string& database) {
  using namespace record_file;
  const std::size_t records = kHeaderSize + Word(database, kFieldCountOffset) * kDescriptorSize;
  for (std::size_t field = kHeaderSize; field < records; field += kDescriptorSize) {
    const std::string name = database.substr(field + kFieldNameOffset, kFieldNameSize);
    if (name.substr(0, name.find('\0')) != kPictureField) continue;
    const std::string text = database.substr(records + Word(database, field + kFieldOffsetOffset),
                                             Word(database, field + kTextWidthOffset));
    return text.substr(0, text.find('\0'));
  }
  ADD_FAILURE() << "no field " << kPictureField;
  return {};
}

// After the extraction both settings files name the chosen directory in
// the lines that the installation rewrites, and the prize database's
// pictures lie below it: the application's shipped path with the directory
// in front.
TEST_F(InstallPage, SettingsFilesAndPrizeDatabaseNameTheChosenDirectory) {
  const std::string shippedPicture = FirstPrizePicture(PackedFile("anmoyu/minger.edb"));

  OnInstallClicked();

  ASSERT_EQ(StatusTexts(ShownSoFar()), SuccessStatuses());
  for (const char* file : {"anmoyu\\config.ini", "anmoyu\\Restore.ini"}) {
    SCOPED_TRACE(file);
    EXPECT_EQ(IniValue(InDirectory(file), "奖品", "一等奖"),
              "宝马汽车一台|" + Directory() + "\\anmoyu\\img\\bm.jpg");
    EXPECT_EQ(IniValue(InDirectory(file), "抽奖名单", "照片目录"), Directory() + "\\anmoyu\\imagas");
  }
  EXPECT_EQ(FirstPrizePicture(fixtures::ReadAll(InDirectory("anmoyu\\minger.edb"))), Directory() + shippedPicture);
}

// The pause lasts its 5000 ms on the page's clock: on a clock that moves
// on by 1 ms at each read from 0, the extraction starts right after the
// read of 5001, the first past 5000, and not before.
TEST_F(InstallPage, ExtractionStartsOnceThePauseHasPassedFiveSeconds) {
  const PauseClock exact(0, 1);
  const std::string firstEntry = InDirectory(PackedEntryPaths().front());
  std::optional<std::uint32_t> clockAtFirstEntry;
  Watched().afterStatus = [&firstEntry, &clockAtFirstEntry](const std::string& text) {
    if (text == firstEntry && !clockAtFirstEntry) clockAtFirstEntry = PauseClock::LastRead();
  };

  OnInstallClicked();

  EXPECT_EQ(clockAtFirstEntry, 5001u);
}

}  // namespace
