// The sample application: a plain window that shows the product's name and
// the folder it was started from, standing in for the real application.
#include <windows.h>

#include <string>

#include "platform/text.h"
#include "platform/win/guards.h"

namespace {

// GetModuleFileNameA with a null module names this program's own file.
constexpr char kWindowClass[] = "AnmoyuSampleApplication";
// The title line joins kProductName and kSampleNote. The window caption uses kProductName alone.
constexpr char kProductName[] = "桉墨屿抽奖软件";
constexpr char kSampleNote[] = "（示例程序）";
constexpr char kFolderCaption[] = "运行目录：";
constexpr char kFontName[] = "宋体";
// Also used to move the second text below the title line.
constexpr int kTitleHeight = 32;
constexpr int kTextHeight = 16;
constexpr int kMargin = 24;
constexpr int kWindowWidth = 560;
constexpr int kWindowHeight = 220;

std::string RunningFolder() {
  char path[MAX_PATH];
  const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
  // The view is cut to the returned length, so no terminator is needed. If the call fails, the
  // length is 0 and the view is empty.
  return ProgramFolder(std::string_view(path, length));
}

GdiObject Font(int height, int weight) {
  // A negative height asks for that character height rather than cell height.
  return GdiObject(CreateFontA(-height, 0, 0, 0, weight, FALSE, FALSE, FALSE, GB2312_CHARSET, OUT_DEFAULT_PRECIS,
                               CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, kFontName));
}

void Paint(HWND window) {
  PaintScope paint(window);
  RECT area;
  GetClientRect(window, &area);
  // Shrinks the client area by kMargin on every side. A client W wide leaves W − 48 for text.
  InflateRect(&area, -kMargin, -kMargin);
  // Text is drawn straight onto the class background brush with no box behind it.
  SetBkMode(paint.dc(), TRANSPARENT);

  const std::string title = ConcatTexts({kProductName, kSampleNote});
  GdiObject titleFont = Font(kTitleHeight, FW_BOLD);
  {
    SelectedObject selected(paint.dc(), titleFont.get());
    DrawTextA(paint.dc(), title.c_str(), -1, &area, DT_SINGLELINE | DT_NOPREFIX);
  }
  // The folder text starts 32 + 24 = 56 pixels below the title's top.
  area.top += kTitleHeight + kMargin;
  const std::string folder = ConcatTexts({kFolderCaption, RunningFolder()});
  GdiObject textFont = Font(kTextHeight, FW_NORMAL);
  // Declared after textFont, so it is destroyed before the font it selects.
  SelectedObject selected(paint.dc(), textFont.get());
  // Wraps long lines, shortens a path that still doesn't fit with an ellipsis, and draws & as a
  // plain character.
  DrawTextA(paint.dc(), folder.c_str(), -1, &area, DT_WORDBREAK | DT_NOPREFIX | DT_PATH_ELLIPSIS);
}

LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT:
      Paint(window);
      return 0;
    case WM_DESTROY:
      // Makes GetMessageA return 0, which ends WinMain's loop.
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProcA(window, message, wParam, lParam);
  }
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int show) {
  WNDCLASSA windowClass{};
  windowClass.lpfnWndProc = WindowProcedure;
  windowClass.hInstance = instance;
  windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  windowClass.hIcon = LoadIconA(nullptr, IDI_APPLICATION);
  // A system colour index is given as a class brush by adding 1.
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  windowClass.lpszClassName = kWindowClass;
  if (!RegisterClassA(&windowClass)) return 1;

  HWND window = CreateWindowExA(0, kWindowClass, kProductName, WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT,
                                kWindowWidth, kWindowHeight, nullptr, nullptr, instance, nullptr);
  if (!window) return 1;
  ShowWindow(window, show);
  // Sends the first WM_PAINT at once rather than leaving it queued.
  UpdateWindow(window);

  MSG message;
  // Stops on WM_QUIT (0) and on an error (−1).
  while (GetMessageA(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
  // WM_QUIT's wParam is the 0 that PostQuitMessage was given.
  return static_cast<int>(message.wParam);
}
