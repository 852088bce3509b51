// A program for the tests of the Windows services that need a process of
// their own: one to be terminated, one whose own folder holds a planted DLL,
// or one that ends with a fatal runtime error.
//
//   system_probe window <title>      a top-level window titled <title>
//   system_probe wait                no window; only waits to be ended
//   system_probe load <dll>          prints whether the DLL is loaded from the
//                                    system directory, then by the default search
//   system_probe path <dll> <way>    loads the DLL from the system directory the
//                                    way given (search or full-path) and prints
//                                    the file it came from
//   system_probe call <dll|-> <name> looks up a DLL function (- for none)
//   system_probe chat <link>         hands the link to the shell as the
//                                    contact picture does, with no service
//                                    used before, then prints the thread's
//                                    COM apartment: sta, mta or none
//
// Waiting modes end by themselves after a minute, so that a failed test
// leaves no process behind.
#include <windows.h>

#include <objbase.h>

#include <string>

#include "platform/system.h"
#include "platform/win/dll_function.h"

namespace {

constexpr DWORD kLifetimeMs = 60000;
constexpr char kNoLibrary[] = "-";
constexpr char kBySystemSearch[] = "search";
constexpr char kByFullPath[] = "full-path";

void Print(const std::string& text) {
  DWORD written = 0;
  WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
}

std::string Flag(bool value) { return value ? "1" : "0"; }

void CALLBACK EndLoop(HWND, UINT, UINT_PTR, DWORD) { PostQuitMessage(0); }

std::string Apartment() {
  APTTYPE type{};
  APTTYPEQUALIFIER qualifier{};
  if (FAILED(CoGetApartmentType(&type, &qualifier))) return "none";
  return type == APTTYPE_STA || type == APTTYPE_MAINSTA ? "sta" : "mta";
}

int ShowWindowTitled(const char* title) {
  const HWND window = CreateWindowExA(0, "STATIC", title, WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 100, nullptr,
                                      nullptr, GetModuleHandleA(nullptr), nullptr);
  if (window == nullptr) return 3;
  SetTimer(nullptr, 0, kLifetimeMs, EndLoop);
  MSG message;
  while (GetMessageA(&message, nullptr, 0, 0) > 0) DispatchMessageA(&message);
  return 0;
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  if (__argc < 2) return 2;
  const std::string mode = __argv[1];
  if (mode == "window" && __argc == 3) return ShowWindowTitled(__argv[2]);
  if (mode == "wait") {
    Sleep(kLifetimeMs);
    return 0;
  }
  if (mode == "load" && __argc == 3) {
    // In this order: once loaded, a DLL is found by its name alone.
    const bool fromSystem = static_cast<bool>(LoadSystemLibrary(__argv[2]));
    const bool bySearch = LoadLibraryA(__argv[2]) != nullptr;
    Print(Flag(fromSystem) + " " + Flag(bySearch));
    return 0;
  }
  if (mode == "path" && __argc == 4) {
    const std::string way = __argv[3];
    if (way != kBySystemSearch && way != kByFullPath) return 2;
    const Module module = LoadSystemLibrary(__argv[2], way == kBySystemSearch);
    char file[MAX_PATH] = {};
    if (module) GetModuleFileNameA(module.get(), file, MAX_PATH);
    Print(file);
    return 0;
  }
  if (mode == "call" && __argc == 4) {
    const std::string library = __argv[2];
    DllFunction function(library == kNoLibrary ? nullptr : __argv[2], __argv[3]);
    function.Address();
    return 0;
  }
  if (mode == "chat" && __argc == 3) {
    OpenSupportChat(__argv[2]);
    Print(Apartment());
    return 0;
  }
  return 2;
}
