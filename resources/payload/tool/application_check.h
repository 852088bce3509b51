#pragma once
// What the installation relies on in the folder of the application that
// setup.exe carries, checked before the folder is packed.
#include <filesystem>
#include <string>
#include <vector>

// The files and folders that the installation relies on and `folder` lacks,
// in a fixed order, as paths relative to it with "/" between folders and a
// folder's ending in "/" (UTF-8); empty when nothing is missing. A file
// where a folder must be, or the other way round, counts as missing.
std::vector<std::string> MissingForInstallation(const std::filesystem::path& folder);
