#pragma once
// The runtime's record database: a file of fixed-size records described by
// a header and one descriptor for each field. Every operation goes to the
// file at once; nothing is cached but the field descriptors read at the open.
// A database stays open until the program ends.
#include <cstdint>
#include <string>
#include <variant>

// A date and time: days since 30 December 1899.
struct DateTime {
  double days;
  bool operator==(const DateTime&) const = default;
};

// The address of a routine, as stored.
struct RoutineAddress {
  std::uint32_t address;
  bool operator==(const RoutineAddress&) const = default;
};

// A value read from a field, of the kind the field's type gives. A text is
// GBK bytes. std::monostate stands for no value: no database has the alias,
// it has no such field, or the field's contents lie in the auxiliary file
// (byte arrays and long texts), which this database does not read.
using FieldValue = std::variant<std::monostate, std::string, std::uint8_t, std::int16_t, std::int32_t, std::int64_t,
                                float, double, bool, DateTime, RoutineAddress>;

// Opens a database file for reading and writing under an alias and makes it
// the current database; 1 on success, 0 otherwise (nothing is then left
// open). A name whose last part has no extension gets ".EDB" ("EDB" after a
// final dot); a relative name is taken against the current directory. A file
// that is already open as a database (the same full path apart from the case
// of ASCII letters) is not opened again: 0. The file is opened as itself
// (platform/own_file.h): a link or a file with a second name is not opened.
int OpenDatabase(const std::string& file, const std::string& alias);

// Puts the current database at its first record, also when it has none.
void GoToFirstRecord();

// The field of the record at the position of the database with the alias
// (the one opened last under it).
// The first field whose name matches apart from the case of ASCII letters.
// A text is the field's bytes up to the first zero byte, or all of them.
// Past the last record, and for a field that does not lie within the file
// (its header declares more than the file holds), the value is the empty
// text.
FieldValue ReadField(const std::string& field, const std::string& alias);

// Stores a text in a text field of the current database's record at its
// position: cut at the field's width, with no zero byte then, or else filled
// up with zero bytes to the width. One write of the whole field and nothing
// else; 1 on success. 0, and nothing written, past the last record, when
// the field is missing or not a text field, or when it does not lie within
// the file: a write never makes the file longer.
int WriteField(const std::string& field, const std::string& value);

// Moves the current database one record forward, from the last record to
// the end position just past it; 1 on success. 0, with the position kept, at
// the end position or when the database has no record. The record count is
// read from the file's header at each call.
int SkipRecords();
