#pragma once
// How the program, which runs with administrator rights, reaches what it
// writes, reads back and deletes in folders that other users may change.
//
// The installation folder is the user's choice. On a data drive it inherits
// rights with which any signed-in user may change what lies inside it:
// rename a folder and put another in its place, put a folder link there (a
// junction needs no privilege), or a hard link to a file of their own. So a
// name inside it, reached again by its path, may lead anywhere. Instead:
// - A folder is held: opened as itself (a link is opened as the link, never
//   followed) and kept open without delete sharing, so that nobody can
//   rename, remove or replace it while it is held.
// - What lies in it is opened through the held handle by its own name
//   alone, never again through the folders above it, and as itself: a link
//   found there is refused (or, when removing, removed as the link), and a
//   file with a second name is refused, since writing it would write the
//   other name's file. Something that this opening has just made is the
//   program's own and needs no check.
// - The chosen folder itself (the installation folder, the folder above the
//   one being removed) is opened by its path and only held: the user may
//   have chosen a link.
// What is held when:
// - removing an earlier installation: the chosen folder while its folder is
//   removed, and each folder below it while it is emptied;
// - the extraction: the destination and every folder that an entry goes
//   through, from its first use until the installation has written the prize
//   database, so that the settings files and the database are found in the
//   very folder that the extraction filled;
// - the settings files and the database: their folder while each file is
//   opened, made or renamed; the database itself stays open as itself.
//
// Wine, on which the tests run, opens the target of a Unix link even when
// asked for the link itself; it shows a folder link only in the listing of
// the folder that holds it. Folders are therefore also judged by that
// listing. Wine shows a file link as a plain file, everywhere.
#include <windows.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/win/guards.h"

// A file's or folder's number on its volume: one object gives one number,
// whatever name or spelling reached it. Some file systems give none.
using ObjectId = std::uint64_t;
inline constexpr ObjectId kNoObjectId = 0;

// The error of an object that is refused as not the folder's own: a link, a
// file with a second name, or no longer the object that was listed.
inline constexpr DWORD kNotOwnObject = ERROR_CANT_ACCESS_FILE;

// A file reached through a held folder.
struct OwnFile {
  FileHandle handle;
  bool made = false;            // created by this opening
  DWORD error = ERROR_SUCCESS;  // why there is no handle: a Windows error or kNotOwnObject
};

// A path's folder, up to and with its last backslash, and the name after
// it. A path without a backslash lies in the current folder (of its drive,
// for "D:name").
struct PathParts {
  std::string folder;
  std::string name;
};
PathParts SplitAtLastPart(const std::string& path);

// A name as the folder's listing gives it.
struct ListedEntry {
  std::wstring name;
  DWORD attributes = 0;
  ObjectId id = 0;
};

class HeldFolder {
 public:
  HeldFolder() = default;

  // The folder at `path`, held and not checked: the user chose it.
  static HeldFolder Chosen(const std::string& path);
  // The folder that the last part of `path` names (a final backslash aside),
  // held as itself inside the chosen folder before it; a drive root or the
  // current folder is held as chosen. Nothing when it is missing or a link.
  static HeldFolder Itself(const std::string& path);

  explicit operator bool() const { return static_cast<bool>(handle_); }
  HANDLE get() const { return handle_.get(); }
  ObjectId id() const;

  // The folder `name` inside this one, held as itself; made first when
  // `create` is set and it is missing. Nothing when it cannot be opened or
  // made, or is a link.
  HeldFolder Folder(std::wstring_view name, bool create) const;
  // The listed folder, held as itself, when the name still leads to that
  // very folder and it is no link.
  HeldFolder Folder(const ListedEntry& entry) const;

  // The file `name` inside this one, opened as itself with `access`,
  // `share` and a disposition of NtCreateFile (FILE_OPEN, FILE_CREATE,
  // FILE_OPEN_IF). An existing file that is a link or has a second name is
  // refused with kNotOwnObject.
  OwnFile File(std::wstring_view name, ACCESS_MASK access, ULONG share, ULONG disposition) const;

  // Gives `file`, a file in this folder opened with delete access, the name
  // `name` here, replacing what has that name (a link is replaced as the
  // link, never written through).
  bool MoveOver(HANDLE file, std::wstring_view name) const;

  // What the folder holds, "." and ".." included, as its listing says now.
  std::vector<ListedEntry> List() const;
  // The listing of one name; empty when there is nothing of that name.
  ListedEntry Find(std::wstring_view name) const;
  // Removes the listed file, folder or link: a link as the link, never its
  // target, and only when the name still leads to the very object listed. A
  // folder goes only when it is empty (and no longer held), a read-only file
  // not at all.
  bool Remove(const ListedEntry& entry) const;

 private:
  explicit HeldFolder(FileHandle handle) : handle_(std::move(handle)) {}
  bool ListsAsLink(std::wstring_view name) const;

  FileHandle handle_;
};

// Whether a listing says the entry is a link or a folder.
inline bool IsListedLink(const ListedEntry& entry) { return (entry.attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0; }
inline bool IsListedFolder(const ListedEntry& entry) { return (entry.attributes & FILE_ATTRIBUTE_DIRECTORY) != 0; }

// Marks what the handle holds for deletion when its last handle closes; a
// folder must be empty and a file not read-only. Needs delete access.
bool DeleteThrough(HANDLE object);

// Sets a file's attributes to normal through a handle with the right to
// write attributes.
bool SetNormalAttributes(HANDLE file);
