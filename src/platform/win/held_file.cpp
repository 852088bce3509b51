#include "platform/held_file.h"

#include <windows.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/win/guards.h"

namespace {

constexpr std::size_t kChunkSize = 1 << 20;

}  // namespace

struct HeldFile::Handle {
  FileHandle file;
};

HeldFile::HeldFile(const std::string& path)
    : handle_(std::make_unique<Handle>(Handle{FileHandle(CreateFileA(
          path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr))})) {}

HeldFile::~HeldFile() = default;
HeldFile::HeldFile(HeldFile&&) noexcept = default;
HeldFile& HeldFile::operator=(HeldFile&&) noexcept = default;

bool HeldFile::held() const { return handle_ && handle_->file; }

bool HeldFile::HoldsExactly(ByteView bytes) const {
  LARGE_INTEGER size{};
  if (!held() || !GetFileSizeEx(handle_->file.get(), &size) || static_cast<ULONGLONG>(size.QuadPart) != bytes.size()) {
    return false;
  }
  const LARGE_INTEGER start{};
  if (!SetFilePointerEx(handle_->file.get(), start, nullptr, FILE_BEGIN)) return false;
  std::vector<std::uint8_t> chunk(std::min(kChunkSize, bytes.size()));
  for (std::size_t offset = 0; offset < bytes.size();) {
    const DWORD wanted = static_cast<DWORD>(std::min(chunk.size(), bytes.size() - offset));
    DWORD read = 0;
    if (!ReadFile(handle_->file.get(), chunk.data(), wanted, &read, nullptr) || read != wanted) return false;
    if (std::memcmp(chunk.data(), bytes.data() + offset, read) != 0) return false;
    offset += read;
  }
  return true;
}
