// EditboxEx: a real edit control whose content is its window text.
#include <string>

#include "kit_test_support.h"

namespace kit_test {
namespace {

// The field's design text; the typing test expects its input to be appended to exactly this
// string.
constexpr char kDirectory[] = "D:\\Program Files\\draw";
// Four lines joined by CRLF pairs, the second one empty, which is why the license box reports 4
// lines before anything is written to it.
constexpr char kLines[] = "用户许可协议\r\n\r\n一、第一段\r\n最后一行";
// One paragraph far wider than the box, as the license's are.
constexpr char kParagraph[] =
    "一、本协议是您与软件作者之间关于使用本软件的法律协议。您一旦安装、复制或以其他方式使用本软件，"
    "即表示您同意接受本协议各项条款的约束。如您不同意本协议中的条款，请不要安装或使用本软件。";

// A control's position in this array is its index for control() and window(), as kField and
// kLicense name it.
const ControlDesign kControls[] = {
    {.name = "field", .kind = ControlKind::Editbox, .rect = {93, 281, 419, 25}, .text = kDirectory},
    {.name = "license", .kind = ControlKind::Editbox, .rect = {136, 56, 456, 200}, .text = kLines,
     .multiline = true},
};
const WindowDesign kWindow{"editboxes", 636, 387, art_background_red, kControls};

constexpr std::size_t kField = 0;
constexpr std::size_t kLicense = 1;

class KitEditbox : public KitWindowTest {
 protected:
  void SetUp() override { Build(kWindow); }
  // The style bits the box was created with, read back so that StylesFollowTheDesign can test them
  // as masks.
  LONG_PTR Style(std::size_t box) { return GetWindowLongPtrA(window(box), GWL_STYLE); }
  LRESULT Lines(std::size_t box) { return SendMessageA(window(box), EM_GETLINECOUNT, 0, 0); }
  // Puts an empty selection after the existing text, so characters typed next are added after it
  // instead of replacing a selection.
  void CaretToEnd(std::size_t box) {
    const int end = GetWindowTextLengthA(window(box));
    SendMessageA(window(box), EM_SETSEL, end, end);
  }
};

TEST_F(KitEditbox, IsAnEditControlInTheKitFont) {
  for (std::size_t box : {kField, kLicense}) {
    char name[16] = {};
    // A 16-byte buffer holds "Edit" and its terminator, and any longer class name is cut short and
    // fails the comparison.
    GetClassNameA(window(box), name, sizeof(name));
    EXPECT_STRCASEEQ(name, "Edit");
    // The handles are compared directly, so a box holding its own copy of an identical font would
    // fail this check.
    EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageA(window(box), WM_GETFONT, 0, 0)), kit::DefaultFont());
  }
}

TEST_F(KitEditbox, StylesFollowTheDesign) {
  const struct {
    std::size_t box;
    LONG_PTR present;
    LONG_PTR absent;
  } cases[] = {
      {kField, ES_AUTOHSCROLL, ES_MULTILINE | WS_VSCROLL},
      // Wrapped at the box's width: no sideways scrolling.
      {kLicense, ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN | WS_VSCROLL, ES_AUTOHSCROLL},
  };
  for (const auto& c : cases) {
    // Every bit in `present` must be set, and no bit in `absent` may be set.
    EXPECT_EQ(Style(c.box) & c.present, c.present) << "box " << c.box;
    EXPECT_EQ(Style(c.box) & c.absent, 0) << "box " << c.box;
  }
}

TEST_F(KitEditbox, ContentIsItsWindowText) {
  EXPECT_EQ(control(kField).ReadText(), kDirectory);
  EXPECT_EQ(control(kLicense).ReadText(), kLines);
  // After the write, the system's window text must show the new value, not just the value ReadText
  // returns.
  control(kField).WriteText("C:\\");
  char text[16] = {};
  GetWindowTextA(window(kField), text, sizeof(text));
  EXPECT_STREQ(text, "C:\\");
}

TEST_F(KitEditbox, MultiLineTextRoundTrips) {
  EXPECT_EQ(Lines(kLicense), 4);
  // Writing the same text back checks that a write leaves the CRLF pairs and the empty line as
  // they were.
  control(kLicense).WriteText(kLines);
  EXPECT_EQ(control(kLicense).ReadText(), kLines);
}

TEST_F(KitEditbox, LongLinesWrapAtTheBoxWidth) {
  control(kLicense).WriteText(kParagraph);
  // The wrap adds display lines, so the count goes above 1, but it does not change the text that
  // ReadText returns.
  EXPECT_GT(Lines(kLicense), 1);
  EXPECT_EQ(control(kLicense).ReadText(), kParagraph) << "wrapping inserts no line break into the text";
}

TEST_F(KitEditbox, TypedCharactersGoIn) {
  const HWND field = window(kField);
  SetFocus(field);
  CaretToEnd(kField);
  // Types backslash and then x. The cast keeps a byte above 127 from sign-extending into WPARAM,
  // and a backspace then removes the x, so the result is kDirectory plus "\y".
  for (char typed : std::string("\\x")) SendMessageA(field, WM_CHAR, static_cast<unsigned char>(typed), 1);
  SendMessageA(field, WM_CHAR, VK_BACK, 1);
  SendMessageA(field, WM_CHAR, 'y', 1);
  EXPECT_EQ(control(kField).ReadText(), std::string(kDirectory) + "\\y");

  const HWND license = window(kLicense);
  CaretToEnd(kLicense);
  // In the multiline box, Return adds a CRLF pair after the last line, so the text gains "\r\nz".
  SendMessageA(license, WM_CHAR, VK_RETURN, 1);
  SendMessageA(license, WM_CHAR, 'z', 1);
  EXPECT_EQ(control(kLicense).ReadText(), std::string(kLines) + "\r\nz");
}

}  // namespace
}  // namespace kit_test
