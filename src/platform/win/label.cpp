// LabelEx: a caption drawn straight onto the window's skin.
#include <algorithm>

#include "platform/win/kit_internal.h"

namespace kit {
namespace {

constexpr char kLabelClass[] = "ExLabel";

class Label : public SkinnedControl {
 public:
  using SkinnedControl::SkinnedControl;

 protected:
  void Draw(HDC dc, const RECT& client, COLORREF ink) const override {
    const std::string caption = WindowText(handle());
    const COLORREF colour = IsWindowEnabled(handle()) ? ink : kDisabledInk;
    DrawKitText(dc, caption, CaptionArea(dc, caption, client), Format(), colour);
  }

 private:
  UINT Format() const {
    const ControlDesign& look = design();
    if (!look.wordWrap) return look.centred ? DT_CENTER | DT_VCENTER | DT_SINGLELINE : DT_LEFT | DT_TOP | DT_SINGLELINE;
    return (look.centred ? DT_CENTER : DT_LEFT) | DT_TOP | DT_WORDBREAK;
  }

  // DrawText centres vertically only single lines; a wrapped caption that
  // is centred both ways gets its lines' height measured and the area
  // moved down by half the space left.
  RECT CaptionArea(HDC dc, const std::string& caption, const RECT& client) const {
    if (!design().centred || !design().wordWrap) return client;
    RECT measured = client;
    {
      const KitFont font(dc);
      DrawTextA(dc, caption.data(), static_cast<int>(caption.size()), &measured, Format() | DT_CALCRECT | DT_NOPREFIX);
    }
    RECT area = client;
    area.top += std::max(0L, (client.bottom - measured.bottom) / 2);
    return area;
  }
};

}  // namespace

std::unique_ptr<Control> CreateLabel(HWND frame, const ControlDesign& design, int id) {
  return CreateSkinned<Label>(kLabelClass, frame, design, id);
}

}  // namespace kit
