#pragma once
// The media engine's first use loads some fifty libraries and its plugin cache. The start spends
// most of its first second in deliberate waits; this lets that loading run beside them.
namespace pel {

// Starts loading the media engine's libraries and plugins on a thread of their own, once a run. Does
// nothing when the program is to use another engine (QT_MEDIA_BACKEND) or the engine is missing.
void startMediaWarmUp();

// Whether that loading is over, or was never started; does not wait.
bool mediaWarmUpDone();

// Waits until that loading is over; called before the program's first use of the engine, so that
// the two never run at once. Returns at once when no loading was started.
void waitMediaWarmUp();

// Waits for that loading, then brings up the multimedia module's own side on this thread: its
// lists of codecs and of sound outputs, which the checks of the start and the opening's players
// would otherwise build on their first use, after the deliberate waits.
void finishMediaWarmUp();

} // namespace pel
