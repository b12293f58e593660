/*
 * Ties a sound label to its object by writing sound, redo flag, name and index into the Tag, and
 * later reads that Tag to tell whose label it is. Both functions depend on the same field order.
 */
#include "items/RotuloSom.h"

#include "items/IconFile.h"
#include "items/ItemControl.h"
#include "widgets/FxControls.h"

#include <QStringList>

namespace pel {

void escreveRotuloSom(FxLabel* rotulo, const QString& nome, int indice, const QString& audio, bool refaz,
                      const QString& pastaIcones)
{
    if (!rotulo)
        return;
    rotulo->setTag(audio + QStringLiteral("/qq") + (refaz ? QStringLiteral("/-1") : QStringLiteral("/0")) + u'/' +
                   nome + u'/' + QString::number(indice));
    QString icone;
    // Only a single blank means no sound; the redo icon is considered just in that case.
    if (audio != u" ")
        icone = itemicon::Sound;
    else if (refaz)
        icone = itemicon::Erase;
    if (icone.isEmpty()) {
        rotulo->setMousePointer(1);
        rotulo->unsetCursor();
        return;
    }
    rotulo->setMousePointer(99);
    // A missing or unreadable icon shows the plain arrow.
    rotulo->setCursor(pointerFromFile(pastaIcones + icone));
}

bool rotuloDoObjeto(const FxLabel* rotulo, const QString& nome, int indice)
{
    if (!rotulo)
        return false;
    const QStringList campos = rotulo->Tag().split(u'/');
    // Counting from the end keeps the test right when the sound's path contains slashes:
    // "a/b/qq/0/Nome/1" still ends in Nome and 1.
    return campos.size() >= 5 && campos.at(campos.size() - 2) == nome &&
           campos.last() == QString::number(indice);
}

} // namespace pel
