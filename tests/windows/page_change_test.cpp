// Page changes with real clicks: the target is loaded first, the old window
// goes at the next message processing, and a reloaded window shows its
// design again.
#include <gtest/gtest.h>

#include "platform/runtime.h"
#include "tests/windows/wizard_driver.h"
#include "wizard/window_designs.h"

namespace {

// Every test starts with only the welcome page loaded and its messages handled.
class PageChange : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(LoadWindow(WelcomeWindow)); driver::Settle(); }
  void TearDown() override { driver::CloseAll(); }

  // The window must be loaded, and it must be the only loaded window.
  static void ExpectOnly(const WindowDesign& window) {
    EXPECT_TRUE(runtime::IsLoaded(window)) << window.name;
    EXPECT_EQ(driver::LoadedCount(), 1);
  }
};

TEST_F(PageChange, DestroysTheOldWindowOnlyAfterTheHandler) {
  // A page change's own calls: both windows exist until messages are processed.
  LoadWindow(LicenseWindow);
  // UnloadWindow only marks the window. It stays loaded and visible until messages are processed.
  UnloadWindow(WelcomeWindow);
  EXPECT_TRUE(runtime::IsLoaded(WelcomeWindow));
  EXPECT_TRUE(runtime::IsMarkedForDestruction(WelcomeWindow));
  EXPECT_TRUE(IsWindowVisible(runtime::WindowHandle(WelcomeWindow)));
  // Processing the waiting messages is what destroys the marked window.
  runtime::DispatchWaitingMessages();
  ExpectOnly(LicenseWindow);
}

// The window inspector's names are global atoms: the window that went
// leaves none behind in the session, the one that came holds its own.
TEST_F(PageChange, TheOldWindowsNameLeavesTheAtomTable) {
  // The atom exists while the welcome page is loaded, and it must go with the window.
  EXPECT_NE(GlobalFindAtomA("WelcomeWindow"), 0);
  driver::Click(WelcomeWindow, kNextButton);
  ExpectOnly(LicenseWindow);
  EXPECT_EQ(GlobalFindAtomA("WelcomeWindow"), 0);
  EXPECT_NE(GlobalFindAtomA("LicenseWindow"), 0);
}

TEST_F(PageChange, WelcomeLicenseAndBack) {
  driver::Click(WelcomeWindow, kNextButton);
  ExpectOnly(LicenseWindow);
  driver::Click(LicenseWindow, kBackButton);
  ExpectOnly(WelcomeWindow);
}

TEST_F(PageChange, DisabledNextDoesNothing) {
  driver::Click(WelcomeWindow, kNextButton);
  // Next starts disabled on the license page, so this click must leave the page where it is.
  driver::Click(LicenseWindow, kNextButton);
  ExpectOnly(LicenseWindow);
  EXPECT_EQ(ReadProperty(LicenseWindow, kNextButton, IntProperty::Disabled), 1);
}

TEST_F(PageChange, ReloadedLicenseShowsItsDesignAgain) {
  driver::Click(WelcomeWindow, kNextButton);
  // These writes set ticked and enabled by hand. Leaving and coming back must reload the design
  // values (0 and 1) and not keep these.
  WriteProperty(LicenseWindow, kTickBox, IntProperty::Ticked, 1);
  WriteProperty(LicenseWindow, kNextButton, IntProperty::Disabled, 0);
  driver::Click(LicenseWindow, kBackButton);
  driver::Click(WelcomeWindow, kNextButton);
  ExpectOnly(LicenseWindow);
  EXPECT_EQ(ReadProperty(LicenseWindow, kTickBox, IntProperty::Ticked), 0);
  EXPECT_EQ(ReadProperty(LicenseWindow, kNextButton, IntProperty::Disabled), 1);
}

TEST_F(PageChange, BackFromDirectoryComesWithTheAgreementTicked) {
  driver::Click(WelcomeWindow, kNextButton);
  // Enabling Next by hand is enough to pass the license page. The tick box stays as designed.
  WriteProperty(LicenseWindow, kNextButton, IntProperty::Disabled, 0);
  driver::Click(LicenseWindow, kNextButton);
  ExpectOnly(DirectoryWindow);
  driver::Click(DirectoryWindow, kBackButton);
  ExpectOnly(LicenseWindow);
  // Back from the directory page ticks the box and enables Next, so Next works again at once.
  EXPECT_EQ(ReadProperty(LicenseWindow, kTickBox, IntProperty::Ticked), 1);
  EXPECT_EQ(ReadProperty(LicenseWindow, kNextButton, IntProperty::Disabled), 0);
  driver::Click(LicenseWindow, kNextButton);
  ExpectOnly(DirectoryWindow);
}

TEST_F(PageChange, BackFromInstallShowsTheDesignDirectory) {
  UnloadWindow(WelcomeWindow);
  LoadWindow(DirectoryWindow);
  driver::Settle();
  // The written path must not survive a reload. Coming back shows kDefaultDirectory.
  WriteProperty(DirectoryWindow, kDirectoryField, TextProperty::Text, "E:\\elsewhere");
  LoadWindow(InstallWindow);
  UnloadWindow(DirectoryWindow);
  driver::Settle();
  driver::Click(InstallWindow, kBackButton);
  ExpectOnly(DirectoryWindow);
  EXPECT_EQ(ReadProperty(DirectoryWindow, kDirectoryField, TextProperty::Text), kDefaultDirectory);
}

TEST_F(PageChange, NextPageOpensCentredWhereverTheOldOneWasDragged) {
  const HWND welcome = runtime::WindowHandle(WelcomeWindow);
  RECT original;
  GetWindowRect(welcome, &original);
  // The welcome page is dragged to (10, 20). The license page must open at the welcome page's
  // first place, not there.
  SetWindowPos(welcome, nullptr, 10, 20, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  driver::Click(WelcomeWindow, kNextButton);
  RECT license;
  GetWindowRect(runtime::WindowHandle(LicenseWindow), &license);
  EXPECT_EQ(license.left, original.left);
  EXPECT_EQ(license.top, original.top);
}

}  // namespace
