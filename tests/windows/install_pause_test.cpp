// DelayProcessingEvents: at least the time asked for, with the waiting
// messages dispatched meanwhile and a quit message left for the main loop.
#include <gtest/gtest.h>

#include "platform/runtime.h"
#include "platform/pause.h"
#include "tests/windows/wizard_driver.h"
#include "wizard/window_designs.h"

namespace {

class Pause : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(LoadWindow(WelcomeWindow));
    driver::Settle(20);
  }
  void TearDown() override { driver::CloseAll(); }
};

TEST_F(Pause, DispatchesWaitingMessagesForTheWholeTime) {
  PostMessageA(runtime::WindowHandle(WelcomeWindow), WM_CLOSE, 0, 0);
  const DWORD start = GetTickCount();
  DelayProcessingEvents(300);
  EXPECT_GE(GetTickCount() - start, 300u);
  EXPECT_FALSE(runtime::IsLoaded(WelcomeWindow));
}

TEST_F(Pause, NothingOrLessReturnsAtOnceWithoutDispatching) {
  PostMessageA(runtime::WindowHandle(WelcomeWindow), WM_CLOSE, 0, 0);
  DelayProcessingEvents(0);
  DelayProcessingEvents(-5);
  EXPECT_TRUE(runtime::IsLoaded(WelcomeWindow));
}

TEST_F(Pause, LeavesTheQuitMessageWaiting) {
  PostQuitMessage(7);
  DelayProcessingEvents(50);
  MSG message;
  ASSERT_TRUE(PeekMessageA(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
  EXPECT_EQ(message.wParam, 7u);
}

}  // namespace
