// How a control of each kind comes to be: the kind's own file makes it, and
// every kind starts in the design's state.
#include <memory>

#include "platform/win/kit_internal.h"

namespace kit {
namespace {

constexpr char kZipClass[] = "ExZip";

// The ZIP component is a control without a face: its window is never shown
// and it has no property of its own.
class ZipComponent : public Control {
 public:
  using Control::Control;
  int ReadInt(IntProperty) const override { ReportRuntimeError(kTypeMismatchError); }
  void WriteInt(IntProperty, int) override { ReportRuntimeError(kTypeMismatchError); }
};

std::unique_ptr<Control> CreateZipComponent(HWND frame, const ControlDesign& design, int id) {
  RegisterKitClass(kZipClass, DefWindowProcA);
  return std::make_unique<ZipComponent>(design, CreateChildWindow(kZipClass, 0, frame, design, id));
}

std::unique_ptr<Control> CreateKind(HWND frame, const ControlDesign& design, int id, ControlEvents events) {
  switch (design.kind) {
    case ControlKind::Button:
      return CreateButton(frame, design, id, std::move(events));
    case ControlKind::Choicebox:
      return CreateChoicebox(frame, design, id, std::move(events));
    case ControlKind::Editbox:
      return CreateEditbox(frame, design, id);
    case ControlKind::Label:
      return CreateLabel(frame, design, id);
    case ControlKind::Picture:
      return CreatePicture(frame, design, id, std::move(events));
    case ControlKind::Progressbar:
      return CreateProgressbar(frame, design, id);
    case ControlKind::Zip:
      return CreateZipComponent(frame, design, id);
  }
  return nullptr;
}

}  // namespace

std::unique_ptr<Control> CreateControl(HWND frame, const ControlDesign& design, int id, ControlEvents events) {
  std::unique_ptr<Control> control = CreateKind(frame, design, id, std::move(events));
  SetDesignName(control->handle(), design.name);
  if (design.kind == ControlKind::Zip) return control;
  // Shown only now, with its object attached, so that its first paint
  // already draws the design state.
  EnableWindow(control->handle(), design.disabled ? FALSE : TRUE);
  ShowWindow(control->handle(), design.hidden ? SW_HIDE : SW_SHOWNA);
  return control;
}

}  // namespace kit
