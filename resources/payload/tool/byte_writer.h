#pragma once
// Builds a file's bytes field by field, every number little-endian, whatever
// the machine that runs the build.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string_view>
#include <vector>

class ByteWriter {
 public:
  void U8(std::uint8_t value) { bytes_.push_back(value); }
  void U16(std::uint16_t value) { Little(value, 2); }
  void U32(std::uint32_t value) { Little(value, 4); }
  void I32(std::int32_t value) { Little(static_cast<std::uint32_t>(value), 4); }
  void F64(double value) { Little(std::bit_cast<std::uint64_t>(value), 8); }
  void Bytes(std::span<const std::uint8_t> data) { bytes_.insert(bytes_.end(), data.begin(), data.end()); }
  void Text(std::string_view text) { bytes_.insert(bytes_.end(), text.begin(), text.end()); }
  void Zeros(std::size_t count) { bytes_.insert(bytes_.end(), count, 0); }

  // A text in a fixed-width field: its bytes, then zeros up to the width.
  void FixedText(std::string_view text, std::size_t width) {
    if (text.size() > width) throw std::length_error("text wider than its field");
    Text(text);
    Zeros(width - text.size());
  }

  // The writer stands at `offset`: a layout's fields are written in its
  // order, and one that would land elsewhere is a fault of the writer.
  ByteWriter& At(std::size_t offset) {
    if (bytes_.size() != offset) throw std::logic_error("field written out of its place");
    return *this;
  }

  std::size_t size() const { return bytes_.size(); }
  const std::vector<std::uint8_t>& bytes() const { return bytes_; }
  std::vector<std::uint8_t> Take() { return std::move(bytes_); }

 private:
  void Little(std::uint64_t value, int count) {
    for (int i = 0; i < count; ++i) bytes_.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
  }

  std::vector<std::uint8_t> bytes_;
};
