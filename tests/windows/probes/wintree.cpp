// Prints the windows of running programs as JSON (UTF-8) on stdout, so that
// the end-to-end tests can see from outside what the setup program shows:
//
//   wintree.exe [image name...]
//
// With image names (case-insensitive, e.g. "setup.exe"), only the windows of
// those processes; without, the windows of every other process. Each
// top-level window, shown or hidden, comes with its class, text, screen
// rectangle, state and its child windows (recursively), whose rectangles are
// relative to their parent's client area.
//
// Windows and controls of the skinned-window kit also carry their design
// name ("name"; empty for every other window), by which the tests find them.
// Each window says whether it has its thread's keyboard focus ("focused"); a
// tree view gives the text of its selected item ("selection"; empty for
// every other window), which the tests wait for before they act on it.
//
// Texts are read in the ANSI code page (936 here) and converted to UTF-8. A
// text is asked for with WM_GETTEXT, which gives an edit box's live content;
// when the owner does not answer in time (its thread is busy) the text the
// system keeps for the window is taken instead.
#include <windows.h>
// commctrl.h and tlhelp32.h need windows.h first.
#include <commctrl.h>
#include <tlhelp32.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "platform/win/guards.h"
#include "platform/win/kit.h"

namespace {

constexpr UINT kCodePage = 936;
constexpr UINT kAnswerTimeoutMs = 1000;
constexpr int kNameSize = 256;  // class and atom names have at most 255 characters

// ---- processes -------------------------------------------------------------

std::string LowerAscii(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

// Process id -> image name, for every process of the prefix.
std::map<DWORD, std::string> ListProcesses() {
  std::map<DWORD, std::string> processes;
  // A failed snapshot is INVALID_HANDLE_VALUE, as with files.
  FileHandle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
  if (!snapshot) return processes;
  PROCESSENTRY32 entry{};
  entry.dwSize = sizeof entry;
  for (BOOL more = Process32First(snapshot.get(), &entry); more; more = Process32Next(snapshot.get(), &entry)) {
    processes[entry.th32ProcessID] = entry.szExeFile;
  }
  return processes;
}

bool IsWanted(const std::string& image, const std::vector<std::string>& wanted) {
  if (wanted.empty()) return true;
  const std::string name = LowerAscii(image);
  for (const std::string& w : wanted) {
    if (name == w) return true;
  }
  return false;
}

// ---- texts -----------------------------------------------------------------

std::string AnsiToUtf8(const std::string& ansi) {
  if (ansi.empty()) return {};
  const int wideLength = MultiByteToWideChar(kCodePage, 0, ansi.data(), static_cast<int>(ansi.size()), nullptr, 0);
  std::wstring wide(static_cast<size_t>(wideLength), L'\0');
  MultiByteToWideChar(kCodePage, 0, ansi.data(), static_cast<int>(ansi.size()), wide.data(), wideLength);
  const int length = WideCharToMultiByte(CP_UTF8, 0, wide.data(), wideLength, nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<size_t>(length), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), wideLength, utf8.data(), length, nullptr, nullptr);
  return utf8;
}

bool Ask(HWND window, UINT message, WPARAM wParam, LPARAM lParam, DWORD_PTR* answer) {
  return SendMessageTimeoutA(window, message, wParam, lParam, SMTO_ABORTIFHUNG, kAnswerTimeoutMs, answer) != 0;
}

std::string WindowText(HWND window) {
  DWORD_PTR length = 0;
  if (Ask(window, WM_GETTEXTLENGTH, 0, 0, &length)) {
    // WM_GETTEXTLENGTH may count more than WM_GETTEXT gives; never less.
    std::string text(length + 1, '\0');
    DWORD_PTR copied = 0;
    if (Ask(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()), &copied)) {
      text.resize(copied);
      return text;
    }
  }
  std::string text(static_cast<size_t>(GetWindowTextLengthA(window)) + 1, '\0');
  text.resize(static_cast<size_t>(GetWindowTextA(window, text.data(), static_cast<int>(text.size()))));
  return text;
}

std::string ClassName(HWND window) {
  char name[kNameSize] = {};
  GetClassNameA(window, name, kNameSize);
  return name;
}

// The name the kit gave the window, held as a global atom.
std::string DesignName(HWND window) {
  const auto atom = static_cast<ATOM>(reinterpret_cast<UINT_PTR>(GetPropA(window, kit::kDesignNameProperty)));
  if (atom == 0) return {};
  char name[kNameSize] = {};
  return std::string(name, GlobalGetAtomNameA(atom, name, kNameSize));
}

constexpr char kTreeClass[] = "SysTreeView32";
constexpr std::size_t kItemTextSize = 260;

// The text of a tree view's selected item. TVM_GETITEMA carries a pointer,
// which only the tree's own process can follow, so the item and its text
// are read through memory lent in that process.
std::string TreeSelection(HWND window) {
  DWORD_PTR item = 0;
  if (!Ask(window, TVM_GETNEXTITEM, TVGN_CARET, 0, &item) || item == 0) return {};
  DWORD pid = 0;
  GetWindowThreadProcessId(window, &pid);
  const KernelHandle process(OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, pid));
  if (!process) return {};
  auto* remote = static_cast<char*>(
      VirtualAllocEx(process.get(), nullptr, sizeof(TVITEMA) + kItemTextSize, MEM_COMMIT, PAGE_READWRITE));
  if (remote == nullptr) return {};
  TVITEMA request{};
  request.mask = TVIF_TEXT;
  request.hItem = reinterpret_cast<HTREEITEM>(item);
  request.pszText = remote + sizeof(TVITEMA);
  request.cchTextMax = kItemTextSize;
  char text[kItemTextSize] = {};
  DWORD_PTR found = 0;
  if (WriteProcessMemory(process.get(), remote, &request, sizeof(request), nullptr) &&
      Ask(window, TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(remote), &found) && found) {
    ReadProcessMemory(process.get(), request.pszText, text, kItemTextSize - 1, nullptr);
  }
  VirtualFreeEx(process.get(), remote, 0, MEM_RELEASE);
  return text;
}

bool HasFocus(HWND window) {
  GUITHREADINFO thread{};
  thread.cbSize = sizeof(thread);
  return GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &thread) && thread.hwndFocus == window;
}

// BM_GETCHECK for check boxes (our ExChoicebox answers it as a button does);
// -1 for every other window.
int CheckState(HWND window, const std::string& className) {
  if (className != "ExChoicebox" && className != "Button") return -1;
  DWORD_PTR state = 0;
  return Ask(window, BM_GETCHECK, 0, 0, &state) ? static_cast<int>(state) : -1;
}

// ---- JSON ------------------------------------------------------------------

std::string Quoted(const std::string& utf8) {
  std::string out = "\"";
  for (const char c : utf8) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (byte < 0x20) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
      out += escaped;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

std::string Bool(bool value) { return value ? "true" : "false"; }

std::string RectJson(const RECT& r) {
  return "{\"left\":" + std::to_string(r.left) + ",\"top\":" + std::to_string(r.top) +
         ",\"width\":" + std::to_string(r.right - r.left) + ",\"height\":" + std::to_string(r.bottom - r.top) + "}";
}

// ---- windows ---------------------------------------------------------------

// What every window has, whatever its level: class, design name, text,
// state, check, focus, selection.
std::string CommonFields(HWND window) {
  const std::string className = ClassName(window);
  return "\"handle\":" + std::to_string(reinterpret_cast<UINT_PTR>(window)) +
         ",\"class\":" + Quoted(AnsiToUtf8(className)) + ",\"name\":" + Quoted(AnsiToUtf8(DesignName(window))) +
         ",\"text\":" + Quoted(AnsiToUtf8(WindowText(window))) +
         ",\"enabled\":" + Bool(IsWindowEnabled(window)) + ",\"visible\":" + Bool(IsWindowVisible(window)) +
         ",\"checked\":" + std::to_string(CheckState(window, className)) + ",\"focused\":" + Bool(HasFocus(window)) +
         ",\"selection\":" + Quoted(AnsiToUtf8(className == kTreeClass ? TreeSelection(window) : std::string()));
}

std::string ChildrenJson(HWND parent);

std::string ChildJson(HWND parent, HWND child) {
  RECT rect{};
  GetWindowRect(child, &rect);
  MapWindowPoints(HWND_DESKTOP, parent, reinterpret_cast<POINT*>(&rect), 2);
  return "{" + CommonFields(child) + ",\"id\":" + std::to_string(GetDlgCtrlID(child)) +
         ",\"rect\":" + RectJson(rect) + ",\"children\":" + ChildrenJson(child) + "}";
}

// Direct children only, in Z order; each child lists its own.
std::string ChildrenJson(HWND parent) {
  std::string out = "[";
  for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    if (out.size() > 1) out += ",";
    out += ChildJson(parent, child);
  }
  return out + "]";
}

std::string TopLevelJson(HWND window, DWORD pid, const std::string& image) {
  RECT rect{};
  GetWindowRect(window, &rect);
  return "{" + CommonFields(window) + ",\"pid\":" + std::to_string(pid) + ",\"process\":" +
         Quoted(AnsiToUtf8(image)) + ",\"foreground\":" + Bool(GetForegroundWindow() == window) +
         ",\"rect\":" + RectJson(rect) + ",\"children\":" + ChildrenJson(window) + "}";
}

struct Inventory {
  std::map<DWORD, std::string> processes;
  std::vector<std::string> wanted;
  std::vector<std::string> windows;
};

BOOL CALLBACK AddTopLevel(HWND window, LPARAM context) {
  auto& inventory = *reinterpret_cast<Inventory*>(context);
  DWORD pid = 0;
  GetWindowThreadProcessId(window, &pid);
  if (pid == GetCurrentProcessId()) return TRUE;
  const auto process = inventory.processes.find(pid);
  const std::string image = process == inventory.processes.end() ? std::string() : process->second;
  if (IsWanted(image, inventory.wanted)) inventory.windows.push_back(TopLevelJson(window, pid, image));
  return TRUE;
}

}  // namespace

int main(int argc, char** argv) {
  Inventory inventory;
  inventory.processes = ListProcesses();
  for (int i = 1; i < argc; ++i) inventory.wanted.push_back(LowerAscii(argv[i]));
  EnumWindows(AddTopLevel, reinterpret_cast<LPARAM>(&inventory));

  std::string out = "{\"windows\":[";
  for (size_t i = 0; i < inventory.windows.size(); ++i) {
    if (i) out += ",";
    out += inventory.windows[i];
  }
  out += "]}\n";
  std::fwrite(out.data(), 1, out.size(), stdout);
  return std::fflush(stdout) == 0 ? 0 : 1;
}
