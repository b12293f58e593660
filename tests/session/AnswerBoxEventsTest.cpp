// The answer boxes, gap lines and the player window through the real windows: Enter in a typed box
// that stands beside an exercise text corrects it, a double click on a corrected box or gap line
// asks whether to redo it and on Yes clears it on the screen and in the student's database, a click
// on an option's number chooses the option; the activity title, the window's title and size, and
// the timed test's clock.
#include "session/SecaoLacunas.h"

#include "base/Twips.h"
#include "base/Wait.h"
#include "core/ModMsg.h"
#include "core/frmMensagem.h"
#include "items/ConteudoResposta.h"
#include "items/MultiplaEscolha.h"
#include "items/Tracejado.h"
#include "player/LeituraJogador.h"
#include "player/frmExercicios.h"
#include "scoreboard/frmSSB.h"

#include <QApplication>
#include <QPointer>
#include <QScrollBar>
#include <QSignalSpy>
#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextEdit>
#include <QTest>

namespace pel::test {
namespace {

class AnswerBoxEventsTest : public SecaoLacunas {
protected:
    // Lesson 2's "Write the answers." screen: "My mother's mother is my ..." (grandmother) in box
    // 1, a free answer in box 2, each under its exercise text.
    frmExercicios* abreRespostasEscritas()
    {
        frmExercicios* p = vaiParaQuestao(abreSecao(2, "Exercises", 5), 2);
        if (p)
            EXPECT_GE(p->objetos.TextoExercicio.count(), 2) << "the boxes stand beside their exercise texts";
        return p;
    }

    QList<QVariantMap> respostas(int licao, int secao, int questao, int exercicio)
    {
        return linhasAluno("SELECT * FROM Respostas WHERE CodLicao = ? AND CodSecao = ? AND CodQuestao = ? AND "
                           "CodExercicio = ?",
                           {licao, secao, questao, exercicio});
    }

    ConteudoResposta* ateACopia(frmExercicios* p);
    bool julga(frmExercicios* p, const char* texto);
    static float trintaPorCento(const ConteudoResposta* caixa)
    {
        return le(caixa, "PontuacaoMaxima").toFloat() * 30 / 100;
    }

    bool algumaCaixaCom(const QString& texto) const
    {
        for (const QString& t : caixasMostradas())
            if (t.contains(texto))
                return true;
        return false;
    }
};

TEST_F(AnswerBoxEventsTest, EnterInATypedBoxBesideAnExerciseTextCorrectsIt)
{
    frmExercicios* p = abreRespostasEscritas();
    ASSERT_TRUE(p);
    ConteudoResposta* caixa = p->objetos.ConteudoResposta[1];
    ASSERT_EQ(caixa->ModoCorrecao(), "EL");
    digita(caixa, "grandmother");
    QTest::keyClick(caixa->lacuna(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return caixa->Corrigido(); }, 5000)) << caixasMostradas().join(" | ").toStdString();
    EXPECT_FALSE(algumaCaixaCom("438")) << caixasMostradas().join(" | ").toStdString();
    const QList<QVariantMap> linhas = respostas(2, 5, 2, 1);
    ASSERT_EQ(linhas.size(), 1);
    EXPECT_NE(linhas[0]["CertoErrado"].toInt(), 0);
    // The exercise's text no longer plays on a click once its answer is corrected.
    EXPECT_FALSE(p->objetos.TextoExercicio[1]->AudioHabilitado());
}

// Wrong tries until the key is shown to be copied; the student presses Enter while that box is up
// (the key reaches the answer box under it), closes it, and copies the key with a slip. The
// one-line box takes no line break from that Enter: neither its text nor the stored copy has one.
TEST_F(AnswerBoxEventsTest, EnterWhileTheKeysBoxIsUpLeavesNoLineBreakInAOneLineBox)
{
    frmExercicios* p = abreRespostasEscritas();
    ASSERT_TRUE(p);
    ConteudoResposta* caixa = p->objetos.ConteudoResposta[1];
    ASSERT_LE(le(caixa, "Height").toInt(), 630) << "a one-line box";
    const QString copia = QStringLiteral("type it in");
    for (int tentativa = 0; tentativa < 4 && !algumaCaixaCom(copia); ++tentativa) {
        respostas_->actions << [&](frmMensagem& b) {
            if (b.Mensagem->text().contains(copia) || b.MensagemRtf->text().contains(copia))
                QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : caixa->lacuna(),
                                Qt::Key_Return);
            QTest::mouseClick(b.Button1, Qt::LeftButton);
        };
        // Each try is typed anew over the last one, whose marked letters the correction will not judge.
        clica(caixa->lacuna());
        QTest::keyClick(caixa->lacuna(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(caixa->lacuna(), "grandmuther");
        QTest::keyClick(caixa->lacuna(), Qt::Key_Return);
        ASSERT_TRUE(waitUntil([&] { return !p->estadoCorrecao.blnCorrigindo() && !app->mensagem.blnMensagemAberta; },
                              5000));
    }
    ASSERT_TRUE(algumaCaixaCom(copia)) << caixasMostradas().join(" | ").toStdString();
    respostas_->actions.clear();
    EXPECT_FALSE(caixa->Text().contains(u'\n') || caixa->Text().contains(u'\r')) << caixa->Text().toStdString();

    // The copy is typed over the whole marked text, which the box takes in overwrite mode.
    clica(caixa->lacuna());
    QTest::keyClick(caixa->lacuna(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(caixa->lacuna(), "grandmothar");
    QTest::keyClick(caixa->lacuna(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return caixa->Corrigido() && !p->estadoCorrecao.blnCorrigindo(); }, 5000))
        << caixasMostradas().join(" | ").toStdString();
    const QList<QVariantMap> linhas = respostas(2, 5, 2, 1);
    ASSERT_EQ(linhas.size(), 1);
    for (const char* campo : {"ConteudoResposta1", "ConteudoResposta2"}) {
        const QString valor = linhas[0][campo].toString();
        EXPECT_FALSE(valor.contains(u'\n') || valor.contains(u'\r')) << campo << ": " << valor.toStdString();
    }
    EXPECT_EQ(linhas[0]["ConteudoResposta2"].toString(), "grandmothar");
}

// A sentence longer than the free box's one line wraps in the box: the box shows whole lines, the
// line being typed on among them, never a line cut across at its top.
TEST_F(AnswerBoxEventsTest, ALongSentenceInAOneLineBoxShowsWholeLines)
{
    frmExercicios* p = abreRespostasEscritas();
    ASSERT_TRUE(p);
    ConteudoResposta* caixa = p->objetos.ConteudoResposta[2];
    ASSERT_TRUE(caixa->Livre());
    digita(caixa, "My family is big: two brothers, my parents and a sister who lives far away.");
    QTextEdit* texto = caixa->lacuna();
    ASSERT_GT(texto->verticalScrollBar()->value(), 0) << "the sentence wrapped past the box's line";
    auto linhasInteiras = [&](const char* quando) {
        const QRect topo = texto->cursorRect(texto->cursorForPosition(QPoint(1, 0)));
        EXPECT_GE(topo.top(), 0) << quando << ": the line at the box's top is whole";
        const QRect cursor = texto->cursorRect();
        EXPECT_GE(cursor.top(), 0) << quando;
        EXPECT_LE(cursor.bottom(), texto->viewport()->height()) << quando << ": the caret's line shows whole";
    };
    linhasInteiras("typed");
    QTest::keyClick(texto, Qt::Key_Up);
    linhasInteiras("a line up");
    QTest::keyClick(texto, Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(texto->verticalScrollBar()->value(), 0) << "back at the first line";
    EXPECT_EQ(caixa->Text(), "My family is big: two brothers, my parents and a sister who lives far away.");
}

// A long free answer (299 letters) put back into its one-line box when the student comes back to
// the screen shows its first line whole and nothing of the next: the top of the second line no
// longer shows between it and the baseline.
TEST_F(AnswerBoxEventsTest, ALongAnswerPutBackShowsNoLineCutAcross)
{
    frmExercicios* p = abreRespostasEscritas();
    ASSERT_TRUE(p);
    const int tela = app->bd.intTelaAtual;
    QString longa;
    while (longa.size() < 299)
        longa += QStringLiteral("My family lives in a big house near the park. ");
    longa.truncate(299);
    digita(p->objetos.ConteudoResposta[2], longa);
    ASSERT_TRUE(waitUntil([&] { return respostas(2, 5, 2, 2).value(0)["ConteudoResposta1"].toString() == longa; },
                          5000));
    botaoBarra(1);
    ASSERT_TRUE(waitUntil([&] { return app->bd.intTelaAtual != tela; }, 5000));
    botaoBarra(4);
    ASSERT_TRUE(waitUntil([&] { return app->bd.intTelaAtual == tela && !p->blnLoadTela(); }, 5000));
    ConteudoResposta* caixa = p->objetos.ConteudoResposta[2];
    ASSERT_EQ(caixa->Text(), longa);
    QTextEdit* texto = caixa->lacuna();
    ASSERT_GT(texto->verticalScrollBar()->maximum(), 0) << "the answer wraps";

    // The rows from the first line that does not show whole down to the box's bottom hold the
    // box's background only.
    const QImage imagem = texto->viewport()->grab().toImage();
    const int altura = texto->viewport()->height();
    const int deslocamento = texto->verticalScrollBar()->value();
    int cortada = altura;
    for (QTextBlock bloco = texto->document()->begin(); bloco.isValid() && cortada == altura; bloco = bloco.next()) {
        const qreal topoBloco = texto->document()->documentLayout()->blockBoundingRect(bloco).top() - deslocamento;
        for (int i = 0; i < bloco.layout()->lineCount(); ++i) {
            const QTextLine linha = bloco.layout()->lineAt(i);
            if (qRound(topoBloco + linha.y() + linha.height()) > altura) {
                cortada = std::max(0, qRound(topoBloco + linha.y()));
                break;
            }
        }
    }
    ASSERT_GT(cortada, 0) << "the first line shows whole";
    const QRgb fundo = texto->palette().color(QPalette::Base).rgb();
    int tinta = 0;
    for (int y = cortada; y < imagem.height(); ++y)
        for (int x = 0; x < imagem.width(); ++x)
            tinta += imagem.pixel(x, y) != fundo;
    EXPECT_EQ(tinta, 0) << "pixels of a line cut across show under row " << cortada << " of " << altura;
}

// A close first try gives the box back with the wrong letter marked "#" and message 139 over the
// screen. Checking again before the letter is fixed, with the toolbar's check behind the message
// or with Enter, spends no try and records nothing: the mark is the program's, not the student's
// text. The word once fixed is judged as the second try.
TEST_F(AnswerBoxEventsTest, AMarkLeftInTheBoxIsNotTakenForTheSecondTry)
{
    frmExercicios* p = abreRespostasEscritas();
    ASSERT_TRUE(p);
    ConteudoResposta* caixa = p->objetos.ConteudoResposta[1];
    bool mostrada = false;
    respostas_->actions << [&](frmMensagem&) { mostrada = true; }; // left open over the screen
    digita(caixa, "grandmothr");
    QTest::keyClick(caixa->lacuna(), Qt::Key_Return);
    const EstadoCorrecao& s = p->estadoCorrecao;
    ASSERT_TRUE(waitUntil([&] { return mostrada && !s.blnCorrigindo() && !s.blnCorrecaoEmCurso; }, 5000));
    ASSERT_EQ(caixa->Text(), "grandmoth#r");
    ASSERT_TRUE(app->mensagem.blnMensagemAberta);
    QList<QVariantMap> linhas = respostas(2, 5, 2, 1);
    ASSERT_EQ(linhas.size(), 1);
    const QVariant pontos = linhas[0]["PontosResposta"];

    enum : int { Corrigir = 3, Proxima = 4 };
    ASSERT_TRUE(p->toolbarButtonEnabled(Corrigir));
    botaoBarra(Corrigir);
    EXPECT_FALSE(app->mensagem.blnMensagemAberta) << "the check closes the message";
    QTest::keyClick(caixa->lacuna(), Qt::Key_Return);
    doEvents();
    linhas = respostas(2, 5, 2, 1);
    ASSERT_EQ(linhas.size(), 1);
    EXPECT_TRUE(linhas[0]["ConteudoResposta2"].isNull()) << linhas[0]["ConteudoResposta2"].toString().toStdString();
    EXPECT_EQ(linhas[0]["PontosResposta"], pontos);
    EXPECT_EQ(caixa->Text(), "grandmoth#r");
    EXPECT_FALSE(caixa->Corrigido());
    EXPECT_TRUE(p->toolbarButtonEnabled(Corrigir)) << "the box still waits for its second try";
    EXPECT_FALSE(p->toolbarButtonEnabled(Proxima));

    QTest::keyClick(caixa->lacuna(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(caixa->lacuna(), "grandmother");
    QTest::keyClick(caixa->lacuna(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return caixa->Corrigido(); }, 5000)) << caixa->Text().toStdString();
    linhas = respostas(2, 5, 2, 1);
    ASSERT_EQ(linhas.size(), 1);
    EXPECT_EQ(linhas[0]["ConteudoResposta2"].toString(), "grandmother");
    EXPECT_NE(linhas[0]["CertoErrado"].toInt(), 0);
    EXPECT_NE(linhas[0]["AcertoParcial"].toInt(), 0);
}

// A close first try, then a second try still close: the key is shown to be copied, for 30 % of the
// box's points. Returns the box, with its row holding those points.
ConteudoResposta* AnswerBoxEventsTest::ateACopia(frmExercicios* p)
{
    ConteudoResposta* caixa = p->objetos.ConteudoResposta[1];
    EXPECT_TRUE(julga(p, "grandmuther"));
    EXPECT_EQ(caixa->Text(), "grandm#ther");
    EXPECT_TRUE(julga(p, "grandmather"));
    EXPECT_TRUE(caixasMostradas().last().contains("type it in")) << caixasMostradas().last().toStdString();
    const QList<QVariantMap> linhas = respostas(2, 5, 2, 1);
    EXPECT_EQ(linhas.size(), 1);
    if (linhas.size() == 1)
        EXPECT_FLOAT_EQ(linhas[0]["PontosResposta"].toFloat(), trintaPorCento(caixa));
    EXPECT_FALSE(caixa->Corrigido());
    return caixa;
}

bool AnswerBoxEventsTest::julga(frmExercicios* p, const char* texto)
{
    ConteudoResposta* caixa = p->objetos.ConteudoResposta[1];
    clica(caixa->lacuna());
    QTest::keyClick(caixa->lacuna(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(caixa->lacuna(), texto);
    QTest::keyClick(caixa->lacuna(), Qt::Key_Return);
    const EstadoCorrecao& s = p->estadoCorrecao;
    const bool parado = waitUntil(
        [&] { return !s.blnCorrigindo() && !s.blnCorrecaoEmCurso && !app->mensagem.blnMensagemAberta; }, 5000);
    if (parado)
        EXPECT_TRUE(s.correcoes.invariantesQuebradas().isEmpty())
            << s.correcoes.invariantesQuebradas().join("; ").toStdString();
    return parado;
}

// The key copied right keeps the 30 %: recorded right, partly right and copied.
TEST_F(AnswerBoxEventsTest, AKeyCopiedRightKeepsThirtyPercentOfThePoints)
{
    frmExercicios* p = abreRespostasEscritas();
    ASSERT_TRUE(p);
    ConteudoResposta* caixa = ateACopia(p);
    ASSERT_FALSE(HasFailure());
    ASSERT_TRUE(julga(p, "grandmother"));
    ASSERT_TRUE(caixa->Corrigido()) << caixa->Text().toStdString();
    const QList<QVariantMap> linhas = respostas(2, 5, 2, 1);
    ASSERT_EQ(linhas.size(), 1);
    EXPECT_FLOAT_EQ(linhas[0]["PontosResposta"].toFloat(), trintaPorCento(caixa));
    for (const char* campo : {"CertoErrado", "AcertoParcial", "Copiou"})
        EXPECT_NE(linhas[0][campo].toInt(), 0) << campo;
}

// The score board opened while the key waits to be copied closes the box first, as leaving it
// does: the key is put in, recorded wrong and copied with no points. Back from the board the box
// stays closed: no copy is taken afterwards, so the screen and the row cannot part.
TEST_F(AnswerBoxEventsTest, TheBoardOpenedBeforeTheCopyClosesTheBoxWithTheKeyAndNoPoints)
{
    frmExercicios* p = abreRespostasEscritas();
    ASSERT_TRUE(p);
    ConteudoResposta* caixa = ateACopia(p);
    ASSERT_FALSE(HasFailure());

    botaoBarra(12);
    ASSERT_TRUE(placar() && placar()->isVisible());
    EXPECT_TRUE(caixa->Corrigido());
    EXPECT_EQ(caixa->Text(), "grandmother");
    QList<QVariantMap> linhas = respostas(2, 5, 2, 1);
    ASSERT_EQ(linhas.size(), 1);
    EXPECT_FLOAT_EQ(linhas[0]["PontosResposta"].toFloat(), 0);
    EXPECT_EQ(linhas[0]["CertoErrado"].toInt(), 0);
    EXPECT_NE(linhas[0]["Copiou"].toInt(), 0);

    placar()->ButtonSSB_Click(2);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(placar());
    ASSERT_TRUE(p->isVisible());
    EXPECT_TRUE(caixa->Corrigido());
    EXPECT_FALSE(caixa->isEnabled() && !caixa->Locked()) << "the box takes no copy any more";
    julga(p, "grandmother");
    linhas = respostas(2, 5, 2, 1);
    ASSERT_EQ(linhas.size(), 1);
    EXPECT_FLOAT_EQ(linhas[0]["PontosResposta"].toFloat(), 0);
    EXPECT_EQ(linhas[0]["CertoErrado"].toInt(), 0);
}

// A box left by Next while its key waits to be copied is closed with the key put in, wrong and
// with no points. The dot that fills an emptied box so that it can be judged, like the marked text
// a close try leaves, is the program's, not a try of the student's: the tries she typed stay the
// ones recorded.
TEST_F(AnswerBoxEventsTest, ABoxLeftBeforeItsCopyKeepsTheStudentsTries)
{
    struct Caso {
        const char* nome;
        QList<const char*> tentativas;
        const char* primeira;
        const char* segunda; // null: no second try
    };
    const QList<Caso> casos{
        {"wrong at once", {"house"}, "house", nullptr},
        {"close twice", {"grandmuther", "grandmather"}, "grandmuther", "grandmather"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        if (&caso != &casos.first())
            novaSessao();
        frmExercicios* p = abreRespostasEscritas();
        ASSERT_TRUE(p);
        const int tela = app->bd.intTelaAtual;
        QPointer<ConteudoResposta> caixa = p->objetos.ConteudoResposta[1];
        for (const char* t : caso.tentativas)
            ASSERT_TRUE(julga(p, t));
        ASSERT_TRUE(caixasMostradas().last().contains("type it in")) << caixasMostradas().last().toStdString();
        ASSERT_FALSE(caixa->Corrigido());

        ASSERT_TRUE(p->toolbarButtonEnabled(4));
        botaoBarra(4); // the section's last screen: on to the score board
        ASSERT_TRUE(waitUntil([&] { return app->bd.intTelaAtual != tela || placar(); }, 10000))
            << caixasMostradas().join(" | ").toStdString();
        if (caixa)
            EXPECT_EQ(caixa->Text().toStdString(), "grandmother");
        const QList<QVariantMap> linhas = respostas(2, 5, 2, 1);
        ASSERT_EQ(linhas.size(), 1);
        const QVariantMap& r = linhas[0];
        EXPECT_EQ(r["ConteudoResposta1"].toString().toStdString(), caso.primeira);
        if (caso.segunda)
            EXPECT_EQ(r["ConteudoResposta2"].toString().toStdString(), caso.segunda);
        else
            EXPECT_TRUE(r["ConteudoResposta2"].isNull()) << r["ConteudoResposta2"].toString().toStdString();
        EXPECT_EQ(r["CertoErrado"].toInt(), 0);
        EXPECT_FLOAT_EQ(r["PontosResposta"].toFloat(), 0);
        EXPECT_EQ(r["Gabarito"].toString().toStdString(), "grandmother");
    }
}

TEST_F(AnswerBoxEventsTest, ADoubleClickOnACorrectedBoxAsksAndOnYesClearsIt)
{
    frmExercicios* p = abreRespostasEscritas();
    ASSERT_TRUE(p);
    ConteudoResposta* caixa = p->objetos.ConteudoResposta[1];
    digita(caixa, "grandmother");
    QTest::keyClick(caixa->lacuna(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return caixa->Corrigido(); }, 5000));
    ASSERT_TRUE(caixa->RefazResposta());

    // No: the answer, its mark and its row stay.
    qsizetype caixas = caixasMostradas().size();
    respondeCaixa(2);
    clicaDuplo(caixa->lacuna());
    ASSERT_EQ(caixasMostradas().size(), caixas + 1);
    EXPECT_TRUE(caixasMostradas().last().contains("Do you want to redo this answer?"))
        << caixasMostradas().last().toStdString();
    EXPECT_TRUE(caixa->Corrigido());
    EXPECT_EQ(caixa->Text(), "grandmother");
    EXPECT_EQ(respostas(2, 5, 2, 1).size(), 1);
    EXPECT_FALSE(p->borracha.blnApagaResposta());

    // Yes: cleared on the screen and in the database; the box takes keys and corrects again.
    caixas = caixasMostradas().size();
    respondeCaixa(1);
    clicaDuplo(caixa->lacuna());
    ASSERT_EQ(caixasMostradas().size(), caixas + 1);
    EXPECT_FALSE(caixa->Corrigido());
    EXPECT_TRUE(caixa->Text().isEmpty()) << caixa->Text().toStdString();
    EXPECT_TRUE(respostas(2, 5, 2, 1).isEmpty());
    EXPECT_FALSE(p->borracha.blnApagaResposta());
    EXPECT_FALSE(p->estadoCorrecao.blnNaoColocaFoco);
    digita(caixa, "grandmother");
    QTest::keyClick(caixa->lacuna(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return caixa->Corrigido(); }, 5000));
    EXPECT_EQ(respostas(2, 5, 2, 1).size(), 1);

    // A box not corrected yet asks nothing.
    caixas = caixasMostradas().size();
    clicaDuplo(p->objetos.ConteudoResposta[2]->lacuna());
    EXPECT_EQ(caixasMostradas().size(), caixas);
}

TEST_F(AnswerBoxEventsTest, ADoubleClickOnACorrectedGapLineAsksAndOnYesOpensItAgain)
{
    frmExercicios* p = abreLacunas();
    ASSERT_TRUE(p);
    Tracejado* linha = p->objetos.Tracejado[1]; // "This [is] my father."
    digita(linha, 1, "is");
    tecla(13);
    ASSERT_TRUE(waitUntil([&] { return linha->Corrigido(); }, 3000));
    ASSERT_EQ(respostas(2, 3, 1, 1).size(), 1);
    ASSERT_TRUE(linha->RefazResposta());

    GapBox* caixa = linha->box(linha->gapNumbers().value(0));
    const qsizetype caixas = caixasMostradas().size();
    respondeCaixa(1);
    clicaDuplo(caixa);
    ASSERT_EQ(caixasMostradas().size(), caixas + 1);
    EXPECT_FALSE(linha->Corrigido());
    EXPECT_TRUE(caixa->text().isEmpty()) << caixa->text().toStdString();
    EXPECT_TRUE(p->objetos.Check1[1]->Caption().isEmpty());
    EXPECT_TRUE(respostas(2, 3, 1, 1).isEmpty());
    EXPECT_FALSE(p->borracha.blnApagaResposta());

    // Answered again, it is corrected again.
    p->activateWindow(); // the box is gone; the student clicks back into the player
    digita(linha, 1, "is");
    tecla(13);
    ASSERT_TRUE(waitUntil([&] { return linha->Corrigido(); }, 3000)) << caixa->text().toStdString();
    EXPECT_EQ(respostas(2, 3, 1, 1).size(), 1);
}

TEST_F(AnswerBoxEventsTest, AnOptionsNumberChoosesTheOptionAndMarksItUnderThePointer)
{
    ASSERT_TRUE(entra());
    escolheLicao(1);
    escolheGrupo("Exercises");
    frmExercicios* p = escolheSecao(1);
    ASSERT_TRUE(p);
    const int antes = app->bd.intTelaAtual;
    botaoBarra(4); // "How are you?": I'm fine, thanks. / I'm ten. / I'm from Brazil.
    ASSERT_TRUE(waitUntil([&] { return app->bd.intTelaAtual != antes; }, 5000));
    p = player();
    ASSERT_TRUE(p);
    ASSERT_GE(p->objetos.NumeroME.count(), 4);
    FxRText* numero = p->objetos.NumeroME[1];
    MultiplaEscolha* opcao = p->objetos.MultiplaEscolha[1];

    QTest::mouseMove(numero, numero->rect().center());
    EXPECT_EQ(numero->ForeColor(), 0xFF0000u);

    // The click reaches the option as a click on the option itself.
    QSignalSpy cliques(opcao, &ItemControl::Click);
    QTest::mouseClick(numero, Qt::LeftButton, {}, numero->rect().center());
    EXPECT_EQ(cliques.size(), 1);
}

// The activity title counts the question shown against the section's last one.
TEST_F(AnswerBoxEventsTest, TheActivityTitleCountsToTheSectionsLastQuestion)
{
    frmExercicios* p = abreSecao(1, "Exercises", 2); // "Which way?": three questions
    ASSERT_TRUE(p);
    EXPECT_EQ(p->telas.intUltimaQuestao(), 3);
    EXPECT_TRUE(p->fxLblAtv->Caption().endsWith(" - 1/3")) << p->fxLblAtv->Caption().toStdString();
}

// Minimised, the player shows the program's title; restored, it takes its fixed size, centred.
TEST_F(AnswerBoxEventsTest, TheMinimisedPlayerShowsTheTitleAndComesBackAtItsSize)
{
    frmExercicios* p = abreSecao(1, "Exercises", 1);
    ASSERT_TRUE(p);
    p->setWindowState(Qt::WindowMinimized);
    EXPECT_EQ(p->windowTitle(), "KELU VELM 5.0");
    p->resize(300, 200);
    p->setWindowState(Qt::WindowNoState);
    EXPECT_TRUE(p->windowTitle().isEmpty());
    EXPECT_EQ(p->size(), twipsToPixels(QSize(12000, 9000)));
}

// The clock of the short timed test shows the student's time; message 188 comes once the limit is
// passed, and only once. The clock reads an injected time, so the test waits for no real minute.
TEST_F(AnswerBoxEventsTest, TheTimedTestsClockWarnsOnceWhenItsLimitIsPassed)
{
    ASSERT_TRUE(entra());
    escolheLicao(3);
    escolheGrupo("Exercises");
    respondeCaixa(1); // the clock is wanted
    frmExercicios* p = escolheSecao(4); // "Practice Test", 30 seconds
    ASSERT_TRUE(p);
    ASSERT_EQ(app->menu.TipoSecaoAtual, "PT");
    ASSERT_TRUE(app->abertura.blnCronometroAtivo && p->relogio.timerPT().enabled());
    const QDateTime inicio = app->abertura.dteInicioTempo;
    const qsizetype caixas = caixasMostradas().size();

    p->relogio.setAgora([inicio] { return inicio.addSecs(30); });
    ASSERT_TRUE(waitUntil([&] { return p->relogio.tempoTesteAluno() == "00:00:30"; }, 5000)) << p->relogio.tempoTesteAluno().toStdString();
    EXPECT_EQ(caixasMostradas().size(), caixas) << "at the limit, not past it";

    p->relogio.setAgora([inicio] { return inicio.addSecs(31); });
    ASSERT_TRUE(waitUntil([&] { return caixasMostradas().size() == caixas + 1; }, 5000));
    EXPECT_TRUE(app->abertura.blnMsgTempoPT);
    p->relogio.setAgora([inicio] { return inicio.addSecs(95); });
    ASSERT_TRUE(waitUntil([&] { return p->relogio.tempoTesteAluno() == "00:01:35"; }, 5000)) << p->relogio.tempoTesteAluno().toStdString();
    EXPECT_EQ(caixasMostradas().size(), caixas + 1) << caixasMostradas().join(" | ").toStdString();
}

} // namespace
} // namespace pel::test
