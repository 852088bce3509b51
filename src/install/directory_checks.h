#pragma once
// The checks on an installation directory that need no Windows.
#include <string>
#include <string_view>
#include <vector>

// Whether the directory lies on one of the listed drives ("C:", ...): its
// part before the first colon (all of it when there is none), with a colon
// appended, equals a listed drive apart from the case of ASCII letters.
// Nothing after the colon is looked at. An empty directory matches nothing.
bool PassesDriveTest(std::string_view directory, const std::vector<std::string>& driveList);

// The path ending with a backslash, as a call that creates the last folder
// of a path wants it. Only the last byte is looked at, so a path whose last
// double-byte character has 0x5C as its second byte counts as ending with
// one already.
std::string WithFinalBackslash(std::string_view path);
