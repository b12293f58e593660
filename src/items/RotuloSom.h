#pragma once
// The sound label laid over an answered object: its Tag names the sound, the redo flag and the
// object (audio/qq/redo/name/index) for the click handlers, and its pointer shows what a click
// does (the sound icon, the eraser, or the plain arrow when it does neither).
#include <QString>

namespace pel {

class FxLabel;

// Writes the label's Tag and pointer; the pointer pictures come from the icon folder.
void escreveRotuloSom(FxLabel* rotulo, const QString& nome, int indice, const QString& audio, bool refaz,
                      const QString& pastaIcones);

// Whether the label's Tag names that object: its last two fields, compared whole (the label of
// element 12 is never taken for element 1).
bool rotuloDoObjeto(const FxLabel* rotulo, const QString& nome, int indice);

} // namespace pel
