/*
 * Parses a version resource into a VersionBlock. Reader walks the bytes recursively, and each node
 * yields its key, a slice holding its value and its child nodes. ReadVersionBlock checks the
 * root's key and its 52-byte fixed part, and copies eight 32-bit words from that part. It then
 * walks the root's children: StringFileInfo gives table keys and key/text pairs, and Translation
 * under VarFileInfo gives word pairs. Every read is bounds-checked and throws std::runtime_error
 * when out of range.
 */
#include "pe_version.h"

#include <stdexcept>

namespace {

constexpr char16_t kRootKey[] = u"VS_VERSION_INFO";
constexpr char16_t kStringFileInfo[] = u"StringFileInfo";
constexpr char16_t kVarFileInfo[] = u"VarFileInfo";
constexpr char16_t kTranslation[] = u"Translation";
constexpr std::uint16_t kTextValue = 1;
constexpr std::size_t kFixedPartSize = 52;

// One node: wLength, wValueLength, wType, the zero-ended UTF-16 key, then
// the value and the children, each starting on a 4-byte boundary.
struct Node {
  std::u16string key;
  std::uint16_t type;
  std::uint16_t valueLength;  // in bytes for binary values, in characters for text
  ByteView value;
  std::vector<Node> children;
};

class Reader {
 public:
  explicit Reader(ByteView data) : data_(data) {}

  Node ReadNode(std::size_t start) const {
    Node node;
    const std::size_t length = U16(start);
    // A length below the 6-byte header is refused. This also stops a zero-length child from
    // stalling the child loop.
    if (length < 6 || start + length > data_.size()) throw std::runtime_error("version node of a bad length");
    node.valueLength = U16(start + 2);
    node.type = U16(start + 4);
    std::size_t offset = start + 6;
    // The key runs to its zero character, and U16 throws if the data ends first.
    for (char16_t c; (c = static_cast<char16_t>(U16(offset))) != 0; offset += 2) node.key.push_back(c);
    offset = Aligned(offset + 2);
    // Text lengths count UTF-16 characters. For example, a value length of 4 spans 8 bytes.
    const std::size_t valueBytes = node.type == kTextValue ? 2 * std::size_t(node.valueLength) : node.valueLength;
    if (offset + valueBytes > start + length) throw std::runtime_error("version value past its node");
    node.value = data_.subspan(offset, valueBytes);
    // Each child starts aligned after the previous one's declared length. For example, a child at
    // 40 of length 22 ends at 62, so the next starts at 64.
    for (offset = Aligned(offset + valueBytes); offset < start + length; offset = Aligned(offset + U16(offset))) {
      node.children.push_back(ReadNode(offset));
    }
    return node;
  }

  std::uint16_t U16(std::size_t offset) const {
    if (offset + 2 > data_.size()) throw std::runtime_error("version block ends early");
    return static_cast<std::uint16_t>(data_[offset] | data_[offset + 1] << 8);
  }

 private:
  // Rounds up to a multiple of 4, so 37 becomes 40 and 40 stays 40.
  static std::size_t Aligned(std::size_t offset) { return (offset + 3) & ~std::size_t(3); }

  ByteView data_;
};

std::uint32_t U32(ByteView value, std::size_t offset) {
  if (offset + 4 > value.size()) throw std::runtime_error("version value too short");
  // The top byte is widened first, so shifting it by 24 stays unsigned.
  return value[offset] | value[offset + 1] << 8 | value[offset + 2] << 16 | std::uint32_t(value[offset + 3]) << 24;
}

std::u16string Text(const Node& node) {
  std::u16string text;
  // An odd trailing byte is ignored.
  for (std::size_t i = 0; i + 1 < node.value.size(); i += 2) {
    text.push_back(static_cast<char16_t>(node.value[i] | node.value[i + 1] << 8));
  }
  // The final zero must be present, and it is then dropped.
  if (text.empty() || text.back() != 0) throw std::runtime_error("version text without its final zero");
  text.pop_back();
  return text;
}

}  // namespace

VersionBlock ReadVersionBlock(ByteView resource) {
  const Node root = Reader(resource).ReadNode(0);
  if (root.key != kRootKey || root.value.size() != kFixedPartSize) throw std::runtime_error("not a version block");
  VersionBlock block;
  block.signature = U32(root.value, 0);
  // Offsets 4 and 24 of the fixed part are not kept.
  block.fileVersionHigh = U32(root.value, 8);
  block.fileVersionLow = U32(root.value, 12);
  block.productVersionHigh = U32(root.value, 16);
  block.productVersionLow = U32(root.value, 20);
  block.fileFlags = U32(root.value, 28);
  block.fileOs = U32(root.value, 32);
  block.fileType = U32(root.value, 36);
  for (const Node& child : root.children) {
    if (child.key == kStringFileInfo) {
      for (const Node& table : child.children) {
        // Entries from every table go into one list in file order.
        block.stringTables.push_back(table.key);
        for (const Node& entry : table.children) block.strings.emplace_back(entry.key, Text(entry));
      }
    } else if (child.key == kVarFileInfo) {
      for (const Node& var : child.children) {
        if (var.key != kTranslation) continue;
        // A trailing group shorter than 4 bytes is skipped.
        for (std::size_t i = 0; i + 4 <= var.value.size(); i += 4) {
          block.translations.emplace_back(static_cast<std::uint16_t>(var.value[i] | var.value[i + 1] << 8),
                                          static_cast<std::uint16_t>(var.value[i + 2] | var.value[i + 3] << 8));
        }
      }
    }
  }
  return block;
}
