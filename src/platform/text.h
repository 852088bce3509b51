#pragma once
// Text commands of the runtime. A text is a std::string of code-page-936
// (GBK) bytes: length, joining and comparison work on bytes, while the
// commands that scan for a character take a byte of 0x80 or above together
// with the byte after it as one double-byte character, so that a trail byte
// such as 0x5C is never mistaken for a backslash or 0x3A for a colon.
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

// Joins the texts in order with nothing between them.
std::string ConcatTexts(std::initializer_list<std::string_view> parts);

// Byte-wise comparison as unsigned values: negative, zero or positive.
int CompareTexts(std::string_view a, std::string_view b);

// Splits at every occurrence of the separator found at a character
// boundary. Each separator ends a piece, an empty one too; what follows the
// last separator is a piece only when it is not empty; an empty text gives
// no pieces.
std::vector<std::string> SplitText(std::string_view text, std::string_view separator);

// Lower-cases the ASCII letters A to Z; double-byte characters stay as they are.
std::string ToLowerCase(std::string_view text);

// The last `count` bytes of the text (all of it when it is shorter).
std::string TextRight(std::string_view text, std::size_t count);

// Byte offset of the last occurrence of `c` (an ASCII character) found at a
// character boundary, or std::string_view::npos.
std::size_t FindLastCharacter(std::string_view text, char c);

// Whether the last character is a backslash: a double-byte character whose
// second byte is 0x5C is not one.
bool EndsWithBackslash(std::string_view path);

// The folder of a program file: its path up to, and not including, its last
// backslash ("C:" for a program in a drive's root). A path without a
// backslash gives the empty text.
std::string ProgramFolder(std::string_view programPath);
