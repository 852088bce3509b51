#pragma once
// The files that the settings writer and the record database work on lie in
// a folder that other users may be able to change, while the program runs
// with administrator rights. Each is reached as itself, through its folder
// held as itself: a link of its name, a file with a second name, or a folder
// link in the folder's place is refused, so that nothing is read from or
// written into another file through them (see platform/win/held_folder.h).
// The system's part, one for each platform.
#include <string>
#include <string_view>

#include "platform/file_guard.h"

enum class OwnFileAccess { Read, ReadWrite };

struct OpenedOwnFile {
  File file;
  bool missing = false;  // its folder is there, and nothing of its name
};

// Opens an existing file, others keeping the right to read and write it
// meanwhile. No file when it is missing, refused, or cannot be opened.
OpenedOwnFile OpenOwnFile(const std::string& path, OwnFileAccess access);

enum class NewFileResult { Written, NameTaken, Failed };

// Creates the file, failing with NameTaken when anything of that name
// exists (a link of that name is never followed); writes the content and
// makes it durable. Any other failure removes what was created and gives
// Failed.
NewFileResult WriteNewFile(const std::string& path, std::string_view content);

// Gives the file `from`, made by WriteNewFile, the name `to` in the same
// folder in one step, replacing what has that name there (a link is
// replaced, never written through). When that fails, `from` is removed.
bool MoveFileOver(const std::string& from, const std::string& to);
