// Starts a program and times its first painted window, under Wine:
//
//   first_window <program>
//
// prints "first_window_ms=<..>": from the start of CreateProcess until the
// program shows a top-level window that has painted (neither it nor any of
// its visible child windows has a part left to paint) and has gone idle,
// waiting for input. The program is then ended.
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

constexpr DWORD kIdlePollMs = 50;
constexpr DWORD kGiveUpMs = 60000;

struct Search {
  DWORD process;
  bool found;
};

// A window that has answered its paint messages has no update region left.
bool HasPainted(HWND window) { return !GetUpdateRect(window, nullptr, FALSE); }

BOOL CALLBACK CheckChild(HWND child, LPARAM parameter) {
  auto* painted = reinterpret_cast<bool*>(parameter);
  if (IsWindowVisible(child) && !HasPainted(child)) *painted = false;
  return *painted;
}

BOOL CALLBACK CheckWindow(HWND window, LPARAM parameter) {
  auto* search = reinterpret_cast<Search*>(parameter);
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  if (process != search->process || !IsWindowVisible(window) || !HasPainted(window)) return TRUE;
  bool painted = true;
  EnumChildWindows(window, CheckChild, reinterpret_cast<LPARAM>(&painted));
  search->found = painted;
  return !search->found;
}

bool ShowsPaintedWindow(DWORD process) {
  Search search{process, false};
  EnumWindows(CheckWindow, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

double Now() {
  LARGE_INTEGER counter, frequency;
  QueryPerformanceCounter(&counter);
  QueryPerformanceFrequency(&frequency);
  return 1000.0 * static_cast<double>(counter.QuadPart) / static_cast<double>(frequency.QuadPart);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: first_window <program>\n", stderr);
    return 2;
  }
  std::string command = std::string("\"") + argv[1] + "\"";
  STARTUPINFOA startup{};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION started{};
  const double start = Now();
  if (!CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &started)) {
    std::fprintf(stderr, "first_window: cannot start %s (%lu)\n", argv[1], GetLastError());
    return 1;
  }
  bool shown = false;
  while (!shown && Now() - start < kGiveUpMs) {
    if (WaitForSingleObject(started.hProcess, 0) == WAIT_OBJECT_0) break;
    shown = WaitForInputIdle(started.hProcess, kIdlePollMs) == 0 && ShowsPaintedWindow(started.dwProcessId);
    if (!shown) Sleep(1);
  }
  const double elapsed = Now() - start;
  TerminateProcess(started.hProcess, 0);
  WaitForSingleObject(started.hProcess, INFINITE);
  CloseHandle(started.hThread);
  CloseHandle(started.hProcess);
  if (!shown) {
    std::fprintf(stderr, "first_window: %s showed no window\n", argv[1]);
    return 1;
  }
  std::printf("first_window_ms=%.3f\n", elapsed);
  return 0;
}
