#pragma once
// Keystrokes the program types for itself. They go as Qt key events to the program's own
// focused widget, never to the system, and are queued like the old input queue: they arrive
// when the program next handles its events. Key codes are the old virtual-key codes
// (0x41 "A", 0x10 Shift, 0x12 Alt, 0x60 to 0x69 the numeric keypad's digits, ...), on the
// US keyboard layout.
//
// Holding Alt while typing keypad digits composes a character on Alt's release, as the old
// system did: "0" first, then the Windows-1252 code ("Alt 0191" types "¿").
#include <QChar>

namespace pel {

enum : int { KeyEventKeyUp = 2 };

// The old keybd_event: a key going down (flags 0) or up (flags KeyEventKeyUp).
void keybdEvent(int virtualKey, int scanCode, int flags);
// The old VkKeyScan: low byte the virtual key that types the character, bit 8 Shift, bit 9 Ctrl,
// bit 10 Alt; -1 when no key of the layout types it.
short vkKeyScan(QChar c);
// The old MapVirtualKey with map type 0: the scan code of a virtual key, 0 when it has none.
int mapVirtualKey(int code, int mapType);

} // namespace pel
