// The kit's modal message box: a skinned, topmost window of its own with a
// title band, an optional picture beside the message and a row of numbered
// buttons, run by a message loop of its own on the user-interface thread.
#include "platform/message_box.h"

#include <windows.h>

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

#include "platform/embedded.h"
#include "platform/win/guards.h"
#include "platform/win/kit.h"
#include "platform/win/runtime.h"

DECLARE_EMBEDDED(art_box_background)
DECLARE_EMBEDDED(art_box_button_1)
DECLARE_EMBEDDED(art_box_button_2)
DECLARE_EMBEDDED(art_close_1)
DECLARE_EMBEDDED(art_close_2)
DECLARE_EMBEDDED(art_close_3)

namespace {

constexpr char kBoxClass[] = "ExMessageBox";
constexpr char kButtonClass[] = "ExBoxButton";
constexpr char kCloseClass[] = "ExBoxClose";

// The skin is drawn for a 360 x 180 box: a title band at the top, a lower
// band for the button row, rounded corners. A box grows beyond that size
// only when its message or its button row needs the room.
constexpr int kMinimumWidth = 360;
constexpr int kMinimumHeight = 180;
constexpr int kBandHeight = 32;
constexpr int kFooterHeight = 46;
constexpr int kCornerDiameter = 18;
constexpr int kMargin = 16;
constexpr int kTitleIndent = 14;
constexpr int kPictureGap = 8;
constexpr int kButtonWidth = 88;
constexpr int kButtonHeight = 30;
constexpr int kButtonGap = 10;
constexpr int kCloseSize = 30;
constexpr int kCloseInset = 4;

// Shows only in the anti-aliased rim of the rounded corners.
constexpr COLORREF kFaceColour = RGB(183, 53, 49);
constexpr COLORREF kTitleColour = RGB(255, 255, 255);
constexpr COLORREF kMessageColour = RGB(92, 52, 16);
constexpr COLORREF kCaptionColour = RGB(255, 255, 255);

constexpr UINT kTitleFormat = DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX;
constexpr UINT kMessageFormat = DT_WORDBREAK | DT_EDITCONTROL | DT_NOPREFIX;
constexpr UINT kCaptionFormat = DT_SINGLELINE | DT_CENTER | DT_VCENTER | DT_NOPREFIX;

// A window destroyed when its owner goes out of scope.
struct WindowTraits {
  static HWND invalid() { return nullptr; }
  static void close(HWND window) {
    if (IsWindow(window)) DestroyWindow(window);
  }
};
using Window = UniqueHandle<HWND, WindowTraits>;

std::uint16_t ReadLe16(ByteView bytes, std::size_t offset) {
  return static_cast<std::uint16_t>(bytes[offset] | bytes[offset + 1] << 8);
}

std::uint32_t ReadLe32(ByteView bytes, std::size_t offset) {
  return static_cast<std::uint32_t>(ReadLe16(bytes, offset)) |
         static_cast<std::uint32_t>(ReadLe16(bytes, offset + 2)) << 16;
}

// The first image of a Windows icon file: its bytes (a bitmap header with
// colour and mask, or a PNG) and its size from the directory entry.
struct IconImage {
  ByteView bits;
  int width;
  int height;
};

std::optional<IconImage> FirstIconImage(ByteView file) {
  constexpr std::size_t kHeaderSize = 6;
  constexpr std::size_t kEntrySize = 16;
  constexpr std::uint16_t kIconType = 1;
  if (file.size() < kHeaderSize + kEntrySize) return std::nullopt;
  if (ReadLe16(file, 0) != 0 || ReadLe16(file, 2) != kIconType || ReadLe16(file, 4) == 0) return std::nullopt;
  const ByteView entry = file.subspan(kHeaderSize, kEntrySize);
  // A size byte of 0 stands for 256 pixels.
  const int width = entry[0] == 0 ? 256 : entry[0];
  const int height = entry[1] == 0 ? 256 : entry[1];
  const std::uint32_t size = ReadLe32(entry, 8);
  const std::uint32_t offset = ReadLe32(entry, 12);
  if (offset > file.size() || size > file.size() - offset) return std::nullopt;
  return IconImage{file.subspan(offset, size), width, height};
}

Icon CreateIconFromFile(ByteView file) {
  const auto image = FirstIconImage(file);
  if (!image) return Icon();
  constexpr DWORD kIconFormatVersion = 0x00030000;
  return Icon(CreateIconFromResourceEx(const_cast<PBYTE>(image->bits.data()), static_cast<DWORD>(image->bits.size()),
                                       TRUE, kIconFormatVersion, image->width, image->height, LR_DEFAULTCOLOR));
}

// The picture beside the message: an icon file drawn as an icon, any other
// picture file through the kit's decoder.
class Picture {
 public:
  explicit Picture(ByteView file) {
    if (const auto image = FirstIconImage(file)) {
      icon_ = CreateIconFromFile(file);
      if (icon_) size_ = SIZE{image->width, image->height};
    } else if ((surface_ = kit::Surface::FromFile(file))) {
      size_ = SIZE{surface_->width(), surface_->height()};
    }
  }
  SIZE size() const { return size_; }
  void Draw(HDC dc, int left, int top) const {
    if (icon_) DrawIconEx(dc, left, top, icon_.get(), size_.cx, size_.cy, 0, nullptr, DI_NORMAL);
    if (surface_) surface_->DrawStretched(dc, RECT{left, top, left + size_.cx, top + size_.cy});
  }

 private:
  Icon icon_;
  std::optional<kit::Surface> surface_;
  SIZE size_{0, 0};
};

struct Layout {
  SIZE box{};
  RECT title{};
  RECT message{};
  POINT picture{};
  RECT close{};
  std::vector<RECT> buttons;
};

int MessageHeight(const std::string& message, int width) {
  WindowDc screen(nullptr);
  SelectedObject font(screen.get(), kit::DefaultFont());
  RECT bounds{0, 0, width, 0};
  DrawTextA(screen.get(), message.c_str(), static_cast<int>(message.size()), &bounds, kMessageFormat | DT_CALCRECT);
  return bounds.bottom - bounds.top;
}

int LineHeight() {
  WindowDc screen(nullptr);
  SelectedObject font(screen.get(), kit::DefaultFont());
  TEXTMETRICA metrics{};
  GetTextMetricsA(screen.get(), &metrics);
  return metrics.tmHeight;
}

// The picture and the message are centred between the two bands, the
// picture level with the message's first line; the buttons stand in a row
// at the right of the lower band.
Layout LayOut(const MessageBoxSettings& settings, SIZE picture) {
  Layout layout;
  const int count = static_cast<int>(settings.buttonCaptions.size());
  const int rowWidth = count == 0 ? 0 : count * kButtonWidth + (count - 1) * kButtonGap;
  const int width = std::max(kMinimumWidth, rowWidth + 2 * kMargin);
  const int pictureRoom = picture.cx == 0 ? 0 : picture.cx + kPictureGap;
  const int messageWidth = width - 2 * kMargin - pictureRoom;
  const int lineHeight = LineHeight();
  const int textHeight = std::max(lineHeight, MessageHeight(settings.message, messageWidth));
  const int blockHeight = std::max<int>(textHeight, picture.cy);
  const int height = std::max(kMinimumHeight, kBandHeight + 2 * kMargin + blockHeight + kFooterHeight);
  layout.box = SIZE{width, height};

  const int closeLeft = width - kCloseInset - kCloseSize;
  const int closeTop = (kBandHeight - kCloseSize) / 2;
  layout.close = RECT{closeLeft, closeTop, closeLeft + kCloseSize, closeTop + kCloseSize};
  layout.title = RECT{kTitleIndent, 0, closeLeft, kBandHeight};

  const int roomTop = kBandHeight + kMargin;
  const int roomHeight = height - kFooterHeight - kMargin - roomTop;
  const int blockTop = roomTop + (roomHeight - blockHeight) / 2;
  const int messageLeft = kMargin + pictureRoom;
  const int messageTop = blockTop + std::max(0, (static_cast<int>(picture.cy) - lineHeight) / 2);
  layout.message = RECT{messageLeft, messageTop, messageLeft + messageWidth, messageTop + textHeight};
  layout.picture = POINT{kMargin, blockTop + std::max(0, (lineHeight - static_cast<int>(picture.cy)) / 2)};

  const int rowLeft = width - kMargin - rowWidth;
  const int rowTop = height - kFooterHeight + (kFooterHeight - kButtonHeight) / 2;
  for (int i = 0; i < count; ++i) {
    const int left = rowLeft + i * (kButtonWidth + kButtonGap);
    layout.buttons.push_back(RECT{left, rowTop, left + kButtonWidth, rowTop + kButtonHeight});
  }
  return layout;
}

struct Skin {
  kit::Surface background;
  std::array<kit::Surface, 2> button;  // normal, pressed
  std::array<kit::Surface, 3> close;   // normal, hover, pressed
};

const Skin& BoxSkin() {
  static const Skin skin{
      kit::Surface::FromFile(art_box_background()).value(),
      {kit::Surface::FromFile(art_box_button_1()).value(), kit::Surface::FromFile(art_box_button_2()).value()},
      {kit::Surface::FromFile(art_close_1()).value(), kit::Surface::FromFile(art_close_2()).value(),
       kit::Surface::FromFile(art_close_3()).value()},
  };
  return skin;
}

void DrawText(HDC dc, const std::string& text, RECT bounds, UINT format, COLORREF colour) {
  SetTextColor(dc, colour);
  DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &bounds, format);
}

// Everything of the box that does not change while it is open, drawn once.
kit::Surface RenderFace(const MessageBoxSettings& settings, const Layout& layout, const Picture& picture) {
  kit::Surface face = kit::Surface::Blank(layout.box.cx, layout.box.cy);
  MemoryDc dc(CreateCompatibleDC(nullptr));
  SelectedObject bitmap(dc.get(), face.bitmap());
  const RECT whole{0, 0, layout.box.cx, layout.box.cy};
  GdiObject faceBrush(CreateSolidBrush(kFaceColour));
  FillRect(dc.get(), &whole, static_cast<HBRUSH>(faceBrush.get()));
  BoxSkin().background.DrawStretched(dc.get(), whole);

  SelectedObject font(dc.get(), kit::DefaultFont());
  SetBkMode(dc.get(), TRANSPARENT);
  DrawText(dc.get(), settings.title, layout.title, kTitleFormat, kTitleColour);
  picture.Draw(dc.get(), layout.picture.x, layout.picture.y);
  DrawText(dc.get(), settings.message, layout.message, kMessageFormat, kMessageColour);
  return face;
}

// The state of one open box, shared by its window procedures.
struct Box {
  kit::Surface face;
  int result = 0;
  bool closed = false;

  // Records the answer; the box's loop sees it and takes the box down.
  void Answer(int number) {
    if (closed) return;
    result = number;
    closed = true;
  }
};

Box* BoxOf(HWND window) { return reinterpret_cast<Box*>(GetWindowLongPtrA(window, GWLP_USERDATA)); }

// Copies the part of the box's face under `control` into `dc`.
void PaintBoxFace(HWND control, HDC dc, const RECT& client) {
  const HWND boxWindow = GetParent(control);
  const Box* box = BoxOf(boxWindow);
  if (box == nullptr) return;
  POINT origin{0, 0};
  MapWindowPoints(control, boxWindow, &origin, 1);
  MemoryDc source(CreateCompatibleDC(dc));
  SelectedObject bitmap(source.get(), box->face.bitmap());
  BitBlt(dc, 0, 0, client.right, client.bottom, source.get(), origin.x, origin.y, SRCCOPY);
}

// Buttons and the close control share the press tracking of a push button:
// a press followed by a release over the same control is a click. The state
// lives in the window's extra bytes.
constexpr LONG_PTR kTracking = 1;  // the press began here and the mouse is captured
constexpr LONG_PTR kPressed = 2;   // drawn pressed: tracking with the pointer over the control
constexpr LONG_PTR kHot = 4;       // the pointer is over the control

LONG_PTR PressStateOf(HWND control) { return GetWindowLongPtrA(control, 0); }

void SetPressState(HWND control, LONG_PTR state) {
  if (PressStateOf(control) == state) return;
  SetWindowLongPtrA(control, 0, state);
  InvalidateRect(control, nullptr, FALSE);
}

bool IsInside(HWND control, LPARAM position) {
  RECT client;
  GetClientRect(control, &client);
  const POINT point{static_cast<short>(LOWORD(position)), static_cast<short>(HIWORD(position))};
  return PtInRect(&client, point);
}

void TrackLeave(HWND control) {
  TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE, control, 0};
  TrackMouseEvent(&track);
}

// Handles the mouse for a pressable control; true when the message was a
// release that completed a click.
bool TrackPress(HWND control, UINT message, LPARAM lParam) {
  const LONG_PTR state = PressStateOf(control);
  switch (message) {
    case WM_LBUTTONDOWN:
      SetCapture(control);
      SetPressState(control, kTracking | kPressed | kHot);
      return false;
    case WM_MOUSEMOVE:
      if (state & kTracking) {
        SetPressState(control, IsInside(control, lParam) ? (kTracking | kPressed | kHot) : kTracking);
      } else if (!(state & kHot)) {
        TrackLeave(control);
        SetPressState(control, kHot);
      }
      return false;
    case WM_MOUSELEAVE:
      if (!(state & kTracking)) SetPressState(control, 0);
      return false;
    case WM_LBUTTONUP: {
      if (!(state & kTracking)) return false;
      const bool inside = IsInside(control, lParam);
      SetPressState(control, inside ? kHot : 0);
      ReleaseCapture();
      return inside;
    }
    case WM_CAPTURECHANGED:
      if (state & kTracking) SetPressState(control, 0);
      return false;
    default:
      return false;
  }
}

bool IsMouseMessage(UINT message) {
  return message == WM_LBUTTONDOWN || message == WM_MOUSEMOVE || message == WM_MOUSELEAVE ||
         message == WM_LBUTTONUP || message == WM_CAPTURECHANGED;
}

// Draws a control into an off-screen copy first, so that the face, the skin
// image and the caption reach the screen in one step.
template <typename DrawFunction>
void PaintBuffered(HWND control, DrawFunction draw) {
  PaintScope paint(control);
  RECT client;
  GetClientRect(control, &client);
  kit::Surface buffer = kit::Surface::Blank(client.right, client.bottom);
  MemoryDc dc(CreateCompatibleDC(paint.dc()));
  SelectedObject bitmap(dc.get(), buffer.bitmap());
  PaintBoxFace(control, dc.get(), client);
  draw(dc.get(), client);
  BitBlt(paint.dc(), 0, 0, client.right, client.bottom, dc.get(), 0, 0, SRCCOPY);
}

void PaintButton(HWND button) {
  PaintBuffered(button, [button](HDC dc, const RECT& client) {
    const bool pressed = PressStateOf(button) & kPressed;
    BoxSkin().button[pressed ? 1 : 0].DrawStretched(dc, client);
    char caption[256] = {};
    const int length = GetWindowTextA(button, caption, sizeof(caption));
    SelectedObject font(dc, kit::DefaultFont());
    SetBkMode(dc, TRANSPARENT);
    DrawText(dc, std::string(caption, length), client, kCaptionFormat, kCaptionColour);
  });
}

void PaintClose(HWND close) {
  PaintBuffered(close, [close](HDC dc, const RECT& client) {
    const LONG_PTR state = PressStateOf(close);
    const int image = (state & kPressed) ? 2 : (state & kHot) ? 1 : 0;
    BoxSkin().close[image].DrawStretched(dc, client);
  });
}

LRESULT CALLBACK ButtonProcedure(HWND button, UINT message, WPARAM wParam, LPARAM lParam) {
  if (IsMouseMessage(message)) {
    if (TrackPress(button, message, lParam)) {
      SendMessageA(GetParent(button), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(button), BN_CLICKED),
                   reinterpret_cast<LPARAM>(button));
    }
    return 0;
  }
  switch (message) {
    case WM_PAINT:
      PaintButton(button);
      return 0;
    case WM_ERASEBKGND:
      return 1;
    default:
      return DefWindowProcA(button, message, wParam, lParam);
  }
}

// The close control closes the box as the system's close request does.
LRESULT CALLBACK CloseProcedure(HWND close, UINT message, WPARAM wParam, LPARAM lParam) {
  if (IsMouseMessage(message)) {
    if (TrackPress(close, message, lParam)) SendMessageA(GetParent(close), WM_CLOSE, 0, 0);
    return 0;
  }
  switch (message) {
    case WM_PAINT:
      PaintClose(close);
      return 0;
    case WM_ERASEBKGND:
      return 1;
    default:
      return DefWindowProcA(close, message, wParam, lParam);
  }
}

LRESULT CALLBACK BoxProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    const auto* create = reinterpret_cast<const CREATESTRUCTA*>(lParam);
    SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  Box* box = BoxOf(window);
  switch (message) {
    case WM_PAINT: {
      PaintScope paint(window);
      if (box == nullptr) return 0;
      MemoryDc source(CreateCompatibleDC(paint.dc()));
      SelectedObject bitmap(source.get(), box->face.bitmap());
      BitBlt(paint.dc(), 0, 0, box->face.width(), box->face.height(), source.get(), 0, 0, SRCCOPY);
      return 0;
    }
    case WM_ERASEBKGND:
      return 1;
    case WM_NCHITTEST: {
      // The title band moves the box, as a caption would.
      POINT point{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
      ScreenToClient(window, &point);
      return point.y < kBandHeight ? HTCAPTION : HTCLIENT;
    }
    case WM_COMMAND:
      if (box != nullptr && HIWORD(wParam) == BN_CLICKED) box->Answer(LOWORD(wParam));
      return 0;
    case WM_KEYDOWN:
      if (wParam != VK_ESCAPE) break;
      SendMessageA(window, WM_CLOSE, 0, 0);
      return 0;
    case WM_CLOSE:
      // Closing without choosing a button leaves the result at 0.
      if (box != nullptr) box->Answer(0);
      return 0;
    case WM_DESTROY:
      if (box != nullptr) box->Answer(0);
      return 0;
    case WM_NCDESTROY:
      SetWindowLongPtrA(window, GWLP_USERDATA, 0);
      break;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

void RegisterClasses() {
  static const bool registered = [] {
    const HINSTANCE instance = GetModuleHandleA(nullptr);
    const HCURSOR arrow = LoadCursorA(nullptr, IDC_ARROW);
    WNDCLASSEXA box{};
    box.cbSize = sizeof(box);
    box.lpfnWndProc = BoxProcedure;
    box.hInstance = instance;
    box.hCursor = arrow;
    box.lpszClassName = kBoxClass;
    RegisterClassExA(&box);
    WNDCLASSEXA button{};
    button.cbSize = sizeof(button);
    button.lpfnWndProc = ButtonProcedure;
    button.cbWndExtra = sizeof(LONG_PTR);
    button.hInstance = instance;
    button.hCursor = arrow;
    button.lpszClassName = kButtonClass;
    RegisterClassExA(&button);
    WNDCLASSEXA close = button;
    close.lpfnWndProc = CloseProcedure;
    close.lpszClassName = kCloseClass;
    RegisterClassExA(&close);
    return true;
  }();
  (void)registered;
}

HWND CreateChild(HWND box, const char* className, const char* text, const RECT& rect, int id) {
  return CreateWindowExA(0, className, text, WS_CHILD | WS_VISIBLE, rect.left, rect.top, rect.right - rect.left,
                         rect.bottom - rect.top, box, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                         GetModuleHandleA(nullptr), nullptr);
}

// The other top-level windows of the thread that are enabled when the box
// opens are disabled while it is open; windows that were disabled already
// are left alone, and only those disabled here are enabled again.
class DisabledWindows {
 public:
  explicit DisabledWindows(HWND box) : box_(box) {
    EnumThreadWindows(GetCurrentThreadId(), CollectEnabled, reinterpret_cast<LPARAM>(this));
    for (const HWND window : windows_) EnableWindow(window, FALSE);
  }
  DisabledWindows(const DisabledWindows&) = delete;
  DisabledWindows& operator=(const DisabledWindows&) = delete;
  ~DisabledWindows() {
    for (const HWND window : windows_) {
      if (IsWindow(window)) EnableWindow(window, TRUE);
    }
  }

 private:
  static BOOL CALLBACK CollectEnabled(HWND window, LPARAM context) {
    auto* self = reinterpret_cast<DisabledWindows*>(context);
    if (window != self->box_ && IsWindowEnabled(window)) self->windows_.push_back(window);
    return TRUE;
  }

  HWND box_;
  std::vector<HWND> windows_;
};

// Runs the thread's messages through the runtime's dispatch until the box
// is answered or gone. A quit message ends the box too; its exit code is
// returned so that it can be posted again for the main loop.
std::optional<int> RunBoxLoop(const Box& box, HWND window) {
  MSG message;
  while (!box.closed && IsWindow(window)) {
    if (GetMessageA(&message, nullptr, 0, 0) == 0) return static_cast<int>(message.wParam);
    runtime::DispatchRetrievedMessage(message);
  }
  return std::nullopt;
}

}  // namespace

int exui_xinxikuangEX_qitamingling(const MessageBoxSettings& settings) {
  RegisterClasses();
  const Picture picture(settings.picture);
  const Layout layout = LayOut(settings, picture.size());
  Box box{RenderFace(settings, layout, picture)};
  const Icon windowIcon = CreateIconFromFile(settings.windowIcon);

  // The primary screen's full size; C division drops the remainder.
  const int left = (GetSystemMetrics(SM_CXSCREEN) - layout.box.cx) / 2;
  const int top = (GetSystemMetrics(SM_CYSCREEN) - layout.box.cy) / 2;
  const Window window(CreateWindowExA(WS_EX_TOPMOST, kBoxClass, settings.title.c_str(),
                                      WS_POPUP | WS_CLIPCHILDREN | WS_SYSMENU, left, top, layout.box.cx,
                                      layout.box.cy, nullptr, nullptr, GetModuleHandleA(nullptr), &box));
  if (!window) return 0;
  // The system owns the region from here on.
  SetWindowRgn(window.get(),
               CreateRoundRectRgn(0, 0, layout.box.cx + 1, layout.box.cy + 1, kCornerDiameter, kCornerDiameter),
               FALSE);
  if (windowIcon) {
    SendMessageA(window.get(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(windowIcon.get()));
    SendMessageA(window.get(), WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(windowIcon.get()));
  }
  CreateChild(window.get(), kCloseClass, "", layout.close, 0);
  for (std::size_t i = 0; i < settings.buttonCaptions.size(); ++i) {
    CreateChild(window.get(), kButtonClass, settings.buttonCaptions[i].c_str(), layout.buttons[i],
                static_cast<int>(i + 1));
  }

  std::optional<int> quit;
  {
    // Leaving this scope enables the other windows again before the box is
    // destroyed, so that activation returns to them.
    const DisabledWindows disabled(window.get());
    ShowWindow(window.get(), SW_SHOW);
    SetForegroundWindow(window.get());
    SetFocus(window.get());
    quit = RunBoxLoop(box, window.get());
  }
  const int result = box.result;
  if (quit) PostQuitMessage(*quit);
  return result;
}
