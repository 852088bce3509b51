// The desktop shortcut, the Programs-menu folder with its two shortcuts, and
// the uninstall entry. No result is looked at: a missing folder or a refused
// write leaves that piece out and the installation goes on.
#include <string>

#include "install/ensure_directory.h"
#include "install/steps.h"
#include "platform/system.h"
#include "platform/text.h"

namespace {

// Value names of the uninstall entry, in the order they are written.
constexpr char kDisplayNameValue[] = "DisplayName";
constexpr char kUninstallStringValue[] = "UninstallString";
constexpr char kDisplayIconValue[] = "DisplayIcon";
constexpr char kDisplayVersionValue[] = "DisplayVersion";

constexpr char kUninstallKey[] = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\anmoyu";
constexpr char kDisplayVersion[] = "v3.0";
constexpr char kQuote[] = "\"";
constexpr char kBackslash[] = "\\";

// Suffixes to the installation directory.
constexpr char kApplicationProgram[] = "\\anmoyu.exe";
constexpr char kUninstallProgram[] = "\\Uninstall.exe";

// Suffixes to the desktop and Programs folders, which end with a backslash.
// The desktop suffix begins with one too; Windows takes the pair as one.
constexpr char kDesktopShortcut[] = "\\桉墨屿抽奖.lnk";
constexpr char kMenuFolder[] = "桉墨屿抽奖软件\\";
constexpr char kApplicationShortcut[] = "桉墨屿抽奖软件\\桉墨屿抽奖软件V3";
constexpr char kUninstallShortcut[] = "桉墨屿抽奖软件\\卸载桉墨屿";

constexpr char kProductBlurb[] =
    "桉墨屿抽奖软件是一款文字/照片全功能抽奖软件、界面简洁、操作简单、可视化编辑界面，容易上手的抽奖软件，"
    "适用于年会抽奖、晚会抽奖、活动抽奖、婚礼抽奖、庆典抽奖、生日抽奖等各类抽奖活动。";
constexpr char kProductName[] = "桉墨屿抽奖软件";  // the application shortcut's description too
constexpr char kUninstallDescription[] = "卸载桉墨屿抽奖软件";

void CreateDesktopShortcut(const std::string& installDirectory) {
  const std::string shortcut = ConcatTexts({GetSpecialFolder(SpecialFolder::Desktop), kDesktopShortcut});
  CreateShortcut(shortcut, ConcatTexts({installDirectory, kApplicationProgram}), kProductBlurb);
}

void CreateMenuFolder() { EnsureDirectory(ConcatTexts({GetSpecialFolder(SpecialFolder::Programs), kMenuFolder})); }

// Each menu shortcut asks for the Programs folder anew.
void CreateMenuShortcut(const char* suffix, const std::string& target, const char* description) {
  CreateShortcut(ConcatTexts({GetSpecialFolder(SpecialFolder::Programs), suffix}), target, description);
}

void WriteUninstallValue(const char* valueName, const std::string& data) {
  WriteRegistryValue(RegistryRoot::LocalMachine, ConcatTexts({kUninstallKey, kBackslash, valueName}), data);
}

}  // namespace

void CreateShortcutsAndUninstallEntry(const std::string& installDirectory) {
  const std::string application = ConcatTexts({installDirectory, kApplicationProgram});
  const std::string uninstaller = ConcatTexts({installDirectory, kUninstallProgram});
  CreateDesktopShortcut(installDirectory);
  CreateMenuFolder();
  CreateMenuShortcut(kApplicationShortcut, application, kProductName);
  CreateMenuShortcut(kUninstallShortcut, uninstaller, kUninstallDescription);
  // The first write creates the key.
  WriteUninstallValue(kDisplayNameValue, kProductName);
  WriteUninstallValue(kUninstallStringValue, ConcatTexts({kQuote, uninstaller, kQuote}));
  WriteUninstallValue(kDisplayIconValue, application);
  WriteUninstallValue(kDisplayVersionValue, kDisplayVersion);
}
