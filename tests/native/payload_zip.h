#pragma once
// Reads the application archive back for the tests: the end record, every
// central-directory entry and the local header it points to, field by field.
// Reading a malformed archive throws.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/bytes.h"

constexpr std::uint16_t kZipExtendedTimestamp = 0x5455;  // "UT"

// The fields that the local header repeats from the central directory.
struct ZipHeader {
  std::uint16_t versionNeeded;
  std::uint16_t flags;
  std::uint16_t method;
  std::uint16_t time;
  std::uint16_t date;
  std::uint32_t crc;
  std::uint32_t compressedSize;
  std::uint32_t size;
  std::string name;  // code page 936 bytes
  bool operator==(const ZipHeader&) const = default;
};

struct ZipEntry {
  ZipHeader central;
  ZipHeader local;
  ByteView centralExtra;
  ByteView localExtra;
  std::uint16_t versionMadeBy;
  std::uint32_t externalAttributes;
  std::uint32_t localHeaderOffset;
  std::size_t dataOffset;  // of the compressed data in the archive
  ByteView compressed;

  bool IsFolder() const { return !central.name.empty() && central.name.back() == '/'; }
  // The name in UTF-8, for messages: the archive holds it in code page 936.
  std::string ReadableName() const;
  // The folder that holds the entry ("" at the top), with its final "/".
  std::string Parent() const;
};

struct ZipArchive {
  std::vector<ZipEntry> entries;  // in central-directory order
  std::uint16_t declaredEntries;
  std::uint32_t directoryOffset;
  std::uint32_t directorySize;
  std::uint16_t commentLength;
  std::size_t endRecordOffset;

  const ZipEntry* Find(const std::string& name) const;
};

ZipArchive ReadZipArchive(ByteView archive);

// The entry's data, stored or inflated; throws when inflating fails.
std::vector<std::uint8_t> EntryData(const ZipEntry& entry);

// The ids of the extra field's blocks, in order.
std::vector<std::uint16_t> ExtraFieldIds(ByteView extra);
