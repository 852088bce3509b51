// The current user's shell folders and shell link files.
#include <windows.h>
// shlobj.h needs windows.h first.
#include <shlobj.h>

#include <string>
#include <string_view>

#include "platform/system.h"
#include "platform/text.h"
#include "platform/win/guards.h"
#include "platform/win/runtime.h"
#include "platform/win/wide_text.h"

namespace {

constexpr char kBackslash[] = "\\";
constexpr char kLinkExtension[] = ".lnk";
constexpr BOOL kDoNotCreate = FALSE;
constexpr BOOL kRememberFile = TRUE;

// A value outside the enum gives the desktop folder.
int FolderId(SpecialFolder folder) {
  switch (folder) {
    case SpecialFolder::Desktop:
      return CSIDL_DESKTOPDIRECTORY;
    case SpecialFolder::Programs:
      return CSIDL_PROGRAMS;
  }
  return CSIDL_DESKTOPDIRECTORY;
}

std::string LinkFileName(const std::string& path) {
  const std::size_t slash = FindLastCharacter(path, '\\');
  const std::string_view lastComponent =
      slash == std::string::npos ? std::string_view(path) : std::string_view(path).substr(slash + 1);
  // ".lnk" is added only when the last path component has no dot. For example, "C:\A.b\Chat"
  // becomes "C:\A.b\Chat.lnk", while "C:\X\Chat.url" is left as it is.
  return lastComponent.find('.') == std::string_view::npos ? ConcatTexts({path, kLinkExtension}) : path;
}

}  // namespace

std::string GetSpecialFolder(SpecialFolder folder) {
  char path[MAX_PATH] = {};
  // The folder is not created, so a missing folder gives an empty result.
  if (!SHGetSpecialFolderPathA(nullptr, path, FolderId(folder), kDoNotCreate)) return {};
  const std::string found = path;
  // A non-empty result always ends in a backslash.
  return EndsWithBackslash(found) ? found : ConcatTexts({found, kBackslash});
}

bool CreateShortcut(const std::string& path, const std::string& target, const std::string& description) {
  // COM must be running before CoCreateInstance.
  runtime::StartOle();
  IShellLinkA* rawLink = nullptr;
  if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                              reinterpret_cast<void**>(&rawLink)))) {
    return false;
  }
  // Both interfaces are wrapped as soon as they are obtained, so every early return below releases
  // them.
  const ComObject<IShellLinkA> link(rawLink);
  IPersistFile* rawFile = nullptr;
  if (FAILED(link.get()->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&rawFile)))) return false;
  const ComObject<IPersistFile> file(rawFile);
  if (FAILED(link.get()->SetPath(target.c_str())) || FAILED(link.get()->SetShowCmd(SW_SHOW))) return false;
  if (!description.empty() && FAILED(link.get()->SetDescription(description.c_str()))) return false;
  const std::wstring fileName = ToUtf16(LinkFileName(path));
  // The path is saved in UTF-16. A failed conversion gives an empty name, which counts as failure.
  return !fileName.empty() && SUCCEEDED(file.get()->Save(fileName.c_str(), kRememberFile));
}
