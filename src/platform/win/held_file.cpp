/*
 * Holds a file open for reading, to compare its content with expected bytes, and reserves a path
 * by making a folder there and holding it. The file shares reading only, so nothing can write to
 * it while it is held, and a reparse point is opened as itself rather than followed. A reserved
 * folder is removed when its holder goes, and only a folder made by this object is reserved.
 */
#include "platform/held_file.h"

#include <windows.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/win/guards.h"

namespace {

// One mebibyte is read at a time. The buffer is never larger than the expected bytes, so empty
// bytes give an empty buffer and no read.
constexpr std::size_t kChunkSize = 1 << 20;

}  // namespace

struct HeldFile::Handle {
  FileHandle file;
};

HeldFile::HeldFile(const std::string& path)
    : handle_(std::make_unique<Handle>(Handle{FileHandle(CreateFileA(
          path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT,
          nullptr))})) {}

HeldFile::~HeldFile() = default;
HeldFile::HeldFile(HeldFile&&) noexcept = default;
HeldFile& HeldFile::operator=(HeldFile&&) noexcept = default;

bool HeldFile::held() const { return handle_ && handle_->file; }

// A moved-from file has no handle_, which also gives INVALID_HANDLE_VALUE.
void* SystemHandle(const HeldFile& file) { return file.held() ? file.handle_->file.get() : INVALID_HANDLE_VALUE; }

bool HeldFile::HoldsExactly(ByteView bytes) const {
  LARGE_INTEGER size{};
  // The size is checked first, so a longer or shorter file fails without a read.
  if (!held() || !GetFileSizeEx(handle_->file.get(), &size) || static_cast<ULONGLONG>(size.QuadPart) != bytes.size()) {
    return false;
  }
  const LARGE_INTEGER start{};
  // Rewinds, because an earlier call leaves the file pointer moved.
  if (!SetFilePointerEx(handle_->file.get(), start, nullptr, FILE_BEGIN)) return false;
  std::vector<std::uint8_t> chunk(std::min(kChunkSize, bytes.size()));
  for (std::size_t offset = 0; offset < bytes.size();) {
    // For 2.5 MiB of bytes, the reads are 1, 1 and 0.5 MiB.
    const DWORD wanted = static_cast<DWORD>(std::min(chunk.size(), bytes.size() - offset));
    DWORD read = 0;
    if (!ReadFile(handle_->file.get(), chunk.data(), wanted, &read, nullptr) || read != wanted) return false;
    if (std::memcmp(chunk.data(), bytes.data() + offset, read) != 0) return false;
    offset += read;
  }
  return true;
}

// The folder is removed once the handle that holds it is closed.
struct ReservedName::Handle {
  std::string path;
  FileHandle folder;
  ~Handle() {
    if (!folder) return;
    folder.reset();
    RemoveDirectoryA(path.c_str());
  }
};

ReservedName::ReservedName() = default;

ReservedName::ReservedName(const std::string& path) {
  // Made here or not at all: a name that anything holds already is not ours.
  if (!CreateDirectoryA(path.c_str(), nullptr)) return;
  auto handle = std::make_unique<Handle>();
  handle->path = path;
  handle->folder.reset(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                   OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
  // Without a handle, the new folder is removed again and taken() stays false.
  if (!handle->folder) {
    RemoveDirectoryA(path.c_str());
    return;
  }
  handle_ = std::move(handle);
}

ReservedName::~ReservedName() = default;
ReservedName::ReservedName(ReservedName&&) noexcept = default;
ReservedName& ReservedName::operator=(ReservedName&&) noexcept = default;

bool ReservedName::taken() const { return handle_ != nullptr; }
