#pragma once
// The recording probe (probes/record_probe.cpp) as the tests use it: copied
// under another name it stands for a program that the wizard starts, and
// each start appends a line to the file named like the copy with ".txt".
#include <windows.h>

#include <fstream>
#include <sstream>
#include <string>

#include "tests/windows/system_fixtures.h"

namespace record_probe {

inline std::string ProgramPath() { return fixtures::FolderOf(fixtures::ProbePath()) + "\\record_probe.exe"; }

// Every line that the copy at `program` has written so far.
inline std::string Record(const std::string& program) {
  std::ifstream file(program + ".txt", std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

inline std::string CurrentFolder() {
  char folder[MAX_PATH] = {};
  GetCurrentDirectoryA(MAX_PATH, folder);
  return folder;
}

// The line of a start with this command line, in the test's current folder,
// that asked for a normally shown window (STARTF_USESHOWWINDOW with
// SW_SHOWNORMAL).
inline std::string LineFor(const std::string& commandLine) {
  return commandLine + "\t" + CurrentFolder() + "\t1,1\n";
}

}  // namespace record_probe
