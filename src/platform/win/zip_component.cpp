// The ZIP component: extraction of an archive into a folder with libzip,
// every path in the system code page, with a progress event after each
// entry.
//
// The program runs with administrator rights and extracts into a folder that
// other users may be able to change, so nothing is written outside it: names
// that could leave it are refused, and every folder and file is reached
// through the held folder it lies in, as itself (platform/win/held_folder.h).
// The archive is read through the handle that held it for its check.
#include <windows.h>
#include <zip.h>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/entry_name.h"
#include "platform/error_text.h"
#include "platform/little_endian.h"
#include "platform/runtime.h"
#include "platform/text.h"
#include "platform/win/guards.h"
#include "platform/win/held_folder.h"
#include "platform/win/runtime.h"
#include "platform/win/wide_text.h"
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
bool HasAcceptableStart(HANDLE archive) {
  const LARGE_INTEGER first{};
  std::array<std::uint8_t, kStartSize> start{};
  DWORD read = 0;
  if (!SetFilePointerEx(archive, first, nullptr, FILE_BEGIN) ||
      !ReadFile(archive, start.data(), kStartSize, &read, nullptr) || read < kStartSize) {
    return false;
  }
  return ReadLe32(start, 0) == kLocalHeaderSignature &&
         static_cast<std::int32_t>(ReadLe32(start, kNameLengthField)) >= 1;
}

// libzip reads through a second handle of the same open file, which it
// closes when it is done.
Archive OpenArchive(HANDLE archive) {
  HANDLE second = nullptr;
  if (!DuplicateHandle(GetCurrentProcess(), archive, GetCurrentProcess(), &second, 0, FALSE, DUPLICATE_SAME_ACCESS)) {
    return Archive();
  }
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* source = zip_source_win32handle_create(second, 0, -1, &error);
  if (source == nullptr) CloseHandle(second);
  zip_t* opened = source ? zip_open_from_source(source, ZIP_RDONLY, &error) : nullptr;
  if (source != nullptr && opened == nullptr) zip_source_free(source);
  zip_error_fini(&error);
  return Archive(opened);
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

}  // namespace

// The folders are kept at addresses that do not move, so that the one a
// file lies in can be handed out while more are added.
struct ExtractedFolders::Folders {
  HeldFolder destination;
  std::vector<std::unique_ptr<HeldFolder>> held;  // each folder once, whatever spelling reached it
  std::unordered_map<std::string, const HeldFolder*> bySpelling;

  // The destination itself is the user's choice and may be a link; it is
  // only held.
  bool HoldDestination(const std::string& path) {
    destination = HeldFolder::Chosen(path);
    return static_cast<bool>(destination);
  }

  // Keeps a newly opened folder, unless the same folder is held already
  // under another spelling ("Img" and "img"). A file system that gives no
  // numbers leaves each spelling its own folder.
  const HeldFolder* Keep(HeldFolder folder) {
    const ObjectId id = folder.id();
    for (const auto& kept : held) {
      if (id != kNoObjectId && kept->id() == id) return kept.get();
    }
    held.push_back(std::make_unique<HeldFolder>(std::move(folder)));
    return held.back().get();
  }
};

ExtractedFolders::ExtractedFolders() : folders_(std::make_unique<Folders>()) {}
ExtractedFolders::~ExtractedFolders() = default;
ExtractedFolders::ExtractedFolders(ExtractedFolders&&) noexcept = default;
ExtractedFolders& ExtractedFolders::operator=(ExtractedFolders&&) noexcept = default;

namespace {

// A folder that an entry goes through: where its spelling ends in the
// target path, and its own name.
struct FolderStep {
  std::size_t end;
  std::string_view name;
};

// The folder at the end of the steps, each held as itself inside the one
// before and the first inside the destination; missing ones are made when
// `create` is set. Nothing when one is missing or not the destination's own.
const HeldFolder* HoldFolders(ExtractedFolders::Folders& folders, const std::string& path,
                              const std::vector<FolderStep>& steps, bool create) {
  const HeldFolder* folder = &folders.destination;
  for (const FolderStep& step : steps) {
    std::string spelling = path.substr(0, step.end);
    auto found = folders.bySpelling.find(spelling);
    if (found == folders.bySpelling.end()) {
      HeldFolder next = folder->Folder(ToUtf16(step.name), create);
      if (!next) return nullptr;
      found = folders.bySpelling.emplace(std::move(spelling), folders.Keep(std::move(next))).first;
    }
    folder = found->second;
  }
  return folder;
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

// A read-only file cannot be opened for writing: its attributes become
// normal first, once it is known to be the folder's own.
bool MakeReplaceable(const HeldFolder& folder, const std::wstring& name) {
  const OwnFile file = folder.File(name, FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE, FILE_OPEN);
  return file.handle && SetNormalAttributes(file.handle.get());
}

// The entry's file, created or truncated and written, with no sharing from
// its check to its last byte, and normal attributes before (so that a
// read-only file can be replaced) and after.
bool WriteFileEntry(zip_t* archive, zip_uint64_t index, const HeldFolder& folder, std::string_view name) {
  const std::wstring wideName = ToUtf16(name);
  OwnFile file = folder.File(wideName, GENERIC_WRITE, 0, FILE_OPEN_IF);
  if (!file.handle && file.error == ERROR_ACCESS_DENIED && MakeReplaceable(folder, wideName)) {
    file = folder.File(wideName, GENERIC_WRITE, 0, FILE_OPEN_IF);
  }
  if (!file.handle) return false;
  const bool written = (file.made || SetEndOfFile(file.handle.get())) && CopyEntryData(archive, index, file.handle.get());
  SetNormalAttributes(file.handle.get());
  return written;
}

// The folders of the entry: every part of the name but the last, and for a
// folder entry its last part too.
std::vector<FolderStep> FolderSteps(std::size_t nameStart, std::string_view name,
                                    const std::vector<std::string_view>& parts, bool folderEntry) {
  std::vector<FolderStep> steps;
  const std::size_t folders = folderEntry ? parts.size() : parts.size() - 1;
  for (std::size_t i = 0; i < folders; ++i) {
    if (parts[i].empty()) continue;
    steps.push_back({nameStart + static_cast<std::size_t>(parts[i].data() - name.data()) + parts[i].size(), parts[i]});
  }
  return steps;
}

// A name that could leave the destination is refused before anything is
// made for it, and so is an entry that would go through a link.
bool ExtractEntry(zip_t* archive, zip_uint64_t index, std::string_view name, const std::string& target,
                  ExtractedFolders::Folders& folders) {
  const std::optional<std::vector<std::string_view>> parts = EntryNameParts(name);
  if (!parts) return false;
  const bool folderEntry = IsFolderEntry(archive, index);
  const std::vector<FolderStep> steps = FolderSteps(target.size() - name.size(), name, *parts, folderEntry);
  const HeldFolder* folder = HoldFolders(folders, target, steps, folderEntry);
  if (folder == nullptr) return false;
  return folderEntry || WriteFileEntry(archive, index, *folder, parts->back());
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
  Extraction(const ProgressEvent& progress, ExtractedFolders::Folders& folders)
      : progress_(progress), folders_(folders) {}

  int Run(const HeldFile& archive, const std::string& destination) {
    if (!archive.held()) return kArchiveMissing;
    if (!IsFolder(destination) && !CreateFolderPath(destination)) return kExtractionFailed;
    if (!folders_.HoldDestination(destination)) return kExtractionFailed;
    const HANDLE file = SystemHandle(archive);
    if (!HasAcceptableStart(file)) return kExtractionFailed;
    const Archive opened = OpenArchive(file);
    if (!opened) return kExtractionFailed;
    const zip_int64_t count = CountEntries(opened.get());
    if (count < 0) return kExtractionFailed;
    total_ = count;
    return Walk(opened.get(), destination);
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
  ExtractedFolders::Folders& folders_;
  zip_int64_t total_ = 0;
  std::string lastDone_;
};

}  // namespace

int ExtractArchive(const WindowDesign& window, const char* control, const HeldFile& archive,
                   const std::string& destination, ExtractedFolders& folders) {
  const ProgressEvent progress(window, control);
  Extraction extraction(progress, folders.folders());
  const int result = extraction.Run(archive, destination);
  extraction.Finish();
  return result;
}

std::string CurrentEntryPath(const WindowDesign& window, const char* control) {
  RequireLoaded(window, control);
  return EntryPath();
}
