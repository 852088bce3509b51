#pragma once
// A live skinned window for the kit's tests: a frame built from a design of
// the test's own, its controls with events that are counted, and ways to
// drive them with real window messages and to look at what they drew.
#include <windows.h>

#include <png.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/design.h"
#include "platform/embedded.h"
#include "platform/win/kit.h"

DECLARE_EMBEDDED(art_background_red)

namespace kit_test {

// PNG file bytes of a picture whose pixel (x, y) is pixel(x, y), as BGRA.
template <typename PixelFunction>
std::vector<std::uint8_t> MakePng(int width, int height, PixelFunction pixel) {
  std::vector<std::uint8_t> pixels;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const std::uint32_t bgra = pixel(x, y);
      for (int shift = 0; shift < 32; shift += 8) pixels.push_back(static_cast<std::uint8_t>(bgra >> shift));
    }
  }
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = PNG_FORMAT_BGRA;
  png_alloc_size_t size = 0;
  png_image_write_to_memory(&image, nullptr, &size, 0, pixels.data(), 0, nullptr);
  std::vector<std::uint8_t> file(size);
  png_image_write_to_memory(&image, file.data(), &size, 0, pixels.data(), 0, nullptr);
  file.resize(size);
  return file;
}

inline std::uint32_t Bgra(COLORREF colour, std::uint8_t alpha = 255) {
  return GetBValue(colour) | GetGValue(colour) << 8 | GetRValue(colour) << 16 | static_cast<std::uint32_t>(alpha) << 24;
}

inline std::vector<std::uint8_t> SolidPng(int width, int height, COLORREF colour) {
  return MakePng(width, height, [colour](int, int) { return Bgra(colour); });
}

// Colours equal within rounding.
inline testing::AssertionResult SameColour(COLORREF actual, COLORREF expected) {
  const int channels[][2] = {{GetRValue(actual), GetRValue(expected)},
                             {GetGValue(actual), GetGValue(expected)},
                             {GetBValue(actual), GetBValue(expected)}};
  for (const auto& channel : channels) {
    if (std::abs(channel[0] - channel[1]) > 2) {
      return testing::AssertionFailure() << "colour 0x" << std::hex << actual << " is not 0x" << expected;
    }
  }
  return testing::AssertionSuccess();
}

// Dispatches every message waiting for this thread.
inline void Pump() {
  MSG message;
  while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
}

// Sends a mouse message with a point in `window`'s client coordinates.
inline void SendMouse(HWND window, UINT message, POINT at, WPARAM keys = 0) {
  SendMessageA(window, message, keys, MAKELPARAM(at.x, at.y));
}

inline void Click(HWND window, POINT at) {
  SendMouse(window, WM_LBUTTONDOWN, at, MK_LBUTTON);
  SendMouse(window, WM_LBUTTONUP, at);
}

inline POINT CentreOf(HWND window) {
  RECT client;
  GetClientRect(window, &client);
  return {client.right / 2, client.bottom / 2};
}

// A picture of a window's client area: either what it paints when asked
// through WM_PRINTCLIENT, into a bitmap of its own that nothing on the
// screen covers, or what its DC holds right now, as shown.
class Snapshot {
 public:
  static Snapshot Printed(HWND window) { return Snapshot(window, true); }
  static Snapshot Shown(HWND window) { return Snapshot(window, false); }

  Snapshot(const Snapshot&) = delete;
  Snapshot& operator=(const Snapshot&) = delete;
  ~Snapshot() {
    SelectObject(dc_, previous_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
  }
  COLORREF at(POINT point) const { return GetPixel(dc_, point.x, point.y); }

 private:
  Snapshot(HWND window, bool printed) {
    RECT client;
    GetClientRect(window, &client);
    HDC screen = GetDC(nullptr);
    dc_ = CreateCompatibleDC(screen);
    bitmap_ = CreateCompatibleBitmap(screen, client.right, client.bottom);
    ReleaseDC(nullptr, screen);
    previous_ = SelectObject(dc_, bitmap_);
    if (printed) {
      SendMessageA(window, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc_), PRF_CLIENT);
    } else {
      HDC shown = GetDC(window);
      BitBlt(dc_, 0, 0, client.right, client.bottom, shown, 0, 0, SRCCOPY);
      ReleaseDC(window, shown);
    }
  }

  HDC dc_;
  HBITMAP bitmap_;
  HGDIOBJ previous_;
};

// The smallest rectangle around the pixels of `area` that differ between
// two pictures of the same window; empty when none does.
inline RECT DifferenceBounds(const Snapshot& before, const Snapshot& after, const RECT& area) {
  RECT bounds{area.right, area.bottom, area.left, area.top};
  for (int y = area.top; y < area.bottom; ++y) {
    for (int x = area.left; x < area.right; ++x) {
      if (SameColour(before.at({x, y}), after.at({x, y}))) continue;
      bounds = {std::min<LONG>(bounds.left, x), std::min<LONG>(bounds.top, y), std::max<LONG>(bounds.right, x + 1),
                std::max<LONG>(bounds.bottom, y + 1)};
    }
  }
  return IsRectEmpty(&bounds) ? RECT{} : bounds;
}

inline RECT ClientOf(HWND window) {
  RECT client;
  GetClientRect(window, &client);
  return client;
}

// Real mouse input at a point of `window`, routed by the system to
// whatever window lies there.
inline void RealPress(HWND window, POINT at, DWORD flags) {
  ClientToScreen(window, &at);
  SetCursorPos(at.x, at.y);
  INPUT input{};
  input.type = INPUT_MOUSE;
  input.mi.dwFlags = flags;
  SendInput(1, &input, sizeof(input));
}

// Dispatches messages for a while, so that real input has arrived.
inline void Settle(DWORD milliseconds = 150) {
  const DWORD end = GetTickCount() + milliseconds;
  do {
    Pump();
    Sleep(5);
  } while (static_cast<LONG>(GetTickCount() - end) < 0);
}

// Everything the window and its controls raised.
struct Raised {
  int clicks = 0;
  int changes = 0;
  int tickedSeenByChange = -1;
  std::vector<std::pair<int, int>> presses;  // position, keys
  int closeRequests = 0;
  int destroyRequests = 0;
  int destroyed = 0;
};

inline constexpr POINT kFramePlace{100, 80};

// A frame built from `design`, shown, with every control of the design.
class KitWindowTest : public testing::Test {
 protected:
  void Build(const WindowDesign& design) {
    frame_ = kit::CreateFrame(design, kFramePlace.x, kFramePlace.y,
                              {[this] { ++raised_.closeRequests; }, [this] { ++raised_.destroyRequests; },
                               [this] { ++raised_.destroyed; }});
    ASSERT_NE(frame_, nullptr);
    int id = 1;
    for (const ControlDesign& control : design.controls) {
      const std::size_t index = controls_.size();
      kit::ControlEvents events;
      events.click = [this] { ++raised_.clicks; };
      events.change = [this, index] {
        ++raised_.changes;
        raised_.tickedSeenByChange = controls_[index]->ReadInt(IntProperty::Ticked);
      };
      events.press = [this](int position, int keys) { raised_.presses.emplace_back(position, keys); };
      controls_.push_back(kit::CreateControl(frame_, control, id++, std::move(events)));
    }
    ShowWindow(frame_, SW_SHOW);
    UpdateWindow(frame_);
    Pump();
  }

  void TearDown() override {
    controls_.clear();
    if (IsWindow(frame_)) DestroyWindow(frame_);
    Pump();
  }

  kit::Control& control(std::size_t index) { return *controls_.at(index); }
  HWND window(std::size_t index) { return controls_.at(index)->handle(); }

  HWND frame_ = nullptr;
  std::vector<std::unique_ptr<kit::Control>> controls_;
  Raised raised_;
};

}  // namespace kit_test
