// The ZIP component: extraction of an archive into a folder with libzip,
// every path in the system code page and every file call in its ANSI form,
// with a progress event after each entry.
#include <windows.h>
#include <zip.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/error_text.h"
#include "platform/little_endian.h"
#include "platform/runtime.h"
#include "platform/text.h"
#include "platform/win/guards.h"
#include "platform/win/runtime.h"
#include "platform/zip_component.h"

namespace {

constexpr char kBackslash = '\\';
constexpr char kSlash = '/';
constexpr std::uint32_t kLocalHeaderSignature = 0x04034B50;
constexpr DWORD kStartSize = 32;
constexpr std::size_t kNameLengthField = 24;  // with the high half of the uncompressed size before it
constexpr std::size_t kCopyBufferSize = 64 * 1024;
constexpr std::uint32_t kUnixTypeMask = 0170000;
constexpr std::uint32_t kUnixFolderType = 0040000;
constexpr double kPercent = 100.0;

// One text for the whole process, shared by every component.
std::string& EntryPath() {
  static std::string path;
  return path;
}

struct ArchiveCloser {
  void operator()(zip_t* archive) const { zip_discard(archive); }
};
using Archive = std::unique_ptr<zip_t, ArchiveCloser>;

struct EntryCloser {
  void operator()(zip_file_t* entry) const { zip_fclose(entry); }
};
using EntryReader = std::unique_ptr<zip_file_t, EntryCloser>;

bool Exists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

bool IsFolder(const std::string& path) {
  const DWORD attributes = GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool IsLeadByte(char c) { return static_cast<unsigned char>(c) >= 0x80; }

// Creates the folders of the path one by one, at each backslash from the
// first to the last; the second byte of a double-byte character is never
// taken for a backslash. A folder that exists already counts as created.
bool CreateFolderPath(const std::string& path) {
  for (std::size_t i = 0; i < path.size(); ++i) {
    if (IsLeadByte(path[i])) {
      ++i;
      continue;
    }
    if (path[i] != kBackslash || i == 0) continue;
    const std::string folder = path.substr(0, i);
    if (!CreateDirectoryA(folder.c_str(), nullptr) && !IsFolder(folder)) return false;
  }
  return true;
}

bool EndsWithBackslash(const std::string& path) {
  return !path.empty() && FindLastCharacter(path, kBackslash) == path.size() - 1;
}

// The name's bytes as they stand: "/" never occurs inside a double-byte
// character, so it can be replaced byte by byte.
std::string TargetPath(const std::string& destination, std::string_view name) {
  std::string path = destination;
  if (!EndsWithBackslash(destination)) path += kBackslash;
  for (const char c : name) path += c == kSlash ? kBackslash : c;
  return path;
}

// The archive must begin with a local file header whose name is not empty.
bool HasAcceptableStart(const std::string& archive) {
  const FileHandle file(
      CreateFileA(archive.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) return false;
  std::array<std::uint8_t, kStartSize> start{};
  DWORD read = 0;
  if (!ReadFile(file.get(), start.data(), kStartSize, &read, nullptr) || read < kStartSize) return false;
  return ReadLe32(start, 0) == kLocalHeaderSignature &&
         static_cast<std::int32_t>(ReadLe32(start, kNameLengthField)) >= 1;
}

// Through libzip's ANSI file source: its ordinary path functions take UTF-8.
Archive OpenArchive(const std::string& path) {
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* source = zip_source_win32a_create(path.c_str(), 0, -1, &error);
  zip_t* archive = source ? zip_open_from_source(source, ZIP_RDONLY, &error) : nullptr;
  if (source != nullptr && archive == nullptr) zip_source_free(source);
  zip_error_fini(&error);
  return Archive(archive);
}

bool ReadEntryInfo(zip_t* archive, zip_uint64_t index, zip_stat_t& info) {
  return zip_stat_index(archive, index, ZIP_FL_ENC_RAW, &info) == 0 && (info.valid & ZIP_STAT_NAME) != 0;
}

// The entries whose information can be read one after the other from the
// first; -1 when the archive does not even say how many it holds.
zip_int64_t CountEntries(zip_t* archive) {
  const zip_int64_t declared = zip_get_num_entries(archive, 0);
  if (declared < 0) return -1;
  zip_int64_t count = 0;
  zip_stat_t info;
  while (count < declared && ReadEntryInfo(archive, static_cast<zip_uint64_t>(count), info)) ++count;
  return count;
}

// Folders are marked by the DOS attribute, or by the file type of archives
// made on Unix.
bool IsFolderEntry(zip_t* archive, zip_uint64_t index) {
  zip_uint8_t system = 0;
  zip_uint32_t attributes = 0;
  if (zip_file_get_external_attributes(archive, index, 0, &system, &attributes) != 0) return false;
  if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return true;
  return system == ZIP_OPSYS_UNIX && ((attributes >> 16) & kUnixTypeMask) == kUnixFolderType;
}

bool CopyEntryData(zip_t* archive, zip_uint64_t index, const std::string& target) {
  const FileHandle file(
      CreateFileA(target.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) return false;
  const EntryReader entry(zip_fopen_index(archive, index, 0));
  if (!entry) return false;
  std::vector<std::uint8_t> buffer(kCopyBufferSize);
  for (;;) {
    const zip_int64_t read = zip_fread(entry.get(), buffer.data(), buffer.size());
    if (read < 0) return false;
    if (read == 0) return true;
    DWORD written = 0;
    if (!WriteFile(file.get(), buffer.data(), static_cast<DWORD>(read), &written, nullptr) || written != read) {
      return false;
    }
  }
}

// Normal attributes before, so that a read-only file can be replaced, and
// after, once the file is closed.
bool WriteFileEntry(zip_t* archive, zip_uint64_t index, const std::string& target) {
  SetFileAttributesA(target.c_str(), FILE_ATTRIBUTE_NORMAL);
  const bool written = CopyEntryData(archive, index, target);
  SetFileAttributesA(target.c_str(), FILE_ATTRIBUTE_NORMAL);
  return written;
}

bool ExtractEntry(zip_t* archive, zip_uint64_t index, const std::string& target) {
  if (IsFolderEntry(archive, index)) return IsFolder(target) || CreateFolderPath(target);
  return WriteFileEntry(archive, index, target);
}

// Nothing counted is nothing done: 0 ÷ 0 gives 0.
int ProgressValue(zip_int64_t done, zip_int64_t total) {
  if (total == 0) return 0;
  return static_cast<int>(static_cast<double>(done) / static_cast<double>(total) * kPercent);
}

const ControlDesign& FindDesign(const WindowDesign& window, const char* control) {
  for (const ControlDesign& design : window.controls) {
    if (CompareTexts(design.name, control) == 0) return design;
  }
  FatalRuntimeError(kWindowOrControlMissing);
}

// The component must live in a loaded window.
void RequireLoaded(const WindowDesign& window, const char* control) {
  if (runtime::ControlHandle(window, control) == nullptr) FatalRuntimeError(kWindowOrControlMissing);
}

// The component's progress event, raised only while its window exists.
class ProgressEvent {
 public:
  ProgressEvent(const WindowDesign& window, const char* control)
      : window_(window), control_(control), handler_(FindDesign(window, control).onProgress) {
    RequireLoaded(window, control);
  }

  void Raise(int percentage) const {
    const HWND component = runtime::ControlHandle(window_, control_);
    if (component == nullptr || !IsWindow(component)) return;
    runtime::RaiseEvent(handler_, percentage);
  }

 private:
  const WindowDesign& window_;
  const char* control_;
  ProgressHandler handler_;
};

class Extraction {
 public:
  explicit Extraction(const ProgressEvent& progress) : progress_(progress) {}

  int Run(const std::string& archivePath, const std::string& destination) {
    if (!Exists(archivePath)) return kArchiveMissing;
    if (!IsFolder(destination) && !CreateFolderPath(destination)) return kExtractionFailed;
    if (!HasAcceptableStart(archivePath)) return kExtractionFailed;
    const Archive archive = OpenArchive(archivePath);
    if (!archive) return kExtractionFailed;
    const zip_int64_t count = CountEntries(archive.get());
    if (count < 0) return kExtractionFailed;
    total_ = count;
    return Walk(archive.get(), destination);
  }

  // Every way out of Run ends here: the path of the last entry done, then
  // the event with 100 (0 when nothing was counted).
  void Finish() const {
    EntryPath() = lastDone_;
    progress_.Raise(ProgressValue(total_, total_));
  }

 private:
  // Central-directory order, until an entry's information cannot be read.
  int Walk(zip_t* archive, const std::string& destination) {
    zip_stat_t info;
    for (zip_uint64_t index = 0; ReadEntryInfo(archive, index, info); ++index) {
      const std::string target = TargetPath(destination, info.name);
      if (!ExtractEntry(archive, index, target)) return kExtractionFailed;
      lastDone_ = target;
      EntryPath() = target;
      progress_.Raise(ProgressValue(static_cast<zip_int64_t>(index), total_));
    }
    return kExtractionDone;
  }

  const ProgressEvent& progress_;
  zip_int64_t total_ = 0;
  std::string lastDone_;
};

}  // namespace

int ExtractArchive(const WindowDesign& window, const char* control, const std::string& archive,
                   const std::string& destination) {
  const ProgressEvent progress(window, control);
  Extraction extraction(progress);
  const int result = extraction.Run(archive, destination);
  extraction.Finish();
  return result;
}

std::string CurrentEntryPath(const WindowDesign& window, const char* control) {
  RequireLoaded(window, control);
  return EntryPath();
}
