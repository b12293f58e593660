// Lesson 4's last section through the real windows: on its first screen two answers each typed
// over two boxes ("went" "home", "get" "up"), on its second two answers with two right forms
// each ("grandmother" or "granny", "grandfather" or "grandpa").
#include "session/SessaoQuestoes.h"

#include "base/Wait.h"
#include "core/DORVMediaControl.h"
#include "items/ConteudoResposta.h"
#include "player/frmExercicios.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QTest>
#include <QTimer>

namespace pel::test {
namespace duascaixassessao {

constexpr int kLicao = 4, kSecao = 4;

class DuasCaixasSessaoTest : public SessaoQuestoes {
protected:
    static void SetUpTestSuite()
    {
        SessaoQuestoes::SetUpTestSuite();
        // Short tones for the sounds a test with the sound on plays: the opening's sound test, the
        // second question's statement and its first answer's right option.
        poeTons({{"SOM/SISTEMA/Abertura.mp3", 300}, {"SOM/LIVRO/EX/L4S4Q2.mp3", 300}, {"SOM/LIVRO/EX/L4S4Q2E1O1.mp3", 300}});
    }

    frmExercicios* abre()
    {
        frmExercicios* p = abreSecao(kLicao, "Exercises", kSecao);
        if (p)
            EXPECT_EQ(app->bd.intTelaAtual, 441);
        return p;
    }

    // Types into a box, in place of what it held, and presses Enter; waits for the correction to
    // end.
    bool escreve(ConteudoResposta* caixa, const QString& texto)
    {
        clica(caixa->lacuna());
        QTest::keyClick(caixa->lacuna(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(caixa->lacuna(), Qt::Key_Delete);
        QTest::keyClicks(caixa->lacuna(), texto);
        QTest::keyClick(caixa->lacuna(), Qt::Key_Return);
        const EstadoCorrecao& s = player()->estadoCorrecao;
        return waitUntil([&] { return !s.blnCorrigindo() && !s.blnCorrecaoEmCurso && !app->mensagem.blnMensagemAberta; },
                         5000);
    }

    QList<QVariantMap> respostas(int questao, int exercicio)
    {
        return linhasAluno("SELECT * FROM Respostas WHERE CodLicao = ? AND CodSecao = ? AND CodQuestao = ? AND "
                           "CodExercicio = ?",
                           {kLicao, kSecao, questao, exercicio});
    }
    QStringList opcoesCertas(int questao, int exercicio)
    {
        QStringList textos;
        for (const QVariantMap& l :
             linhasAluno("SELECT ConteudoOpcao FROM Opcoes WHERE CodLicao = ? AND CodSecao = ? AND CodQuestao = ? "
                         "AND CodExercicio = ? AND StatusOpcao <> 0",
                         {kLicao, kSecao, questao, exercicio}))
            textos << l["ConteudoOpcao"].toString();
        return textos;
    }
};

// The answer is corrected once both its boxes hold text, as one: right at once, both boxes closed
// with their own words and the answer recorded right.
// Over the key of eight letters, one wrong letter is partly right.
TEST_F(DuasCaixasSessaoTest, AnAnswerOverTwoBoxesIsCorrectedAsOneOnceBothHoldText)
{
    frmExercicios* p = abre();
    ASSERT_TRUE(p);
    ASSERT_GE(p->objetos.ConteudoResposta.UBound(), 4);
    ConteudoResposta* foi = p->objetos.ConteudoResposta[1];
    ConteudoResposta* casa = p->objetos.ConteudoResposta[2];
    EXPECT_EQ(foi->ModoCorrecao(), "BM");

    // One box alone: nothing is corrected or recorded.
    ASSERT_TRUE(escreve(foi, "went"));
    EXPECT_FALSE(foi->Corrigido());
    EXPECT_TRUE(respostas(1, 1).isEmpty());

    ASSERT_TRUE(escreve(casa, "home"));
    ASSERT_TRUE(waitUntil([&] { return foi->Corrigido() && casa->Corrigido(); }, 5000))
        << caixasMostradas().join(" | ").toStdString();
    EXPECT_EQ(foi->Text(), "went");
    EXPECT_EQ(casa->Text(), "home");
    QList<QVariantMap> linhas = respostas(1, 1);
    ASSERT_EQ(linhas.size(), 1);
    EXPECT_NE(linhas[0]["CertoErrado"].toInt(), 0);
    EXPECT_EQ(linhas[0]["AcertoParcial"].toInt(), 0);

    // "gt" "up" for "get" "up": one letter missing of the five: partly right, four fifths of
    // the answer's five points, the missing letter marked in its box.
    ConteudoResposta* levanto = p->objetos.ConteudoResposta[3];
    ConteudoResposta* cedo = p->objetos.ConteudoResposta[4];
    ASSERT_TRUE(escreve(levanto, "gt"));
    ASSERT_TRUE(escreve(cedo, "up"));
    linhas = respostas(1, 2);
    ASSERT_EQ(linhas.size(), 1) << caixasMostradas().join(" | ").toStdString();
    EXPECT_EQ(linhas[0]["ConteudoResposta1"].toString(), "gt up");
    EXPECT_FLOAT_EQ(linhas[0]["PontosResposta"].toFloat(), 4.0f);
    EXPECT_EQ(levanto->Text(), "g#t");
    EXPECT_EQ(cedo->Text(), "up");
    EXPECT_FALSE(levanto->Corrigido());
}

// Lesson 4, Exercises, Section 4: "went" and "home" in item 1's two boxes, Enter; "get" and "up" in
// item 2's, Enter; then Next, or F12: the step goes to screen 2/2, not to the board.
TEST_F(DuasCaixasSessaoTest, TwoBoxAnswersSentWithEnterThenNextOrF12GoToScreenTwo)
{
    for (const int tecla : {0, 123}) { // the toolbar's Next, F12
        SCOPED_TRACE(tecla ? "F12" : "Next");
        if (tecla)
            novaSessao();
        frmExercicios* p = abre();
        ASSERT_TRUE(p);
        const char* textos[] = {"went", "home", "get", "up"};
        for (int i = 1; i <= 4; ++i) {
            ConteudoResposta* caixa = p->objetos.ConteudoResposta[i];
            clica(caixa->lacuna());
            QTest::keyClicks(caixa->lacuna(), QString::fromLatin1(textos[i - 1]));
            if (i % 2 == 0) {
                // Enter's release already waits when its press is handled, as under a window
                // system: it comes while the answer is judged.
                QCoreApplication::postEvent(caixa->lacuna(),
                                            new QKeyEvent(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, "\r"));
                QTest::keyPress(caixa->lacuna(), Qt::Key_Return);
                const EstadoCorrecao& s = player()->estadoCorrecao;
                ASSERT_TRUE(waitUntil([&] { return !s.blnCorrigindo() && !s.blnCorrecaoEmCurso; }, 5000));
            }
        }
        ASSERT_TRUE(waitUntil([&] {
            for (int i = 1; i <= 4; ++i)
                if (!p->objetos.ConteudoResposta[i]->Corrigido())
                    return false;
            return true;
        }, 5000)) << [&] {
            QStringList caixas;
            for (int i = 1; i <= 4; ++i)
                caixas << QStringLiteral("%1%2").arg(p->objetos.ConteudoResposta[i]->Text(),
                                                     p->objetos.ConteudoResposta[i]->Corrigido() ? "+" : "-");
            return (caixas.join(u' ') + " | " + caixasMostradas().join(" | ")).toStdString();
        }();
        ASSERT_EQ(respostas(1, 1).size(), 1);
        ASSERT_EQ(respostas(1, 2).size(), 1);
        ASSERT_EQ(app->bd.intTelaAtual, 441);

        if (tecla)
            this->tecla(tecla);
        else
            botaoBarra(4);
        EXPECT_TRUE(waitUntil([&] { return app->bd.intTelaAtual == 442 || placarAberto(); }, 5000));
        EXPECT_EQ(app->bd.intTelaAtual, 442);
        EXPECT_FALSE(placarAberto()) << "the board opened with screen 2/2 unanswered";
    }
}

// Same section: "went home" typed in the first box only, Enter: the answer waits for its second
// box. Check: the answer is corrected as it stands, with its empty part, and recorded; the toolbar
// comes back.
TEST_F(DuasCaixasSessaoTest, CheckCorrectsAnAnswerWithAnEmptyBoxAndGivesTheToolbarBack)
{
    frmExercicios* p = abre();
    ASSERT_TRUE(p);
    ConteudoResposta* foi = p->objetos.ConteudoResposta[1];
    ASSERT_TRUE(escreve(foi, "went home"));
    EXPECT_FALSE(foi->Corrigido());
    EXPECT_TRUE(respostas(1, 1).isEmpty());

    botaoBarra(3);
    ASSERT_TRUE(waitUntil([&] {
        const EstadoCorrecao& s = player()->estadoCorrecao;
        return !s.blnCorrigindo() && !s.blnCorrecaoEmCurso && !app->mensagem.blnMensagemAberta;
    }, 5000));
    const QList<QVariantMap> linhas = respostas(1, 1);
    ASSERT_EQ(linhas.size(), 1) << "the checked answer was not recorded";
    EXPECT_EQ(linhas[0]["ConteudoResposta1"].toString().trimmed(), "went home");
    EXPECT_EQ(linhas[0]["CertoErrado"].toInt(), 0);
    // The toolbar is the student's again: the way on, the score, the menu and the restart.
    for (int botao : {4, 12, 13, 9})
        EXPECT_TRUE(p->toolbarButtonEnabled(botao)) << "button " << botao << " stayed grey";
}

// The second answer typed in its second box only ("never"), Check: the answer is corrected with
// its empty part and is wrong at its first try: the key is shown, both boxes are emptied for the
// copy, and the try is stored wrong with the 30 % that a right copy keeps (1.5 of 5). The copy
// typed right closes the answer right with those points.
TEST_F(DuasCaixasSessaoTest, AWrongAnswerWithAnEmptyBoxWaitsForItsCopyWhichKeepsThirtyPerCent)
{
    frmExercicios* p = abre();
    ASSERT_TRUE(p);
    ConteudoResposta* levanta = p->objetos.ConteudoResposta[3];
    ConteudoResposta* cima = p->objetos.ConteudoResposta[4];
    ASSERT_TRUE(escreve(cima, "never"));
    respondeCaixa(1);
    botaoBarra(3);
    ASSERT_TRUE(waitUntil([&] {
        const EstadoCorrecao& s = player()->estadoCorrecao;
        return !s.blnCorrigindo() && !s.blnCorrecaoEmCurso && !app->mensagem.blnMensagemAberta && !respostas(1, 2).isEmpty();
    }, kEspera)) << caixasMostradas().join(" | ").toStdString();
    QList<QVariantMap> linhas = respostas(1, 2);
    ASSERT_EQ(linhas.size(), 1);
    EXPECT_EQ(linhas[0]["CertoErrado"].toInt(), 0);
    EXPECT_EQ(linhas[0]["ConteudoResposta1"].toString().trimmed(), "never");
    EXPECT_DOUBLE_EQ(linhas[0]["PontosResposta"].toDouble(), 1.5);
    EXPECT_TRUE(caixasMostradas().join(" ").contains("get...up")) << caixasMostradas().join(" | ").toStdString();
    for (ConteudoResposta* c : {levanta, cima}) {
        EXPECT_TRUE(c->Text().isEmpty());
        EXPECT_FALSE(c->Corrigido());
    }

    // The copy is typed into both boxes before it is sent: Enter in a box at its last try sends the
    // answer as it stands.
    digita(levanta, "get");
    digita(cima, "up");
    QTest::keyClick(cima->lacuna(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] {
        const EstadoCorrecao& s = player()->estadoCorrecao;
        return levanta->Corrigido() && cima->Corrigido() && !s.blnCorrigindo() && !app->mensagem.blnMensagemAberta;
    }, kEspera)) << caixasMostradas().join(" | ").toStdString();
    linhas = respostas(1, 2);
    ASSERT_EQ(linhas.size(), 1);
    EXPECT_NE(linhas[0]["CertoErrado"].toInt(), 0);
    EXPECT_DOUBLE_EQ(linhas[0]["PontosResposta"].toDouble(), 1.5);
}

// A first try near "grandmother" records that form as the answer's key; the second try, the
// other right form "granny", puts that one in its place, in the key and in the recorded option.
TEST_F(DuasCaixasSessaoTest, ASecondTryWithTheOtherRightFormReplacesTheRecordedKey)
{
    frmExercicios* p = vaiParaQuestao(abre(), 2);
    ASSERT_TRUE(p);
    ASSERT_EQ(app->bd.intTelaAtual, 442);
    ConteudoResposta* caixa = p->objetos.ConteudoResposta[1];

    ASSERT_TRUE(escreve(caixa, "granmother"));
    QList<QVariantMap> linhas = respostas(2, 1);
    ASSERT_EQ(linhas.size(), 1) << caixasMostradas().join(" | ").toStdString();
    EXPECT_EQ(linhas[0]["Gabarito"].toString().trimmed(), "grandmother");
    EXPECT_EQ(opcoesCertas(2, 1), QStringList{"grandmother"});
    ASSERT_EQ(caixa->Text(), "gran#mother");

    ASSERT_TRUE(escreve(caixa, "granny"));
    ASSERT_TRUE(waitUntil([&] { return caixa->Corrigido(); }, 5000)) << caixa->Text().toStdString();
    linhas = respostas(2, 1);
    ASSERT_EQ(linhas.size(), 1);
    EXPECT_EQ(linhas[0]["ConteudoResposta2"].toString(), "granny");
    EXPECT_NE(linhas[0]["CertoErrado"].toInt(), 0);
    EXPECT_EQ(linhas[0]["Gabarito"].toString().trimmed(), "granny");
    EXPECT_EQ(opcoesCertas(2, 1), QStringList{"granny"});

    // The other form typed right at once is recorded with its own key.
    ConteudoResposta* avo = p->objetos.ConteudoResposta[2];
    ASSERT_TRUE(escreve(avo, "grandpa"));
    ASSERT_TRUE(waitUntil([&] { return avo->Corrigido(); }, 5000));
    linhas = respostas(2, 2);
    ASSERT_EQ(linhas.size(), 1);
    EXPECT_EQ(linhas[0]["Gabarito"].toString().trimmed(), "grandpa");
    EXPECT_EQ(opcoesCertas(2, 2), QStringList{"grandpa"});
}

// With the sound on, a typed answer corrected right speaks its right option's recording when the
// student clicks it; a box still open has no sound. The audio switch takes the sound off the
// answer and gives it back, and so does leaving the screen and coming back to it.
TEST_F(DuasCaixasSessaoTest, ACorrectedTypedAnswerSpeaksItsOptionWhileTheSoundIsOn)
{
    dispositivosSom = 1;
    frmExercicios* p = vaiParaQuestao(abre(), 2);
    ASSERT_TRUE(p);
    ASSERT_TRUE(app->geral.blnAudioLigado);
    const QString som = app->geral.PathSomEx + QStringLiteral("L4S4Q2E1O1.mp3");
    // The recording each box of the screen plays, "" for none.
    const auto sons = [&] {
        QStringList arquivos;
        for (ConteudoResposta* caixa : elementos(player()->objetos.ConteudoResposta))
            arquivos << (caixa->AudioHabilitado() ? caixa->ArquivoAudio() : QString());
        return arquivos;
    };
    EXPECT_EQ(sons(), (QStringList{"", ""}));

    ConteudoResposta* avoMae = p->objetos.ConteudoResposta[1];
    ASSERT_TRUE(escreve(avoMae, "grandmother"));
    ASSERT_TRUE(waitUntil([&] { return avoMae->Corrigido(); }, 5000));
    EXPECT_EQ(sons(), (QStringList{som, ""}));

    // A click on the answer plays its option's recording.
    DORVMediaControl* media = app->menu.objMediaControl;
    ASSERT_TRUE(media);
    p->estadoCorrecao.blnNavegacaoAtiva = false;
    QStringList tocados;
    QTimer vigia;
    QObject::connect(&vigia, &QTimer::timeout, [&] {
        const QString nome = media->Filename().section(QLatin1Char('\\'), -1);
        if (media->MediaState() == 2 && !nome.isEmpty() && (tocados.isEmpty() || tocados.last() != nome))
            tocados << nome;
    });
    vigia.start(5);
    clica(avoMae->lacuna());
    waitUntil([&] { return !tocados.isEmpty(); }, 3000);
    vigia.stop();
    EXPECT_EQ(tocados, QStringList{"L4S4Q2E1O1.mp3"});

    botaoBarra(5); // off
    ASSERT_FALSE(app->geral.blnAudioLigado);
    EXPECT_EQ(sons(), (QStringList{"", ""}));
    botaoBarra(5); // on
    ASSERT_TRUE(app->geral.blnAudioLigado);
    EXPECT_EQ(sons(), (QStringList{som, ""}));

    // Back to the first question and on again: the screen shown anew gives the answer its sound.
    const int tela = app->bd.intTelaAtual;
    botaoBarra(1);
    ASSERT_TRUE(waitUntil([&] { return app->bd.intTelaAtual != tela; }, 5000));
    ASSERT_TRUE(vaiParaQuestao(player(), 2));
    ASSERT_EQ(app->bd.intTelaAtual, tela);
    EXPECT_EQ(sons(), (QStringList{som, ""}));
}

} // namespace duascaixassessao
} // namespace pel::test
