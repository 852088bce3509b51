/*
 * Assembles the texts of the fatal-error box from fixed pieces joined with ConcatTexts: the
 * message for a numbered error, the box's full text, and the messages for a failed allocation and
 * for a missing DLL function.
 */
#include "platform/error_text.h"

#include "platform/text.h"

namespace {

constexpr char kErrorHeading[] = "运行时出错!";
constexpr char kCodeLabel[] = "错误代码：";
constexpr char kMessageLabel[] = "错误信息：";
constexpr char kLineBreak[] = "\r\n";

constexpr char kIndexAboveRange[] = "数组成员引用下标超出定义范围";
constexpr char kIndexBelowOne[] = "数组成员引用下标必须大于等于1";
constexpr char kTypeMismatch[] = "数据或数组类型不匹配";
constexpr char kStackUnbalanced[] = "调用DLL命令后发现堆栈错误";

constexpr char kAllocationBefore[] = "分配 ";
constexpr char kAllocationAfter[] = " 字节内存失败!";
constexpr char kDllFunctionBefore[] = "无法找到指定DLL库文件“";
constexpr char kDllFunctionMiddle[] = "”中的输出命令“";
constexpr char kDllFunctionNoLibrary[] = "无法找到指定DLL库文件中的输出命令“";
constexpr char kDllFunctionAfter[] = "”";

}  // namespace

// Only 1, 4, 5 and 6 have a message; any other number, 0 or negative included, gives the empty
// text, which FatalErrorText then leaves out.
std::string RuntimeErrorMessage(int number) {
  switch (number) {
    case 1: return kIndexAboveRange;
    case 4: return kIndexBelowOne;
    case 5: return kTypeMismatch;
    case 6: return kStackUnbalanced;
    default: return {};
  }
}

std::string FatalErrorText(std::optional<int> number, const std::string& message) {
  std::string text = ConcatTexts({kErrorHeading, kLineBreak, kLineBreak});
  // A number of 0 is still shown, since only an absent optional skips the code line.
  if (number) text += ConcatTexts({kCodeLabel, std::to_string(*number), kLineBreak, kLineBreak});
  if (!message.empty()) text += ConcatTexts({kMessageLabel, message, kLineBreak});
  return text;
}

std::string AllocationFailedMessage(std::size_t bytes) {
  return ConcatTexts({kAllocationBefore, std::to_string(bytes), kAllocationAfter});
}

std::string MissingDllFunctionMessage(const std::string& library, const std::string& function) {
  // An empty library name picks the variant without the quoted library, so no empty quotes appear.
  if (library.empty()) return ConcatTexts({kDllFunctionNoLibrary, function, kDllFunctionAfter});
  return ConcatTexts({kDllFunctionBefore, library, kDllFunctionMiddle, function, kDllFunctionAfter});
}
