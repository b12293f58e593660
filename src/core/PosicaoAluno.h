#pragma once
// Where the student is, as the items, the correction and the message box ask it of the
// exercise player: the kind of section, question and block the lesson's cursors stand on, the
// section's last question, whether a section is free throughout. The player's part that owns
// where the student is answers it; its users reach it through their host's posicaoAluno().
#include <QString>
#include <QtGlobal>

namespace pel {

class PosicaoAluno {
public:
    virtual ~PosicaoAluno() = default;

    // TipoSecao of the current row of the lesson's section table (empty off its rows).
    virtual QString currentSectionKind() const = 0;
    // The current block's TipoBloco and question's TipoQuestao (empty off their rows).
    virtual QString TipoBloco() const = 0;
    virtual QString TipoQuestao() const = 0;
    // The last question of the section the question cursor stands on; 0 without questions.
    virtual qint16 UltimaQuestao() const = 0;
    // Whether no question of the section is both not free and holds an exercise that is not
    // free.
    virtual bool SecaoSoLivre(qint16 licao, qint16 secao, const QString& tipo) const = 0;
};

} // namespace pel
