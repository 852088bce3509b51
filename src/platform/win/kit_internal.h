#pragma once
// What the kit's own windows share: class registration, the link from a
// window to its object, painting over the frame's face and the way a press
// becomes a click. Not for use outside the kit.
#include <windows.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/win/kit.h"

namespace kit {

// Registers a window class of the kit once per process. Each window of such
// a class keeps a pointer to its object in its extra bytes (not in
// GWLP_USERDATA, which stays free for whoever else looks at the window).
// Only top-level windows have a use for the icon.
void RegisterKitClass(const char* name, WNDPROC procedure, HICON icon = nullptr, UINT style = 0);
void AttachObject(HWND window, void* object);
void* AttachedObject(HWND window);

// Sets the window's kDesignNameProperty to the global atom of `name`, which
// the window then holds (one more reference to the atom).
void SetDesignName(HWND window, const char* name);
// Removes the property and lets go of the atom, which the session's atom
// table otherwise keeps after the window, and the program, are gone.
void ForgetDesignName(HWND window);

// Child windows of a control kind, at the design's place, with the ID that
// names the control in its window.
HWND CreateChildWindow(const char* className, DWORD extraStyle, HWND frame, const ControlDesign& design, int id);

// Whether input that reached a control may act on it. Hidden and disabled
// windows get no mouse input from the system, but a press that was queued
// while the control was still usable is delivered after it stopped being
// so: the installation disables Install before anything is dispatched and
// relies on such a queued press not starting it again.
bool AcceptsInput(HWND window);

// The runtime error of a property that a control's kind does not have.
inline constexpr int kTypeMismatchError = 5;

inline constexpr COLORREF kDarkInk = RGB(0x33, 0x33, 0x33);
inline constexpr COLORREF kLightInk = RGB(0xFF, 0xFF, 0xFF);
inline constexpr COLORREF kDisabledInk = RGB(0x99, 0x99, 0x99);

// Paints `window` with `draw` over the face of its parent, double-buffered
// so that a redraw never shows the face alone for a moment. `draw` gets the
// ink that reads well on that part of the face: dark on a light skin, white
// on a dark one, and a DC that holds the kit's font.
using DrawFunction = std::function<void(HDC dc, const RECT& client, COLORREF ink)>;
void PaintOverFace(HWND window, HDC dc, const DrawFunction& draw);
// What a window shows over the face and under everything else, the same at
// every paint.
using BaseFunction = std::function<void(HDC dc, const RECT& client)>;

// What a skinned window paints from, kept from one paint to the next so
// that a paint makes no GDI object: a back buffer in a DC of its own that
// holds the kit's font, and a copy of the part of the parent's face that
// lies under the window with the window's base drawn over it, and the ink
// that reads on the face. The copy is taken anew when the window's size or
// place changes; a parent's face stays the same for the parent's life.
class Canvas {
 public:
  void Paint(HWND window, HDC target, const DrawFunction& draw, const BaseFunction& base = {});

 private:
  void Take(HWND window, const RECT& place, const BaseFunction& base);

  Surface face_;
  Surface buffer_;
  MemoryDc dc_;  // after buffer_: deleted first, while it still holds the buffer
  COLORREF ink_ = kDarkInk;
  RECT place_{};  // in the parent's client coordinates
};

// Calls an event's handler through a copy: the handler may destroy the
// window, and with it the object that holds the original.
template <typename Handler, typename... Arguments>
void Raise(const Handler& handler, Arguments... arguments) {
  if (!handler) return;
  Handler copy = handler;
  copy(arguments...);
}

// A control of one of the kit's own window classes, drawn over the frame's face.
class SkinnedControl : public Control {
 public:
  using Control::Control;
  // Detached first, so that the messages of the window's destruction never
  // reach an object that is half gone.
  ~SkinnedControl() override;

  // The window procedure of every skinned kind forwards here.
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);

 protected:
  // Draws straight into the window, without a paint message: no waiting for
  // the message loop, and no round of the system's paint cycle for each of
  // the many values that the installation writes.
  void Refresh() override;
  virtual void Draw(HDC dc, const RECT& client, COLORREF ink) const = 0;
  // What the control shows under what Draw draws, whatever its state: drawn
  // once for each size, not at each paint. The default has none.
  virtual void DrawBase(HDC dc, const RECT& client) const;
  // Messages other than painting; the default leaves them to DefWindowProc.
  virtual LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam);

 private:
  void Paint(HDC target);

  Canvas canvas_;
};

template <typename Kind>
LRESULT CALLBACK SkinnedProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (auto* control = static_cast<Kind*>(AttachedObject(window))) {
    return control->HandleMessage(message, wParam, lParam);
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

// Creates a skinned control of class `className`: the window, then its
// object, which is attached to the window before it is shown.
template <typename Kind, typename... Arguments>
std::unique_ptr<Control> CreateSkinned(const char* className, HWND frame, const ControlDesign& design, int id,
                                       Arguments&&... arguments) {
  // A DC of its own: the direct drawing of every written value neither
  // fetches nor gives back one from the system's cache.
  RegisterKitClass(className, SkinnedProcedure<Kind>, nullptr, CS_OWNDC);
  HWND window = CreateChildWindow(className, 0, frame, design, id);
  auto control = std::make_unique<Kind>(design, window, std::forward<Arguments>(arguments)...);
  AttachObject(window, control.get());
  return control;
}

// Follows the left button over one window. A click is a press on the window
// followed by a release over the same window; the window holds the capture
// in between so that it sees the release wherever it happens.
class ClickTracker {
 public:
  enum class Outcome { Nothing, Redraw, Click };

  Outcome Handle(HWND window, UINT message, LPARAM lParam);
  // The left button went down here and the pointer is over the window.
  bool pressed() const { return down_ && over_; }
  bool hovered() const { return over_; }

 private:
  bool down_ = false;
  bool over_ = false;
  bool leaveTracked_ = false;
};

// The part `source` of `surface` resampled to `width` x `height`: an area
// average when it shrinks, a linear blend when it grows, on premultiplied
// pixels so that transparent ones leave no dark fringe.
Surface Resample(const Surface& surface, const RECT& source, int width, int height);
// The whole of `surface` resampled to `width` x `height`.
Surface Stretch(const Surface& surface, int width, int height);
// `surface` stretched to `width` x `height` with its outer `margin` pixels
// kept at their size: the corners are copied, the edges stretched along one
// axis only, so thin borders stay thin however large the result.
Surface NineSlice(const Surface& surface, int width, int height, int margin);

// Blends the whole of `surface`, or its part `part`, unscaled, with its
// top-left corner at `at`.
void BlendAt(const Surface& surface, HDC dc, POINT at);
void BlendPart(const Surface& surface, const RECT& part, HDC dc, POINT at);
// Copies the whole of `surface`, unscaled, alpha and all, to `at`.
void CopyAt(const Surface& surface, HDC dc, POINT at);

// A picture made for one size and kept while that size is asked for: a
// control resamples its skins when its size changes, not at each paint.
class SizedSurface {
 public:
  template <typename Make>
  const Surface& At(int width, int height, Make make) {
    if (!surface_ || surface_->width() != width || surface_->height() != height) surface_ = make(width, height);
    return *surface_;
  }
  // What it was made from has changed.
  void Forget() { surface_.reset(); }

 private:
  std::optional<Surface> surface_;
};

// Blends `image` stretched over the whole of a window's client area; `fitted`
// keeps it at that size, so it is resampled only when the size changes.
void BlendFitted(const Surface& image, SizedSurface& fitted, HDC dc, const RECT& client);

// The skins that the kit itself carries, decoded once.
const Surface& PanelSkin();
const Surface& ProgressFillSkin();

// The kit's font in `dc` for the life of the scope. A DC that holds it
// already, as the canvases' do, is left alone: under Wine each selection of
// a font looks for it anew.
class KitFont {
 public:
  explicit KitFont(HDC dc);
  KitFont(const KitFont&) = delete;
  KitFont& operator=(const KitFont&) = delete;
  ~KitFont();

 private:
  HDC dc_;
  HGDIOBJ previous_ = nullptr;
};

// Text of the kit: DefaultFont, transparent background.
void DrawKitText(HDC dc, const std::string& text, RECT area, UINT format, COLORREF colour);

std::string WindowText(HWND window);

// The kinds, each in its own file.
std::unique_ptr<Control> CreateButton(HWND frame, const ControlDesign& design, int id, ControlEvents events);
std::unique_ptr<Control> CreateChoicebox(HWND frame, const ControlDesign& design, int id, ControlEvents events);
std::unique_ptr<Control> CreateEditbox(HWND frame, const ControlDesign& design, int id);
std::unique_ptr<Control> CreateLabel(HWND frame, const ControlDesign& design, int id);
std::unique_ptr<Control> CreatePicture(HWND frame, const ControlDesign& design, int id, ControlEvents events);
std::unique_ptr<Control> CreateProgressbar(HWND frame, const ControlDesign& design, int id);

}  // namespace kit
