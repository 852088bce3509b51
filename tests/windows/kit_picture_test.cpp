// PictureEx: the picture stretched over the box, and the press event with
// its position and key flags, which a hidden box never raises.
#include "kit_test_support.h"

namespace kit_test {
namespace {

// A colour distinct from the panel, used to tell where the picture was drawn.
constexpr COLORREF kPictureColour = RGB(30, 120, 220);

// The hidden box is at (144, 335) and the shown one at (300, 200). The RealPress points below add
// (10, 5) to these origins.
const ControlDesign kControls[] = {
    {.name = "contact", .kind = ControlKind::Picture, .rect = {144, 335, 80, 20}, .hidden = true},
    {.name = "shown", .kind = ControlKind::Picture, .rect = {300, 200, 80, 20}},
};
const WindowDesign kWindow{"pictures", 636, 387, art_background_red, kControls};

constexpr std::size_t kHidden = 0;
constexpr std::size_t kShown = 1;

class KitPicture : public KitWindowTest {
 protected:
  void SetUp() override { Build(kWindow); }
};

TEST_F(KitPicture, PressGivesPositionAndKeys) {
  const struct {
    POINT at;
    WPARAM keys;
  } cases[] = {{{0, 0}, MK_LBUTTON}, {{10, 5}, MK_LBUTTON | MK_SHIFT}, {{79, 19}, MK_LBUTTON | MK_CONTROL}};
  for (const auto& c : cases) {
    raised_.presses.clear();
    SendMouse(window(kShown), WM_LBUTTONDOWN, c.at, c.keys);
    ASSERT_EQ(raised_.presses.size(), 1u);
    // The position is packed with x in the low word and y in the high word, so (10, 5) gives 5 *
    // 65536 + 10 = 327690.
    EXPECT_EQ(raised_.presses[0].first, MAKELONG(c.at.x, c.at.y));
    EXPECT_EQ(raised_.presses[0].second, static_cast<int>(c.keys));
  }
}

TEST_F(KitPicture, PressComesOnTheButtonGoingDown) {
  // A button release on its own raises no press.
  SendMouse(window(kShown), WM_LBUTTONUP, {10, 5});
  EXPECT_TRUE(raised_.presses.empty());
  // Real input at (10, 5) inside the shown box, routed by the system, gives one press on going
  // down and nothing on the release.
  RealPress(frame_, {300 + 10, 200 + 5}, MOUSEEVENTF_LEFTDOWN);
  Settle();
  EXPECT_EQ(raised_.presses.size(), 1u);
  RealPress(frame_, {300 + 10, 200 + 5}, MOUSEEVENTF_LEFTUP);
  Settle();
  EXPECT_EQ(raised_.presses.size(), 1u);
}

TEST_F(KitPicture, HiddenBoxRaisesNothing) {
  // Real presses over the hidden box, and a message sent straight to it, must raise nothing.
  RealPress(frame_, {144 + 10, 335 + 5}, MOUSEEVENTF_LEFTDOWN);
  RealPress(frame_, {144 + 10, 335 + 5}, MOUSEEVENTF_LEFTUP);
  Settle();
  SendMouse(window(kHidden), WM_LBUTTONDOWN, {10, 5}, MK_LBUTTON);
  EXPECT_TRUE(raised_.presses.empty());
}

TEST_F(KitPicture, SettingThePictureKeepsAHiddenBoxHidden) {
  // 80 by 23 against an 80-by-20 box. Writing the picture must leave the box hidden, and showing
  // the box afterwards puts the colour at (40, 10).
  const auto png = SolidPng(80, 23, kPictureColour);
  control(kHidden).WritePicture(png);
  EXPECT_EQ(control(kHidden).ReadInt(IntProperty::Visible), 0);
  EXPECT_FALSE(IsWindowVisible(window(kHidden)));
  control(kHidden).WriteInt(IntProperty::Visible, 1);
  EXPECT_TRUE(IsWindowVisible(window(kHidden)));
  EXPECT_TRUE(SameColour(Snapshot::Printed(window(kHidden)).at({40, 10}), kPictureColour));
}

TEST_F(KitPicture, PictureIsStretchedOverTheWholeBox) {
  // A 16-by-16 picture stretched over 80 by 20, so every corner and the centre must carry its
  // colour.
  const auto png = SolidPng(16, 16, kPictureColour);
  control(kShown).WritePicture(png);
  const Snapshot shown = Snapshot::Printed(window(kShown));
  for (POINT corner : {POINT{0, 0}, POINT{79, 0}, POINT{0, 19}, POINT{79, 19}, POINT{40, 10}}) {
    EXPECT_TRUE(SameColour(shown.at(corner), kPictureColour)) << corner.x << "," << corner.y;
  }
}

TEST_F(KitPicture, UndecodablePictureLeavesThePanel) {
  const Snapshot panel = Snapshot::Printed(window(kShown));
  // Bytes that are not a PNG must leave every pixel of the panel as it was.
  const std::uint8_t garbage[] = {'n', 'o', 't', ' ', 'a', ' ', 'p', 'n', 'g'};
  control(kShown).WritePicture(garbage);
  const RECT changed = DifferenceBounds(panel, Snapshot::Printed(window(kShown)), ClientOf(window(kShown)));
  EXPECT_TRUE(IsRectEmpty(&changed));
}

}  // namespace
}  // namespace kit_test
