// The ZIP component: extraction of an archive into a folder with libzip,
// every path in the system code page and every file call in its ANSI form,
// with a progress event after each entry.
//
// The program runs with administrator rights and extracts into a folder that
// other users may be able to change, so nothing is written outside it: names
// that could leave it are refused, and no entry is written through a link (a
// junction, a symbolic link, any reparse point) or into a file with other
// names elsewhere. Every folder that entries go through is held open without
// delete sharing from its check to the end of the extraction, so it cannot
// be renamed, removed or swapped for a link meanwhile.
#include <windows.h>
#include <zip.h>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/entry_name.h"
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

// A folder of that name is no archive file either.
bool IsFile(const std::string& path) {
  const DWORD attributes = GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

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

bool IsLink(DWORD attributes) {
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
}

// What the name leads to now. Wine shows a link in a path's attributes but
// not in those of a handle opened through it, so both are asked.
bool IsLinkAt(const std::string& path) { return IsLink(GetFileAttributesA(path.c_str())); }

// Removes what this extraction has just made, through the handle that holds it.
void DeleteMade(HANDLE made) {
  FILE_DISPOSITION_INFO disposition{TRUE};
  SetFileInformationByHandle(made, FileDispositionInfo, &disposition, sizeof(disposition));
}

// The object itself (a link is opened as such, not followed), with access
// that takes part in sharing, so that without delete sharing the name keeps
// leading to it for as long as it is held.
FileHandle OpenItself(const std::string& path, DWORD access, DWORD disposition, DWORD flags) {
  return FileHandle(CreateFileA(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, disposition,
                                flags | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
}

// An object found inside a checked folder is taken when it is what it should
// be and neither it nor that folder is a link now. The folder is asked again
// because an empty folder can be made a link in place (its name stays, so
// holding it does not prevent that); once the object inside it is held, it
// is no longer empty. An empty `folder` is the destination, which may be a
// link of the user's choosing.
// (GetFileInformationByHandle would do too, but it also asks for the
// volume, which costs Wine milliseconds a call.)
bool IsOwnObject(HANDLE object, const std::string& path, const std::string& folder, bool wantFolder) {
  FILE_ATTRIBUTE_TAG_INFO attributes;
  FILE_STANDARD_INFO standard;
  if (!GetFileInformationByHandleEx(object, FileAttributeTagInfo, &attributes, sizeof(attributes)) ||
      !GetFileInformationByHandleEx(object, FileStandardInfo, &standard, sizeof(standard))) {
    return false;
  }
  if (IsLink(attributes.FileAttributes) || (standard.Directory != FALSE) != wantFolder) return false;
  // A file with a second name elsewhere would be written there too.
  if (!wantFolder && standard.NumberOfLinks > 1) return false;
  return !IsLinkAt(path) && (folder.empty() || !IsLinkAt(folder));
}

// The destination and every folder inside it that an entry goes through,
// each checked once and held until the extraction ends.
class HeldFolders {
 public:
  // The destination itself is the user's choice and may be a link; it is
  // only held.
  bool HoldDestination(const std::string& destination) {
    destination_ = OpenItself(destination, FILE_LIST_DIRECTORY, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS);
    return static_cast<bool>(destination_);
  }

  // Holds the folders of `path` that end at the given offsets, each inside
  // the one before and the first inside the destination; missing ones are
  // made when `create` is set. False when one is missing or not the
  // destination's own.
  bool Hold(const std::string& path, const std::vector<std::size_t>& folderEnds, bool create) {
    if (folderEnds.empty() || held_.contains(path.substr(0, folderEnds.back()))) return true;
    std::string parent;  // the destination
    for (const std::size_t end : folderEnds) {
      std::string folder = path.substr(0, end);
      if (!held_.contains(folder) && !HoldOne(folder, parent, create)) return false;
      parent = std::move(folder);
    }
    return true;
  }

 private:
  bool HoldOne(const std::string& folder, const std::string& parent, bool create) {
    const bool made = create && CreateDirectoryA(folder.c_str(), nullptr);
    FileHandle handle =
        OpenItself(folder, FILE_LIST_DIRECTORY | DELETE, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS);
    if (!handle) return false;
    if (!IsOwnObject(handle.get(), folder, parent, true)) {
      if (made) DeleteMade(handle.get());
      return false;
    }
    held_.emplace(folder, std::move(handle));
    return true;
  }

  FileHandle destination_;
  std::unordered_map<std::string, FileHandle> held_;
};

// Folders are marked by the DOS attribute, or by the file type of archives
// made on Unix.
bool IsFolderEntry(zip_t* archive, zip_uint64_t index) {
  zip_uint8_t system = 0;
  zip_uint32_t attributes = 0;
  if (zip_file_get_external_attributes(archive, index, 0, &system, &attributes) != 0) return false;
  if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return true;
  return system == ZIP_OPSYS_UNIX && ((attributes >> 16) & kUnixTypeMask) == kUnixFolderType;
}

bool CopyEntryData(zip_t* archive, zip_uint64_t index, HANDLE file) {
  const EntryReader entry(zip_fopen_index(archive, index, 0));
  if (!entry) return false;
  std::vector<std::uint8_t> buffer(kCopyBufferSize);
  for (;;) {
    const zip_int64_t read = zip_fread(entry.get(), buffer.data(), buffer.size());
    if (read < 0) return false;
    if (read == 0) return true;
    DWORD written = 0;
    if (!WriteFile(file, buffer.data(), static_cast<DWORD>(read), &written, nullptr) || written != read) {
      return false;
    }
  }
}

// The entry's file, created or opened as itself, with no sharing: held from
// before its check until it is written, so that the name keeps leading to
// the file that was checked. Empty when it cannot be opened so or is not the
// destination's own (then nothing is left of it if it was made here).
// `folder` is the one the file lies in, empty for the destination.
FileHandle OpenOwnFile(const std::string& target, const std::string& folder) {
  FileHandle file(CreateFileA(target.c_str(), GENERIC_WRITE | DELETE, 0, nullptr, OPEN_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
  if (!file) return file;
  const bool made = GetLastError() != ERROR_ALREADY_EXISTS;
  if (IsOwnObject(file.get(), target, folder, false)) return file;
  if (made) DeleteMade(file.get());
  return FileHandle();
}

// A read-only file cannot be opened for writing: its attributes become
// normal first, once it is known to be the destination's own. Held for the
// check by a handle that needs no write access.
bool MakeReplaceable(const std::string& target, const std::string& folder) {
  const FileHandle held(CreateFileA(target.c_str(), DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                    FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
  return held && IsOwnObject(held.get(), target, folder, false) &&
         SetFileAttributesA(target.c_str(), FILE_ATTRIBUTE_NORMAL);
}

// The entry's file, created or truncated and written, with normal
// attributes before (so that a read-only file can be replaced) and after.
bool WriteFileEntry(zip_t* archive, zip_uint64_t index, const std::string& target, const std::string& folder) {
  FileHandle file = OpenOwnFile(target, folder);
  if (!file && GetLastError() == ERROR_ACCESS_DENIED && MakeReplaceable(target, folder)) {
    file = OpenOwnFile(target, folder);
  }
  if (!file) return false;
  const bool written = SetEndOfFile(file.get()) && CopyEntryData(archive, index, file.get());
  file.reset();
  SetFileAttributesA(target.c_str(), FILE_ATTRIBUTE_NORMAL);
  return written;
}

// Offsets in the target path at which the folders of the entry end: every
// part of the name but the last, and for a folder entry its last part too.
std::vector<std::size_t> FolderEnds(std::size_t nameStart, std::string_view name,
                                    const std::vector<std::string_view>& parts, bool folderEntry) {
  std::vector<std::size_t> ends;
  const std::size_t folders = folderEntry ? parts.size() : parts.size() - 1;
  for (std::size_t i = 0; i < folders; ++i) {
    if (parts[i].empty()) continue;
    ends.push_back(nameStart + static_cast<std::size_t>(parts[i].data() - name.data()) + parts[i].size());
  }
  return ends;
}

// A name that could leave the destination is refused before anything is
// made for it, and so is an entry that would go through a link.
bool ExtractEntry(zip_t* archive, zip_uint64_t index, std::string_view name, const std::string& target,
                  HeldFolders& folders) {
  const std::optional<std::vector<std::string_view>> parts = EntryNameParts(name);
  if (!parts) return false;
  const std::size_t nameStart = target.size() - name.size();
  const bool folderEntry = IsFolderEntry(archive, index);
  const std::vector<std::size_t> ends = FolderEnds(nameStart, name, *parts, folderEntry);
  if (!folders.Hold(target, ends, folderEntry)) return false;
  if (folderEntry) return true;
  const std::string folder = ends.empty() ? std::string() : target.substr(0, ends.back());
  return WriteFileEntry(archive, index, target, folder);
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
    if (!IsFile(archivePath)) return kArchiveMissing;
    if (!IsFolder(destination) && !CreateFolderPath(destination)) return kExtractionFailed;
    if (!folders_.HoldDestination(destination)) return kExtractionFailed;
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
      if (!ExtractEntry(archive, index, info.name, target, folders_)) return kExtractionFailed;
      lastDone_ = target;
      EntryPath() = target;
      progress_.Raise(ProgressValue(static_cast<zip_int64_t>(index), total_));
    }
    return kExtractionDone;
  }

  const ProgressEvent& progress_;
  HeldFolders folders_;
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
