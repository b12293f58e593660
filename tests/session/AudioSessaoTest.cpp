// The sound of the exercise screen through the real windows and the real media engine: the
// statement spoken with its number and linked text when a section opens, the audio bar, sound
// icons, and what stops a sound (navigation, a message box, another screen).
#include "common/StudentSession.h"

#include "LessonContent.h"

#include "base/Wait.h"
#include "core/DORVMediaControl.h"
#include "core/LessonDatabaseFormat.h"
#include "correction/Correcao.h"
#include "database/Database.h"
#include "player/AudioExercicio.h"
#include "player/SonsCorrecao.h"
#include "items/DragDropOrigem.h"
#include "items/MultiplaEscolha.h"
#include "items/RotuloSom.h"
#include "items/TrueFalse.h"
#include "player/frmExercicios.h"
#include "scoreboard/frmSSB.h"

#include <QDir>
#include <QFile>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>

namespace pel::test {
namespace {

class AudioSessao : public StudentSession {
protected:
    static void SetUpTestSuite()
    {
        StudentSession::SetUpTestSuite();
        const QString d = curso->file(QStringLiteral("d"));
        // Short tones in place of the spoken files, each its own pitch; one long one to interrupt.
        poeTons({{"SOM/LIVRO/EX/L1S1Q1.mp3", 600},        {"SOM/LIVRO/EX/L1S1Q1T.mp3", 500},
                 {"SOM/LIVRO/EX/L1S1Q1P.mp3", 400},       {"SOM/LIVRO/EX/L1S1Q2.mp3", 500},
                 {"SOM/LIVRO/EX/LONGO.mp3", 4000},        {"SOM/SISTEMA/NUM_QST/ING/M01.MP3", 400},
                 {"SOM/SISTEMA/NUM_QST/ING/M02.MP3", 400}, {"SOM/SISTEMA/Abertura.mp3", 600},
                 {"SOM/LIVRO/EX/L1S1Q1R1.mp3", 300},       {"SOM/LIVRO/EX/L1S1Q1R2.mp3", 300},
                 {"SOM/LIVRO/EX/L1S1Q1R3.mp3", 300},       {"SOM/LIVRO/EX/L1S1Q2O1.mp3", 300},
                 {"SOM/LIVRO/EX/L1S1Q2E1.mp3", 300},       {"SOM/LIVRO/EX/L1S2Q1.mp3", 300},
                 {"SOM/LIVRO/EX/L1S2Q2.mp3", 300}},
                360, 60);
        QFile vazio(d + "/SOM/LIVRO/EX/VAZIO.mp3");
        ASSERT_TRUE(vazio.open(QIODevice::WriteOnly));
        vazio.close();
        QFile texto(d + "/SOM/LIVRO/EX/TEXTO.mp3");
        ASSERT_TRUE(texto.open(QIODevice::WriteOnly));
        texto.write("this is not a sound");
        texto.close();
        // The first question's illustrative text follows its statement.
        db::OpenOptions opcoes;
        opcoes.password = QString::fromLatin1(kLessonDatabasePasswordDefault);
        const QStringList bancos = QDir(d).entryList({QStringLiteral("*.mdb")}, QDir::Files);
        for (const QString& banco : bancos) {
            if (banco.compare(QStringLiteral("ALUNO.MDB"), Qt::CaseInsensitive) == 0)
                continue;
            auto livro = db::Database::open(d + "/" + banco, opcoes);
            if (!livro->tableExists(QStringLiteral("TextoIlustQuestao")))
                continue; // not a lesson database
            livro->Execute(QStringLiteral("UPDATE TextoIlustQuestao SET LinkEnuncQuestao = 1 WHERE CodLicao = 1"));
            livro->Close();
        }
    }

    void SetUp() override
    {
        StudentSession::SetUp();
        dispositivosSom = 1;
    }

    DORVMediaControl* media() const { return app->menu.objMediaControl; }

    // Section 1 of lesson 1 (two questions), opened with the audio on.
    frmExercicios* abre()
    {
        if (!entra())
            return nullptr;
        if (!app->geral.blnAudioLigado || !media()) {
            ADD_FAILURE() << "no shared media player";
            return nullptr;
        }
        escolheLicao(1);
        escolheGrupo(QStringLiteral("Exercises"));
        return escolheSecao(1);
    }

    // The sound files the shared player loads while f runs, in order, by file name.
    QStringList tocados(const std::function<void()>& f)
    {
        QStringList nomes;
        QTimer vigia;
        QObject::connect(&vigia, &QTimer::timeout, [&] {
            if (!media())
                return;
            const QString nome = media()->Filename().section(QLatin1Char('\\'), -1);
            if (!nome.isEmpty() && media()->MediaState() == 2 && (nomes.isEmpty() || nomes.last() != nome))
                nomes << nome;
        });
        vigia.start(5);
        f();
        return nomes;
    }

    QString ex(const QString& nome) const { return app->geral.PathSomEx + nome; }

    // The section opened with the audio bar on a 4-second sound, nothing played yet.
    frmExercicios* abreComBarra()
    {
        frmExercicios* p = abre();
        if (!p)
            return nullptr;
        p->audio().blnSliderEQ = true;
        p->frmSliderEQ->setTag(ex(QStringLiteral("LONGO.mp3")));
        p->estadoCorrecao.blnNavegacaoAtiva = false;
        return p;
    }

    // The enabled states of the bar's play, pause and stop, as "1" and "0".
    static QString botoesBarra(frmExercicios& p)
    {
        QString estado;
        for (int b = 18; b <= 20; ++b)
            estado += p.toolbarButtonEnabled(b) ? '1' : '0';
        return estado;
    }

    // The next screen of the section, as the toolbar gives it.
    frmExercicios* proximaTela()
    {
        const int antes = app->bd.intTelaAtual;
        botaoBarra(4);
        waitUntil([&] { return app->bd.intTelaAtual != antes; }, kEspera);
        return player();
    }

    // The student's answers to the first question's items 1 to 3 of section 1.
    qsizetype respostasTF()
    {
        return linhasAluno(QStringLiteral("SELECT CodExercicio FROM Respostas WHERE CodLicao = 1 AND CodSecao = 1 AND "
                                          "CodQuestao = 1"))
            .size();
    }
};

TEST_F(AudioSessao, OpeningASectionSpeaksTheNumberTheStatementAndTheLinkedText)
{
    frmExercicios* p = nullptr;
    const QStringList ouvidos = tocados([&] { p = abre(); });
    ASSERT_TRUE(p);
    ASSERT_TRUE(app->geral.blnAudioLigado);
    EXPECT_EQ(ouvidos, (QStringList{"M01.MP3", "L1S1Q1.mp3", "L1S1Q1T.mp3"}));
}

TEST_F(AudioSessao, TheStatementRulesForTheNumber)
{
    frmExercicios* p = abre();
    ASSERT_TRUE(p);
    AudioExercicio& a = p->audio();
    const QString tipo = app->menu.TipoSecaoAtual;
    EXPECT_EQ(a.QTDQuestoes(1, tipo, 1), 2);
    EXPECT_TRUE(a.arquivoNumero(12).endsWith(QStringLiteral("NUM_QST\\ING\\M12.MP3")));
    // A question-only screen finds the number but does not say it; a number file that is
    // missing says nothing.
    EXPECT_FALSE(a.TocaNumeroQuestao(1, 1, tipo, 1, true));
    EXPECT_TRUE(a.blnTocandoEnunciado);
    EXPECT_FALSE(a.TocaNumeroQuestao(1, 1, tipo, 12, false));
    // A section of one question (lesson 1's gap lines) has no number to say.
    a.blnTocandoEnunciado = false;
    EXPECT_EQ(a.QTDQuestoes(1, QStringLiteral("FI"), 3), 1);
    EXPECT_FALSE(a.TocaNumeroQuestao(1, 3, QStringLiteral("FI"), 1, false));
    EXPECT_FALSE(a.blnTocandoEnunciado);
    // A spoken number stopped by the student keeps the next statement sequence silent.
    a.intNumerosInterrompidos = 1;
    const QStringList ouvidos = tocados([&] { p->TocaAudioEnunciado(1, 1, 1, tipo); });
    EXPECT_TRUE(ouvidos.isEmpty()) << ouvidos.join(' ').toStdString();
    EXPECT_EQ(a.intNumerosInterrompidos, 0);
}

// Lesson 1's branching section: each question's statement is spoken on the question's first
// screen, and only there. Its questions have one screen each, so the later screen is another
// question's: the first question's statement asked for while the window shows the second.
TEST_F(AudioSessao, InABranchingSectionTheStatementPlaysOnlyOnTheQuestionsFirstScreen)
{
    ASSERT_TRUE(entra());
    escolheLicao(1);
    escolheGrupo(QStringLiteral("Exercises"));
    frmExercicios* p = nullptr;
    // A statement the navigation starts (on a timer) is over before the step counts as heard.
    const auto ate = [&](const char* ultimo) {
        EXPECT_TRUE(waitUntil([&] {
            return media()->Filename().endsWith(QLatin1String(ultimo)) && media()->MediaState() != 2;
        }, kEspera)) << ultimo;
    };
    QStringList ouvidos = tocados([&] {
        p = escolheSecao(2);
        ate("L1S2Q1.mp3");
    });
    ASSERT_TRUE(p);
    ASSERT_EQ(app->menu.TipoSecaoAtual, "IP");
    const int primeira = app->bd.intTelaAtual;
    EXPECT_EQ(ouvidos, (QStringList{"M01.MP3", "L1S2Q1.mp3"})) << "the first question on its first screen";

    bool escolheu = false;
    for (MultiplaEscolha* o : elementos(p->objetos.MultiplaEscolha))
        if (o->Texto() == u"The park") {
            clicaOpcao(o);
            escolheu = true;
        }
    ASSERT_TRUE(escolheu);
    p->clsCorrecao->CorrigeRespostas();
    ASSERT_TRUE(p->toolbarButtonEnabled(4));
    ouvidos = tocados([&] {
        p = proximaTela();
        ate("L1S2Q2.mp3");
    });
    const qint16 segunda = app->bd.intTelaAtual;
    ASSERT_NE(segunda, primeira);
    ASSERT_EQ(app->bd.rsQuestoes->intValue("CodQuestao"), 2);
    EXPECT_EQ(ouvidos, (QStringList{"M02.MP3", "L1S2Q2.mp3"})) << "the path's question on its first screen";

    // The first question while the window shows another screen: nothing is spoken.
    db::Recordset& questoes = *app->bd.rsQuestoes;
    questoes.setIndex(QStringLiteral("PrimaryKey"));
    questoes.Seek(QStringLiteral("="), {1, 2, QStringLiteral("IP"), 1});
    ASSERT_FALSE(questoes.NoMatch());
    ASSERT_NE(p->telas.vetPrimeiraTelaQuestao().value(1), segunda);
    ouvidos = tocados([&] { p->TocaAudioEnunciado(1, 2, 1, QStringLiteral("IP")); });
    EXPECT_TRUE(ouvidos.isEmpty()) << ouvidos.join(' ').toStdString();
    EXPECT_FALSE(p->audio().blnTocandoEnunciado);

    // Its own question again on this screen: spoken.
    questoes.Seek(QStringLiteral("="), {1, 2, QStringLiteral("IP"), 2});
    ASSERT_FALSE(questoes.NoMatch());
    ouvidos = tocados([&] { p->TocaAudioEnunciado(1, 2, 2, QStringLiteral("IP")); });
    EXPECT_EQ(ouvidos, (QStringList{"M02.MP3", "L1S2Q2.mp3"}));

    // The question's first screen is the one the student's path reached it on, not its link
    // row's: had the path reached it elsewhere, this screen stays silent.
    QList<qint16> primeiras = p->telas.vetPrimeiraTelaQuestao();
    ASSERT_GT(primeiras.size(), 2);
    const qint16 doCaminho = primeiras[2];
    primeiras[2] = qint16(primeira);
    p->telas.setVetPrimeiraTelaQuestao(primeiras);
    ouvidos = tocados([&] { p->TocaAudioEnunciado(1, 2, 2, QStringLiteral("IP")); });
    EXPECT_TRUE(ouvidos.isEmpty()) << ouvidos.join(' ').toStdString();
    primeiras[2] = doCaminho;
    p->telas.setVetPrimeiraTelaQuestao(primeiras);
}

TEST_F(AudioSessao, ANavigationAMessageBoxOrAnotherScreenStopsTheSoundAtOnce)
{
    frmExercicios* p = abre();
    ASSERT_TRUE(p);
    struct Caso {
        const char* nome;
        std::function<void()> corta;
    };
    const Caso casos[] = {
        {"navigation", [&] { p->estadoCorrecao.blnNavegacaoAtiva = true; p->audio().InterrompeAudio(); }},
        {"message box", [&] { app->mensagem.blnMensagemAberta = true; }},
        {"score board", [&] { app->geral.strFormAtivo = QStringLiteral("FrmSSB"); }},
        {"printing", [&] { app->geral.strFormAtivo = QStringLiteral("frmImpressao"); }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        p->estadoCorrecao.blnNavegacaoAtiva = false;
        app->mensagem.blnMensagemAberta = false;
        app->geral.strFormAtivo = frmExercicios::formAtivo();
        QTimer::singleShot(400, c.corta);
        QElapsedTimer relogio;
        relogio.start();
        p->audio().TocaAudio(ex(QStringLiteral("LONGO.mp3")));
        EXPECT_LT(relogio.elapsed(), 2500);
        EXPECT_NE(media()->MediaState(), 2);
    }
    app->mensagem.blnMensagemAberta = false;
    app->geral.strFormAtivo = frmExercicios::formAtivo();
}

// The same with the student's own hand while a long sound plays: the next button, and the quit
// button whose question box comes up (answered no). The long sound is never heard on the next
// screen, nor while the box is up.
TEST_F(AudioSessao, TheNextButtonOrAQuestionBoxStopsALongSound)
{
    frmExercicios* p = abre();
    ASSERT_TRUE(p);
    const int primeira = app->bd.intTelaAtual;
    bool longoNaOutraTela = false;
    QTimer vigia;
    QObject::connect(&vigia, &QTimer::timeout, [&] {
        if (app->bd.intTelaAtual != primeira && media()->MediaState() == 2 &&
            media()->Filename().endsWith(QStringLiteral("LONGO.mp3")))
            longoNaOutraTela = true;
    });
    vigia.start(5);
    QTimer::singleShot(400, [&] { botaoBarra(4); });
    p->audio().TocaAudio(ex(QStringLiteral("LONGO.mp3")));
    EXPECT_NE(app->bd.intTelaAtual, primeira);
    EXPECT_FALSE(longoNaOutraTela);
    EXPECT_NE(media()->MediaState(), 2);

    int estadoNaCaixa = -1;
    respostas_->actions << [&, nao = BoxAnswerer::press(2)](frmMensagem& caixa) {
        estadoNaCaixa = media()->MediaState();
        nao(caixa);
    };
    const qsizetype caixas = caixasMostradas().size();
    QTimer::singleShot(400, [&] { botaoBarra(16); });
    p->audio().TocaAudio(ex(QStringLiteral("LONGO.mp3")));
    ASSERT_EQ(caixasMostradas().size(), caixas + 1);
    EXPECT_NE(estadoNaCaixa, -1);
    EXPECT_NE(estadoNaCaixa, 2) << "the box came up over the sound";
    EXPECT_NE(media()->MediaState(), 2);
    EXPECT_TRUE(player()) << "no: the student stays";
}

TEST_F(AudioSessao, TheBarPlaysPausesResumesSeeksAndResetsAtTheEnd)
{
    frmExercicios* p = abreComBarra();
    ASSERT_TRUE(p);
    AudioExercicio& a = p->audio();
    auto botoes = [&] { return botoesBarra(*p); };

    a.ComandoBarraAudio(18);
    EXPECT_EQ(media()->MediaState(), 2);
    EXPECT_EQ(botoes(), "011");
    EXPECT_GT(p->SliderEQ->MaxValue(), 3500);
    // The slider follows the sound.
    EXPECT_TRUE(waitUntil([&] { return p->SliderEQ->Value() > 300; }, kEspera));

    a.ComandoBarraAudio(19); // pause
    EXPECT_EQ(media()->MediaState(), 1);
    EXPECT_TRUE(a.blnPausadoSlider);
    const int parado = media()->MediaPosition();
    waitMs(300);
    EXPECT_EQ(media()->MediaPosition(), parado);

    // Resume: the wait inside runs until the sound is stopped from the bar.
    int estadoRetomado = -1;
    QTimer::singleShot(300, [&] {
        estadoRetomado = media()->MediaState();
        a.ComandoBarraAudio(20);
    });
    a.ComandoBarraAudio(19);
    EXPECT_EQ(estadoRetomado, 2);
    EXPECT_NE(media()->MediaState(), 2);
    EXPECT_EQ(botoes(), "100");

    // A seek while playing moves the sound there; the lever let go at the end resets the bar.
    a.ComandoBarraAudio(18);
    p->SliderEQ->setValue(2500);
    a.SliderEQ_SlideChange();
    EXPECT_GE(media()->MediaPosition(), 2400);
    EXPECT_EQ(media()->MediaState(), 2);
    a.SliderEQ_SlidePress();
    EXPECT_EQ(media()->MediaState(), 1);
    p->SliderEQ->setValue(p->SliderEQ->MaxValue());
    a.SliderEQ_SlideRelease();
    EXPECT_EQ(p->SliderEQ->Value() <= 1, true);
    EXPECT_NE(media()->MediaState(), 2);
    EXPECT_EQ(botoes(), "100");
}

TEST_F(AudioSessao, APauseOffersPlayWhichGoesOnWhereTheSoundWasPaused)
{
    frmExercicios* p = abreComBarra();
    ASSERT_TRUE(p);
    AudioExercicio& a = p->audio();
    auto botoes = [&] { return botoesBarra(*p); };
    a.ComandoBarraAudio(18);
    ASSERT_TRUE(waitUntil([&] { return media()->MediaPosition() > 500; }, kEspera));

    a.ComandoBarraAudio(19);
    ASSERT_EQ(media()->MediaState(), 1);
    const int parado = media()->MediaPosition();
    EXPECT_EQ(botoes(), "111");

    a.ComandoBarraAudio(18);
    EXPECT_EQ(media()->MediaState(), 2);
    EXPECT_GE(media()->MediaPosition(), parado - 100) << "play started the sound again from its beginning";
    EXPECT_FALSE(a.blnPausadoSlider);
    EXPECT_FALSE(p->audio().blnAudioPausado);
    EXPECT_EQ(botoes(), "011");

    // Paused again and gone on with the pause button: play is withdrawn as the sound plays.
    a.ComandoBarraAudio(19);
    EXPECT_EQ(botoes(), "111");
    QString aoRetomar;
    QTimer::singleShot(300, [&] {
        aoRetomar = botoes();
        a.ComandoBarraAudio(20);
    });
    a.ComandoBarraAudio(19);
    EXPECT_EQ(aoRetomar, "011");
    EXPECT_EQ(botoes(), "100");
}

// The sound switched off over a paused bar stops the sound: nothing is paused any more, so the
// switch back on leaves play able to start the sound again.
TEST_F(AudioSessao, TheSoundSwitchedOffOverAPauseLeavesNothingPaused)
{
    frmExercicios* p = abreComBarra();
    ASSERT_TRUE(p);
    AudioExercicio& a = p->audio();
    a.ComandoBarraAudio(18);
    ASSERT_TRUE(waitUntil([&] { return media()->MediaPosition() > 500; }, kEspera));
    a.ComandoBarraAudio(19);
    ASSERT_EQ(media()->MediaState(), 1);

    a.AlternaAudio();
    ASSERT_FALSE(app->geral.blnAudioLigado);
    EXPECT_NE(media()->MediaState(), 2);
    EXPECT_EQ(a.invariantesQuebradas(), QStringList());

    a.AlternaAudio();
    ASSERT_TRUE(app->geral.blnAudioLigado);
    EXPECT_EQ(a.invariantesQuebradas(), QStringList());
    a.ComandoBarraAudio(18);
    EXPECT_TRUE(waitUntil([&] { return media()->MediaState() == 2; }, kEspera)) << "play did not start the sound";
}

TEST_F(AudioSessao, TheBarButtonsFollowTheBarState)
{
    frmExercicios* p = abre();
    ASSERT_TRUE(p);
    struct Caso {
        int botao;
        const char* arquivo;
        const char* antes;
        const char* depois;
    };
    const Caso casos[] = {
        {18, "X.mp3", "100", "011"}, {19, "X.mp3", "100", "111"}, {19, "X.mp3", "011", "111"},
        {19, "", "100", "011"},      {20, "X.mp3", "011", "100"}, {20, "", "111", "000"},
        {7, "X.mp3", "101", "101"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.botao);
        p->frmSliderEQ->setTag(QString::fromLatin1(c.arquivo));
        for (int b = 0; b < 3; ++b)
            p->setToolbarButtonEnabled(18 + b, c.antes[b] == '1');
        p->audio().TrataBtnEQ(false, c.botao);
        EXPECT_EQ(botoesBarra(*p), QString::fromLatin1(c.depois));
    }
}

TEST_F(AudioSessao, ASoundIconPlaysItsSoundAndStopsTheStatement)
{
    frmExercicios* p = abre();
    ASSERT_TRUE(p);
    SonsCorrecao& a = p->sonsCorrecao();
    a.CarregaSomObjeto(QStringLiteral("ImagemQuestao"), 1, QStringLiteral("L1S1Q1P.mp3"), false, false);
    ASSERT_EQ(p->sonsCorrecao().intContLblSom, 1);
    FxLabel* icone = p->objetos.fxlblSom[1];
    EXPECT_EQ(icone->Tag(), "L1S1Q1P.mp3/qq/0/ImagemQuestao/1");
    EXPECT_EQ(icone->MousePointer(), 99);
    EXPECT_EQ(icone->geometry(), p->objetos.ImagemQuestao[1]->geometry());

    // A statement sounds; the student clicks the icon.
    p->estadoCorrecao.blnNavegacaoAtiva = false;
    media()->setFilename(ex(QStringLiteral("LONGO.mp3")));
    media()->MediaPlay();
    const QStringList ouvidos = tocados([&] { clica(icone); });
    EXPECT_EQ(ouvidos, QStringList{"L1S1Q1P.mp3"});
    EXPECT_TRUE(p->audio().blnAudioExercicio);

    // A second call for the same object keeps its one label. A picture whose Tag is "Som" is
    // rewritten in place; the index is matched whole.
    a.CarregaSomObjeto(QStringLiteral("ImagemQuestao"), 1, QStringLiteral(" "), true, false);
    EXPECT_EQ(p->sonsCorrecao().intContLblSom, 2); // a question picture's own Tag never becomes "Som"
    p->objetos.ImagemQuestao[1]->setTag(QStringLiteral("Som"));
    a.CarregaSomObjeto(QStringLiteral("ImagemQuestao"), 1, QStringLiteral("L1S1Q2.mp3"), false, false);
    EXPECT_EQ(p->sonsCorrecao().intContLblSom, 2);
    EXPECT_EQ(p->objetos.fxlblSom[1]->Tag(), "L1S1Q2.mp3/qq/0/ImagemQuestao/1");
}

TEST_F(AudioSessao, ButtonSixPlaysTheTextsInPlayOrderAndAMissingFileEndsOrIsSkipped)
{
    frmExercicios* p = abre();
    ASSERT_TRUE(p);
    const QString pasta = curso->file(QStringLiteral("d")) + QStringLiteral("/SOM/LIVRO/EX/");
    const struct {
        const char* falta;
        QStringList ouvidos;
    } casos[] = {
        {nullptr, {"L1S1Q1T.mp3", "L1S1Q1P.mp3"}}, // the text (order 2), then the picture (3)
        {"L1S1Q1T.mp3", {}},                       // the first file missing ends the list
        {"L1S1Q1P.mp3", {"L1S1Q1T.mp3"}},          // a later one is skipped
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.falta ? c.falta : "none");
        const QString falta = c.falta ? pasta + QString::fromLatin1(c.falta) : QString();
        if (!falta.isEmpty()) {
            ASSERT_TRUE(QFile::rename(falta, falta + ".fora"));
        }
        ASSERT_TRUE(p->toolbarButtonEnabled(6));
        p->estadoCorrecao.blnNavegacaoAtiva = false;
        const QStringList ouvidos = tocados([&] { botaoBarra(6); });
        if (!falta.isEmpty()) {
            ASSERT_TRUE(QFile::rename(falta + ".fora", falta));
        }
        EXPECT_EQ(ouvidos, c.ouvidos);
    }
}

TEST_F(AudioSessao, ACorrectedAnswerSoundsItsRecordingAndButton7PlaysTheAnswersInTheirOrder)
{
    frmExercicios* p = abre();
    ASSERT_TRUE(p);
    TrueFalse* anna = p->objetos.TrueFalse[1]; // "Anna is a student.": T
    EXPECT_FALSE(anna->AudioHabilitado());
    digita(anna, "t");
    ASSERT_TRUE(anna->Corrigido());
    EXPECT_TRUE(anna->AudioHabilitado());
    EXPECT_EQ(anna->ArquivoAudio(), ex(QStringLiteral("L1S1Q1R1.mp3")));
    EXPECT_EQ(anna->ModoOperacao(), 0);
    EXPECT_FALSE(p->objetos.TrueFalse[2]->AudioHabilitado()); // not answered yet

    // A click on the answered item plays its recording.
    p->estadoCorrecao.blnNavegacaoAtiva = false;
    EXPECT_EQ(tocados([&] { clica(anna); }), QStringList{"L1S1Q1R1.mp3"});

    // Once nothing is left to check, button 7 plays the answers' recordings in the screen's order.
    EXPECT_FALSE(p->toolbarButtonEnabled(7));
    digita(p->objetos.TrueFalse[2], "f");
    digita(p->objetos.TrueFalse[3], "t");
    ASSERT_TRUE(p->toolbarButtonEnabled(7));
    p->estadoCorrecao.blnNavegacaoAtiva = false;
    EXPECT_EQ(tocados([&] { botaoBarra(7); }),
              (QStringList{"L1S1Q1R1.mp3", "L1S1Q1R2.mp3", "L1S1Q1R3.mp3"}));
}

TEST_F(AudioSessao, TheAudioSwitchAndAReturnToTheScreenBringTheAnsweredSoundsIntoLine)
{
    frmExercicios* p = abre();
    ASSERT_TRUE(p);
    digita(p->objetos.TrueFalse[1], "t");
    ASSERT_TRUE(p->objetos.TrueFalse[1]->AudioHabilitado());

    // Off: the corrected item keeps its answer, locked, without its sound; on: the sound is back.
    botaoBarra(5);
    ASSERT_FALSE(app->geral.blnAudioLigado);
    EXPECT_FALSE(p->objetos.TrueFalse[1]->AudioHabilitado());
    EXPECT_EQ(p->objetos.TrueFalse[1]->ModoOperacao(), 0);
    EXPECT_TRUE(p->objetos.TrueFalse[1]->Corrigido());
    botaoBarra(5);
    ASSERT_TRUE(app->geral.blnAudioLigado);
    EXPECT_TRUE(p->objetos.TrueFalse[1]->AudioHabilitado());
    EXPECT_FALSE(p->objetos.TrueFalse[2]->AudioHabilitado()); // an open item gets no sound

    // Away and back: the screen shown again gives the answered item its sound.
    p = proximaTela();
    ASSERT_TRUE(p);
    const int antes = app->bd.intTelaAtual;
    botaoBarra(1);
    ASSERT_TRUE(waitUntil([&] { return app->bd.intTelaAtual != antes; }, kEspera));
    p = player();
    ASSERT_TRUE(p && p->objetos.TrueFalse.at(1));
    EXPECT_TRUE(p->objetos.TrueFalse[1]->Corrigido());
    EXPECT_TRUE(p->objetos.TrueFalse[1]->AudioHabilitado());
    EXPECT_EQ(p->objetos.TrueFalse[1]->ArquivoAudio(), ex(QStringLiteral("L1S1Q1R1.mp3")));
}

TEST_F(AudioSessao, AChosenOptionSoundsAndThePictureOfItsExerciseGetsASoundIcon)
{
    frmExercicios* p = abre();
    ASSERT_TRUE(p);
    p = proximaTela();
    ASSERT_TRUE(p && p->objetos.MultiplaEscolha.at(1) && p->objetos.ImagemExercicio.at(1));
    EXPECT_EQ(p->sonsCorrecao().intContLblSom, 0);

    clicaOpcao(p->objetos.MultiplaEscolha[1]); // "I'm fine, thanks.": right
    p->clsCorrecao->CorrigeRespostas();
    ASSERT_GE(p->sonsCorrecao().intContLblSom, 1);
    FxLabel* icone = p->objetos.fxlblSom[1];
    EXPECT_EQ(icone->Tag(), "L1S1Q2E1.mp3/qq/0/ImagemExercicio/1");
    EXPECT_EQ(icone->geometry(), p->objetos.ImagemExercicio[1]->geometry());
    EXPECT_TRUE(p->objetos.MultiplaEscolha[1]->AudioHabilitado());

    p->estadoCorrecao.blnNavegacaoAtiva = false;
    EXPECT_EQ(tocados([&] { clica(icone); }), QStringList{"L1S1Q2E1.mp3"});
    // The picture first, then the option chosen.
    ASSERT_TRUE(p->toolbarButtonEnabled(7));
    EXPECT_EQ(tocados([&] { botaoBarra(7); }), (QStringList{"L1S1Q2E1.mp3", "L1S1Q2O1.mp3"}));
    // A picture's answer cannot be redone: its double click asks nothing.
    const qsizetype caixas = caixasMostradas().size();
    clicaDuplo(icone);
    waitMs(50);
    EXPECT_EQ(caixasMostradas().size(), caixas);
}

TEST_F(AudioSessao, ADoubleClickOnAnIconThatMayBeRedoneAsksAndOnYesErasesTheAnswer)
{
    frmExercicios* p = abre();
    ASSERT_TRUE(p);
    digita(p->objetos.TrueFalse[2], "f");
    ASSERT_EQ(respostasTF(), 1);
    // A label over the question's picture that carries the item's redo.
    p->sonsCorrecao().CarregaSomObjeto(QStringLiteral("ImagemQuestao"), 1, QStringLiteral(" "), true, false);
    ASSERT_EQ(p->sonsCorrecao().intContLblSom, 1);
    FxLabel* icone = p->objetos.fxlblSom[1];
    escreveRotuloSom(icone, QStringLiteral("TrueFalse"), 2, QStringLiteral(" "), true, app->geral.PathIcones);

    qsizetype caixas = caixasMostradas().size();
    respondeCaixa(2); // No: nothing changes
    clicaDuplo(icone);
    ASSERT_TRUE(waitUntil([&] { return caixasMostradas().size() > caixas; }, kEspera));
    EXPECT_TRUE(caixasMostradas().last().contains("Do you want to redo this answer?"));
    EXPECT_EQ(respostasTF(), 1);
    EXPECT_FALSE(p->borracha.blnApagaResposta());

    caixas = caixasMostradas().size();
    respondeCaixa(1); // Yes: the answer goes
    clicaDuplo(icone);
    ASSERT_TRUE(waitUntil([&] { return respostasTF() == 0; }, kEspera));
    EXPECT_EQ(caixasMostradas().size(), caixas + 1);
    EXPECT_FALSE(p->objetos.TrueFalse[2]->Corrigido());
    EXPECT_FALSE(p->borracha.blnApagaResposta());
}

TEST_F(AudioSessao, BadSoundFilesPlayNothingAndNeverHang)
{
    frmExercicios* p = abre();
    ASSERT_TRUE(p);
    const QString pasta = app->geral.PathSomEx;
    for (const char* nome : {"..\\SISTEMA\\NUM_QST\\ING\\M01.MP3", "C:\\x.mp3", "\\x.mp3", "a/../../b.mp3", " "})
        EXPECT_EQ(caminhoSom(pasta, QString::fromLatin1(nome)), QString()) << nome;
    EXPECT_EQ(caminhoSom(pasta, QStringLiteral("l1s1q1.MP3")), pasta + "l1s1q1.MP3");
    EXPECT_TRUE(somExiste(caminhoSom(pasta, QStringLiteral("l1s1q1.MP3")))); // case does not matter

    for (const char* nome : {"FALTA.mp3", "VAZIO.mp3", "TEXTO.mp3"}) {
        SCOPED_TRACE(nome);
        p->estadoCorrecao.blnNavegacaoAtiva = false;
        QElapsedTimer relogio;
        relogio.start();
        p->audio().TocaAudio(ex(QString::fromLatin1(nome)));
        EXPECT_LT(relogio.elapsed(), 3000);
        EXPECT_NE(media()->MediaState(), 2);
    }
}

TEST_F(AudioSessao, AudioSwitchedOffDisablesTheAudioButtons)
{
    frmExercicios* p = abre();
    ASSERT_TRUE(p);
    for (int b : {6, 7, 18, 19, 20})
        p->setToolbarButtonEnabled(b, true);
    p->audio().AlternaAudio();
    EXPECT_FALSE(app->geral.blnAudioLigado);
    for (int b : {6, 7, 18, 19, 20})
        EXPECT_FALSE(p->toolbarButtonEnabled(b)) << b;
    // Nothing plays while it is off.
    p->estadoCorrecao.blnNavegacaoAtiva = false;
    const QStringList ouvidos = tocados([&] { p->audio().TocaAudio(ex(QStringLiteral("L1S1Q1.mp3"))); });
    EXPECT_TRUE(ouvidos.isEmpty());
    p->audio().AlternaAudio();
    EXPECT_TRUE(app->geral.blnAudioLigado);
}

// The score board's next section starts the new section with the audio on, though the student
// had switched it off in the section left.
TEST_F(AudioSessao, TheBoardsNextSectionSwitchesTheAudioBackOn)
{
    frmExercicios* p = abre();
    ASSERT_TRUE(p);
    botaoBarra(5);
    ASSERT_FALSE(app->geral.blnAudioLigado);
    botaoBarra(12);
    ASSERT_TRUE(placar() && app->geral.blnSSBAtivo);
    placar()->ButtonSSB_Click(7);
    ASSERT_EQ(app->bd.rsSecoes->intValue("CodSecao"), 2);
    EXPECT_TRUE(app->geral.blnAudioLigado);
}

// Back from the board to a screen still to do (2), or to the section's first screen (5): the
// screen's statement is spoken once, as when the screen was first shown, and the toolbar shows
// its enabled buttons lit.
TEST_F(AudioSessao, BackFromTheBoardSpeaksTheStatementOnceUnderALitToolbar)
{
    frmExercicios* p = nullptr;
    auto enunciadoDito = [&] {
        return waitUntil([&] { return !p->audio().tmrSomEnunciado.enabled() && media()->MediaState() != 2; }, kEspera);
    };
    const QStringList primeiraTela = tocados([&] { p = abre(); });
    ASSERT_TRUE(p);
    const QStringList segundaTela = tocados([&] {
        p = proximaTela(); // question 2, nothing answered
        ASSERT_TRUE(p);
        EXPECT_TRUE(enunciadoDito());
    });
    ASSERT_FALSE(segundaTela.isEmpty());

    for (int botao : {2, 5}) {
        SCOPED_TRACE(botao);
        botaoBarra(12);
        ASSERT_TRUE(placar() && app->geral.blnSSBAtivo);
        const QStringList ouvidos = tocados([&] {
            clica(placar()->ImageButton[botao]);
            EXPECT_TRUE(enunciadoDito());
        });
        ASSERT_FALSE(placar());
        p = player();
        ASSERT_TRUE(p);
        EXPECT_EQ(ouvidos, botao == 2 ? segundaTela : primeiraTela);
        ASSERT_TRUE(p->toolbarButtonEnabled(13));
        for (int b = 0; b <= p->ButtonBarraExercicios.count() - 3; ++b)
            if (p->toolbarButtonEnabled(b))
                EXPECT_EQ(p->ImageButtonExercicios[b]->Picture(), QString()) << "button " << b << " looks off";
    }
}

// A play list paused on its first item waits; resumed, it plays that item out and goes on.
TEST_F(AudioSessao, APausedPlayListGoesOnWhenResumed)
{
    frmExercicios* p = abre();
    ASSERT_TRUE(p);
    digita(p->objetos.TrueFalse[1], "t");
    digita(p->objetos.TrueFalse[2], "f");
    digita(p->objetos.TrueFalse[3], "t");
    const struct {
        int botao;
        QStringList ouvidos;
    } casos[] = {
        {6, {"L1S1Q1T.mp3", "L1S1Q1P.mp3"}},
        {7, {"L1S1Q1R1.mp3", "L1S1Q1R2.mp3", "L1S1Q1R3.mp3"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.botao);
        ASSERT_TRUE(p->toolbarButtonEnabled(c.botao));
        // The bar at rest after the last sound, as a student's next click finds it.
        ASSERT_TRUE(waitUntil([&] { return !p->audio().tmrSliderEQ.enabled(); }, kEspera));
        p->estadoCorrecao.blnNavegacaoAtiva = false;
        // The student: the bar's pause once the first item sounds, the same button again once paused.
        int passo = 0;
        QTimer aluno;
        QObject::connect(&aluno, &QTimer::timeout, [&] {
            const int estado = media()->MediaState();
            if (passo == 0 && estado == 2 && media()->Filename().endsWith(c.ouvidos.first())) {
                passo = 1;
                botaoBarra(19);
            } else if (passo == 1 && estado == 1) {
                passo = 2;
                botaoBarra(19);
            }
        });
        aluno.start(20);
        const QStringList ouvidos = tocados([&] { botaoBarra(c.botao); });
        aluno.stop();
        EXPECT_EQ(passo, 2);
        EXPECT_EQ(ouvidos, c.ouvidos);
    }
}

TEST_F(AudioSessao, TheSoundsRulesHoldOnAStillScreenAndNameWhatIsBroken)
{
    frmExercicios* p = abre();
    ASSERT_TRUE(p);
    ASSERT_TRUE(waitUntil([&] { return media()->MediaState() != 2 && !p->audio().tmrSomEnunciado.enabled(); },
                          kEspera));
    AudioExercicio& a = p->audio();
    EXPECT_EQ(a.invariantesQuebradas(), QStringList());
    EXPECT_EQ(p->sonsCorrecao().invariantesQuebradas(), QStringList());

    struct Caso {
        const char* quebra;
        std::function<void()> faz;
    };
    const Caso casos[] = {
        {"the texts' play list does not begin with its empty placeholder", [&] { a.vetAudiosTexto = {"X.mp3"}; }},
        {"the answers' play list does not begin with its empty placeholder", [&] { a.vetAudiosResposta = {}; }},
        {"the texts' play list says it plays while no list runs", [&] { a.blnAudiosTextoTocando = true; }},
        {"the answers' play list says it plays while no list runs", [&] { a.blnAudioRespostaTocando = true; }},
        {"the pause flag is set while no sound is paused", [&] { a.blnAudioPausado = true; }},
        {"a gap text waits for its recording with no timer to play it", [&] { a.intIndiceTextoFI = 1; }},
        {"the audio bar says playing while nothing plays",
         [&] {
             p->frmSliderEQ->setTag(ex(QStringLiteral("LONGO.mp3")));
             a.TrataBtnEQ(false, 18);
         }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.quebra);
        const QStringList vetTexto = a.vetAudiosTexto, vetResposta = a.vetAudiosResposta;
        c.faz();
        EXPECT_EQ(a.invariantesQuebradas(), QStringList{QString::fromLatin1(c.quebra)});
        // Put back, the rules hold again.
        a.vetAudiosTexto = vetTexto;
        a.vetAudiosResposta = vetResposta;
        a.blnAudiosTextoTocando = a.blnAudioRespostaTocando = a.blnAudioPausado = false;
        a.intIndiceTextoFI = 0;
        a.TrataBtnEQ(false, 20);
        p->frmSliderEQ->setTag(QString());
        EXPECT_EQ(a.invariantesQuebradas(), QStringList());
    }

    p->sonsCorrecao().intContLblSom = p->objetos.fxlblSom.UBound() + 5;
    EXPECT_EQ(p->sonsCorrecao().invariantesQuebradas(),
              QStringList{QStringLiteral("the sound label count names labels that are not loaded")});
}

// A press on a word stops the screen's sound first, which lets waiting events in: a release that
// came quickly enough is handled inside the press. The word is not left held by it, and the keys
// still reach the window afterwards.
TEST_F(AudioSessao, AWordReleasedWhileItsPressStopsTheSoundIsNotLeftHeld)
{
    frmExercicios* p = abreSecao(2, QStringLiteral("Exercises"), 5);
    ASSERT_TRUE(p);
    DragDropOrigem* familia = palavraDoBanco(p, QStringLiteral("family"));
    ASSERT_TRUE(familia);
    QWidget* pega = familia->wordLabel();
    const QPoint meio = pega->rect().center();
    // Pressed once the sound plays, whether the play waits for its end or not.
    bool pressionada = false;
    QTimer vigia;
    QObject::connect(&vigia, &QTimer::timeout, [&] {
        if (pressionada || p->audio().MediaState() != 2)
            return;
        pressionada = true;
        QCoreApplication::postEvent(pega, new QMouseEvent(QEvent::MouseButtonRelease, QPointF(meio),
                                                          QPointF(pega->mapToGlobal(meio)), Qt::LeftButton,
                                                          Qt::NoButton, Qt::NoModifier));
        QTest::mousePress(pega, Qt::LeftButton, {}, meio);
    });
    vigia.start(20);
    p->estadoCorrecao.blnNavegacaoAtiva = false;
    p->audio().TocaAudio(ex(QStringLiteral("LONGO.mp3")));
    ASSERT_TRUE(waitUntil([&] { return pressionada; }, 5000)) << "the sound never played";
    vigia.stop();
    QCoreApplication::processEvents();
    EXPECT_FALSE(p->selecao.blnArrastoIniciado());
    p->setToolbarButtonEnabled(4, true);
    p->barra.comandosDespachados.clear();
    tecla(123); // F12
    EXPECT_FALSE(p->barra.comandosDespachados.isEmpty()) << "the keys are swallowed as if a word were held";
}

} // namespace
} // namespace pel::test
