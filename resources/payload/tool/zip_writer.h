#pragma once
// Packs a folder into the ZIP archive that setup.exe carries.
#include <cstdint>
#include <filesystem>
#include <vector>

// The archive of everything in `folder`, with the folder itself as its root.
// Within each folder its files come first, then each sub-folder's own entry
// followed by everything inside it; names sort by their code-page-936 bytes.
// Files are deflated at level 9, folders stored; names are code-page-936
// bytes without the UTF-8 flag; every entry carries an extended-timestamp
// field; there is no data descriptor and no archive comment.
std::vector<std::uint8_t> PackFolder(const std::filesystem::path& folder);
