#pragma once
// Whether a pause (pauseMs) holds mouse and key input back now: the window probe says so, so
// that a driver does not take a press made meanwhile, delivered only after the pause, as lost.
namespace pel {

bool inputPaused();

} // namespace pel
