// Exit on the license, directory and installation pages: the wizard ends
// only when the user confirms.
#include "platform/message_box.h"
#include "platform/runtime.h"
#include "wizard/box_icons.h"
#include "wizard/handlers.h"
#include "wizard/window_designs.h"

namespace {

constexpr char kExitTitle[] = "退出";
constexpr char kExitQuestion[] = "确定退出软件安装吗？";
constexpr char kConfirmCaption[] = "确定";
constexpr char kCancelCaption[] = "取消";
constexpr int kConfirmed = 1;

bool ConfirmExit() {
  MessageBoxSettings box;
  box.windowIcon = icon_box_icon();
  box.title = kExitTitle;
  box.picture = icon_box_picture();
  box.message = kExitQuestion;
  box.buttonCaptions = {kConfirmCaption, kCancelCaption};
  return exui_xinxikuangEX_qitamingling(box) == kConfirmed;
}

// The window is the only one left, so its destruction ends the program once
// the handler has returned. Cancelling, or closing the box, changes nothing.
void ExitFrom(const WindowDesign& window) {
  if (ConfirmExit()) UnloadWindow(window);
}

}  // namespace

void OnLicenseExit() { ExitFrom(LicenseWindow); }

void OnDirectoryExit() { ExitFrom(DirectoryWindow); }

void OnInstallExit() { ExitFrom(InstallWindow); }
