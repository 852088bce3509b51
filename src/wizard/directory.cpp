// The directory page: Browse and Next.
#include <string>
#include <vector>

#include "install/directory_checks.h"
#include "install/old_installation.h"
#include "platform/message_box.h"
#include "platform/runtime.h"
#include "platform/system.h"
#include "wizard/handlers.h"
#include "wizard/program.h"
#include "wizard/window_designs.h"

namespace {

constexpr char kBrowseTitle[] = "浏览安装目录";
constexpr char kWarningTitle[] = "告警 :";
constexpr char kReinstallMessage[] = "检测到已经安装过抽奖软件，若重新安装将会替换所有的内容，是否重新安装？";
constexpr char kReinstallCaption[] = "重新安装";
constexpr char kCancelCaption[] = "取消";
constexpr char kMissingDriveMessage[] = "不存在的盘符目录，请重新选择安装目录";
constexpr int kReinstallChosen = 1;

// 取消 gives 2 and the box's close control 0: both decline.
bool ConfirmReinstall() {
  MessageBoxSettings box;
  box.title = kWarningTitle;
  box.message = kReinstallMessage;
  box.buttonCaptions = {kReinstallCaption, kCancelCaption};
  return exui_xinxikuangEX_qitamingling(box) == kReinstallChosen;
}

// A box without buttons: the user can only close it.
void ShowMissingDriveBox() {
  MessageBoxSettings box;
  box.title = kWarningTitle;
  box.message = kMissingDriveMessage;
  exui_xinxikuangEX_qitamingling(box);
}

}  // namespace

void OnBrowseClicked() {
  const std::string folder = BrowseForFolder(kBrowseTitle);
  if (!folder.empty()) WriteProperty(DirectoryWindow, kDirectoryField, TextProperty::Text, folder);
}

// The directory is taken as typed, before any check, so it holds the last
// text even when the page stays. Any existing path of that name counts as an
// earlier installation. The drives are those of the moment Next was pressed,
// and the removal is not undone when the drive test then fails.
void OnDirectoryNext() {
  const std::vector<std::string> driveList = GetDriveList();
  InstallDirectory = ReadProperty(DirectoryWindow, kDirectoryField, TextProperty::Text);
  const std::string& directory = *InstallDirectory;
  if (FileExists(directory)) {
    if (!ConfirmReinstall()) return;
    RemoveOldInstallation(directory);
  }
  if (PassesDriveTest(directory, driveList)) {
    LoadWindow(InstallWindow);
    UnloadWindow(DirectoryWindow);
  } else {
    ShowMissingDriveBox();
  }
}
