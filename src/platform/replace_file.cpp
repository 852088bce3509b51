#include "platform/replace_file.h"

#include <cstdint>
#include <random>

#include "platform/own_file.h"
#include "platform/text.h"

namespace {

// Names that exist already are skipped; a few tries are more than enough
// with 64 random bits each.
constexpr int kAttempts = 8;
constexpr char kTemporaryMark[] = ".~";
constexpr char kHexDigits[] = "0123456789abcdef";
constexpr int kBitsPerDigit = 4;
constexpr int kDigits = 64 / kBitsPerDigit;

// A name that nobody can guess ahead, from the system's random source.
std::string RandomSuffix() {
  std::random_device source;
  const std::uint64_t bits = (static_cast<std::uint64_t>(source()) << 32) | source();
  std::string suffix;
  for (int i = 0; i < kDigits; ++i) suffix += kHexDigits[(bits >> (kBitsPerDigit * i)) & 0xF];
  return suffix;
}

}  // namespace

bool ReplaceFileContent(const std::string& path, std::string_view content) {
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    const std::string temporary = ConcatTexts({path, kTemporaryMark, RandomSuffix()});
    switch (WriteNewFile(temporary, content)) {
      case NewFileResult::NameTaken:
        continue;
      case NewFileResult::Failed:
        return false;
      case NewFileResult::Written:
        return MoveFileOver(temporary, path);
    }
  }
  return false;
}
