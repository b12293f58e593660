// Redoing the wrong exercises of a section: the screen the mode starts on is that of the
// section's first answer the student got wrong, partly right or has not given.
#include "player/frmExercicios.h"

#include "core/App.h"
#include "core/ModBD.h"
#include "database/Database.h"
#include "player/LinhasObjetos.h"

#include <algorithm>
#include <array>

namespace pel {

namespace {

// An answer's place in the section: question, block, exercise, answer.
using PosicaoResposta = std::array<int, 4>;

PosicaoResposta posicao(const db::Recordset& rs)
{
    return {rs.intValue(QStringLiteral("CodQuestao")), rs.intValue(QStringLiteral("CodBloco")),
            rs.intValue(QStringLiteral("CodExercicio")), rs.intValue(QStringLiteral("CodResposta"))};
}

const QString kCriterioResposta =
    QStringLiteral("CodQuestao = ? AND CodBloco = ? AND CodExercicio = ? AND CodResposta = ?");

} // namespace

int frmExercicios::PrimeiraTelaErrada()
{
    ModBD& bd = app_.bd;
    const QVariantList secao = linhas::chave(*bd.rsSecoes, 3);
    const QString tipo = secao[2].toString();

    // The answers done wrong or partly right, in the section's order.
    const auto erradas = bd.dbAluno->OpenDynaset(
        QStringLiteral("SELECT CodLicao, CodSecao, TipoSecao, CodQuestao, CodBloco, CodExercicio, CodResposta"
                       " FROM Respostas WHERE CodLicao = ? AND CodSecao = ? AND (CertoErrado = ? OR AcertoParcial = ?)"
                       " GROUP BY CodLicao, CodSecao, TipoSecao, CodQuestao, CodBloco, CodExercicio, CodResposta"
                       " ORDER BY CodLicao, CodSecao, TipoSecao, CodQuestao, CodBloco, CodExercicio, CodResposta"),
        {secao[0], secao[1], false, true});
    QList<PosicaoResposta> candidatas;
    for (; !erradas->Eof(); erradas->MoveNext())
        candidatas << posicao(*erradas);

    // The answers not given. In a branching section only an answer the student can reach by a
    // right option, and that is worth points, counts.
    const QString doSecao = QStringLiteral(" WHERE CodLicao = ? AND CodSecao = ? AND TipoSecao = ?"
                                           " ORDER BY CodQuestao, CodBloco, CodExercicio, CodResposta");
    const auto livro = bd.dbLivro->OpenDynaset(QStringLiteral("SELECT * FROM Respostas") + doSecao, secao);
    const auto aluno = bd.dbAluno->OpenDynaset(QStringLiteral("SELECT * FROM Respostas") + doSecao, secao);
    const auto opcoes = bd.dbLivro->OpenDynaset(
        QStringLiteral("SELECT * FROM Opcoes WHERE CodLicao = ? AND CodSecao = ? AND TipoSecao = ?"
                       " ORDER BY CodQuestao, CodBloco, CodExercicio, CodResposta, CodOpcao"),
        secao);
    for (; !livro->Eof(); livro->MoveNext()) {
        const PosicaoResposta r = posicao(*livro);
        aluno->FindFirst(kCriterioResposta, {r[0], r[1], r[2], r[3]});
        if (!aluno->NoMatch())
            continue;
        if (tipo == u"IP") {
            opcoes->FindFirst(QStringLiteral("Caminho = ?"), {r[0]});
            if (opcoes->NoMatch() || !opcoes->boolValue(QStringLiteral("StatusOpcao")) ||
                livro->doubleValue(QStringLiteral("MaxPontosResposta")) == 0)
                continue;
        }
        candidatas << r;
    }
    std::sort(candidatas.begin(), candidatas.end());

    // The first of them, passing over an answer whose screen has no objects to show.
    m.intTelaDaResposta = 0;
    for (const PosicaoResposta& r : candidatas) {
        TelaDaResposta(qint16(secao[0].toInt()), qint16(secao[1].toInt()), tipo, qint16(r[0]), qint16(r[1]),
                       qint16(r[2]), qint16(r[3]));
        if (!respostaSemTela_)
            break;
    }
    m.intTelaErrada = m.intTelaDaResposta;
    return m.intTelaErrada;
}

} // namespace pel
