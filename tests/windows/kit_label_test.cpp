// LabelEx: its caption is its window text, laid out at the top left or
// centred both ways, wrapped within its width, and drawn as soon as written.
#include "kit_test_support.h"

namespace kit_test {
namespace {

// Short enough to fit on one line even in the 72-pixel labels, so the wrapping label 1 still shows
// it on one line.
constexpr char kShort[] = "安装目录";
// Wider than even the 520-pixel status label, so it wraps in labels 3 and 4.
constexpr char kLong[] =
    "D:\\Program Files\\draw\\anmoyu\\img\\一个很长的奖品图片路径\\它比状态行更宽\\所以要折到下一行\\prize.png";

// Each LayoutCase selects a label by its index in this array.
const ControlDesign kControls[] = {
    {.name = "heading", .kind = ControlKind::Label, .rect = {15, 278, 72, 26}, .wordWrap = true},
    {.name = "directory", .kind = ControlKind::Label, .rect = {24, 200, 72, 26}, .centred = true, .wordWrap = true},
    {.name = "single", .kind = ControlKind::Label, .rect = {24, 150, 90, 30}, .centred = true},
    {.name = "status", .kind = ControlKind::Label, .rect = {87, 278, 520, 46}, .wordWrap = true},
    {.name = "block", .kind = ControlKind::Label, .rect = {300, 100, 200, 90}, .centred = true, .wordWrap = true},
};
const WindowDesign kWindow{"labels", 636, 387, art_background_red, kControls};

// Text bounds taller than kOneLine count as wrapped. kTolerance is the pixel slack allowed for the
// centre and the origin.
constexpr int kOneLine = 16;  // taller than one line of 12-pixel text
constexpr int kTolerance = 2;

struct LayoutCase {
  const char* name;
  std::size_t label;
  const char* caption;
  bool centred;
  bool wraps;
};

class KitLabelLayout : public KitWindowTest, public testing::WithParamInterface<LayoutCase> {
 protected:
  void SetUp() override { Build(kWindow); }
};

TEST_P(KitLabelLayout, PlacesItsCaption) {
  const LayoutCase& c = GetParam();
  const HWND label = window(c.label);
  // Taken before the write, so the caption's bounds are exactly the pixels that change.
  const Snapshot empty = Snapshot::Printed(label);
  control(c.label).WriteText(c.caption);
  const RECT client = ClientOf(label);
  const RECT text = DifferenceBounds(empty, Snapshot::Printed(label), client);
  ASSERT_FALSE(IsRectEmpty(&text));

  if (c.centred) {
    // For example, label 2 is 90 by 30, so the centre of the text must be within 2 pixels of (45,
    // 15).
    EXPECT_NEAR((text.left + text.right) / 2, client.right / 2, kTolerance);
    EXPECT_NEAR((text.top + text.bottom) / 2, client.bottom / 2, kTolerance);
  } else {
    // An uncentred caption must start within 2 pixels of the client origin.
    EXPECT_LE(text.left, kTolerance);
    EXPECT_LE(text.top, kTolerance);
  }
  if (c.wraps) {
    // Bounds taller than 16 pixels mean the caption runs to at least two lines.
    EXPECT_GT(text.bottom - text.top, kOneLine) << "a caption wider than the label goes on below";
  } else {
    EXPECT_LE(text.bottom - text.top, kOneLine);
  }
}

INSTANTIATE_TEST_SUITE_P(Kit, KitLabelLayout,
                         testing::Values(LayoutCase{"TopLeft", 0, "安装信息：", false, false},
                                         LayoutCase{"CentredWrapping", 1, kShort, true, false},
                                         LayoutCase{"CentredSingleLine", 2, kShort, true, false},
                                         LayoutCase{"TopLeftWrapped", 3, kLong, false, true},
                                         LayoutCase{"CentredWrapped", 4, kLong, true, true}),
                         [](const testing::TestParamInfo<LayoutCase>& info) { return info.param.name; });

class KitLabel : public KitWindowTest {
 protected:
  void SetUp() override { Build(kWindow); }
};

TEST_F(KitLabel, CaptionIsItsWindowText) {
  // The 64-byte buffer has room for kShort's bytes and its terminator.
  control(1).WriteText(kShort);
  char text[64] = {};
  GetWindowTextA(window(1), text, sizeof(text));
  EXPECT_STREQ(text, kShort);
  EXPECT_EQ(control(1).ReadText(), kShort);
}

// The installation writes the status line from a loop that dispatches no
// message; each text must reach the screen all the same.
TEST_F(KitLabel, WrittenCaptionShowsWithoutDispatching) {
  const HWND status = window(3);
  // Both snapshots come from the screen DC with no Pump in between, so the write itself must put
  // the text on screen.
  const Snapshot empty = Snapshot::Shown(status);
  control(3).WriteText(kLong);
  const RECT text = DifferenceBounds(empty, Snapshot::Shown(status), ClientOf(status));
  EXPECT_FALSE(IsRectEmpty(&text));
}

TEST_F(KitLabel, HiddenAndShownAgain) {
  // Visible 0 hides the window and 1 shows it again, and ReadInt must report each value.
  control(0).WriteInt(IntProperty::Visible, 0);
  EXPECT_EQ(control(0).ReadInt(IntProperty::Visible), 0);
  EXPECT_FALSE(IsWindowVisible(window(0)));
  control(0).WriteInt(IntProperty::Visible, 1);
  EXPECT_EQ(control(0).ReadInt(IntProperty::Visible), 1);
  EXPECT_TRUE(IsWindowVisible(window(0)));
}

}  // namespace
}  // namespace kit_test
