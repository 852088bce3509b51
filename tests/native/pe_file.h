#pragma once
// A small reader of Windows executables (PE32 and PE32+) for the tests: the
// headers, the DLLs a program imports and its resources, read field by field
// so that it runs on any host. Reading a malformed file throws.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/bytes.h"

constexpr std::uint16_t kMachineI386 = 0x014C;
constexpr std::uint16_t kMachineAmd64 = 0x8664;
constexpr std::uint16_t kSubsystemGui = 2;
constexpr std::uint16_t kCharacteristicDll = 0x2000;

constexpr std::uint16_t kResourceIcon = 3;
constexpr std::uint16_t kResourceVersion = 16;
constexpr std::uint16_t kResourceGroupIcon = 14;
constexpr std::uint16_t kResourceManifest = 24;
constexpr std::uint16_t kLanguageNeutral = 0;

// A resource type or name: a number, or a name when `name` is not empty.
struct ResourceKey {
  std::uint16_t id = 0;
  std::u16string name;
  bool operator==(const ResourceKey&) const = default;
};

struct PeResource {
  ResourceKey type;
  ResourceKey name;
  std::uint16_t language;
  ByteView data;
};

struct PeSection {
  std::string name;
  std::uint32_t virtualAddress;
  std::uint32_t virtualSize;
  std::uint32_t rawOffset;
  std::uint32_t rawSize;
};

class PeFile {
 public:
  explicit PeFile(std::vector<std::uint8_t> bytes);

  std::uint16_t machine() const { return machine_; }
  bool pe32Plus() const { return pe32Plus_; }
  std::uint16_t subsystem() const { return subsystem_; }
  std::uint16_t characteristics() const { return characteristics_; }
  const std::vector<PeSection>& sections() const { return sections_; }
  ByteView bytes() const { return bytes_; }
  ByteView SectionData(const PeSection& section) const;

  // The DLLs named by the import and the delay-import tables, as written there.
  std::vector<std::string> ImportedDlls() const;
  std::vector<PeResource> Resources() const;

 private:
  std::uint16_t U16(std::size_t offset) const;
  std::uint32_t U32(std::size_t offset) const;
  std::uint64_t U64(std::size_t offset) const;
  std::size_t OffsetOf(std::uint32_t rva) const;
  std::string TextAt(std::uint32_t rva) const;
  void ReadResourceDirectory(std::size_t root, std::size_t directory, int level, PeResource path,
                             std::vector<PeResource>& out) const;
  ResourceKey ResourceKeyAt(std::size_t root, std::uint32_t field) const;

  struct DataDirectory {
    std::uint32_t rva = 0;
    std::uint32_t size = 0;
  };

  std::vector<std::uint8_t> bytes_;
  std::uint16_t machine_ = 0;
  std::uint16_t characteristics_ = 0;
  bool pe32Plus_ = false;
  std::uint16_t subsystem_ = 0;
  std::uint64_t imageBase_ = 0;
  std::vector<DataDirectory> directories_;
  std::vector<PeSection> sections_;
};

// The resource with the given type and name, in any language.
std::optional<PeResource> FindResource(const std::vector<PeResource>& resources, const ResourceKey& type,
                                       const ResourceKey& name);
