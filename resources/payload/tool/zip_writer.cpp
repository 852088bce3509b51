/*
 * Packs a folder into a ZIP archive whose bytes depend only on the folder's contents.
 * CollectEntries lists the entries in a fixed order, WriteLocalEntry writes each local header with
 * its deflated data and returns what the central directory needs, and the central directory is
 * built in a separate writer so that its size and offset are known for the end record. There is no
 * ZIP64: any size or offset that needs it, and more than 65535 entries, throws instead.
 */
#include "zip_writer.h"

#include <zlib.h>

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <string>

#include "byte_writer.h"
#include "files.h"

namespace {

namespace fs = std::filesystem;

constexpr std::uint32_t kLocalHeaderSignature = 0x04034B50;
constexpr std::uint32_t kCentralHeaderSignature = 0x02014B50;
constexpr std::uint32_t kEndOfCentralDirectorySignature = 0x06054B50;

// Made on and for MS-DOS/Windows hosts, so that the external attributes
// carry the FAT directory bit that extractors check; format version 2.0.
constexpr std::uint16_t kVersionMadeBy = 20;
// The two version fields are written separately: this one in both headers, kVersionMadeBy only in
// the central one.
constexpr std::uint16_t kVersionNeeded = 20;
constexpr std::uint16_t kMethodStored = 0;
constexpr std::uint16_t kMethodDeflated = 8;
// Bits 1-2 = 01: deflated at maximum compression.
constexpr std::uint16_t kFlagMaximumCompression = 0x0002;
// External attribute bits in the FAT attribute byte: directory for folders, archive for files.
constexpr std::uint32_t kAttributeDirectory = 0x10;
constexpr std::uint32_t kAttributeArchive = 0x20;

constexpr std::uint16_t kExtendedTimestampId = 0x5455;  // "UT"
constexpr std::uint8_t kTimestampHasModification = 0x01;
// The payload length: one flag byte and a 4-byte modification time.
constexpr std::uint16_t kExtendedTimestampSize = 5;

// Every entry carries the release time, 26 March 2017 18:53:48, so that the
// same sources always give the same archive.
constexpr std::uint16_t kDosTime = (18 << 11) | (53 << 5) | (48 / 2);
// DOS fields: the hour in bits 11-15, minutes in 5-10 and seconds halved in 0-4; the year counts
// from 1980 in bits 9-15, the month in 5-8 and the day in 0-4.
constexpr std::uint16_t kDosDate = ((2017 - 1980) << 9) | (3 << 5) | 26;
constexpr std::uint32_t kUnixTime = 1490554428;

constexpr int kDeflateLevel = 9;
// A negative window size gives raw deflate with no zlib header or trailer, which is what method 8
// in a ZIP holds.
constexpr int kRawDeflateWindowBits = -15;
constexpr int kDeflateMemoryLevel = 8;

constexpr char kFolderSeparator = '/';

struct Entry {
  std::string name;  // code page 936, "/" between folders, a folder's ending in "/"
  // An empty source is what marks an entry as a folder in WriteLocalEntry.
  fs::path source;   // empty for a folder
};

struct PackedEntry {
  std::uint16_t flags;
  std::uint16_t method;
  std::uint32_t crc;
  std::uint32_t compressedSize;
  std::uint32_t size;
  std::uint32_t externalAttributes;
  std::uint32_t localHeaderOffset;
};

// Throws when a size or offset does not fit the 32-bit field of a non-ZIP64 archive.
std::uint32_t Checked32(std::uint64_t value, const char* what) {
  if (value > std::numeric_limits<std::uint32_t>::max()) throw std::runtime_error(std::string(what) + " needs ZIP64");
  return static_cast<std::uint32_t>(value);
}

std::uint16_t Checked16(std::size_t value, const char* what) {
  if (value > std::numeric_limits<std::uint16_t>::max()) throw std::runtime_error(std::string(what) + " too large");
  return static_cast<std::uint16_t>(value);
}

std::string ArchiveName(const fs::path& path) {
  // Only the last path component is converted; the caller adds the parent folders' names as the
  // prefix.
  const std::u8string utf8 = path.filename().u8string();
  return Utf8ToGbk(std::string(utf8.begin(), utf8.end()));
}

void CollectEntries(const fs::path& folder, const std::string& prefix, std::vector<Entry>& entries) {
  std::vector<Entry> files;
  std::vector<Entry> folders;
  for (const fs::directory_entry& item : fs::directory_iterator(folder)) {
    const std::string name = prefix + ArchiveName(item.path());
    if (item.is_directory()) {
      // The folder's real path is kept for now so that its contents can be collected afterwards.
      folders.push_back({name + kFolderSeparator, item.path()});
    } else if (item.is_regular_file()) {
      files.push_back({name, item.path()});
    } else {
      // Anything that is neither a regular file nor a directory (after links are followed) stops
      // the packing.
      throw std::runtime_error("neither file nor folder: " + item.path().string());
    }
  }
  const auto byName = [](const Entry& a, const Entry& b) { return a.name < b.name; };
  std::sort(files.begin(), files.end(), byName);
  std::sort(folders.begin(), folders.end(), byName);
  entries.insert(entries.end(), files.begin(), files.end());
  for (Entry& sub : folders) {
    // The path is moved out because the folder's own entry must carry an empty source.
    const fs::path source = std::move(sub.source);
    entries.push_back({sub.name, {}});
    CollectEntries(source, sub.name, entries);
  }
}

std::vector<std::uint8_t> Deflate(const std::vector<std::uint8_t>& data) {
  z_stream stream{};
  if (deflateInit2(&stream, kDeflateLevel, Z_DEFLATED, kRawDeflateWindowBits, kDeflateMemoryLevel,
                   Z_DEFAULT_STRATEGY) != Z_OK) {
    throw std::runtime_error("deflateInit2 failed");
  }
  // deflateBound gives room for the whole output, so a single Z_FINISH call must finish the
  // stream.
  std::vector<std::uint8_t> out(deflateBound(&stream, static_cast<uLong>(data.size())));
  // zlib's next_in is not const-qualified, although deflate only reads the input.
  stream.next_in = const_cast<Bytef*>(data.data());
  stream.avail_in = static_cast<uInt>(data.size());
  stream.next_out = out.data();
  stream.avail_out = static_cast<uInt>(out.size());
  const int result = deflate(&stream, Z_FINISH);
  out.resize(stream.total_out);
  // The stream is freed before the result is checked, so a failure does not leak it.
  deflateEnd(&stream);
  if (result != Z_STREAM_END) throw std::runtime_error("deflate failed");
  return out;
}

void WriteExtendedTimestamp(ByteWriter& out) {
  out.U16(kExtendedTimestampId);
  out.U16(kExtendedTimestampSize);
  out.U8(kTimestampHasModification);
  out.U32(kUnixTime);
}

// The fields that the local and the central header share, from the version
// needed to the extra field's length.
void WriteCommonFields(ByteWriter& out, const Entry& entry, const PackedEntry& packed) {
  out.U16(kVersionNeeded);
  out.U16(packed.flags);
  out.U16(packed.method);
  out.U16(kDosTime);
  out.U16(kDosDate);
  out.U32(packed.crc);
  out.U32(packed.compressedSize);
  out.U32(packed.size);
  out.U16(Checked16(entry.name.size(), "entry name"));
  // The extra field's length: its 2-byte id and 2-byte size plus the 5-byte payload, 9 in all.
  out.U16(2 + 2 + kExtendedTimestampSize);
}

PackedEntry WriteLocalEntry(ByteWriter& out, const Entry& entry) {
  // Value-initialised, so a folder gets flags, CRC and both sizes of 0.
  PackedEntry packed{};
  // The offset is taken before anything of this entry is written, so it points at the local
  // signature.
  packed.localHeaderOffset = Checked32(out.size(), "archive");
  std::vector<std::uint8_t> compressed;
  if (entry.source.empty()) {
    packed.method = kMethodStored;
    packed.externalAttributes = kAttributeDirectory;
  } else {
    const std::vector<std::uint8_t> data = ReadFile(entry.source);
    compressed = Deflate(data);
    packed.flags = kFlagMaximumCompression;
    packed.method = kMethodDeflated;
    packed.externalAttributes = kAttributeArchive;
    // The CRC covers the uncompressed data, as the format requires.
    packed.crc = static_cast<std::uint32_t>(crc32(0, data.data(), static_cast<uInt>(data.size())));
    packed.size = Checked32(data.size(), entry.name.c_str());
    packed.compressedSize = Checked32(compressed.size(), entry.name.c_str());
  }
  out.U32(kLocalHeaderSignature);
  WriteCommonFields(out, entry, packed);
  out.Text(entry.name);
  WriteExtendedTimestamp(out);
  out.Bytes(compressed);
  return packed;
}

void WriteCentralEntry(ByteWriter& out, const Entry& entry, const PackedEntry& packed) {
  out.U32(kCentralHeaderSignature);
  out.U16(kVersionMadeBy);
  WriteCommonFields(out, entry, packed);
  out.U16(0);  // comment length
  out.U16(0);  // disk number
  out.U16(0);  // internal attributes
  out.U32(packed.externalAttributes);
  out.U32(packed.localHeaderOffset);
  out.Text(entry.name);
  WriteExtendedTimestamp(out);
}

void WriteEndOfCentralDirectory(ByteWriter& out, std::size_t entries, std::size_t directoryOffset,
                                std::size_t directorySize) {
  // The count is written twice: the entries on this disk and the entries in all.
  const std::uint16_t count = Checked16(entries, "entry count");
  out.U32(kEndOfCentralDirectorySignature);
  out.U16(0);  // this disk
  out.U16(0);  // disk of the central directory
  out.U16(count);
  out.U16(count);
  out.U32(Checked32(directorySize, "central directory"));
  out.U32(Checked32(directoryOffset, "archive"));
  out.U16(0);  // comment length
}

}  // namespace

std::vector<std::uint8_t> PackFolder(const std::filesystem::path& folder) {
  std::vector<Entry> entries;
  CollectEntries(folder, "", entries);
  if (entries.empty()) throw std::runtime_error("nothing to pack in " + folder.string());

  ByteWriter archive;
  std::vector<PackedEntry> packed;
  for (const Entry& entry : entries) packed.push_back(WriteLocalEntry(archive, entry));

  ByteWriter directory;
  for (std::size_t i = 0; i < entries.size(); ++i) WriteCentralEntry(directory, entries[i], packed[i]);

  // The central directory starts where the last local entry ends.
  const std::size_t directoryOffset = archive.size();
  archive.Bytes(directory.bytes());
  WriteEndOfCentralDirectory(archive, entries.size(), directoryOffset, directory.size());
  return archive.Take();
}
