#include "install/shortcuts_step.h"

#include <string>
#include <string_view>

#include "install/ensure_directory.h"
#include "install/product_layout.h"
#include "platform/system.h"
#include "platform/text.h"

namespace {

constexpr char kQuote[] = "\"";
constexpr char kBackslash[] = "\\";

// A lookup that fails gives the empty text, and a path made from it would
// lead into the current drive's root or the program's own folder: each piece
// whose lookup failed is left out instead.
bool CreateDesktopShortcut(const std::string& application) {
  const std::string desktop = GetSpecialFolder(SpecialFolder::Desktop);
  return !desktop.empty() && CreateShortcut(ConcatTexts({desktop, kDesktopShortcut}), application, kProductBlurb);
}

bool CreateMenuFolder() {
  const std::string programs = GetSpecialFolder(SpecialFolder::Programs);
  return !programs.empty() && EnsureDirectory(ConcatTexts({programs, kMenuFolder})) != 0;
}

// Each menu shortcut asks for the Programs folder anew.
bool CreateMenuShortcut(std::string_view name, const std::string& target, const char* description) {
  const std::string programs = GetSpecialFolder(SpecialFolder::Programs);
  return !programs.empty() && CreateShortcut(ConcatTexts({programs, name}), target, description);
}

bool WriteUninstallValue(const char* valueName, const std::string& data) {
  return WriteRegistryValue(RegistryRoot::LocalMachine, ConcatTexts({kUninstallKey, kBackslash, valueName}), data);
}

}  // namespace

FailedWrites<ShortcutsWrite> CreateShortcutsAndUninstallEntry(const std::string& installDirectory) {
  const std::string application = ConcatTexts({installDirectory, kApplicationProgram});
  const std::string uninstaller = ConcatTexts({installDirectory, kUninstallProgram});
  FailedWrites<ShortcutsWrite> failed;
  failed.Note(ShortcutsWrite::DesktopShortcut, CreateDesktopShortcut(application));
  failed.Note(ShortcutsWrite::MenuFolder, CreateMenuFolder());
  failed.Note(ShortcutsWrite::ApplicationShortcut, CreateMenuShortcut(kApplicationShortcut, application, kProductName));
  failed.Note(ShortcutsWrite::UninstallerShortcut,
              CreateMenuShortcut(kUninstallerShortcut, uninstaller, kUninstallerDescription));
  // The first write creates the key.
  failed.Note(ShortcutsWrite::DisplayName, WriteUninstallValue(kDisplayNameValue, kProductName));
  failed.Note(ShortcutsWrite::UninstallString,
              WriteUninstallValue(kUninstallStringValue, ConcatTexts({kQuote, uninstaller, kQuote})));
  failed.Note(ShortcutsWrite::DisplayIcon, WriteUninstallValue(kDisplayIconValue, application));
  failed.Note(ShortcutsWrite::DisplayVersion, WriteUninstallValue(kDisplayVersionValue, kDisplayVersion));
  return failed;
}
