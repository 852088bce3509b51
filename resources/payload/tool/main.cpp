// make_payload: builds the application archive that setup.exe carries.
//
//   make_payload layout <text sources> <folder> <anmoyu.exe> <Uninstall.exe> <QRCodeWin32.dll>
//       lays the sample application out in <folder>;
//   make_payload pack <folder> <archive>
//       packs <folder> (the sample's or a real application's) into <archive>.
#include <cstdio>
#include <exception>
#include <string_view>

#include "files.h"
#include "sample_application.h"
#include "zip_writer.h"

namespace {

constexpr std::string_view kLayoutCommand = "layout";
constexpr std::string_view kPackCommand = "pack";
constexpr char kUsage[] =
    "usage: make_payload layout <text sources> <folder> <anmoyu.exe> <Uninstall.exe> <QRCodeWin32.dll>\n"
    "       make_payload pack <folder> <archive>\n";

int Run(int argc, char** argv) {
  if (argc == 7 && argv[1] == kLayoutCommand) {
    LayOutSampleApplication(argv[2], argv[3], {argv[4], argv[5], argv[6]});
    return 0;
  }
  if (argc == 4 && argv[1] == kPackCommand) {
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
