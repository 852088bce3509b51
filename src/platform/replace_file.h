#pragma once
// Replacing a file's whole content in one step, so that a write that fails
// halfway (a full disk, a refused write) leaves the file as it was.
#include <string>
#include <string_view>

// Writes `content` to a new file beside `path`, under a random name that is
// created exclusively (never an existing file, nor a link someone left
// there), and moves it over `path` in one step; a missing `path` is created
// so. False when any of it fails: `path` then stays as it was, byte for
// byte, and no new file is left behind.
bool ReplaceFileContent(const std::string& path, std::string_view content);

// The system's part, one for each platform.
enum class NewFileResult { Written, NameTaken, Failed };

// Creates the file, failing with NameTaken when anything of that name
// exists; writes the content and makes it durable. Any other failure
// removes what was created and gives Failed.
NewFileResult WriteNewFile(const std::string& path, std::string_view content);

// Moves `from` over `to` in one step, replacing a file that is there.
bool MoveFileOver(const std::string& from, const std::string& to);
