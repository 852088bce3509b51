// The kit's modal message box and the exit confirmation built on it, driven
// from inside the box's own loop (tests/windows/box_driver.h) with real mouse
// and keyboard input, as a user would.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/embedded.h"
#include "platform/message_box.h"
#include "platform/runtime.h"
#include "tests/windows/box_driver.h"
#include "tests/windows/wizard_driver.h"
#include "wizard/handlers.h"
#include "wizard/window_designs.h"

// Declares the embedded picture that art_progress_fill() returns in
// ShowsAPictureFileBesideTheMessage, where it is set as the box's picture.
DECLARE_EMBEDDED(art_progress_fill)

namespace {

using box_driver::BoxAction;
using box_driver::Button;
using box_driver::Click;
using box_driver::CloseControl;
using box_driver::kButtonClass;
using box_driver::kCloseClass;
using box_driver::kCloseId;
using box_driver::WithBox;

// The box's return value reaches result through the lambda, while WithBox hands the open box to
// action. The -1 start stays only if the show call never stores a value, and no case expects it.
int ShowBox(const MessageBoxSettings& settings, BoxAction action) {
  int result = -1;
  WithBox([&] { result = exui_xinxikuangEX_qitamingling(settings); }, std::move(action));
  return result;
}

// A key-down and then a key-up Esc go through SendInput as real input to whatever has focus.
// Settle then lets the box's loop handle them before the caller checks anything.
void PressEscape() {
  for (const DWORD flags : {DWORD{0}, DWORD{KEYEVENTF_KEYUP}}) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = VK_ESCAPE;
    input.ki.dwFlags = flags;
    SendInput(1, &input, sizeof(input));
  }
  driver::Settle();
}

// GetWindowTextA returns the count it copied, so the string holds exactly that text. Text longer
// than 255 characters is cut, and a failed read gives an empty string.
std::string WindowText(HWND window) {
  char text[256] = {};
  return std::string(text, GetWindowTextA(window, text, sizeof(text)));
}

// The defaulted == lets a whole list of children, with class, caption and control id, be checked
// in one EXPECT_EQ.
struct Child {
  std::string cls;
  std::string text;
  int id;
  bool operator==(const Child&) const = default;
};

// Direct children come in Z order: GW_CHILD, then GW_HWNDNEXT until null. The expected lists in
// the tests depend on that order.
std::vector<Child> ChildrenOf(HWND box) {
  std::vector<Child> children;
  for (HWND child = GetWindow(box, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
    char cls[64] = {};
    GetClassNameA(child, cls, sizeof(cls));
    children.push_back({cls, WindowText(child), GetDlgCtrlID(child)});
  }
  return children;
}

// Keeps the captions of button-class children only, in the Z order ChildrenOf gives.
std::vector<std::string> ButtonCaptions(HWND box) {
  std::vector<std::string> captions;
  for (const Child& child : ChildrenOf(box)) {
    if (child.cls == kButtonClass) captions.push_back(child.text);
  }
  return captions;
}

// GetIconInfo creates bitmaps that the caller must delete, so both are freed here. The colour
// bitmap gives the size when there is one, and the mask otherwise. A handle GetIconInfo rejects,
// such as a null icon, gives 0 x 0.
SIZE IconSize(HICON icon) {
  ICONINFO info{};
  if (!GetIconInfo(icon, &info)) return {0, 0};
  BITMAP bitmap{};
  GetObjectA(info.hbmColor != nullptr ? info.hbmColor : info.hbmMask, sizeof(bitmap), &bitmap);
  if (info.hbmColor != nullptr) DeleteObject(info.hbmColor);
  DeleteObject(info.hbmMask);
  return {bitmap.bmWidth, bitmap.bmHeight};
}

using ColourTest = bool (*)(std::uint8_t red, std::uint8_t green, std::uint8_t blue);

// For example, (255, 200, 0) passes, while white (255, 255, 255) fails on blue.
bool IsWarningYellow(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
  return red > 230 && green > 180 && blue < 80;
}

// Green must beat each of the other two by more than 40. For example, (30, 180, 60) passes, and
// grey (128, 128, 128) does not.
bool IsGreen(std::uint8_t red, std::uint8_t green, std::uint8_t blue) { return green > red + 40 && green > blue + 40; }

// The bounding rectangle of the pixels of one colour on the box's face, read
// back from the screen: where a picture of that colour stands.
RECT ColourArea(HWND box, ColourTest matches) {
  // The client rectangle starts at 0, 0, so right and bottom are the width and height.
  RECT client;
  GetClientRect(box, &client);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = client.right;
  info.bmiHeader.biHeight = -client.bottom;  // top-down rows
  info.bmiHeader.biPlanes = 1;
  // Four bytes per pixel leave no row padding, so pixel (x, y) starts at (y * width + x) * 4.
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  const HDC screen = GetDC(box);
  const HDC memory = CreateCompatibleDC(screen);
  // The DIB section gives a direct pointer to its pixels in bits. The copy below lands there and
  // can be read without GetDIBits.
  const HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  const HGDIOBJ previous = SelectObject(memory, bitmap);
  // This copies what the box's device context shows now. That is the painted face, not the
  // settings.
  BitBlt(memory, 0, 0, client.right, client.bottom, screen, 0, 0, SRCCOPY);
  // The area starts inverted, with left at the width and right at 0, so the first match sets all
  // four edges. For example, a single match at (5, 3) gives {5, 3, 6, 4}. With no match the area
  // stays inverted, its width is negative, and the size checks fail.
  RECT area{client.right, client.bottom, 0, 0};
  const auto* pixels = static_cast<const std::uint8_t*>(bits);
  for (int y = 0; y < client.bottom; ++y) {
    for (int x = 0; x < client.right; ++x) {
      // The bytes of a pixel lie as blue, green, red, unused, so bgr[2] is red.
      const std::uint8_t* bgr = pixels + (y * client.right + x) * 4;
      if (matches(bgr[2], bgr[1], bgr[0])) {
        area = {std::min<LONG>(area.left, x), std::min<LONG>(area.top, y), std::max<LONG>(area.right, x + 1),
                std::max<LONG>(area.bottom, y + 1)};
      }
    }
  }
  // The old bitmap goes back into the memory DC before this one is deleted, because a bitmap still
  // selected into a DC cannot be deleted.
  SelectObject(memory, previous);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(box, screen);
  return area;
}

// Button numbers 1 to 3 follow the order of buttonCaptions, as the expected children show.
MessageBoxSettings ThreeButtonBox() {
  MessageBoxSettings settings;
  settings.title = "标题";
  settings.message = "要继续吗？";
  settings.buttonCaptions = {"是", "否", "以后再说"};
  return settings;
}

class ModalBox : public testing::Test {
 protected:
  // A quit message left over by another test would end the box at once.
  void SetUp() override {
    // Every waiting WM_QUIT on this thread is drained, not just the first.
    MSG message;
    while (PeekMessageA(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
    }
  }
};

TEST_F(ModalBox, ReturnsTheButtonNumberOrZeroWhenClosedWithoutOne) {
  const struct {
    const char* answer;
    BoxAction act;
    int result;
  } cases[] = {
      {"first button", [](HWND box) { Click(Button(box, 1)); }, 1},
      {"second button", [](HWND box) { Click(Button(box, 2)); }, 2},
      {"third button", [](HWND box) { Click(Button(box, 3)); }, 3},
      {"close control", [](HWND box) { Click(CloseControl(box)); }, 0},
      {"Esc", [](HWND) { PressEscape(); }, 0},
      {"press on a button released outside it, then the close control",
       [](HWND box) {
         // The release point is off the button, so the press is no click. The box must stay open,
         // and the close control then ends it with 0.
         const HWND first = Button(box, 1);
         driver::PressAndRelease(first, driver::CentreOf(first), POINT{-40, -40});
         EXPECT_TRUE(IsWindow(box)) << "the press released outside closed the box";
         Click(CloseControl(box));
       },
       0},
  };
  // Each case opens a fresh box.
  for (const auto& c : cases) {
    EXPECT_EQ(ShowBox(ThreeButtonBox(), c.act), c.result) << c.answer;
  }
}

TEST_F(ModalBox, IsATopmostWindowOfItsOwnWithTitleButtonsAndCloseControl) {
  // Starting at -1 rather than null makes the owner check fail if the action never ran.
  HWND owner = reinterpret_cast<HWND>(-1);
  LONG_PTR exStyle = 0;
  std::string title;
  std::vector<Child> children;
  ShowBox(ThreeButtonBox(), [&](HWND box) {
    owner = GetWindow(box, GW_OWNER);
    exStyle = GetWindowLongPtrA(box, GWL_EXSTYLE);
    title = WindowText(box);
    children = ChildrenOf(box);
    Click(Button(box, 1));
  });
  // No owner means the box stands apart from the wizard's windows. WS_EX_TOPMOST keeps it above
  // them.
  EXPECT_EQ(owner, nullptr);
  EXPECT_TRUE(exStyle & WS_EX_TOPMOST);
  EXPECT_EQ(title, "标题");
  // The close control comes first in Z order. The buttons carry the numbers the box returns as
  // their control ids.
  const std::vector<Child> expected{{kCloseClass, "", kCloseId},
                                    {kButtonClass, "是", 1},
                                    {kButtonClass, "否", 2},
                                    {kButtonClass, "以后再说", 3}};
  EXPECT_EQ(children, expected);
}

TEST_F(ModalBox, WithoutButtonCaptionsOffersOnlyItsCloseControl) {
  MessageBoxSettings settings;
  settings.title = "告警 :";
  settings.message = "不存在的盘符目录，请重新选择安装目录";
  std::vector<Child> children;
  const int result = ShowBox(settings, [&](HWND box) {
    children = ChildrenOf(box);
    Click(CloseControl(box));
  });
  // With no buttons, the close control gives the only possible answer, 0.
  EXPECT_EQ(result, 0);
  EXPECT_EQ(children, (std::vector<Child>{{kCloseClass, "", kCloseId}}));
}

// Besides icon files, the picture may be any picture file the kit reads;
// it stands at its own size.
TEST_F(ModalBox, ShowsAPictureFileBesideTheMessage) {
  MessageBoxSettings settings = ThreeButtonBox();
  settings.picture = art_progress_fill();  // green stripes, 251 x 19
  RECT picture{};
  ShowBox(settings, [&](HWND box) {
    picture = ColourArea(box, IsGreen);
    Click(Button(box, 1));
  });
  // The picture's 251 x 19 size caps the green area. The lower bounds only require most of it to
  // show, and an inverted area from no match fails them.
  EXPECT_GT(picture.right - picture.left, 200);
  EXPECT_LE(picture.right - picture.left, 251);
  EXPECT_GT(picture.bottom - picture.top, 10);
  EXPECT_LE(picture.bottom - picture.top, 19);
}

using WindowOwner = std::unique_ptr<std::remove_pointer_t<HWND>, decltype(&DestroyWindow)>;

// An unowned popup STATIC window is created, and the unique_ptr destroys it when the test ends.
// style adds WS_VISIBLE and/or WS_DISABLED.
WindowOwner TopLevelWindow(DWORD style) {
  return WindowOwner(CreateWindowExA(0, "STATIC", "", WS_POPUP | style, 10, 10, 100, 60, nullptr, nullptr,
                                     GetModuleHandleA(nullptr), nullptr),
                     DestroyWindow);
}

// The window that was disabled before the box opened must stay disabled afterwards, so the box may
// re-enable only the windows it disabled itself.
TEST_F(ModalBox, DisablesTheOtherWindowsWhileOpenAndEnablesOnlyThoseAgain) {
  const struct {
    const char* kind;
    WindowOwner window;
    bool enabledAfter;
  } windows[] = {
      {"shown", TopLevelWindow(WS_VISIBLE), true},
      {"hidden", TopLevelWindow(0), true},
      {"disabled before", TopLevelWindow(WS_VISIBLE | WS_DISABLED), false},
  };
  bool boxEnabled = false;
  std::vector<bool> enabledWhileOpen;
  ShowBox(ThreeButtonBox(), [&](HWND box) {
    boxEnabled = IsWindowEnabled(box);
    // These states are read while the box is still open, before the click ends it.
    for (const auto& w : windows) enabledWhileOpen.push_back(IsWindowEnabled(w.window.get()));
    Click(Button(box, 2));
  });
  EXPECT_TRUE(boxEnabled);
  // Index i matches the order of push_back above.
  for (std::size_t i = 0; i < std::size(windows); ++i) {
    EXPECT_FALSE(enabledWhileOpen.at(i)) << windows[i].kind;
    EXPECT_EQ(static_cast<bool>(IsWindowEnabled(windows[i].window.get())), windows[i].enabledAfter)
        << windows[i].kind;
  }
}

TEST_F(ModalBox, PassesAQuitMessageOnToTheMainLoop) {
  constexpr int kExitCode = 7;
  // The quit posted inside the box ends it with 0. The box must post the quit again so that the
  // main loop still sees code 7.
  EXPECT_EQ(ShowBox(ThreeButtonBox(), [](HWND) { PostQuitMessage(kExitCode); }), 0);
  MSG message;
  ASSERT_TRUE(PeekMessageA(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
  EXPECT_EQ(message.wParam, static_cast<WPARAM>(kExitCode));
}

// The exit confirmation of the three pages that have an Exit button.
struct ExitPage {
  const WindowDesign& window;
  void (*handler)();
};
// These are the three pages whose Exit handler asks through the box.
const ExitPage kExitPages[] = {
    {LicenseWindow, OnLicenseExit},
    {DirectoryWindow, OnDirectoryExit},
    {InstallWindow, OnInstallExit},
};

// The fixture inherits ModalBox's draining of stray quit messages, and it closes the wizard
// windows after each test.
class ExitConfirmation : public ModalBox {
 protected:
  void TearDown() override { driver::CloseAll(); }

  // A failed ASSERT here returns only from Load, so the calling test goes on.
  static void Load(const WindowDesign& window) {
    ASSERT_TRUE(LoadWindow(window));
    driver::Settle();
  }
};

// Each page is answered with 取消, then with the close control, which leave
// it as it was, and last with 确定, which ends it.
TEST_F(ExitConfirmation, EndsThePageOnlyWhenConfirmed) {
  const struct {
    const char* answer;
    BoxAction act;
    bool ends;
  } answers[] = {
      {"取消", [](HWND box) { Click(Button(box, 2)); }, false},
      {"close control", [](HWND box) { Click(CloseControl(box)); }, false},
      {"确定", [](HWND box) { Click(Button(box, 1)); }, true},
  };
  // Each page is loaded fresh. 确定 comes last because it ends the page, and CloseAll below clears
  // the page before the next one.
  for (const ExitPage& page : kExitPages) {
    Load(page.window);
    const HWND frame = runtime::WindowHandle(page.window);
    for (const auto& answer : answers) {
      SCOPED_TRACE(std::string(page.window.name) + ", " + answer.answer);
      // Starting at true makes the check fail if the action never ran.
      bool frameEnabledWhileOpen = true;
      WithBox(page.handler, [&](HWND box) {
        frameEnabledWhileOpen = IsWindowEnabled(frame);
        answer.act(box);
      });
      EXPECT_FALSE(frameEnabledWhileOpen);
      // Right after the box returns, a confirmed page is only marked. It goes once Settle
      // processes messages.
      EXPECT_EQ(runtime::IsMarkedForDestruction(page.window), answer.ends);
      driver::Settle();
      EXPECT_EQ(runtime::IsLoaded(page.window), !answer.ends);
      // Only a page that survives is checked for re-enabling.
      if (!answer.ends) {
        EXPECT_TRUE(IsWindowEnabled(frame));
      }
    }
    driver::CloseAll();
  }
}

TEST_F(ExitConfirmation, AsksWithTheBoxIconAndTheWarningPicture) {
  Load(LicenseWindow);
  std::string title;
  std::vector<std::string> captions;
  SIZE icon{};
  RECT picture{};
  WithBox(OnLicenseExit, [&](HWND box) {
    title = WindowText(box);
    captions = ButtonCaptions(box);
    // WM_GETICON with ICON_BIG asks the box for its large icon. IconSize reads that icon's bitmap
    // size.
    icon = IconSize(reinterpret_cast<HICON>(SendMessageA(box, WM_GETICON, ICON_BIG, 0)));
    picture = ColourArea(box, IsWarningYellow);
    // Button 2 is 取消, so the page stays loaded for TearDown.
    Click(Button(box, 2));
  });
  EXPECT_EQ(title, "退出");
  EXPECT_EQ(captions, (std::vector<std::string>{"确定", "取消"}));
  EXPECT_EQ(icon.cx, 96);
  EXPECT_EQ(icon.cy, 96);
  // The 16 x 16 warning triangle stands beside the message, not the gift box.
  EXPECT_GT(picture.right - picture.left, 8);
  EXPECT_LE(picture.right - picture.left, 16);
  EXPECT_GT(picture.bottom - picture.top, 8);
  EXPECT_LE(picture.bottom - picture.top, 16);
}

TEST_F(ExitConfirmation, OpensCentredOnTheScreenWhereverTheWizardStands) {
  Load(LicenseWindow);
  // The wizard moves to (7, 11). The box must not follow it.
  SetWindowPos(runtime::WindowHandle(LicenseWindow), nullptr, 7, 11, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  RECT rect{};
  WithBox(OnLicenseExit, [&](HWND box) {
    GetWindowRect(box, &rect);
    Click(Button(box, 2));
  });
  const int width = rect.right - rect.left;
  const int height = rect.bottom - rect.top;
  // Integer division as written: a 1920-wide screen and a 401-wide box give 759.
  EXPECT_EQ(rect.left, (GetSystemMetrics(SM_CXSCREEN) - width) / 2);
  EXPECT_EQ(rect.top, (GetSystemMetrics(SM_CYSCREEN) - height) / 2);
}

TEST_F(ExitConfirmation, TheWizardTakesNoClickWhileTheBoxIsOpen) {
  Load(LicenseWindow);
  WithBox(OnLicenseExit, [](HWND box) {
    // The click lands on the wizard frame that the box disabled, so Back must not take the user to
    // the welcome page.
    driver::Click(LicenseWindow, kBackButton);
    Click(Button(box, 2));
  });
  driver::Settle();
  EXPECT_TRUE(runtime::IsLoaded(LicenseWindow));
  EXPECT_FALSE(runtime::IsLoaded(WelcomeWindow));
}

}  // namespace
