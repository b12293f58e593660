// A word bank through the real windows, on the second question of lesson 4's last section ("My
// father's wife is my ___." ... with mother, father, sister, cousin and teacher below a scroll
// box that holds the sentences and their boxes): the student clicks a word, then the box. In the
// ordinary section the word is placed and corrected at once, and with the sound on the next word
// may be chosen while the correction's sound plays; made a timed test, the word is placed and
// stored unjudged, and a second word clicked into the same box sends the first back to the bank.
#include "session/LivroDaSessao.h"

#include "MediaFiles.h"

#include "base/Wait.h"
#include "core/DORVMediaControl.h"
#include "canvas/ScrollBox.h"
#include "items/ConteudoResposta.h"

#include <QTimer>


namespace pel::test {
namespace bancopalavras {

constexpr int kLicao = 4, kSecao = 2;
constexpr int kProximo = 4;

class BancoPalavrasTest : public StudentSession {
protected:
    int tela() const { return app->bd.intTelaAtual; }

    // The section from the menu, then on to its word-bank screen with the toolbar.
    frmExercicios* abreBanco()
    {
        frmExercicios* p = abreSecao(kLicao, "Exercises", kSecao);
        if (!p)
            return nullptr;
        for (int passo = 0; passo < 2 && tela() != 422; ++passo) {
            const int antes = tela();
            botaoBarra(kProximo);
            if (!waitUntil([&] { return tela() != antes; }, 5000))
                break;
        }
        EXPECT_EQ(tela(), 422) << caixasMostradas().join(" | ").toStdString();
        if (tela() != 422)
            return nullptr;
        EXPECT_EQ(p->estadoCorrecao.strModoCorrecaoAtual, "BP");
        return p;
    }

    // A click on a word of the bank, then one on the box.
    void coloca(frmExercicios* p, DragDropOrigem* palavra, ConteudoResposta* caixa)
    {
        ASSERT_TRUE(palavra && caixa);
        clica(palavra);
        ASSERT_EQ(p->estadoCorrecao.intDDSelecionado, palavra->Index()) << palavra->Texto().toStdString();
        clica(caixa->lacuna());
    }

    QList<QVariantMap> respostas() const
    {
        return linhasAluno("SELECT * FROM Respostas WHERE CodLicao = ? AND CodSecao = ? AND CodQuestao = 2 "
                           "ORDER BY CodExercicio",
                           {kLicao, kSecao});
    }
};

// Ordinary section: each word clicked into a box is corrected at once, right or wrong, and each
// try is stored on its own answer; the choice of the word ends with the click on the box.
TEST_F(BancoPalavrasTest, AWordClickedIntoABoxIsPlacedAndCorrectedAtOnce)
{
    frmExercicios* p = abreBanco();
    ASSERT_TRUE(p);
    ConteudoResposta* caixa1 = p->objetos.ConteudoResposta[1]; // mother
    ConteudoResposta* caixa2 = p->objetos.ConteudoResposta[2]; // father
    ASSERT_TRUE(caixa1 && caixa2);
    ASSERT_EQ(caixa1->ModoCorrecao(), "BP");
    ASSERT_TRUE(p->objetos.ScrollBox1.exists(1));
    EXPECT_TRUE(p->objetos.ScrollBox1[1]->isAncestorOf(caixa1));

    coloca(p, palavraDoBanco(p, "mother"), caixa1);
    ASSERT_TRUE(waitUntil([&] { return caixa1->Corrigido(); }, 5000)) << caixasMostradas().join(" | ").toStdString();
    EXPECT_EQ(caixa1->Text(), "mother");
    EXPECT_EQ(p->estadoCorrecao.intDDSelecionado, 0);
    QList<QVariantMap> linhas = respostas();
    ASSERT_EQ(linhas.size(), 1);
    EXPECT_EQ(linhas[0]["CodExercicio"].toInt(), 1);
    EXPECT_EQ(linhas[0]["ConteudoResposta1"].toString(), "mother");
    EXPECT_NE(linhas[0]["CertoErrado"].toInt(), 0);

    // A word that fills no box, clicked into the second: corrected and stored as wrong.
    coloca(p, palavraDoBanco(p, "teacher"), caixa2);
    // The wrong try is recorded on its own answer: the first box's right answer stays as it was.
    ASSERT_TRUE(waitUntil([&] { return respostas().size() == 2; }, 5000)) << caixasMostradas().join(" | ").toStdString();
    linhas = respostas();
    EXPECT_EQ(linhas[1]["CodExercicio"].toInt(), 2);
    EXPECT_EQ(linhas[1]["ConteudoResposta1"].toString(), "teacher");
    EXPECT_EQ(linhas[1]["CertoErrado"].toInt(), 0);
    EXPECT_EQ(linhas[0]["ConteudoResposta1"].toString(), "mother");
    EXPECT_NE(linhas[0]["CertoErrado"].toInt(), 0);
    EXPECT_EQ(caixa1->Text(), "mother");
    // The box is open again for another word.
    EXPECT_FALSE(caixa2->Corrigido());
    EXPECT_TRUE(caixa2->Text().isEmpty());
}

// A word of the bank pressed and dragged onto a box goes into it as a click and a click would
// put it: placed, corrected and stored.
TEST_F(BancoPalavrasTest, AWordDraggedOntoABoxIsPlacedAndCorrected)
{
    frmExercicios* p = abreBanco();
    ASSERT_TRUE(p);
    ConteudoResposta* caixa = p->objetos.ConteudoResposta[1]; // mother
    DragDropOrigem* palavra = palavraDoBanco(p, "mother");
    ASSERT_TRUE(caixa && palavra);
    arrasta(palavra, caixa->lacuna());
    ASSERT_TRUE(waitUntil([&] { return caixa->Corrigido(); }, 5000))
        << caixa->Text().toStdString() << " | " << caixasMostradas().join(" | ").toStdString();
    EXPECT_EQ(caixa->Text(), "mother");
    const QList<QVariantMap> linhas = respostas();
    ASSERT_EQ(linhas.size(), 1);
    EXPECT_EQ(linhas[0]["CodExercicio"].toInt(), 1);
    EXPECT_EQ(linhas[0]["ConteudoResposta1"].toString(), "mother");
    EXPECT_NE(linhas[0]["CertoErrado"].toInt(), 0);
    EXPECT_FALSE(palavra->isVisible()) << "the placed word leaves the bank";
}

// Tries on one box each keep their place on the answer: the first wrong word stays the first
// answer, a later one is the second, and the right word at last takes the second's place.
TEST_F(BancoPalavrasTest, TheFirstWrongWordStaysTheFirstAnswerOfItsBox)
{
    frmExercicios* p = abreBanco();
    ASSERT_TRUE(p);
    ConteudoResposta* caixa = p->objetos.ConteudoResposta[2]; // father
    ASSERT_TRUE(caixa);
    auto linha = [&] {
        const QList<QVariantMap> linhas = respostas();
        return linhas.size() == 1 ? linhas[0] : QVariantMap();
    };
    struct Tentativa {
        const char* palavra;
        const char* primeira;
        const char* segunda; // null: none yet
        bool certa;
    };
    const Tentativa tentativas[] = {
        {"teacher", "teacher", nullptr, false},
        {"sister", "teacher", "sister", false},
        {"father", "teacher", "father", true},
    };
    for (const Tentativa& t : tentativas) {
        SCOPED_TRACE(t.palavra);
        const QVariantMap antes = linha();
        coloca(p, palavraDoBanco(p, QString::fromLatin1(t.palavra)), caixa);
        ASSERT_TRUE(waitUntil([&] { return linha() != antes; }, 5000)) << caixasMostradas().join(" | ").toStdString();
        const QVariantMap r = linha();
        EXPECT_EQ(r["ConteudoResposta1"].toString().toStdString(), t.primeira);
        EXPECT_EQ(r["ConteudoResposta2"].isNull(), !t.segunda);
        if (t.segunda) {
            EXPECT_EQ(r["ConteudoResposta2"].toString().toStdString(), t.segunda);
        }
        EXPECT_EQ(r["CertoErrado"].toInt() != 0, t.certa);
    }
    EXPECT_TRUE(caixa->Corrigido());
}

// A click on a box with no word chosen places nothing.
TEST_F(BancoPalavrasTest, AClickOnABoxWithoutAChosenWordPlacesNothing)
{
    frmExercicios* p = abreBanco();
    ASSERT_TRUE(p);
    ConteudoResposta* caixa = p->objetos.ConteudoResposta[1];
    ASSERT_TRUE(caixa);
    ASSERT_EQ(p->estadoCorrecao.intDDSelecionado, 0);
    clica(caixa->lacuna());
    EXPECT_TRUE(caixa->Text().isEmpty());
    EXPECT_FALSE(caixa->Corrigido());
    EXPECT_TRUE(respostas().isEmpty());
}

// The same screen with the sound on: each word's correction says "right" or "try again".
class BancoPalavrasSomTest : public BancoPalavrasTest {
protected:
    static void SetUpTestSuite()
    {
        StudentSession::SetUpTestSuite();
        const QString d = curso->file(QStringLiteral("d"));
        // The opening's sound test finds the device usable; the correction's sounds last long
        // enough for the student's next click to come while they play.
        for (const char* som : {"Abertura.mp3", "Check.mp3", "Error.mp3"})
            ASSERT_TRUE(media::makeToneMp3(2000, d + "/SOM/SISTEMA/" + som)) << som;
    }
    void SetUp() override
    {
        StudentSession::SetUp();
        dispositivosSom = 1;
    }
};

// Pairs made quickly: the next word is clicked while the last one's "right" still plays. That
// word stays chosen, and the box clicked next takes it.
TEST_F(BancoPalavrasSomTest, AWordChosenWhileTheLastOnesSoundPlaysGoesIntoTheNextBox)
{
    frmExercicios* p = abreBanco();
    ASSERT_TRUE(p);
    ConteudoResposta* caixa1 = p->objetos.ConteudoResposta[1]; // mother
    ConteudoResposta* caixa2 = p->objetos.ConteudoResposta[2]; // father
    DragDropOrigem* mae = palavraDoBanco(p, "mother");
    DragDropOrigem* pai = palavraDoBanco(p, "father");
    ASSERT_TRUE(caixa1 && caixa2 && mae && pai);
    DORVMediaControl* som = app->menu.objMediaControl;
    ASSERT_TRUE(som);

    // The program waits for its sound in an event loop of its own: the click comes from a timer.
    bool clicouDuranteOSom = false;
    QTimer vigia;
    vigia.setInterval(20);
    QObject::connect(&vigia, &QTimer::timeout, [&] {
        if (clicouDuranteOSom || som->MediaState() != 2 || !som->Filename().endsWith(QLatin1String("Check.mp3")))
            return;
        clicouDuranteOSom = true;
        clica(pai);
    });
    vigia.start();
    coloca(p, mae, caixa1);
    ASSERT_TRUE(waitUntil([&] { return clicouDuranteOSom && caixa1->Corrigido() && !p->estadoCorrecao.blnCorrigindo(); },
                          8000))
        << "heard the right sound: " << clicouDuranteOSom;
    vigia.stop();
    EXPECT_EQ(p->estadoCorrecao.intDDSelecionado, pai->Index()) << "the word clicked during the sound was dropped";

    clica(caixa2->lacuna());
    ASSERT_TRUE(waitUntil([&] { return caixa2->Corrigido() && !p->estadoCorrecao.blnCorrigindo(); }, 8000))
        << caixa2->Text().toStdString();
    EXPECT_TRUE(p->estadoCorrecao.correcoes.invariantesQuebradas().isEmpty())
        << p->estadoCorrecao.correcoes.invariantesQuebradas().join("; ").toStdString();
    EXPECT_EQ(caixa2->Text(), "father");
    const QList<QVariantMap> linhas = respostas();
    ASSERT_EQ(linhas.size(), 2);
    EXPECT_EQ(linhas[1]["ConteudoResposta1"].toString(), "father");
    EXPECT_NE(linhas[1]["CertoErrado"].toInt(), 0);
}

// The same screen in a timed test.
class BancoPalavrasProvaTest : public BancoPalavrasTest {
protected:
    static void SetUpTestSuite()
    {
        StudentSession::SetUpTestSuite();
        alteraLivro(curso->file(QStringLiteral("d")), [](db::Database& livro) {
            tornaProva(livro, kLicao, kSecao);
            livro.Execute(QStringLiteral("UPDATE Secoes SET MaxTempoPT = '00:10:00' WHERE CodLicao = ? AND CodSecao = ?"),
                          {kLicao, kSecao});
        });
    }
};

TEST_F(BancoPalavrasProvaTest, AWordClickedIntoABoxIsStoredUnjudgedAndASecondOneSendsItBack)
{
    frmExercicios* p = abreBanco();
    ASSERT_TRUE(p);
    ASSERT_EQ(app->menu.TipoSecaoAtual, "PT");
    ConteudoResposta* caixa = p->objetos.ConteudoResposta[1]; // mother
    DragDropOrigem* mae = palavraDoBanco(p, "mother");
    DragDropOrigem* professor = palavraDoBanco(p, "teacher");
    ASSERT_TRUE(caixa && mae && professor);

    coloca(p, professor, caixa);
    ASSERT_TRUE(waitUntil([&] { return respostas().size() == 1; }, 5000)) << caixasMostradas().join(" | ").toStdString();
    EXPECT_EQ(caixa->Text(), "teacher");
    EXPECT_FALSE(caixa->Corrigido()) << "nothing is judged while the test runs";
    EXPECT_FALSE(professor->Visible()) << "the word placed leaves the bank";
    QList<QVariantMap> linhas = respostas();
    EXPECT_EQ(linhas[0]["ConteudoResposta1"].toString(), "teacher");
    EXPECT_EQ(linhas[0]["CertoErrado"].toInt(), 0);

    // Another word into the same box: the first goes back to the bank, the new one is stored.
    coloca(p, mae, caixa);
    ASSERT_TRUE(waitUntil([&] { return caixa->Text() == "mother"; }, 5000)) << caixa->Text().toStdString();
    EXPECT_FALSE(caixa->Corrigido());
    EXPECT_TRUE(professor->Visible());
    EXPECT_FALSE(mae->Visible());
    ASSERT_TRUE(waitUntil([&] { return respostas().value(0)["ConteudoResposta1"].toString() == "mother"; }, 5000));
    linhas = respostas();
    ASSERT_EQ(linhas.size(), 1);
    EXPECT_EQ(linhas[0]["CertoErrado"].toInt(), 0);
}

} // namespace bancopalavras
} // namespace pel::test
