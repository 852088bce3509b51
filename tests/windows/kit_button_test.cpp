// ButtonEx: when a press becomes a click, and which skin image it shows.
#include "kit_test_support.h"

namespace kit_test {
namespace {

// One distinct colour per skin state, so the colour of the pixel at a button's centre tells which
// image is drawn.
constexpr COLORREF kNormalColour = RGB(200, 40, 40);
constexpr COLORREF kPressedColour = RGB(40, 160, 40);
constexpr COLORREF kDisabledColour = RGB(40, 40, 200);

// Plain colours instead of artwork, so a glance at one pixel tells the
// images apart. Larger than the button, as the real skins are.
ByteView NormalImage() {
  // Built once, on the first call; the returned view points into the static and stays valid for
  // the rest of the run.
  static const auto png = SolidPng(107, 40, kNormalColour);
  return png;
}
ByteView PressedImage() {
  static const auto png = SolidPng(107, 40, kPressedColour);
  return png;
}
ByteView DisabledImage() {
  static const auto png = SolidPng(107, 40, kDisabledColour);
  return png;
}
// The skin holds functions that give the images, in the order normal, pressed, disabled.
const ButtonSkin kSkin{NormalImage, PressedImage, DisabledImage};

// Both buttons share one skin; the second starts disabled, so its disabled image must show without
// any write.
const ControlDesign kControls[] = {
    {.name = "enabled", .kind = ControlKind::Button, .rect = {328, 328, 88, 32}, .skin = &kSkin},
    {.name = "disabled", .kind = ControlKind::Button, .rect = {424, 328, 88, 32}, .skin = &kSkin, .disabled = true},
};
const WindowDesign kWindow{"buttons", 636, 387, art_background_red, kControls};

// Positions in kControls, passed to window() and control().
constexpr std::size_t kEnabled = 0;
constexpr std::size_t kDisabled = 1;

// Points in the button's own coordinates. kInside is (44, 16), half of the 88 x 32 size; kOutside
// has y 60, below the button's height of 32.
constexpr POINT kInside{44, 16};
constexpr POINT kOutside{44, 60};

struct Step {
  UINT message;
  POINT at;
};

// The steps are sent in order to the enabled button; clicks is how many click events they must
// raise.
struct ClickCase {
  const char* name;
  std::vector<Step> steps;
  int clicks;
};

class KitButtonClicks : public KitWindowTest, public testing::WithParamInterface<ClickCase> {
 protected:
  void SetUp() override { Build(kWindow); }
};

TEST_P(KitButtonClicks, ClickIsPressAndReleaseOverTheSameButton) {
  for (const Step& step : GetParam().steps) SendMouse(window(kEnabled), step.message, step.at);
  EXPECT_EQ(raised_.clicks, GetParam().clicks);
}

INSTANTIATE_TEST_SUITE_P(
    Kit, KitButtonClicks,
    testing::Values(ClickCase{"PressAndRelease", {{WM_LBUTTONDOWN, kInside}, {WM_LBUTTONUP, kInside}}, 1},
                    ClickCase{"ReleaseOutside", {{WM_LBUTTONDOWN, kInside}, {WM_LBUTTONUP, kOutside}}, 0},
                    ClickCase{"LeaveAndComeBack",
                              {{WM_LBUTTONDOWN, kInside},
                               {WM_MOUSEMOVE, kOutside},
                               {WM_MOUSEMOVE, kInside},
                               {WM_LBUTTONUP, kInside}},
                              1},
                    ClickCase{"ReleaseWithoutPress", {{WM_LBUTTONUP, kInside}}, 0},
                    ClickCase{"TwoClicks",
                              {{WM_LBUTTONDOWN, kInside},
                               {WM_LBUTTONUP, kInside},
                               {WM_LBUTTONDOWN, kInside},
                               {WM_LBUTTONUP, kInside}},
                              2}),
    [](const testing::TestParamInfo<ClickCase>& info) { return info.param.name; });

class KitButton : public KitWindowTest {
 protected:
  void SetUp() override { Build(kWindow); }
  COLORREF Shown(std::size_t button) { return Snapshot::Printed(window(button)).at(CentreOf(window(button))); }
};

TEST_F(KitButton, ShowsTheImageOfItsState) {
  EXPECT_TRUE(SameColour(Shown(kEnabled), kNormalColour));
  EXPECT_TRUE(SameColour(Shown(kDisabled), kDisabledColour));

  // MK_LBUTTON marks the left button as held, so the move outside at the next step is a drag of
  // the press and not a plain hover.
  SendMouse(window(kEnabled), WM_LBUTTONDOWN, kInside, MK_LBUTTON);
  EXPECT_TRUE(SameColour(Shown(kEnabled), kPressedColour));
  SendMouse(window(kEnabled), WM_MOUSEMOVE, kOutside, MK_LBUTTON);
  EXPECT_TRUE(SameColour(Shown(kEnabled), kNormalColour)) << "the press shows only while over the button";
  SendMouse(window(kEnabled), WM_LBUTTONUP, kOutside);

  // Writing Disabled must change the image at once, in both directions.
  control(kEnabled).WriteInt(IntProperty::Disabled, 1);
  EXPECT_TRUE(SameColour(Shown(kEnabled), kDisabledColour));
  control(kDisabled).WriteInt(IntProperty::Disabled, 0);
  EXPECT_TRUE(SameColour(Shown(kDisabled), kNormalColour));
}

TEST_F(KitButton, DisabledButtonTakesNoPress) {
  EXPECT_EQ(control(kDisabled).ReadInt(IntProperty::Disabled), 1);
  Click(window(kDisabled), kInside);
  EXPECT_TRUE(SameColour(Shown(kDisabled), kDisabledColour));

  // Real input, routed by the system.
  RealPress(frame_, POINT{424 + kInside.x, 328 + kInside.y}, MOUSEEVENTF_LEFTDOWN);
  // The button sits at (424, 328) in the frame, so adding kInside gives (468, 344) over the
  // disabled button.
  RealPress(frame_, POINT{424 + kInside.x, 328 + kInside.y}, MOUSEEVENTF_LEFTUP);
  Settle();
  EXPECT_EQ(raised_.clicks, 0);

  // A press that was already queued when the button became disabled.
  PostMessageA(window(kEnabled), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(kInside.x, kInside.y));
  PostMessageA(window(kEnabled), WM_LBUTTONUP, 0, MAKELPARAM(kInside.x, kInside.y));
  // The disable is written after both messages are queued but before Pump dispatches them, so the
  // button must check its state when the messages arrive, not when they were posted.
  control(kEnabled).WriteInt(IntProperty::Disabled, 1);
  Pump();
  EXPECT_EQ(raised_.clicks, 0);
}

TEST_F(KitButton, RealClickRaisesClickOnce) {
  // The enabled button sits at (328, 328), so this point is (372, 344), inside it.
  RealPress(frame_, POINT{328 + kInside.x, 328 + kInside.y}, MOUSEEVENTF_LEFTDOWN);
  RealPress(frame_, POINT{328 + kInside.x, 328 + kInside.y}, MOUSEEVENTF_LEFTUP);
  Settle();
  EXPECT_EQ(raised_.clicks, 1);
}

TEST_F(KitButton, CaptionIsInTheImagesOnly) {
  char text[8] = "x";
  // A length of 0 means the window holds no text; any caption can only come from the skin images.
  EXPECT_EQ(GetWindowTextA(window(kEnabled), text, sizeof(text)), 0);
}

// A click handler may end the window that holds the button (a page change,
// an exit), and the button must not touch itself afterwards.
class KitButtonHandler : public KitWindowTest {};

TEST_F(KitButtonHandler, HandlerMayDestroyTheButton) {
  // The frame and its one control are made by hand, not by Build, so that the click handler can be
  // supplied.
  frame_ = kit::CreateFrame(kWindow, kFramePlace.x, kFramePlace.y, {});
  kit::ControlEvents events;
  // The handler empties controls_, which frees the control object, then destroys the frame, all
  // inside the button's own click.
  events.click = [this] {
    controls_.clear();
    DestroyWindow(frame_);
    ++raised_.clicks;
  };
  controls_.push_back(kit::CreateControl(frame_, kControls[kEnabled], 1, std::move(events)));
  ShowWindow(frame_, SW_SHOW);
  // The handle is taken before the click, so IsWindow can check it after the handler has emptied
  // controls_.
  const HWND button = window(kEnabled);
  Click(button, kInside);
  EXPECT_EQ(raised_.clicks, 1);
  EXPECT_FALSE(IsWindow(button));
}

}  // namespace
}  // namespace kit_test
