// The section's running score on the exercise player: the gradable answers of the section
// counted or summed from the lesson database, the student's right answers from the student
// database, both shown in the four score labels on the right of the window and the right
// points stored in the student's section row.
#include "base/Colors.h"
#include "base/TiposSecao.h"
#include "base/Format.h"
#include "core/App.h"
#include "database/Database.h"
#include "player/LeituraJogador.h"
#include "player/MensagemGuardada.h"
#include "player/ValorGuardado.h"
#include "player/PontuacaoSecao.h"
#include "player/TelasSecao.h"
#include "correction/CorrecaoHost.h"
#include "scoreboard/CaminhoIP.h"
#include "widgets/FxControls.h"

namespace pel {

namespace {


// Count mode (one per answer) or points mode, by the section's kind and its Tabela flag. The
// points line's title follows the same split.
bool modoContagem(const QString& tipo, bool tabela)
{
    if (ehTeste(tipo))
        return tabela;
    return tipo == u"WP" || tipo == u"FI";
}

// The value of the query's one column; no row or a null gives 0.
float valorConsulta(db::Database& banco, const QString& sql, const QVariantList& chave, const QString& coluna)
{
    auto rs = banco.OpenDynaset(sql, chave);
    if (rs->Eof())
        return 0;
    return float(rs->doubleValue(coluna));
}

// The section's gradable answers: the answers of questions and exercises that are not free,
// of exercises that are not examples.
QString consultaGradaveis(const QString& agregado)
{
    return QStringLiteral("SELECT %1 AS TotalRespostas FROM Questoes AS q "
                          "JOIN Blocos AS b ON b.CodLicao = q.CodLicao AND b.CodSecao = q.CodSecao AND "
                          "b.TipoSecao = q.TipoSecao AND b.CodQuestao = q.CodQuestao "
                          "JOIN Exercicios AS e ON e.CodLicao = b.CodLicao AND e.CodSecao = b.CodSecao AND "
                          "e.TipoSecao = b.TipoSecao AND e.CodQuestao = b.CodQuestao AND e.CodBloco = b.CodBloco "
                          "JOIN Respostas AS r ON r.CodLicao = e.CodLicao AND r.CodSecao = e.CodSecao AND "
                          "r.TipoSecao = e.TipoSecao AND r.CodQuestao = e.CodQuestao AND r.CodBloco = e.CodBloco AND "
                          "r.CodExercicio = e.CodExercicio "
                          "WHERE q.CodLicao = ? AND q.CodSecao = ? AND q.TipoSecao = ? AND q.IndicaLivre = 0 AND "
                          "e.IndicaLivre = 0 AND e.IndicaExemplo = 0")
        .arg(agregado);
}

// The student's right points: answered rows that are right, partly right or copied.
const QString kSomaPontosCorretos =
    QStringLiteral("SELECT SUM(PontosResposta) AS TotalPontosCorretas FROM Respostas "
                   "WHERE CodLicao = ? AND CodSecao = ? AND TipoSecao = ? AND ConteudoResposta1 IS NOT NULL AND "
                   "(CertoErrado <> 0 OR AcertoParcial <> 0 OR Copiou <> 0)");

// A points text: "#0.00". With a decimal comma, "0" for nothing and no decimals when they are
// "00" (3 points read 3, 2,5 read 2,50); with a decimal point it stays as formatted (3.00).
QString textoPontos(float valor)
{
    QString texto = formatSingle(valor, QStringLiteral("#0.00"));
    if (!texto.contains(u','))
        return texto;
    if (!(valor > 0))
        return QStringLiteral("0");
    if (texto.endsWith(QStringLiteral(",00")))
        texto.chop(3);
    return texto;
}

// A percentage: its plain text, two decimals when it has any, with either decimal separator (a
// plain text with a decimal point would run to seven digits in the small percentage label).
QString textoPercentual(float valor)
{
    const QString texto = numberText(double(valor), QLocale(), true);
    if (texto.contains(QLocale().decimalPoint()))
        return formatSingle(valor, QStringLiteral("##0.00"));
    return texto;
}

} // namespace

PontuacaoSecao::PontuacaoSecao(App& app, EstadoCorrecao& correcao, TelasSecao& telas, Janela janela)
    : app_(app), correcao_(correcao), telas_(telas), janela_(std::move(janela))
{
}

void PontuacaoSecao::ligaRotulos(FxLabel* fxlblPtsSecao, FxLabel* fxlblTotPtsSec, FxLabel* fxlblPerc,
                                 FxLabel* fxlblTotPerc)
{
    fxlblPtsSecao_ = fxlblPtsSecao;
    fxlblTotPtsSec_ = fxlblTotPtsSec;
    fxlblPerc_ = fxlblPerc;
    fxlblTotPerc_ = fxlblTotPerc;
}

void PontuacaoSecao::ContaRespostas()
{
    ModBD& bd = app_.bd;
    const db::Recordset& secao = *bd.rsSecoes;
    const QString tipo = secao.text(QStringLiteral("TipoSecao"));
    const bool contagem = modoContagem(tipo, secao.boolValue(QStringLiteral("Tabela")));
    const QVariantList chave = {secao.value(QStringLiteral("CodLicao")), secao.value(QStringLiteral("CodSecao")),
                                tipo};
    correcao_.blnModoPontos = !contagem;

    // A branching section counts the questions of the student's road only, as the score board
    // does: the branch not taken is no part of the total.
    const QList<qint16> questoesCaminho = tipo == u"IP" ? QuestoesDoCaminhoIP(app_, chave) : QList<qint16>{};
    const auto caminho = [&](const QString& coluna) {
        return tipo == u"IP" ? FiltroQuestoes(questoesCaminho, coluna) : QString();
    };

    // Only the main thread shows a section's score.
    static ValorGuardado<std::pair<QString, QVariantList>, float> gradaveis;
    const QString gradaveisSql = consultaGradaveis(contagem ? QStringLiteral("COUNT(r.CodResposta)")
                                                            : QStringLiteral("SUM(r.MaxPontosResposta)")) +
                                 caminho(QStringLiteral("q.CodQuestao"));
    sngTotalRespostas_ = gradaveis.valor(bd.dbLivro, {gradaveisSql, chave}, [&] {
        return valorConsulta(*bd.dbLivro, gradaveisSql, chave, QStringLiteral("TotalRespostas"));
    });

    QString corretas = kSomaPontosCorretos;
    if (contagem && (tipo == u"PT" || tipo == u"PL"))
        corretas = QStringLiteral("SELECT COUNT(CodResposta) AS TotalPontosCorretas FROM Respostas "
                                  "WHERE CodLicao = ? AND CodSecao = ? AND TipoSecao = ? AND "
                                  "((CertoErrado <> 0 AND ConteudoResposta1 IS NOT NULL) OR "
                                  "(CertoErrado = 0 AND ConteudoResposta1 IS NULL AND Gabarito = '0'))");
    else if (contagem && tipo != u"FI")
        corretas = QStringLiteral("SELECT COUNT(CodResposta) AS TotalPontosCorretas FROM Respostas "
                                  "WHERE CodLicao = ? AND CodSecao = ? AND TipoSecao = ? AND "
                                  "ConteudoResposta1 IS NOT NULL AND CertoErrado <> 0");
    corretas += caminho(QStringLiteral("CodQuestao"));
    correcao_.sngPontosCorretos = valorConsulta(*bd.dbAluno, corretas, chave, QStringLiteral("TotalPontosCorretas"));

    ColocaPercent(correcao_.sngPontosCorretos, 0);
}

QString PontuacaoSecao::ColocaPercent(float pgsngTotCorretas, float psngPercentual)
{
    ModBD& bd = app_.bd;
    for (FxLabel* l : {fxlblPtsSecao_, fxlblTotPtsSec_, fxlblTotPerc_})
        l->show();
    fxlblPerc_->hide();
    for (FxLabel* l : {fxlblPtsSecao_, fxlblTotPtsSec_, fxlblPerc_, fxlblTotPerc_})
        l->setBackColor(rgb(197, 255, 231));

    const QString certos = textoPontos(pgsngTotCorretas);
    const QString total = textoPontos(sngTotalRespostas_);
    db::Recordset& aluno = *bd.rsSecoesAluno;
    if (!aluno.Eof() && !aluno.NoMatch() && aluno.onRow()) {
        // Mostly the points stored after the last answer: writing them again would change nothing
        // in the file but cost a write and make every cursor on it read again.
        const QVariant guardados = aluno.value(QStringLiteral("PontosSecao"));
        if (guardados.isNull() || float(guardados.toDouble()) != pgsngTotCorretas) {
            aluno.Edit();
            aluno.setValue(QStringLiteral("PontosSecao"), pgsngTotCorretas);
            aluno.Update();
        }
    }
    fxlblTotPtsSec_->setCaption(certos + QStringLiteral(" / ") + total);

    const db::Recordset& secao = *bd.rsSecoes;
    const QString tipo = secao.text(QStringLiteral("TipoSecao"));
    QString texto;
    db::Recordset* livro = app_.msg.rsMsgLivro.get();
    // The words of the score line, the same on the whole screen. Only the main thread shows them.
    static MensagemGuardada palavras;
    const int tela = bd.intTelaAtual;
    if (palavras.mensagem(livro, modoContagem(tipo, secao.boolValue(QStringLiteral("Tabela"))) ? 160 : 154, tela,
                          texto))
        fxlblPtsSecao_->setCaption(texto);
    if (palavras.mensagem(livro, 165, tela, texto))
        fxlblPerc_->setCaption(texto);

    const QString percentual = textoPercentual(psngPercentual);
    if (psngPercentual == 0) {
        fxlblTotPerc_->setCaption(QString());
        fxlblPerc_->hide();
    } else {
        fxlblPerc_->show();
        fxlblTotPerc_->setCaption(percentual + QStringLiteral("%"));
    }

    // A redo of the wrong answers that leaves none wrong ends the redo. Its message stays on the
    // line through the guidance the same correction writes next (see ExibeMsgCorrecao).
    telas_.setIntTelaFimRefaz(0);
    if (pgsngTotCorretas == sngTotalRespostas_ && janela_.refazErro()) {
        if (mensagem(app_.msg.rsMsgSistema.get(), 131, texto)) {
            janela_.ColocaMsg(texto);
            telas_.setIntTelaFimRefaz(bd.intTelaAtual);
        }
        auto linha = bd.rsSecoesAluno->Clone();
        linha->setIndex(QStringLiteral("PrimaryKey"));
        linha->Seek(QStringLiteral("="), {secao.value(QStringLiteral("CodLicao")),
                                          secao.value(QStringLiteral("CodSecao")), tipo});
        if (!linha->NoMatch()) {
            linha->Edit();
            linha->setValue(QStringLiteral("RefazErro"), false);
            linha->Update();
        }
    }
    janela_.atualizaImpressao();
    return percentual;
}

} // namespace pel
