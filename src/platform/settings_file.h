#pragma once
// The application's settings files: "[section]" lines, each followed by its
// "key=value" lines, in code-page-936 bytes.
//
// Our own writer rather than WritePrivateProfileStringA: Wine's rewrites the
// whole file and gives a last line that had no line end one, while a write
// here must leave every byte outside the written value as it was.
#include <string>

// Gives `key` in the first section named `section` the value `value`.
// Section and key names match apart from the case of ASCII letters and the
// blanks around them; a line without "=" is no key, and lines before the
// first section belong to none. The key's line keeps everything up to its
// "=" and its line end; a missing key is added after the last non-blank line
// of its section, a missing section at the end of the file, and a missing
// file is created. Added lines end with CR LF, and one is put first when the
// file's last line has none. Texts are written as they stand. The new
// content replaces the old in one step: false when the file cannot be read
// or replaced, and the file is then as it was. The file is read and replaced
// as itself (platform/own_file.h): one that is a link or has a second name is
// not written.
bool WriteIniValue(const std::string& file, const std::string& section, const std::string& key,
                   const std::string& value);
