// DelayProcessingEvents: at least the time asked for, with the waiting
// messages dispatched meanwhile and a quit message left for the main loop,
// also when the tick count wraps past zero during the pause.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/runtime.h"
#include "platform/pause.h"
#include "tests/windows/pause_clock_fixture.h"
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

// The tick count moves on by one millisecond at each read, from `start`:
// the pause of 5000 ms ends at the first count past start + 5000, which is
// start + 5001, however the count wraps on the way.
struct WrapCase {
  const char* name;
  std::uint32_t start;
  std::uint32_t lastRead;
};

class PauseAcrossTheWrap : public Pause, public testing::WithParamInterface<WrapCase> {};

TEST_P(PauseAcrossTheWrap, LastsItsWholeDuration) {
  const PauseClock clock(GetParam().start, 1);
  PostMessageA(runtime::WindowHandle(WelcomeWindow), WM_CLOSE, 0, 0);
  DelayProcessingEvents(5000);
  EXPECT_EQ(PauseClock::LastRead(), GetParam().lastRead);
  EXPECT_FALSE(runtime::IsLoaded(WelcomeWindow));
}

INSTANTIATE_TEST_SUITE_P(Cases, PauseAcrossTheWrap, testing::Values(
    WrapCase{"FarFromAWrap", 0x00001000, 0x00002389},
    WrapCase{"PastTheSignedLimit", 0x7FFFF000, 0x80000389},
    WrapCase{"PastZero", 0xFFFFF000, 0x00000389},
    WrapCase{"EndingAtTheLastCount", 0xFFFFEC77, 0x00000000}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
