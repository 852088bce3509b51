// PictureEx: one picture stretched over a panel, and a press event.
#include "platform/win/kit_internal.h"

namespace kit {
namespace {

constexpr char kPictureClass[] = "ExPicture";
constexpr int kPanelBorder = 2;  // the panel skin's edge, kept unstretched

class Picture : public SkinnedControl {
 public:
  Picture(const ControlDesign& design, HWND handle, ControlEvents events)
      : SkinnedControl(design, handle), press_(std::move(events.press)) {}

  // A file that cannot be decoded leaves the box empty.
  void WritePicture(ByteView file) override {
    picture_ = Surface::FromFile(file);
    fitted_.Forget();
    Refresh();
  }

 protected:
  void DrawBase(HDC dc, const RECT& client) const override {
    BlendAt(NineSlice(PanelSkin(), client.right, client.bottom, kPanelBorder), dc, POINT{0, 0});
  }

  void Draw(HDC dc, const RECT& client, COLORREF) const override {
    if (picture_) BlendFitted(*picture_, fitted_, dc, client);
  }

  LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message != WM_LBUTTONDOWN || !AcceptsInput(handle())) {
      return SkinnedControl::OnMessage(message, wParam, lParam);
    }
    // The press position in the box, x in the low and y in the high word,
    // and the mouse-key flags, as the message brings them.
    const int position = static_cast<int>(MAKELONG(LOWORD(lParam), HIWORD(lParam)));
    Raise(press_, position, static_cast<int>(wParam));
    return 0;
  }

 private:
  std::function<void(int, int)> press_;
  std::optional<Surface> picture_;
  // The picture at the box's size.
  mutable SizedSurface fitted_;
};

}  // namespace

std::unique_ptr<Control> CreatePicture(HWND frame, const ControlDesign& design, int id, ControlEvents events) {
  return CreateSkinned<Picture>(kPictureClass, frame, design, id, std::move(events));
}

}  // namespace kit
