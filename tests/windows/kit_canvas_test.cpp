// Controls paint from what they keep between paints: their part of the
// frame's face and their skins composed at their size. What they keep must
// never show an old picture: a control moved or resized, a picture set
// anew, each written position, all are drawn as they are now, at once.
#include "kit_test_support.h"

namespace kit_test {
namespace {

constexpr COLORREF kLeftFace = RGB(200, 30, 30);
constexpr COLORREF kRightFace = RGB(30, 30, 200);
constexpr int kHalf = 318;

// A background whose halves differ, so that a control's copy of the face
// tells where it was taken.
ByteView TwoHalves() {
  static const std::vector<std::uint8_t> png =
      MakePng(636, 387, [](int x, int) { return Bgra(x < kHalf ? kLeftFace : kRightFace); });
  return png;
}

ByteView OneColour() {
  static const std::vector<std::uint8_t> png = SolidPng(636, 387, kLeftFace);
  return png;
}

void Place(HWND control, int left, int top, int width, int height) {
  SetWindowPos(control, nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

// Every pixel of two pictures of windows of the same size is the same.
testing::AssertionResult SamePictures(HWND one, HWND other) {
  const RECT client = ClientOf(one);
  const Snapshot first = Snapshot::Printed(one);
  const Snapshot second = Snapshot::Printed(other);
  const RECT differing = DifferenceBounds(first, second, client);
  if (IsRectEmpty(&differing)) return testing::AssertionSuccess();
  return testing::AssertionFailure() << "pictures differ within (" << differing.left << ", " << differing.top << ") - ("
                                     << differing.right << ", " << differing.bottom << ")";
}

const ControlDesign kControls[] = {
    {.name = "label", .kind = ControlKind::Label, .rect = {40, 40, 120, 30}},
    {.name = "bar", .kind = ControlKind::Progressbar, .rect = {16, 232, 592, 25}, .maximum = 100},
    {.name = "picture", .kind = ControlKind::Picture, .rect = {144, 335, 80, 20}},
};
const WindowDesign kWindow{"canvas", 636, 387, TwoHalves, kControls};

class KitCanvas : public KitWindowTest {
 protected:
  void SetUp() override { Build(kWindow); }
};

TEST_F(KitCanvas, ControlShowsTheFaceOfItsNewPlace) {
  const HWND label = window(0);
  ASSERT_TRUE(SameColour(Snapshot::Printed(label).at(CentreOf(label)), kLeftFace));
  Place(label, 400, 40, 120, 30);
  control(0).WriteText("");
  EXPECT_TRUE(SameColour(Snapshot::Shown(label).at(CentreOf(label)), kRightFace));
}

// The extraction writes position after position from a loop that
// dispatches no message; the fill must end where the latest one says.
TEST_F(KitCanvas, EachWrittenPositionShowsAtOnce) {
  const HWND bar = window(1);
  const RECT client = ClientOf(bar);
  const int middle = client.bottom / 2;
  const COLORREF track = Snapshot::Shown(bar).at({client.right / 2, middle});
  for (int position : {10, 35, 35, 80, 20, 100}) {
    control(1).WriteInt(IntProperty::Position, position);
    const Snapshot shown = Snapshot::Shown(bar);
    const int end = client.right * position / 100;
    EXPECT_FALSE(SameColour(shown.at({end - 12, middle}), track)) << "position " << position;
    if (position < 100) {
      EXPECT_TRUE(SameColour(shown.at({end + 12, middle}), track)) << "position " << position;
    }
  }
}

TEST_F(KitCanvas, PictureSetAnewReplacesTheOldOne) {
  const HWND box = window(2);
  for (COLORREF colour : {RGB(250, 0, 0), RGB(0, 0, 250), RGB(0, 250, 0)}) {
    control(2).WritePicture(SolidPng(80, 23, colour));
    EXPECT_TRUE(SameColour(Snapshot::Shown(box).at(CentreOf(box)), colour)) << std::hex << colour;
  }
}

// Each kind drawn at a smaller size first and then resized must look like
// the same kind made at the larger size.
const ButtonSkin kSkin{art_background_red, nullptr, nullptr};
const ControlDesign kResizedControls[] = {
    {.name = "bar", .kind = ControlKind::Progressbar, .rect = {16, 20, 200, 25}},
    {.name = "big bar", .kind = ControlKind::Progressbar, .rect = {16, 60, 400, 25}},
    {.name = "picture", .kind = ControlKind::Picture, .rect = {16, 100, 40, 20}},
    {.name = "big picture", .kind = ControlKind::Picture, .rect = {16, 140, 80, 30}},
    {.name = "button", .kind = ControlKind::Button, .rect = {16, 190, 60, 20}, .skin = &kSkin},
    {.name = "big button", .kind = ControlKind::Button, .rect = {16, 230, 90, 32}, .skin = &kSkin},
};
const WindowDesign kResizedWindow{"resized", 636, 387, OneColour, kResizedControls};

class KitCanvasResized : public KitWindowTest {
 protected:
  void SetUp() override { Build(kResizedWindow); }

  // Resizes the small one of a pair to the size of the big one.
  void ResizeToItsTwin(std::size_t small) {
    RECT big;
    GetWindowRect(window(small + 1), &big);
    MapWindowPoints(nullptr, frame_, reinterpret_cast<POINT*>(&big), 2);
    RECT place;
    GetWindowRect(window(small), &place);
    MapWindowPoints(nullptr, frame_, reinterpret_cast<POINT*>(&place), 2);
    Place(window(small), place.left, place.top, big.right - big.left, big.bottom - big.top);
  }
};

TEST_F(KitCanvasResized, BarIsDrawnAnewAtItsNewSize) {
  for (std::size_t bar : {0, 1}) control(bar).WriteInt(IntProperty::Position, 60);
  ResizeToItsTwin(0);
  EXPECT_TRUE(SamePictures(window(0), window(1)));
}

TEST_F(KitCanvasResized, PictureIsDrawnAnewAtItsNewSize) {
  const auto picture = MakePng(23, 11, [](int x, int y) { return Bgra(RGB(x * 10, y * 20, 90)); });
  for (std::size_t box : {2, 3}) control(box).WritePicture(picture);
  ResizeToItsTwin(2);
  EXPECT_TRUE(SamePictures(window(2), window(3)));
}

TEST_F(KitCanvasResized, ButtonIsDrawnAnewAtItsNewSize) {
  ResizeToItsTwin(4);
  EXPECT_TRUE(SamePictures(window(4), window(5)));
}

}  // namespace
}  // namespace kit_test
