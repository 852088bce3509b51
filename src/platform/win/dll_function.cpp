/*
 * Looks up DLL exports, loading libraries only from the system directory. It uses the
 * system-directory search flag when kernel32 offers AddDllDirectory, and otherwise builds a full
 * path. DllFunction resolves its export on the first call and keeps both the address and the
 * module. When no library is named, the listed system libraries are tried in order. An export that
 * cannot be found is a fatal runtime error.
 */
#include "platform/win/dll_function.h"

#include <string>
#include <utility>

#include "platform/error_text.h"
#include "platform/runtime.h"
#include "platform/text.h"

namespace {

constexpr char kKernel32[] = "kernel32.dll";
constexpr char kAddDllDirectory[] = "AddDllDirectory";
constexpr char kBackslash[] = "\\";

// Where a function is looked for when its declaration names no DLL.
constexpr const char* kSearchedLibraries[] = {"Kernel32.dll", "Gdi32.dll", "User32.dll",
                                              "Advapi32.dll", "Mpr.dll",   "Shell32.dll"};

FARPROC Export(const Module& module, const char* name) {
  // A module that failed to load yields a null address, so it counts as a missing export.
  return module ? GetProcAddress(module.get(), name) : nullptr;
}

}  // namespace

bool HasSystemDirectorySearch() {
  // The presence of AddDllDirectory is taken to mean that LoadLibraryExA accepts
  // LOAD_LIBRARY_SEARCH_SYSTEM32.
  return GetProcAddress(GetModuleHandleA(kKernel32), kAddDllDirectory) != nullptr;
}

Module LoadSystemLibrary(const char* name, bool systemSearch) {
  if (systemSearch) return Module(LoadLibraryExA(name, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32));
  char folder[MAX_PATH] = {};
  const UINT length = GetSystemDirectoryA(folder, MAX_PATH);
  // Zero means the call failed; a length of MAX_PATH or more means the buffer was too small, and
  // the path is refused rather than used cut short.
  if (length == 0 || length >= MAX_PATH) return Module();
  const std::string path = ConcatTexts({std::string_view(folder, length), kBackslash, name});
  // With a full path, this flag makes the library's own dependencies resolve from its folder too.
  return Module(LoadLibraryExA(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH));
}

DllFunction::DllFunction(const char* library, const char* name) : library_(library), name_(name) {}

FARPROC DllFunction::Address() {
  // Once resolved, the address is returned without loading anything again.
  if (address_ != nullptr) return address_;
  if (library_ != nullptr) {
    module_ = LoadSystemLibrary(library_);
    address_ = Export(module_, name_);
  } else {
    for (const char* library : kSearchedLibraries) {
      Module module = LoadSystemLibrary(library);
      // The first library that exports the name wins; its module moves into module_, so it stays
      // loaded while the address is in use.
      if (const FARPROC found = Export(module, name_)) {
        module_ = std::move(module);
        address_ = found;
        break;
      }
    }
  }
  // For a searched function the message names the library as the empty text.
  if (address_ == nullptr) FatalRuntimeError(MissingDllFunctionMessage(library_ ? library_ : "", name_));
  return address_;
}
