// The installation page: Install, the installation procedure that it runs,
// and the progress of the extraction.
#include "wizard/install_page.h"

#include <string>

#include "install/archive_step.h"
#include "install/database_step.h"
#include "install/ensure_directory.h"
#include "install/product_layout.h"
#include "install/settings_step.h"
#include "install/shortcuts_step.h"
#include "platform/pause.h"
#include "platform/runtime.h"
#include "platform/system.h"
#include "platform/text.h"
#include "platform/zip_component.h"
#include "wizard/handlers.h"
#include "wizard/program.h"
#include "wizard/window_designs.h"

namespace {

constexpr char kHeading[] = "安装信息：";
constexpr char kStartingText[] = "正在开始安装程序......";
constexpr char kArchiveWrittenText[] = "程序配置释放成功，正在进行解压....";
constexpr char kSettingsText[] = "正在写入配置文件";
constexpr char kInstalledText[] = "安装成功！";
constexpr char kFailureText[] =
    "程序安装失败！请右键点击【以管理员身份运行安装】，或右键点击属性在【兼容性】标签，勾选【以兼容模式运行这个程序】，或联系技术员解决！";

constexpr int kPauseMs = 5000;

void ShowStatus(const char* text) { WriteProperty(InstallWindow, kStatusLabel, TextProperty::Text, text); }

void ShowFailure() {
  ShowStatus(kFailureText);
  WriteProperty(InstallWindow, kContactPicture, IntProperty::Visible, 1);
  WriteProperty(InstallWindow, kContactLabel, IntProperty::Visible, 1);
}

// Exit, the close control or Esc during the pause: the page is gone or about
// to go, and nothing after the pause may address it.
bool PageWasClosed() { return !runtime::IsLoaded(InstallWindow) || runtime::IsMarkedForDestruction(InstallWindow); }

// Only the archive that was written is extracted, read through the handle
// that held it for the comparison.
bool ExtractPayload(const std::string& directory, ExtractedFolders& folders) {
  const WrittenArchive archive(directory);
  return archive.MayBeExtracted() && ExtractArchive(InstallWindow, kZipComponent, archive.file(),
                                                    ConcatTexts({directory, kDirectoryItself}),
                                                    folders) == kExtractionDone;
}

// The folders that the extraction fills stay held until the database has
// been written, so that the settings files and the database are found in the
// very folders it filled. False when the extraction failed.
bool InstallFiles(const std::string& directory, const std::string& configFile, const std::string& restoreFile) {
  ExtractedFolders folders;
  if (!ExtractPayload(directory, folders)) return false;
  RemoveFile(ArchivePath(directory));
  ShowStatus(kSettingsText);
  WriteSettingsFiles(directory, configFile, restoreFile);
  UpdatePrizeDatabase(directory);
  return true;
}

}  // namespace

// Install and Back go before any message can be handled, so the procedure
// cannot run twice and the page cannot be left backwards; Exit stays. The
// three steps after the extraction report what they could not write; the
// installation goes on to the finish page all the same.
void InstallProduct() {
  const std::string directory = InstallDirectory.value_or(std::string());
  WriteProperty(InstallWindow, kNextButton, IntProperty::Disabled, 1);
  WriteProperty(InstallWindow, kBackButton, IntProperty::Disabled, 1);
  const std::string configFile = ConcatTexts({directory, kConfigFile});
  const std::string restoreFile = ConcatTexts({directory, kRestoreFile});
  WriteProperty(InstallWindow, kHeadingLabel, TextProperty::Text, kHeading);
  ShowStatus(kStartingText);
  if (!WriteArchive(directory)) return ShowFailure();
  ShowStatus(kArchiveWrittenText);
  DelayProcessingEvents(kPauseMs);
  if (PageWasClosed()) return;
  if (!InstallFiles(directory, configFile, restoreFile)) return ShowFailure();
  ShowStatus(kInstalledText);
  CreateShortcutsAndUninstallEntry(directory);
  LoadWindow(FinishWindow);
  UnloadWindow(InstallWindow);
}

// A directory that cannot be made shows up as a failed archive write.
void OnInstallClicked() {
  EnsureDirectory(InstallDirectory.value_or(std::string()));
  InstallProduct();
}

// Runs inside the extraction, where no message is dispatched: the kit draws
// each written value at once.
void OnExtractProgress(int percentage) {
  WriteProperty(InstallWindow, kStatusLabel, TextProperty::Text, CurrentEntryPath(InstallWindow, kZipComponent));
  WriteProperty(InstallWindow, kProgressBar, IntProperty::Position, percentage);
}
