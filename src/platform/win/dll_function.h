#pragma once
// The runtime's DLL-command call: a function that the program declares by
// its DLL and export name, looked up at its first call and kept, with its
// DLL, for the life of the process.
//
// A setup program runs with administrator rights, often from a downloads
// folder where anyone may have left a DLL, so a DLL is loaded from the
// Windows system directory only: never from the program's own folder, the
// current directory or the PATH.
#include <windows.h>

#include "platform/win/guards.h"

// Whether this Windows can search the system directory alone
// (LOAD_LIBRARY_SEARCH_SYSTEM32): not before the 2011 loader update of
// Windows Vista and 7, which also brought AddDllDirectory.
bool HasSystemDirectorySearch();

// The DLL of that name from the system directory; empty when it is not
// there. Without that search it is loaded by its full path in the system
// directory, its own DLLs looked for from there; never by its bare name.
// Tests pass `systemSearch` to take either way.
Module LoadSystemLibrary(const char* name, bool systemSearch = HasSystemDirectorySearch());

class DllFunction {
 public:
  // `library` is nullptr for a declaration that names no DLL: the function
  // is then looked up in Kernel32, Gdi32, User32, Advapi32, Mpr and Shell32,
  // in this order, and taken from the first that exports it.
  DllFunction(const char* library, const char* name);
  DllFunction(const DllFunction&) = delete;
  DllFunction& operator=(const DllFunction&) = delete;

  // The function's address. A function that cannot be found is a fatal
  // runtime error naming the DLL and the function.
  FARPROC Address();

 private:
  const char* library_;
  const char* name_;
  Module module_;
  FARPROC address_ = nullptr;
};

// Calls a declared function through a pointer of its exact type, e.g.
//   CallDllCommand<BOOL(WINAPI*)(PCSTR)>(function, path)
template <typename FunctionPointer, typename... Arguments>
auto CallDllCommand(DllFunction& function, Arguments... arguments) {
  // Through void(*)(), which any function pointer type may be cast from and to.
  const auto address = reinterpret_cast<FunctionPointer>(reinterpret_cast<void (*)()>(function.Address()));
  return address(arguments...);
}
