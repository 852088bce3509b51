// The skinned frame of a wizard window and its close control.
#include <array>
#include <map>
#include <optional>
#include <tuple>

#include "platform/embedded.h"
#include "platform/win/kit_internal.h"

DECLARE_EMBEDDED(art_close_1)
DECLARE_EMBEDDED(art_close_2)
DECLARE_EMBEDDED(art_close_3)

namespace kit {
namespace {

constexpr char kFrameClass[] = "ExFrame";
constexpr char kCloseClass[] = "ExClose";
constexpr char kFrameTitle[] = "";
constexpr char kIconName[] = "DEFAULT_ICON";

// No caption, border or sizing edge; the system menu and the minimise
// command stay for the taskbar's sake.
constexpr DWORD kFrameStyle = WS_POPUP | WS_CLIPCHILDREN | WS_SYSMENU | WS_MINIMIZEBOX;
constexpr DWORD kFrameExStyle = WS_EX_APPWINDOW;

constexpr int kCloseSize = 30;
constexpr int kCloseRight = 8;  // gap between the close control and the frame's right edge
constexpr int kCloseTop = 6;

// Shows where the background's soft edge is partly transparent; the region
// below cuts away what is more transparent than kOpaqueAlpha.
constexpr COLORREF kFaceColour = RGB(255, 255, 255);
constexpr std::uint8_t kOpaqueAlpha = 128;

// What a frame of one background and size looks like: its face and, when
// the background has transparent corners, its shape.
struct Look {
  Surface face;
  GdiObject shape;
};

struct Frame {
  FrameCallbacks callbacks;
  const Look& look;
};

// Lays the background, in place, on the face colour: the stretched
// background becomes the frame's face without a second picture of the
// window's size. Premultiplied, what shows through is the colour times the
// transparency.
void LayOnFaceColour(Surface& background) {
  const std::uint8_t colour[] = {GetBValue(kFaceColour), GetGValue(kFaceColour), GetRValue(kFaceColour)};
  std::uint8_t* pixel = background.pixels();
  if (pixel == nullptr) return;
  for (int i = 0; i < background.width() * background.height(); ++i, pixel += 4) {
    const int through = 255 - pixel[3];
    for (int c = 0; c < 3; ++c) pixel[c] = static_cast<std::uint8_t>(pixel[c] + (colour[c] * through + 127) / 255);
    pixel[3] = 255;
  }
}

// The window's shape: on each row, from the first to the last pixel of the
// background that is opaque enough, so the rounded corners let the desktop
// through. Nothing when the whole background is opaque.
GdiObject OpaqueRegion(const Surface& background) {
  GdiObject region(CreateRectRgn(0, 0, 0, 0));
  bool cut = false;
  for (int y = 0; y < background.height(); ++y) {
    const std::uint8_t* row = background.pixels() + static_cast<std::size_t>(y) * background.width() * 4;
    int first = 0;
    while (first < background.width() && row[first * 4 + 3] < kOpaqueAlpha) ++first;
    int last = background.width() - 1;
    while (last >= first && row[last * 4 + 3] < kOpaqueAlpha) --last;
    if (first != 0 || last != background.width() - 1) cut = true;
    if (last < first) continue;
    GdiObject span(CreateRectRgn(first, y, last + 1, y + 1));
    CombineRgn(static_cast<HRGN>(region.get()), static_cast<HRGN>(region.get()), static_cast<HRGN>(span.get()),
               RGN_OR);
  }
  return cut ? std::move(region) : GdiObject();
}

// Made once for each background and size and kept for the life of the
// process: the wizard's pages share two backgrounds, and each load of a page
// would otherwise resample its background again.
const Look& LookOf(const WindowDesign& design) {
  using Key = std::tuple<ByteView (*)(), int, int>;
  static std::map<Key, Look> looks;
  const Key key{design.background, design.width, design.height};
  if (const auto found = looks.find(key); found != looks.end()) return found->second;
  const std::optional<Surface> background = Surface::FromFile(design.background());
  Surface face =
      background ? Stretch(*background, design.width, design.height) : Surface::Blank(design.width, design.height);
  GdiObject shape = OpaqueRegion(face);
  LayOnFaceColour(face);
  return looks.emplace(key, Look{std::move(face), std::move(shape)}).first->second;
}

// A copy of the look's shape for one window, which the system then owns.
void GiveShape(HWND window, const Look& look) {
  if (!look.shape) return;
  GdiObject region(CreateRectRgn(0, 0, 0, 0));
  CombineRgn(static_cast<HRGN>(region.get()), static_cast<HRGN>(look.shape.get()), nullptr, RGN_COPY);
  if (SetWindowRgn(window, static_cast<HRGN>(region.get()), FALSE)) region.release();
}

void PaintFace(HWND window, HDC dc) {
  const Frame* frame = static_cast<const Frame*>(AttachedObject(window));
  CopyAt(frame->look.face, dc, POINT{0, 0});
}

// Every press on the background, outside the controls (which take their
// own presses), moves the window as a caption would. Windows hands a press
// on a disabled control to the frame: it must not move the window either.
LRESULT HitTest(HWND window, WPARAM wParam, LPARAM lParam) {
  const LRESULT hit = DefWindowProcA(window, WM_NCHITTEST, wParam, lParam);
  if (hit != HTCLIENT) return hit;
  POINT point{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
  ScreenToClient(window, &point);
  const HWND child = ChildWindowFromPointEx(window, point, CWP_SKIPINVISIBLE | CWP_SKIPTRANSPARENT);
  return (child == nullptr || child == window) ? HTCAPTION : HTCLIENT;
}

LRESULT CALLBACK FrameProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) AttachObject(window, reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams);
  Frame* frame = static_cast<Frame*>(AttachedObject(window));
  if (!frame) return DefWindowProcA(window, message, wParam, lParam);
  switch (message) {
    case WM_NCHITTEST:
      return HitTest(window, wParam, lParam);
    case WM_NCLBUTTONDBLCLK:
      return 0;  // a double click on a caption would maximise; the frame has a fixed size
    case WM_ERASEBKGND:
      return 1;
    case WM_PAINT: {
      PaintScope paint(window);
      PaintFace(window, paint.dc());
      return 0;
    }
    case WM_PRINTCLIENT:
      PaintFace(window, reinterpret_cast<HDC>(wParam));
      return 0;
    case WM_CLOSE:
      Raise(frame->callbacks.closeRequested);
      return 0;
    case kDestroyRequest:
      Raise(frame->callbacks.destroyRequested);
      return 0;
    case WM_DESTROY:
      // The controls are destroyed after their frame has had this message.
      ForgetDesignNames(window);
      return DefWindowProcA(window, message, wParam, lParam);
    case WM_NCDESTROY: {
      std::unique_ptr<Frame> gone(frame);
      AttachObject(window, nullptr);
      Raise(gone->callbacks.destroyed);
      return DefWindowProcA(window, message, wParam, lParam);
    }
    default:
      return DefWindowProcA(window, message, wParam, lParam);
  }
}

// Once: every page change makes a frame, and loading the icon is not cheap.
void RegisterFrameClass() {
  [[maybe_unused]] static const bool registered = [] {
    // No icon in a program without the resource.
    RegisterKitClass(kFrameClass, FrameProcedure, LoadIconA(GetModuleHandleA(nullptr), kIconName));
    return true;
  }();
}

// The close control's images: normal, under the pointer, pressed.
const std::array<Surface, 3>& CloseImages() {
  static const std::array<Surface, 3> images{*Surface::FromFile(art_close_1()), *Surface::FromFile(art_close_2()),
                                             *Surface::FromFile(art_close_3())};
  return images;
}

const Surface& CloseImage(const ClickTracker& tracker) {
  if (tracker.pressed()) return CloseImages()[2];
  return CloseImages()[tracker.hovered() ? 1 : 0];
}

LRESULT CALLBACK CloseProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* tracker = static_cast<ClickTracker*>(AttachedObject(window));
  if (!tracker) return DefWindowProcA(window, message, wParam, lParam);
  const auto draw = [tracker](HDC dc, const RECT& client, COLORREF) { CloseImage(*tracker).DrawStretched(dc, client); };
  switch (message) {
    case WM_ERASEBKGND:
      return 1;
    case WM_PAINT: {
      PaintScope paint(window);
      PaintOverFace(window, paint.dc(), draw);
      return 0;
    }
    case WM_PRINTCLIENT:
      PaintOverFace(window, reinterpret_cast<HDC>(wParam), draw);
      return 0;
    case WM_NCDESTROY:
      AttachObject(window, nullptr);
      delete tracker;
      return DefWindowProcA(window, message, wParam, lParam);
    default:
      switch (tracker->Handle(window, message, lParam)) {
        case ClickTracker::Outcome::Nothing:
          return DefWindowProcA(window, message, wParam, lParam);
        case ClickTracker::Outcome::Redraw:
          InvalidateRect(window, nullptr, FALSE);
          return 0;
        case ClickTracker::Outcome::Click:
          InvalidateRect(window, nullptr, FALSE);
          // Last: the close request may destroy this very window.
          SendMessageA(GetParent(window), WM_CLOSE, 0, 0);
          return 0;
      }
      return 0;
  }
}

}  // namespace

HWND CreateCloseControl(HWND parent, POINT at) {
  RegisterKitClass(kCloseClass, CloseProcedure);
  HWND window = CreateWindowExA(0, kCloseClass, "", WS_CHILD | WS_CLIPSIBLINGS, at.x, at.y, kCloseSize, kCloseSize,
                                parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kCloseControlId)),
                                GetModuleHandleA(nullptr), nullptr);
  AttachObject(window, new ClickTracker());
  ShowWindow(window, SW_SHOWNA);
  return window;
}

HWND CreateFrame(const WindowDesign& design, int left, int top, FrameCallbacks callbacks) {
  RegisterFrameClass();
  const Look& look = LookOf(design);
  // From WM_NCCREATE on the window owns its frame and frees it on WM_NCDESTROY.
  auto* frame = new Frame{std::move(callbacks), look};
  HWND window = CreateWindowExA(kFrameExStyle, kFrameClass, kFrameTitle, kFrameStyle, left, top, design.width,
                                design.height, nullptr, nullptr, GetModuleHandleA(nullptr), frame);
  if (!window) {
    // Only a failure before WM_NCCREATE is possible: the procedure never refuses creation.
    delete frame;
    return nullptr;
  }
  SetDesignName(window, design.name);
  GiveShape(window, look);
  CreateCloseControl(window, POINT{design.width - kCloseSize - kCloseRight, kCloseTop});
  return window;
}

}  // namespace kit
