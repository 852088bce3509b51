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
  void Draw(HDC dc, const RECT& client, COLORREF) const override {
    BlendAt(track_.At(client.right, client.bottom,
                      [](int width, int height) { return NineSlice(PanelSkin(), width, height, kTrackBorder); }),
            dc, POINT{0, 0});
    if (maximum_ <= 0 || position_ <= 0) return;
    RECT filled = client;
    InflateRect(&filled, -kFillInset, -kFillInset);
    const int width = MulDiv(filled.right - filled.left, position_, maximum_);
    if (width <= 0 || filled.bottom <= filled.top) return;
    BlendAt(fill_.At(width, filled.bottom - filled.top,
                     [](int w, int h) { return NineSlice(ProgressFillSkin(), w, h, kFillEnds); }),
            dc, POINT{filled.left, filled.top});
  }

 private:
  // A position outside 0 to the maximum is held at the nearer end.
  int Held(int value) const { return std::clamp(value, 0, std::max(maximum_, 0)); }

  int position_ = 0;
  int maximum_;
  // The track at the bar's size, and the filled part at its latest length.
  mutable SizedSurface track_;
  mutable SizedSurface fill_;
};

}  // namespace

std::unique_ptr<Control> CreateProgressbar(HWND frame, const ControlDesign& design, int id) {
  return CreateSkinned<Progressbar>(kProgressbarClass, frame, design, id);
}

}  // namespace kit
