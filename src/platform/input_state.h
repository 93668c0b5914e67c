#pragma once
// Device keys as per-frame code sees them. Only the back key exists in this game (Esc on the
// desktop, the system back button on a phone).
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

namespace engine::Input {

// Queues a back-key press for the next frame. Safe at any time, also between frames.
void ReportBack();
// Latches the queued presses into the current frame (engine frame count); call once per frame in
// the input phase. Without a current engine nothing is latched and the queue is kept.
void NewFrame();
// True during the frame whose input phase latched a press.
bool BackPressedThisFrame();
// Forgets queued and latched presses (a new engine, tests).
void Reset();

}  // namespace engine::Input
