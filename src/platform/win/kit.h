#pragma once
// The skinned-window kit: the frame every wizard window is drawn in and the
// controls placed on it. Each control is a real child window whose window
// text holds its caption or content, so ordinary Windows calls (and screen
// readers) can read it. Controls raise their events through the callbacks
// given at creation; the runtime decides whether a handler may still run.
#include <windows.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/bytes.h"
#include "platform/design.h"
#include "platform/image.h"
#include "platform/runtime.h"
#include "platform/win/guards.h"

namespace kit {

// A picture ready for drawing: a 32-bit top-down DIB section with
// premultiplied alpha (what GdiAlphaBlend wants).
class Surface {
 public:
  static Surface FromImage(const DecodedImage& image);
  // PNG or JPEG file bytes; nothing when they cannot be decoded.
  static std::optional<Surface> FromFile(ByteView file);
  // A blank surface, fully transparent.
  static Surface Blank(int width, int height);

  int width() const { return width_; }
  int height() const { return height_; }
  HBITMAP bitmap() const { return static_cast<HBITMAP>(bitmap_.get()); }
  std::uint8_t* pixels() const { return pixels_; }  // B, G, R, A premultiplied, top-down rows

  // Blends the whole picture, stretched to `target`, over what `dc` holds.
  void DrawStretched(HDC dc, const RECT& target) const;

 private:
  GdiObject bitmap_;
  std::uint8_t* pixels_ = nullptr;
  int width_ = 0;
  int height_ = 0;
};

// "宋体" at 12 pixels, regular: the font of buttons, labels, edit boxes and
// check boxes. Created once, kept for the life of the process.
HFONT DefaultFont();

// Copies the part of the frame's face that lies under `control` into `dc`
// (the control's client coordinates), so that a control draws itself over
// the window's skin rather than over a flat colour. The face comes from the
// parent's WM_PRINTCLIENT, which the frame answers with its face.
void PaintFrameFace(HWND control, HDC dc);

struct ControlEvents {
  std::function<void()> click;                           // ButtonEx
  std::function<void()> change;                          // ChoiceboxEx
  std::function<void(int position, int keys)> press;     // PictureEx
};

// A live control. Visible and Disabled work the same for every kind and are
// handled here; each kind adds the properties it has. A property that a kind
// does not have is a runtime type error.
class Control {
 public:
  Control(const ControlDesign& design, HWND handle);
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;
  virtual ~Control();

  const ControlDesign& design() const { return design_; }
  HWND handle() const { return handle_; }

  virtual int ReadInt(IntProperty property) const;
  virtual void WriteInt(IntProperty property, int value);
  virtual std::string ReadText() const;
  virtual void WriteText(const std::string& value);
  virtual void WritePicture(ByteView file);

 protected:
  // Redraws at once, even when the caller dispatches no message for a while
  // (the installation writes the status line and the bar from a busy loop).
  virtual void Refresh();

 private:
  const ControlDesign& design_;
  HWND handle_;
};

// Creates the control of `design` as a child of `frame`, in its design
// state, with the child-window ID `id` (its 1-based place in the window's
// design). Every kind has a window; the ZIP component's is never shown.
std::unique_ptr<Control> CreateControl(HWND frame, const ControlDesign& design, int id, ControlEvents events);

// The frame of a wizard window (WindowEx): a captionless, borderless window
// of the design's size that paints its stretched background, carries the
// close control, moves when its background is dragged and cannot be resized.
// A click on the close control sends WM_CLOSE, as does Esc (which the
// runtime's message dispatch routes to the frame).
struct FrameCallbacks {
  std::function<void()> closeRequested;  // WM_CLOSE
  std::function<void()> destroyRequested;  // the runtime's posted destroy request
  std::function<void()> destroyed;         // WM_NCDESTROY: the window and its controls are gone
};
HWND CreateFrame(const WindowDesign& design, int left, int top, FrameCallbacks callbacks);

// The window property that holds the design name of a control, or of the
// window a frame shows: a global atom, so that a program looking at the
// windows from outside (the tests' window inspector) can read it with
// GetPropA and GlobalGetAtomNameA. Each window lets go of its atom when it
// goes, so the session's atom table does not grow from load to load or from
// run to run.
inline constexpr char kDesignNameProperty[] = "ExDesignName";

// Lets go of the design names of a frame and of every window inside it. A
// frame does so itself when it is destroyed; a process that ends with
// frames still open (a fatal runtime error) calls it for them.
void ForgetDesignNames(HWND frame);

// The message the runtime posts to a frame to have it destroyed.
inline constexpr UINT kDestroyRequest = WM_APP + 1;

// The close control of a skinned window, a 30 x 30 child of `parent` at
// `at` (class "ExClose", ID kCloseControlId): a click on it sends WM_CLOSE
// to `parent`. It draws itself over the picture that `parent` paints on
// WM_PRINTCLIENT, so any skinned parent that answers that message can have one.
inline constexpr int kCloseControlId = 0xC105E;
HWND CreateCloseControl(HWND parent, POINT at);

}  // namespace kit
