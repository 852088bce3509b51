#pragma once
// The record database's file, read here on its own, from the layout as the
// format gives it, so that the targets can tell what each operation must do
// to a fuzzed file:
//
//   header      0 "WEDB", 4 version word 0x10000, 8 saved at, 16 record
//               count (signed; below 0 counts as 0), 20 a word, 24 record
//               size, 28 zero bytes, 112 field count, 116 the descriptors;
//   descriptor  72 bytes: 0 name (20 bytes, up to a zero byte), 20 type
//               code, 24 offset in the record, 28 width of a text;
//   records     right after the descriptors, record size bytes each.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tests/fuzz/fuzz_support.h"
#include "tests/fuzz/text_rules.h"

namespace model {

constexpr std::uint32_t kTextType = 10;

struct Field {
  std::string name;
  std::uint32_t type;
  std::uint32_t offset;  // in the record
  std::uint32_t bytes;   // in the record
};

struct Layout {
  std::uint32_t recordSize;
  std::uint64_t recordsStart;
  std::vector<Field> fields;
};

inline std::uint64_t Number(const Bytes& file, std::uint64_t at, unsigned size) {
  std::uint64_t value = 0;
  for (unsigned i = 0; i < size; ++i) value |= std::uint64_t{file[at + i]} << 8 * i;
  return value;
}

// Bytes a field of the type takes in a record; nothing for a code of no type.
inline std::optional<std::uint32_t> BytesOfType(std::uint32_t type, std::uint32_t textWidth) {
  constexpr std::uint32_t kBytes[] = {1, 2, 4, 8, 4, 8, 1, 8, 4, 0, 4, 4};  // codes 1 to 12; 10 is the text
  if (type == kTextType) return textWidth;
  if (type == 0 || type > std::size(kBytes)) return std::nullopt;
  return kBytes[type - 1];
}

// The layout of a file that opens as a database: the header and every
// descriptor are in the file, and every field is of a type and lies within
// the record.
inline std::optional<Layout> ReadLayout(const Bytes& file) {
  constexpr std::uint64_t kHeader = 116, kDescriptor = 72;
  if (file.size() < kHeader || std::string_view(reinterpret_cast<const char*>(file.data()), 4) != "WEDB" ||
      Number(file, 4, 4) != 0x10000) {
    return std::nullopt;
  }
  Layout layout{static_cast<std::uint32_t>(Number(file, 24, 4)), 0, {}};
  const std::uint64_t count = Number(file, 112, 4);
  for (std::uint64_t i = 0; i < count; ++i) {
    const std::uint64_t at = kHeader + i * kDescriptor;
    if (at + kDescriptor > file.size()) return std::nullopt;
    const auto type = static_cast<std::uint32_t>(Number(file, at + 20, 4));
    const auto offset = static_cast<std::uint32_t>(Number(file, at + 24, 4));
    const std::optional<std::uint32_t> bytes = BytesOfType(type, static_cast<std::uint32_t>(Number(file, at + 28, 4)));
    if (!bytes || std::uint64_t{offset} + *bytes > layout.recordSize) return std::nullopt;
    const auto name = reinterpret_cast<const char*>(file.data() + at);
    layout.fields.push_back({std::string(name, std::find(name, name + 20, '\0')), type, offset, *bytes});
  }
  layout.recordsStart = kHeader + count * kDescriptor;
  return layout;
}

// Read from the file as it is now.
inline std::int64_t RecordCount(const Bytes& file) {
  if (file.size() < 20) return 0;
  return std::max<std::int64_t>(static_cast<std::int32_t>(Number(file, 16, 4)), 0);
}

// The first field of the name, apart from the case of ASCII letters.
inline const Field* Find(const Layout& layout, std::string_view name) {
  for (const Field& field : layout.fields) {
    if (SameApartFromAsciiCase(field.name, name)) return &field;
  }
  return nullptr;
}

inline std::uint64_t Place(const Layout& layout, std::int64_t record, const Field& field) {
  return layout.recordsStart + static_cast<std::uint64_t>(record) * layout.recordSize + field.offset;
}

// Whether the field of the record lies within the file as it is now.
inline bool InFile(const Bytes& file, const Layout& layout, std::int64_t record, const Field& field) {
  return Place(layout, record, field) + field.bytes <= file.size();
}

// A text field's value: its bytes up to the first zero byte, or all of them.
inline std::string StoredText(const Bytes& file, std::uint64_t place, std::uint32_t width) {
  const auto start = reinterpret_cast<const char*>(file.data() + place);
  return std::string(start, std::find(start, start + width, '\0'));
}

// A text stored at the width: cut there, or filled up with zero bytes.
inline void StoreText(Bytes& file, std::uint64_t place, std::uint32_t width, std::string_view text) {
  for (std::uint32_t i = 0; i < width; ++i) file[place + i] = i < text.size() ? static_cast<std::uint8_t>(text[i]) : 0;
}

}  // namespace model
