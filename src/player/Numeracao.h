#pragma once
// The numbers of questions, blocks, exercises and options as a screen shows them: the item's
// code written in the numbering mask of its content row ("arabico", "romano", "alfaminusc",
// "alfamaiusc", "assinalador") followed by the row's sign (empty means ".").
#include <QString>

namespace pel {

// The label text of a number. An unknown mask writes the plain number, except while the score
// board or the exercise player is the active screen (strFormAtivo), where it writes nothing.
QString FormataMascara(const QString& numero, const QString& mascara, const QString& sinal,
                       const QString& strFormAtivo);

// The same with "." as the sign; an unknown mask always writes the plain number. The column
// reordering compares its numeric value with an ordering item's answer.
QString FormataMascaraExercicio(const QString& numero, const QString& mascara);

} // namespace pel
