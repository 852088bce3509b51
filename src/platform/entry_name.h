#pragma once
// Where an archive entry's name may lead. The name is joined to the folder
// that the archive is extracted into, so a name that climbs out of it, names
// a drive or a data stream, or starts from a root would have the program,
// which runs with administrator rights, write anywhere.
#include <optional>
#include <string_view>
#include <vector>

// The parts of an entry's name between its separators ("/" and "\" alike,
// taken only at character boundaries of code page 936, so that a second
// byte 0x5C is no separator), in order; a folder entry's trailing separator
// gives an empty last part. No parts (std::nullopt) for a name that could
// leave the folder: an empty name, one that begins with a separator, one
// that holds ":", one with a part made of dots and blanks only that holds
// two dots or more (Windows strips trailing dots and blanks from a part, so
// "..." and ".. " mean ".." there), and one that is not well-formed code
// page 936 text, whose characters Windows might cut otherwise than we do.
std::optional<std::vector<std::string_view>> EntryNameParts(std::string_view name);
