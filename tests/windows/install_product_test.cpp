// The installation procedure on a live installation page: the failure
// display, the page closed during the pause, and the archive file changed
// by another program during the pause.
#include <gtest/gtest.h>
#include <zip.h>

#include <functional>
#include <optional>
#include <string>

#include "wizard/install_page.h"
#include "platform/runtime.h"
#include "tests/windows/system_fixtures.h"
#include "tests/windows/wizard_driver.h"
#include "wizard/program.h"
#include "wizard/window_designs.h"

namespace {

constexpr char kFailureText[] =
    "程序安装失败！请右键点击【以管理员身份运行安装】，或右键点击属性在【兼容性】标签，勾选【以兼容模式运行这个程序】，或联系技术员解决！";

class InstallProductTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(LoadWindow(InstallWindow));
    driver::Settle(20);
  }
  void TearDown() override {
    InstallDirectory.reset();
    driver::CloseAll();
  }

  static int Read(const char* control, IntProperty property) { return ReadProperty(InstallWindow, control, property); }

  fixtures::ScratchFolder scratch_;
};

// The archive cannot be written below a file: the page stays, with the
// failure text and the contact picture and label, and only Exit enabled.
TEST_F(InstallProductTest, FailedWriteShowsTheFailureDisplay) {
  scratch_.MakeFile("taken");
  InstallDirectory = scratch_.Path("taken\\draw");

  InstallProduct();

  EXPECT_EQ(ReadProperty(InstallWindow, kHeadingLabel, TextProperty::Text), "安装信息：");
  EXPECT_EQ(ReadProperty(InstallWindow, kStatusLabel, TextProperty::Text), kFailureText);
  EXPECT_EQ(Read(kContactPicture, IntProperty::Visible), 1);
  EXPECT_EQ(Read(kContactLabel, IntProperty::Visible), 1);
  EXPECT_EQ(Read(kNextButton, IntProperty::Disabled), 1);
  EXPECT_EQ(Read(kBackButton, IntProperty::Disabled), 1);
  EXPECT_EQ(Read(kExitButton, IntProperty::Disabled), 0);
  EXPECT_EQ(Read(kProgressBar, IntProperty::Position), 0);
  driver::Settle(20);
  EXPECT_TRUE(runtime::IsLoaded(InstallWindow));
  EXPECT_FALSE(runtime::IsLoaded(FinishWindow));
}

// The close request waits in the queue until the pause dispatches it; the
// procedure then stops without touching the page again.
TEST_F(InstallProductTest, PageClosedDuringThePauseEndsItQuietly) {
  InstallDirectory = scratch_.path();
  PostMessageA(runtime::WindowHandle(InstallWindow), WM_CLOSE, 0, 0);

  InstallProduct();

  EXPECT_EQ(driver::LoadedCount(), 0);
  EXPECT_TRUE(fixtures::Exists(scratch_.Path("anmoyu.zip")));
  EXPECT_FALSE(fixtures::Exists(scratch_.Path("anmoyu.exe")));
}

// What another program does to the archive file during the pause, run from
// a timer that only the pause's message dispatching can fire.
std::function<void()>& DuringThePause() {
  static std::function<void()> action;
  return action;
}

void CALLBACK RunDuringThePause(HWND, UINT, UINT_PTR timer, DWORD) {
  KillTimer(nullptr, timer);
  std::exchange(DuringThePause(), nullptr)();
}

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

// An archive of its own with one file, "intruder.txt".
void MakeOtherArchive(const std::string& path) {
  int error = 0;
  zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  ASSERT_NE(archive, nullptr) << error;
  static const char kContent[] = "not ours";
  zip_file_add(archive, "intruder.txt", zip_source_buffer(archive, kContent, sizeof(kContent) - 1, 0), 0);
  ASSERT_EQ(zip_close(archive), 0);
}

struct ChangeCase {
  const char* what;
  void (*change)(const std::string& archive, const std::string& other);
};

void PrintTo(const ChangeCase& c, std::ostream* out) { *out << c.what; }

class ArchiveChangedDuringThePause : public InstallProductTest, public testing::WithParamInterface<ChangeCase> {};

// The extraction takes only the archive that was written: a file that no
// longer holds exactly its bytes gives the failure display with the bar at
// 0, and nothing of it lands on disk.
TEST_P(ArchiveChangedDuringThePause, IsNotExtracted) {
  InstallDirectory = scratch_.Path("draw");
  scratch_.MakeFolder("draw");
  const std::string archive = scratch_.Path("draw\\anmoyu.zip");
  const std::string other = scratch_.Path("other.zip");
  MakeOtherArchive(other);
  DuringThePause() = [&] { GetParam().change(archive, other); };
  SetTimer(nullptr, 0, 0, RunDuringThePause);

  InstallProduct();

  EXPECT_EQ(DuringThePause(), nullptr) << "the change was not made";
  EXPECT_EQ(ReadProperty(InstallWindow, kStatusLabel, TextProperty::Text), kFailureText);
  EXPECT_EQ(Read(kProgressBar, IntProperty::Position), 0);
  EXPECT_EQ(Read(kContactPicture, IntProperty::Visible), 1);
  EXPECT_FALSE(fixtures::Exists(scratch_.Path("draw\\intruder.txt")));
  EXPECT_FALSE(fixtures::Exists(scratch_.Path("draw\\anmoyu.exe")));
  EXPECT_TRUE(runtime::IsLoaded(InstallWindow));
}

INSTANTIATE_TEST_SUITE_P(Cases, ArchiveChangedDuringThePause, testing::Values(
    ChangeCase{"replaced", [](const std::string& archive, const std::string& other) {
                 EXPECT_TRUE(CopyFileA(other.c_str(), archive.c_str(), FALSE));
               }},
    ChangeCase{"one byte changed", [](const std::string& archive, const std::string&) {
                 ChangeByteInTheMiddle(archive);
               }},
    ChangeCase{"cut short", [](const std::string& archive, const std::string&) { CutLastByte(archive); }}));

}  // namespace
