// ChoiceboxEx: a check box with a caption. A click toggles the tick, redraws
// and only then raises change, so the handler reads the new state.
#include "platform/win/kit_internal.h"

namespace kit {
namespace {

constexpr char kChoiceboxClass[] = "ExChoicebox";

// Box geometry in pixels: a 13-pixel square that starts at x = 1.
constexpr int kBoxSize = 13;
constexpr int kBoxLeft = 1;
constexpr int kCaptionGap = 5;  // between the box and its caption
constexpr int kTickWidth = 2;

constexpr COLORREF kBoxFill = RGB(0xFF, 0xFF, 0xFF);
constexpr COLORREF kPressedBoxFill = RGB(0xE6, 0xE6, 0xE6);
constexpr COLORREF kDisabledBoxFill = RGB(0xF0, 0xF0, 0xF0);
constexpr COLORREF kBoxBorder = RGB(0x8C, 0x8C, 0x8C);
constexpr COLORREF kHoverBoxBorder = RGB(0xE8, 0x5A, 0x2A);
constexpr COLORREF kTick = RGB(0xD2, 0x32, 0x1E);
constexpr COLORREF kDisabledTick = RGB(0xA0, 0xA0, 0xA0);

// The fill is drawn first, then the one-pixel frame on top of it.
void FillBox(HDC dc, const RECT& box, COLORREF fill, COLORREF border) {
  GdiObject fillBrush(CreateSolidBrush(fill));
  GdiObject borderBrush(CreateSolidBrush(border));
  FillRect(dc, &box, static_cast<HBRUSH>(fillBrush.get()));
  FrameRect(dc, &box, static_cast<HBRUSH>(borderBrush.get()));
}

void DrawTick(HDC dc, const RECT& box, COLORREF colour) {
  GdiObject pen(CreatePen(PS_SOLID, kTickWidth, colour));
  SelectedObject selected(dc, pen.get());
  // The tick is two strokes relative to the box; with a box at left 1, top 4 the points are
  // (4,10), (6,13) and (11,7).
  const POINT stroke[] = {{box.left + 3, box.top + 6}, {box.left + 5, box.top + 9}, {box.left + 10, box.top + 3}};
  Polyline(dc, stroke, 3);
}

class Choicebox : public SkinnedControl {
 public:
  Choicebox(const ControlDesign& design, HWND handle, ControlEvents events)
      : SkinnedControl(design, handle), change_(std::move(events.change)), ticked_(design.ticked) {}

  // Only Ticked is answered here; every other property goes to the base class.
  int ReadInt(IntProperty property) const override {
    if (property == IntProperty::Ticked) return ticked_ ? 1 : 0;
    return SkinnedControl::ReadInt(property);
  }

  // Stores and redraws; raises nothing.
  void WriteInt(IntProperty property, int value) override {
    if (property != IntProperty::Ticked) return SkinnedControl::WriteInt(property, value);
    // Any nonzero value ticks the box, so writing 5 reads back as 1.
    ticked_ = value != 0;
    Refresh();
  }

 protected:
  void Draw(HDC dc, const RECT& client, COLORREF ink) const override {
    const bool enabled = IsWindowEnabled(handle());
    // The box is centred vertically: a client height of 21 gives top (21 - 13) / 2 = 4, so the box
    // spans rows 4 to 17.
    const int top = (client.bottom - kBoxSize) / 2;
    const RECT box{kBoxLeft, top, kBoxLeft + kBoxSize, top + kBoxSize};
    // Disabled takes precedence over pressed, and pressed over the normal fill.
    const COLORREF fill = !enabled ? kDisabledBoxFill : tracker_.pressed() ? kPressedBoxFill : kBoxFill;
    // The hover border shows only while the box is enabled.
    FillBox(dc, box, fill, enabled && tracker_.hovered() ? kHoverBoxBorder : kBoxBorder);
    if (ticked_) DrawTick(dc, box, enabled ? kTick : kDisabledTick);
    // The caption starts kCaptionGap pixels right of the box: a box right edge of 14 puts the
    // caption at 19.
    const RECT caption{box.right + kCaptionGap, client.top, client.right, client.bottom};
    DrawKitText(dc, WindowText(handle()), caption, DT_LEFT | DT_VCENTER | DT_SINGLELINE, enabled ? ink : kDisabledInk);
  }

  LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
    // Lets an outside inspector read the tick as it would a system check box.
    if (message == BM_GETCHECK) return ticked_ ? BST_CHECKED : BST_UNCHECKED;
    switch (tracker_.Handle(handle(), message, lParam)) {
      case ClickTracker::Outcome::Nothing:
        return SkinnedControl::OnMessage(message, wParam, lParam);
      case ClickTracker::Outcome::Redraw:
        Refresh();
        return 0;
      case ClickTracker::Outcome::Click:
        // The tick flips before the redraw and the change event, so both see the new state.
        ticked_ = !ticked_;
        Refresh();
        Raise(change_);  // last: the handler may destroy this box
        return 0;
    }
    return 0;
  }

 private:
  std::function<void()> change_;
  // The tick starts from the design's ticked flag.
  bool ticked_;
  // The tracker holds the press and hover state that Draw reads for the fill and border.
  ClickTracker tracker_;
};

}  // namespace

std::unique_ptr<Control> CreateChoicebox(HWND frame, const ControlDesign& design, int id, ControlEvents events) {
  return CreateSkinned<Choicebox>(kChoiceboxClass, frame, design, id, std::move(events));
}

}  // namespace kit
