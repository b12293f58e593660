// The score of a branching section through the real windows: only the questions of the road the
// student took count, on the player and on the score board, and the board shows the same figures
// to the same student in a fresh program. Lessons 1 and 3 of the sample course: "Which way?" (a
// choice of two places, both right, each leading to one question of its own) and "Weekend plans"
// (a wrong choice leads through a remedial question, the right one past it).
#include "session/SessaoIP.h"

#include "base/Wait.h"
#include "items/Tracejado.h"
#include "scoreboard/ModSSB.h"
#include "scoreboard/frmSSB.h"
#include "widgets/FxControls.h"

#include <QTest>

namespace pel::test {
namespace placarip {

constexpr int kPlacar = 12;

class PlacarIPTest : public SessaoIP {
protected:
    void escreve(const QString& palavra)
    {
        const QList<Tracejado*> linhas = elementos(player()->objetos.Tracejado);
        ASSERT_EQ(linhas.size(), 1);
        digita(linhas.first(), 1, palavra);
        corrige();
    }
    // The board's row of a section: total, right, wrong, available and percentage; empty when
    // the section has no row.
    QString linhaDoPlacar(int secao) const
    {
        const frmSSB* b = placar();
        for (int r = 1; b && r <= moduloSSB(*app).intQtdLinhasSSB && r <= frmSSB::kLinhas; ++r)
            if (b->NomeSecSSB[r]->property("Tag").toString() == QString::number(secao))
                return QStringList{b->LblTotPontosSecao[r]->Caption(), b->LblPontosSecCorrect[r]->Caption(),
                                   b->LblPontosSecWrong[r]->Caption(), b->LblPontosSecDisponiv[r]->Caption(),
                                   b->LblPercSecCorrect[r]->Caption()}
                    .join(u' ');
        return {};
    }
};

// Each road walked to its end, every step by the student: the player's points and the board's row
// count the questions of that road; one road also in a fresh program, from another section's
// board, where the whole table is worked out again from the student's file.
TEST_F(PlacarIPTest, ABranchingSectionCountsTheRoadTakenOnly)
{
    enum Passo { Escolhe, Marca, Escreve };
    struct Caso {
        const char* nome;
        int licao;
        QList<std::pair<Passo, const char*>> passos; // each answered, then the next step
        QString pontos;                              // the player's points, "right / total"
        int total, certos, errados;                  // the board's row, nothing left available
        bool reabre;
    };
    const Caso casos[] = {
        {"the library's road, all right", 1, {{Escolhe, "The library"}, {Marca, "T"}}, "30.00 / 30.00", 30, 30, 0, true},
        {"the park's road, all right", 1, {{Escolhe, "The park"}, {Marca, "T"}}, "30.00 / 30.00", 30, 30, 0, false},
        {"the library's road, its question wrong", 1, {{Escolhe, "The library"}, {Marca, "F"}}, "15.00 / 30.00", 30, 15, 15,
         false},
        {"a wrong choice and its remedial question", 3,
         {{Escolhe, "A book"}, {Marca, "T"}, {Escreve, "football"}, {Marca, "T"}}, "30.00 / 40.00", 40, 30, 10, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        if (&c != casos)
            novaSessao();
        frmExercicios* p = abreSecao(c.licao, "Exercises", 2);
        ASSERT_TRUE(p);
        ASSERT_EQ(app->menu.TipoSecaoAtual, "IP");
        for (const auto& [passo, texto] : c.passos) {
            ASSERT_FALSE(placarAberto());
            if (passo == Escolhe)
                escolhe(QString::fromLatin1(texto));
            else if (passo == Marca)
                marca(QString::fromLatin1(texto));
            else
                escreve(QString::fromLatin1(texto));
            if (HasFatalFailure())
                return;
            p->AvancaPagina_Click();
        }
        ASSERT_TRUE(placarAberto()) << "the road ends at the score board";
        EXPECT_EQ(p->fxlblTotPtsSec->Caption().toStdString(), c.pontos.toStdString());
        const QString linha = QStringLiteral("%1 %2 %3 0 ").arg(c.total).arg(c.certos).arg(c.errados) +
                              TextoPercentualSSB(c.total, c.certos);
        EXPECT_EQ(linhaDoPlacar(2).toStdString(), linha.toStdString());
        if (!c.reabre)
            continue;

        // The same student in a fresh program: the board of the lesson's first section.
        placar()->ButtonSSB_Click(8);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        reinicia();
        respondeCaixa(2); // no return to the last screen
        ASSERT_TRUE(entra(QStringLiteral("ANA"), QString()));
        escolheLicao(c.licao);
        escolheGrupo("Exercises");
        ASSERT_TRUE(escolheSecao(1));
        botaoBarra(kPlacar);
        ASSERT_TRUE(placarAberto());
        // Closed at its road's end: what is left on a closed section's road counts as wrong, and
        // the branch not taken is no part of it.
        const QList<QVariantMap> secao =
            linhasAluno("SELECT Fechado FROM Secoes WHERE CodLicao = ? AND CodSecao = 2", {c.licao});
        ASSERT_EQ(secao.size(), 1);
        EXPECT_NE(secao[0]["Fechado"].toInt(), 0);
        EXPECT_EQ(linhaDoPlacar(2).toStdString(), linha.toStdString());
    }
}

// The road walked to its end closes the section; the board's way back to the section's first
// screen leaves the player's score button on, and it opens the board again.
TEST_F(PlacarIPTest, TheScoreButtonStaysOnAfterTheBoardGoesBackToTheStartOfAClosedSection)
{
    frmExercicios* p = abreSecao(1, "Exercises", 2);
    ASSERT_TRUE(p);
    escolhe(QStringLiteral("The library"));
    p->AvancaPagina_Click();
    marca(QStringLiteral("T"));
    p->AvancaPagina_Click();
    ASSERT_TRUE(placarAberto());
    const QList<QVariantMap> secao = linhasAluno("SELECT Fechado FROM Secoes WHERE CodLicao = 1 AND CodSecao = 2");
    ASSERT_EQ(secao.size(), 1);
    ASSERT_NE(secao[0]["Fechado"].toInt(), 0);

    placar()->ButtonSSB_Click(5);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(waitUntil([&] { return !placarAberto() && p->isVisible(); }, 5000));
    EXPECT_EQ(app->bd.intTelaAtual, p->telas.intPrimeiraTela());
    EXPECT_TRUE(p->toolbarButtonEnabled(12));
    botaoBarra(kPlacar);
    EXPECT_TRUE(waitUntil([&] { return placarAberto(); }, 5000)) << "the score button opens the board";
}

// The right option at the second try, the typed question then left with its copy asked for:
// the road is the one the player took past the remedial question, for the pending search, the
// player's points, the stored points and the board alike.
TEST_F(PlacarIPTest, ARightChoiceAtTheSecondTryKeepsItsRoadEverywhere)
{
    frmExercicios* p = linhaAposSegundaEscolha();
    ASSERT_TRUE(p);

    const QList<Tracejado*> linhas = elementos(p->objetos.Tracejado);
    ASSERT_EQ(linhas.size(), 1);
    digita(linhas.first(), 1, QStringLiteral("tennis"));
    QTest::keyClick(linhas.first()->box(linhas.first()->gapNumbers().value(0)), Qt::Key_Return);
    ASSERT_TRUE(waitUntil(
        [&] { return !linhasAluno("SELECT * FROM Respostas WHERE CodLicao = 3 AND CodSecao = 2 AND CodQuestao = 3")
                          .isEmpty(); },
        3000));
    p->AvancaPagina_Click();
    ASSERT_EQ(app->bd.intTelaAtual, 324);

    // The pending command never sends the student onto the branch she did not take.
    p->LocalizaTelaPendente();
    EXPECT_NE(p->intTelaPendente, 322);
    if (p->toolbarButtonEnabled(10))
        botaoBarra(10);
    EXPECT_NE(app->bd.intTelaAtual, 322);
    ASSERT_EQ(app->bd.intTelaAtual, 324);

    marca("T");
    p->AvancaPagina_Click();
    ASSERT_TRUE(placarAberto());
    EXPECT_EQ(p->fxlblTotPtsSec->Caption().toStdString(), "17.00 / 30.00");
    EXPECT_EQ(linhaDoPlacar(2).toStdString(), ("30 17 13 0 " + TextoPercentualSSB(30, 17)).toStdString());
    const QList<QVariantMap> secao =
        linhasAluno("SELECT PontosSecao FROM Secoes WHERE CodLicao = 3 AND CodSecao = 2");
    ASSERT_EQ(secao.size(), 1);
    EXPECT_EQ(secao[0]["PontosSecao"].toDouble(), 17.0);
}

} // namespace placarip
} // namespace pel::test
