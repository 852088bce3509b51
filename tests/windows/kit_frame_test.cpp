// The skinned frame: its window, its close control, moving by the
// background, the close and destroy requests, and the face under controls.
#include <thread>

#include "kit_test_support.h"

namespace kit_test {
namespace {

// Both the window rectangle and the client rectangle must equal this size, because the frame has
// no caption and no border.
constexpr int kWidth = 636;
constexpr int kHeight = 387;

// A background in which every pixel differs from its neighbours, so that a
// face copied to the wrong place shows.
ByteView GradientBackground() {
  // Static, so the picture is encoded only once. Every neighbour differs in at least one channel:
  // (1,0) gives RGB(1,0,7) and (0,1) gives RGB(0,1,13).
  static const auto png = MakePng(595, 330, [](int x, int y) {
    return Bgra(RGB(x % 256, y % 256, (x * 7 + y * 13) % 256));
  });
  return png;
}

// The label is index 0, used by the face test, and the bar is index 1, used by the hit test.
const ControlDesign kControls[] = {
    {.name = "label", .kind = ControlKind::Label, .rect = {50, 60, 120, 40}},
    {.name = "bar", .kind = ControlKind::Progressbar, .rect = {16, 232, 592, 25}},
};
const WindowDesign kWindow{"frame", kWidth, kHeight, art_background_red, kControls};
// The same controls on a different background, so only the pixels beneath them change between the
// two designs.
const WindowDesign kGradientWindow{"gradient", kWidth, kHeight, GradientBackground, kControls};

class KitFrame : public KitWindowTest {
 protected:
  void SetUp() override { Build(kWindow); }
  // The close control is found among the frame's children by its fixed id, not through controls_.
  HWND Close() { return GetDlgItem(frame_, kit::kCloseControlId); }
};

TEST_F(KitFrame, IsACaptionlessWindowOfTheDesignSize) {
  char name[32] = {};
  GetClassNameA(frame_, name, sizeof(name));
  EXPECT_STREQ(name, "ExFrame");
  EXPECT_EQ(GetWindowTextLengthA(frame_), 0);
  RECT rect;
  GetWindowRect(frame_, &rect);
  // The frame must sit at kFramePlace (100, 80), the screen position passed to CreateFrame.
  EXPECT_EQ(rect.left, kFramePlace.x);
  EXPECT_EQ(rect.top, kFramePlace.y);
  EXPECT_EQ(rect.right - rect.left, kWidth);
  EXPECT_EQ(rect.bottom - rect.top, kHeight);
  const LONG_PTR style = GetWindowLongPtrA(frame_, GWL_STYLE);
  EXPECT_EQ(style & (WS_CAPTION | WS_THICKFRAME | WS_MAXIMIZEBOX), 0);
  EXPECT_EQ(GetWindowLongPtrA(frame_, GWL_EXSTYLE) & WS_EX_APPWINDOW, WS_EX_APPWINDOW);
  RECT client;
  GetClientRect(frame_, &client);
  EXPECT_EQ(client.right, kWidth) << "the face is the whole window";
  EXPECT_EQ(client.bottom, kHeight);
}

TEST_F(KitFrame, RoundedCornersAreCutAway) {
  // The empty region receives a copy of the window's region. ERROR means no region is set at all.
  HRGN region = CreateRectRgn(0, 0, 0, 0);
  ASSERT_NE(GetWindowRgn(frame_, region), ERROR);
  // Both extreme corners fall outside the region, while the centre and (318, 2) near the top edge
  // fall inside, so only the corners are cut away.
  EXPECT_FALSE(PtInRegion(region, 0, 0));
  EXPECT_FALSE(PtInRegion(region, kWidth - 1, kHeight - 1));
  EXPECT_TRUE(PtInRegion(region, kWidth / 2, kHeight / 2));
  EXPECT_TRUE(PtInRegion(region, kWidth / 2, 2));
  DeleteObject(region);
}

TEST_F(KitFrame, CloseControlSitsAtTheTopRight) {
  const HWND close = Close();
  ASSERT_NE(close, nullptr);
  char name[32] = {};
  GetClassNameA(close, name, sizeof(name));
  EXPECT_STREQ(name, "ExClose");
  RECT rect;
  GetWindowRect(close, &rect);
  // The RECT is passed as two POINTs, which converts it from screen coordinates to the frame's
  // client coordinates.
  MapWindowPoints(nullptr, frame_, reinterpret_cast<POINT*>(&rect), 2);
  EXPECT_EQ(rect.right - rect.left, 30);
  EXPECT_EQ(rect.bottom - rect.top, 30);
  // A 30-pixel box whose left edge is past 576 and whose top is above 20 lies within the frame's
  // top-right corner.
  EXPECT_GT(rect.left, kWidth - 60);
  EXPECT_LT(rect.top, 20);
}

TEST_F(KitFrame, CloseControlClickSendsTheCloseRequest) {
  const struct {
    POINT release;
    int closeRequests;
  } cases[] = {{{15, 15}, 1}, {{15, 45}, 0}, {{-5, 15}, 0}};
  for (const auto& c : cases) {
    // Reset for each case, so each count covers a single press and release.
    raised_.closeRequests = 0;
    SendMouse(Close(), WM_LBUTTONDOWN, {15, 15}, MK_LBUTTON);
    SendMouse(Close(), WM_LBUTTONUP, c.release);
    EXPECT_EQ(raised_.closeRequests, c.closeRequests) << "released at " << c.release.x << "," << c.release.y;
  }
  EXPECT_TRUE(IsWindow(frame_)) << "whether to close is the owner's decision";
}

TEST_F(KitFrame, CloseControlShowsHoverAndPress) {
  const HWND close = Close();
  // Samples (15, 3) near the top middle of the control, where the normal, hovered and pressed
  // faces must differ in turn.
  const COLORREF normal = Snapshot::Printed(close).at({15, 3});
  SendMouse(close, WM_MOUSEMOVE, {15, 15});
  const COLORREF hovered = Snapshot::Printed(close).at({15, 3});
  SendMouse(close, WM_LBUTTONDOWN, {15, 15}, MK_LBUTTON);
  const COLORREF pressed = Snapshot::Printed(close).at({15, 3});
  // Releasing off the control, as in the click test, ends the press without raising a close
  // request.
  SendMouse(close, WM_LBUTTONUP, {15, 45});
  EXPECT_FALSE(SameColour(hovered, normal));
  EXPECT_FALSE(SameColour(pressed, hovered));
}

TEST_F(KitFrame, RequestsGoToTheCallbacks) {
  // WM_CLOSE and kDestroyRequest are only counted and leave the window alive. Only DestroyWindow
  // raises destroyed, once, and adds no further close request.
  SendMessageA(frame_, WM_CLOSE, 0, 0);
  EXPECT_EQ(raised_.closeRequests, 1);
  EXPECT_TRUE(IsWindow(frame_));
  SendMessageA(frame_, kit::kDestroyRequest, 0, 0);
  EXPECT_EQ(raised_.destroyRequests, 1);
  EXPECT_TRUE(IsWindow(frame_));
  EXPECT_EQ(raised_.destroyed, 0);
  DestroyWindow(frame_);
  EXPECT_EQ(raised_.destroyed, 1);
  EXPECT_EQ(raised_.closeRequests, 1);
}

TEST_F(KitFrame, BackgroundMovesTheWindowAndControlsTakeTheirPresses) {
  // WM_NCHITTEST takes screen coordinates in lParam, so the client point is converted first.
  const auto hit = [this](POINT at) {
    ClientToScreen(frame_, &at);
    return SendMessageA(frame_, WM_NCHITTEST, 0, MAKELPARAM(at.x, at.y));
  };
  // Background points at the top and at the bottom left answer HTCAPTION, so a drag on them moves
  // the window.
  EXPECT_EQ(hit({300, 20}), HTCAPTION);
  EXPECT_EQ(hit({5, 380}), HTCAPTION);
  // (300, 240) lies inside the bar's rectangle {16, 232, 592, 25}, so the system finds the bar
  // there instead of the frame.
  POINT onBar{300, 240};
  ClientToScreen(frame_, &onBar);
  EXPECT_EQ(WindowFromPoint(onBar), window(1));
}

TEST_F(KitFrame, DraggingTheBackgroundMovesTheWindow) {
  const POINT from{300, 20};
  const POINT by{100, 50};
  // Only real input starts the system's moving loop for an HTCAPTION press, which a sent message
  // would not do.
  RealPress(frame_, from, MOUSEEVENTF_LEFTDOWN);
  // The system's moving loop holds this thread until the button is
  // released, so the rest of the drag comes from another thread.
  std::thread drag([this, from, by] {
    POINT at = from;
    ClientToScreen(frame_, &at);
    for (int step = 1; step <= 5; ++step) {
      Sleep(40);
      // Each step covers a fifth of `by`, so step 5 ends at from + (100, 50).
      SetCursorPos(at.x + by.x * step / 5, at.y + by.y * step / 5);
      INPUT move{};
      move.type = INPUT_MOUSE;
      move.mi.dwFlags = MOUSEEVENTF_MOVE;
      // A move with zero delta, sent after SetCursorPos, makes the loop see the new cursor
      // position.
      SendInput(1, &move, sizeof(move));
    }
    Sleep(40);
    INPUT up{};
    up.type = INPUT_MOUSE;
    up.mi.dwFlags = MOUSEEVENTF_LEFTUP;
    SendInput(1, &up, sizeof(up));
  });
  // Pumps for 600 ms while the drag thread takes about 240 ms, so the release arrives during this
  // call.
  Settle(600);
  drag.join();
  Settle();
  RECT rect;
  GetWindowRect(frame_, &rect);
  // The window must have moved by exactly `by` and kept its size.
  EXPECT_EQ(rect.left, kFramePlace.x + by.x);
  EXPECT_EQ(rect.top, kFramePlace.y + by.y);
  EXPECT_EQ(rect.right - rect.left, kWidth);
}

class KitFrameFace : public KitWindowTest {
 protected:
  // The gradient background makes a face copied at any offset fail the comparison.
  void SetUp() override { Build(kGradientWindow); }
};

TEST_F(KitFrameFace, ControlsDrawOverTheFaceBeneathThem) {
  const HWND label = window(0);
  const Snapshot face = Snapshot::Printed(frame_);
  const Snapshot drawn = Snapshot::Printed(label);
  // The label's four corners and its centre must each match the frame's face at the same place,
  // with every point mapped into frame coordinates.
  for (POINT at : {POINT{0, 0}, POINT{119, 0}, POINT{0, 39}, POINT{119, 39}, POINT{60, 20}}) {
    POINT onFace = at;
    MapWindowPoints(label, frame_, &onFace, 1);
    EXPECT_TRUE(SameColour(drawn.at(at), face.at(onFace))) << at.x << "," << at.y;
  }
}

}  // namespace
}  // namespace kit_test
