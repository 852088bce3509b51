// The agreement rule of the license page, with real clicks on the
// agreement box: Next is enabled exactly while the box is ticked.
#include <gtest/gtest.h>

#include "platform/runtime.h"
#include "tests/windows/wizard_driver.h"
#include "wizard/window_designs.h"

namespace {

// A press on the agreement box, released over it (a click) or left of it,
// on the page's background.
void PressAgreement(bool releaseOver) {
  const HWND box = runtime::ControlHandle(LicenseWindow, kTickBox);
  const POINT centre = driver::CentreOf(box);
  driver::PressAndRelease(box, centre, releaseOver ? centre : POINT{-30, centre.y});
}

struct Step {
  const char* what;
  bool releaseOver;
  int ticked;
  bool nextEnabled;
};

class AgreementRule : public testing::Test {
 protected:
  void TearDown() override { driver::CloseAll(); }

  static void Expect(const Step& step) {
    SCOPED_TRACE(step.what);
    PressAgreement(step.releaseOver);
    EXPECT_EQ(ReadProperty(LicenseWindow, kTickBox, IntProperty::Ticked), step.ticked);
    EXPECT_EQ(ReadProperty(LicenseWindow, kNextButton, IntProperty::Disabled), step.nextEnabled ? 0 : 1);
    EXPECT_EQ(static_cast<bool>(IsWindowEnabled(runtime::ControlHandle(LicenseWindow, kNextButton))),
              step.nextEnabled);
  }
};

TEST_F(AgreementRule, NextFollowsTheTickOverAnySequenceOfClicks) {
  ASSERT_TRUE(LoadWindow(LicenseWindow));
  driver::Settle();
  const Step steps[] = {
      {"press released outside while unticked", false, 0, false},
      {"tick", true, 1, true},
      {"untick", true, 0, false},
      {"tick again", true, 1, true},
      {"press released outside while ticked", false, 1, true},
      {"untick again", true, 0, false},
      {"tick a third time", true, 1, true},
  };
  for (const Step& step : steps) Expect(step);
}

// Back from the directory page ticks the box and enables Next without a
// change event; the rule takes over from there.
TEST_F(AgreementRule, HoldsOnTheLicensePageReachedByBack) {
  ASSERT_TRUE(LoadWindow(DirectoryWindow));
  driver::Settle();
  driver::Click(DirectoryWindow, kBackButton);
  ASSERT_TRUE(runtime::IsLoaded(LicenseWindow));
  const Step steps[] = {
      {"untick", true, 0, false},
      {"tick", true, 1, true},
  };
  for (const Step& step : steps) Expect(step);
}

}  // namespace
