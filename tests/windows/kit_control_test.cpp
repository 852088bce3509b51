// What every kind of control shares: its window class and ID, which the
// end-to-end tests find it by, its design state, Visible and Disabled, and
// its design name, held in the session's atom table only while its window
// lives.
#include <memory>
#include <string>
#include <vector>

#include "kit_test_support.h"

namespace kit_test {
namespace {

ByteView SkinImage() {
  static const auto png = SolidPng(107, 40, RGB(220, 120, 40));
  return png;
}
const ButtonSkin kSkin{SkinImage, SkinImage, SkinImage};

const ControlDesign kControls[] = {
    {.name = "button", .kind = ControlKind::Button, .rect = {424, 328, 88, 32}, .skin = &kSkin, .disabled = true},
    {.name = "box", .kind = ControlKind::Choicebox, .rect = {136, 280, 136, 24}, .text = "同意"},
    {.name = "edit", .kind = ControlKind::Editbox, .rect = {93, 281, 419, 25}, .text = "D:\\"},
    {.name = "label", .kind = ControlKind::Label, .rect = {32, 336, 112, 16}, .text = "联系", .hidden = true},
    {.name = "picture", .kind = ControlKind::Picture, .rect = {144, 335, 80, 20}, .hidden = true},
    {.name = "bar", .kind = ControlKind::Progressbar, .rect = {16, 232, 592, 25}},
    {.name = "zip", .kind = ControlKind::Zip, .rect = {0, 0, 0, 0}},
};
const WindowDesign kWindow{"kinds", 636, 387, art_background_red, kControls};

struct Kind {
  const char* className;
  bool visible;
  bool enabled;
};
const Kind kKinds[] = {
    {"ExButton", true, false},  {"ExChoicebox", true, true}, {"Edit", true, true},       {"ExLabel", false, true},
    {"ExPicture", false, true}, {"ExProgressbar", true, true}, {"ExZip", false, true},
};

class KitControl : public KitWindowTest {
 protected:
  void SetUp() override { Build(kWindow); }
};

TEST_F(KitControl, EveryKindHasItsClassIdAndDesignState) {
  for (std::size_t i = 0; i < std::size(kKinds); ++i) {
    SCOPED_TRACE(kControls[i].name);
    char name[32] = {};
    GetClassNameA(window(i), name, sizeof(name));
    EXPECT_STRCASEEQ(name, kKinds[i].className);
    EXPECT_EQ(GetDlgCtrlID(window(i)), static_cast<int>(i) + 1);
    EXPECT_EQ(GetParent(window(i)), frame_);
    EXPECT_EQ(IsWindowVisible(window(i)) != FALSE, kKinds[i].visible);
    EXPECT_EQ(IsWindowEnabled(window(i)) != FALSE, kKinds[i].enabled);
  }
}

TEST_F(KitControl, ZipComponentHasNoFace) {
  RECT rect;
  GetWindowRect(window(6), &rect);
  EXPECT_TRUE(IsRectEmpty(&rect));
}

TEST_F(KitControl, VisibleAndDisabledAreReadAsWritten) {
  for (std::size_t i = 0; i < 6; ++i) {
    SCOPED_TRACE(kControls[i].name);
    kit::Control& c = control(i);
    for (int value : {1, 0, 1}) {
      c.WriteInt(IntProperty::Visible, value);
      EXPECT_EQ(c.ReadInt(IntProperty::Visible), value);
      EXPECT_EQ(IsWindowVisible(window(i)) != FALSE, value == 1);
      c.WriteInt(IntProperty::Disabled, value);
      EXPECT_EQ(c.ReadInt(IntProperty::Disabled), value);
      EXPECT_EQ(IsWindowEnabled(window(i)) == FALSE, value == 1);
    }
  }
}

// A control's Visible is its own: a frame that is not shown yet does not
// make its controls read as hidden.
TEST_F(KitControl, VisibleIsTheControlsOwn) {
  ShowWindow(frame_, SW_HIDE);
  EXPECT_EQ(control(1).ReadInt(IntProperty::Visible), 1);
  EXPECT_EQ(control(3).ReadInt(IntProperty::Visible), 0);
}

TEST_F(KitControl, DestroyedWithItsObject) {
  const HWND box = window(1);
  controls_[1].reset();
  EXPECT_FALSE(IsWindow(box));
}

// Design names are global atoms, which outlive the program unless each
// window lets go of its own. Names that no other window of the session
// carries, one control of every kind.
const ControlDesign kNamedControls[] = {
    {.name = "AtomButton", .kind = ControlKind::Button, .rect = {424, 328, 88, 32}, .skin = &kSkin},
    {.name = "AtomChoicebox", .kind = ControlKind::Choicebox, .rect = {136, 280, 136, 24}, .text = "同意"},
    {.name = "AtomEditbox", .kind = ControlKind::Editbox, .rect = {93, 281, 419, 25}, .text = "D:\\"},
    {.name = "AtomLabel", .kind = ControlKind::Label, .rect = {32, 336, 112, 16}, .text = "联系"},
    {.name = "AtomPicture", .kind = ControlKind::Picture, .rect = {144, 335, 80, 20}},
    {.name = "AtomProgressbar", .kind = ControlKind::Progressbar, .rect = {16, 232, 592, 25}},
    {.name = "AtomZip", .kind = ControlKind::Zip, .rect = {0, 0, 0, 0}},
};
const WindowDesign kNamedWindow{"AtomWindow", 636, 387, art_background_red, kNamedControls};

std::vector<const char*> DesignNames() {
  std::vector<const char*> names{kNamedWindow.name};
  for (const ControlDesign& control : kNamedControls) names.push_back(control.name);
  return names;
}

// The design name that a window's property leads to.
std::string NameHeldBy(HWND window) {
  const auto atom = static_cast<ATOM>(reinterpret_cast<UINT_PTR>(GetPropA(window, kit::kDesignNameProperty)));
  char name[256] = {};
  return std::string(name, GlobalGetAtomNameA(atom, name, sizeof(name)));
}

class KitDesignNames : public KitWindowTest {
 protected:
  void SetUp() override { Build(kNamedWindow); }
};

TEST_F(KitDesignNames, LeaveTheAtomTableWithTheirWindows) {
  for (const char* name : DesignNames()) EXPECT_NE(GlobalFindAtomA(name), 0) << name;
  DestroyWindow(frame_);
  Pump();
  for (const char* name : DesignNames()) EXPECT_EQ(GlobalFindAtomA(name), 0) << name;
}

TEST_F(KitDesignNames, AControlDestroyedByItsObjectLetsGoOfItsName) {
  controls_[1].reset();
  EXPECT_EQ(GlobalFindAtomA("AtomChoicebox"), 0);
  EXPECT_NE(GlobalFindAtomA("AtomButton"), 0);
}

// The objects of controls whose windows went with their frame are freed
// later; they let go of nothing more, so a second window of the same design
// keeps its names.
TEST_F(KitDesignNames, ObjectsThatOutliveTheirWindowsLeaveOtherWindowsTheirNames) {
  const HWND other = kit::CreateFrame(kNamedWindow, kFramePlace.x, kFramePlace.y, {});
  std::vector<std::unique_ptr<kit::Control>> otherControls;
  int id = 1;
  for (const ControlDesign& control : kNamedControls) {
    otherControls.push_back(kit::CreateControl(other, control, id++, {}));
  }

  DestroyWindow(frame_);
  Pump();
  for (const auto& control : controls_) EXPECT_FALSE(IsWindow(control->handle()));
  controls_.clear();

  EXPECT_EQ(NameHeldBy(other), kNamedWindow.name);
  for (const auto& control : otherControls) EXPECT_EQ(NameHeldBy(control->handle()), control->design().name);
  DestroyWindow(other);
  Pump();
  for (const char* name : DesignNames()) EXPECT_EQ(GlobalFindAtomA(name), 0) << name;
}

}  // namespace
}  // namespace kit_test
