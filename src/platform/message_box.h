#pragma once
// The skinned-window kit's modal message box.
#include <string>
#include <vector>

#include "platform/bytes.h"

// The settings of a box, in the order the kit command takes them. Only the
// message is required; an absent setting is empty or 0. The wizard gives
// settings 1 to 4 and 6 only; the others are accepted and have no effect.
struct MessageBoxSettings {
  ByteView windowIcon;                        // 1: icon file bytes for the box window
  std::string title;                          // 2
  ByteView picture;                           // 3: icon or image file bytes shown beside the message
  std::string message;                        // 4
  ByteView sound;                             // 5
  std::vector<std::string> buttonCaptions;    // 6: buttons numbered from 1 in this order
  int countdownButton = 0;                    // 7
  void* parentWindow = nullptr;               // 8
  std::string checkboxCaption;                // 9
  bool checkboxState = false;                 // 10
  int countdownMilliseconds = 0;              // 11
  ByteView skin;                              // 12
  void (*callback)() = nullptr;               // 13
};

// Shows a topmost box of its own at the centre of the primary screen, with
// every other enabled top-level window of the program disabled until it
// closes, and dispatches the thread's messages until then. Returns the
// number of the button clicked, or 0 when the box was closed by its close
// control.
int exui_xinxikuangEX_qitamingling(const MessageBoxSettings& settings);
