#include "platform/entry_name.h"

#include <cstddef>

namespace {

constexpr char kSlash = '/';
constexpr char kBackslash = '\\';
constexpr char kColon = ':';
constexpr char kDot = '.';
constexpr char kBlank = ' ';

// Code page 936: a lead byte from 0x81 to 0xFE starts a double-byte
// character whose second byte lies from 0x40 to 0xFE, 0x7F excepted; every
// other byte is a character of its own.
constexpr unsigned char kFirstLead = 0x81;
constexpr unsigned char kLastLead = 0xFE;
constexpr unsigned char kFirstTrail = 0x40;
constexpr unsigned char kLastTrail = 0xFE;
constexpr unsigned char kNoTrail = 0x7F;

bool IsLead(unsigned char c) { return c >= kFirstLead && c <= kLastLead; }
bool IsTrail(unsigned char c) { return c >= kFirstTrail && c <= kLastTrail && c != kNoTrail; }
bool IsSeparator(char c) { return c == kSlash || c == kBackslash; }

// A part that Windows takes for the parent folder.
bool ClimbsUp(std::string_view part) {
  std::size_t dots = 0;
  for (const char c : part) {
    if (c == kDot) {
      ++dots;
    } else if (c != kBlank) {
      return false;
    }
  }
  return dots >= 2;
}

}  // namespace

std::optional<std::vector<std::string_view>> EntryNameParts(std::string_view name) {
  if (name.empty() || IsSeparator(name.front())) return std::nullopt;
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= name.size(); ++i) {
    if (i < name.size()) {
      const auto c = static_cast<unsigned char>(name[i]);
      if (IsLead(c)) {
        if (i + 1 == name.size() || !IsTrail(static_cast<unsigned char>(name[i + 1]))) return std::nullopt;
        ++i;
        continue;
      }
      if (name[i] == kColon) return std::nullopt;
      if (!IsSeparator(name[i])) continue;
    }
    const std::string_view part = name.substr(start, i - start);
    if (ClimbsUp(part)) return std::nullopt;
    parts.push_back(part);
    start = i + 1;
  }
  return parts;
}
