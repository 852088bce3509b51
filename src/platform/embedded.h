#pragma once
// Data linked into the program by embed_binary() in cmake/Embed.cmake: the
// bytes lie in the executable's read-only section between two symbols, so
// they are used where they stand, never copied.
#include "platform/bytes.h"

#define DECLARE_EMBEDDED(symbol)                        \
  extern "C" const std::uint8_t symbol##_start[];       \
  extern "C" const std::uint8_t symbol##_end[];         \
  inline ByteView symbol() {                            \
    return ByteView(symbol##_start, symbol##_end);      \
  }
