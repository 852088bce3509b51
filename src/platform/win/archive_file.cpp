// Writing a whole file from bytes held in memory, such as the archive that
// the program carries.
#include <windows.h>

#include <limits>

#include "platform/system.h"
#include "platform/win/guards.h"

bool WriteFileBytes(const std::string& path, ByteView data) {
  if (path.empty() || data.size() > std::numeric_limits<DWORD>::max()) return false;
  FileHandle file(CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) return false;
  const DWORD size = static_cast<DWORD>(data.size());
  DWORD written = 0;
  const bool complete = WriteFile(file.get(), data.data(), size, &written, nullptr) && written == size;
  // Closing flushes what the system still holds: its failure is a failed write too.
  return CloseHandle(file.release()) && complete;
}
