// The resume offer at the hand-over to the menu, on the sample course with a real student
// database: what is asked for each kind of logged activity, what a Yes positions and opens,
// and that a No leaves the menu as it was; and the menu's positioning on the sample lessons.
#include "frmMenuFixture.h"

#include "common/BoxAnswerer.h"
#include "core/ModBD.h"
#include "media/frmSecoesAudio.h"
#include "menu/ModAtividade.h"

#include <QRegularExpression>
#include <QTimer>

using namespace pel;
using pel::test::BoxAnswerer;
using pel::test::MenuFixture;

namespace {

class ResumeTest : public MenuFixture {
protected:
    void SetUp() override
    {
        MenuFixture::SetUp();
        AbreTabelasLivro(*app);
    }

    void registra(qint16 licao, const QString& tipo, qint16 ocorrencia, const QString& tipoSecao = {},
                  qint16 questao = 0, qint16 tela = 0, qint16 quantidade = 0, qint16 quadro = 0)
    {
        QString nome = QStringLiteral("Which way?");
        RegistraAtividade(*app, licao, tipo, ocorrencia, tipoSecao, nome, questao, tela, quantidade, quadro);
    }

    // The hand-over's order: the menu is loaded, the offer runs at once, its columns are built
    // while the question waits.
    frmMenu* ofereceAoCarregar()
    {
        QCursor::setPos(QPoint(0, 0));
        frmMenu* menu = app->forms.load<frmMenu>();
        RetomaAtividade(*app);
        return menu;
    }

    // The marked slot of each column and the bold items, "col/slot".
    static QStringList negritos(frmMenu* menu)
    {
        QStringList itens;
        for (int coluna = 1; coluna <= 3; ++coluna)
            for (int i = 1; i <= 26; ++i)
                if (FxLabel* item = menu->itemColuna(coluna, i); item && !item->Caption().isEmpty()
                                                                   && item->BackColor() == frmMenu::kCorRealce)
                    itens << QStringLiteral("%1/%2 %3").arg(coluna).arg(i).arg(frmMenu::TiraEnter(item->Caption()));
        return itens;
    }
};

TEST_F(ResumeTest, NothingLoggedAsksNothing)
{
    BoxAnswerer boxes(*app);
    app->mensagem.intRespostaMsg = 7;
    ofereceAoCarregar();
    EXPECT_TRUE(boxes.types.isEmpty());
    EXPECT_EQ(app->mensagem.intRespostaMsg, 0);
    EXPECT_FALSE(app->abertura.blnRetomandoAtividade);
    EXPECT_FALSE(app->abertura.blnRetomarExercicio);
}

TEST_F(ResumeTest, AnExerciseScreenIsNamedAndYesPositionsTheThreeColumns)
{
    // Lesson 1's section 2 is a branching section; the student had asked to redo its errors.
    secaoAluno(1, 2, "IP", false, false);
    app->bd.dbAluno->Execute("UPDATE Secoes SET RefazErro = -1");
    registra(1, "EX", 2, "IP", 3, 12);

    BoxAnswerer boxes(*app);
    frmMenu* menu = ofereceAoCarregar();

    ASSERT_EQ(boxes.types, QList<int>{4});
    EXPECT_TRUE(boxes.texts[0].contains("Last time you stopped at \"LESSON 1\", \"SECTION 2\", \"QUESTION 3\"."))
        << boxes.texts[0].toStdString();
    EXPECT_EQ(app->mensagem.intRespostaMsg, 1);
    const AberturaSecao& ab = app->abertura;
    EXPECT_TRUE(ab.blnRetomarExercicio);
    EXPECT_TRUE(ab.blnRetomandoAtividade);
    EXPECT_EQ(ab.intQuestaoRetomada, 3);
    EXPECT_EQ(app->bd.intTelaAtual, 12);
    const ModMenu& m = app->menu;
    EXPECT_EQ(m.CodLicaoAtual, 1);
    EXPECT_EQ(m.CodSecaoAtual, 2);
    EXPECT_EQ(m.TipoSecaoAtual, "IP");
    EXPECT_EQ(app->abertura.strTipoSecaoMenu, "IP");
    EXPECT_EQ(m.intLicaoMenu, 1);
    EXPECT_EQ(m.intSecaoMenu, 2);
    // Lesson 1 opened, its exercises opened (after its situation, video, cloze text and word list),
    // section 2 marked.
    EXPECT_EQ(negritos(menu), (QStringList{"1/1 Lesson 1", "2/5 Exercises", "3/2 Section 2"}));
    EXPECT_EQ(m.strPosicao03Clicada, "02");
    EXPECT_EQ(m.NomeSecaoAtual, "Section 2");
    EXPECT_EQ(app->bd.rsSecoes->intValue("CodSecao"), 2);
    auto secao = app->bd.dbAluno->OpenDynaset("SELECT RefazErro FROM Secoes WHERE CodLicao = 1 AND CodSecao = 2");
    EXPECT_EQ(secao->intValue("RefazErro"), 0);
}

TEST_F(ResumeTest, NoLeavesTheMenuAsItWas)
{
    registra(1, "EX", 2, "IP", 3, 12);
    BoxAnswerer boxes(*app);
    boxes.actions << BoxAnswerer::press(2);
    frmMenu* menu = ofereceAoCarregar();
    ASSERT_EQ(boxes.types, QList<int>{4});
    EXPECT_EQ(app->mensagem.intRespostaMsg, 2);
    EXPECT_FALSE(app->abertura.blnRetomarExercicio);
    EXPECT_FALSE(app->abertura.blnRetomandoAtividade);
    waitUntil([menu] { return menu->ColunasMontadas(); }, 20000);
    EXPECT_EQ(coluna(menu, 2), QStringList{});
    EXPECT_EQ(app->menu.CodLicaoAtual, 0);
    EXPECT_TRUE(negritos(menu).filter(QRegularExpression("^[23]/")).isEmpty()) << negritos(menu).join(", ").toStdString();
}

TEST_F(ResumeTest, AnAudioSectionOpensItsWindowAtTheFirstFrame)
{
    registra(1, "ST", 1, {}, 0, 0, 1, 5);
    BoxAnswerer boxes(*app);
    ofereceAoCarregar();
    ASSERT_EQ(boxes.types.value(0), 4);
    EXPECT_TRUE(boxes.texts[0].contains("\"LESSON 1\", \"SITUATION\"")) << boxes.texts[0].toStdString();
    auto* audio = app->forms.find<frmSecoesAudio>();
    ASSERT_TRUE(audio);
    EXPECT_TRUE(audio->isVisible());
    EXPECT_EQ(audio->intCodQuadroAtual, 1);
    EXPECT_EQ(app->menu.strTipoSecaoAudio, "ST");
    EXPECT_EQ(app->menu.intCodSecaoAudio, 1);
    EXPECT_EQ(app->menu.CodLicaoAtual, 1);
    EXPECT_TRUE(app->abertura.blnRetomandoAtividade);
    EXPECT_FALSE(app->abertura.blnRetomarExercicio);
    EXPECT_FALSE(app->forms.find("frmMenu")->isVisible());
}

TEST_F(ResumeTest, AVideoShowsTheMenuAndPlaysIt)
{
    registra(2, "VL", 2, {}, 0, 0, 2);
    BoxAnswerer boxes(*app);
    bool videoAberto = false;
    QTimer fecha;
    fecha.setInterval(50);
    QObject::connect(&fecha, &QTimer::timeout, [&] {
        QWidget* video = app->forms.find("frmVideos");
        if (video && video->isVisible() && app->forms.find("frmMenu")->isVisible()) {
            videoAberto = true;
            app->forms.unload("frmVideos");
        }
    });
    fecha.start();
    frmMenu* menu = ofereceAoCarregar();
    ASSERT_EQ(boxes.types.value(0), 4);
    EXPECT_TRUE(boxes.texts[0].contains("\"LESSON 2\", \"VIDEO 2\"")) << boxes.texts[0].toStdString();
    EXPECT_TRUE(videoAberto);
    EXPECT_EQ(app->menu.intOcorrenciaVideo, 2);
    EXPECT_TRUE(app->menu.MaisDeUmVideo);
    EXPECT_TRUE(menu->isVisible());
    // After lesson 1 and its practice test; the lesson's two videos listed, the second marked,
    // though the lesson has a single situation.
    EXPECT_EQ(negritos(menu), (QStringList{"1/3 Lesson 2", "2/2 Videos", "3/2 Video 2"}));
}

TEST_F(ResumeTest, PositionsTheMenuOnTheSampleLessons)
{
    struct Caso {
        const char* tipo;
        int licao;
        bool varias;
        qint16 audio;
        QStringList esperado;
    };
    const QList<Caso> casos = {
        // Column 1: lessons 1 to 4 with the practice tests of lessons 1 and 2, then the videos.
        {"VT", 0, false, 0, {"1/7 Videos of the book"}},
        // A group of one audio text is marked, the first item of that caption.
        {"ST", 1, false, 0, {"1/1 Lesson 1", "2/1 Audio text"}},
        {"PR", 4, false, 0, {"1/6 Lesson 4", "2/2 Audio text"}},
        // Of several, the group is opened and the situation marked in column 3.
        {"ST", 3, true, 2, {"1/5 Lesson 3", "2/1 Audio texts", "3/2 Situation 2"}},
        {"CL", 2, false, 0, {"1/3 Lesson 2", "2/3 Listen and complete", "3/1 Cloze text"}},
        // A test's listening, by the title the resume logged: the test, then its listening part.
        {"LC", 1, false, 1, {"1/2 Practice Test 1", "2/1 Listening"}},
    };
    for (const Caso& c : casos) {
        frmMenu* menu = abreMenu();
        ModMenu& m = app->menu;
        m.intLicaoMenu = m.CodLicaoAtual = qint16(c.licao);
        m.MaisDeUmaSit = c.varias;
        m.intCodSecaoAudio = c.audio;
        QString titulo;
        if (QLatin1String(c.tipo) == QLatin1String("LC"))
            titulo = app->bd.dbLivro
                         ->OpenDynaset(QStringLiteral("SELECT TituloSecaoAudio FROM SecoesAudios WHERE CodLicao = ? AND "
                                                      "TipoSecaoAudio = 'LC'"),
                                       {c.licao})
                         ->text(QStringLiteral("TituloSecaoAudio"));
        PosicionaMenu(*app, c.tipo, titulo);
        EXPECT_EQ(negritos(menu), c.esperado) << c.tipo << " " << c.licao;
        app->forms.unload("frmMenu");
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m = ModMenu();
    }
}

} // namespace
