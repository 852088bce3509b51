#pragma once
// Windows services that the wizard calls: files, folders, processes, drives
// and the folder dialog. Texts are GBK and every call takes the ANSI form of
// its Windows function. Implemented in platform/win.
#include <string>
#include <vector>

#include "platform/bytes.h"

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
// Entries whose name begins with "." are left alone, and a read-only file
// stays. Every folder is emptied through a handle that holds it, and each
// entry is removed through a handle that holds the very object listed: a
// link, the folder itself included, is removed as the link and its target
// never entered (platform/win/held_folder.h). True when the folder itself
// is gone.
bool DeleteDirectory(const std::string& path);

// Deletes one file; true on success.
bool RemoveFile(const std::string& path);

// Writes the bytes in one piece, from where they lie, into a new file that
// nobody else can have open (no sharing). Whatever has the name already is
// removed first, as itself: a link or another file's second name is never
// written through. True only when every byte was written and the file
// closed; on a failure after the file was made, the file stays with what
// was written.
bool WriteFileBytes(const std::string& path, ByteView data);

// The Windows folder dialog, owned by the active window and modal to every
// window of the program: rooted at the desktop, nothing preselected, folders
// only, with an edit box for typing a name. The chosen folder's file-system
// path (a drive root with its backslash, "D:\"), or the empty text when the
// dialog is cancelled or the item has no file-system path.
std::string BrowseForFolder(const std::string& title);

// The current user's folders that the installation puts shortcuts into.
enum class SpecialFolder { Desktop, Programs };

// The current user's folder of that kind, as the shell gives it without
// creating it, ending with a backslash; the empty text when the lookup fails.
std::string GetSpecialFolder(SpecialFolder folder);

// Saves a shell link to `target` at `path`, shown with SW_SHOW, with the
// description when one is given, and no arguments, working directory, icon
// or hot key. ".lnk" is appended when the path's last component holds no
// "."; a file of that name is replaced. True when the link was saved. OLE
// is started on the calling thread first if it is not yet.
bool CreateShortcut(const std::string& path, const std::string& target, const std::string& description);

enum class RegistryRoot { LocalMachine };

// Stores a REG_SZ value (its terminating zero included). `keyAndValueName`
// is a key path and a value name joined by a backslash; it is cut at its
// last backslash, taking double-byte characters whole. The key is opened for
// writing, or created with every missing key above it. The program is
// 32-bit and uses the 32-bit registry view; a 64-bit build asks for that view
// too, so that it writes exactly where the program does. True when the
// value was stored.
bool WriteRegistryValue(RegistryRoot root, const std::string& keyAndValueName, const std::string& value);

// Starts a program from a command line, without waiting for it to end: no
// handles inherited, the environment and current directory of this process,
// its main window shown normally. Waits at most a second for the program to
// be ready for input. False when it could not be started.
bool RunProgram(const std::string& commandLine);

// Hands a link to the shell's "open" verb (ShellExecuteA, declared without a
// library and looked up at its first call; not finding it is a fatal
// runtime error). The shell's result is not looked at.
void OpenSupportChat(const std::string& link);

// MakeSureDirectoryPathExists of dbghelp.dll, loaded from the system
// directory at the first call and kept (not finding it is a fatal runtime
// error): creates every missing folder of the path up to its last backslash.
// Nonzero on success.
int MakeSureDirectoryPathExists(const std::string& path);
