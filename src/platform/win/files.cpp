// Files and folders: whether a path exists, and removing a file or a tree.
#include <windows.h>

#include <string>
#include <string_view>

#include "platform/system.h"
#include "platform/text.h"
#include "platform/win/guards.h"

namespace {

constexpr char kEveryEntry[] = "\\*.*";
constexpr char kBackslash[] = "\\";

std::string_view SkipLeadingSpaces(std::string_view path) {
  const std::size_t first = path.find_first_not_of(' ');
  return first == std::string_view::npos ? std::string_view() : path.substr(first);
}

bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// Emptying a whole drive is never what a caller means.
bool IsEmptyOrDriveRoot(std::string_view path) {
  if (path.empty()) return true;
  if (path.size() < 2 || path.size() > 3 || !IsAsciiLetter(path[0]) || path[1] != ':') return false;
  return path.size() == 2 || path[2] == '\\';
}

bool IsFolder(const WIN32_FIND_DATAA& entry) { return (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0; }

// A symbolic link or junction: removing it must not reach into its target,
// which may be anywhere.
bool IsLink(const WIN32_FIND_DATAA& entry) { return (entry.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0; }

// Removes what the folder holds, depth first, each failure silent. Files
// keep their attributes, so a read-only file stays. Names beginning with a
// dot are passed over, "." and ".." among them.
void RemoveEntries(const std::string& folder) {
  WIN32_FIND_DATAA entry;
  const FindHandle search(FindFirstFileA(ConcatTexts({folder, kEveryEntry}).c_str(), &entry));
  if (!search) return;
  do {
    if (entry.cFileName[0] == '.') continue;
    const std::string path = ConcatTexts({folder, kBackslash, entry.cFileName});
    if (IsFolder(entry)) {
      if (!IsLink(entry)) RemoveEntries(path);
      RemoveDirectoryA(path.c_str());
    } else {
      DeleteFileA(path.c_str());
    }
  } while (FindNextFileA(search.get(), &entry));
}

}  // namespace

bool FileExists(const std::string& path) {
  if (path.empty()) return false;
  WIN32_FIND_DATAA entry;
  const FindHandle search(FindFirstFileA(path.c_str(), &entry));
  return static_cast<bool>(search);
}

bool DeleteDirectory(const std::string& path) {
  const std::string folder(SkipLeadingSpaces(path));
  if (IsEmptyOrDriveRoot(folder)) return false;
  RemoveEntries(folder);
  return RemoveDirectoryA(folder.c_str()) != FALSE;
}

bool RemoveFile(const std::string& path) { return DeleteFileA(path.c_str()) != FALSE; }
