#pragma once
// Acts on the kit's modal message box. The box runs a loop of its own, so a
// test acts on it from inside that loop: a thread timer waits for the box to
// appear and then drives it with real mouse input, as a user would.
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "tests/windows/wizard_driver.h"

namespace box_driver {

inline constexpr char kBoxClass[] = "ExMessageBox";
inline constexpr char kButtonClass[] = "ExBoxButton";
inline constexpr char kCloseClass[] = "ExClose";
inline constexpr int kCloseId = 0xC105E;
inline constexpr UINT kPollMilliseconds = 20;
inline constexpr UINT kWatchdogMilliseconds = 10000;

using BoxAction = std::function<void(HWND box)>;

// The action of the box that is about to open. It runs once, from inside
// the box's loop; a watchdog closes a box that the action left open, so
// that a fault fails the test instead of hanging it.
struct PendingBox {
  BoxAction action;
  bool started = false;
  UINT_PTR watchdog = 0;
};

inline PendingBox*& Pending() {
  static PendingBox* pending = nullptr;
  return pending;
}

inline void CALLBACK CloseForgottenBox(HWND, UINT, UINT_PTR timer, DWORD) {
  KillTimer(nullptr, timer);
  if (const HWND box = FindWindowA(kBoxClass, nullptr)) {
    ADD_FAILURE() << "the box was still open after the test's action";
    PostMessageA(box, WM_CLOSE, 0, 0);
  }
}

inline void CALLBACK ActOnBox(HWND, UINT, UINT_PTR timer, DWORD) {
  PendingBox* pending = Pending();
  const HWND box = FindWindowA(kBoxClass, nullptr);
  if (pending == nullptr || pending->started || box == nullptr || !IsWindowVisible(box)) return;
  pending->started = true;
  KillTimer(nullptr, timer);
  UpdateWindow(box);
  pending->action(box);
  pending->watchdog = SetTimer(nullptr, 0, kWatchdogMilliseconds, CloseForgottenBox);
}

// Calls `open`, which opens a box and waits for it, and meanwhile runs
// `action` on the box.
inline void WithBox(const std::function<void()>& open, BoxAction action) {
  PendingBox box{std::move(action)};
  Pending() = &box;
  const UINT_PTR timer = SetTimer(nullptr, 0, kPollMilliseconds, ActOnBox);
  open();
  KillTimer(nullptr, timer);
  if (box.watchdog != 0) KillTimer(nullptr, box.watchdog);
  Pending() = nullptr;
  EXPECT_TRUE(box.started) << "no box was shown";
  EXPECT_EQ(FindWindowA(kBoxClass, nullptr), nullptr) << "the box outlived its call";
}

// The box's button with this 1-based number.
inline HWND Button(HWND box, int number) {
  const HWND button = GetDlgItem(box, number);
  char name[64] = {};
  GetClassNameA(button, name, sizeof(name));
  EXPECT_STREQ(name, kButtonClass) << "button " << number;
  return button;
}

inline HWND CloseControl(HWND box) { return FindWindowExA(box, nullptr, kCloseClass, nullptr); }

inline void Click(HWND control) {
  const POINT centre = driver::CentreOf(control);
  driver::PressAndRelease(control, centre, centre);
}

}  // namespace box_driver
