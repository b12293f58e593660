// A timed test's limit passing while the student is answering a question box: lesson 3's test
// "Practice Test" (a limit of 30 seconds), through the real windows.
#include "session/SessaoQuestoes.h"

#include "base/Wait.h"
#include "core/ModMsg.h"
#include "core/frmMensagem.h"
#include "items/ConteudoResposta.h"
#include "items/TrueFalse.h"
#include "player/frmExercicios.h"

#include <QApplication>
#include <QTimer>

namespace pel::test {
namespace {

class AvisoTempoTest : public SessaoQuestoes {
protected:
    // The test's row in the student's database closed.
    bool testeFechado() const
    {
        const auto l = linhasAluno("SELECT Fechado FROM Secoes WHERE CodLicao = 3 AND CodSecao = 4");
        return !l.isEmpty() && l[0]["Fechado"].toInt() != 0;
    }
    // The test's typed answer of question 4 as stored.
    QString respostaDigitada() const
    {
        const auto l = linhasAluno("SELECT ConteudoResposta1 FROM Respostas WHERE CodLicao = 3 AND CodSecao = 4"
                                   " AND CodQuestao = 4");
        return l.isEmpty() ? QString() : l[0]["ConteudoResposta1"].toString();
    }
    // The box up and showing a text that holds this one.
    frmMensagem* caixaCom(const QString& trecho) const
    {
        auto* caixa = app->forms.find<frmMensagem>();
        if (!caixa || !caixa->isVisible() || caixa->isUnloaded())
            return nullptr;
        return (caixa->Mensagem->text() + caixa->MensagemRtf->text()).contains(trecho) ? caixa : nullptr;
    }
};

// The check command's question (close the test?) is up when the clock passes the limit. The
// warning waits until the student has answered: an OK given to the warning must not answer Yes to
// the question, which would close the test. The Cancel is kept, and the warning follows, once.
TEST_F(AvisoTempoTest, TheLimitPassedWhileAQuestionIsUpLeavesTheAnswerToTheStudent)
{
    frmExercicios* p = abreSecao(3, "Exercises", 4);
    ASSERT_TRUE(p);
    ASSERT_EQ(app->bd.rsSecoes->text("TipoSecao"), "PT");
    ASSERT_TRUE(app->abertura.blnCronometroAtivo && p->relogio.timerPT().enabled());
    const QList<TrueFalse*> itens = elementos(p->objetos.TrueFalse);
    ASSERT_FALSE(itens.isEmpty());
    digita(itens[0], QStringLiteral("t"));

    const QDateTime inicio = app->abertura.dteInicioTempo;
    p->relogio.setAgora([inicio] { return inicio.addSecs(31); });
    const QString pergunta = TextoMensagem(*app, 208, CatalogoSistema).section(u'@', 0, 0).trimmed();
    const QString aviso = TextoMensagem(*app, 188, CatalogoSistema).section(u'@', 0, 0).trimmed();

    // One timer ticks the clock once the question is up; another answers what the box shows then:
    // the warning with OK, the question with Cancel.
    bool tiquetaqueou = false, respondida = false, avisoSobrePergunta = false;
    QTimer relogio, estudante;
    QObject::connect(&relogio, &QTimer::timeout, [&] {
        if (!tiquetaqueou && caixaCom(pergunta)) {
            tiquetaqueou = true;
            p->relogio.TimerPT_Timer();
        }
    });
    QObject::connect(&estudante, &QTimer::timeout, [&] {
        if (!tiquetaqueou || respondida)
            return;
        if (frmMensagem* c = caixaCom(aviso)) {
            avisoSobrePergunta = true;
            QTest::mouseClick(c->Button1, Qt::LeftButton);
        } else if (frmMensagem* c = caixaCom(pergunta)) {
            respondida = true;
            QTest::mouseClick(c->Button2, Qt::LeftButton);
        }
    });
    relogio.start(20);
    estudante.start(20);
    respostas_->actions = {[](frmMensagem&) {}}; // the question is left to the timers
    ASSERT_TRUE(p->toolbarButtonEnabled(3));
    botaoBarra(3);
    relogio.stop();
    estudante.stop();
    // The timers may answer the question before the answerer sees it: its idle action must not
    // be left for the warning below, which would then wait for ever.
    respostas_->actions.clear();

    ASSERT_TRUE(tiquetaqueou) << caixasMostradas().join(" | ").toStdString();
    EXPECT_FALSE(avisoSobrePergunta) << "the warning took the question's place";
    EXPECT_TRUE(respondida);
    EXPECT_FALSE(testeFechado()) << "the test was closed without the student's OK";
    ASSERT_TRUE(player());
    EXPECT_TRUE(p->isEnabled());

    // The next tick warns, once.
    const qsizetype caixas = caixasMostradas().size();
    p->relogio.TimerPT_Timer();
    const QStringList textos = caixasMostradas().mid(caixas);
    ASSERT_EQ(textos.size(), 1) << textos.join(" | ").toStdString();
    EXPECT_TRUE(textos[0].contains(aviso)) << textos[0].toStdString();
    p->relogio.TimerPT_Timer();
    EXPECT_EQ(caixasMostradas().size(), caixas + 1) << "warned only once";
    EXPECT_FALSE(testeFechado());
}

// The limit passes while the student types the test's answer: once the warning is answered with
// OK, the keys go on into the same box, and the whole word is stored.
TEST_F(AvisoTempoTest, TypingGoesOnInTheSameBoxAfterTheWarning)
{
    frmExercicios* p = abreSecao(3, "Exercises", 4);
    ASSERT_TRUE(p);
    ASSERT_TRUE(app->abertura.blnCronometroAtivo);
    p = vaiParaQuestao(p, 4); // "We have breakfast in the ...": morning
    ASSERT_TRUE(p);
    p->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(p));
    ConteudoResposta* caixa = p->objetos.ConteudoResposta[1];
    ASSERT_TRUE(caixa);
    digita(caixa, "mor");

    const QDateTime inicio = app->abertura.dteInicioTempo;
    p->relogio.setAgora([inicio] { return inicio.addSecs(31); });
    const qsizetype antes = caixasMostradas().size();
    p->relogio.TimerPT_Timer(); // the warning, answered with OK
    ASSERT_EQ(caixasMostradas().size(), antes + 1);
    doEvents();
    QWidget* foco = QApplication::focusWidget();
    ASSERT_EQ(foco, caixa->lacuna()) << "the keys go to " << (foco ? foco->metaObject()->className() : "nothing");
    QTest::keyClicks(foco, "ning");
    EXPECT_EQ(caixa->Text(), "morning");

    botaoBarra(13); // back to the menu: the box is left and its answer stored
    ASSERT_TRUE(waitUntil([&] { return !player(); }, 5000));
    EXPECT_EQ(respostaDigitada(), "morning");
}

} // namespace
} // namespace pel::test
