#pragma once
// Where the student is, as a test sets it: the kinds of section, block and question, the
// section's last question and whether a section is free throughout.
#include "core/PosicaoAluno.h"

namespace pel::test {

struct PosicaoAlunoFixa : PosicaoAluno {
    explicit PosicaoAlunoFixa(const QString& tipoSecao = {}) : secao(tipoSecao) {}

    QString secao, bloco, questao;
    qint16 ultima = 0;
    bool soLivre = false;

    QString currentSectionKind() const override { return secao; }
    QString TipoBloco() const override { return bloco; }
    QString TipoQuestao() const override { return questao; }
    qint16 UltimaQuestao() const override { return ultima; }
    bool SecaoSoLivre(qint16, qint16, const QString&) const override { return soLivre; }
};

} // namespace pel::test
