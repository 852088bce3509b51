// The five record-database operations on a fuzzed file, each result and the
// file after each write compared with what the layout says they must be.
// Between the operations another program may change the record count or
// the file's length, as it may while the setup program holds the file open.
//
// Input: the number of operations, two bytes for each (what and with what),
// then the file.
#include <bit>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <type_traits>
#include <variant>

#include "platform/record_database.h"
#include "tests/fuzz/database_model.h"
#include "tests/fuzz/fuzz_support.h"
#include "tests/fuzz/open_databases.h"

namespace {

constexpr char kFileName[] = "prizes.edb";
// The file, and names of it (or of none) in the work folder.
constexpr const char* kFileNames[] = {kFileName, "./prizes.edb", "prizes", "PRIZES.EDB"};
constexpr const char* kAliases[] = {"db", "DB", "\xBD\xB1\xC6\xB7", ""};
constexpr char kMissingField[] = "\x01missing";
// Record counts another program may put into the header.
constexpr std::int32_t kCounts[] = {0, 1, 2, 5, -1, INT32_MIN, INT32_MAX, 1000};

enum class Operation { Open, First, Read, Write, Skip, SetCount, Cut, Extend };

// What the operations must do, kept alongside the database under test.
struct Expected {
  Bytes file;
  std::optional<model::Layout> layout;  // once the file is open
  std::string alias;
  std::int64_t position = 0;
};

template <typename T>
T Reinterpreted(std::uint64_t bits) {
  if constexpr (std::is_floating_point_v<T>) {
    using Bits = std::conditional_t<sizeof(T) == 4, std::uint32_t, std::uint64_t>;
    return std::bit_cast<T>(static_cast<Bits>(bits));
  } else {
    return static_cast<T>(bits);
  }
}

FieldValue Decoded(const Bytes& file, std::uint64_t place, const model::Field& field) {
  const std::uint64_t bits = field.type == model::kTextType ? 0 : model::Number(file, place, field.bytes);
  switch (field.type) {
    case 1: return Reinterpreted<std::uint8_t>(bits);
    case 2: return Reinterpreted<std::int16_t>(bits);
    case 3: return Reinterpreted<std::int32_t>(bits);
    case 4: return Reinterpreted<std::int64_t>(bits);
    case 5: return Reinterpreted<float>(bits);
    case 6: return Reinterpreted<double>(bits);
    case 7: return bits != 0;
    case 8: return DateTime{Reinterpreted<double>(bits)};
    case 9: return RoutineAddress{static_cast<std::uint32_t>(bits)};
    case model::kTextType: return model::StoredText(file, place, field.bytes);
  }
  return {};  // the contents lie in the auxiliary file
}

// Floating-point values compare by their bits: a NaN read back is the same NaN.
bool Same(const FieldValue& a, const FieldValue& b) {
  if (a.index() != b.index()) return false;
  return std::visit(
      [&b](const auto& value) {
        using Kind = std::decay_t<decltype(value)>;
        const Kind& other = std::get<Kind>(b);
        if constexpr (std::is_floating_point_v<Kind>) return std::memcmp(&value, &other, sizeof value) == 0;
        if constexpr (std::is_same_v<Kind, DateTime>) return std::memcmp(&value.days, &other.days, sizeof value.days) == 0;
        return value == other;
      },
      a);
}

// A field name the layout has (the argument picks it, and whether its
// ASCII letters change case) or one it has not.
std::string FieldName(const Expected& expected, std::uint8_t argument) {
  if (!expected.layout || expected.layout->fields.empty()) return kMissingField;
  const auto& fields = expected.layout->fields;
  const std::size_t pick = argument % (fields.size() + 1);
  if (pick == fields.size()) return kMissingField;
  std::string name = fields[pick].name;
  if (argument & 0x80) {
    const std::vector<bool> starts = CharacterStarts(name);
    for (std::size_t i = 0; i < name.size(); ++i) {
      if (starts[i] && IsAsciiUpper(name[i])) name[i] = static_cast<char>(name[i] ^ 0x20);
    }
  }
  return name;
}

// A value near the width of the field, at times with a double-byte
// character across the cut or a zero byte inside.
std::string Value(const Expected& expected, const std::string& field, std::uint8_t argument) {
  const model::Field* found = expected.layout ? model::Find(*expected.layout, field) : nullptr;
  const std::size_t width = found ? std::min<std::uint32_t>(found->bytes, 4096) : 8;
  const std::size_t lengths[] = {0, 1, width ? width - 1 : 0, width, width + 1, width + 7, 3, 2 * width};
  std::string value(lengths[argument % 8], 'a');
  for (std::size_t i = 0; i < value.size(); ++i) value[i] = static_cast<char>('a' + i % 26);
  if ((argument & 0x08) && width > 0 && width <= value.size()) value[width - 1] = '\xB0';
  if ((argument & 0x10) && !value.empty()) value[value.size() / 2] = '\0';
  return value;
}

std::filesystem::path DatabaseFile() { return WorkFolder() / kFileName; }

bool AtRecord(const Expected& expected) { return expected.position < model::RecordCount(expected.file); }

void Run(Expected& expected, Operation operation, std::uint8_t argument) {
  switch (operation) {
    case Operation::Open: {
      const std::string name = (WorkFolder() / kFileNames[argument % 4]).string();
      const std::string alias = kAliases[argument / 4 % 4];
      const bool opens = !expected.layout && std::filesystem::exists(name);
      const std::optional<model::Layout> layout = opens ? model::ReadLayout(expected.file) : std::nullopt;
      Check(OpenDatabase(name, alias) == (layout ? 1 : 0), "the file opens when it is a database not open yet");
      if (layout) expected = {expected.file, layout, alias, 0};
      break;
    }
    case Operation::First:
      GoToFirstRecord();
      expected.position = 0;
      break;
    case Operation::Read: {
      const std::string alias = kAliases[argument / 64];
      const std::string name = FieldName(expected, argument);
      FieldValue value;
      const model::Field* field =
          expected.layout && alias == expected.alias ? model::Find(*expected.layout, name) : nullptr;
      if (field && (!AtRecord(expected) || !model::InFile(expected.file, *expected.layout, expected.position, *field))) {
        value = std::string();
      } else if (field) {
        value = Decoded(expected.file, model::Place(*expected.layout, expected.position, *field), *field);
      }
      Check(Same(ReadField(name, alias), value), "the value read is the field's");
      break;
    }
    case Operation::Write: {
      const std::string name = FieldName(expected, argument);
      const std::string value = Value(expected, name, argument);
      const model::Field* field = expected.layout ? model::Find(*expected.layout, name) : nullptr;
      const bool writes = field && field->type == model::kTextType && AtRecord(expected) &&
                          model::InFile(expected.file, *expected.layout, expected.position, *field);
      Check(WriteField(name, value) == (writes ? 1 : 0), "a text field at a record within the file is written");
      if (writes) {
        model::StoreText(expected.file, model::Place(*expected.layout, expected.position, *field), field->bytes, value);
      }
      Check(ReadWholeFile(DatabaseFile()) == expected.file, "the write changed the field's bytes and nothing else");
      break;
    }
    case Operation::Skip: {
      const bool moves = expected.layout && AtRecord(expected);
      Check(SkipRecords() == (moves ? 1 : 0), "a skip moves from a record, and only from one");
      if (moves) ++expected.position;
      break;
    }
    case Operation::SetCount:
      if (expected.file.size() < 20) break;
      for (unsigned i = 0; i < 4; ++i) {
        expected.file[16 + i] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(kCounts[argument % 8]) >> 8 * i);
      }
      WriteWholeFile(DatabaseFile(), expected.file);
      break;
    case Operation::Cut:
      expected.file.resize(expected.file.size() * argument / 255);
      std::filesystem::resize_file(DatabaseFile(), expected.file.size());
      break;
    case Operation::Extend:
      expected.file.resize(expected.file.size() + argument);
      std::filesystem::resize_file(DatabaseFile(), expected.file.size());
      break;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  InputReader input(data, size);
  const std::string operations = input.Piece();
  Expected expected{Bytes(input.Rest().begin(), input.Rest().end()), std::nullopt, {}, 0};
  WriteWholeFile(DatabaseFile(), expected.file);
  // Every run starts with the file opened, as the step does.
  Run(expected, Operation::Open, 0);
  for (std::size_t i = 0; i + 1 < operations.size(); i += 2) {
    Run(expected, static_cast<Operation>(static_cast<std::uint8_t>(operations[i]) % 8),
        static_cast<std::uint8_t>(operations[i + 1]));
  }
  Check(ReadWholeFile(DatabaseFile()) == expected.file, "only writes changed the file");
  CloseAllDatabases();
  return 0;
}
