#pragma once
// A read-only view of bytes that the caller keeps alive (embedded data, a
// file read into memory, ...).
#include <cstddef>
#include <cstdint>
#include <span>

using ByteView = std::span<const std::uint8_t>;
