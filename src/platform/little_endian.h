#pragma once
// Numbers stored little-endian in a file's bytes, read field by field the
// same way on every machine. The one reader of every binary format the
// program takes apart (icon files, ZIP headers, the record database).
#include <cstddef>
#include <cstdint>

#include "platform/bytes.h"

// The `width` bytes (1 to 8) at `offset` as an unsigned number. The caller
// has made sure that they lie within `bytes`.
inline std::uint64_t ReadLittleEndian(ByteView bytes, std::size_t offset, std::size_t width) {
  std::uint64_t value = 0;
  for (std::size_t i = width; i > 0; --i) value = value << 8 | bytes[offset + i - 1];
  return value;
}

inline std::uint16_t ReadLe16(ByteView bytes, std::size_t offset) {
  return static_cast<std::uint16_t>(ReadLittleEndian(bytes, offset, 2));
}

inline std::uint32_t ReadLe32(ByteView bytes, std::size_t offset) {
  return static_cast<std::uint32_t>(ReadLittleEndian(bytes, offset, 4));
}
