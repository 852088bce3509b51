// What every control has: its window, visibility, the disabled state, the
// caption held as window text; and what the kit's windows share (painting
// over the frame's face, clicks, text).
#include <cstring>
#include <vector>

#include "platform/win/kit_internal.h"

namespace kit {
namespace {

constexpr int kObjectSlot = 0;  // offset of the object pointer in a kit window's extra bytes

// Kinds whose caption or content is their window text.
bool HasText(ControlKind kind) {
  switch (kind) {
    case ControlKind::Button:
    case ControlKind::Choicebox:
    case ControlKind::Editbox:
    case ControlKind::Label:
      return true;
    default:
      return false;
  }
}

bool PointInClient(HWND window, LPARAM lParam) {
  RECT client;
  GetClientRect(window, &client);
  const POINT point{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
  return PtInRect(&client, point) != FALSE;
}

// Dark ink on a light face, light ink on a dark one, after the face's mean
// luminance.
COLORREF InkOver(const Surface& face) {
  const std::size_t count = static_cast<std::size_t>(face.width()) * face.height();
  double luminance = 0;
  const std::uint8_t* pixel = face.pixels();
  for (std::size_t i = 0; i < count; ++i, pixel += 4) {
    luminance += 0.114 * pixel[0] + 0.587 * pixel[1] + 0.299 * pixel[2];
  }
  return luminance / count >= 128 ? kDarkInk : kLightInk;
}

BOOL CALLBACK ForgetChildsDesignName(HWND child, LPARAM) {
  ForgetDesignName(child);
  return TRUE;
}

}  // namespace

Control::Control(const ControlDesign& design, HWND handle) : design_(design), handle_(handle) {}

// A window that its frame took along has given its name back already.
Control::~Control() {
  if (!IsWindow(handle_)) return;
  ForgetDesignName(handle_);
  DestroyWindow(handle_);
}

int Control::ReadInt(IntProperty property) const {
  switch (property) {
    case IntProperty::Visible:
      // The control's own flag: IsWindowVisible would also answer for the frame.
      return (GetWindowLongPtrA(handle_, GWL_STYLE) & WS_VISIBLE) ? 1 : 0;
    case IntProperty::Disabled:
      return IsWindowEnabled(handle_) ? 0 : 1;
    default:
      ReportRuntimeError(kTypeMismatchError);
  }
}

void Control::WriteInt(IntProperty property, int value) {
  switch (property) {
    case IntProperty::Visible:
      ShowWindow(handle_, value ? SW_SHOWNA : SW_HIDE);
      // The frame repaints what a hidden control uncovered, also at once.
      UpdateWindow(GetParent(handle_));
      Refresh();
      return;
    case IntProperty::Disabled:
      EnableWindow(handle_, value ? FALSE : TRUE);
      Refresh();
      return;
    default:
      ReportRuntimeError(kTypeMismatchError);
  }
}

std::string Control::ReadText() const {
  if (!HasText(design_.kind)) ReportRuntimeError(kTypeMismatchError);
  return WindowText(handle_);
}

void Control::WriteText(const std::string& value) {
  if (!HasText(design_.kind)) ReportRuntimeError(kTypeMismatchError);
  SetWindowTextA(handle_, value.c_str());
  Refresh();
}

void Control::WritePicture(ByteView) { ReportRuntimeError(kTypeMismatchError); }

void Control::Refresh() {
  // No erasing: every kind paints each of its pixels.
  RedrawWindow(handle_, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

void RegisterKitClass(const char* name, WNDPROC procedure, HICON icon, UINT style) {
  const HINSTANCE instance = GetModuleHandleA(nullptr);
  WNDCLASSEXA existing{};
  existing.cbSize = sizeof(existing);
  if (GetClassInfoExA(instance, name, &existing)) return;
  WNDCLASSEXA windowClass{};
  windowClass.cbSize = sizeof(windowClass);
  windowClass.style = style;
  windowClass.lpfnWndProc = procedure;
  windowClass.cbWndExtra = sizeof(LONG_PTR);
  windowClass.hInstance = instance;
  windowClass.hIcon = icon;
  windowClass.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
  windowClass.lpszClassName = name;
  RegisterClassExA(&windowClass);
}

void AttachObject(HWND window, void* object) {
  SetWindowLongPtrA(window, kObjectSlot, reinterpret_cast<LONG_PTR>(object));
}

void SetDesignName(HWND window, const char* name) {
  SetPropA(window, kDesignNameProperty, reinterpret_cast<HANDLE>(static_cast<UINT_PTR>(GlobalAddAtomA(name))));
}

void ForgetDesignName(HWND window) {
  const auto atom = static_cast<ATOM>(reinterpret_cast<UINT_PTR>(RemovePropA(window, kDesignNameProperty)));
  if (atom != 0) GlobalDeleteAtom(atom);
}

void ForgetDesignNames(HWND frame) {
  ForgetDesignName(frame);
  EnumChildWindows(frame, ForgetChildsDesignName, 0);
}

void* AttachedObject(HWND window) { return reinterpret_cast<void*>(GetWindowLongPtrA(window, kObjectSlot)); }

HWND CreateChildWindow(const char* className, DWORD extraStyle, HWND frame, const ControlDesign& design, int id) {
  const DesignRect& rect = design.rect;
  return CreateWindowExA(0, className, design.text, WS_CHILD | WS_CLIPSIBLINGS | extraStyle, rect.left, rect.top,
                         rect.width, rect.height, frame, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                         GetModuleHandleA(nullptr), nullptr);
}

bool AcceptsInput(HWND window) { return IsWindowVisible(window) && IsWindowEnabled(window); }

SkinnedControl::~SkinnedControl() {
  if (IsWindow(handle())) AttachObject(handle(), nullptr);
}

LRESULT SkinnedControl::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_ERASEBKGND:
      return 1;  // the paint covers every pixel
    case WM_PAINT: {
      PaintScope paint(handle());
      Paint(paint.dc());
      return 0;
    }
    case WM_PRINTCLIENT:
      Paint(reinterpret_cast<HDC>(wParam));
      return 0;
    case WM_NCDESTROY:
      AttachObject(handle(), nullptr);
      return DefWindowProcA(handle(), message, wParam, lParam);
    default:
      return OnMessage(message, wParam, lParam);
  }
}

LRESULT SkinnedControl::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcA(handle(), message, wParam, lParam);
}

void PaintFrameFace(HWND control, HDC dc) {
  RECT client;
  GetClientRect(control, &client);
  // What shows when the parent paints no face of its own.
  FillRect(dc, &client, GetSysColorBrush(COLOR_3DFACE));
  HWND parent = GetParent(control);
  POINT origin{0, 0};
  MapWindowPoints(control, parent, &origin, 1);
  POINT previous;
  SetWindowOrgEx(dc, origin.x, origin.y, &previous);
  SendMessageA(parent, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
  SetWindowOrgEx(dc, previous.x, previous.y, nullptr);
}

void SkinnedControl::DrawBase(HDC, const RECT&) const {}

// A hidden control shows nothing; it is painted when it is shown. A paint
// that the system still has waiting for the control draws the same state
// again: not worth a call to the window manager for each written value.
void SkinnedControl::Refresh() {
  if (!IsWindowVisible(handle())) return;
  const WindowDc dc(handle());
  if (dc.get() != nullptr) Paint(dc.get());
}

void SkinnedControl::Paint(HDC target) {
  canvas_.Paint(
      handle(), target, [this](HDC dc, const RECT& client, COLORREF ink) { Draw(dc, client, ink); },
      [this](HDC dc, const RECT& client) { DrawBase(dc, client); });
}

void PaintOverFace(HWND window, HDC dc, const DrawFunction& draw) { Canvas().Paint(window, dc, draw); }

void Canvas::Paint(HWND window, HDC target, const DrawFunction& draw, const BaseFunction& base) {
  RECT place;
  GetClientRect(window, &place);
  if (place.right <= 0 || place.bottom <= 0) return;
  const RECT client = place;
  MapWindowPoints(window, GetParent(window), reinterpret_cast<POINT*>(&place), 2);
  if (!dc_ || !EqualRect(&place, &place_)) Take(window, place, base);
  if (!dc_) return;
  GdiFlush();  // what GDI drew into the buffer is in its pixels before they are overwritten
  std::memcpy(buffer_.pixels(), face_.pixels(), static_cast<std::size_t>(client.right) * client.bottom * 4);
  draw(dc_.get(), client, ink_);
  BitBlt(target, 0, 0, client.right, client.bottom, dc_.get(), 0, 0, SRCCOPY);
}

void Canvas::Take(HWND window, const RECT& place, const BaseFunction& base) {
  dc_.reset();
  const int width = place.right - place.left;
  const int height = place.bottom - place.top;
  face_ = Surface::Blank(width, height);
  buffer_ = Surface::Blank(width, height);
  if (!face_.pixels() || !buffer_.pixels()) return;
  const MemoryDc dc(CreateCompatibleDC(nullptr));
  const SelectedObject selected(dc.get(), face_.bitmap());
  PaintFrameFace(window, dc.get());
  GdiFlush();  // the face must be in the pixels before they are read
  ink_ = InkOver(face_);
  if (base) base(dc.get(), RECT{0, 0, width, height});
  GdiFlush();
  dc_.reset(CreateCompatibleDC(nullptr));
  SelectObject(dc_.get(), buffer_.bitmap());
  SelectObject(dc_.get(), DefaultFont());
  place_ = place;
}

ClickTracker::Outcome ClickTracker::Handle(HWND window, UINT message, LPARAM lParam) {
  switch (message) {
    case WM_LBUTTONDOWN:
      if (!AcceptsInput(window)) return Outcome::Nothing;
      down_ = true;
      over_ = true;
      SetCapture(window);
      return Outcome::Redraw;
    case WM_MOUSEMOVE: {
      if (!leaveTracked_) {
        TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE, window, 0};
        leaveTracked_ = TrackMouseEvent(&track) != FALSE;
      }
      const bool over = PointInClient(window, lParam);
      if (over == over_) return Outcome::Nothing;
      over_ = over;
      return Outcome::Redraw;
    }
    case WM_MOUSELEAVE:
      leaveTracked_ = false;
      // While the button is held the capture reports where the pointer is.
      if (down_ || !over_) return Outcome::Nothing;
      over_ = false;
      return Outcome::Redraw;
    case WM_LBUTTONUP: {
      const bool wasDown = down_;
      down_ = false;
      over_ = PointInClient(window, lParam);
      if (GetCapture() == window) ReleaseCapture();
      return wasDown && over_ ? Outcome::Click : Outcome::Redraw;
    }
    case WM_CAPTURECHANGED:
      // Another window took the mouse away mid-press: no click.
      if (!down_) return Outcome::Nothing;
      down_ = false;
      return Outcome::Redraw;
    default:
      return Outcome::Nothing;
  }
}

std::string WindowText(HWND window) {
  std::vector<char> buffer(static_cast<std::size_t>(GetWindowTextLengthA(window)) + 1);
  const int length = GetWindowTextA(window, buffer.data(), static_cast<int>(buffer.size()));
  return std::string(buffer.data(), static_cast<std::size_t>(length));
}

}  // namespace kit
