#pragma once
// Removal of an earlier installation before the same directory is used again.
#include <string>

// Stops one running copy of the application, then deletes the application
// folder, the QR-code library and the application program from
// `directory`, each failure silent. Everything else in the directory (the
// uninstaller among it) and the directory itself stay.
void RemoveOldInstallation(const std::string& directory);
