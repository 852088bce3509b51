#pragma once
// Texts of the runtime's fatal-error box.
#include <optional>
#include <string>

// Messages of the fatal runtime errors (GBK).
inline constexpr char kTemplatesUnreadable[] = "载入窗口模板数据段出错!";
inline constexpr char kStartWindowFailed[] = "载入启动窗口失败";
inline constexpr char kWindowOrControlMissing[] = "指定窗口或窗口组件不存在或尚未载入";
inline constexpr char kWindowNotLoaded[] = "指定窗口尚未载入";
inline constexpr char kErrorBoxCaption[] = "错误";

// The message that goes with a numbered error (1, 4, 5 or 6), or the empty
// text for a number the runtime does not know.
std::string RuntimeErrorMessage(int number);

// "运行时出错!" and two line breaks; then, with a number, "错误代码：", the
// number and two line breaks; then, with a message, "错误信息：", the
// message and one line break.
std::string FatalErrorText(std::optional<int> number, const std::string& message);

// "分配 %d 字节内存失败!" for the given size.
std::string AllocationFailedMessage(std::size_t bytes);

// The message for a DLL function that cannot be found; `library` may be empty
// when the declaration names none.
std::string MissingDllFunctionMessage(const std::string& library, const std::string& function);
