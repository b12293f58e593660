// A branching section through the real windows: lesson 3's "Weekend plans", whose first question
// sends a wrong choice to a remedial question (screen 322) and the right one past it to a typed
// question (323), which leads on to a last question (324) whose path turns back to 323.
#include "session/SessaoIP.h"

#include "base/Wait.h"
#include "core/ModMsg.h"
#include "items/Tracejado.h"
#include "scoreboard/ModSSB.h"
#include "scoreboard/frmSSB.h"
#include "widgets/FxControls.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWindow>

namespace pel::test {
namespace {

class NavegacaoIPTest : public SessaoIP {
protected:
    frmExercicios* abreIP() { return abreSecao(3, "Exercises", 2); }
    int tela() const { return app->bd.intTelaAtual; }
    int questao() const { return app->bd.rsQuestoes->intValue("CodQuestao"); }
    // A table's cases each on a new student, the first on the one the session starts with.
    frmExercicios* abreIPNovoAluno(bool primeiroCaso)
    {
        if (!primeiroCaso)
            novaSessao();
        return HasFatalFailure() ? nullptr : abreIP();
    }
    // The lesson's branching section (its section 2) reopened from the menu to redo only the wrong
    // answers, its first screen shown; null with the test failed.
    frmExercicios* refazErradas(int licao)
    {
        escolheLicao(licao);
        escolheGrupo("Exercises");
        respostas_->actions << BoxAnswerer::choose(3); // redo only the wrong ones
        frmExercicios* p = escolheSecao(2);
        EXPECT_TRUE(p) << caixasMostradas().join(" | ").toStdString();
        if (!p || !p->telas.blnRefazErro() || !waitUntil([&] { return !p->blnNavegando(); }, 3000)) {
            ADD_FAILURE() << "not in the redo of the wrong answers";
            return nullptr;
        }
        return p;
    }
    // Lesson 1's branching section taken through "The library", its question answered wrong and
    // the section finished up to the board, then left for the menu; the caption the message line
    // showed on the section's first screen is kept.
    void terminaBibliotecaErrada()
    {
        frmExercicios* p = abreSecao(1, "Exercises", 2);
        ASSERT_TRUE(p);
        ASSERT_EQ(tela(), 121);
        linhaPrimeiraTela = p->fxlblMensagem->Caption();
        escolhe("The library");
        p->AvancaPagina_Click();
        ASSERT_EQ(tela(), 123);
        marca("F"); // a library has books: wrong
        ASSERT_TRUE(waitUntil([&] { return !app->mensagem.blnMensagemAberta; }, 3000));
        for (int passo = 0; passo < 3 && !placarAberto(); ++passo)
            botaoBarra(4);
        ASSERT_TRUE(placarAberto()) << caixasMostradas().join(" | ").toStdString();
        placar()->ButtonSSB_Click(8); // the menu
        ASSERT_TRUE(waitUntil([&] { return !player(); }, 5000));
    }
    QString linhaPrimeiraTela;
    // The branching section opened from the menu after some work in another section.
    frmExercicios* abreIPDepoisDeOutra()
    {
        if (!abreSecao(3, "Exercises", 1))
            return nullptr;
        botaoBarra(13); // back to the menu
        if (!waitUntil([&] { return !player(); }, 5000))
            return nullptr;
        escolheLicao(3);
        escolheGrupo("Exercises");
        return escolheSecao(2);
    }
};

// The first question by the student's choice: where the next step lands, and the questions the
// path has passed when it gets there.
TEST_F(NavegacaoIPTest, TheChoiceDecidesTheNextQuestion)
{
    struct Caso {
        const char* nome;
        const char* escolha; // nullptr: the question is left unanswered
        QList<int> telas;    // the screens the next steps reach, the remedial answered right
        QList<qint16> caminho;
    };
    const Caso casos[] = {
        {"the right option skips the remedial question", "A ball", {323}, {0, 1, 3}},
        {"a wrong option leads to its remedial question", "A book", {322, 323}, {0, 1, 2, 3}},
        {"another wrong option of three: the path of the text chosen", "A hat", {322, 323}, {0, 1, 2, 3}},
        {"unanswered: the right option's path", nullptr, {323}, {0, 1, 3}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        frmExercicios* p = abreIPNovoAluno(&c == casos);
        ASSERT_TRUE(p);
        ASSERT_EQ(tela(), 321);
        if (c.escolha)
            escolhe(QString::fromLatin1(c.escolha));
        for (int esperada : c.telas) {
            p->AvancaPagina_Click();
            ASSERT_EQ(tela(), esperada);
            EXPECT_FALSE(p->blnNavegando());
            EXPECT_FALSE(placar());
            if (esperada == 322) {
                EXPECT_EQ(questao(), 2);
                ASSERT_EQ(elementos(p->objetos.TrueFalse).size(), 1);
                EXPECT_FALSE(p->telas.blnModoVisualizacao()) << "the student came to it by answering";
                marca("T");
            }
        }
        EXPECT_EQ(questao(), 3);
        EXPECT_EQ(elementos(p->objetos.Tracejado).size(), 1) << "the typed question's gap line is built";
        EXPECT_TRUE(elementos(p->objetos.MultiplaEscolha).isEmpty()) << "the first question's options went";
        EXPECT_EQ(p->telas.blnModoVisualizacao(), c.escolha == nullptr) << "only the unanswered path reaches it unasked";
        EXPECT_EQ(p->estadoCorrecao.vetQuestoesIP, c.caminho);
    }
}

// Back retraces the student's own path: over the remedial question when the student went
// through it, and the first screen allows no further step back.
TEST_F(NavegacaoIPTest, BackRetracesThePathTaken)
{
    frmExercicios* p = abreIP();
    ASSERT_TRUE(p);
    escolhe("A book");
    p->AvancaPagina_Click();
    ASSERT_EQ(tela(), 322);
    marca("T");
    p->AvancaPagina_Click();
    ASSERT_EQ(tela(), 323);

    // The back command, as the toolbar gives it.
    p->VoltaPagina_Click();
    EXPECT_EQ(tela(), 322);
    EXPECT_EQ(questao(), 2);
    EXPECT_EQ(elementos(p->objetos.TrueFalse).size(), 1);
    EXPECT_FALSE(p->blnNavegando());
    p->VoltaPagina_Click();
    EXPECT_EQ(tela(), 321);
    EXPECT_EQ(questao(), 1);
    EXPECT_EQ(elementos(p->objetos.MultiplaEscolha).size(), 3);
    EXPECT_FALSE(p->toolbarButtonEnabled(1)) << "the section's first screen";
    // Nothing leads to the first question: the screen stays.
    p->VoltaPaginaIP();
    EXPECT_EQ(tela(), 321);
    EXPECT_FALSE(placar());
    EXPECT_FALSE(p->blnNavegando());
}

// The student comes to the section from another one, as from the menu after any other work:
// the section holds no answer yet, so its later screens open locked until the first answer is
// written. Both tries of the first question wrong, the remedial question's box is new and
// takes its letter at once.
TEST_F(NavegacaoIPTest, AfterAnotherSectionTheRemedialBoxTakesItsLetter)
{
    frmExercicios* p = abreIPDepoisDeOutra();
    ASSERT_TRUE(p);
    ASSERT_EQ(tela(), 321);

    // As the student does it: each option clicked, then the toolbar's Next.
    for (const char* texto : {"A book", "A hat"})
        for (MultiplaEscolha* o : elementos(p->objetos.MultiplaEscolha))
            if (o->Texto() == QLatin1String(texto)) {
                clicaOpcao(o);
                ASSERT_TRUE(waitUntil([&] { return o->Corrigido() && !p->estadoCorrecao.blnCorrigindo(); }, 3000));
            }
    botaoBarra(4);
    ASSERT_EQ(tela(), 322);
    const QList<TrueFalse*> caixas = elementos(p->objetos.TrueFalse);
    ASSERT_EQ(caixas.size(), 1);
    EXPECT_FALSE(caixas[0]->Corrigido()) << "nothing was answered in it";
    EXPECT_FALSE(caixas[0]->Locked());
    digita(caixas[0], "t");
    EXPECT_EQ(caixas[0]->Default(), "T");
    const QList<QVariantMap> resposta = linhasAluno(
        "SELECT CertoErrado FROM Respostas WHERE CodLicao = 3 AND CodSecao = 2 AND CodQuestao = 2");
    ASSERT_EQ(resposta.size(), 1) << caixasMostradas().join(" | ").toStdString();
    EXPECT_NE(resposta[0]["CertoErrado"].toInt(), 0);
}

// A question the student did not come to by answering is only there to be looked at: the line
// says so, and its gap takes no letter and writes no answer, whether the path skipped an
// unanswered remedial question or nothing was answered at all.
TEST_F(NavegacaoIPTest, AQuestionReachedWithoutAnsweringIsLocked)
{
    struct Caso {
        const char* nome;
        QStringList escolhas; // the first question's tries; none: left unanswered
    };
    const Caso casos[] = {
        {"the remedial question left unanswered", {"A book", "A hat"}},
        {"nothing answered in the section", {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        frmExercicios* p = abreIPNovoAluno(&c == casos);
        ASSERT_TRUE(p);
        if (!c.escolhas.isEmpty()) {
            for (const QString& escolha : c.escolhas)
                escolhe(escolha);
            botaoBarra(4);
            ASSERT_EQ(tela(), 322);
        }
        botaoBarra(4);
        ASSERT_EQ(tela(), 323);
        ASSERT_TRUE(p->telas.blnModoVisualizacao());
        EXPECT_EQ(p->fxlblMensagem->Caption(), TextoMensagem(*app, 196, CatalogoSistema));

        const QList<Tracejado*> linhas = elementos(p->objetos.Tracejado);
        ASSERT_EQ(linhas.size(), 1);
        Tracejado* linha = linhas.first();
        EXPECT_FALSE(linha->Enabled());
        EXPECT_TRUE(linha->Corrigido()) << "shown as done, not waiting for an answer";
        digita(linha, 1, QStringLiteral("football"));
        QTest::keyClick(linha->box(linha->gapNumbers().value(0)), Qt::Key_Return);
        EXPECT_TRUE(linha->box(linha->gapNumbers().value(0))->text().isEmpty());
        EXPECT_TRUE(linhasAluno("SELECT * FROM Respostas WHERE CodLicao = 3 AND CodSecao = 2 AND CodQuestao = 3")
                        .isEmpty());
    }
}

// From a question only to be looked at, the board's row of the lesson's first section chosen and
// the board left by its back button: that section is an ordinary one, whose questions are not
// locked.
TEST_F(NavegacaoIPTest, ASectionChosenOnTheBoardAfterALockedQuestionIsNotLocked)
{
    frmExercicios* p = abreIP();
    ASSERT_TRUE(p);
    botaoBarra(4);
    ASSERT_EQ(tela(), 323);
    ASSERT_TRUE(p->telas.blnModoVisualizacao());

    botaoBarra(12);
    ASSERT_TRUE(placarAberto());
    frmSSB* b = placar();
    int linha = 0;
    for (int i = 1; i <= frmSSB::kLinhas && linha == 0; ++i)
        if (b->NomeSecSSB[i]->property("Tag").toString() == u"1")
            linha = i;
    ASSERT_NE(linha, 0);
    b->LinhaClick(linha);
    b->tmrResume_Timer();
    b->ButtonSSB_Click(2);
    ASSERT_FALSE(placar());
    ASSERT_EQ(p->telas.intSecaoAtual(), 1);
    ASSERT_NE(p->telas.strTipoSecaoAtual(), "IP");
    EXPECT_FALSE(p->telas.blnModoVisualizacao());
    EXPECT_TRUE(p->telas.invariantesQuebradas().isEmpty()) << p->telas.invariantesQuebradas().join(" | ").toStdString();
}

// A path walked to its end without a single answer, in a section opened from the menu after
// another one: the board's next-section command passes over the gap section into the test, and
// the lesson's later sections, walked on without answers, take answers on every screen.
TEST_F(NavegacaoIPTest, AfterAPathWithoutAnswersTheFollowingSectionsTakeAnswers)
{
    frmExercicios* p = abreIPDepoisDeOutra();
    ASSERT_TRUE(p);
    ASSERT_EQ(tela(), 321);
    for (int passo = 0; passo < 4 && !placarAberto(); ++passo)
        botaoBarra(4);
    ASSERT_TRUE(placarAberto());
    placar()->ButtonSSB_Click(7);
    ASSERT_EQ(tela(), 341);
    ASSERT_EQ(app->bd.rsSecoes->text("TipoSecao"), "PT");
    EXPECT_FALSE(p->telas.blnModoVisualizacao());

    // On through the test into the practice section's second screen, each board passed by its
    // next-section command.
    for (int passo = 0; passo < 10 && tela() != 352; ++passo) {
        if (placar())
            placar()->ButtonSSB_Click(7);
        else
            botaoBarra(4);
    }
    ASSERT_EQ(tela(), 352);
    ASSERT_EQ(app->bd.rsSecoes->text("TipoSecao"), "PS");
    const QList<MultiplaEscolha*> opcoes = elementos(p->objetos.MultiplaEscolha);
    ASSERT_EQ(opcoes.size(), 2);
    for (MultiplaEscolha* o : opcoes)
        EXPECT_FALSE(o->Corrigido()) << o->Texto().toStdString();
    escolhe("At night.");
    EXPECT_EQ(linhasAluno("SELECT * FROM Respostas WHERE CodLicao = 3 AND CodSecao = 5 AND CodQuestao = 2").size(),
              1);
}


// The first passage belongs to the section it was taken in. A path walked without answers is
// one; each section the steps go on into is one exactly when it is a gap or branching section
// the student has not started, and its first screen has the score board and, when a screen
// before it is left unfinished, the first unfinished screen.
TEST_F(NavegacaoIPTest, TheFirstPassageEndsWithItsSection)
{
    frmExercicios* p = abreIPDepoisDeOutra();
    ASSERT_TRUE(p);
    EXPECT_TRUE(app->abertura.blnPrimeiraPassagem);
    for (int passo = 0; passo < 4 && !placarAberto(); ++passo)
        botaoBarra(4);
    ASSERT_TRUE(placarAberto());
    EXPECT_TRUE(app->abertura.blnPrimeiraPassagem) << "nothing answered on the path";

    QStringList vistas;
    for (int passo = 0; passo < 12 && tela() != 352; ++passo) {
        const QString antes = app->bd.rsSecoes->text("TipoSecao");
        if (placar())
            placar()->ButtonSSB_Click(7);
        else
            botaoBarra(4);
        const QString tipo = app->bd.rsSecoes->text("TipoSecao");
        if (tipo == antes || placarAberto() || vistas.contains(tipo))
            continue;
        vistas << tipo;
        SCOPED_TRACE(tipo.toStdString());
        EXPECT_EQ(tela(), p->telas.intPrimeiraTela());
        EXPECT_EQ(app->abertura.blnPrimeiraPassagem, tipo == u"FI") << "no answer row: only the gap section";
        EXPECT_TRUE(p->toolbarButtonEnabled(12));
        p->LocalizaTelaPendente();
        EXPECT_EQ(p->toolbarButtonEnabled(10), p->intTelaPendente != 0 && p->intTelaPendente != tela());
    }
    EXPECT_EQ(vistas, (QStringList{"PT", "PS"})) << "the gap section is passed over";
}

// The whole path to its end: a typed answer full of characters that mean something to a query
// is stored as typed and follows the right path; the last question's path turns back to the
// typed one, so the road ends at the score board, and the board's next-section command goes on
// past the gap section into the lesson's test.
TEST_F(NavegacaoIPTest, ABadAnswerFollowsTheRightPathAndACyclicPathEndsAtTheScoreBoard)
{
    frmExercicios* p = abreIP();
    ASSERT_TRUE(p);
    escolhe("A ball");
    p->AvancaPagina_Click();
    ASSERT_EQ(tela(), 323);

    // The gap takes eight characters.
    const QString digitado = QStringLiteral("\"'*?#[ab");
    const QList<Tracejado*> linhas = elementos(p->objetos.Tracejado);
    ASSERT_EQ(linhas.size(), 1);
    digita(linhas.first(), 1, digitado);
    // Enter in the gap (the offscreen window is no longer the active one after the boxes).
    QTest::keyClick(linhas.first()->box(linhas.first()->gapNumbers().value(0)), Qt::Key_Return);
    const auto resposta = [&] {
        return linhasAluno("SELECT ConteudoResposta1, CertoErrado FROM Respostas WHERE CodLicao = 3 AND CodSecao = 2"
                           " AND CodQuestao = 3");
    };
    ASSERT_TRUE(waitUntil([&] { return !resposta().isEmpty(); }, 3000)) << caixasMostradas().join(" | ").toStdString();
    EXPECT_EQ(resposta()[0]["ConteudoResposta1"].toString(), QStringLiteral("You play [") + digitado + "] with a ball.");
    EXPECT_EQ(resposta()[0]["CertoErrado"].toInt(), 0);

    p->AvancaPagina_Click();
    ASSERT_EQ(tela(), 324) << "a typed question follows its right option whatever was typed";
    EXPECT_EQ(questao(), 4);
    marca("T");

    // Question 4's path leads back to question 3, passed on the way here: the road ends.
    p->AvancaPagina_Click();
    EXPECT_EQ(tela(), 324);
    ASSERT_TRUE(placarAberto());
    EXPECT_FALSE(p->blnNavegando());
    EXPECT_EQ(p->estadoCorrecao.vetQuestoesIP, (QList<qint16>{0, 1, 3, 4}));

    respondeCaixa(2); // the test's time limit: not now
    placar()->ButtonSSB_Click(7);
    EXPECT_FALSE(placar());
    EXPECT_EQ(app->bd.rsSecoes->intValue("CodSecao"), 4);
    EXPECT_EQ(app->bd.rsSecoes->text("TipoSecao"), "PT");
    EXPECT_EQ(tela(), 341);
    EXPECT_EQ(p->estadoCorrecao.vetQuestoesIP, (QList<qint16>{0}));
    EXPECT_FALSE(p->blnNavegando());
    EXPECT_FALSE(moduloSSB(*app).blnProximaSecaoSSB);
}

// Lesson 1's branching section taken through "The library", its question answered wrong, the
// section finished; reopened to redo only the wrong answers. The redo opens on the wrong question
// of the road taken, not on the branch never taken; its item is answered, corrected and recorded,
// and with nothing left to redo the section leaves the mode.
TEST_F(NavegacaoIPTest, RedoingTheWrongAnswersOfABranchingSectionOpensTheRoadTaken)
{
    ASSERT_NO_FATAL_FAILURE(terminaBibliotecaErrada());
    auto secao = [&] { return linhasAluno("SELECT Fechado, RefazErro FROM Secoes WHERE CodLicao = 1 AND CodSecao = 2"); };
    ASSERT_EQ(secao().size(), 1);
    ASSERT_TRUE(secao()[0]["Fechado"].toBool());

    frmExercicios* p = refazErradas(1);
    ASSERT_TRUE(p);
    EXPECT_EQ(tela(), 123) << "the wrong question of the road taken";
    const QList<TrueFalse*> itens = elementos(p->objetos.TrueFalse);
    ASSERT_EQ(itens.size(), 1);
    respondeCaixa(1); // the retry offered
    clicaDuplo(itens[0]->answerBox());
    digita(itens[0], "t");
    ASSERT_TRUE(waitUntil([&] { return itens[0]->Corrigido(); }, 3000)) << "corrected";
    const auto resposta =
        linhasAluno("SELECT CertoErrado FROM Respostas WHERE CodLicao = 1 AND CodSecao = 2 AND CodQuestao = 3");
    ASSERT_EQ(resposta.size(), 1);
    EXPECT_TRUE(resposta[0]["CertoErrado"].toBool()) << "recorded";
    ASSERT_TRUE(waitUntil([&] { return !app->mensagem.blnMensagemAberta; }, 3000));
    botaoBarra(13);
    ASSERT_TRUE(waitUntil([&] { return !player(); }, 5000));
    ASSERT_EQ(secao().size(), 1);
    EXPECT_EQ(secao()[0]["RefazErro"].toInt(), 0) << "nothing left to redo";
}

// The same section reopened to redo only the wrong answers and restarted there, on the wrong
// question: every answer goes and the student is back on the section's first screen as on a
// first passage, its choice open to answer, the message line asking for it, Back grey.
TEST_F(NavegacaoIPTest, ARestartInTheRedoOfTheWrongAnswersStartsOnTheSectionsFirstScreen)
{
    ASSERT_NO_FATAL_FAILURE(terminaBibliotecaErrada());
    frmExercicios* p = refazErradas(1);
    ASSERT_TRUE(p);
    ASSERT_EQ(tela(), 123);
    ASSERT_TRUE(waitUntil([&] { return !app->mensagem.blnMensagemAberta; }, 3000));
    respondeCaixa(1); // the restart's question: yes
    botaoBarra(9);
    ASSERT_TRUE(waitUntil([&] { return p->isEnabled() && !p->blnNavegando() && !app->mensagem.blnMensagemAberta; },
                          5000));
    const auto respostas = [&] { return linhasAluno("SELECT * FROM Respostas WHERE CodLicao = 1 AND CodSecao = 2"); };
    EXPECT_TRUE(respostas().isEmpty());
    ASSERT_EQ(tela(), 121);
    EXPECT_FALSE(p->telas.blnRefazErro());
    const QList<MultiplaEscolha*> opcoes = elementos(p->objetos.MultiplaEscolha);
    ASSERT_EQ(opcoes.size(), 2);
    for (MultiplaEscolha* o : opcoes) {
        SCOPED_TRACE(o->Texto().toStdString());
        EXPECT_FALSE(o->Corrigido());
        EXPECT_TRUE(o->isEnabled());
    }
    EXPECT_EQ(p->fxlblMensagem->Caption().toStdString(), linhaPrimeiraTela.toStdString());
    EXPECT_FALSE(p->toolbarButtonEnabled(1)) << "Back on the section's first screen";

    escolhe("The park");
    EXPECT_EQ(respostas().size(), 1) << "the choice is answered and recorded";
}

// Lesson 3's branching section with its first question's choice answered wrong to the last try,
// its road followed to the board; reopened from the menu to redo only the wrong answers. The redo
// opens on that choice, where the right option, chosen once the retry is accepted, is corrected
// and recorded right.
TEST_F(NavegacaoIPTest, RedoingTheWrongAnswersOfABranchingSectionOffersItsWrongChoiceAgain)
{
    frmExercicios* p = abreIP();
    ASSERT_TRUE(p);
    const auto escolha = [&] {
        return linhasAluno("SELECT CertoErrado FROM Respostas WHERE CodLicao = 3 AND CodSecao = 2 AND CodQuestao = 1");
    };
    // Wrong options until the question is done, its tries used up.
    for (const char* errada : {"A book", "A hat", "A book"}) {
        escolhe(QString::fromLatin1(errada));
        if (p->toolbarButtonEnabled(4))
            break;
    }
    ASSERT_EQ(escolha().size(), 1) << caixasMostradas().join(" | ").toStdString();
    ASSERT_EQ(escolha()[0]["CertoErrado"].toInt(), 0);
    for (int passo = 0; passo < 6 && !placarAberto(); ++passo) {
        if (!elementos(player()->objetos.TrueFalse).isEmpty())
            marca("T");
        for (Tracejado* linha : elementos(player()->objetos.Tracejado)) {
            digita(linha, 1, QStringLiteral("football"));
            QTest::keyClick(linha->box(linha->gapNumbers().value(0)), Qt::Key_Return);
        }
        ASSERT_TRUE(waitUntil([&] { return !app->mensagem.blnMensagemAberta; }, 3000));
        botaoBarra(4);
    }
    ASSERT_TRUE(placarAberto()) << caixasMostradas().join(" | ").toStdString();
    placar()->ButtonSSB_Click(8); // the menu
    ASSERT_TRUE(waitUntil([&] { return !player(); }, 5000));

    p = refazErradas(3);
    ASSERT_TRUE(p);
    EXPECT_EQ(tela(), 321) << "the wrong choice";
    respondeCaixa(1); // the retry offered
    clicaDuplo(elementos(p->objetos.MultiplaEscolha).value(0));
    escolhe("A ball");
    ASSERT_EQ(escolha().size(), 1);
    EXPECT_NE(escolha()[0]["CertoErrado"].toInt(), 0) << caixasMostradas().join(" | ").toStdString();
}

// The student steps on from the remedial question with F12 and, as soon as the typed question's
// gap line shows, clicks it and types the answer with its Enter, while the step that builds the
// screen has not ended: the click and keys wait in the window system's order and are handed over
// at the first turn of any event loop that finds the line shown and open to input, as a driver
// watching the screen sees it. Every letter reaches the line, the answer is judged right and Next
// is offered again.
TEST_F(NavegacaoIPTest, KeysTypedAsSoonAsTheGapLineShowsReachIt)
{
    frmExercicios* p = abreIP();
    ASSERT_TRUE(p);
    escolhe("A book");
    escolhe("A hat");
    p->AvancaPagina_Click();
    ASSERT_EQ(tela(), 322);
    marca("T");
    ASSERT_TRUE(waitUntil([&] { return p->toolbarButtonEnabled(4); }, 3000));
    const QString palavra = QStringLiteral("football");
    QWindow* janela = p->windowHandle();
    const auto posta = [janela](int tecla, const QString& texto) {
        for (QEvent::Type tipo : {QEvent::KeyPress, QEvent::KeyRelease})
            QCoreApplication::postEvent(janela, new QKeyEvent(tipo, tecla, Qt::NoModifier, texto));
    };
    QPointer<GapBox> caixa;
    QTimer vigia;
    vigia.setInterval(0);
    QObject::connect(&vigia, &QTimer::timeout, [&] {
        const QList<Tracejado*> linhas = elementos(p->objetos.Tracejado);
        GapBox* b = linhas.isEmpty() ? nullptr : linhas[0]->box(linhas[0]->gapNumbers().value(0));
        if (!b || !b->isVisible() || !b->isEnabled() || !p->isEnabled() || QApplication::activeModalWidget())
            return;
        caixa = b;
        vigia.stop();
        const QPointF onde = b->viewport()->mapTo(p, QPointF(b->viewport()->rect().center()));
        for (QEvent::Type tipo : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
            QCoreApplication::postEvent(janela, new QMouseEvent(tipo, onde, onde, p->mapToGlobal(onde), Qt::LeftButton,
                                                                tipo == QEvent::MouseButtonPress ? Qt::LeftButton
                                                                                                 : Qt::NoButton,
                                                                Qt::NoModifier));
        for (QChar c : palavra)
            posta(Qt::Key_A + (c.unicode() - u'a'), QString(c));
        posta(Qt::Key_Return, QStringLiteral("\r"));
    });
    vigia.start();
    posta(Qt::Key_F12, QString());
    ASSERT_TRUE(waitUntil([&] { return bool(caixa); }, 5000)) << "the gap line never showed";
    EXPECT_TRUE(waitUntil([&] { return caixa && caixa->text() == palavra && !p->blnNavegando(); }, 5000))
        << (caixa ? caixa->text().toStdString() : "the line went");
    Tracejado* linha = elementos(p->objetos.Tracejado).value(0);
    EXPECT_TRUE(waitUntil([&] { return linha && linha->Corrigido(); }, 5000)) << "the answer was not judged right";
    EXPECT_TRUE(waitUntil([&] { return p->toolbarButtonEnabled(4) && !p->estadoCorrecao.blnCorrigindo(); }, 5000))
        << "Next is not offered again";
}

} // namespace
} // namespace pel::test
