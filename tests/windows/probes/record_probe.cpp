// A program that tells the tests how it was started: each start appends one
// line to the file named like the program with ".txt" added, holding its
// command line, its current directory and the show-window request of its
// start-up information, separated by tabs:
//
//   <command line>\t<current directory>\t<flags & STARTF_USESHOWWINDOW>,<wShowWindow>\n
//
// Copied under another name (anmoyu.exe) it stands for the installed
// application; registered for a link scheme it records the link.
#include <windows.h>

#include <cstdio>
#include <string>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  char program[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, program, MAX_PATH);
  char folder[MAX_PATH] = {};
  GetCurrentDirectoryA(MAX_PATH, folder);
  STARTUPINFOA startup{};
  startup.cb = sizeof(startup);
  GetStartupInfoA(&startup);
  const std::string line = std::string(GetCommandLineA()) + "\t" + folder + "\t" +
                           std::to_string(startup.dwFlags & STARTF_USESHOWWINDOW) + "," +
                           std::to_string(startup.wShowWindow) + "\n";
  FILE* record = std::fopen((std::string(program) + ".txt").c_str(), "ab");
  if (record == nullptr) return 1;
  std::fputs(line.c_str(), record);
  std::fclose(record);
  return 0;
}
