#include "application_check.h"

#include <string_view>

#include "files.h"
#include "install/product_layout.h"

namespace {

namespace fs = std::filesystem;

// A name of the installation's layout: a suffix to the installation
// directory, in code page 936, beginning with a backslash.
struct Required {
  std::string_view suffix;
  bool folder = false;
};

// The programs that the installation starts, links to and deletes, the
// files it rewrites, and the pictures, sounds and photo folder that it
// writes into the settings files.
constexpr Required kRequired[] = {
    {kApplicationProgram},  {kUninstallProgram},   {kQrCodeLibrary},       {kConfigFile},
    {kRestoreFile},         {kPrizeDatabaseFile},  {kDrawBackground},      {kLogo},
    {kDrawMusic},           {kRollingMusic},       {kWinningMusic},        {kShowingMusic},
    {kFirstPrizePicture},   {kSecondPrizePicture}, {kThirdPrizePicture},   {kFourthPrizePicture},
    {kFifthPrizePicture},   {kSixthPrizePicture},  {kPhotoFolder, true},
};

// "\anmoyu\img\1.jpg" is "anmoyu/img/1.jpg". Converted before the
// backslashes are turned: a code-page-936 character's second byte may be 0x5C.
std::string RelativePath(std::string_view suffix) {
  std::string path = GbkToUtf8(suffix.substr(1));
  for (char& c : path) c = c == '\\' ? '/' : c;
  return path;
}

}  // namespace

std::vector<std::string> MissingForInstallation(const fs::path& folder) {
  std::vector<std::string> missing;
  for (const Required& required : kRequired) {
    const std::string relative = RelativePath(required.suffix);
    const fs::path path = folder / fs::path(std::u8string(relative.begin(), relative.end()));
    const bool present = required.folder ? fs::is_directory(path) : fs::is_regular_file(path);
    if (!present) missing.push_back(required.folder ? relative + "/" : relative);
  }
  return missing;
}
