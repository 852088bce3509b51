// The system's part of reaching the settings files and the database, on
// POSIX systems (the native builds, where the portable code is tested):
// through their folder, opened as itself.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "platform/own_file.h"

namespace {

constexpr mode_t kNewFileMode = 0644;
constexpr char kSlash = '/';
constexpr char kCurrentFolder[] = ".";
constexpr char kReadMode[] = "rb";
constexpr char kUpdateMode[] = "r+b";

// Owns one descriptor and closes it when the scope ends, unless release hands it on; -1 stands for
// none.
class Descriptor {
 public:
  explicit Descriptor(int descriptor = -1) : descriptor_(descriptor) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() {
    if (descriptor_ >= 0) close(descriptor_);
  }
  int get() const { return descriptor_; }
  int release() {
    const int descriptor = descriptor_;
    descriptor_ = -1;
    return descriptor;
  }

 private:
  int descriptor_;
};

// A path split into its opened folder and its last name, so that later calls resolve the name
// relative to that folder descriptor rather than through the path again.
struct Place {
  Descriptor folder;
  std::string name;
};

// Text after the last slash; a path ending in a slash gives the empty name.
std::string NameOf(const std::string& path) {
  const std::size_t slash = path.rfind(kSlash);
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The folder itself must be no link; a path without a slash lies in the
// current folder.
Place PlaceOf(const std::string& path) {
  const std::size_t slash = path.rfind(kSlash);
  // "a/b/c.ini" gives "a/b/", trimmed to "a/b"; "/x" keeps "/" because trimming stops at one
  // character.
  std::string folder = slash == std::string::npos ? kCurrentFolder : path.substr(0, slash + 1);
  while (folder.size() > 1 && folder.back() == kSlash) folder.pop_back();
  // O_NOFOLLOW covers only the folder's last component, and O_DIRECTORY refuses a file of that
  // name.
  return {Descriptor(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC)), NameOf(path)};
}

bool WriteAll(int descriptor, std::string_view content) {
  while (!content.empty()) {
    const ssize_t written = write(descriptor, content.data(), content.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    content.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

// A file written through a second name elsewhere would change that file too.
bool IsOwnFile(int descriptor) {
  struct stat status;
  // A link count of 1 refuses a file that also has another name; directories, devices and other
  // non-regular files are refused as well.
  return fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode) && status.st_nlink == 1;
}

}  // namespace

OpenedOwnFile OpenOwnFile(const std::string& path, OwnFileAccess access) {
  OpenedOwnFile opened;
  const Place place = PlaceOf(path);
  // An unopenable folder leaves missing false: only a missing name inside an existing folder
  // counts as missing.
  if (place.folder.get() < 0) return opened;
  const int flags = (access == OwnFileAccess::Read ? O_RDONLY : O_RDWR) | O_NOFOLLOW | O_CLOEXEC;
  Descriptor file(openat(place.folder.get(), place.name.c_str(), flags));
  if (file.get() < 0) {
    // errno is read straight after openat, before any other call could change it.
    opened.missing = errno == ENOENT;
    return opened;
  }
  if (!IsOwnFile(file.get())) return opened;
  opened.file.reset(fdopen(file.get(), access == OwnFileAccess::Read ? kReadMode : kUpdateMode));
  // Released only once fdopen has taken the descriptor; otherwise the Descriptor closes it on
  // return.
  if (opened.file) file.release();
  return opened;
}

NewFileResult WriteNewFile(const std::string& path, std::string_view content) {
  const Place place = PlaceOf(path);
  if (place.folder.get() < 0) return NewFileResult::Failed;
  Descriptor file(openat(place.folder.get(), place.name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                         kNewFileMode));
  if (file.get() < 0) return errno == EEXIST ? NewFileResult::NameTaken : NewFileResult::Failed;
  const bool written = WriteAll(file.get(), content) && fsync(file.get()) == 0;
  // close is checked because a deferred write error can show up there; on failure the name is
  // unlinked within the same folder.
  if (close(file.release()) == 0 && written) return NewFileResult::Written;
  unlinkat(place.folder.get(), place.name.c_str(), 0);
  return NewFileResult::Failed;
}

bool MoveFileOver(const std::string& from, const std::string& to) {
  const Place place = PlaceOf(from);
  if (place.folder.get() < 0) return false;
  // Only the last name of `to` is used, placed in `from`'s folder, so any folder part in `to` is
  // ignored.
  if (renameat(place.folder.get(), place.name.c_str(), place.folder.get(), NameOf(to).c_str()) == 0) return true;
  unlinkat(place.folder.get(), place.name.c_str(), 0);
  return false;
}
