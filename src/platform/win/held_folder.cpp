#include "platform/win/held_folder.h"

#include <winternl.h>

#include <cstring>
#include <optional>
#include <vector>

#include "platform/text.h"
#include "platform/win/wide_text.h"

extern "C" NTSTATUS NTAPI NtQueryDirectoryFile(HANDLE folder, HANDLE event, PVOID apcRoutine, PVOID apcContext,
                                               PIO_STATUS_BLOCK io, PVOID buffer, ULONG length,
                                               FILE_INFORMATION_CLASS infoClass, BOOLEAN singleEntry,
                                               PUNICODE_STRING mask, BOOLEAN restart);

namespace {

constexpr ULONG kShareAllButDelete = FILE_SHARE_READ | FILE_SHARE_WRITE;
constexpr ULONG kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
// Every handle may be asked what it holds.
constexpr ACCESS_MASK kAlwaysAsked = FILE_READ_ATTRIBUTES | SYNCHRONIZE;
constexpr ACCESS_MASK kFolderAccess = FILE_LIST_DIRECTORY | FILE_TRAVERSE;
constexpr std::size_t kMaxNameBytes = 0xFFFE;  // a UNICODE_STRING's length is 16 bits
constexpr ULONG kListingBufferSize = 64 * 1024;
constexpr NTSTATUS kNameInvalid = static_cast<NTSTATUS>(0xC0000033);  // STATUS_OBJECT_NAME_INVALID
constexpr wchar_t kWildcards[] = L"*?<>\"";
constexpr char kBackslash = '\\';
constexpr char kColon = ':';
constexpr char kCurrentFolder[] = ".";
constexpr char kDot = '.';

// A name as the system's calls take it; nothing when it is too long for one.
std::optional<UNICODE_STRING> AsUnicodeString(std::wstring_view name) {
  const std::size_t bytes = name.size() * sizeof(wchar_t);
  if (bytes > kMaxNameBytes) return std::nullopt;
  return UNICODE_STRING{static_cast<USHORT>(bytes), static_cast<USHORT>(bytes), const_cast<PWSTR>(name.data())};
}

struct Opened {
  FileHandle handle;
  NTSTATUS status = 0;
  bool made = false;
};

// One part of a path, opened relative to the folder that holds it. The part
// is the last one, so asking for a link itself covers the whole way there.
// An empty name opens the folder itself again.
Opened OpenInside(HANDLE folder, std::wstring_view name, ACCESS_MASK access, ULONG share, ULONG disposition,
                  ULONG options) {
  Opened opened;
  std::optional<UNICODE_STRING> unicodeName = AsUnicodeString(name);
  if (!unicodeName || name.find(L'\\') != std::wstring_view::npos) {
    opened.status = kNameInvalid;
    return opened;
  }
  OBJECT_ATTRIBUTES attributes;
  InitializeObjectAttributes(&attributes, &*unicodeName, OBJ_CASE_INSENSITIVE, folder, nullptr);
  IO_STATUS_BLOCK io{};
  HANDLE handle = nullptr;
  opened.status = NtCreateFile(&handle, access | kAlwaysAsked, &attributes, &io, nullptr, FILE_ATTRIBUTE_NORMAL, share,
                               disposition, options | FILE_OPEN_REPARSE_POINT | FILE_SYNCHRONOUS_IO_NONALERT, nullptr,
                               0);
  if (!NT_SUCCESS(opened.status)) return opened;
  opened.handle.reset(handle);
  opened.made = io.Information == FILE_CREATED;
  return opened;
}

bool IsLinkHandle(HANDLE object) {
  FILE_ATTRIBUTE_TAG_INFO tag;
  return !GetFileInformationByHandleEx(object, FileAttributeTagInfo, &tag, sizeof(tag)) ||
         (tag.FileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
}

// A file written through a second name elsewhere would change that file too.
bool IsOwnFile(HANDLE file) {
  FILE_STANDARD_INFO standard;
  return !IsLinkHandle(file) && GetFileInformationByHandleEx(file, FileStandardInfo, &standard, sizeof(standard)) &&
         standard.NumberOfLinks == 1;
}

ObjectId IdOf(HANDLE object) {
  IO_STATUS_BLOCK io{};
  FILE_INTERNAL_INFORMATION internal{};
  if (!NT_SUCCESS(NtQueryInformationFile(object, &io, &internal, sizeof(internal), FileInternalInformation))) {
    return kNoObjectId;
  }
  return static_cast<ObjectId>(internal.IndexNumber.QuadPart);
}

ListedEntry ToEntry(const FILE_ID_FULL_DIR_INFORMATION& info) {
  return {std::wstring(info.FileName, info.FileNameLength / sizeof(wchar_t)), info.FileAttributes,
          static_cast<ObjectId>(info.FileId.QuadPart)};
}

// Records of a folder's listing, read into a buffer aligned for them.
class Listing {
 public:
  // The next records of the listing (only the first, when `single` is set),
  // of the names that `mask` matches, or of all when it is null. False at
  // the end of the listing, or when it cannot be read.
  bool Read(HANDLE listing, PUNICODE_STRING mask, bool restart, bool single = false) {
    IO_STATUS_BLOCK io{};
    return NT_SUCCESS(NtQueryDirectoryFile(listing, nullptr, nullptr, nullptr, &io, buffer_.data(), kListingBufferSize,
                                           FileIdFullDirectoryInformation, single, mask, restart));
  }
  const FILE_ID_FULL_DIR_INFORMATION& First() const {
    return *reinterpret_cast<const FILE_ID_FULL_DIR_INFORMATION*>(buffer_.data());
  }
  // The record after `info`, or null after the last one read.
  static const FILE_ID_FULL_DIR_INFORMATION* Next(const FILE_ID_FULL_DIR_INFORMATION& info) {
    if (info.NextEntryOffset == 0) return nullptr;
    return reinterpret_cast<const FILE_ID_FULL_DIR_INFORMATION*>(reinterpret_cast<const std::uint8_t*>(&info) +
                                                                 info.NextEntryOffset);
  }

 private:
  std::vector<std::uint64_t> buffer_ = std::vector<std::uint64_t>(kListingBufferSize / sizeof(std::uint64_t));
};

// A listing of its own: a folder handle remembers the name it was first
// listed for.
FileHandle ListingHandle(HANDLE folder) {
  return OpenInside(folder, {}, FILE_LIST_DIRECTORY, kShareAll, FILE_OPEN, FILE_DIRECTORY_FILE).handle;
}

}  // namespace

PathParts SplitAtLastPart(const std::string& path) {
  const std::size_t slash = FindLastCharacter(path, kBackslash);
  if (slash != std::string::npos) return {path.substr(0, slash + 1), path.substr(slash + 1)};
  // "D:name" lies in drive D's current folder.
  if (path.size() >= 2 && path[1] == kColon) return {path.substr(0, 2), path.substr(2)};
  return {kCurrentFolder, path};
}

HeldFolder HeldFolder::Chosen(const std::string& path) {
  return HeldFolder(FileHandle(CreateFileA(path.c_str(), kFolderAccess | kAlwaysAsked, kShareAllButDelete, nullptr,
                                           OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr)));
}

HeldFolder HeldFolder::Itself(const std::string& path) {
  std::string folder = path;
  if (EndsWithBackslash(folder)) folder.pop_back();
  const PathParts parts = SplitAtLastPart(folder);
  // A drive root and the current folder have no name to be opened by.
  if (parts.name.find_first_not_of(kDot) == std::string::npos) return Chosen(path);
  return Chosen(parts.folder).Folder(ToUtf16(parts.name), false);
}

ObjectId HeldFolder::id() const { return IdOf(get()); }

HeldFolder HeldFolder::Folder(std::wstring_view name, bool create) const {
  if (!handle_ || name.empty()) return {};
  Opened opened = OpenInside(get(), name, kFolderAccess, kShareAllButDelete, create ? FILE_OPEN_IF : FILE_OPEN,
                             FILE_DIRECTORY_FILE);
  if (!opened.handle) return {};
  if (!opened.made && (IsLinkHandle(opened.handle.get()) || ListsAsLink(name))) return {};
  return HeldFolder(std::move(opened.handle));
}

HeldFolder HeldFolder::Folder(const ListedEntry& entry) const {
  if (!handle_ || IsListedLink(entry) || !IsListedFolder(entry)) return {};
  Opened opened = OpenInside(get(), entry.name, kFolderAccess, kShareAllButDelete, FILE_OPEN, FILE_DIRECTORY_FILE);
  if (!opened.handle || IsLinkHandle(opened.handle.get()) || IdOf(opened.handle.get()) != entry.id) return {};
  return HeldFolder(std::move(opened.handle));
}

OwnFile HeldFolder::File(std::wstring_view name, ACCESS_MASK access, ULONG share, ULONG disposition) const {
  OwnFile file;
  if (!handle_ || name.empty()) {
    file.error = ERROR_INVALID_NAME;
    return file;
  }
  Opened opened = OpenInside(get(), name, access, share, disposition, FILE_NON_DIRECTORY_FILE);
  if (!opened.handle) {
    file.error = RtlNtStatusToDosError(opened.status);
  } else if (!opened.made && !IsOwnFile(opened.handle.get())) {
    file.error = kNotOwnObject;
  } else {
    file.handle = std::move(opened.handle);
    file.made = opened.made;
  }
  return file;
}

bool HeldFolder::MoveOver(HANDLE file, std::wstring_view name) const {
  const std::size_t bytes = name.size() * sizeof(wchar_t);
  if (!handle_ || name.empty() || bytes > kMaxNameBytes) return false;
  std::vector<std::uint8_t> buffer(offsetof(FILE_RENAME_INFORMATION, FileName) + bytes);
  auto* rename = reinterpret_cast<FILE_RENAME_INFORMATION*>(buffer.data());
  rename->ReplaceIfExists = TRUE;
  rename->RootDirectory = get();
  rename->FileNameLength = static_cast<ULONG>(bytes);
  std::memcpy(rename->FileName, name.data(), bytes);
  IO_STATUS_BLOCK io{};
  return NT_SUCCESS(NtSetInformationFile(file, &io, rename, static_cast<ULONG>(buffer.size()), FileRenameInformation));
}

std::vector<ListedEntry> HeldFolder::List() const {
  std::vector<ListedEntry> entries;
  const FileHandle listing = handle_ ? ListingHandle(get()) : FileHandle();
  if (!listing) return entries;
  Listing buffer;
  // Each read goes on where the one before stopped, to the end of the listing.
  for (bool first = true; buffer.Read(listing.get(), nullptr, first); first = false) {
    for (const FILE_ID_FULL_DIR_INFORMATION* info = &buffer.First(); info != nullptr; info = buffer.Next(*info)) {
      entries.push_back(ToEntry(*info));
    }
  }
  return entries;
}

ListedEntry HeldFolder::Find(std::wstring_view name) const {
  std::optional<UNICODE_STRING> mask = AsUnicodeString(name);
  if (!handle_ || name.empty() || !mask || name.find_first_of(kWildcards) != std::wstring_view::npos) return {};
  const FileHandle listing = ListingHandle(get());
  Listing buffer;
  if (!listing || !buffer.Read(listing.get(), &*mask, true, true)) return {};
  return ToEntry(buffer.First());
}

bool HeldFolder::ListsAsLink(std::wstring_view name) const {
  const ListedEntry entry = Find(name);
  return entry.name.empty() || IsListedLink(entry);
}

bool HeldFolder::Remove(const ListedEntry& entry) const {
  if (!handle_ || entry.name.empty()) return false;
  const Opened opened = OpenInside(get(), entry.name, DELETE, kShareAll, FILE_OPEN, 0);
  return opened.handle && IdOf(opened.handle.get()) == entry.id &&
         IsLinkHandle(opened.handle.get()) == IsListedLink(entry) && DeleteThrough(opened.handle.get());
}

bool DeleteThrough(HANDLE object) {
  FILE_DISPOSITION_INFO disposition{TRUE};
  return SetFileInformationByHandle(object, FileDispositionInfo, &disposition, sizeof(disposition)) != FALSE;
}

bool SetNormalAttributes(HANDLE file) {
  FILE_BASIC_INFO basic{};  // times of zero stay as they are
  basic.FileAttributes = FILE_ATTRIBUTE_NORMAL;
  return SetFileInformationByHandle(file, FileBasicInfo, &basic, sizeof(basic)) != FALSE;
}
