#pragma once
// What the fuzz targets share: a folder of the fuzzing process's own for the
// files they work on, whole-file reads and writes, the way an input is cut
// into pieces, and the check that makes a wrong result a finding.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>
#include <system_error>
#include <vector>

using Bytes = std::vector<std::uint8_t>;

// A wrong result ends the process like a crash, so that libFuzzer keeps the input.
inline void Check(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "fuzz check failed: %s\n", what);
  std::abort();
}

// Made at the first call, removed when the process ends. The current
// directory stays: libFuzzer reads its inputs by the names it was given.
inline const std::filesystem::path& WorkFolder() {
  static const std::filesystem::path folder = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "fuzz-XXXXXX").string();
    Check(::mkdtemp(pattern.data()) != nullptr, "a work folder can be made");
    std::atexit([] { std::filesystem::remove_all(WorkFolder()); });
    return std::filesystem::path(pattern);
  }();
  return folder;
}

inline void WriteWholeFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Empty when there is no such file.
inline Bytes ReadWholeFile(const std::filesystem::path& path) {
  std::error_code error;
  Bytes bytes(std::filesystem::file_size(path, error));
  if (error) return {};
  std::ifstream(path, std::ios::binary).read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return bytes;
}

// An input is read from the front: pieces that start with their length in
// one byte, then the rest as a whole (a file's bytes, in the seeds).
class InputReader {
 public:
  InputReader(const std::uint8_t* data, std::size_t size) : rest_(data, size) {}

  std::uint8_t Byte() {
    if (rest_.empty()) return 0;
    const std::uint8_t byte = rest_.front();
    rest_ = rest_.subspan(1);
    return byte;
  }

  std::string Piece() {
    const std::size_t length = std::min<std::size_t>(Byte(), rest_.size());
    const std::string piece(rest_.begin(), rest_.begin() + length);
    rest_ = rest_.subspan(length);
    return piece;
  }

  std::span<const std::uint8_t> Rest() const { return rest_; }

 private:
  std::span<const std::uint8_t> rest_;
};
