/*
 * Builds the sample prize database's bytes in one pass: a header, one descriptor per entry of
 * kFields, then one record per entry of kPrizes. Each header and descriptor field goes through
 * ByteWriter::At, so a field that misses the offset record_file gives it throws std::logic_error
 * instead of shifting the rest. Record count, record size and field count come from the tables.
 * Records themselves are written unchecked by WriteRecord, which must list the fields in kFields's
 * order.
 */
#include "prize_database.h"

#include <cstddef>
#include <string_view>

#include "byte_writer.h"
#include "install/product_layout.h"
#include "platform/record_database_layout.h"

namespace {

using namespace record_file;

// 26 March 2017 18:53:48, in days since 30 December 1899.
constexpr double kSavedAt = 42820 + (18 * 3600 + 53 * 60 + 48) / 86400.0;
constexpr std::uint32_t kUnreadWord = 389;
// Records take consecutive words from here, 384 to 388 for the five prizes. kUnreadWord is one
// past the last of them.
constexpr std::uint32_t kFirstRecordWord = 384;

struct Field {
  std::string_view name;
  FieldType type;
  // Text fields are zero-padded to this width. Int32 fields take 4 bytes.
  std::uint32_t width;  // bytes in the record
};

constexpr Field kFields[] = {
    {"奖项", FieldType::Text, 50},
    {"数量", FieldType::Int32, 4},
    {"批次", FieldType::Int32, 4},
    {"批次详情", FieldType::Text, 512},
    {"奖品名称", FieldType::Text, 512},
    {"奖品图片", FieldType::Text, 512},
};

struct Prize {
  std::string_view award;
  std::int32_t quantity;
  std::int32_t batch;
  std::string_view batchDetails;
  std::string_view name;
  std::string_view picture;
};

constexpr Prize kPrizes[] = {
    {"一等奖", 1, 1, "第一批：一等奖1名", "宝马汽车一台", kFirstPrizePicture},
    {"二等奖", 2, 1, "第一批：二等奖2名", "大众SUV一台", kSecondPrizePicture},
    {"三等奖", 3, 1, "第一批：三等奖3名", "iphone7 plus一台", kThirdPrizePicture},
    {"四等奖", 5, 1, "第一批：四等奖5名", "苹果笔记本一台", kFourthPrizePicture},
    {"五等奖", 10, 1, "第一批：五等奖10名", "魔音耳机一个", kFifthPrizePicture},
};

// The fields take 50 + 4 + 4 + 3 × 512 = 1594 bytes, and kRecordWordSize is added for the leading
// word.
constexpr std::uint32_t RecordSize() {
  std::uint32_t size = kRecordWordSize;
  for (const Field& field : kFields) size += field.width;
  return size;
}

// Each field at the offset the layout gives it.
void WriteHeader(ByteWriter& out) {
  out.At(kMagicOffset).Text(kMagic);
  out.At(kVersionOffset).U32(kFormatVersion);
  out.At(kSavedAtOffset).F64(kSavedAt);
  // The counts come from the tables, so they cannot disagree with what follows.
  out.At(kRecordCountOffset).I32(static_cast<std::int32_t>(std::size(kPrizes)));
  out.At(kUnreadWordOffset).U32(kUnreadWord);
  out.At(kRecordSizeOffset).U32(RecordSize());
  out.At(kHeaderZerosOffset).Zeros(kHeaderZerosSize);
  out.At(kFieldCountOffset).U32(static_cast<std::uint32_t>(std::size(kFields)));
}

void WriteFieldDescriptors(ByteWriter& out) {
  // Offsets start after the record word. The second field sits at kRecordWordSize + 50, the third
  // at + 54 and the fourth at + 58.
  std::uint32_t offset = kRecordWordSize;
  for (const Field& field : kFields) {
    // Each check is relative to this descriptor's start. A descriptor shorter or longer than the
    // layout expects makes the next descriptor's first check throw.
    const std::size_t descriptor = out.size();
    out.At(descriptor + kFieldNameOffset).FixedText(field.name, kFieldNameSize);
    out.At(descriptor + kTypeOffset).U32(static_cast<std::uint32_t>(field.type));
    out.At(descriptor + kFieldOffsetOffset).U32(offset);
    // Only Text fields declare a width here; Int32 fields write 0.
    out.At(descriptor + kTextWidthOffset).U32(field.type == FieldType::Text ? field.width : 0);
    out.At(descriptor + kDescriptorZerosOffset).Zeros(kDescriptorZerosSize);
    offset += field.width;
  }
}

// The fields in the order of kFields.
void WriteRecord(ByteWriter& out, std::uint32_t word, const Prize& prize) {
  // Nothing here checks offsets. The order must match kFields and the offsets in the descriptors,
  // and FixedText throws std::length_error when a text's bytes exceed its field.
  out.U32(word);
  out.FixedText(prize.award, kFields[0].width);
  out.I32(prize.quantity);
  out.I32(prize.batch);
  out.FixedText(prize.batchDetails, kFields[3].width);
  out.FixedText(prize.name, kFields[4].width);
  // The picture field holds the installation-layout suffix itself, such as kFirstPrizePicture.
  out.FixedText(prize.picture, kFields[5].width);
}

}  // namespace

std::vector<std::uint8_t> PrizeDatabase() {
  ByteWriter out;
  WriteHeader(out);
  WriteFieldDescriptors(out);
  std::uint32_t word = kFirstRecordWord;
  // The post-increment gives the first prize kFirstRecordWord and each later prize the next value.
  for (const Prize& prize : kPrizes) WriteRecord(out, word++, prize);
  return out.Take();
}
