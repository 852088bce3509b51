// WriteRegistryValue under HKEY_LOCAL_MACHINE: missing keys are created, a
// value is replaced, the text is stored as REG_SZ with its terminating
// zero, the cut between key and value name takes double-byte characters
// whole, and everything lands in the 32-bit view that the program uses.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "platform/system.h"
#include "platform/win/guards.h"
#include "tests/windows/system_fixtures.h"

namespace {

constexpr char kSoftware[] = "SOFTWARE";

struct StoredValue {
  bool found = false;
  DWORD type = REG_NONE;
  std::string bytes;  // as stored, terminating zero included
};

StoredValue Read(const std::string& keyPath, const std::string& name, REGSAM view = KEY_WOW64_32KEY) {
  StoredValue value;
  HKEY raw = nullptr;
  if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, keyPath.c_str(), 0, KEY_READ | view, &raw) != ERROR_SUCCESS) return value;
  const RegistryKey key(raw);
  BYTE data[1024] = {};
  DWORD size = sizeof(data);
  value.found = RegQueryValueExA(key.get(), name.c_str(), nullptr, &value.type, data, &size) == ERROR_SUCCESS;
  if (value.found) value.bytes.assign(reinterpret_cast<const char*>(data), size);
  return value;
}

bool KeyExists(const std::string& keyPath, REGSAM view) {
  HKEY raw = nullptr;
  const bool found = RegOpenKeyExA(HKEY_LOCAL_MACHINE, keyPath.c_str(), 0, KEY_READ | view, &raw) == ERROR_SUCCESS;
  const RegistryKey key(raw);
  return found;
}

// A key of the test's own under SOFTWARE, removed with everything below it.
class WriteRegistryValueTest : public testing::Test {
 protected:
  void TearDown() override {
    HKEY raw = nullptr;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, kSoftware, 0, KEY_ALL_ACCESS | KEY_WOW64_32KEY, &raw) == ERROR_SUCCESS) {
      const RegistryKey software(raw);
      RegDeleteTreeA(software.get(), name_.c_str());
      RegDeleteKeyExA(software.get(), name_.c_str(), KEY_WOW64_32KEY, 0);
    }
  }

  std::string Key(const std::string& below = "") const {
    return std::string(kSoftware) + "\\" + name_ + (below.empty() ? "" : "\\" + below);
  }

  const std::string name_ = fixtures::Unique("anmoyu-registry-test");
};

struct CutCase {
  const char* what;
  const char* below;  // key path below the test's key, then a backslash and the value name
  const char* key;
  const char* name;
};

TEST_F(WriteRegistryValueTest, CutsAtTheLastBackslashAndCreatesMissingKeys) {
  const CutCase cases[] = {
      {"missing keys above", "Uninstall\\anmoyu\\DisplayName", "Uninstall\\anmoyu", "DisplayName"},
      {"double-byte key", "桉墨屿\\抽奖\\显示名称", "桉墨屿\\抽奖", "显示名称"},
      // 乗 ends with the byte 0x5C, which is no separator.
      {"trail byte 0x5C in the key", "乗\\Name", "乗", "Name"},
      {"trail byte 0x5C in the name", "anmoyu\\名乗", "anmoyu", "名乗"},
  };
  for (const CutCase& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(WriteRegistryValue(RegistryRoot::LocalMachine, Key(c.below), "桉墨屿抽奖软件"));
    const StoredValue stored = Read(Key(c.key), c.name);
    EXPECT_TRUE(stored.found);
    EXPECT_EQ(stored.bytes, std::string("桉墨屿抽奖软件", sizeof("桉墨屿抽奖软件")));
  }
}

TEST_F(WriteRegistryValueTest, StoresRegSzWithItsTerminatingZeroAndReplaces) {
  const std::string key = Key("anmoyu");
  for (const std::string text : {"\"D:\\Program Files\\draw\\Uninstall.exe\"", "v3.0", ""}) {
    ASSERT_TRUE(WriteRegistryValue(RegistryRoot::LocalMachine, key + "\\UninstallString", text));
    const StoredValue stored = Read(key, "UninstallString");
    EXPECT_EQ(stored.type, static_cast<DWORD>(REG_SZ));
    EXPECT_EQ(stored.bytes, text + '\0');
  }
}

TEST_F(WriteRegistryValueTest, LandsInTheThirtyTwoBitView) {
  ASSERT_TRUE(WriteRegistryValue(RegistryRoot::LocalMachine, Key("anmoyu\\DisplayVersion"), "v3.0"));
  EXPECT_TRUE(Read(Key("anmoyu"), "DisplayVersion", KEY_WOW64_32KEY).found);
  EXPECT_FALSE(KeyExists(Key(), KEY_WOW64_64KEY));
  EXPECT_TRUE(KeyExists("SOFTWARE\\Wow6432Node\\" + name_ + "\\anmoyu", KEY_WOW64_64KEY));
}

TEST_F(WriteRegistryValueTest, ATextWithoutABackslashWritesNothing) {
  EXPECT_FALSE(WriteRegistryValue(RegistryRoot::LocalMachine, name_, "v3.0"));
  EXPECT_FALSE(KeyExists(Key(), KEY_WOW64_32KEY));
}

}  // namespace
