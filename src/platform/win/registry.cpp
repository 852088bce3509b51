// String values in the registry.
#include <windows.h>

#include <string>

#include "platform/system.h"
#include "platform/text.h"
#include "platform/win/guards.h"

namespace {

// The program is 32-bit; its 64-bit twin must see the same registry.
constexpr REGSAM kWriteAccess = KEY_WRITE | KEY_WOW64_32KEY;

// Every case, and any value outside the enum, gives HKEY_LOCAL_MACHINE.
HKEY RootKey(RegistryRoot root) {
  switch (root) {
    case RegistryRoot::LocalMachine:
      return HKEY_LOCAL_MACHINE;
  }
  return HKEY_LOCAL_MACHINE;
}

// Opens the key for writing and, if that fails, creates it as a non-volatile key that survives a
// restart. An empty RegistryKey means both failed.
RegistryKey OpenOrCreateKey(HKEY root, const std::string& path) {
  HKEY key = nullptr;
  if (RegOpenKeyExA(root, path.c_str(), 0, kWriteAccess, &key) == ERROR_SUCCESS) return RegistryKey(key);
  if (RegCreateKeyExA(root, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, kWriteAccess, nullptr, &key,
                      nullptr) == ERROR_SUCCESS) {
    return RegistryKey(key);
  }
  return RegistryKey();
}

}  // namespace

bool WriteRegistryValue(RegistryRoot root, const std::string& keyAndValueName, const std::string& value) {
  // The text after the last backslash is the value name and the text before it is the key path.
  // For example, "Software\A\Name" gives key "Software\A" and value "Name".
  const std::size_t cut = FindLastCharacter(keyAndValueName, '\\');
  // With no backslash there is no key path, so nothing is written.
  if (cut == std::string::npos) return false;
  const RegistryKey key = OpenOrCreateKey(RootKey(root), keyAndValueName.substr(0, cut));
  if (!key) return false;
  const std::string valueName = keyAndValueName.substr(cut + 1);
  // The size counts the terminating null, so "abc" is stored as 4 bytes.
  return RegSetValueExA(key.get(), valueName.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                        static_cast<DWORD>(value.size() + 1)) == ERROR_SUCCESS;
}
