#pragma once
// The text rules of an answer shown over several answer boxes, of the stored key that holds
// every box's stretch, and of the numbering masks of ordering and matching items. Pure
// functions, so that their cases are checked without a screen.
#include <QString>
#include <QStringList>

namespace pel::particao {

// The separators that join typed stretches, in the order they are tried.
const QStringList& separadores();

// The first separator the option holds; empty when it holds none.
QString separadorDe(const QString& opcao);
// Whether the option holds one of the separators.
bool ehParticionada(const QString& opcao);

// The stretch of a box: characters start to fim of the option (1-based, both ends included);
// the whole option when either bound is 0. Bounds past the option's end give what is there.
QString trecho(const QString& opcao, int start, int fim);

// The mark a box gets when the right option is shown in it: 0 right, 1 partly right, 2 wrong.
// Only a choice ("MS") whose copy did not fail is marked right or partly right: a box with a
// stretch by the stored partly-right flag; a box with the whole option, during a correction,
// by the try (right at the first), else by the stored flag.
int resultadoCaixa(const QString& modo, bool abortado, bool comTrecho, bool corrigindo, int tentativa, bool parcial);

// The boxes' texts joined for the correction: each non-empty text, and between two boxes a
// blank, the separator and a blank (also around an empty box). Without a separator the boxes
// are joined by one blank.
QString junta(const QStringList& textos, const QString& separador);

// The piece of a stored key (stretches joined by "___") of the box at that rank (from 0);
// empty, with falta set, when the key holds fewer pieces.
QString pedacoGabarito(const QString& gabarito, int rank, bool* falta = nullptr);

// The longest option text, or the longest part between separators when one is given.
int maiorTrecho(const QStringList& opcoes, const QString& separador);

// The number an ordering label stands for in its mask: "arabico" or " " its numeric value,
// "alfamaiusc" the letter's place from "A", "alfaminusc" from "a"; 0 for any other mask.
int ValorMascara(const QString& rotulo, const QString& rotuloNumero, const QString& mascara);

} // namespace pel::particao
