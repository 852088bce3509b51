#pragma once
// Design-time data of the skinned windows: what a window and each of its
// controls look like and hold when the window is built. The runtime builds
// every window anew from this data at each load; nothing here changes at run
// time.
#include <span>

#include "platform/bytes.h"

enum class ControlKind {
  Button,       // ButtonEx: skinned push button, caption drawn in its images
  Choicebox,    // ChoiceboxEx: check box with a caption
  Editbox,      // EditboxEx: single- or multi-line edit box
  Label,        // LabelEx: static text
  Picture,      // PictureEx: shows one picture, stretched to the box
  Progressbar,  // ProgressbarEx: horizontal bar filling from the left
  Zip,          // ZIP component: no visible form
};

struct DesignRect {
  int left, top, width, height;  // in window coordinates
};

using EventHandler = void (*)();
using PressHandler = void (*)(int position, int keys);  // x in the low 16 bits, y in the high 16 bits
using ProgressHandler = void (*)(int percentage);

// A button skin: the images of its state slots, in the order normal, pressed,
// disabled. A skin with one image shows it in every state.
struct ButtonSkin {
  ByteView (*normal)();
  ByteView (*pressed)();
  ByteView (*disabled)();
};

struct ControlDesign {
  const char* name;           // unique within its window, GBK
  ControlKind kind;
  DesignRect rect;
  const char* text = "";      // caption or content
  const ButtonSkin* skin = nullptr;
  bool disabled = false;
  bool hidden = false;
  bool ticked = false;        // Choicebox
  bool multiline = false;     // Editbox
  bool centred = false;       // Label: centred both ways instead of top left
  bool wordWrap = false;      // Label
  int maximum = 100;          // Progressbar
  EventHandler onClick = nullptr;    // Button
  EventHandler onChange = nullptr;   // Choicebox
  PressHandler onPress = nullptr;    // Picture
  ProgressHandler onProgress = nullptr;  // Zip
};

struct WindowDesign {
  const char* name;
  int width, height;               // outer size
  ByteView (*background)();        // stretched over the whole face
  std::span<const ControlDesign> controls;
  EventHandler onCreated = nullptr;
};
