// Where redoing the wrong exercises of a section goes: the screen the mode starts on is that of
// the section's first answer the student got wrong, partly right or has not given; the previous
// and next commands then jump between the screens that still hold such an answer.
#include "player/TelasSecao.h"

#include "core/App.h"
#include "core/ModBD.h"
#include "database/Database.h"
#include "correction/CorrecaoHost.h"
#include "player/LeituraJogador.h"
#include "player/LinhasObjetos.h"
#include "scoreboard/ModCaminhos.h"

#include <QSet>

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

const QString kOrdemRespostas = QStringLiteral(" ORDER BY CodQuestao, CodBloco, CodExercicio, CodResposta");

// The student's row found for an answer is wrong or partly right.
bool errada(const db::Recordset& aluno)
{
    return !aluno.boolValue(QStringLiteral("CertoErrado")) || aluno.boolValue(QStringLiteral("AcertoParcial"));
}

} // namespace

void TelasSecao::aplicaRefazErro(bool escolheuRefazErro, bool temSecaoAluno)
{
    ModBD& bd = app_.bd;
    blnRefazErro_ = escolheuRefazErro;
    if (!blnRefazErro_ && temSecaoAluno) {
        bd.rsSecoesAluno->Edit();
        bd.rsSecoesAluno->setValue(QStringLiteral("RefazErro"), false);
        bd.rsSecoesAluno->Update();
    }
    if (blnRefazErro_)
        bd.intTelaAtual = qint16(PrimeiraTelaErrada());
}

int TelasSecao::PrimeiraTelaErrada()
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
    // right option, and that is worth points, counts; and only on the student's own road: a branch
    // the student did not take holds nothing to redo, though a right option leads there too.
    QList<qint16> caminho;
    if (tipo == u"IP") {
        bool recalcula = true;
        ModCaminhos(app_).PercorreCaminhos(caminho, recalcula);
    }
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
                livro->doubleValue(QStringLiteral("MaxPontosResposta")) == 0 || !caminho.contains(qint16(r[0])))
                continue;
        }
        candidatas << r;
    }
    std::sort(candidatas.begin(), candidatas.end());

    // The first of them, passing over an answer whose screen has no objects to show.
    intTelaDaResposta_ = 0;
    for (const PosicaoResposta& r : candidatas) {
        TelaDaResposta(qint16(secao[0].toInt()), qint16(secao[1].toInt()), tipo, qint16(r[0]), qint16(r[1]),
                       qint16(r[2]), qint16(r[3]));
        if (!respostaSemTela_)
            break;
    }
    intTelaErrada_ = intTelaDaResposta_;
    return intTelaErrada_;
}

// ---------------------------------------------------------------- the searches

bool TelasSecao::ProcuraTelaErrada(bool avancando, bool mover)
{
    ModBD& bd = app_.bd;
    const QVariantList secao = linhas::chave(*bd.rsSecoes, 3);
    const QString tipo = secao[2].toString();
    // A search that finds nothing leaves no screen to move to.
    intTelaErrada_ = 0;
    if (tipo == u"IP")
        return procuraTelaErradaIP(avancando, mover);

    const QString doSecao = QStringLiteral("SELECT * FROM Respostas WHERE CodLicao = ? AND CodSecao = ? AND TipoSecao = ?")
                            + kOrdemRespostas;
    const auto livro = bd.dbLivro->OpenDynaset(doSecao, secao);
    const auto aluno = bd.dbAluno->OpenDynaset(doSecao, secao);
    QList<PosicaoResposta> respostas;
    for (; !livro->Eof(); livro->MoveNext())
        respostas << posicao(*livro);

    const int passo = avancando ? 1 : -1;
    for (int i = inicioBuscaErrada(respostas, avancando) + passo; i >= 0 && i < respostas.size(); i += passo) {
        const PosicaoResposta& r = respostas[i];
        aluno->FindFirst(kCriterioResposta, {r[0], r[1], r[2], r[3]});
        if (!aluno->NoMatch() && !errada(*aluno))
            continue;
        // An answer on the screen shown is redone there; one without a screen cannot be.
        if (TelaDaResposta(qint16(secao[0].toInt()), qint16(secao[1].toInt()), tipo, qint16(r[0]), qint16(r[1]),
                           qint16(r[2]), qint16(r[3])) ||
            intTelaDaResposta_ == 0)
            continue;
        intTelaErrada_ = intTelaDaResposta_;
        return true;
    }
    return false;
}

// Where the ordinary search starts: the answer rsRespostas stands on when it lies on the screen
// shown; else the screen's last (forward) or first (back) answer; a screen without answers
// stands before its question's first answer.
int TelasSecao::inicioBuscaErrada(const QList<PosicaoResposta>& respostas, bool avancando)
{
    ModBD& bd = app_.bd;
    const QVariantList secao = linhas::chave(*bd.rsSecoes, 3);
    const auto naTela = [&](const PosicaoResposta& r) {
        return TelaDaResposta(qint16(secao[0].toInt()), qint16(secao[1].toInt()), secao[2].toString(), qint16(r[0]),
                              qint16(r[1]), qint16(r[2]), qint16(r[3]));
    };
    db::Recordset& atual = *bd.rsRespostas;
    if (atual.onRow() && linhas::chave(atual, 3) == secao) {
        const int i = int(respostas.indexOf(posicao(atual)));
        if (i >= 0 && naTela(respostas[i]))
            return i;
    }
    int primeira = -1, ultima = -1;
    for (int i = 0; i < respostas.size(); ++i)
        if (naTela(respostas[i])) {
            if (primeira < 0)
                primeira = i;
            ultima = i;
        }
    if (primeira >= 0)
        return avancando ? ultima : primeira;
    const int questao = bd.rsQuestoes->intValue(QStringLiteral("CodQuestao"));
    const auto k = std::find_if(respostas.begin(), respostas.end(),
                                [&](const PosicaoResposta& r) { return r[0] >= questao; });
    const int indice = int(k - respostas.begin());
    return avancando ? indice - 1 : indice;
}

// In a branching section the search goes question by question: forward in number order, or to
// the path's next question after a choice; back in number order, or (mover) back along the
// student's path. A question already examined ends the search: a path that leads back to it
// would otherwise be walked for ever.
bool TelasSecao::procuraTelaErradaIP(bool avancando, bool mover)
{
    ModBD& bd = app_.bd;
    EstadoCorrecao& s = correcao_;
    const QVariantList secao = linhas::chave(*bd.rsSecoes, 3);
    const auto questoes = bd.dbLivro->OpenDynaset(
        QStringLiteral("SELECT * FROM Questoes WHERE CodLicao = ? AND CodSecao = ? AND TipoSecao = ? ORDER BY CodQuestao"),
        secao);
    questoes->FindFirst(QStringLiteral("CodQuestao = ?"), {bd.rsQuestoes->value(QStringLiteral("CodQuestao"))});
    if (questoes->NoMatch())
        return false;
    const QString modo = s.strModoCorrecaoAtual;
    const QString daQuestao =
        QStringLiteral("SELECT * FROM Respostas WHERE CodLicao = ? AND CodSecao = ? AND TipoSecao = ? AND CodQuestao = ?")
        + kOrdemRespostas;
    QSet<int> examinadas;
    for (bool primeira = true;; primeira = false) {
        const int q = questoes->intValue(QStringLiteral("CodQuestao"));
        examinadas.insert(q);
        const QVariantList chaveQuestao = secao + QVariantList{q};
        const auto livro = bd.dbLivro->OpenDynaset(daQuestao, chaveQuestao);
        const auto aluno = bd.dbAluno->OpenDynaset(daQuestao, chaveQuestao);
        for (; !livro->Eof(); livro->MoveNext()) {
            const PosicaoResposta r = posicao(*livro);
            aluno->FindFirst(kCriterioResposta, {r[0], r[1], r[2], r[3]});
            if (primeira) {
                // The question shown must be done before the search goes on from it.
                if (avancando && aluno->NoMatch())
                    return false;
                continue;
            }
            if (TelaDaResposta(qint16(secao[0].toInt()), qint16(secao[1].toInt()), secao[2].toString(), qint16(r[0]),
                               qint16(r[1]), qint16(r[2]), qint16(r[3])) ||
                intTelaDaResposta_ == 0)
                continue;
            const bool achou = modo == u"MS" || (!aluno->NoMatch() && errada(*aluno)) ||
                               (aluno->NoMatch() && livro->doubleValue(QStringLiteral("MaxPontosResposta")) != 0);
            if (achou) {
                intTelaErrada_ = intTelaDaResposta_;
                return true;
            }
        }

        // The next question to examine.
        int proxima = 0;
        if (!avancando && mover) {
            const QList<qint16>& caminho = s.vetQuestoesIP;
            int k = int(caminho.size()) - 1;
            while (k >= 1 && caminho[k] != q)
                --k;
            proxima = k >= 1 ? caminho[k - 1] : (caminho.size() > 1 ? caminho.last() : 0);
            s.QuestaoDesvio = qint16(proxima);
        } else if (avancando && modo == u"MS") {
            proxima = s.QuestaoDesvio;
        } else {
            if (avancando)
                questoes->MoveNext();
            else
                questoes->MovePrevious();
            if (questoes->Eof() || questoes->Bof())
                return false;
            continue;
        }
        if (proxima == 0 || examinadas.contains(proxima))
            return false;
        questoes->FindFirst(QStringLiteral("CodQuestao = ?"), {proxima});
        if (questoes->NoMatch())
            return false;
    }
}

} // namespace pel
