#pragma once
// GBK text as UTF-16, for the Windows calls that take nothing else.
#include <windows.h>

#include <climits>
#include <string>
#include <string_view>

// Empty when the text is empty or not well-formed in the system code page.
inline std::wstring ToUtf16(std::string_view text) {
  if (text.empty() || text.size() > INT_MAX) return {};
  const int length = static_cast<int>(text.size());
  const int size = MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, text.data(), length, nullptr, 0);
  if (size <= 0) return {};
  std::wstring wide(static_cast<std::size_t>(size), L'\0');
  MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, text.data(), length, wide.data(), size);
  return wide;
}
