#include "platform/record_database.h"

#include <algorithm>
#include <array>
#include <bit>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "platform/file_guard.h"
#include "platform/little_endian.h"
#include "platform/own_file.h"
#include "platform/record_database_layout.h"
#include "platform/text.h"

#ifndef _WIN32
#include <filesystem>
#include <system_error>
#endif

namespace {

using namespace record_file;

constexpr char kExtensionDot[] = ".";
constexpr char kDefaultExtension[] = "EDB";

struct Field {
  std::string name;
  FieldType type;
  std::uint32_t offset;  // within a record
  std::uint32_t size;    // bytes in the record
};

struct Database {
  std::string fullPath;
  std::string alias;
  File file;
  std::uint32_t recordSize = 0;
  std::uint64_t recordsOffset = 0;
  std::vector<Field> fields;
  std::int64_t position = 0;  // the record count when at the end position
};

// Databases stay open until the program ends.
std::vector<std::unique_ptr<Database>> openDatabases;
Database* currentDatabase = nullptr;

bool Seek(std::FILE* file, std::uint64_t offset) {
  return offset <= LONG_MAX && std::fseek(file, static_cast<long>(offset), SEEK_SET) == 0;
}

bool ReadAt(std::FILE* file, std::uint64_t offset, std::span<std::uint8_t> bytes) {
  return Seek(file, offset) && std::fread(bytes.data(), 1, bytes.size(), file) == bytes.size();
}

bool WriteAt(std::FILE* file, std::uint64_t offset, std::span<const std::uint8_t> bytes) {
  return Seek(file, offset) && std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
}

// A text stored in a field of fixed width: its bytes up to the first zero
// byte, or all of them.
std::string FixedWidthText(std::span<const std::uint8_t> bytes) {
  const auto end = std::find(bytes.begin(), bytes.end(), 0);
  return std::string(bytes.begin(), end);
}

// The text cut at the width (a double-byte character at the cut is split),
// or else zero-filled up to it.
std::vector<std::uint8_t> FixedWidthBytes(std::string_view text, std::size_t width) {
  std::vector<std::uint8_t> bytes(width, 0);
  std::copy_n(text.begin(), std::min(width, text.size()), bytes.begin());
  return bytes;
}

// Bytes in the record for a type; 0 for a code that is no type.
std::uint32_t FieldSize(std::uint32_t typeCode, std::uint32_t textWidth) {
  switch (static_cast<FieldType>(typeCode)) {
    case FieldType::Byte:
    case FieldType::Boolean:
      return 1;
    case FieldType::Int16:
      return 2;
    case FieldType::Int32:
    case FieldType::Float32:
    case FieldType::Routine:
    case FieldType::ByteArray:
    case FieldType::LongText:
      return 4;
    case FieldType::Int64:
    case FieldType::Float64:
    case FieldType::Date:
      return 8;
    case FieldType::Text:
      return textWidth;
  }
  return 0;
}

// A field that lies within the record; nothing for a descriptor of an
// unknown type or one that reaches past the record's end.
std::optional<Field> ReadFieldDescriptor(std::FILE* file, std::uint64_t offset, std::uint32_t recordSize) {
  std::array<std::uint8_t, kDescriptorSize> descriptor;
  if (!ReadAt(file, offset, descriptor)) return std::nullopt;
  const std::uint32_t typeCode = ReadLe32(descriptor, kTypeOffset);
  const std::uint32_t fieldOffset = ReadLe32(descriptor, kFieldOffsetOffset);
  const std::uint32_t size = FieldSize(typeCode, ReadLe32(descriptor, kTextWidthOffset));
  const bool isText = static_cast<FieldType>(typeCode) == FieldType::Text;
  if ((size == 0 && !isText) || std::uint64_t{fieldOffset} + size > recordSize) return std::nullopt;
  return Field{FixedWidthText(std::span(descriptor).subspan(kFieldNameOffset, kFieldNameSize)), static_cast<FieldType>(typeCode),
               fieldOffset, size};
}

// The header and the field descriptors; nothing when the file is not a
// database of this format.
std::unique_ptr<Database> ReadLayout(File file) {
  std::array<std::uint8_t, kHeaderSize> header;
  if (!ReadAt(file.get(), 0, header)) return nullptr;
  const bool isDatabase = std::equal(kMagic.begin(), kMagic.end(), header.begin() + kMagicOffset) &&
                          ReadLe32(header, kVersionOffset) == kFormatVersion;
  if (!isDatabase) return nullptr;
  auto database = std::make_unique<Database>();
  database->recordSize = ReadLe32(header, kRecordSizeOffset);
  const std::uint32_t fieldCount = ReadLe32(header, kFieldCountOffset);
  for (std::uint32_t i = 0; i < fieldCount; ++i) {
    std::optional<Field> field =
        ReadFieldDescriptor(file.get(), kHeaderSize + std::uint64_t{i} * kDescriptorSize, database->recordSize);
    if (!field) return nullptr;
    database->fields.push_back(std::move(*field));
  }
  database->recordsOffset = kHeaderSize + std::uint64_t{fieldCount} * kDescriptorSize;
  database->file = std::move(file);
  return database;
}

// Read from the header each time: the count is the file's, not a copy.
std::int64_t RecordCount(const Database& database) {
  std::array<std::uint8_t, 4> count;
  if (!ReadAt(database.file.get(), kRecordCountOffset, count)) return 0;
  return std::max(static_cast<std::int32_t>(ReadLe32(count, 0)), 0);
}

bool AtRecord(const Database& database) { return database.position < RecordCount(database); }

std::uint64_t FieldPlace(const Database& database, const Field& field) {
  return database.recordsOffset + static_cast<std::uint64_t>(database.position) * database.recordSize + field.offset;
}

// The file's length now: another program may have cut it since the open.
std::optional<std::uint64_t> FileLength(std::FILE* file) {
  if (std::fseek(file, 0, SEEK_END) != 0) return std::nullopt;
  const long length = std::ftell(file);
  return length < 0 ? std::nullopt : std::optional<std::uint64_t>(length);
}

// Whether the field of the record at the position lies within the file. A
// damaged header can declare fields and records the file does not hold:
// nothing is read, reserved or written for them.
bool InFile(const Database& database, const Field& field) {
  const std::optional<std::uint64_t> length = FileLength(database.file.get());
  return length && FieldPlace(database, field) + field.size <= *length;
}

const Field* FindField(const Database& database, const std::string& name) {
  const std::string key = ToLowerCase(name);
  const auto field = std::find_if(database.fields.begin(), database.fields.end(), [&key](const Field& candidate) {
    return CompareTexts(ToLowerCase(candidate.name), key) == 0;
  });
  return field == database.fields.end() ? nullptr : &*field;
}

// An alias given again names the database opened under it last.
Database* FindDatabase(const std::string& alias) {
  const auto database = std::find_if(openDatabases.rbegin(), openDatabases.rend(),
                                     [&alias](const auto& open) { return CompareTexts(open->alias, alias) == 0; });
  return database == openDatabases.rend() ? nullptr : database->get();
}

bool IsOpen(const std::string& fullPath) {
  const std::string key = ToLowerCase(fullPath);
  return std::any_of(openDatabases.begin(), openDatabases.end(),
                     [&key](const auto& open) { return CompareTexts(ToLowerCase(open->fullPath), key) == 0; });
}

// ".EDB" after a last part without a dot, "EDB" after a final dot.
std::string WithDefaultExtension(const std::string& file) {
  const std::size_t backslash = FindLastCharacter(file, '\\');
  const std::size_t slash = FindLastCharacter(file, '/');
  std::size_t start = 0;
  if (backslash != std::string::npos) start = backslash + 1;
  if (slash != std::string::npos) start = std::max(start, slash + 1);
  const std::string_view lastPart = std::string_view(file).substr(start);
  const std::size_t dot = FindLastCharacter(lastPart, '.');
  if (dot == std::string_view::npos) return ConcatTexts({file, kExtensionDot, kDefaultExtension});
  if (dot + 1 == lastPart.size()) return ConcatTexts({file, kDefaultExtension});
  return file;
}

// The path resolved against the current directory, to tell whether a file
// is open already; empty when it cannot be resolved.
std::string FullPath(const std::string& file) {
#ifdef _WIN32
  // msvcrt's call works on ANSI paths, like every other file call here.
  const std::unique_ptr<char, decltype(&std::free)> path(_fullpath(nullptr, file.c_str(), 0), &std::free);
  return path ? std::string(path.get()) : std::string();
#else
  std::error_code error;
  const std::filesystem::path path = std::filesystem::absolute(file, error);
  return error ? std::string() : path.lexically_normal().string();
#endif
}

template <typename T>
FieldValue Value(T value) {
  return FieldValue(std::in_place_type<T>, value);
}

FieldValue Decode(const Field& field, std::span<const std::uint8_t> bytes) {
  const std::uint64_t bits = field.type == FieldType::Text ? 0 : ReadLittleEndian(bytes, 0, bytes.size());
  switch (field.type) {
    case FieldType::Byte:
      return Value(static_cast<std::uint8_t>(bits));
    case FieldType::Int16:
      return Value(static_cast<std::int16_t>(bits));
    case FieldType::Int32:
      return Value(static_cast<std::int32_t>(bits));
    case FieldType::Int64:
      return Value(static_cast<std::int64_t>(bits));
    case FieldType::Float32:
      return Value(std::bit_cast<float>(static_cast<std::uint32_t>(bits)));
    case FieldType::Float64:
      return Value(std::bit_cast<double>(bits));
    case FieldType::Boolean:
      return Value(bits != 0);
    case FieldType::Date:
      return Value(DateTime{std::bit_cast<double>(bits)});
    case FieldType::Routine:
      return Value(RoutineAddress{static_cast<std::uint32_t>(bits)});
    case FieldType::Text:
      return Value(FixedWidthText(bytes));
    case FieldType::ByteArray:
    case FieldType::LongText:
      break;
  }
  return {};
}

}  // namespace

int OpenDatabase(const std::string& file, const std::string& alias) {
  const std::string name = WithDefaultExtension(file);
  std::string fullPath = FullPath(name);
  if (fullPath.empty() || IsOpen(fullPath)) return 0;
  File handle = OpenOwnFile(name, OwnFileAccess::ReadWrite).file;
  if (!handle) return 0;
  // Unbuffered: every read sees the file as it is now, every write reaches it
  // at once, also while another program works on the same file.
  std::setvbuf(handle.get(), nullptr, _IONBF, 0);
  std::unique_ptr<Database> database = ReadLayout(std::move(handle));
  if (!database) return 0;
  database->fullPath = std::move(fullPath);
  database->alias = alias;
  currentDatabase = database.get();
  openDatabases.push_back(std::move(database));
  return 1;
}

void GoToFirstRecord() {
  if (currentDatabase) currentDatabase->position = 0;
}

FieldValue ReadField(const std::string& field, const std::string& alias) {
  const Database* database = FindDatabase(alias);
  if (!database) return {};
  const Field* found = FindField(*database, field);
  if (!found) return {};
  if (!AtRecord(*database) || !InFile(*database, *found)) return std::string();
  std::vector<std::uint8_t> bytes(found->size);
  if (!ReadAt(database->file.get(), FieldPlace(*database, *found), bytes)) return {};
  return Decode(*found, bytes);
}

int WriteField(const std::string& field, const std::string& value) {
  if (!currentDatabase) return 0;
  const Field* found = FindField(*currentDatabase, field);
  if (!found || found->type != FieldType::Text || !AtRecord(*currentDatabase) || !InFile(*currentDatabase, *found)) {
    return 0;
  }
  const std::vector<std::uint8_t> bytes = FixedWidthBytes(value, found->size);
  return WriteAt(currentDatabase->file.get(), FieldPlace(*currentDatabase, *found), bytes) ? 1 : 0;
}

int SkipRecords() {
  if (!currentDatabase || !AtRecord(*currentDatabase)) return 0;
  ++currentDatabase->position;
  return 1;
}
