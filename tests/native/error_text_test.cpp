// The fatal-error box's text, byte for byte.
#include <gtest/gtest.h>

#include "platform/error_text.h"

namespace {

// With no error number the heading, a blank line and the message line follow each other, and no
// line for the code appears.
TEST(FatalErrorText, MessageOnly) {
  EXPECT_EQ(FatalErrorText(std::nullopt, "指定窗口尚未载入"),
            "运行时出错!\r\n\r\n错误信息：指定窗口尚未载入\r\n");
}

TEST(FatalErrorText, NumberAndMessage) {
  EXPECT_EQ(FatalErrorText(5, RuntimeErrorMessage(5)),
            "运行时出错!\r\n\r\n错误代码：5\r\n\r\n错误信息：数据或数组类型不匹配\r\n");
}

// An empty message with no number drops the message line too, so only the heading and its blank
// line remain.
TEST(FatalErrorText, NothingButTheHeading) {
  EXPECT_EQ(FatalErrorText(std::nullopt, ""), "运行时出错!\r\n\r\n");
}

TEST(RuntimeErrorMessage, NumberedErrors) {
  EXPECT_EQ(RuntimeErrorMessage(1), "数组成员引用下标超出定义范围");
  EXPECT_EQ(RuntimeErrorMessage(4), "数组成员引用下标必须大于等于1");
  EXPECT_EQ(RuntimeErrorMessage(5), "数据或数组类型不匹配");
  EXPECT_EQ(RuntimeErrorMessage(6), "调用DLL命令后发现堆栈错误");
  // Number 2 has no message of its own and gives an empty text.
  EXPECT_EQ(RuntimeErrorMessage(2), "");
}

TEST(RuntimeErrorMessage, FilledMessages) {
  EXPECT_EQ(AllocationFailedMessage(4096), "分配 4096 字节内存失败!");
  EXPECT_EQ(MissingDllFunctionMessage("dbghelp.dll", "MakeSureDirectoryPathExists"),
            "无法找到指定DLL库文件“dbghelp.dll”中的输出命令“MakeSureDirectoryPathExists”");
  // An empty DLL name drops the whole quoted name, not only its contents.
  EXPECT_EQ(MissingDllFunctionMessage("", "ShellExecuteA"), "无法找到指定DLL库文件中的输出命令“ShellExecuteA”");
}

}  // namespace
