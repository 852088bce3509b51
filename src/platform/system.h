#pragma once
// Windows services that the wizard calls: files, folders, processes, drives
// and the folder dialog. Texts are GBK and every call takes the ANSI form of
// its Windows function. Implemented in platform/win.
#include <string>
#include <vector>

// One entry for each usable drive letter, A to Z in order, each the capital
// letter and a colon ("C:"): the letters whose drive type is removable,
// fixed, remote or CD-ROM. Only the type is asked, so a drive without a
// medium is listed.
std::vector<std::string> GetDriveList();

// Whether a directory search for the text finds an entry: a file or folder
// of exactly that name, or any match of a pattern with wildcards. False for
// the empty text and for a text that ends with a backslash.
bool FileExists(const std::string& path);

// Ends one process: the owner of a top-level window titled `name` if there
// is one, otherwise the first process in a system snapshot whose executable
// file name equals `name` apart from the case of ASCII letters. Exit code 0;
// returns at once, without waiting for the process to be gone. True when it
// was terminated.
bool TerminateProcessByName(const std::string& name);

// Removes a folder and everything in it, depth first. Leading spaces are
// skipped; an empty path and a drive root ("D:" or "D:\") are refused.
// Entries whose name begins with "." are left alone, a link to a folder is
// removed as a link without entering it, and a read-only file stays. True
// when the folder itself is gone.
bool DeleteDirectory(const std::string& path);

// Deletes one file; true on success.
bool RemoveFile(const std::string& path);

// The Windows folder dialog, owned by the active window and modal to every
// window of the program: rooted at the desktop, nothing preselected, folders
// only, with an edit box for typing a name. The chosen folder's file-system
// path (a drive root with its backslash, "D:\"), or the empty text when the
// dialog is cancelled or the item has no file-system path.
std::string BrowseForFolder(const std::string& title);
