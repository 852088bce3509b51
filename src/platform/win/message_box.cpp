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
#include "platform/little_endian.h"
#include "platform/win/guards.h"
#include "platform/win/kit_internal.h"
#include "platform/win/runtime.h"

DECLARE_EMBEDDED(art_box_background)
DECLARE_EMBEDDED(art_box_button_1)
DECLARE_EMBEDDED(art_box_button_2)

namespace {

constexpr char kBoxClass[] = "ExMessageBox";
constexpr char kButtonClass[] = "ExBoxButton";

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
constexpr int kCloseSize = 30;  // the kit's close control
constexpr int kCloseInset = 4;

// Shows only in the anti-aliased rim of the rounded corners.
constexpr COLORREF kFaceColour = RGB(183, 53, 49);
constexpr COLORREF kTitleColour = RGB(255, 255, 255);
constexpr COLORREF kMessageColour = RGB(92, 52, 16);
constexpr COLORREF kCaptionColour = RGB(255, 255, 255);

constexpr UINT kTitleFormat = DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX;
constexpr UINT kMessageFormat = DT_WORDBREAK | DT_EDITCONTROL | DT_NOPREFIX;
constexpr UINT kCaptionFormat = DT_SINGLELINE | DT_CENTER | DT_VCENTER | DT_NOPREFIX;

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
  POINT close{};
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
  layout.close = POINT{closeLeft, closeTop};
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
};

const Skin& BoxSkin() {
  static const Skin skin{
      kit::Surface::FromFile(art_box_background()).value(),
      {kit::Surface::FromFile(art_box_button_1()).value(), kit::Surface::FromFile(art_box_button_2()).value()},
  };
  return skin;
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

  kit::DrawKitText(dc.get(), settings.title, layout.title, kTitleFormat, kTitleColour);
  picture.Draw(dc.get(), layout.picture.x, layout.picture.y);
  kit::DrawKitText(dc.get(), settings.message, layout.message, kMessageFormat, kMessageColour);
  return face;
}

// The state of one open box, shared by its window procedures. It outlives
// the box's window and with it every child that points into it.
struct Box {
  kit::Surface face;
  std::vector<kit::ClickTracker> buttons;  // the press on each button, in button order
  int result = 0;
  bool closed = false;

  // Records the answer; the box's loop sees it and takes the box down.
  void Answer(int number) {
    if (closed) return;
    result = number;
    closed = true;
  }
};

Box* BoxOf(HWND window) { return static_cast<Box*>(kit::AttachedObject(window)); }

void PaintFace(const Box& box, HDC dc) {
  MemoryDc source(CreateCompatibleDC(dc));
  SelectedObject bitmap(source.get(), box.face.bitmap());
  BitBlt(dc, 0, 0, box.face.width(), box.face.height(), source.get(), 0, 0, SRCCOPY);
}

void PaintButton(HWND button, const kit::ClickTracker& tracker, HDC dc) {
  kit::PaintOverFace(button, dc, [button, &tracker](HDC buffer, const RECT& client, COLORREF) {
    BoxSkin().button[tracker.pressed() ? 1 : 0].DrawStretched(buffer, client);
    kit::DrawKitText(buffer, kit::WindowText(button), client, kCaptionFormat, kCaptionColour);
  });
}

// A click reports the button to the box as a push button's click does.
LRESULT TrackButton(HWND button, kit::ClickTracker& tracker, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (tracker.Handle(button, message, lParam)) {
    case kit::ClickTracker::Outcome::Nothing:
      return DefWindowProcA(button, message, wParam, lParam);
    case kit::ClickTracker::Outcome::Redraw:
      InvalidateRect(button, nullptr, FALSE);
      return 0;
    case kit::ClickTracker::Outcome::Click:
      InvalidateRect(button, nullptr, FALSE);
      SendMessageA(GetParent(button), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(button), BN_CLICKED),
                   reinterpret_cast<LPARAM>(button));
      return 0;
  }
  return 0;
}

LRESULT CALLBACK ButtonProcedure(HWND button, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* tracker = static_cast<kit::ClickTracker*>(kit::AttachedObject(button));
  if (tracker == nullptr) return DefWindowProcA(button, message, wParam, lParam);
  switch (message) {
    case WM_PAINT: {
      PaintScope paint(button);
      PaintButton(button, *tracker, paint.dc());
      return 0;
    }
    case WM_ERASEBKGND:
      return 1;
    default:
      return TrackButton(button, *tracker, message, wParam, lParam);
  }
}

LRESULT CALLBACK BoxProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    kit::AttachObject(window, reinterpret_cast<const CREATESTRUCTA*>(lParam)->lpCreateParams);
  }
  Box* box = BoxOf(window);
  switch (message) {
    case WM_PAINT: {
      PaintScope paint(window);
      if (box != nullptr) PaintFace(*box, paint.dc());
      return 0;
    }
    case WM_PRINTCLIENT:
      // The controls draw themselves over this.
      if (box != nullptr) PaintFace(*box, reinterpret_cast<HDC>(wParam));
      return 0;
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
      kit::AttachObject(window, nullptr);
      break;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

void RegisterClasses() {
  kit::RegisterKitClass(kBoxClass, BoxProcedure);
  kit::RegisterKitClass(kButtonClass, ButtonProcedure);
}

// The button's tracker is attached before the button is shown, so that its
// first paint and its first press already find it.
void CreateButton(HWND box, const std::string& caption, const RECT& rect, int id, kit::ClickTracker& tracker) {
  const HWND button = CreateWindowExA(0, kButtonClass, caption.c_str(), WS_CHILD, rect.left, rect.top,
                                      rect.right - rect.left, rect.bottom - rect.top, box,
                                      reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleA(nullptr),
                                      nullptr);
  kit::AttachObject(button, &tracker);
  ShowWindow(button, SW_SHOWNA);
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
  Box box{RenderFace(settings, layout, picture), std::vector<kit::ClickTracker>(settings.buttonCaptions.size())};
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
  kit::CreateCloseControl(window.get(), layout.close);
  for (std::size_t i = 0; i < settings.buttonCaptions.size(); ++i) {
    CreateButton(window.get(), settings.buttonCaptions[i], layout.buttons[i], static_cast<int>(i + 1), box.buttons[i]);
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
