// The vocabulary panel through the real windows and the real media engine, on lesson 1's
// gap-filling section: toolbar button 0 opens it over the player, it plays the words of the
// screen, pauses, stops, is stopped by any toolbar click, and gives button 0 back when it goes.
#include "common/StudentSession.h"

#include "MediaFiles.h"

#include "base/Wait.h"
#include "core/DORVMediaControl.h"
#include "core/LessonDatabaseFormat.h"
#include "database/Database.h"
#include "media/frmPalavrasFI.h"
#include "player/frmExercicios.h"
#include "widgets/FxControls.h"
#include "widgets/RichLabel.h"

#include <QDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <functional>
#include <memory>

namespace pel::test {
namespace {

class VocabularioFI : public StudentSession {
protected:
    // Tones for the words' recordings ("is" long enough to be paused and stopped), and three
    // more words on the gap screen: one whose recording is not on the disc, one without a
    // recording whose explanation is plain text, one whose explanation is broken rich text.
    static void SetUpTestSuite()
    {
        StudentSession::SetUpTestSuite();
        const QString d = curso->file(QStringLiteral("d"));
        ASSERT_TRUE(media::makeToneMp3(500, d + "/SOM/LIVRO/VF/name.mp3", 500));
        ASSERT_TRUE(media::makeToneMp3(500, d + "/SOM/LIVRO/VF/am.mp3", 600));
        ASSERT_TRUE(media::makeToneMp3(3000, d + "/SOM/LIVRO/VF/is.mp3", 700));
        ASSERT_TRUE(media::makeToneMp3(400, d + "/SOM/SISTEMA/Abertura.mp3"));
        db::OpenOptions opcoes;
        opcoes.password = QString::fromLatin1(kLessonDatabasePasswordDefault);
        // The book's lesson database.
        for (const QString& banco : QDir(d).entryList({QStringLiteral("KE*.mdb")}, QDir::Files)) {
            auto livro = db::Database::open(d + "/" + banco, opcoes);
            const QString sql = QStringLiteral(
                "INSERT INTO Palavras (CodLicao, CodSecaoAudio, TipoSecaoAudio, CodSecaoPalavras, TipoSecaoPalavras, "
                "CodTela, NomeObjeto, IndiceObjeto, CodSeqPalavra, CodTelaExercicio, TextoPalavra, SomPalavra, "
                "Explicacao, FormatacaoRTF) VALUES (1, 1, 'VF', 1, 'VF', 904, 'Palavra', ?, ?, 131, ?, ?, ?, ?)");
            livro->Execute(sql, {1, 4, QStringLiteral("gone\r\n  "), QStringLiteral("gone.mp3"),
                                 QStringLiteral("{\\rtf1\\ansi The word \"gone\".\\par}"), QStringLiteral("gone")});
            livro->Execute(sql, {2, 5, QStringLiteral("the"), QVariant(), QStringLiteral("Just plain text."),
                                 QStringLiteral("the")});
            livro->Execute(sql, {3, 6, QStringLiteral("my"), QStringLiteral("   "),
                                 QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 {\\b half a wo"),
                                 QStringLiteral("my")});
            livro->Close();
        }
    }
    void SetUp() override
    {
        dispositivosSom = 1;
        StudentSession::SetUp();
    }

    // Lesson 1's gap section, its first screen.
    frmExercicios* abreLacunas() { return abreSecao(1, QStringLiteral("Listen and complete"), 3); }
    frmPalavrasFI* painel() const { return app->forms.find<frmPalavrasFI>(); }
    // Toolbar button 0 as the student's pointer clicks it: onto the button's place over the
    // background (whose hover brings the button's picture forward), then a click on whatever
    // stands there.
    frmPalavrasFI* abrePainel()
    {
        frmExercicios* p = player();
        FxImage* botao = p ? p->ImageButtonExercicios.at(0) : nullptr;
        if (!botao) {
            ADD_FAILURE() << "no toolbar button 0";
            return nullptr;
        }
        const QPoint lugar = botao->mapTo(p, botao->rect().center());
        if (QWidget* sob = p->childAt(lugar))
            QTest::mouseMove(sob, sob->mapFrom(p, lugar));
        EXPECT_EQ(p->childAt(lugar), botao) << "the pointer over button 0 does not reach its picture";
        clica(p, lugar);
        waitUntil([this] { return painel() && painel()->isVisible(); }, kEspera);
        return painel();
    }
    static QStringList palavras(frmPalavrasFI* p)
    {
        QStringList t;
        for (int i = 0; i < p->TreeView1->topLevelItemCount(); ++i)
            t << p->TreeView1->topLevelItem(i)->text(0);
        return t;
    }
    // Play, pause and stop: "1" enabled, "0" showing the disabled picture.
    static QString botoes(frmPalavrasFI* p)
    {
        QString b;
        for (int k = 1; k <= 3; ++k)
            b += p->botaoHabilitado(k) ? QLatin1Char('1') : QLatin1Char('0');
        return b;
    }
    void selecionaPalavra(frmPalavrasFI* p, int linha)
    {
        QTreeWidgetItem* node = p->TreeView1->topLevelItem(linha);
        ASSERT_TRUE(node);
        const QRect r = p->TreeView1->visualItemRect(node);
        clica(p->TreeView1->viewport(), r.center());
    }
    // Runs an action that plays inside its own handler; a timer takes the steps in order, each
    // once its condition holds and the step before it has run, from within the play. The run
    // ends when the last step has run, not when it was only taken.
    struct Passo {
        std::function<bool()> quando;
        std::function<void()> faz;
    };
    void durante(QObject* dono, const std::function<void()>& acao, const QList<Passo>& passos)
    {
        struct Andamento {
            QList<Passo> faltam;
            bool correndo = false;
        };
        const auto andamento = std::make_shared<Andamento>(Andamento{passos});
        QTimer vigia;
        vigia.setInterval(5);
        QObject::connect(&vigia, &QTimer::timeout, [andamento, dono] {
            Andamento& a = *andamento;
            if (a.correndo || a.faltam.isEmpty() || !a.faltam.first().quando())
                return;
            a.correndo = true;
            QTimer::singleShot(0, dono, [andamento, faz = a.faltam.first().faz] {
                faz();
                andamento->faltam.removeFirst();
                andamento->correndo = false;
            });
        });
        vigia.start();
        acao();
        waitUntil([&] { return andamento->faltam.isEmpty(); }, kEspera);
        EXPECT_TRUE(andamento->faltam.isEmpty()) << andamento->faltam.size() << " step(s) not run";
    }
};

TEST_F(VocabularioFI, ButtonZeroOpensThePanelOverThePlayerWhichPlaysAWordAndGivesTheButtonBackOnExit)
{
    frmExercicios* p = abreLacunas();
    ASSERT_TRUE(p);
    ASSERT_TRUE(p->toolbarButtonEnabled(0)) << "the gap screen has vocabulary";
    frmPalavrasFI* fi = abrePainel();
    ASSERT_TRUE(fi);
    EXPECT_FALSE(p->toolbarButtonEnabled(0));
    EXPECT_TRUE(p->m.blnPalavrasFIAberta);
    // Topmost and borderless, at the player's top right corner.
    EXPECT_TRUE(fi->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(fi->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(fi->geometry().right(), p->geometry().right());
    EXPECT_EQ(fi->geometry().top(), p->geometry().top());
    EXPECT_EQ(fi->Label3->Caption(), "Vocabulary");
    EXPECT_TRUE(fi->arvoreSubclassificada());
    // The screen's words in their order, the first shown; the text's layout break is not.
    EXPECT_EQ(palavras(fi), (QStringList{"name", "am", "is", "gone", "the", "my"}));
    EXPECT_EQ(fi->RichTextBox1->text().trimmed(), "The word \"name\".");
    EXPECT_EQ(botoes(fi), "100");

    // Play: the word sounds through the shared player, pause and stop meanwhile.
    QString tocando;
    durante(fi, [&] { clica(fi->btnPlay); },
            {{[&] { return fi->player()->MediaState() == 2; }, [&] { tocando = botoes(fi); }}});
    EXPECT_EQ(tocando, "011");
    EXPECT_TRUE(fi->arquivoTocado().endsWith("VF\\name.mp3")) << fi->arquivoTocado().toStdString();
    EXPECT_EQ(fi->player(), app->menu.objMediaControl.data());
    EXPECT_EQ(botoes(fi), "100");

    // Exit: the panel goes, the player's button 0 comes back.
    const QPointer<frmPalavrasFI> janela(fi);
    clica(fi->btnSai);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(janela);
    EXPECT_FALSE(painel());
    EXPECT_FALSE(p->m.blnPalavrasFIAberta);
    EXPECT_TRUE(p->toolbarButtonEnabled(0));
}

TEST_F(VocabularioFI, PlayPauseAndStopFollowThePhasesOfAWord)
{
    frmExercicios* p = abreLacunas();
    ASSERT_TRUE(p);
    frmPalavrasFI* fi = abrePainel();
    ASSERT_TRUE(fi);
    DORVMediaControl* som = fi->player();
    struct Fase {
        const char* nome;
        QString botoes;
        int estado = -1;
    };
    QList<Fase> vistas;
    const auto anota = [&](const char* nome) { vistas.push_back({nome, botoes(fi), som->MediaState()}); };

    anota("loaded");
    selecionaPalavra(fi, 4); // "the": no recording
    anota("word without sound");
    clica(fi->btnPlay);
    anota("play on a word without sound");
    selecionaPalavra(fi, 2); // "is"
    anota("word with sound");
    durante(fi, [&] { clica(fi->btnPlay); },
            {{[&] { return som->MediaState() == 2; }, [&] { anota("playing"); clica(fi->btnPause); }},
             {[&] { return som->MediaState() == 1; }, [&] { anota("paused"); clica(fi->btnPause); }},
             {[&] { return som->MediaState() == 2; }, [&] { anota("resumed"); clica(fi->btnStop); }}});
    anota("stopped");

    const QList<Fase> esperadas = {{"loaded", "100", 0},
                                   {"word without sound", "000", 0},
                                   {"play on a word without sound", "000", 0},
                                   {"word with sound", "100", 0},
                                   {"playing", "011", 2},
                                   {"paused", "011", 1},
                                   {"resumed", "011", 2},
                                   {"stopped", "100", 0}};
    ASSERT_EQ(vistas.size(), esperadas.size());
    for (int i = 0; i < esperadas.size(); ++i) {
        EXPECT_EQ(vistas[i].botoes, esperadas[i].botoes) << esperadas[i].nome;
        EXPECT_EQ(vistas[i].estado, esperadas[i].estado) << esperadas[i].nome;
    }
    EXPECT_TRUE(fi->arquivoTocado().endsWith("VF\\is.mp3")) << fi->arquivoTocado().toStdString();
}

TEST_F(VocabularioFI, AToolbarClickStopsTheWordAndTheNextStepClosesThePanel)
{
    frmExercicios* p = abreLacunas();
    ASSERT_TRUE(p);
    frmPalavrasFI* fi = abrePainel();
    ASSERT_TRUE(fi);
    DORVMediaControl* som = fi->player();
    selecionaPalavra(fi, 2);
    QString depoisDoClique;
    bool navegacao = false;
    durante(fi, [&] { clica(fi->btnPlay); },
            {{[&] { return som->MediaState() == 2; },
              [&] {
                  p->estadoCorrecao.blnNavegacaoAtiva = false;
                  // The sound switch: a toolbar command that leaves the screen as it is.
                  p->ButtonBarraExercicios_Click(5);
              }},
             {[&] { return som->MediaState() == 0; },
              [&] {
                  depoisDoClique = botoes(fi);
                  navegacao = p->estadoCorrecao.blnNavegacaoAtiva;
              }}});
    EXPECT_EQ(depoisDoClique, "100");
    EXPECT_TRUE(navegacao);
    EXPECT_TRUE(painel()) << "a toolbar click stops the panel's word, it does not close it";

    // The next screen: the step closes the panel first.
    const QPointer<frmPalavrasFI> janela(fi);
    const QPointer<frmExercicios> jogador(p);
    p->ButtonBarraExercicios_Click(4);
    // Here the step ends the section and the score board comes up; the panel is gone from the
    // screen and from the windows of the program (its object goes when the events get to it).
    waitUntil([&] { return !janela || !janela->isVisible(); }, kEspera);
    EXPECT_FALSE(painel());
    EXPECT_TRUE(!janela || !janela->isVisible());
    if (jogador) {
        EXPECT_FALSE(jogador->m.blnPalavrasFIAberta);
    }
}

TEST_F(VocabularioFI, MissingRecordingsBrokenExplanationsAndEmptyListsDoNotStopThePanel)
{
    frmExercicios* p = abreLacunas();
    ASSERT_TRUE(p);
    frmPalavrasFI* fi = abrePainel();
    ASSERT_TRUE(fi);

    // A word whose recording is not on the disc: nothing sounds, play is offered again.
    selecionaPalavra(fi, 3);
    EXPECT_EQ(fi->RichTextBox1->text().trimmed(), "The word \"gone\".");
    clica(fi->btnPlay);
    EXPECT_TRUE(fi->arquivoTocado().endsWith("VF\\gone.mp3"));
    EXPECT_EQ(fi->player()->MediaState(), 0);
    EXPECT_EQ(botoes(fi), "100");
    // An explanation that is not rich text shows as it is; a broken one shows what it holds.
    selecionaPalavra(fi, 4);
    EXPECT_EQ(fi->RichTextBox1->text().trimmed(), "Just plain text.");
    selecionaPalavra(fi, 5);
    EXPECT_EQ(fi->RichTextBox1->text().trimmed(), "half a wo");
    EXPECT_EQ(botoes(fi), "000") << "a blank recording name is no recording";
    // A double click on a word neither plays it nor does anything else.
    clicaDuplo(fi->TreeView1->viewport());
    EXPECT_EQ(fi->player()->MediaState(), 0);

    // The panel opened on a screen without vocabulary (the toolbar offers it only with some):
    // an empty tree, nothing to play.
    clica(fi->btnSai);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const int tela = app->bd.intTelaAtual;
    app->bd.intTelaAtual = 111;
    p->ButtonBarraExercicios_Click(0);
    app->bd.intTelaAtual = tela;
    fi = painel();
    ASSERT_TRUE(fi);
    EXPECT_EQ(fi->TreeView1->topLevelItemCount(), 0);
    EXPECT_EQ(botoes(fi), "000");
    clica(fi->btnPlay);
    EXPECT_EQ(fi->arquivoTocado(), "");
    clica(fi->btnSai);
}

TEST_F(VocabularioFI, ALessonWithoutVocabularyClosesThePanelWithAMessage)
{
    frmExercicios* p = abreSecao(2, QStringLiteral("Listen and complete"), 3);
    ASSERT_TRUE(p);
    EXPECT_FALSE(p->toolbarButtonEnabled(0)) << "lesson 2 has no vocabulary";
    p->ButtonBarraExercicios_Click(0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(painel());
    EXPECT_FALSE(p->m.blnPalavrasFIAberta);
    ASSERT_FALSE(caixasMostradas().isEmpty());
    EXPECT_TRUE(caixasMostradas().last().contains("This lesson has no vocabulary.")) << caixasMostradas().last().toStdString();
    EXPECT_TRUE(p->isVisible());
}

TEST_F(VocabularioFI, ThePanelFollowsThePointerDraggedByItsTitle)
{
    ASSERT_TRUE(abreLacunas());
    frmPalavrasFI* fi = abrePainel();
    ASSERT_TRUE(fi);
    const QPoint antes = fi->pos();
    QWidget* titulo = fi->Label3;
    const QPoint de = titulo->rect().center();
    QTest::mousePress(titulo, Qt::LeftButton, {}, de);
    QMouseEvent move(QEvent::MouseMove, QPointF(de + QPoint(-40, 25)), QPointF(titulo->mapToGlobal(de + QPoint(-40, 25))),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(titulo, &move);
    QTest::mouseRelease(titulo, Qt::LeftButton, {}, de + QPoint(-40, 25));
    EXPECT_EQ(fi->pos(), antes + QPoint(-40, 25));
}

} // namespace
} // namespace pel::test
