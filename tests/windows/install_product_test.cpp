// The installation procedure on a live installation page: the failure
// display, and the page closed during the pause.
#include <gtest/gtest.h>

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

}  // namespace
