#pragma once
// Device keys as per-frame code sees them: the back key (Esc on the desktop, the system back
// button on a phone) and the keys of keyboard play (Tab, Shift+Tab, the arrows, Enter and Space).
//
// How a press travels:
//   1. the front end reports it when the platform delivers it: Input::ReportBack();
//   2. in the input phase of the next frame (the engine's input hook, before any Update) the front
//      end calls Input::NewFrame() after it has reported that frame's platform events;
//   3. Input::BackPressedThisFrame() is then true for the rest of that frame only. A frame whose
//      input phase did not latch the press (a later frame number) reads false, so nothing has to
//      clear it at the end of the frame.
// Several reports before one NewFrame count as one press.
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/math.h"

namespace engine {

// The keys of keyboard play: Tab, Shift+Tab, the four arrows, and Enter or Space (Activate).
enum class NavKey { Next, Previous, Left, Right, Up, Down, Activate };

}  // namespace engine

namespace engine::Input {

// Queues a back-key press for the next frame. Safe at any time, also between frames.
void ReportBack();
// Latches the queued presses into the current frame (engine frame count); call once per frame in
// the input phase. Without a current engine nothing is latched and the queue is kept.
void NewFrame();
// True during the frame whose input phase latched a press.
bool BackPressedThisFrame();
// Keyboard-play keys travel the same way; every press counts, in the order reported.
void ReportNavKey(NavKey key);
std::vector<NavKey> NavKeysThisFrame();

// A tap asked for by keyboard play at a screen point (pixels of the engine's screen, top-left
// origin). The front end takes
// it in its next input phase and presses there, then releases a frame later, through the same
// pointer path as the mouse. A second request before it was taken replaces the first.
void RequestTap(Vec2 screenPixels);
std::optional<Vec2> TakeRequestedTap();

// Forgets queued and latched presses (a new engine, tests).
void Reset();

}  // namespace engine::Input
