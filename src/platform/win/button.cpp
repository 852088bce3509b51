// ButtonEx: a push button whose look, caption included, is its skin images.
#include "platform/win/kit_internal.h"

namespace kit {
namespace {

constexpr char kButtonClass[] = "ExButton";

std::optional<Surface> SkinImage(const ButtonSkin* skin, ByteView (*ButtonSkin::*slot)()) {
  if (!skin || !(skin->*slot)) return std::nullopt;
  return Surface::FromFile((skin->*slot)());
}

class Button : public SkinnedControl {
 public:
  Button(const ControlDesign& design, HWND handle, ControlEvents events)
      : SkinnedControl(design, handle),
        click_(std::move(events.click)),
        normal_{SkinImage(design.skin, &ButtonSkin::normal), {}},
        pressed_{SkinImage(design.skin, &ButtonSkin::pressed), {}},
        disabled_{SkinImage(design.skin, &ButtonSkin::disabled), {}} {}

 protected:
  void Draw(HDC dc, const RECT& client, COLORREF) const override {
    Skin& skin = CurrentSkin();
    if (skin.image) BlendFitted(*skin.image, skin.fitted, dc, client);
  }

  LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
    switch (tracker_.Handle(handle(), message, lParam)) {
      case ClickTracker::Outcome::Nothing:
        return SkinnedControl::OnMessage(message, wParam, lParam);
      case ClickTracker::Outcome::Redraw:
        Refresh();
        return 0;
      case ClickTracker::Outcome::Click:
        Refresh();
        Raise(click_);  // last: the handler may destroy this button
        return 0;
    }
    return 0;
  }

 private:
  // A state's image, and the same fitted to the button, made at its first paint.
  struct Skin {
    std::optional<Surface> image;
    SizedSurface fitted;
  };

  // Pressed while the button holds the press and the pointer is over it.
  Skin& CurrentSkin() const {
    if (!IsWindowEnabled(handle())) return disabled_;
    return tracker_.pressed() ? pressed_ : normal_;
  }

  std::function<void()> click_;
  mutable Skin normal_;
  mutable Skin pressed_;
  mutable Skin disabled_;
  ClickTracker tracker_;
};

}  // namespace

std::unique_ptr<Control> CreateButton(HWND frame, const ControlDesign& design, int id, ControlEvents events) {
  return CreateSkinned<Button>(kButtonClass, frame, design, id, std::move(events));
}

}  // namespace kit
