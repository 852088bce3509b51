// The payload tool's check of an application's folder before it is packed:
// every file and folder that the installation relies on, each named when it
// is missing or of the wrong kind.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "application_check.h"
#include "scratch_folder.h"

namespace {

namespace fs = std::filesystem;

// Names are UTF-8, as on this machine; the tests' own literals are code
// page 936, so these are written as UTF-8 literals.
std::string Utf8(const char8_t* text) { return reinterpret_cast<const char*>(text); }

// In the order the check names them.
const std::vector<std::string> kRequired = {
    Utf8(u8"anmoyu.exe"),
    Utf8(u8"Uninstall.exe"),
    Utf8(u8"QRCodeWin32.dll"),
    Utf8(u8"anmoyu/config.ini"),
    Utf8(u8"anmoyu/Restore.ini"),
    Utf8(u8"anmoyu/minger.edb"),
    Utf8(u8"anmoyu/img/1.jpg"),
    Utf8(u8"anmoyu/img/logo.png"),
    Utf8(u8"anmoyu/sound/背景5.mp3"),
    Utf8(u8"anmoyu/sound/开始9.mp3"),
    Utf8(u8"anmoyu/sound/停止4.mp3"),
    Utf8(u8"anmoyu/sound/背景6.mp3"),
    Utf8(u8"anmoyu/img/bm.jpg"),
    Utf8(u8"anmoyu/img/dazhong.jpg"),
    Utf8(u8"anmoyu/img/iphone7plus.jpg"),
    Utf8(u8"anmoyu/img/iphonepc.jpg"),
    Utf8(u8"anmoyu/img/erji.jpg"),
    Utf8(u8"anmoyu/img/tv.jpg"),
    Utf8(u8"anmoyu/imagas/"),
};

fs::path Native(const std::string& utf8) { return fs::path(std::u8string(utf8.begin(), utf8.end())); }

// Lays out the names ("/" between folders; a folder's ends in "/"), except
// those left out; those of the wrong kind become a folder where a file must
// be and a file where a folder must be.
void LayOut(const fs::path& folder, const std::vector<std::string>& leftOut,
            const std::vector<std::string>& wrongKind) {
  const auto listed = [](const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
  };
  for (const std::string& name : kRequired) {
    if (listed(leftOut, name)) continue;
    const bool folderEntry = name.back() == '/';
    const bool makeFolder = folderEntry != listed(wrongKind, name);
    const fs::path path = folder / Native(folderEntry ? name.substr(0, name.size() - 1) : name);
    fs::create_directories(path.parent_path());
    if (makeFolder) {
      fs::create_directories(path);
    } else {
      std::ofstream(path) << "x";
    }
  }
}

struct CheckCase {
  const char* name;
  std::vector<std::string> leftOut;
  std::vector<std::string> wrongKind;
  std::vector<std::string> missing;
};

void PrintTo(const CheckCase& c, std::ostream* out) { *out << c.name; }

class ApplicationCheck : public testing::TestWithParam<CheckCase> {};

TEST_P(ApplicationCheck, NamesWhatIsMissing) {
  const ScratchFolder scratch;
  LayOut(scratch.path(), GetParam().leftOut, GetParam().wrongKind);
  EXPECT_EQ(MissingForInstallation(scratch.path()), GetParam().missing);
}

INSTANTIATE_TEST_SUITE_P(Cases, ApplicationCheck, testing::Values(
    CheckCase{"Complete", {}, {}, {}},
    CheckCase{"Empty", kRequired, {}, kRequired},
    CheckCase{"DatabaseAndOneSoundLeftOut",
              {Utf8(u8"anmoyu/minger.edb"), Utf8(u8"anmoyu/sound/背景6.mp3")},
              {},
              {Utf8(u8"anmoyu/minger.edb"), Utf8(u8"anmoyu/sound/背景6.mp3")}},
    CheckCase{"FolderForTheProgramAndFileForThePhotos",
              {},
              {Utf8(u8"anmoyu.exe"), Utf8(u8"anmoyu/imagas/")},
              {Utf8(u8"anmoyu.exe"), Utf8(u8"anmoyu/imagas/")}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
