/*
 * Turns virtual-key codes into Qt key events for the focused widget, and maps characters and keys
 * to codes by the US layout. keybdEvent updates a shared record of held modifiers, then posts an
 * event whose key, modifiers and text are worked out from that record. Since the record outlasts
 * each call, a key down needs its matching key up, or later keys still count as modified. The
 * lookups vkKeyScan and mapVirtualKey leave the record alone.
 */
#include "platform/Keyboard.h"

#include "platform/Windows1252.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace pel {
namespace {

enum : int {
    VkShift = 0x10, VkControl = 0x11, VkMenu = 0x12,
    VkLShift = 0xA0, VkRShift = 0xA1, VkLControl = 0xA2, VkRControl = 0xA3, VkLMenu = 0xA4, VkRMenu = 0xA5,
    VkNumpad0 = 0x60, VkNumpad9 = 0x69,
};

// US layout: the character of each key, plain and with Shift.
struct PrintableKey {
    int vk;
    char plain;
    char shifted;
};

// Letters are missing here because each function handles them by range. This one table serves both
// directions, from key to text and from character to key, so a changed row affects both.
const PrintableKey kPrintable[] = {
    {0x20, ' ', ' '},  {0x30, '0', ')'},  {0x31, '1', '!'},  {0x32, '2', '@'},  {0x33, '3', '#'},
    {0x34, '4', '$'},  {0x35, '5', '%'},  {0x36, '6', '^'},  {0x37, '7', '&'},  {0x38, '8', '*'},
    {0x39, '9', '('},  {0xBA, ';', ':'},  {0xBB, '=', '+'},  {0xBC, ',', '<'},  {0xBD, '-', '_'},
    {0xBE, '.', '>'},  {0xBF, '/', '?'},  {0xC0, '`', '~'},  {0xDB, '[', '{'},  {0xDC, '\\', '|'},
    {0xDD, ']', '}'},  {0xDE, '\'', '"'},
};

// Scan codes of set 1, by virtual key (US layout).
int scanCode(int vk)
{
    static const char* const letters = "\x1E\x30\x2E\x20\x12\x21\x22\x23\x17\x24\x25\x26\x32\x31\x18\x19\x10\x13\x1F\x14\x16\x2F\x11\x2D\x15\x2C";
    if (vk >= 0x41 && vk <= 0x5A)
        return static_cast<unsigned char>(letters[vk - 0x41]);
    // The digits 1 to 9 run on from 0x02, so key 0x39 gives 0x0A. Key 0x30 does not fit the run
    // and is looked up below.
    if (vk >= 0x31 && vk <= 0x39)
        return vk - 0x31 + 0x02;
    if (vk >= 0x70 && vk <= 0x79)
        return vk - 0x70 + 0x3B; // F1 to F10
    // Keypad digits share codes with the navigation keys: 0x67 and 0x24 both give 0x47. The
    // separate left and right modifier codes have no entry and give 0.
    static const QHash<int, int> others = {
        {0x30, 0x0B}, {0x08, 0x0E}, {0x09, 0x0F}, {0x0D, 0x1C}, {VkShift, 0x2A}, {VkControl, 0x1D},
        {VkMenu, 0x38}, {0x1B, 0x01}, {0x20, 0x39}, {0x21, 0x49}, {0x22, 0x51}, {0x23, 0x4F},
        {0x24, 0x47}, {0x25, 0x4B}, {0x26, 0x48}, {0x27, 0x4D}, {0x28, 0x50}, {0x2D, 0x52},
        {0x2E, 0x53}, {0x60, 0x52}, {0x61, 0x4F}, {0x62, 0x50}, {0x63, 0x51}, {0x64, 0x4B},
        {0x65, 0x4C}, {0x66, 0x4D}, {0x67, 0x47}, {0x68, 0x48}, {0x69, 0x49}, {0x7A, 0x57},
        {0x7B, 0x58}, {0xBA, 0x27}, {0xBB, 0x0D}, {0xBC, 0x33}, {0xBD, 0x0C}, {0xBE, 0x34},
        {0xBF, 0x35}, {0xC0, 0x29}, {0xDB, 0x1A}, {0xDC, 0x2B}, {0xDD, 0x1B}, {0xDE, 0x28},
    };
    return others.value(vk, 0);
}

int qtKey(int vk)
{
    if (vk >= 0x41 && vk <= 0x5A)
        return Qt::Key_A + (vk - 0x41);
    if (vk >= 0x30 && vk <= 0x39)
        return Qt::Key_0 + (vk - 0x30);
    // A keypad digit gets the same Qt key as the digit row; keybdEvent tells them apart by adding
    // KeypadModifier.
    if (vk >= VkNumpad0 && vk <= VkNumpad9)
        return Qt::Key_0 + (vk - VkNumpad0);
    if (vk >= 0x70 && vk <= 0x87)
        return Qt::Key_F1 + (vk - 0x70);
    static const QHash<int, int> keys = {
        {0x08, Qt::Key_Backspace}, {0x09, Qt::Key_Tab},     {0x0D, Qt::Key_Return},
        {0x1B, Qt::Key_Escape},    {0x20, Qt::Key_Space},   {0x21, Qt::Key_PageUp},
        {0x22, Qt::Key_PageDown},  {0x23, Qt::Key_End},     {0x24, Qt::Key_Home},
        {0x25, Qt::Key_Left},      {0x26, Qt::Key_Up},      {0x27, Qt::Key_Right},
        {0x28, Qt::Key_Down},      {0x2D, Qt::Key_Insert},  {0x2E, Qt::Key_Delete},
        {VkShift, Qt::Key_Shift},  {VkLShift, Qt::Key_Shift}, {VkRShift, Qt::Key_Shift},
        {VkControl, Qt::Key_Control}, {VkLControl, Qt::Key_Control}, {VkRControl, Qt::Key_Control},
        {VkMenu, Qt::Key_Alt},     {VkLMenu, Qt::Key_Alt},  {VkRMenu, Qt::Key_Alt},
    };
    if (const auto it = keys.constFind(vk); it != keys.constEnd())
        return it.value();
    for (const PrintableKey& k : kPrintable) {
        if (k.vk == vk)
            return k.plain; // Qt's key codes of printable ASCII are the characters themselves
    }
    return Qt::Key_unknown;
}

struct KeyboardState {
    bool shift = false;
    bool control = false;
    bool alt = false;
    QString altDigits; // keypad digits typed while Alt is held
};

// One record for the whole process, kept between calls, because a modifier's press and release
// arrive as separate keybdEvent calls.
KeyboardState& state()
{
    static KeyboardState s;
    return s;
}

Qt::KeyboardModifiers modifiers(const KeyboardState& s)
{
    Qt::KeyboardModifiers m;
    if (s.shift)
        m |= Qt::ShiftModifier;
    if (s.control)
        m |= Qt::ControlModifier;
    if (s.alt)
        m |= Qt::AltModifier;
    return m;
}

QString textOf(int vk, const KeyboardState& s)
{
    // With Ctrl or Alt held a key is a shortcut, so its event carries no text.
    if (s.control || s.alt)
        return {};
    // A letter's key code is its capital; adding 0x20 gives the small letter, 0x41 becoming 0x61
    // ("a").
    if (vk >= 0x41 && vk <= 0x5A)
        return QString(QChar(s.shift ? vk : vk + 0x20));
    if (vk >= VkNumpad0 && vk <= VkNumpad9)
        return QString(QChar('0' + vk - VkNumpad0));
    if (vk == 0x0D)
        return QStringLiteral("\r");
    if (vk == 0x09)
        return QStringLiteral("\t");
    if (vk == 0x08)
        return QStringLiteral("\b");
    if (vk == 0x1B)
        return QStringLiteral("\x1b");
    for (const PrintableKey& k : kPrintable) {
        if (k.vk == vk)
            return QString(QLatin1Char(s.shift ? k.shifted : k.plain));
    }
    return {};
}

// The character an Alt-keypad code stands for: "0" first means Windows-1252.
QString composed(const QString& digits)
{
    if (!digits.startsWith(QLatin1Char('0')))
        return {}; // codes of the OEM code page are not composed
    // Codes wrap at 256, so "0447" composes the same character as "0191". A lone "0", or a number
    // too long for an int, gives 0 and composes nothing.
    const int code = digits.toInt() % 256;
    if (code == 0)
        return {};
    return QString(windows1252Char(static_cast<unsigned char>(code)));
}

// The event is queued, not delivered here, and Qt deletes it after delivery, which is why it is
// allocated with new. With nothing in focus the keystroke is dropped.
void post(QEvent::Type type, int key, Qt::KeyboardModifiers mods, const QString& text)
{
    QObject* target = QApplication::focusWidget();
    if (!target)
        target = QGuiApplication::focusObject();
    if (!target)
        return;
    QCoreApplication::postEvent(target, new QKeyEvent(type, key, mods, text));
}

} // namespace

void keybdEvent(int virtualKey, int /*scanCode*/, int flags)
{
    KeyboardState& s = state();
    const bool up = flags & KeyEventKeyUp;
    const int vk = virtualKey & 0xFF;
    const QEvent::Type type = up ? QEvent::KeyRelease : QEvent::KeyPress;

    if (vk == VkMenu || vk == VkLMenu || vk == VkRMenu) {
        if (up) {
            // The digits are read before they are cleared, and the Alt flag is dropped before
            // posting, so the composed character arrives as plain text and not as an Alt shortcut.
            // Alt's own release follows it.
            const QString ch = composed(s.altDigits);
            s.alt = false;
            s.altDigits.clear();
            if (!ch.isEmpty()) {
                post(QEvent::KeyPress, Qt::Key_unknown, modifiers(s), ch);
                post(QEvent::KeyRelease, Qt::Key_unknown, modifiers(s), ch);
            }
            post(type, Qt::Key_Alt, modifiers(s), {});
        } else {
            // The flag is not set yet, so Alt is added by hand to its own press. A further Alt
            // press discards the digits gathered so far.
            post(type, Qt::Key_Alt, modifiers(s) | Qt::AltModifier, {});
            s.alt = true;
            s.altDigits.clear();
        }
        return;
    }
    // The flags change before the modifiers are read below, so Shift's press carries ShiftModifier
    // and its release does not. The plain, left and right codes all drive the same flag.
    if (vk == VkShift || vk == VkLShift || vk == VkRShift)
        s.shift = !up;
    else if (vk == VkControl || vk == VkLControl || vk == VkRControl)
        s.control = !up;
    else if (s.alt && vk >= VkNumpad0 && vk <= VkNumpad9) {
        // Digits are gathered on the press alone, or each would count twice; the release is
        // swallowed too, so the widget sees neither.
        if (!up)
            s.altDigits += QChar('0' + vk - VkNumpad0);
        return; // composing: nothing is typed yet
    }
    Qt::KeyboardModifiers mods = modifiers(s);
    if (vk >= VkNumpad0 && vk <= VkNumpad9)
        mods |= Qt::KeypadModifier;
    post(type, qtKey(vk), mods, textOf(vk, s));
}

// Works for the US layout from the character back to the key: "a" gives 0x41, "A" gives 0x141. The
// Ctrl and Alt bits are not set for any character.
short vkKeyScan(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= 'a' && u <= 'z')
        return short(u - 0x20);
    if (u >= 'A' && u <= 'Z')
        return short(0x100 | u);
    for (const PrintableKey& k : kPrintable) {
        // The plain column is tested first, so a space, which is the same in both columns, comes
        // back without the Shift bit. "?" matches the shifted column of 0xBF and gives 0x1BF.
        if (u == char16_t(k.plain))
            return short(k.vk);
        if (u == char16_t(k.shifted))
            return short(0x100 | k.vk);
    }
    // These control characters have keys of their own with the same number, so no Ctrl combination
    // is reported for them.
    switch (u) {
    case 0x08: return 0x08;
    case 0x09: return 0x09;
    case 0x0D: return 0x0D;
    case 0x1B: return 0x1B;
    default: return -1;
    }
}

// Map types other than 0 give 0, the same answer as a key without a scan code.
int mapVirtualKey(int code, int mapType) { return mapType == 0 ? scanCode(code & 0xFF) : 0; }

} // namespace pel
