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
