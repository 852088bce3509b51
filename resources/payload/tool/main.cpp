// make_payload: builds the application archive that setup.exe carries.
//
//   make_payload layout <text sources> <folder> <anmoyu.exe> <Uninstall.exe> <QRCodeWin32.dll>
//       lays the sample application out in <folder>;
//   make_payload pack <folder> <archive>
//       packs <folder> (the sample's or a real application's) into <archive>,
//       after checking that it holds everything the installation relies on;
//       when it does not, lists what is missing and ends with 1.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "application_check.h"
#include "files.h"
#include "sample_application.h"
#include "zip_writer.h"

namespace {

constexpr std::string_view kLayoutCommand = "layout";
constexpr std::string_view kPackCommand = "pack";
constexpr char kUsage[] =
    "usage: make_payload layout <text sources> <folder> <anmoyu.exe> <Uninstall.exe> <QRCodeWin32.dll>\n"
    "       make_payload pack <folder> <archive>\n";

// Names what the installation relies on and the folder lacks; true when
// nothing is missing.
bool HoldsWhatTheInstallationNeeds(const std::filesystem::path& folder) {
  if (!std::filesystem::is_directory(folder)) {
    std::fprintf(stderr, "make_payload: %s is not a folder\n", folder.c_str());
    return false;
  }
  const std::vector<std::string> missing = MissingForInstallation(folder);
  if (missing.empty()) return true;
  std::fprintf(stderr, "make_payload: %s lacks what the installation relies on:\n", folder.c_str());
  for (const std::string& path : missing) std::fprintf(stderr, "  %s\n", path.c_str());
  return false;
}

int Run(int argc, char** argv) {
  if (argc == 7 && argv[1] == kLayoutCommand) {
    LayOutSampleApplication(argv[2], argv[3], {argv[4], argv[5], argv[6]});
    return 0;
  }
  if (argc == 4 && argv[1] == kPackCommand) {
    if (!HoldsWhatTheInstallationNeeds(argv[2])) return 1;
    WriteFile(argv[3], PackFolder(argv[2]));
    return 0;
  }
  std::fputs(kUsage, stderr);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return Run(argc, argv);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "make_payload: %s\n", error.what());
    return 1;
  }
}
