// Writing a whole file from bytes held in memory, such as the archive that
// the program carries.
#include <windows.h>

#include <limits>

#include "platform/system.h"
#include "platform/win/guards.h"

namespace {

// Never an existing file, nor through a link of that name: a new file that
// nobody else can have open.
FileHandle CreateNewFile(const std::string& path) {
  return FileHandle(CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
}

}  // namespace

// Whatever has the name already goes first, as itself: a link or a second
// name of another file is removed, never written through.
bool WriteFileBytes(const std::string& path, ByteView data) {
  if (path.empty() || data.size() > std::numeric_limits<DWORD>::max()) return false;
  FileHandle file = CreateNewFile(path);
  if (!file && GetLastError() == ERROR_FILE_EXISTS && DeleteFileA(path.c_str())) file = CreateNewFile(path);
  if (!file) return false;
  const DWORD size = static_cast<DWORD>(data.size());
  DWORD written = 0;
  const bool complete = WriteFile(file.get(), data.data(), size, &written, nullptr) && written == size;
  // Closing flushes what the system still holds: its failure is a failed write too.
  return CloseHandle(file.release()) && complete;
}
