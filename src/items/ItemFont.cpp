/*
 * Changes a font one attribute at a time: each setter edits a copy through change(), and setFont()
 * stores the result and emits changed().
 */
#include "items/ItemFont.h"

namespace pel {

ItemFont::ItemFont(const QFont& font, QObject* parent) : QObject(parent), font_(font) {}

void ItemFont::setFont(const QFont& font)
{
    // A font equal to the stored one stops here, so repeating a value emits no signal.
    if (font == font_)
        return;
    font_ = font;
    emit changed();
}

void ItemFont::setName(const QString& name)
{
    change([&](QFont& f) { f.setFamily(name); });
}

void ItemFont::setSize(double points)
{
    // Zero and negative sizes leave the font unchanged.
    if (points > 0)
        change([&](QFont& f) { f.setPointSizeF(points); });
}

void ItemFont::setBold(bool on)
{
    change([&](QFont& f) { f.setBold(on); });
}

void ItemFont::setItalic(bool on)
{
    change([&](QFont& f) { f.setItalic(on); });
}

void ItemFont::setUnderline(bool on)
{
    change([&](QFont& f) { f.setUnderline(on); });
}

void ItemFont::setStrikethrough(bool on)
{
    change([&](QFont& f) { f.setStrikeOut(on); });
}

QFont itemFont(double points, bool bold)
{
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

} // namespace pel
