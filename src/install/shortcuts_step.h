#pragma once
// The last step of the installation: the desktop shortcut, the Programs-menu
// folder with its two shortcuts, and the uninstall entry.
#include <string>

#include "install/failed_writes.h"

// The step's writes, in the order they are made.
enum class ShortcutsWrite {
  DesktopShortcut,
  MenuFolder,
  ApplicationShortcut,
  UninstallerShortcut,
  DisplayName,
  UninstallString,
  DisplayIcon,
  DisplayVersion,
};

// Makes every piece whatever the one before it gave: a missing folder or a
// refused write leaves that piece out, and so does a failed lookup of the
// desktop or Programs folder (reported as a failed write of each piece that
// needed it).
FailedWrites<ShortcutsWrite> CreateShortcutsAndUninstallEntry(const std::string& installDirectory);
