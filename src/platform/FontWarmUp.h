#pragma once
// The font configuration is read at the first text the program draws, in the loading window's
// making; this reads it beside the making of the application object instead.
namespace pel {

// Starts reading the font configuration and its caches on a thread of their own.
void startFontWarmUp();

// Waits until that reading is over; called before the first window is made, so that the toolkit
// finds the configuration read. Returns at once when no reading was started.
void finishFontWarmUp();

} // namespace pel
