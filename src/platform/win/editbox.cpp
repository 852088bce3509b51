// EditboxEx: the system's edit control in the kit's font, with a thin grey
// border of the kit's own (the edit control would draw a black one, on
// some systems inside its text area) and a single-line box's text centred
// in its height. Its content is its window text, which the base control
// reads and writes.
#include "platform/win/kit_internal.h"

namespace kit {
namespace {

constexpr char kEditClass[] = "EDIT";
constexpr int kTextMargin = 3;  // pixels between the border and the text, left and right
constexpr int kBorderWidth = 1;
constexpr COLORREF kBorder = RGB(0xA8, 0xA8, 0xA8);

// The edit control's own procedure, the same for every edit box.
WNDPROC systemProcedure = nullptr;

// Multi-line boxes wrap their long lines at the box's width (no horizontal
// scrolling) and scroll vertically; a single-line box scrolls sideways.
DWORD EditStyle(bool multiline) {
  constexpr DWORD kCommon = WS_TABSTOP;
  return multiline ? kCommon | ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN | WS_VSCROLL : kCommon | ES_AUTOHSCROLL;
}

bool IsSingleLine(HWND window) { return (GetWindowLongPtrA(window, GWL_STYLE) & ES_MULTILINE) == 0; }

int LineHeight(HWND window) {
  WindowDc dc(window);
  SelectedObject font(dc.get(), DefaultFont());
  TEXTMETRICA metrics{};
  GetTextMetricsA(dc.get(), &metrics);
  return metrics.tmHeight;
}

// Leaves room for the border and moves a single-line box's text area down
// to the middle of its height; the edit control itself would keep it at
// the top.
void FitTextArea(HWND window, RECT& client) {
  InflateRect(&client, -kBorderWidth, -kBorderWidth);
  if (!IsSingleLine(window)) return;
  const int spare = (client.bottom - client.top) - LineHeight(window);
  if (spare <= 0) return;
  client.top += spare / 2;
  client.bottom -= spare - spare / 2;
}

// The whole window's DC, non-client area included.
class WholeWindowDc {
 public:
  explicit WholeWindowDc(HWND window) : window_(window), dc_(GetWindowDC(window)) {}
  WholeWindowDc(const WholeWindowDc&) = delete;
  WholeWindowDc& operator=(const WholeWindowDc&) = delete;
  ~WholeWindowDc() { ReleaseDC(window_, dc_); }
  HDC get() const { return dc_; }

 private:
  HWND window_;
  HDC dc_;
};

// The frame around the text area, outside it: the system's own painting
// (the scroll bar) comes on top of the background, the border on top of both.
void PaintBackground(HWND window, HDC dc, const RECT& whole) {
  RECT client;
  GetClientRect(window, &client);
  POINT origin{0, 0};
  ClientToScreen(window, &origin);
  RECT screen;
  GetWindowRect(window, &screen);
  OffsetRect(&client, origin.x - screen.left, origin.y - screen.top);
  const int saved = SaveDC(dc);
  ExcludeClipRect(dc, client.left, client.top, client.right, client.bottom);
  FillRect(dc, &whole, GetSysColorBrush(IsWindowEnabled(window) ? COLOR_WINDOW : COLOR_3DFACE));
  RestoreDC(dc, saved);
}

void PaintFrame(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  RECT screen;
  GetWindowRect(window, &screen);
  const RECT whole{0, 0, screen.right - screen.left, screen.bottom - screen.top};
  {
    WholeWindowDc dc(window);
    PaintBackground(window, dc.get(), whole);
  }
  CallWindowProcA(systemProcedure, window, message, wParam, lParam);
  WholeWindowDc dc(window);
  GdiObject border(CreateSolidBrush(kBorder));
  FrameRect(dc.get(), &whole, static_cast<HBRUSH>(border.get()));
}

LRESULT CALLBACK EditProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_NCCALCSIZE: {
      const LRESULT result = CallWindowProcA(systemProcedure, window, message, wParam, lParam);
      if (wParam) FitTextArea(window, reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam)->rgrc[0]);
      return result;
    }
    case WM_NCPAINT:
      PaintFrame(window, message, wParam, lParam);
      return 0;
    default:
      return CallWindowProcA(systemProcedure, window, message, wParam, lParam);
  }
}

}  // namespace

std::unique_ptr<Control> CreateEditbox(HWND frame, const ControlDesign& design, int id) {
  HWND window = CreateChildWindow(kEditClass, EditStyle(design.multiline), frame, design, id);
  SendMessageA(window, WM_SETFONT, reinterpret_cast<WPARAM>(DefaultFont()), FALSE);
  SendMessageA(window, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELONG(kTextMargin, kTextMargin));
  systemProcedure = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(EditProcedure)));
  // The frame is measured anew, now with the border and the text area placed.
  SetWindowPos(window, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
  return std::make_unique<Control>(design, window);
}

}  // namespace kit
