// Each wizard window, loaded, shows exactly its design: every control's
// content and state read back through the runtime, and the frame's size and
// place.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/runtime.h"
#include "tests/windows/wizard_driver.h"
#include "wizard/skins.h"
#include "wizard/window_designs.h"

namespace {

// One expected starting state per control, found by window design and control name; disabled and
// visible are always compared, while an unset ticked or position leaves that property unchecked.
struct DesignState {
  const WindowDesign* window;
  const char* control;
  std::optional<std::string> text;  // nullopt: not compared
  int disabled;
  int visible;
  std::optional<int> ticked = std::nullopt;
  std::optional<int> position = std::nullopt;
};

// Copies a text getter's result into a std::string for an entry's text field.
std::string Text(const char* text) { return text; }

// Read as text, disabled, visible, then optional ticked and position; for example, the
// LicenseWindow Next button expects disabled 1, and the InstallWindow contact label and picture
// expect visible 0.
const DesignState kDesignStates[] = {
    {&WelcomeWindow, kNextButton, "", 0, 1},
    {&LicenseWindow, kLongTextBox, Text(LicenseText()), 0, 1},
    {&LicenseWindow, kTickBox, "同意用户许可协议", 0, 1, 0},
    {&LicenseWindow, kBackButton, "", 0, 1},
    {&LicenseWindow, kNextButton, "", 1, 1},
    {&LicenseWindow, kExitButton, "", 0, 1},
    {&DirectoryWindow, kLongTextBox, Text(ReadmeText()), 0, 1},
    {&DirectoryWindow, kHeadingLabel, "安装目录", 0, 1},
    {&DirectoryWindow, kDirectoryField, "D:\\Program Files\\draw", 0, 1},
    {&DirectoryWindow, kBrowseButton, "", 0, 1},
    {&DirectoryWindow, kBackButton, "", 0, 1},
    {&DirectoryWindow, kNextButton, "", 0, 1},
    {&DirectoryWindow, kExitButton, "", 0, 1},
    {&InstallWindow, kProgressBar, std::nullopt, 0, 1, std::nullopt, 0},
    {&InstallWindow, kHeadingLabel, "", 0, 1},
    {&InstallWindow, kStatusLabel, "", 0, 1},
    {&InstallWindow, kContactLabel, "联系桉墨屿技术员", 0, 0},
    {&InstallWindow, kContactPicture, std::nullopt, 0, 0},
    {&InstallWindow, kBackButton, "", 0, 1},
    {&InstallWindow, kNextButton, "", 0, 1},
    {&InstallWindow, kExitButton, "", 0, 1},
    {&FinishWindow, kTickBox, "安装成功，运行抽奖软件", 0, 1, 1},
    {&FinishWindow, kNextButton, "", 0, 1},
};

class WizardWindowDesign : public testing::Test {
 protected:
  // Runs even when an ASSERT stops a test part-way, so windows loaded before the failure are
  // destroyed as well.
  void TearDown() override { driver::CloseAll(); }
};

TEST_F(WizardWindowDesign, EveryControlStartsInItsDesignState) {
  // Every window is loaded before any check, so each control is read while all wizard windows are
  // loaded at once.
  for (const WindowDesign* window : kWizardWindows) ASSERT_TRUE(LoadWindow(*window)) << window->name;
  for (const auto& expected : kDesignStates) {
    SCOPED_TRACE(std::string(expected.window->name) + " " + expected.control);
    const WindowDesign& window = *expected.window;
    if (expected.text) {
      EXPECT_EQ(ReadProperty(window, expected.control, TextProperty::Text), *expected.text);
    }
    EXPECT_EQ(ReadProperty(window, expected.control, IntProperty::Disabled), expected.disabled);
    EXPECT_EQ(ReadProperty(window, expected.control, IntProperty::Visible), expected.visible);
    if (expected.ticked) {
      EXPECT_EQ(ReadProperty(window, expected.control, IntProperty::Ticked), *expected.ticked);
    }
    // A position entry also requires a maximum of 100, so the install window's progress bar is
    // expected at 0 of 100.
    if (expected.position) {
      EXPECT_EQ(ReadProperty(window, expected.control, IntProperty::Position), *expected.position);
      EXPECT_EQ(ReadProperty(window, expected.control, IntProperty::Maximum), 100);
    }
  }
  // The zip component has no entry in the table; only that it has a control handle is checked.
  EXPECT_NE(runtime::ControlHandle(InstallWindow, kZipComponent), nullptr);
}

TEST_F(WizardWindowDesign, ControlsSitAtTheirDesignRectangles) {
  for (const WindowDesign* window : kWizardWindows) {
    ASSERT_TRUE(LoadWindow(*window));
    const HWND frame = runtime::WindowHandle(*window);
    for (const auto& control : window->controls) {
      // Zip controls are left out of the rectangle check.
      if (control.kind == ControlKind::Zip) continue;
      SCOPED_TRACE(std::string(window->name) + " " + control.name);
      RECT rect;
      const HWND handle = runtime::ControlHandle(*window, control.name);
      GetWindowRect(handle, &rect);
      // GetWindowRect gives screen coordinates; mapping both corners into the frame's client area
      // lets them be compared with the design's left, top, width and height.
      MapWindowPoints(HWND_DESKTOP, frame, reinterpret_cast<POINT*>(&rect), 2);
      EXPECT_EQ(rect.left, control.rect.left);
      EXPECT_EQ(rect.top, control.rect.top);
      EXPECT_EQ(rect.right - rect.left, control.rect.width);
      EXPECT_EQ(rect.bottom - rect.top, control.rect.height);
    }
  }
}

TEST_F(WizardWindowDesign, FramesAreCentredAndOfTheDesignSize) {
  const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
  const int screenHeight = GetSystemMetrics(SM_CYSCREEN);
  for (const WindowDesign* window : kWizardWindows) {
    ASSERT_TRUE(LoadWindow(*window));
    RECT rect;
    GetWindowRect(runtime::WindowHandle(*window), &rect);
    // Centring is checked on the outer frame rectangle: on a 1024 by 768 screen, left must be
    // (1024 - 636) / 2 = 194 and top (768 - 387) / 2 = 190, with integer division.
    EXPECT_EQ(rect.left, (screenWidth - 636) / 2) << window->name;
    EXPECT_EQ(rect.top, (screenHeight - 387) / 2) << window->name;
    EXPECT_EQ(rect.right - rect.left, 636) << window->name;
    EXPECT_EQ(rect.bottom - rect.top, 387) << window->name;
  }
}

}  // namespace
