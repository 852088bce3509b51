#pragma once
// The stretches of the installation that run in line once the archive has
// been extracted, in this order. None reports a result: a step that fails
// leaves its part undone and the installation goes on.
#include <string>

// Gives both settings files the thirteen values built from the directory.
void WriteSettingsFiles(const std::string& installDirectory, const std::string& configFile,
                        const std::string& restoreFile);

// Puts the directory in front of the picture path of the first five prize records.
void UpdatePrizeDatabase(const std::string& installDirectory);

// The desktop shortcut, the Programs-menu folder with its two shortcuts, and
// the uninstall entry.
void CreateShortcutsAndUninstallEntry(const std::string& installDirectory);
