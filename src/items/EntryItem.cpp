/*
 * Keeps the entry box and the button beneath it in step with the item's lock, and routes the box's
 * keys and focus to the item. A key press goes out as KeyDown first; outside authoring, and with
 * the box unlocked, its character code then reaches filterKey, whose answer decides whether the
 * line edit still sees the key. The lock is held in the line edit's read-only flag alone.
 */
#include "items/EntryItem.h"

#include "base/FilterGuard.h"
#include "base/Numbers.h"
#include "items/ItemFont.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

namespace pel {

EntryItem::EntryItem(QWidget* parent)
    : BoxedItem(parent), text1_(new QLineEdit(this)), command1_(new QPushButton(this))
{
    setBox(text1_);
    command1_->setFocusPolicy(Qt::NoFocus);
    command1_->setFlat(true);
    command1_->lower();
    text1_->setFrame(false);
    text1_->setAlignment(Qt::AlignCenter);
    text1_->setFocusPolicy(Qt::StrongFocus);
    text1_->setContextMenuPolicy(Qt::NoContextMenu);
    watchMouse(text1_);
}

bool EntryItem::Locked() const
{
    return text1_->isReadOnly();
}

void EntryItem::setLocked(bool locked)
{
    text1_->setReadOnly(locked);
    // The parking button takes the focus exactly while the box refuses it.
    command1_->setEnabled(locked);
}

QString EntryItem::Default() const
{
    return text1_->text();
}

QWidget* EntryItem::tabTarget() const { return text1_; }

int EntryItem::typedCode(const QKeyEvent* key) const
{
    return keyAsciiOf(key);
}

void EntryItem::clearSelection()
{
    text1_->setCursorPosition(0);
    text1_->deselect();
}

void EntryItem::parkFocus()
{
    if (command1_->isVisible() && command1_->isEnabled())
        command1_->setFocus();
}

void EntryItem::openForTyping()
{
    setEnabled(true);
    clearSelection();
    setLocked(false);
    if (text1_->isVisible())
        text1_->setFocus();
    boxFore_ = itemcolor::Blue;
    applyColors();
    setCorrigido(false);
    setPointer(text1_, itemicon::Write);
}

QSize EntryItem::fontToBox()
{
    const QFont f = font_->font();
    label4_->setFont(f);
    text1_->setFont(f);
    const double size = font_->size();
    // At size 12 the width is 4140 / 12 - 45 = 300 and the height 3420 / 12 = 285.
    return {toLong32(345 * size) / 12 - 45, toLong32(285 * size) / 12};
}

void EntryItem::placeElements(int width, int height)
{
    placeTwips(command1_, c1_);
    BoxedItem::placeElements(t1_, width, height);
}

bool EntryItem::eventFilter(QObject* watched, QEvent* event)
{
    return takenOrGone(watched, [&]() -> bool {
        if (watched == text1_ && event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            // KeyDown takes both values by reference, so they must be named variables.
            short keyCode = keyCodeOf(key->key());
            short shift = shiftStateOf(key->modifiers());
            emit KeyDown(Index(), keyCode, shift);
            // Read after KeyDown, so a lock set by a handler already counts for this key.
            if (authorMode_ || Locked())
                return false;
            const int ascii = typedCode(key);
            return ascii >= 0 && filterKey(ascii);
        }
        // The event still goes on to the base filter, so the line edit handles its own focus
        // change as well.
        if (watched == text1_ && event->type() == QEvent::FocusIn && !authorMode_)
            boxFocused();
        return ItemControl::eventFilter(watched, event);
    });
}

} // namespace pel
