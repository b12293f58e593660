// The gap text corrected in the real exercise player on the sample course: the student types
// into the gaps, the player's correction object corrects the screen (the toolbar command and
// Enter that starts it reach it through the player), and the answer is recorded in the student's
// database with its tries and key, marked beside the gap and answered by the message box, which
// keeps off the gap it speaks of.
#include "session/SecaoLacunas.h"

#include "base/Twips.h"
#include "base/Wait.h"
#include "canvas/ObjCheck.h"
#include "core/ModMsg.h"
#include "core/frmMensagem.h"
#include "correction/Correcao.h"
#include "items/Tracejado.h"
#include "items/TracejadoCorrecao.h"
#include "player/frmExercicios.h"
#include "widgets/RichLabel.h"

#include <QApplication>
#include <QScreen>
#include <QTest>

#include <memory>

namespace pel::test {
namespace {

class GapCorrectionTest : public SecaoLacunas {
protected:
    // What the box that answered a try showed: its text, and its place and the gap line's in
    // twips on the screen; and the player's current control as the box showed.
    struct CaixaVista {
        QString texto;
        QRect caixa, linha, atual;
        bool vista = false;
    };
    // Types the try into the line's gap and has the screen corrected; the box that answers it is
    // read as it shows, then closed with its button (a box that does not wait is read once the
    // run yields).
    CaixaVista tentativa(frmExercicios* p, Tracejado* linha, const QString& texto, bool porEnter = true)
    {
        auto vista = std::make_shared<CaixaVista>();
        respostas_->actions << [vista, linha, p](frmMensagem& b) {
            vista->vista = true;
            vista->atual = p->controleAtual();
            vista->texto = b.MensagemRtf->text();
            vista->caixa = twipsOf(&b);
            vista->linha = pixelsToTwips(QRect(linha->mapToGlobal(QPoint(0, 0)), linha->size()));
            QTest::mouseClick(b.Button1, Qt::LeftButton);
        };
        digita(linha, 1, texto);
        if (porEnter)
            corrige(p);
        else
            p->clsCorrecao->CorrigeRespostas();
        EXPECT_TRUE(waitUntil([&] { return vista->vista; }, 3000)) << "no box answered " << texto.toStdString();
        return *vista;
    }

    // The student's answer row of exercise e of the section (answer 1).
    QVariantMap resposta(int exercicio)
    {
        const auto linhas = linhasAluno(
            "SELECT * FROM Respostas WHERE CodLicao = 2 AND CodSecao = 3 AND TipoSecao = 'FI' AND CodQuestao = 1 "
            "AND CodBloco = 1 AND CodExercicio = ? AND CodResposta = 1",
            {exercicio});
        EXPECT_EQ(linhas.size(), 1);
        return linhas.value(0);
    }

    // The box that answered the try is gone: the student clicks back into the gap and types its
    // text anew over the old one.
    void retipa(frmExercicios* p, GapBox* caixa, const QString& texto)
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        p->activateWindow();
        QApplication::processEvents();
        clica(caixa);
        tecla(35); // End
        for (int i = 0; i < 8; ++i)
            tecla(8); // Backspace
        QTest::keyClicks(caixa, texto);
    }

    // Enter in the gap that has the focus, as the student checks a line.
    void corrige(frmExercicios* p)
    {
        QWidget* foco = p->window()->focusWidget();
        ASSERT_TRUE(foco);
        QTest::keyClick(foco, Qt::Key_Return);
    }
};

TEST_F(GapCorrectionTest, RightAtTheFirstTryIsRecordedWithItsKeyMarkedAndGreen)
{
    frmExercicios* p = abreLacunas();
    ASSERT_TRUE(p);
    Tracejado* linha = p->objetos.Tracejado[1];
    digita(linha, 1, "is");
    corrige(p);

    const QVariantMap r = resposta(1);
    EXPECT_TRUE(r.value("CertoErrado").toBool());
    EXPECT_EQ(r.value("ConteudoResposta1").toString(), "This [is] my father.");
    EXPECT_TRUE(r.value("ConteudoResposta2").isNull());
    EXPECT_EQ(r.value("Gabarito").toString(), "This [is] my father.");
    EXPECT_FLOAT_EQ(r.value("PontosResposta").toFloat(), 1.0f);
    EXPECT_FALSE(r.value("AcertoParcial").toBool());

    EXPECT_TRUE(linha->Corrigido());
    EXPECT_EQ(linha->ResultadoCorrecao(), 0);
    EXPECT_EQ(linha->box(linha->gapNumbers()[0])->textColor(), itemcolor::Green);
    EXPECT_EQ(p->objetos.Check1[1]->Caption(), "A");
    EXPECT_TRUE(p->objetos.Check1[1]->isVisible());
    EXPECT_EQ(p->estadoCorrecao.sngPercentItem, 100.f);
    EXPECT_FALSE(p->objetos.Tracejado[2]->Corrigido()) << "the empty line waits";
}

TEST_F(GapCorrectionTest, PartlyRightShowsMessage139WithItsErrorsAndAWrongSecondTryIsRecordedAsTyped)
{
    frmExercicios* p = abreLacunas();
    ASSERT_TRUE(p);
    Tracejado* linha = p->objetos.Tracejado[2];
    GapBox* caixa = linha->box(linha->gapNumbers()[0]);
    const CaixaVista vista = tentativa(p, linha, "parnts");
    const QString m139 = TextoMensagem(*app, 139, CatalogoSistema);
    ASSERT_FALSE(m139.isEmpty());
    EXPECT_TRUE(vista.texto.startsWith(m139)) << vista.texto.toStdString();
    EXPECT_GT(vista.texto.size(), m139.size() + 2) << "a line names the kind of error found";
    QVariantMap r = resposta(2);
    EXPECT_FALSE(r.value("CertoErrado").toBool());
    EXPECT_EQ(r.value("ConteudoResposta1").toString(), "They are my [parnts].");
    EXPECT_EQ(linha->ChanceCorrecao(), 2);
    EXPECT_FALSE(linha->Corrigido());
    EXPECT_EQ(caixa->text(), "par#nts") << "the missing letter marked";
    // The letter left out is told as missing, not as a wrong letter, and painted in that kind's colour.
    const gapcheck::ErrorKinds tipos(*app->bd.dbMensagens, app->geral.strIdioma);
    EXPECT_TRUE(vista.texto.contains(tipos.descricao(2))) << vista.texto.toStdString();
    EXPECT_FALSE(vista.texto.contains(tipos.descricao(1))) << vista.texto.toStdString();
    EXPECT_EQ(std::optional<quint32>(caixa->charColor(3)), tipos.cor(2)) << "the # of the letter left out";
    EXPECT_FALSE(p->objetos.Check1[2]->isVisible());

    // The second try is wrong: the text typed is kept as the second try, and the key is shown.
    retipa(p, caixa, "xyz");
    ASSERT_EQ(caixa->text(), "xyz");
    auto segunda = std::make_shared<CaixaVista>();
    respostas_->actions << [segunda](frmMensagem& b) {
        segunda->vista = true;
        segunda->texto = b.MensagemRtf->text();
        QTest::mouseClick(b.Button1, Qt::LeftButton);
    };
    corrige(p);
    r = resposta(2);
    EXPECT_FALSE(r.value("CertoErrado").toBool());
    EXPECT_EQ(r.value("ConteudoResposta2").toString(), "xyz");
    EXPECT_EQ(linha->ChanceCorrecao(), 3);
    ASSERT_TRUE(waitUntil([&] { return segunda->vista; }, 3000));
    EXPECT_TRUE(segunda->texto.startsWith(TextoMensagem(*app, 192, CatalogoSistema))) << segunda->texto.toStdString();
}

// A partly right try comes back in overwrite mode with its first letter selected: the word typed
// over it replaces letter by letter from that first letter, and the retry is judged on it.
TEST_F(GapCorrectionTest, ARetryTypedOverTheSelectedFirstLetterReplacesItLetterByLetter)
{
    frmExercicios* p = abreLacunas();
    ASSERT_TRUE(p);
    Tracejado* linha = p->objetos.Tracejado[2];
    GapBox* caixa = linha->box(linha->gapNumbers()[0]);
    tentativa(p, linha, "parnts");
    ASSERT_EQ(caixa->text(), "par#nts");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    p->activateWindow();
    ASSERT_TRUE(waitUntil([&] { return !p->estadoCorrecao.blnCorrigindo(); }, 3000));
    ASSERT_TRUE(linha->property("Overwrite").toBool());
    ASSERT_EQ(caixa->selStart(), 0);
    ASSERT_EQ(caixa->selLength(), 1) << "the first letter selected";

    QTest::keyClicks(caixa, "parents");
    EXPECT_EQ(caixa->text(), "parents");
    corrige(p);
    ASSERT_TRUE(waitUntil([&] { return linha->Corrigido(); }, 5000)) << caixa->text().toStdString();
    const QVariantMap r = resposta(2);
    EXPECT_EQ(r.value("ConteudoResposta2").toString(), "They are my [parents].");
    EXPECT_TRUE(r.value("CertoErrado").toBool());
}

// A gap given back for its second try with its wrong letter marked "#" is not judged while the
// mark is left: checking it again, by Enter or by the toolbar's check behind message 139, spends
// no try and records nothing, and the word once fixed is the second try.
TEST_F(GapCorrectionTest, AMarkLeftInTheGapIsNotTakenForTheSecondTry)
{
    frmExercicios* p = abreLacunas();
    ASSERT_TRUE(p);
    Tracejado* linha = p->objetos.Tracejado[2];
    GapBox* caixa = linha->box(linha->gapNumbers()[0]);
    bool mostrada = false;
    respostas_->actions << [&](frmMensagem&) { mostrada = true; }; // left open over the screen
    digita(linha, 1, "parnts");
    corrige(p);
    ASSERT_TRUE(waitUntil([&] { return mostrada && !p->estadoCorrecao.blnCorrigindo(); }, 5000));
    ASSERT_EQ(caixa->text(), "par#nts");
    ASSERT_EQ(linha->ChanceCorrecao(), 2);
    const QVariant pontos = resposta(2).value("PontosResposta");

    enum : int { Corrigir = 3 };
    ASSERT_TRUE(p->toolbarButtonEnabled(Corrigir));
    botaoBarra(Corrigir);
    EXPECT_FALSE(app->mensagem.blnMensagemAberta) << "the check closes the message";
    clica(caixa);
    corrige(p);
    doEvents();
    QVariantMap r = resposta(2);
    EXPECT_TRUE(r.value("ConteudoResposta2").isNull()) << r.value("ConteudoResposta2").toString().toStdString();
    EXPECT_EQ(r.value("PontosResposta"), pontos);
    EXPECT_EQ(linha->ChanceCorrecao(), 2);
    EXPECT_FALSE(linha->Corrigido());
    EXPECT_TRUE(p->toolbarButtonEnabled(Corrigir)) << "the gap still waits for its second try";

    retipa(p, caixa, "parents");
    corrige(p);
    ASSERT_TRUE(waitUntil([&] { return linha->Corrigido(); }, 5000)) << caixa->text().toStdString();
    r = resposta(2);
    EXPECT_EQ(r.value("ConteudoResposta2").toString(), "They are my [parents].");
    EXPECT_TRUE(r.value("CertoErrado").toBool());
}

TEST_F(GapCorrectionTest, AWrongAnswerShowsMessage192AndARightCopyEarnsThirtyPercent)
{
    frmExercicios* p = abreLacunas();
    ASSERT_TRUE(p);
    Tracejado* linha = p->objetos.Tracejado[2];
    const CaixaVista vista = tentativa(p, linha, "xy");
    const QString m192 = TextoMensagem(*app, 192, CatalogoSistema);
    ASSERT_FALSE(m192.isEmpty());
    EXPECT_TRUE(vista.texto.startsWith(m192)) << vista.texto.toStdString();
    EXPECT_TRUE(vista.texto.endsWith("=> They are my parents.")) << "the key, its markers gone";
    EXPECT_EQ(linha->ChanceCorrecao(), 3);
    EXPECT_TRUE(linha->box(linha->gapNumbers()[0])->text().isEmpty()) << "emptied for the copy";
    QVariantMap r = resposta(2);
    EXPECT_FALSE(r.value("CertoErrado").toBool());
    EXPECT_EQ(r.value("ConteudoResposta1").toString(), "They are my [xy].");

    digita(linha, 1, "parents");
    corrige(p);
    r = resposta(2);
    EXPECT_TRUE(r.value("CertoErrado").toBool());
    EXPECT_EQ(r.value("ConteudoResposta2").toString(), "They are my [parents].");
    EXPECT_TRUE(r.value("Copiou").toBool());
    EXPECT_TRUE(r.value("AcertoParcial").toBool());
    EXPECT_NEAR(r.value("PontosResposta").toDouble(), 0.3, 1e-6);
    EXPECT_EQ(linha->box(linha->gapNumbers()[0])->textColor(), itemcolor::Orange);
    EXPECT_EQ(p->objetos.Check1[2]->Caption(), "B");
    EXPECT_TRUE(p->objetos.Check1[2]->isVisible());
}

TEST_F(GapCorrectionTest, ThePlayerTellsTheBoxWhereTheAnswerFieldAndTheCoverLie)
{
    frmExercicios* p = abreLacunas();
    ASSERT_TRUE(p);
    Tracejado* linha = p->objetos.Tracejado[2];
    // Corrected as the check button corrects: the key-up of an Enter would look for the next
    // item to answer while the box is up, and make that one current.
    const CaixaVista vista = tentativa(p, linha, "xy", false);
    // While its box shows, the corrected line is the current control, in twips from the player's
    // top left.
    EXPECT_EQ(vista.atual, pixelsToTwips(QRect(linha->mapTo(p, QPoint(0, 0)), linha->size())));
    EXPECT_EQ(p->posicaoTampao(), QPoint(570, 7005));
    EXPECT_EQ(p->telas.TipoQuestao(), "EL");
    EXPECT_TRUE(p->CameFrom().isEmpty());
    EXPECT_FALSE(p->tmrMsgEstAtivo());
    p->tmrMsgEst.setEnabled(true);
    EXPECT_TRUE(p->tmrMsgEstAtivo()) << "the encouragement box's timer runs";
    p->paraTmrMsgEst();
    EXPECT_FALSE(p->tmrMsgEst.enabled());
}

TEST_F(GapCorrectionTest, TheBoxOverTheExerciseScreenKeepsOffTheGapItSpeaksOf)
{
    frmExercicios* p = abreLacunas();
    ASSERT_TRUE(p);
    ASSERT_EQ(app->forms.find(QStringLiteral("frmExercicios")), p);
    // The second line lies where a box centred on the screen would cover it.
    Tracejado* linha = p->objetos.Tracejado[2];
    const CaixaVista vista = tentativa(p, linha, "xy");
    ASSERT_TRUE(vista.vista);
    QRect centrada = vista.caixa;
    centrada.moveCenter(pixelsToTwips(QRect(QPoint(0, 0), p->screen()->geometry().size())).center());
    EXPECT_TRUE(centrada.intersects(vista.linha)) << "the case does not test the move";
    EXPECT_FALSE(vista.caixa.intersects(vista.linha))
        << "box at " << vista.caixa.y() << " to " << vista.caixa.bottom() << ", the line at " << vista.linha.y()
        << " to " << vista.linha.bottom();
}

TEST_F(GapCorrectionTest, AWrongCopyEndsTheLineWithTheKeyRecordedAndTheWrongMark)
{
    frmExercicios* p = abreLacunas();
    ASSERT_TRUE(p);
    Tracejado* linha = p->objetos.Tracejado[1];
    digita(linha, 1, "xy");
    corrige(p);
    ASSERT_EQ(linha->ChanceCorrecao(), 3);
    digita(linha, 1, "at");
    corrige(p);

    const QVariantMap r = resposta(1);
    EXPECT_FALSE(r.value("CertoErrado").toBool());
    EXPECT_EQ(r.value("Gabarito").toString(), "[is]");
    EXPECT_FLOAT_EQ(r.value("PontosResposta").toFloat(), 0.f);
    EXPECT_TRUE(linha->Corrigido());
    EXPECT_EQ(linha->ResultadoCorrecao(), 2);
    EXPECT_EQ(linha->box(linha->gapNumbers()[0])->text(), "is");
    EXPECT_EQ(linha->box(linha->gapNumbers()[0])->textColor(), itemcolor::Red);
    EXPECT_EQ(p->objetos.Check1[1]->Caption(), "C");
    EXPECT_TRUE(p->objetos.Check1[1]->isVisible());
}

// The near-black pixels of a gap box as the screen shows it (what was last painted there, not a
// fresh drawing): its text is coloured, so such pixels are a caret.
int pixelsEscuros(GapBox* caixa)
{
    doEvents();
    QWidget* janela = caixa->window();
    const QPoint em = caixa->mapTo(janela, QPoint(0, 0));
    const QImage imagem =
        janela->screen()->grabWindow(janela->winId(), em.x(), em.y(), caixa->width(), caixa->height()).toImage();
    int escuros = 0;
    for (int y = 0; y < imagem.height(); ++y)
        for (int x = 0; x < imagem.width(); ++x)
            escuros += qGray(imagem.pixel(x, y)) < 60 ? 1 : 0;
    return escuros;
}

// A corrected gap can no longer be typed in: once its line is corrected, and after a click on it,
// the focus is on the next open line and the corrected gap shows no caret.
TEST_F(GapCorrectionTest, ACorrectedGapShowsNoCaretAndTheFocusGoesOn)
{
    frmExercicios* p = abreLacunas();
    ASSERT_TRUE(p);
    p->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(p));
    Tracejado* linha = p->objetos.Tracejado[1];
    GapBox* corrigida = linha->box(linha->gapNumbers()[0]);
    GapBox* proxima = p->objetos.Tracejado[2]->box(p->objetos.Tracejado[2]->gapNumbers()[0]);
    digita(linha, 1, "is");
    corrige(p);
    ASSERT_TRUE(linha->Corrigido());

    for (const bool clicada : {false, true}) {
        SCOPED_TRACE(clicada ? "clicked" : "corrected");
        if (clicada)
            clica(corrigida);
        waitUntil([] { return false; }, 300);
        EXPECT_TRUE(proxima->hasFocus()) << "the focus is on " << (QApplication::focusWidget()
                                              ? QApplication::focusWidget()->objectName().toStdString() : "nothing");
        EXPECT_FALSE(corrigida->hasFocus());
        EXPECT_EQ(pixelsEscuros(corrigida), 0) << "the corrected gap draws a caret";
    }
}

} // namespace
} // namespace pel::test
