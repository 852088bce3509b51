/*
 * Reads and writes whole files as byte vectors, and converts text between UTF-8 and GBK through
 * iconv, opening a new converter on each call. Opening a file to read, opening or writing one, an
 * unknown encoding pair and unconvertible text all throw std::runtime_error, so a caller gets
 * either the whole result or an exception.
 */
#include "files.h"

#include <iconv.h>

#include <cerrno>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace {

constexpr char kGbk[] = "GBK";
constexpr char kUtf8[] = "UTF-8";

// Owns one iconv descriptor and closes it when it goes out of scope, including when Convert
// throws. Copying is deleted so the descriptor is closed exactly once.
class Converter {
 public:
  Converter(const char* to, const char* from) : handle_(iconv_open(to, from)) {
    // iconv_open reports failure by returning (iconv_t)-1, not a null handle.
    if (handle_ == reinterpret_cast<iconv_t>(-1)) {
      throw std::runtime_error(std::string("iconv cannot convert ") + from + " to " + to);
    }
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;
  ~Converter() { iconv_close(handle_); }
  iconv_t get() const { return handle_; }

 private:
  iconv_t handle_;
};

// `capacity` bytes for each byte of the text hold its converted form.
std::string Convert(std::string_view text, const char* to, const char* from, std::size_t capacity) {
  Converter converter(to, from);
  // The whole output is sized up front so that a single iconv call does the work: 4 GBK bytes (two
  // characters) get 8 bytes, room for two 3-byte UTF-8 characters.
  std::string converted(text.size() * capacity, '\0');
  // POSIX iconv takes its input as char**, but it only reads through it.
  char* in = const_cast<char*>(text.data());
  std::size_t inLeft = text.size();
  char* out = converted.data();
  std::size_t outLeft = converted.size();
  // iconv returns -1 when it meets an invalid or incomplete sequence or a character the target
  // lacks.
  if (iconv(converter.get(), &in, &inLeft, &out, &outLeft) == static_cast<std::size_t>(-1)) {
    throw std::runtime_error(std::string("not convertible from ") + from + " to " + to + ": " + std::string(text));
  }
  // outLeft is the unused tail. For 8 bytes reserved and 2 left over, 6 converted bytes remain.
  converted.resize(converted.size() - outLeft);
  return converted;
}

}  // namespace

std::vector<std::uint8_t> ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const std::filesystem::path& path, std::span<const std::uint8_t> data) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
  // The stream's failure state carries over from a failed open or write, so this one check covers
  // all three steps.
  if (!out.flush()) throw std::runtime_error("cannot write " + path.string());
}

// A GBK character never takes more bytes than its UTF-8 form, and its UTF-8
// form never more than twice its own (two bytes give at most three).
std::string Utf8ToGbk(std::string_view utf8) { return Convert(utf8, kGbk, kUtf8, 1); }
std::string GbkToUtf8(std::string_view gbk) { return Convert(gbk, kUtf8, kGbk, 2); }
