// The GUI runtime: windows built from their designs, properties, the message
// loop, the destroy request of a page change, and the program's end.
#include "platform/win/runtime.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string_view>
#include <vector>

#include "platform/error_text.h"
#include "platform/text.h"
#include "platform/win/fatal_error.h"
#include "platform/win/guards.h"
#include "platform/win/kit.h"

namespace {

// One loaded window: its frame, and the controls created from its design in design order.
struct LiveWindow {
  HWND frame = nullptr;
  bool marked = false;  // a destroy request is pending
  std::vector<std::unique_ptr<kit::Control>> controls;
};

struct RuntimeState {
  // Keyed by the address of the design, so each design has at most one live window.
  std::map<const WindowDesign*, LiveWindow> loaded;
  std::vector<void (*)()> exitRoutines;
  // Controls of destroyed windows. A handler may still be running inside one
  // of them (a close during a nested loop), so they are freed only once no
  // message is being dispatched.
  std::vector<std::unique_ptr<kit::Control>> retired;
  // Nesting depth of DispatchRetrievedMessage. It is above 1 while a handler runs a nested loop.
  int dispatchDepth = 0;
  // Set by RunMessageLoop. Until then, the last window going posts no quit message.
  bool loopStarted = false;
  bool rebuilding = false;  // a marked window is being destroyed to be built anew
  std::optional<OleSession> ole;
};

// Built on first use and kept until the process ends.
RuntimeState& State() {
  static RuntimeState state;
  return state;
}

LiveWindow* FindLive(const WindowDesign& window) {
  auto& loaded = State().loaded;
  const auto it = loaded.find(&window);
  return it == loaded.end() ? nullptr : &it->second;
}

// Resetting the optional ends the session. A second call does nothing.
void EndOle() { State().ole.reset(); }

// A fatal runtime error ends the process with its windows still open, and
// nothing destroys them first: what they hold in the session is let go
// here, and OLE ends as at the normal end.
void ReleaseHeldAtFatalEnd() {
  // Only frames still loaded are visited; windows already destroyed were removed from the map.
  for (const auto& [design, live] : State().loaded) kit::ForgetDesignNames(live.frame);
  EndOle();
}

void MakeProgramFolderCurrent() {
  char path[MAX_PATH + 1] = {};
  const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
  // Zero means failure, and a length of MAX_PATH or more may be a cut path. Either way the current
  // folder is left as it is.
  if (length == 0 || length >= MAX_PATH) return;
  const std::string folder = ProgramFolder(std::string_view(path, length));
  if (!folder.empty()) SetCurrentDirectoryA(folder.c_str());
}

// A template is refused when it or its name is missing, when its background is missing or empty,
// or when any control name is missing or appears twice. Names are compared by their text.
bool TemplateIsUsable(const WindowDesign* window) {
  if (window == nullptr || window->name == nullptr || window->background == nullptr) return false;
  if (window->background().empty()) return false;
  std::set<std::string_view> names;
  for (const auto& control : window->controls) {
    if (control.name == nullptr || !names.insert(control.name).second) return false;
  }
  return true;
}

void OnWindowDestroyed(const WindowDesign& window) {
  auto& state = State();
  const auto it = state.loaded.find(&window);
  if (it == state.loaded.end()) return;
  // The controls are moved to the retired list instead of being destroyed, because the message
  // that destroyed the frame may have come from a handler inside one of them.
  for (auto& control : it->second.controls) state.retired.push_back(std::move(control));
  state.loaded.erase(it);
  // The quit message is posted only for the last window. It is not posted before the loop starts,
  // during a rebuild by LoadWindow, or after handlers have been stopped.
  if (state.loaded.empty() && state.loopStarted && !state.rebuilding && !runtime::HandlersStopped()) {
    PostQuitMessage(0);
  }
}

// The close control and Esc: the wizard handles neither close-query event,
// so the window goes at once, without asking.
void OnCloseRequested(const WindowDesign& window) {
  if (runtime::HandlersStopped()) return;
  if (const LiveWindow* live = FindLive(window)) DestroyWindow(live->frame);
}

void OnDestroyRequested(const WindowDesign& window) {
  // Acts only on a window that UnloadWindow marked.
  if (const LiveWindow* live = FindLive(window); live && live->marked) DestroyWindow(live->frame);
}

kit::ControlEvents EventsFor(const ControlDesign& control) {
  kit::ControlEvents events;
  // Only events that have a handler get a callback. Each callback goes through RaiseEvent, so it
  // does nothing once handlers are stopped.
  if (control.onClick) events.click = [handler = control.onClick] { runtime::RaiseEvent(handler); };
  if (control.onChange) events.change = [handler = control.onChange] { runtime::RaiseEvent(handler); };
  if (control.onPress) {
    events.press = [handler = control.onPress](int position, int keys) { runtime::RaiseEvent(handler, position, keys); };
  }
  return events;
}

void BringToFront(HWND frame) {
  // A minimised window is restored first; otherwise activating it would leave it minimised.
  if (IsIconic(frame)) ShowWindow(frame, SW_RESTORE);
  SetForegroundWindow(frame);
  SetActiveWindow(frame);
}

bool BuildWindow(const WindowDesign& window) {
  auto& state = State();
  // The primary screen's full size, not the work area; C division drops the
  // remainder, so a screen smaller than the window gives a negative corner.
  const int left = (GetSystemMetrics(SM_CXSCREEN) - window.width) / 2;
  // For example, a 1024-pixel screen and a 500-pixel window give left 262. A 400-pixel screen
  // gives left -50.
  const int top = (GetSystemMetrics(SM_CYSCREEN) - window.height) / 2;
  kit::FrameCallbacks callbacks{
      [&window] { OnCloseRequested(window); },
      [&window] { OnDestroyRequested(window); },
      [&window] { OnWindowDestroyed(window); },
  };
  // The entry exists before the frame is created and is erased again if creation fails.
  LiveWindow& live = state.loaded[&window];
  live.frame = kit::CreateFrame(window, left, top, std::move(callbacks));
  if (live.frame == nullptr) {
    state.loaded.erase(&window);
    return false;
  }
  // Control ids start at 1 and follow design order.
  int id = 1;
  for (const auto& control : window.controls) {
    live.controls.push_back(kit::CreateControl(live.frame, control, id++, EventsFor(control)));
  }
  // The handle is copied first. If the onCreated handler destroys the window, the map entry and
  // with it `live` are gone.
  const HWND frame = live.frame;
  if (window.onCreated) runtime::RaiseEvent(window.onCreated);
  // The handler may have destroyed the window; it is then not shown, and the result is false.
  if (!IsWindow(frame)) return false;
  ShowWindow(frame, SW_SHOW);
  BringToFront(frame);
  SetFocus(frame);
  return true;
}

// The loaded window's control of that design name, or nothing.
kit::Control* FindLiveControl(const LiveWindow& live, const char* name) {
  for (const auto& control : live.controls) {
    // Returns the first control whose design name CompareTexts finds equal to `name`.
    if (CompareTexts(control->design().name, name) == 0) return control.get();
  }
  return nullptr;
}

kit::Control& FindControl(const WindowDesign& window, const char* name) {
  const LiveWindow* live = FindLive(window);
  if (live == nullptr) FatalRuntimeError(kWindowNotLoaded);
  kit::Control* control = FindLiveControl(*live, name);
  if (control == nullptr) FatalRuntimeError(kWindowOrControlMissing);
  return *control;
}

bool IsWizardFrame(HWND window) {
  for (const auto& [design, live] : State().loaded) {
    if (live.frame == window) return true;
  }
  return false;
}

}  // namespace

void StartRuntime(std::span<const WindowDesign* const> templates) {
  MakeProgramFolderCurrent();
  // Registered before the templates are checked, so a fatal error from that check already releases
  // what is held.
  runtime::ReleaseAtFatalEnd(ReleaseHeldAtFatalEnd);
  if (!std::all_of(templates.begin(), templates.end(), TemplateIsUsable)) {
    FatalRuntimeError(kTemplatesUnreadable);
  }
}

void RegisterExitRoutine(void (*routine)()) {
  auto& routines = State().exitRoutines;
  // A routine registered twice runs once, at the place of its first registration.
  if (std::find(routines.begin(), routines.end(), routine) == routines.end()) routines.push_back(routine);
}

void LoadStartWindow(const WindowDesign& window) {
  if (!LoadWindow(window)) FatalRuntimeError(kStartWindowFailed);
}

void RunMessageLoop() {
  auto& state = State();
  state.loopStarted = true;
  // With no window loaded, nothing would ever post the quit message, so the loop is skipped.
  if (state.loaded.empty()) return;
  MSG message;
  while (GetMessageA(&message, nullptr, 0, 0) > 0) runtime::DispatchRetrievedMessage(message);
}

bool LoadWindow(const WindowDesign& window) {
  auto& state = State();
  if (LiveWindow* live = FindLive(window)) {
    if (!live->marked) {
      BringToFront(live->frame);
      return true;
    }
    // A marked window is destroyed at once and built anew. `rebuilding` keeps OnWindowDestroyed
    // from ending the loop when the map is briefly empty.
    state.rebuilding = true;
    DestroyWindow(live->frame);
    state.rebuilding = false;
  }
  return BuildWindow(window);
}

void UnloadWindow(const WindowDesign& window) {
  LiveWindow* live = FindLive(window);
  if (live == nullptr) FatalRuntimeError(kWindowOrControlMissing);
  // The window stays loaded, and its properties stay readable, until the posted request reaches
  // the frame and OnDestroyRequested destroys it.
  live->marked = true;
  PostMessageA(live->frame, kit::kDestroyRequest, 0, 0);
}

int ReadProperty(const WindowDesign& window, const char* control, IntProperty property) {
  return FindControl(window, control).ReadInt(property);
}

std::string ReadProperty(const WindowDesign& window, const char* control, TextProperty) {
  return FindControl(window, control).ReadText();
}

void WriteProperty(const WindowDesign& window, const char* control, IntProperty property, int value) {
  FindControl(window, control).WriteInt(property, value);
}

void WriteProperty(const WindowDesign& window, const char* control, TextProperty, const std::string& value) {
  FindControl(window, control).WriteText(value);
}

void WriteProperty(const WindowDesign& window, const char* control, PictureProperty, ByteView value) {
  FindControl(window, control).WritePicture(value);
}

namespace runtime {

void DispatchRetrievedMessage(MSG& message) {
  auto& state = State();
  // Esc pressed in a wizard frame or any of its children becomes WM_CLOSE on that frame. The key
  // message itself is neither translated nor dispatched.
  if (message.message == WM_KEYDOWN && message.wParam == VK_ESCAPE) {
    const HWND root = GetAncestor(message.hwnd, GA_ROOT);
    if (IsWizardFrame(root)) {
      SendMessageA(root, WM_CLOSE, 0, 0);
      return;
    }
  }
  TranslateMessage(&message);
  ++state.dispatchDepth;
  DispatchMessageA(&message);
  --state.dispatchDepth;
  // Retired controls are freed only at the outermost dispatch, when no handler can still be
  // running in them.
  if (state.dispatchDepth == 0) state.retired.clear();
}

bool DispatchWaitingMessages() {
  MSG message;
  while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) {
      // Posted again with the same exit code, so the main loop still ends.
      PostQuitMessage(static_cast<int>(message.wParam));
      return false;
    }
    DispatchRetrievedMessage(message);
  }
  return true;
}

int EndRuntime() {
  auto& state = State();
  // The routines run in order of registration, before the retired controls are freed and before
  // OLE ends.
  for (auto routine : state.exitRoutines) routine();
  state.exitRoutines.clear();
  state.retired.clear();
  EndOle();
  return 0;
}

HWND WindowHandle(const WindowDesign& window) {
  const LiveWindow* live = FindLive(window);
  return live ? live->frame : nullptr;
}

HWND ControlHandle(const WindowDesign& window, const char* control) {
  const LiveWindow* live = FindLive(window);
  const kit::Control* found = live == nullptr ? nullptr : FindLiveControl(*live, control);
  return found == nullptr ? nullptr : found->handle();
}

void StartOle() {
  if (!State().ole) State().ole.emplace();
}

bool IsLoaded(const WindowDesign& window) { return FindLive(window) != nullptr; }

bool IsMarkedForDestruction(const WindowDesign& window) {
  const LiveWindow* live = FindLive(window);
  return live != nullptr && live->marked;
}

}  // namespace runtime
