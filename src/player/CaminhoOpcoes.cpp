// The branch path of a branching section when an answer is erased: the questions that a wrong
// choice of the answer led to must be answered again, so the student's rows of each go, along
// the path as far as it goes, the deepest first. Reads the lesson and the student's rows by
// queries of their own: the shared cursors stay where their users left them.
#include "player/CaminhoOpcoes.h"

#include "core/ModBD.h"
#include "correction/LimpezaAluno.h"
#include "database/Database.h"

#include <QDebug>
#include <QSet>

namespace pel {

namespace {

QVariantList chaveDe(const db::Recordset& rs, int n)
{
    QVariantList k;
    for (int i = 0; i < n; ++i)
        k << rs.value(QLatin1String(kCamposChave[i]));
    return k;
}

const QString kOrdemOpcoes = QStringLiteral(" ORDER BY CodQuestao, CodBloco, CodExercicio, CodResposta, CodOpcao");

// One walk along the option paths: the questions it went through and judged are its own.
class Caminhada {
public:
    explicit Caminhada(ModBD& bd) : bd_(bd) {}

    // From the answer behind the object (recursivo: from the first answer of the screen).
    void apaga(int tela, const QString& nome, int indice, bool recursivo)
    {
        QVariantList chave = chaveInicial(tela, nome, indice, recursivo);
        if (chave.isEmpty())
            return;
        if (secao_.isEmpty())
            secao_ = chave.mid(0, 3);
        visitadas_.insert(chave.at(3).toInt());
        for (;;) {
            std::unique_ptr<db::Recordset> opcao = opcaoSeguida(chave, recursivo);
            if (!opcao)
                return;
            const int alvo = opcao->intValue(QStringLiteral("Caminho"));
            const QVariantList secao = chave.mid(0, 3);
            if (visitadas_.contains(alvo)) {
                qWarning().noquote() << "option path turns back to question" << alvo << "of section"
                                     << secao.at(1).toInt() << "- the erase walks it once";
                return;
            }
            visitadas_.insert(alvo);
            auto resposta = bd_.dbAluno->OpenDynaset(
                QStringLiteral("SELECT * FROM Respostas WHERE %1 ORDER BY CodBloco, CodExercicio, CodResposta")
                    .arg(condicaoChave(4)),
                secao + QVariantList{alvo});
            if (resposta->Eof()) {
                // The student never answered the question the path leads to: the walk ends there.
                chave = secao + QVariantList{alvo} + chave.mid(4);
                if (!temOpcao(chave))
                    return;
                continue;
            }
            if (!entrouPorErro(secao, alvo))
                return;
            auto vinculo = bd_.dbLivro->OpenDynaset(
                QStringLiteral("SELECT CodTela FROM RespostasPreenchemObjetos WHERE %1 ORDER BY CodBloco, "
                               "CodExercicio, CodResposta")
                    .arg(condicaoChave(4)),
                secao + QVariantList{alvo});
            // The questions beyond the target first; a target without an answer link (its items are
            // options only) has no screen to start from and is erased alone.
            if (!vinculo->Eof())
                apaga(vinculo->intValue(QStringLiteral("CodTela")), nome, indice, true);
            apagaQuestao(secao + QVariantList{alvo});
            return;
        }
    }

    // Whether the student came to question Q of the section through a wrong choice.
    bool entrouPorErro(const QVariantList& secao, int questao)
    {
        db::Database& aluno = *bd_.dbAluno;
        const QString daSecao = condicaoChave(3);
        auto anterior = aluno.OpenDynaset(
            QStringLiteral("SELECT * FROM Opcoes WHERE %1 AND Caminho = ?").arg(daSecao) + kOrdemOpcoes,
            secao + QVariantList{questao});
        if (anterior->Eof())
            return false;
        const int p = anterior->intValue(QStringLiteral("CodQuestao"));
        auto acima1 = aluno.OpenDynaset(
            QStringLiteral("SELECT 1 FROM Opcoes WHERE %1 AND CodQuestao = ? AND CodOpcao > 1").arg(daSecao),
            secao + QVariantList{p});
        if (acima1->Eof()) {
            // Only first options taken in P: the question is judged one step further back.
            auto livro = bd_.dbLivro->OpenDynaset(
                QStringLiteral("SELECT CodQuestao FROM Opcoes WHERE %1 AND Caminho = ?").arg(daSecao) + kOrdemOpcoes,
                secao + QVariantList{questao});
            if (livro->Eof())
                return false;
            const int antes = livro->intValue(QStringLiteral("CodQuestao"));
            if (julgadas_.contains(antes)) {
                qWarning().noquote() << "option path turns back to question" << antes << "of section"
                                     << secao.at(1).toInt() << "- taken as not entered through a wrong choice";
                return false;
            }
            julgadas_.insert(antes);
            return entrouPorErro(secao, antes);
        }
        auto resposta = aluno.OpenDynaset(
            QStringLiteral("SELECT ConteudoResposta1 FROM Respostas WHERE %1 AND CodQuestao = ? ORDER BY CodBloco, "
                           "CodExercicio, CodResposta")
                .arg(daSecao),
            secao + QVariantList{p});
        auto acima2 = aluno.OpenDynaset(
            QStringLiteral("SELECT 1 FROM Opcoes WHERE %1 AND CodQuestao = ? AND CodOpcao > 2").arg(daSecao),
            secao + QVariantList{p});
        QString criterio = QStringLiteral("%1 AND CodQuestao = ? AND StatusOpcao = 0").arg(daSecao);
        QVariantList valores = secao + QVariantList{p};
        if (!acima2->Eof()) {
            // The wrong option with the student's own text, compared as a value.
            criterio += QStringLiteral(" AND ConteudoOpcao = ?");
            valores << (resposta->Eof() ? QVariant() : resposta->value(QStringLiteral("ConteudoResposta1")));
        }
        auto errada =
            bd_.dbLivro->OpenDynaset(QStringLiteral("SELECT Caminho FROM Opcoes WHERE ") + criterio + kOrdemOpcoes, valores);
        return !errada->Eof() && errada->intValue(QStringLiteral("Caminho")) == questao;
    }

private:
    QVariantList chaveInicial(int tela, const QString& nome, int indice, bool recursivo)
    {
        std::unique_ptr<db::Recordset> rs;
        if (recursivo)
            rs = bd_.dbLivro->OpenDynaset(QStringLiteral("SELECT * FROM RespostasPreenchemObjetos WHERE CodTela = ? "
                                                         "ORDER BY CodQuestao, CodBloco, CodExercicio, CodResposta"),
                                          {tela});
        else
            rs = bd_.dbLivro->OpenDynaset(
                QStringLiteral("SELECT * FROM %1 WHERE CodTela = ? AND NomeObjeto = ? AND IndiceObjeto = ?")
                    .arg(nome == u"MultiplaEscolha" ? QStringLiteral("OpcoesPreenchemObjetos")
                                                    : QStringLiteral("RespostasPreenchemObjetos")),
                {tela, nome, indice});
        return rs->Eof() ? QVariantList{} : chaveDe(*rs, 7);
    }

    bool temOpcao(const QVariantList& chave)
    {
        return !bd_.dbAluno->OpenDynaset(QStringLiteral("SELECT 1 FROM Opcoes WHERE ") + condicaoChave(7), chave)->Eof();
    }

    // The student's option of the answer whose branch is followed: the wrong one taken (of several,
    // the one with the student's text when the answer was not right); a first call stops at a right
    // choice, a recursive one follows it on.
    std::unique_ptr<db::Recordset> opcaoSeguida(const QVariantList& chave, bool recursivo)
    {
        db::Database& aluno = *bd_.dbAluno;
        const QString daResposta = QStringLiteral("SELECT * FROM Opcoes WHERE %1 AND StatusOpcao %2 ORDER BY CodOpcao");
        auto errada = aluno.OpenDynaset(daResposta.arg(condicaoChave(7), QStringLiteral("= 0")), chave);
        if (errada->Eof()) {
            if (!recursivo)
                return nullptr;
            auto certa = aluno.OpenDynaset(daResposta.arg(condicaoChave(7), QStringLiteral("<> 0")), chave);
            return certa->Eof() ? nullptr : std::move(certa);
        }
        auto terceira =
            bd_.dbLivro->OpenDynaset(QStringLiteral("SELECT 1 FROM Opcoes WHERE %1 AND CodOpcao = 3").arg(condicaoChave(7)),
                                     chave);
        if (terceira->Eof())
            return errada;
        auto resposta = aluno.OpenDynaset(QStringLiteral("SELECT * FROM Respostas WHERE ") + condicaoChave(7), chave);
        if (resposta->Eof() || resposta->boolValue(QStringLiteral("CertoErrado")))
            return errada;
        const QString texto = resposta->text(QStringLiteral("ConteudoResposta1"));
        for (; !errada->Eof(); errada->MoveNext())
            if (errada->text(QStringLiteral("ConteudoOpcao")) == texto)
                return errada;
        qWarning().noquote() << "no wrong option of the answer holds the student's text; its branch is not followed";
        return nullptr;
    }

    // Every row of the question: its options, answers, exercises, blocks and the question row.
    void apagaQuestao(const QVariantList& questao)
    {
        for (const char* t : {"Opcoes", "Respostas", "Exercicios", "Blocos", "Questoes"})
            bd_.dbAluno->Execute(QStringLiteral("DELETE FROM %1 WHERE %2").arg(QLatin1String(t), condicaoChave(4)), questao);
    }

public:
    QVariantList secao_; // the section walked, once the walk found its start

private:
    ModBD& bd_;
    QSet<int> visitadas_; // the questions the walk went through
    QSet<int> julgadas_;  // the questions judged one step back
};

} // namespace

CaminhoOpcoes::CaminhoOpcoes(ModBD& bd) : bd_(bd) {}

void CaminhoOpcoes::ApagaCaminhoOpcoes(int tela, const QString& nome, int indice, bool recursivo)
{
    db::Database& aluno = *bd_.dbAluno;
    emTransacao(aluno, [&] {
        Caminhada caminho(bd_);
        caminho.apaga(tela, nome, indice, recursivo);
        // The questions it erased leave print rows that print nothing.
        if (!caminho.secao_.isEmpty())
            apagaImpressaoOrfa(aluno, caminho.secao_);
    });
}

bool CaminhoOpcoes::PercorreCaminhoOpcoes(qint16 questao, qint16 bloco, qint16 exercicio)
{
    Q_UNUSED(bloco)
    Q_UNUSED(exercicio)
    const db::Recordset* ex = bd_.rsExercicios.get();
    if (!ex || !ex->onRow())
        return false;
    const QVariantList secao = chaveDe(*ex, 3);
    if (questao == 0)
        questao = qint16(ex->intValue(QStringLiteral("CodQuestao")));
    return Caminhada(bd_).entrouPorErro(secao, questao);
}

} // namespace pel
