// The runtime's rules for loading, unloading, closing and events, on small
// windows of the tests' own, and its two ways to end a process, watched from
// outside in a child process.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "platform/runtime.h"
#include "platform/win/guards.h"
#include "tests/windows/wizard_driver.h"
#include "wizard/skins.h"

namespace {

// These are set by the event handlers below and reset in SetUp before each window is loaded.
int changes = 0;
int created = 0;
int tickSeenByHandler = -1;
// It starts true, so the hidden check cannot pass unless CountCreated has run.
bool visibleWhenCreated = true;

// Declared ahead because the handlers below refer to the design before it is defined.
extern const WindowDesign kProbeWindow;
constexpr char kBox[] = "选择框EX1";
constexpr char kField[] = "编辑框EX1";

void CountChange() {
  ++changes;
  // This reads the tick inside the handler, giving its value when the change event runs.
  tickSeenByHandler = ReadProperty(kProbeWindow, kBox, IntProperty::Ticked);
}

void CountCreated() {
  ++created;
  visibleWhenCreated = IsWindowVisible(runtime::WindowHandle(kProbeWindow));
}

// Only the box has a change handler; the edit field only supplies a design text that a rebuilt
// window gets back.
const ControlDesign kProbeControls[] = {
    {.name = kBox, .kind = ControlKind::Choicebox, .rect = {20, 20, 120, 24}, .text = "勾选", .onChange = CountChange},
    {.name = kField, .kind = ControlKind::Editbox, .rect = {20, 60, 200, 24}, .text = "text"},
};
const WindowDesign kProbeWindow{"ProbeWindow", 636, 387, art_background_yellow, kProbeControls, CountCreated};

class Runtime : public testing::Test {
 protected:
  // The counters are reset before LoadWindow, because the created event runs during the load.
  void SetUp() override {
    changes = created = 0;
    tickSeenByHandler = -1;
    ASSERT_TRUE(LoadWindow(kProbeWindow));
    driver::Settle(50);
  }
  void TearDown() override {
    // A test that already closed the window leaves no handle, and nothing is destroyed.
    if (const HWND frame = runtime::WindowHandle(kProbeWindow)) DestroyWindow(frame);
    driver::Settle(20);
  }
};

TEST_F(Runtime, CreatedEventRunsOnceBeforeTheWindowShows) {
  EXPECT_EQ(created, 1);
  EXPECT_FALSE(visibleWhenCreated);
  EXPECT_TRUE(IsWindowVisible(runtime::WindowHandle(kProbeWindow)));
}

TEST_F(Runtime, WritingATickRaisesNoEventButAClickDoes) {
  // Writing the property raises no change event, so changes stays 0.
  WriteProperty(kProbeWindow, kBox, IntProperty::Ticked, 1);
  EXPECT_EQ(changes, 0);
  EXPECT_EQ(ReadProperty(kProbeWindow, kBox, IntProperty::Ticked), 1);
  driver::Click(kProbeWindow, kBox);
  EXPECT_EQ(changes, 1);
  // The box was ticked by the write, and after the click the handler reads 0: the click has
  // already flipped the tick when the event runs.
  EXPECT_EQ(tickSeenByHandler, 0);
}

TEST_F(Runtime, LoadingALoadedWindowOnlyBringsItToTheFront) {
  const HWND frame = runtime::WindowHandle(kProbeWindow);
  WriteProperty(kProbeWindow, kField, TextProperty::Text, "typed");
  // The second load returns true but keeps the same handle, creates nothing, and keeps the typed
  // text.
  EXPECT_TRUE(LoadWindow(kProbeWindow));
  EXPECT_EQ(runtime::WindowHandle(kProbeWindow), frame);
  EXPECT_EQ(created, 1);
  EXPECT_EQ(ReadProperty(kProbeWindow, kField, TextProperty::Text), "typed");
}

TEST_F(Runtime, LoadingAMarkedWindowBuildsItAnew) {
  WriteProperty(kProbeWindow, kField, TextProperty::Text, "typed");
  // Unloading marks the window; reloading it builds a new window, as created reaching 2 and the
  // field's text going back to "text" show.
  UnloadWindow(kProbeWindow);
  EXPECT_TRUE(LoadWindow(kProbeWindow));
  EXPECT_EQ(created, 2);
  EXPECT_FALSE(runtime::IsMarkedForDestruction(kProbeWindow));
  EXPECT_EQ(ReadProperty(kProbeWindow, kField, TextProperty::Text), "text");
  // The old window's destroy request must not reach the new one.
  driver::Settle(50);
  EXPECT_TRUE(runtime::IsLoaded(kProbeWindow));
}

TEST_F(Runtime, CloseRequestDestroysAtOnce) {
  // SendMessageA returns only after the close has been handled, so the check right after it is
  // valid.
  SendMessageA(runtime::WindowHandle(kProbeWindow), WM_CLOSE, 0, 0);
  EXPECT_FALSE(runtime::IsLoaded(kProbeWindow));
}

TEST_F(Runtime, EscapeInAnyControlClosesTheWindow) {
  const HWND field = runtime::ControlHandle(kProbeWindow, kField);
  SetFocus(field);
  // The key is posted, so DispatchWaitingMessages has to run it before the window can be checked.
  PostMessageA(field, WM_KEYDOWN, VK_ESCAPE, 0);
  runtime::DispatchWaitingMessages();
  EXPECT_FALSE(runtime::IsLoaded(kProbeWindow));
}

// The child-process side.

// The probe's window, whose design name the kit holds as a global atom in
// the session while the window lives.
constexpr char kWelcomeWindowName[] = "WelcomeWindow";

// KernelHandle owns the process handle; the id is used to match windows to their owner.
struct ChildProcess {
  KernelHandle process;
  DWORD id = 0;
};

std::string TempPath(const char* name) {
  char folder[MAX_PATH];
  GetTempPathA(MAX_PATH, folder);
  return std::string(folder) + name;
}

ChildProcess StartProbe(const std::string& mode, const std::string& marker) {
  char module[MAX_PATH];
  GetModuleFileNameA(nullptr, module, MAX_PATH);
  std::string folder(module);
  // The command is cut at the last backslash, so runtime_probe.exe is looked for beside the
  // running test executable.
  folder.resize(folder.rfind('\\'));
  std::string command = "\"" + folder + "\\runtime_probe.exe\" " + mode + " \"" + marker + "\"";
  STARTUPINFOA startup{};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION info{};
  // The thread handle is closed at once, since only the process is waited on.
  EXPECT_TRUE(CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info));
  CloseHandle(info.hThread);
  return {KernelHandle(info.hProcess), info.dwProcessId};
}

struct FoundWindow {
  DWORD process;
  const char* className;
  HWND window;
};

// This makes at most 200 attempts, 50 ms apart, which is about 10 seconds, before giving up with
// nullptr.
HWND WaitForWindowOf(DWORD process, const char* className) {
  FoundWindow found{process, className, nullptr};
  for (int attempt = 0; attempt < 200 && found.window == nullptr; ++attempt) {
    EnumWindows(
        [](HWND window, LPARAM param) -> BOOL {
          auto* found = reinterpret_cast<FoundWindow*>(param);
          DWORD owner = 0;
          GetWindowThreadProcessId(window, &owner);
          char name[64] = {};
          GetClassNameA(window, name, sizeof(name));
          // A window must match the process, the class and be visible; returning FALSE stops
          // EnumWindows at the first match.
          if (owner == found->process && std::string(name) == found->className && IsWindowVisible(window)) {
            found->window = window;
            return FALSE;
          }
          return TRUE;
        },
        reinterpret_cast<LPARAM>(&found));
    if (found.window == nullptr) Sleep(50);
  }
  return found.window;
}

DWORD WaitForExit(const ChildProcess& child) {
  // If the 20-second wait times out, GetExitCodeProcess still reports STILL_ACTIVE, and the
  // expectation above records the failure.
  EXPECT_EQ(WaitForSingleObject(child.process.get(), 20000), WAIT_OBJECT_0);
  DWORD code = 0;
  GetExitCodeProcess(child.process.get(), &code);
  return code;
}

// A missing file reads as an empty string, which the fatal cases expect when no exit routine has
// run.
std::string ReadMarker(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream content;
  content << file.rdbuf();
  return content.str();
}

struct FatalCase {
  const char* mode;
  const char* text;
};

class FatalRuntimeErrorBox : public testing::TestWithParam<FatalCase> {};

TEST_P(FatalRuntimeErrorBox, ShowsTheTextThenEndsWithMinusOneAndNoExitRoutine) {
  const std::string marker = TempPath("runtime_probe_fatal.txt");
  // The marker is deleted first, so a leftover from an earlier run cannot count.
  DeleteFileA(marker.c_str());
  const ChildProcess child = StartProbe(GetParam().mode, marker);
  // "#32770" is the window class of the message box.
  const HWND box = WaitForWindowOf(child.id, "#32770");
  ASSERT_NE(box, nullptr);
  char caption[64] = {};
  GetWindowTextA(box, caption, sizeof(caption));
  EXPECT_STREQ(caption, "错误");
  char text[512] = {};
  GetDlgItemTextA(box, 0xFFFF, text, sizeof(text));
  EXPECT_EQ(std::string(text), GetParam().text);
  // Posting IDOK answers the box as if OK had been pressed.
  PostMessageA(box, WM_COMMAND, IDOK, 0);
  // -1 as a DWORD is 0xFFFFFFFF, the exit code of a fatal runtime error.
  EXPECT_EQ(WaitForExit(child), static_cast<DWORD>(-1));
  EXPECT_EQ(ReadMarker(marker), "");
}

INSTANTIATE_TEST_SUITE_P(Modes, FatalRuntimeErrorBox, testing::Values(
    FatalCase{"unload", "运行时出错!\r\n\r\n错误信息：指定窗口或窗口组件不存在或尚未载入\r\n"},
    FatalCase{"read", "运行时出错!\r\n\r\n错误信息：指定窗口尚未载入\r\n"},
    FatalCase{"report5", "运行时出错!\r\n\r\n错误代码：5\r\n\r\n错误信息：数据或数组类型不匹配\r\n"}));

// A wizard window is still open behind the box, disabled while the box is
// open: a close request and Esc reaching it are not acted upon, and neither
// is a quit message that was already waiting, so the box stays until it is
// answered.
class FatalErrorBoxOverAWindow : public testing::TestWithParam<const char*> {};

TEST_P(FatalErrorBoxOverAWindow, StaysUntilAnswered) {
  const std::string marker = TempPath("runtime_probe_late.txt");
  DeleteFileA(marker.c_str());
  const ChildProcess child = StartProbe(GetParam(), marker);
  // The test waits for both windows: the wizard frame that is open and the box shown over it.
  const HWND frame = WaitForWindowOf(child.id, "ExFrame");
  const HWND box = WaitForWindowOf(child.id, "#32770");
  ASSERT_NE(frame, nullptr);
  ASSERT_NE(box, nullptr);
  EXPECT_FALSE(IsWindowEnabled(frame));

  // Sent, not posted: each has been handled when the call returns.
  DWORD_PTR result = 0;
  SendMessageTimeoutA(frame, WM_CLOSE, 0, 0, SMTO_BLOCK, 10000, &result);
  SendMessageTimeoutA(frame, WM_KEYDOWN, VK_ESCAPE, 0, SMTO_BLOCK, 10000, &result);
  // A sent WM_NULL makes a round trip through the box's thread, so any reaction to the two earlier
  // messages has had its chance to happen.
  SendMessageTimeoutA(box, WM_NULL, 0, 0, SMTO_BLOCK, 10000, &result);

  EXPECT_TRUE(IsWindow(frame));
  EXPECT_TRUE(IsWindowVisible(box));
  // A zero timeout checks only that the process is still alive at this moment.
  EXPECT_EQ(WaitForSingleObject(child.process.get(), 0), static_cast<DWORD>(WAIT_TIMEOUT));
  PostMessageA(box, WM_COMMAND, IDOK, 0);
  EXPECT_EQ(WaitForExit(child), static_cast<DWORD>(-1));
  EXPECT_EQ(ReadMarker(marker), "");
  // The window went with the process; its name did not stay in the session.
  EXPECT_EQ(GlobalFindAtomA(kWelcomeWindowName), 0);
}

INSTANTIATE_TEST_SUITE_P(Modes, FatalErrorBoxOverAWindow, testing::Values("late5", "quit5"));

TEST(NormalEnd, ClosingTheLastWindowEndsWithZeroAndRunsTheExitRoutineOnce) {
  const std::string marker = TempPath("runtime_probe_normal.txt");
  DeleteFileA(marker.c_str());
  const ChildProcess child = StartProbe("normal", marker);
  const HWND frame = WaitForWindowOf(child.id, "ExFrame");
  ASSERT_NE(frame, nullptr);
  // Closing the only window is enough to end the process normally.
  PostMessageA(frame, WM_CLOSE, 0, 0);
  EXPECT_EQ(WaitForExit(child), 0u);
  // Exactly "x" is expected, matching the single run of the exit routine that the test's name
  // requires.
  EXPECT_EQ(ReadMarker(marker), "x");
  EXPECT_EQ(GlobalFindAtomA(kWelcomeWindowName), 0);
}

}  // namespace
