// Files and folders: whether a path exists, and removing a file or a tree.
#include <windows.h>

#include <string>
#include <string_view>

#include "platform/system.h"
#include "platform/text.h"
#include "platform/win/guards.h"
#include "platform/win/held_folder.h"
#include "platform/win/wide_text.h"

namespace {

constexpr wchar_t kDot = L'.';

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

void RemoveEntries(const HeldFolder& folder);

// Empties the listed folder through a handle that holds it; the handle is
// let go before the folder itself can be removed.
void EmptyFolder(const HeldFolder& above, const ListedEntry& entry) {
  const HeldFolder folder = above.Folder(entry);
  if (folder) RemoveEntries(folder);
}

// Removes what the held folder holds, depth first, each failure silent, as
// its listing gives it: each entry is removed only through a handle that
// holds the very object listed. A link is removed as the link and never
// entered. Files keep their attributes, so a read-only file stays. Names
// beginning with a dot are passed over, "." and ".." among them.
void RemoveEntries(const HeldFolder& folder) {
  for (const ListedEntry& entry : folder.List()) {
    if (entry.name.front() == kDot) continue;
    if (IsListedFolder(entry) && !IsListedLink(entry)) EmptyFolder(folder, entry);
    folder.Remove(entry);
  }
}

}  // namespace

bool FileExists(const std::string& path) {
  if (path.empty()) return false;
  WIN32_FIND_DATAA entry;
  const FindHandle search(FindFirstFileA(path.c_str(), &entry));
  return static_cast<bool>(search);
}

// The folder is found in the listing of the folder above it, which is held
// meanwhile; when it is a link, only the link goes.
bool DeleteDirectory(const std::string& path) {
  const std::string folder(SkipLeadingSpaces(path));
  if (IsEmptyOrDriveRoot(folder)) return false;
  const PathParts parts = SplitAtLastPart(folder);
  const HeldFolder above = HeldFolder::Chosen(parts.folder);
  const ListedEntry entry = above.Find(ToUtf16(parts.name));
  if (!IsListedFolder(entry)) return false;
  if (!IsListedLink(entry)) EmptyFolder(above, entry);
  return above.Remove(entry);
}

bool RemoveFile(const std::string& path) { return DeleteFileA(path.c_str()) != FALSE; }
