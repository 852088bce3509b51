// The sample uninstaller: it only says what it is and removes nothing.
#include <windows.h>

namespace {

constexpr char kTitle[] = "卸载桉墨屿抽奖软件";
constexpr char kMessage[] = "这是桉墨屿抽奖软件的示例卸载程序，它不会删除任何文件。";

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  MessageBoxA(nullptr, kMessage, kTitle, MB_OK | MB_ICONINFORMATION);
  return 0;
}
