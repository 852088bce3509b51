/*
 * Parses a PE32 or PE32+ image held in memory. The constructor follows the DOS header's pointer to
 * the COFF and optional headers and keeps the machine, the data directories and the section table.
 * Queries map relative virtual addresses to file offsets through the sections. They then walk the
 * import and delay-import descriptors for DLL names, or descend the three-level resource tree.
 * Reads use at(), so a truncated file throws std::out_of_range, while a wrong signature or shape
 * throws std::runtime_error.
 */
#include "pe_file.h"

#include <stdexcept>

namespace {

constexpr std::uint16_t kDosSignature = 0x5A4D;     // "MZ"
constexpr std::uint32_t kPeSignature = 0x00004550;  // "PE\0\0"
constexpr std::uint16_t kMagicPe32 = 0x10B;
constexpr std::uint16_t kMagicPe32Plus = 0x20B;
constexpr std::size_t kDosPeOffsetField = 0x3C;
constexpr std::size_t kCoffHeaderSize = 20;
constexpr std::size_t kSectionHeaderSize = 40;
constexpr std::size_t kImportDescriptorSize = 20;
constexpr std::size_t kDelayImportDescriptorSize = 32;
constexpr std::uint32_t kDelayAttributeRva = 1;
constexpr std::size_t kImportDirectory = 1;
constexpr std::size_t kResourceDirectory = 2;
constexpr std::size_t kDelayImportDirectory = 13;
constexpr std::uint32_t kResourceHighBit = 0x80000000;
constexpr int kResourceLevels = 3;  // type, name, language

}  // namespace

PeFile::PeFile(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) {
  if (U16(0) != kDosSignature) throw std::runtime_error("no MZ header");
  // The 32-bit field at 0x3C gives the file offset of the PE signature.
  const std::size_t pe = U32(kDosPeOffsetField);
  if (U32(pe) != kPeSignature) throw std::runtime_error("no PE signature");
  const std::size_t coff = pe + 4;
  machine_ = U16(coff);
  const std::uint16_t sectionCount = U16(coff + 2);
  const std::uint16_t optionalSize = U16(coff + 16);
  characteristics_ = U16(coff + 18);

  const std::size_t optional = coff + kCoffHeaderSize;
  const std::uint16_t magic = U16(optional);
  if (magic != kMagicPe32 && magic != kMagicPe32Plus) throw std::runtime_error("unknown optional header");
  pe32Plus_ = magic == kMagicPe32Plus;
  // PE32+ keeps a 64-bit image base at 24; PE32 has a 32-bit one at 28, after its base-of-data
  // field.
  imageBase_ = pe32Plus_ ? U64(optional + 24) : U32(optional + 28);
  subsystem_ = U16(optional + 68);
  // This field is 16 bytes later in PE32+ because its four stack and heap size fields are 8 bytes
  // each instead of 4.
  const std::size_t directoryCountField = optional + (pe32Plus_ ? 108 : 92);
  const std::uint32_t directoryCount = U32(directoryCountField);
  for (std::uint32_t i = 0; i < directoryCount; ++i) {
    const std::size_t field = directoryCountField + 4 + 8 * i;
    directories_.push_back({U32(field), U32(field + 4)});
  }

  // The section table follows the optional header's declared size, not a fixed one.
  const std::size_t sectionTable = optional + optionalSize;
  for (std::uint16_t i = 0; i < sectionCount; ++i) {
    const std::size_t header = sectionTable + kSectionHeaderSize * i;
    std::string name;
    for (std::size_t c = 0; c < 8 && bytes_.at(header + c) != 0; ++c) {
      name.push_back(static_cast<char>(bytes_[header + c]));
    }
    // Virtual size is at 8, address at 12, raw size at 16 and raw offset at 20; they are reordered
    // here to PeSection's field order.
    sections_.push_back({name, U32(header + 12), U32(header + 8), U32(header + 20), U32(header + 16)});
  }
}

std::uint16_t PeFile::U16(std::size_t offset) const {
  return static_cast<std::uint16_t>(bytes_.at(offset) | bytes_.at(offset + 1) << 8);
}

std::uint32_t PeFile::U32(std::size_t offset) const {
  return U16(offset) | static_cast<std::uint32_t>(U16(offset + 2)) << 16;
}

std::uint64_t PeFile::U64(std::size_t offset) const {
  return U32(offset) | static_cast<std::uint64_t>(U32(offset + 4)) << 32;
}

ByteView PeFile::SectionData(const PeSection& section) const {
  if (std::size_t(section.rawOffset) + section.rawSize > bytes_.size()) {
    throw std::runtime_error("section past the end");
  }
  return ByteView(bytes_).subspan(section.rawOffset, section.rawSize);
}

std::size_t PeFile::OffsetOf(std::uint32_t rva) const {
  for (const PeSection& section : sections_) {
    // Only raw data counts, so an address in no section's raw data throws; a section at 0x1000
    // loaded from 0x400 maps rva 0x1234 to 0x634.
    if (rva >= section.virtualAddress && rva - section.virtualAddress < section.rawSize) {
      return section.rawOffset + (rva - section.virtualAddress);
    }
  }
  throw std::runtime_error("address outside every section's data");
}

std::string PeFile::TextAt(std::uint32_t rva) const {
  std::string text;
  for (std::size_t offset = OffsetOf(rva); bytes_.at(offset) != 0; ++offset) {
    text.push_back(static_cast<char>(bytes_[offset]));
  }
  return text;
}

std::vector<std::string> PeFile::ImportedDlls() const {
  std::vector<std::string> dlls;
  if (directories_.size() > kImportDirectory && directories_[kImportDirectory].rva != 0) {
    for (std::size_t d = OffsetOf(directories_[kImportDirectory].rva);; d += kImportDescriptorSize) {
      const std::uint32_t name = U32(d + 12);
      // Descriptors are 20 bytes with the name rva at 12. The table ends at a descriptor whose
      // lookup table, name and address table are all zero.
      if (name == 0 && U32(d) == 0 && U32(d + 16) == 0) break;
      dlls.push_back(TextAt(name));
    }
  }
  if (directories_.size() > kDelayImportDirectory && directories_[kDelayImportDirectory].rva != 0) {
    for (std::size_t d = OffsetOf(directories_[kDelayImportDirectory].rva);; d += kDelayImportDescriptorSize) {
      // Delay descriptors are 32 bytes, with attributes at 0 and the name at 4; a zero name ends
      // the table.
      const std::uint32_t name = U32(d + 4);
      if (name == 0) break;
      // Old-style descriptors hold addresses, not offsets from the image base.
      const bool relative = (U32(d) & kDelayAttributeRva) != 0;
      // With image base 0x400000, an old-style name 0x405000 becomes rva 0x5000.
      dlls.push_back(TextAt(relative ? name : static_cast<std::uint32_t>(name - imageBase_)));
    }
  }
  return dlls;
}

ResourceKey PeFile::ResourceKeyAt(std::size_t root, std::uint32_t field) const {
  // A clear high bit leaves the id in the low 16 bits. A set one gives an offset from the resource
  // root to a UTF-16 name led by its 16-bit length.
  if ((field & kResourceHighBit) == 0) return {static_cast<std::uint16_t>(field), {}};
  const std::size_t text = root + (field & ~kResourceHighBit);
  ResourceKey key;
  for (std::uint16_t i = 0, length = U16(text); i < length; ++i) {
    key.name.push_back(static_cast<char16_t>(U16(text + 2 + 2 * i)));
  }
  return key;
}

void PeFile::ReadResourceDirectory(std::size_t root, std::size_t directory, int level, PeResource path,
                                   std::vector<PeResource>& out) const {
  // Named entries, counted at 12, and id entries, counted at 14, follow the 16-byte header at 8
  // bytes each.
  const std::size_t entries = U16(directory + 12) + U16(directory + 14);
  for (std::size_t i = 0; i < entries; ++i) {
    const std::size_t entry = directory + 16 + 8 * i;
    const std::uint32_t nameField = U32(entry);
    const std::uint32_t target = U32(entry + 4);
    const ResourceKey key = ResourceKeyAt(root, nameField);
    // path is a copy, so each entry sets its level there and siblings never see one another's
    // keys.
    if (level == 0) path.type = key;
    if (level == 1) path.name = key;
    if (level == 2) path.language = key.id;
    const bool subdirectory = (target & kResourceHighBit) != 0;
    // Levels 0 and 1 must lead to subdirectories and level 2 to data leaves.
    if (subdirectory != (level + 1 < kResourceLevels)) throw std::runtime_error("resource tree of the wrong depth");
    if (subdirectory) {
      ReadResourceDirectory(root, root + (target & ~kResourceHighBit), level + 1, path, out);
    } else {
      const std::size_t leaf = root + target;
      // A leaf holds the data's rva at 0 and its size at 4. That rva goes through the sections,
      // unlike directory offsets, which count from the root.
      const std::size_t data = OffsetOf(U32(leaf));
      const std::uint32_t size = U32(leaf + 4);
      if (data + size > bytes_.size()) throw std::runtime_error("resource past the end");
      // The data is a view into bytes_, valid only while this PeFile lives.
      path.data = ByteView(bytes_).subspan(data, size);
      out.push_back(path);
    }
  }
}

std::vector<PeResource> PeFile::Resources() const {
  std::vector<PeResource> resources;
  if (directories_.size() > kResourceDirectory && directories_[kResourceDirectory].rva != 0) {
    const std::size_t root = OffsetOf(directories_[kResourceDirectory].rva);
    ReadResourceDirectory(root, root, 0, PeResource{}, resources);
  }
  return resources;
}

std::optional<PeResource> FindResource(const std::vector<PeResource>& resources, const ResourceKey& type,
                                       const ResourceKey& name) {
  for (const PeResource& resource : resources) {
    // Language is not compared, so the first match in tree order wins.
    if (resource.type == type && resource.name == name) return resource;
  }
  return std::nullopt;
}
