// ChoiceboxEx: a click flips the tick before change is raised; writing the
// tick raises nothing.
#include "kit_test_support.h"

namespace kit_test {
namespace {

constexpr char kCaption[] = "同意用户许可协议";

const ControlDesign kControls[] = {
    {.name = "unticked", .kind = ControlKind::Choicebox, .rect = {136, 280, 136, 24}, .text = kCaption},
    {.name = "ticked", .kind = ControlKind::Choicebox, .rect = {248, 320, 160, 32}, .text = kCaption,
     .ticked = true},
};
const WindowDesign kWindow{"choiceboxes", 636, 387, art_background_red, kControls};

constexpr std::size_t kUnticked = 0;
constexpr std::size_t kTicked = 1;
// kOnBox lies in the box at the left. kOutside has y 40, below both heights, 24 and 32.
constexpr POINT kOnBox{7, 12};  // the box is at the left, the caption beside it
constexpr POINT kOutside{7, 40};

class KitChoicebox : public KitWindowTest {
 protected:
  void SetUp() override { Build(kWindow); }
  // This reads the check state that the system button itself reports, so the tests can see that it
  // agrees with ReadInt.
  LRESULT CheckState(std::size_t box) { return SendMessageA(window(box), BM_GETCHECK, 0, 0); }
};

TEST_F(KitChoicebox, StartsInItsDesignState) {
  EXPECT_EQ(control(kUnticked).ReadInt(IntProperty::Ticked), 0);
  EXPECT_EQ(control(kTicked).ReadInt(IntProperty::Ticked), 1);
  EXPECT_EQ(CheckState(kUnticked), BST_UNCHECKED);
  EXPECT_EQ(CheckState(kTicked), BST_CHECKED);
  EXPECT_EQ(control(kUnticked).ReadText(), kCaption);
}

TEST_F(KitChoicebox, ClickTogglesThenRaisesChange) {
  Click(window(kUnticked), kOnBox);
  EXPECT_EQ(raised_.changes, 1);
  // tickedSeenByChange holds Ticked as the change handler read it. A 1 after the first click shows
  // the flip happened before change was raised.
  EXPECT_EQ(raised_.tickedSeenByChange, 1) << "the handler reads the new state";
  EXPECT_EQ(CheckState(kUnticked), BST_CHECKED);

  Click(window(kUnticked), kOnBox);
  EXPECT_EQ(raised_.changes, 2);
  EXPECT_EQ(raised_.tickedSeenByChange, 0);
}

TEST_F(KitChoicebox, ReleaseOutsideChangesNothing) {
  // The press is on the box but the release is below the control, so the tick keeps its design
  // value of 1.
  SendMouse(window(kTicked), WM_LBUTTONDOWN, kOnBox, MK_LBUTTON);
  SendMouse(window(kTicked), WM_LBUTTONUP, kOutside);
  EXPECT_EQ(raised_.changes, 0);
  EXPECT_EQ(control(kTicked).ReadInt(IntProperty::Ticked), 1);
}

TEST_F(KitChoicebox, WrittenTickRaisesNothing) {
  const struct {
    int written;
    int read;
    LRESULT check;
  } cases[] = {{1, 1, BST_CHECKED}, {0, 0, BST_UNCHECKED}, {1, 1, BST_CHECKED}};
  for (const auto& c : cases) {
    control(kUnticked).WriteInt(IntProperty::Ticked, c.written);
    EXPECT_EQ(control(kUnticked).ReadInt(IntProperty::Ticked), c.read);
    EXPECT_EQ(CheckState(kUnticked), c.check);
  }
  EXPECT_EQ(raised_.changes, 0);
}

TEST_F(KitChoicebox, TickIsDrawnInTheBox) {
  const HWND box = window(kUnticked);
  const Snapshot unticked = Snapshot::Printed(box);
  control(kUnticked).WriteInt(IntProperty::Ticked, 1);
  const RECT tick = DifferenceBounds(unticked, Snapshot::Printed(box), ClientOf(box));
  EXPECT_FALSE(IsRectEmpty(&tick));
  // The changed area ends left of x 20, so only the box changes, not the caption beside it.
  // Writing 0 back must give back the first picture exactly.
  EXPECT_LT(tick.right, 20) << "only the box changes, not the caption";
  control(kUnticked).WriteInt(IntProperty::Ticked, 0);
  const RECT untick = DifferenceBounds(unticked, Snapshot::Printed(box), ClientOf(box));
  EXPECT_TRUE(IsRectEmpty(&untick));
}

}  // namespace
}  // namespace kit_test
