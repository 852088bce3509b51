#include "prize_database.h"

#include <cstddef>
#include <string_view>

#include "byte_writer.h"

namespace {

constexpr std::string_view kMagic = "WEDB";
constexpr std::uint32_t kFormatVersion = 0x10000;
// 26 March 2017 18:53:48, in days since 30 December 1899.
constexpr double kSavedAt = 42820 + (18 * 3600 + 53 * 60 + 48) / 86400.0;
constexpr std::uint32_t kHeaderWord = 389;
constexpr std::size_t kHeaderReservedBytes = 84;
constexpr std::size_t kFieldNameBytes = 20;
constexpr std::size_t kDescriptorReservedBytes = 40;
constexpr std::size_t kRecordWordBytes = 4;
constexpr std::uint32_t kFirstRecordWord = 384;

enum class FieldType : std::uint32_t { Int32 = 3, Text = 10 };

struct Field {
  std::string_view name;
  FieldType type;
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
    {"一等奖", 1, 1, "第一批：一等奖1名", "宝马汽车一台", "\\anmoyu\\img\\bm.jpg"},
    {"二等奖", 2, 1, "第一批：二等奖2名", "大众SUV一台", "\\anmoyu\\img\\dazhong.jpg"},
    {"三等奖", 3, 1, "第一批：三等奖3名", "iphone7 plus一台", "\\anmoyu\\img\\iphone7plus.jpg"},
    {"四等奖", 5, 1, "第一批：四等奖5名", "苹果笔记本一台", "\\anmoyu\\img\\iphonepc.jpg"},
    {"五等奖", 10, 1, "第一批：五等奖10名", "魔音耳机一个", "\\anmoyu\\img\\erji.jpg"},
};

constexpr std::uint32_t RecordSize() {
  std::uint32_t size = kRecordWordBytes;
  for (const Field& field : kFields) size += field.width;
  return size;
}

void WriteHeader(ByteWriter& out) {
  out.Text(kMagic);
  out.U32(kFormatVersion);
  out.F64(kSavedAt);
  out.I32(static_cast<std::int32_t>(std::size(kPrizes)));
  out.U32(kHeaderWord);
  out.U32(RecordSize());
  out.Zeros(kHeaderReservedBytes);
  out.U32(static_cast<std::uint32_t>(std::size(kFields)));
}

void WriteFieldDescriptors(ByteWriter& out) {
  std::uint32_t offset = kRecordWordBytes;
  for (const Field& field : kFields) {
    out.FixedText(field.name, kFieldNameBytes);
    out.U32(static_cast<std::uint32_t>(field.type));
    out.U32(offset);
    out.U32(field.type == FieldType::Text ? field.width : 0);
    out.Zeros(kDescriptorReservedBytes);
    offset += field.width;
  }
}

// The fields in the order of kFields.
void WriteRecord(ByteWriter& out, std::uint32_t word, const Prize& prize) {
  out.U32(word);
  out.FixedText(prize.award, kFields[0].width);
  out.I32(prize.quantity);
  out.I32(prize.batch);
  out.FixedText(prize.batchDetails, kFields[3].width);
  out.FixedText(prize.name, kFields[4].width);
  out.FixedText(prize.picture, kFields[5].width);
}

}  // namespace

std::vector<std::uint8_t> PrizeDatabase() {
  ByteWriter out;
  WriteHeader(out);
  WriteFieldDescriptors(out);
  std::uint32_t word = kFirstRecordWord;
  for (const Prize& prize : kPrizes) WriteRecord(out, word++, prize);
  return out.Take();
}
