// ProgressbarEx: the position is held within 0 and the maximum, and every
// written position shows at once, even while no message is dispatched.
#include "kit_test_support.h"

namespace kit_test {
namespace {

const ControlDesign kControls[] = {
    {.name = "bar", .kind = ControlKind::Progressbar, .rect = {16, 232, 592, 25}, .maximum = 100},
};
const WindowDesign kWindow{"progress", 636, 387, art_background_red, kControls};

class KitProgressbar : public KitWindowTest {
 protected:
  void SetUp() override { Build(kWindow); }
  kit::Control& bar() { return control(0); }
  // A point at `share` of the bar's width, on its middle line.
  POINT At(double share) {
    const RECT client = ClientOf(window(0));
    return {static_cast<LONG>(client.right * share), client.bottom / 2};
  }
};

TEST_F(KitProgressbar, StartsEmptyWithItsDesignMaximum) {
  EXPECT_EQ(bar().ReadInt(IntProperty::Position), 0);
  EXPECT_EQ(bar().ReadInt(IntProperty::Maximum), 100);
}

TEST_F(KitProgressbar, PositionIsHeldWithinTheRange) {
  const struct {
    int written;
    int read;
  } cases[] = {{50, 50}, {100, 100}, {101, 100}, {150, 100}, {0, 0}, {-1, 0}, {-5000, 0}, {37, 37}};
  for (const auto& c : cases) {
    bar().WriteInt(IntProperty::Position, c.written);
    EXPECT_EQ(bar().ReadInt(IntProperty::Position), c.read) << "written " << c.written;
  }
}

TEST_F(KitProgressbar, LowerMaximumHoldsThePosition) {
  bar().WriteInt(IntProperty::Position, 80);
  bar().WriteInt(IntProperty::Maximum, 40);
  EXPECT_EQ(bar().ReadInt(IntProperty::Position), 40);
  bar().WriteInt(IntProperty::Position, 60);
  EXPECT_EQ(bar().ReadInt(IntProperty::Position), 40);
}

TEST_F(KitProgressbar, FillsInProportionToThePosition) {
  const COLORREF track = Snapshot::Printed(window(0)).at(At(0.5));
  bar().WriteInt(IntProperty::Position, 100);
  const COLORREF fill = Snapshot::Printed(window(0)).at(At(0.5));
  ASSERT_FALSE(SameColour(fill, track));

  bar().WriteInt(IntProperty::Position, 50);
  const Snapshot half = Snapshot::Printed(window(0));
  EXPECT_FALSE(SameColour(half.at(At(0.25)), track));
  EXPECT_TRUE(SameColour(half.at(At(0.75)), track));
}

// The extraction writes the bar from a loop that dispatches no message.
TEST_F(KitProgressbar, WrittenPositionShowsWithoutDispatching) {
  const COLORREF empty = Snapshot::Shown(window(0)).at(At(0.5));
  bar().WriteInt(IntProperty::Position, 100);
  const COLORREF shown = Snapshot::Shown(window(0)).at(At(0.5));
  EXPECT_FALSE(SameColour(shown, empty));
  EXPECT_TRUE(SameColour(shown, Snapshot::Printed(window(0)).at(At(0.5))));
}

}  // namespace
}  // namespace kit_test
