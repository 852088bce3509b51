// The system's part of replacing a file, on POSIX systems (the native
// builds, where the portable code is tested).
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "platform/replace_file.h"

namespace {

constexpr mode_t kNewFileMode = 0644;

// Loops because write may take only part of the content: 10 bytes written of 25 leave 15 for the
// next round. An interrupted call is retried, while a zero or failed write gives false.
bool WriteAll(int descriptor, std::string_view content) {
  while (!content.empty()) {
    const ssize_t written = write(descriptor, content.data(), content.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    content.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

}  // namespace

NewFileResult WriteNewFile(const std::string& path, std::string_view content) {
  // O_EXCL fails on any existing name, a link included, and EEXIST becomes NameTaken.
  const int descriptor = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, kNewFileMode);
  if (descriptor < 0) return errno == EEXIST ? NewFileResult::NameTaken : NewFileResult::Failed;
  const bool written = WriteAll(descriptor, content) && fsync(descriptor) == 0;
  // The close result counts as well; after any failure the partly written file is unlinked.
  if (close(descriptor) == 0 && written) return NewFileResult::Written;
  unlink(path.c_str());
  return NewFileResult::Failed;
}

bool MoveFileOver(const std::string& from, const std::string& to) { return std::rename(from.c_str(), to.c_str()) == 0; }
