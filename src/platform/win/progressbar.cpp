// ProgressbarEx: a track filled from the left in proportion to its position.
#include <algorithm>

#include "platform/win/kit_internal.h"

namespace kit {
namespace {

constexpr char kProgressbarClass[] = "ExProgressbar";
constexpr int kTrackBorder = 2;  // the track's edge, kept unstretched
constexpr int kFillInset = 3;    // gap between the track's edge and the filled part
constexpr int kFillEnds = 6;     // the filled part's rounded ends, kept unstretched

class Progressbar : public SkinnedControl {
 public:
  Progressbar(const ControlDesign& design, HWND handle)
      : SkinnedControl(design, handle), maximum_(design.maximum) {}

  int ReadInt(IntProperty property) const override {
    switch (property) {
      case IntProperty::Position:
        return position_;
      case IntProperty::Maximum:
        return maximum_;
      default:
        return SkinnedControl::ReadInt(property);
    }
  }

  void WriteInt(IntProperty property, int value) override {
    switch (property) {
      case IntProperty::Position:
        // A bar that shows the position already needs no new paint: the
        // extraction writes many positions more than once.
        if (Held(value) == position_) return;
        position_ = Held(value);
        Refresh();
        return;
      case IntProperty::Maximum:
        maximum_ = value;
        position_ = Held(position_);
        Refresh();
        return;
      default:
        SkinnedControl::WriteInt(property, value);
    }
  }

 protected:
  void DrawBase(HDC dc, const RECT& client) const override {
    BlendAt(NineSlice(PanelSkin(), client.right, client.bottom, kTrackBorder), dc, POINT{0, 0});
  }

  void Draw(HDC dc, const RECT& client, COLORREF) const override {
    if (maximum_ <= 0 || position_ <= 0) return;
    RECT inner = client;
    InflateRect(&inner, -kFillInset, -kFillInset);
    const int height = inner.bottom - inner.top;
    const int width = MulDiv(inner.right - inner.left, position_, maximum_);
    if (width <= 0 || height <= 0) return;
    // The fill of a full bar, cut at the position, with its rounded end
    // moved to the cut: one picture serves every position.
    const Surface& full = fill_.At(inner.right - inner.left, height,
                                   [](int w, int h) { return NineSlice(ProgressFillSkin(), w, h, kFillEnds); });
    const int end = std::min(kFillEnds, width / 2);
    BlendPart(full, RECT{0, 0, width - end, height}, dc, POINT{inner.left, inner.top});
    BlendPart(full, RECT{full.width() - end, 0, full.width(), height}, dc, POINT{inner.left + width - end, inner.top});
  }

 private:
  // A position outside 0 to the maximum is held at the nearer end.
  int Held(int value) const { return std::clamp(value, 0, std::max(maximum_, 0)); }

  int position_ = 0;
  int maximum_;
  // The fill of a full bar, at the bar's size.
  mutable SizedSurface fill_;
};

}  // namespace

std::unique_ptr<Control> CreateProgressbar(HWND frame, const ControlDesign& design, int id) {
  return CreateSkinned<Progressbar>(kProgressbarClass, frame, design, id);
}

}  // namespace kit
