#pragma once
// The sample application: a stand-in for the real one, laid out as the
// folder that the archive is packed from.
#include <filesystem>

struct SamplePrograms {
  std::filesystem::path application;  // anmoyu.exe
  std::filesystem::path uninstaller;  // Uninstall.exe
  std::filesystem::path library;      // QRCodeWin32.dll
};

// Fills `folder` with the built programs, the text files under
// `textSources` (UTF-8 with LF, written as code page 936 with CR LF, each
// keeping whether its last line has a line end), the prize database, and
// pictures and sounds drawn here.
void LayOutSampleApplication(const std::filesystem::path& textSources, const std::filesystem::path& folder,
                             const SamplePrograms& programs);
