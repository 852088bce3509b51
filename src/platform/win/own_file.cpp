// The system's part of reaching the settings files and the database, on
// Windows: through their folder, held as itself.
#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <cstdio>

#include "platform/own_file.h"
#include "platform/win/guards.h"
#include "platform/win/held_folder.h"
#include "platform/win/wide_text.h"

namespace {

// Readers and writers elsewhere may keep the file open meanwhile; this applies only to
// OpenOwnFile.
constexpr ULONG kShareReadWrite = FILE_SHARE_READ | FILE_SHARE_WRITE;
constexpr char kReadMode[] = "rb";
constexpr char kUpdateMode[] = "r+b";

struct Place {
  HeldFolder folder;
  std::wstring name;
};

// Splits the path at its last part: the folder part is held by HeldFolder::Itself, and the file
// name is converted to UTF-16 for the folder's calls.
Place PlaceOf(const std::string& path) {
  const PathParts parts = SplitAtLastPart(path);
  return {HeldFolder::Itself(parts.folder), ToUtf16(parts.name)};
}

// The C library takes the handle over; it is closed with the file.
File AsCFile(FileHandle handle, OwnFileAccess access) {
  // The descriptor's mode must match the rights the handle was opened with: read-only for Read,
  // read-write otherwise.
  const int flags = (access == OwnFileAccess::Read ? _O_RDONLY : _O_RDWR) | _O_BINARY;
  const int descriptor = _open_osfhandle(reinterpret_cast<intptr_t>(handle.get()), flags);
  if (descriptor < 0) return File();
  // The handle is released only after the descriptor exists. If _open_osfhandle fails, the
  // FileHandle still closes it on return.
  handle.release();
  File file(_fdopen(descriptor, access == OwnFileAccess::Read ? kReadMode : kUpdateMode));
  // Closing the descriptor also closes the system handle it now owns, so a failed _fdopen leaves
  // nothing open.
  if (!file) _close(descriptor);
  return file;
}

}  // namespace

OpenedOwnFile OpenOwnFile(const std::string& path, OwnFileAccess access) {
  OpenedOwnFile opened;
  const Place place = PlaceOf(path);
  const ACCESS_MASK rights = access == OwnFileAccess::Read ? GENERIC_READ : GENERIC_READ | GENERIC_WRITE;
  OwnFile file = place.folder.File(place.name, rights, kShareReadWrite, FILE_OPEN);
  // Missing is true only when the folder itself was reached and the file in it was not found. An
  // unreachable folder leaves missing false.
  opened.missing = place.folder && file.error == ERROR_FILE_NOT_FOUND;
  if (file.handle) opened.file = AsCFile(std::move(file.handle), access);
  return opened;
}

NewFileResult WriteNewFile(const std::string& path, std::string_view content) {
  const Place place = PlaceOf(path);
  // FILE_CREATE fails when the name exists, and a share mode of 0 keeps others out until the
  // content is complete.
  const OwnFile file = place.folder.File(place.name, GENERIC_WRITE | DELETE, 0, FILE_CREATE);
  if (!file.handle) {
    return file.error == ERROR_FILE_EXISTS || file.error == ERROR_ALREADY_EXISTS ? NewFileResult::NameTaken
                                                                                 : NewFileResult::Failed;
  }
  DWORD written = 0;
  if (WriteFile(file.handle.get(), content.data(), static_cast<DWORD>(content.size()), &written, nullptr) &&
      written == content.size() && FlushFileBuffers(file.handle.get())) {
    return NewFileResult::Written;
  }
  DeleteThrough(file.handle.get());
  return NewFileResult::Failed;
}

bool MoveFileOver(const std::string& from, const std::string& to) {
  const Place source = PlaceOf(from);
  // Only the last part of `to` is used, so the file is moved within the folder of `from`. The
  // source is opened with DELETE alone and no sharing.
  const OwnFile file = source.folder.File(source.name, DELETE, 0, FILE_OPEN);
  if (!file.handle) return false;
  if (source.folder.MoveOver(file.handle.get(), ToUtf16(SplitAtLastPart(to).name))) return true;
  // When the move fails, the source file is handed to DeleteThrough as well, and false is
  // returned.
  DeleteThrough(file.handle.get());
  return false;
}
