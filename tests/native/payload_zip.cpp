/*
 * Parses a ZIP archive held in memory. It scans back for the end-of-central-directory record, then
 * walks the central directory that record points to. For each entry it reads the local header the
 * entry names and keeps a view of the compressed data. Entries hold views into the bytes given to
 * ReadZipArchive, so those bytes must outlive the archive. EntryData turns an entry's view into
 * its contents, and every read checks its bounds and throws std::runtime_error on a short or
 * malformed archive.
 */
#include "payload_zip.h"

#include <zlib.h>

#include <stdexcept>

#include "files.h"

namespace {

constexpr std::uint32_t kLocalSignature = 0x04034B50;
constexpr std::uint32_t kCentralSignature = 0x02014B50;
constexpr std::uint32_t kEndSignature = 0x06054B50;
constexpr std::size_t kEndRecordSize = 22;
constexpr std::size_t kLocalHeaderSize = 30;
constexpr std::size_t kCentralHeaderSize = 46;
constexpr std::uint16_t kMethodStored = 0;
constexpr std::uint16_t kMethodDeflated = 8;
// Negative window bits make zlib read raw deflate data without its own header and checksum, which
// is how ZIP stores it.
constexpr int kRawDeflateWindowBits = -15;

std::uint16_t U16(ByteView data, std::size_t offset) {
  if (offset + 2 > data.size()) throw std::runtime_error("archive ends early");
  return static_cast<std::uint16_t>(data[offset] | data[offset + 1] << 8);
}

std::uint32_t U32(ByteView data, std::size_t offset) {
  return U16(data, offset) | static_cast<std::uint32_t>(U16(data, offset + 2)) << 16;
}

ByteView Span(ByteView data, std::size_t offset, std::size_t size) {
  if (offset + size > data.size()) throw std::runtime_error("archive ends early");
  return data.subspan(offset, size);
}

// From the version needed on; `fields` is where that version stands, the
// name follows at `nameOffset` and the extra field right after it.
ZipHeader ReadHeader(ByteView data, std::size_t fields, std::size_t nameOffset, std::uint16_t extraLength,
                     ByteView& extra) {
  // Both headers share this field order from the version needed on; the central one starts two
  // bytes further in because of its version-made-by field.
  ZipHeader header{U16(data, fields),      U16(data, fields + 2),  U16(data, fields + 4),
                   U16(data, fields + 6),  U16(data, fields + 8),  U32(data, fields + 10),
                   U32(data, fields + 14), U32(data, fields + 18), {}};
  const std::uint16_t nameLength = U16(data, fields + 22);
  const ByteView name = Span(data, nameOffset, nameLength);
  header.name.assign(name.begin(), name.end());
  extra = Span(data, nameOffset + nameLength, extraLength);
  return header;
}

}  // namespace

// The trailing slash goes first, so "anmoyu/img/" yields "anmoyu/" rather than itself, and a
// top-level name yields "".
std::string ZipEntry::Parent() const {
  std::string name = central.name;
  if (IsFolder()) name.pop_back();
  const std::size_t slash = name.rfind('/');
  return slash == std::string::npos ? std::string() : name.substr(0, slash + 1);
}

std::string ZipEntry::ReadableName() const { return GbkToUtf8(central.name); }

const ZipEntry* ZipArchive::Find(const std::string& name) const {
  for (const ZipEntry& entry : entries) {
    // Names are compared byte for byte; with duplicate names the first in directory order wins.
    if (entry.central.name == name) return &entry;
  }
  return nullptr;
}

ZipArchive ReadZipArchive(ByteView data) {
  if (data.size() < kEndRecordSize) throw std::runtime_error("too short for a ZIP archive");
  ZipArchive archive{};
  // Without a comment the end record closes the file.
  std::size_t end = data.size() - kEndRecordSize;
  // Steps back one byte at a time past any archive comment; each read here is bounds-checked.
  while (U32(data, end) != kEndSignature) {
    if (end == 0) throw std::runtime_error("no end-of-central-directory record");
    --end;
  }
  archive.endRecordOffset = end;
  archive.declaredEntries = U16(data, end + 10);
  archive.directorySize = U32(data, end + 12);
  archive.directoryOffset = U32(data, end + 16);
  archive.commentLength = U16(data, end + 20);

  std::size_t central = archive.directoryOffset;
  for (std::uint16_t i = 0; i < archive.declaredEntries; ++i) {
    if (U32(data, central) != kCentralSignature) throw std::runtime_error("bad central header");
    ZipEntry entry{};
    entry.versionMadeBy = U16(data, central + 4);
    entry.central =
        ReadHeader(data, central + 6, central + kCentralHeaderSize, U16(data, central + 30), entry.centralExtra);
    const std::uint16_t commentLength = U16(data, central + 32);
    entry.externalAttributes = U32(data, central + 38);
    entry.localHeaderOffset = U32(data, central + 42);

    const std::size_t local = entry.localHeaderOffset;
    if (U32(data, local) != kLocalSignature) throw std::runtime_error("bad local header");
    entry.local = ReadHeader(data, local + 4, local + kLocalHeaderSize, U16(data, local + 28), entry.localExtra);
    // Uses the local header's own name and extra lengths, which need not equal the central ones.
    entry.dataOffset = local + kLocalHeaderSize + entry.local.name.size() + entry.localExtra.size();
    entry.compressed = Span(data, entry.dataOffset, entry.local.compressedSize);

    central += kCentralHeaderSize + entry.central.name.size() + entry.centralExtra.size() + commentLength;
    archive.entries.push_back(std::move(entry));
  }
  // The sum is widened so offset plus size cannot wrap; this check also rejects a directory with
  // bytes left over or missing.
  if (central != std::size_t(archive.directoryOffset) + archive.directorySize) {
    throw std::runtime_error("central directory size does not match its entries");
  }
  return archive;
}

std::vector<std::uint8_t> EntryData(const ZipEntry& entry) {
  if (entry.central.method == kMethodStored) return {entry.compressed.begin(), entry.compressed.end()};
  if (entry.central.method != kMethodDeflated) throw std::runtime_error("unknown method");
  // Sized from the central uncompressed size and filled by a single inflate call with Z_FINISH.
  std::vector<std::uint8_t> data(entry.central.size);
  z_stream stream{};
  if (inflateInit2(&stream, kRawDeflateWindowBits) != Z_OK) throw std::runtime_error("inflateInit2 failed");
  stream.next_in = const_cast<Bytef*>(entry.compressed.data());
  stream.avail_in = static_cast<uInt>(entry.compressed.size());
  // zlib refuses a null output buffer even when nothing is to come out of
  // it, which is what an empty file's entry gives.
  Bytef nothing = 0;
  stream.next_out = data.empty() ? &nothing : data.data();
  stream.avail_out = static_cast<uInt>(data.size());
  const int result = inflate(&stream, Z_FINISH);
  // Only a stream that ended, gave exactly that size and consumed all its input passes, so extra
  // or missing bytes throw.
  const bool whole = result == Z_STREAM_END && stream.total_out == data.size() && stream.avail_in == 0;
  // Released before the throw so that a failure does not leak zlib's state.
  inflateEnd(&stream);
  if (!whole) throw std::runtime_error("entry does not inflate to its size: " + entry.ReadableName());
  return data;
}

std::vector<std::uint16_t> ExtraFieldIds(ByteView extra) {
  std::vector<std::uint16_t> ids;
  // A block is a 2-byte id, a 2-byte length and that many bytes, so a 0x5455 block of length 5
  // moves offset on by 9.
  for (std::size_t offset = 0; offset < extra.size(); offset += 4 + U16(extra, offset + 2)) {
    ids.push_back(U16(extra, offset));
    if (offset + 4 + U16(extra, offset + 2) > extra.size()) throw std::runtime_error("extra block past the field");
  }
  return ids;
}
