// The contact picture of the installation page: it holds the contact
// picture from the start, and a real press on it, once it is shown, hands
// the chat link to the shell. A recording probe is registered as the
// "tencent" scheme's handler in the test's own prefix. Whether OLE runs when
// the link is handed over is seen in a process of its own, which has used
// no other service.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "platform/embedded.h"
#include "platform/runtime.h"
#include "platform/win/guards.h"
#include "tests/windows/kit_test_support.h"
#include "tests/windows/record_probe.h"
#include "tests/windows/system_fixtures.h"
#include "tests/windows/wizard_driver.h"
#include "wizard/window_designs.h"

DECLARE_EMBEDDED(art_contact)

namespace {

constexpr char kChatLink[] = "tencent://message/?uin=2852199837&Site=桉墨屿抽奖&Menu=yes";
constexpr char kScheme[] = "tencent";
// Long enough for a link wrongly handed over to have been recorded.
constexpr DWORD kNoOpenMs = 1500;

void SetText(const std::string& key, const char* name, const std::string& text) {
  HKEY raw = nullptr;
  ASSERT_EQ(RegCreateKeyExA(HKEY_CLASSES_ROOT, key.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &raw, nullptr),
            ERROR_SUCCESS);
  const RegistryKey opened(raw);
  RegSetValueExA(opened.get(), name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                 static_cast<DWORD>(text.size() + 1));
}

class ContactPicture : public testing::Test {
 protected:
  void SetUp() override {
    handler_ = scratch_.Path("chat.exe");
    scratch_.CopyProgram(record_probe::ProgramPath(), "chat.exe");
    SetText(kScheme, nullptr, "URL:tencent");
    SetText(kScheme, "URL Protocol", "");
    SetText(std::string(kScheme) + "\\shell\\open\\command", nullptr, "\"" + handler_ + "\" \"%1\"");
    ASSERT_TRUE(LoadWindow(InstallWindow));
    driver::Settle();
  }
  void TearDown() override {
    driver::CloseAll();
    RegDeleteTreeA(HKEY_CLASSES_ROOT, kScheme);
  }

  static HWND Picture() { return runtime::ControlHandle(InstallWindow, kContactPicture); }

  // Both halves of the press are queued before any is handled: a press on
  // the frame's background starts dragging the window, which holds the
  // thread until the button is up.
  static void PressOn(const char* control) {
    const HWND handle = runtime::ControlHandle(InstallWindow, control);
    POINT centre = driver::CentreOf(handle);
    ClientToScreen(handle, &centre);
    SetCursorPos(centre.x, centre.y);
    driver::Settle(30);
    driver::SendMouse(MOUSEEVENTF_LEFTDOWN);
    driver::SendMouse(MOUSEEVENTF_LEFTUP);
    driver::Settle();
  }

  std::string Record() const { return record_probe::Record(handler_); }

  static std::size_t Lines(const std::string& text) {
    std::size_t count = 0;
    for (char c : text) count += c == '\n' ? 1 : 0;
    return count;
  }

  fixtures::ScratchFolder scratch_;
  std::string handler_;
};

TEST_F(ContactPicture, HoldsTheContactPictureWhileHidden) {
  EXPECT_EQ(ReadProperty(InstallWindow, kContactPicture, IntProperty::Visible), 0);
  WriteProperty(InstallWindow, kContactPicture, IntProperty::Visible, 1);
  const RECT box = kit_test::ClientOf(Picture());
  const kit_test::Snapshot asLoaded = kit_test::Snapshot::Printed(Picture());
  WriteProperty(InstallWindow, kContactPicture, PictureProperty::Picture, art_contact());
  const kit_test::Snapshot contact = kit_test::Snapshot::Printed(Picture());
  const RECT sameAsContact = kit_test::DifferenceBounds(asLoaded, contact, box);
  EXPECT_TRUE(IsRectEmpty(&sameAsContact));
  const auto other = kit_test::SolidPng(80, 20, RGB(30, 120, 220));
  WriteProperty(InstallWindow, kContactPicture, PictureProperty::Picture, other);
  const RECT changed = kit_test::DifferenceBounds(asLoaded, kit_test::Snapshot::Printed(Picture()), box);
  EXPECT_FALSE(IsRectEmpty(&changed));
}

// The handler receives the link exactly as the program holds it, once for
// every press, started by the shell in our current folder with the show
// command the program gave: SW_SHOWNORMAL.
TEST_F(ContactPicture, EachPressOnTheShownPictureOpensTheChatLink) {
  WriteProperty(InstallWindow, kContactPicture, IntProperty::Visible, 1);
  const std::string line = record_probe::LineFor("\"" + handler_ + "\" \"" + kChatLink + "\"");
  for (std::size_t press = 1; press <= 2; ++press) {
    PressOn(kContactPicture);
    ASSERT_TRUE(fixtures::WaitFor([&] { return Lines(Record()) == press; })) << Record();
  }
  EXPECT_EQ(Record(), line + line);
}

TEST_F(ContactPicture, AHiddenPictureAndTheLabelOpenNothing) {
  PressOn(kContactPicture);
  WriteProperty(InstallWindow, kContactLabel, IntProperty::Visible, 1);
  PressOn(kContactLabel);
  Sleep(kNoOpenMs);
  EXPECT_EQ(Record(), "");
}

// On the failure display no shortcut was made and the folder dialog may
// never have opened, so the chat link may be the first thing that needs COM:
// the program that a link starts may start through it.
TEST(SupportChat, IsOpenedWithOleRunningOnTheThread) {
  EXPECT_EQ(fixtures::RunProbe({"chat", kChatLink}), "sta");
}

}  // namespace
