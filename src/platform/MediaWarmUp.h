#pragma once
// The media engine's first use loads some fifty libraries and its plugin cache. The start spends
// most of its first second in deliberate waits; this lets that loading run beside them.
namespace pel {

// Starts loading the media engine's libraries and plugins on a thread of their own. Does
// nothing when the program is to use another engine (QT_MEDIA_BACKEND) or the engine is missing.
void startMediaWarmUp();

// Waits until that loading is over; called before the program's first use of the engine, so that
// the two never run at once. Returns at once when no loading was started.
void waitMediaWarmUp();

// Waits for that loading, then builds what the program's first use of the engine on this thread
// builds: its table of decoders and its list of sound outputs. For a deliberate wait of the
// start, so that the prerequisites check and the opening's first players find them made.
void primeMediaEngine();

} // namespace pel
