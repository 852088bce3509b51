// The DLL-function call: DLLs come from the system directory only, a
// declaration without a DLL is served from the fixed list, and a function
// that cannot be found stops the program with the runtime's error box.
#include <gtest/gtest.h>

#include "platform/win/dll_function.h"
#include "tests/windows/system_fixtures.h"

namespace {

using fixtures::ChildProcess;

TEST(LoadSystemLibrary, RefusesADllPlantedBesideTheProgramOrInTheCurrentFolder) {
  fixtures::ScratchFolder scratch;
  scratch.MakeFolder("program");
  scratch.MakeFolder("current");
  scratch.CopyProgram(fixtures::ProbePath(), "program\\system_probe.exe");
  // Any loadable image does as a planted DLL; the probe itself is one.
  scratch.CopyProgram(fixtures::ProbePath(), "program\\planted_beside.dll");
  scratch.CopyProgram(fixtures::ProbePath(), "current\\planted_current.dll");
  const std::string program = scratch.Path("program\\system_probe.exe");
  const std::string current = scratch.Path("current");
  // The second flag shows that the default search would have taken it.
  EXPECT_EQ(fixtures::RunProbe({"load", "planted_beside.dll"}, program, current.c_str()), "0 1");
  EXPECT_EQ(fixtures::RunProbe({"load", "planted_current.dll"}, program, current.c_str()), "0 1");
  EXPECT_EQ(fixtures::RunProbe({"load", "dbghelp.dll"}, program, current.c_str()), "1 1");
}

// Windows before the 2011 loader update has no system-directory search; the
// DLL is then loaded by its full path in the system directory, and one of
// the same name planted beside the program is not taken either way.
TEST(LoadSystemLibrary, TakesTheSystemDirectorysDllWithOrWithoutTheSystemSearch) {
  fixtures::ScratchFolder scratch;
  scratch.CopyProgram(fixtures::ProbePath(), "system_probe.exe");
  scratch.CopyProgram(fixtures::ProbePath(), "dbghelp.dll");
  scratch.CopyProgram(fixtures::ProbePath(), "planted.dll");
  const std::string program = scratch.Path("system_probe.exe");
  char system[MAX_PATH] = {};
  ASSERT_GT(GetSystemDirectoryA(system, MAX_PATH), 0u);
  const std::string expected = std::string(system) + "\\dbghelp.dll";
  for (const char* way : {"search", "full-path"}) {
    const std::string loaded = fixtures::RunProbe({"path", "dbghelp.dll", way}, program);
    EXPECT_EQ(CompareStringA(LOCALE_INVARIANT, NORM_IGNORECASE, loaded.c_str(), -1, expected.c_str(), -1), CSTR_EQUAL)
        << way << ": " << loaded;
    EXPECT_EQ(fixtures::RunProbe({"path", "planted.dll", way}, program), "") << way;
  }
}

TEST(DllFunction, FindsAFunctionDeclaredWithoutADllInShell32) {
  DllFunction shellExecute(nullptr, "ShellExecuteA");
  const Module shell32 = LoadSystemLibrary("shell32.dll");
  ASSERT_TRUE(shell32);
  EXPECT_EQ(shellExecute.Address(), GetProcAddress(shell32.get(), "ShellExecuteA"));
}

struct MissingCase {
  const char* library;  // "-" for none
  const char* function;
  const char* boxText;
};

void PrintTo(const MissingCase& c, std::ostream* out) { *out << c.library << ' ' << c.function; }

HWND WaitForErrorBox(DWORD process) {
  struct Search {
    DWORD process;
    HWND box;
  } search{process, nullptr};
  for (DWORD waited = 0; search.box == nullptr && waited < fixtures::kWaitMs; waited += fixtures::kPollMs) {
    EnumWindows(
        [](HWND window, LPARAM parameter) -> BOOL {
          auto& search = *reinterpret_cast<Search*>(parameter);
          DWORD owner = 0;
          GetWindowThreadProcessId(window, &owner);
          char name[16] = {};
          GetClassNameA(window, name, sizeof(name));
          if (owner != search.process || std::string(name) != "#32770" || !IsWindowVisible(window)) return TRUE;
          search.box = window;
          return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    if (search.box == nullptr) Sleep(fixtures::kPollMs);
  }
  return search.box;
}

class MissingDllFunction : public testing::TestWithParam<MissingCase> {};

TEST_P(MissingDllFunction, IsAFatalRuntimeError) {
  const ChildProcess probe(fixtures::ProbePath(), {"call", GetParam().library, GetParam().function});
  const HWND box = WaitForErrorBox(probe.id());
  ASSERT_NE(box, nullptr);
  char text[512] = {};
  GetDlgItemTextA(box, 0xFFFF, text, sizeof(text));
  EXPECT_EQ(std::string(text), GetParam().boxText);
  PostMessageA(box, WM_COMMAND, IDOK, 0);
  EXPECT_TRUE(probe.EndsWithin(fixtures::kWaitMs));
  EXPECT_EQ(probe.ExitCode(), static_cast<DWORD>(-1));
}

INSTANTIATE_TEST_SUITE_P(Cases, MissingDllFunction, testing::Values(
    MissingCase{"dbghelp.dll", "MakeSureDirectoryPathExistz",
                "运行时出错!\r\n\r\n错误信息："
                "无法找到指定DLL库文件“dbghelp.dll”中的输出命令“MakeSureDirectoryPathExistz”\r\n"},
    MissingCase{"dbghelq.dll", "MakeSureDirectoryPathExists",
                "运行时出错!\r\n\r\n错误信息："
                "无法找到指定DLL库文件“dbghelq.dll”中的输出命令“MakeSureDirectoryPathExists”\r\n"},
    MissingCase{"-", "ShellExecuteZ",
                "运行时出错!\r\n\r\n错误信息：无法找到指定DLL库文件中的输出命令“ShellExecuteZ”\r\n"}));

}  // namespace
