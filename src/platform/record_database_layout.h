#pragma once
// The record database's file as far as the program reads and writes it:
// drawn once here for the database (platform/record_database.cpp) and for
// the payload tool that writes the sample application's prize database.
// Every number is little-endian; a word is 32 bits.
//
// Header, 116 bytes:
//   offset  size  content
//        0     4  magic, the letters "WEDB"
//        4     4  format version, the word 0x10000
//        8     8  when the file was saved: a 64-bit float counting days since 30 December 1899
//       16     4  record count, a signed word; a negative count counts as 0
//       20     4  a word the program does not read
//       24     4  record size in bytes
//       28    84  zero bytes
//      112     4  field count
//
// Then one field descriptor for each field, in field order, 72 bytes each:
//        0    20  field name: GBK text ended by a zero byte, the rest zero bytes
//       20     4  type code (FieldType below)
//       24     4  offset of the field within a record
//       28     4  width in bytes of a text field; 0 for every other type
//       32    40  zero bytes
//
// Then the records, in record order, each of the record size: a word at
// offset 0, then every field at its own offset. A field of record r (from 0)
// lies at 116 + 72 x field count + r x record size + the field's offset.
//
// A text field (type 10) holds its GBK bytes followed by zero bytes up to its
// width; a text of the width or longer fills it, with no zero byte.
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace record_file {

inline constexpr std::string_view kMagic = "WEDB";
inline constexpr std::uint32_t kFormatVersion = 0x10000;

inline constexpr std::size_t kMagicOffset = 0;
inline constexpr std::size_t kVersionOffset = 4;
inline constexpr std::size_t kSavedAtOffset = 8;
inline constexpr std::size_t kRecordCountOffset = 16;
inline constexpr std::size_t kUnreadWordOffset = 20;
inline constexpr std::size_t kRecordSizeOffset = 24;
inline constexpr std::size_t kHeaderZerosOffset = 28;
inline constexpr std::size_t kHeaderZerosSize = 84;
inline constexpr std::size_t kFieldCountOffset = 112;
inline constexpr std::size_t kHeaderSize = 116;

inline constexpr std::size_t kDescriptorSize = 72;
inline constexpr std::size_t kFieldNameOffset = 0;
inline constexpr std::size_t kFieldNameSize = 20;
inline constexpr std::size_t kTypeOffset = 20;
inline constexpr std::size_t kFieldOffsetOffset = 24;
inline constexpr std::size_t kTextWidthOffset = 28;
inline constexpr std::size_t kDescriptorZerosOffset = 32;
inline constexpr std::size_t kDescriptorZerosSize = 40;

inline constexpr std::size_t kRecordWordSize = 4;  // at the start of every record

enum class FieldType : std::uint32_t {
  Byte = 1,         // 1 byte
  Int16 = 2,        // 2 bytes
  Int32 = 3,        // 4 bytes
  Int64 = 4,        // 8 bytes
  Float32 = 5,      // 4 bytes
  Float64 = 6,      // 8 bytes
  Boolean = 7,      // 1 byte
  Date = 8,         // 8 bytes: a 64-bit float counting days since 30 December 1899
  Routine = 9,      // 4 bytes: a routine's address
  Text = 10,        // the width in its descriptor
  ByteArray = 11,   // 4 bytes; the contents lie in the auxiliary file
  LongText = 12,    // 4 bytes; the contents lie in the auxiliary file
};

}  // namespace record_file
