// The message box on real widgets offscreen: time-out and clicks, modal waits that yield,
// the window it disables, keys, button words by language, highlight marks, line breaking,
// validation, and the folder and restore boxes.
#include "MessageBoxFixture.h"

#include "base/Timer.h"
#include "base/Wait.h"
#include "core/MostraMensagem.h"
#include "core/PlainBox.h"
#include "core/WindowUtilities.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTextBlock>

using namespace pel;
using pel::test::MessageBoxFixture;

namespace {

// A screen the box disables while it waits.
class FakeMenu : public QWidget, public ServicosMensagemMenu {
    Q_OBJECT
public:
    static QString formName() { return QStringLiteral("frmMenu"); }
    QList<ItemColunaMenu> FXColuna01() const override { return {}; }
    QString StripAsterisco(const QString& t) const override { return t; }
    QString StripCRMenu(const QString& t) const override { return t; }
    QString TipoSecaoAtual() const override { return {}; }
    QList<QPair<QString, QString>> vetItensSubMenu() const override { return {}; }
    void setStrTexto(const QString&) override {}
    QString strLicaoSecaoPTPL() const override { return {}; }
    void setStrLicaoSecaoPTPL(const QString&) override {}
    int TrataItem(const QString&) override { return 0; }
    QStringList impressoras() const override { return {}; }
    QString impressoraAtual() const override { return {}; }
    void ListaArquivosSalvos() override
    {
        ModMensagem& m = App::current().mensagem;
        m.vetArquivosSalvos = QStringList(31);
        for (int i = 0; i < savedFiles.size(); ++i)
            m.vetArquivosSalvos[i] = savedFiles[i];
        if (savedFiles.isEmpty())
            m.blnSemArquivoSalvo = true;
    }
    QString NomeSecao(int, int) const override { return {}; }
    bool SecaoPorNome(const QString&, QString&, QString&) const override { return false; }
    QStringList savedFiles;
};

class FakePlayer : public QWidget, public ServicosMensagemExercicios {
    Q_OBJECT
public:
    static QString formName() { return QStringLiteral("frmExercicios"); }
    void setTempClickBarra(bool) override {}
    bool tmrMsgEstAtivo() const override { return false; }
    void paraTmrMsgEst() override {}
    QRect controleAtual() const override { return {}; }
    QPoint posicaoTampao() const override { return {}; }
    QString CameFrom() const override { return {}; }
    void ButtonBarraExercicios_Click(int index) override { commands << index; }
    void focaRespostasMarcadas() override {}
    QString TipoBloco() const override { return {}; }
    QString TipoQuestao() const override { return {}; }
    QList<int> commands;
};

} // namespace

TEST_F(MessageBoxFixture, BoxWithoutButtonsAnswersOneAfterFourSecondsOrWhenClicked)
{
    QElapsedTimer clock;
    clock.start();
    MostraMensagem(*app, "Gravando...", 0, 10, 1, 0);
    EXPECT_EQ(app->mensagem.intRespostaMsg, 0) << "a box of type 0 that is not modal returns at once";
    ASSERT_TRUE(box());
    EXPECT_TRUE(app->mensagem.blnMensagemAberta);
    EXPECT_EQ(box()->timerMsg->interval(), 4000);
    ASSERT_TRUE(waitUntil([&] { return app->mensagem.intRespostaMsg != 0; }, 6000));
    EXPECT_GE(clock.elapsed(), 3900);
    EXPECT_EQ(app->mensagem.intRespostaMsg, 1);
    EXPECT_FALSE(app->mensagem.blnMensagemAberta);

    for (const char* control : {"Fundo", "fximgTarja", "Mensagem"}) {
        SCOPED_TRACE(control);
        MostraMensagem(*app, "Gravando...", 0, 10, 1, 0);
        QWidget* target = box()->findChild<QWidget*>(control);
        target->show();
        QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(2, 2));
        EXPECT_EQ(app->mensagem.intRespostaMsg, 1);
        EXPECT_FALSE(app->mensagem.blnMensagemAberta);
    }
}

TEST_F(MessageBoxFixture, ModalBoxDisablesTheScreenYieldsAndEnablesItOnUnload)
{
    auto* menu = app->forms.load<FakeMenu>();
    menu->show();
    int ticks = 0;
    Timer other;
    other.setInterval(20);
    QObject::connect(&other, &Timer::tick, [&] { ++ticks; });
    bool disabledWhileShown = false;
    whenShown([&](frmMensagem& b) {
        QTimer::singleShot(300, &b, [&, bp = &b] {
            disabledWhileShown = !menu->isEnabled();
            QTest::mouseClick(bp->Button2, Qt::LeftButton);
        });
    });
    MostraMensagem(*app, "173", 4, 10, 1, 1);
    EXPECT_TRUE(disabledWhileShown);
    EXPECT_TRUE(menu->isEnabled());
    EXPECT_EQ(app->mensagem.intRespostaMsg, 2);
    EXPECT_GT(ticks, 5) << "other timers keep running while the box waits";
    EXPECT_EQ(shownTexts.value(0), "Deseja mesmo sair?");
}

TEST_F(MessageBoxFixture, BoxOfType24StaysUntilAnotherPartClosesIt)
{
    bool stillOpen = false;
    whenShown([&](frmMensagem& b) {
        QTimer::singleShot(500, &b, [&] {
            stillOpen = box() && box()->isVisible() && app->mensagem.intRespostaMsg == 0;
            app->forms.unload(frmMensagem::formName());
        });
    });
    MostraMensagem(*app, "Aguarde", 24, 10, 1, 1);
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(app->mensagem.intRespostaMsg, 0);
    EXPECT_FALSE(app->mensagem.blnMensagemAberta);
}

TEST_F(MessageBoxFixture, KeysOnTheExerciseScreenAndInTheIdentificationBox)
{
    auto* player = app->forms.load<FakePlayer>();
    app->geral.strFormAtivo = QStringLiteral("FrmExercicios");
    MostraMensagem(*app, "Texto", 1, 10, 1, 0);
    QTest::keyRelease(box(), Qt::Key_F9);
    QTest::keyRelease(box(), Qt::Key_F12);
    QTest::keyRelease(box(), Qt::Key_Return); // button 1 is shown: Enter belongs to it
    EXPECT_EQ(player->commands, (QList<int>{1, 4}));

    player->commands.clear();
    MostraMensagem(*app, "Texto", 0, 10, 1, 0);
    QTest::keyRelease(box(), Qt::Key_Return);
    EXPECT_EQ(player->commands, (QList<int>{4}));
    EXPECT_EQ(box()->timerMsg->interval(), 250) << "any key shortens the time-out";
    ASSERT_TRUE(waitUntil([&] { return app->mensagem.intRespostaMsg == 1; }, 1000));

    player->commands.clear();
    MostraMensagem(*app, "Texto", 0, 10, 1, 0, {}, -1);
    QTest::keyRelease(box(), Qt::Key_F12);
    EXPECT_TRUE(player->commands.isEmpty()) << "keys off";
    EXPECT_EQ(box()->timerMsg->interval(), 4000);
    box()->Unload();

    app->geral.strFormAtivo = QStringLiteral("FrmCaixa");
    MostraMensagem(*app, "Texto", 1, 10, 1, 0);
    QTest::keyRelease(box(), Qt::Key_Escape);
    EXPECT_TRUE(app->mensagem.blnMensagemAberta) << "Escape is not a key of the box";
    QTest::keyRelease(box(), Qt::Key_Return);
    EXPECT_EQ(app->mensagem.intRespostaMsg, 1);
    EXPECT_FALSE(app->mensagem.blnMensagemAberta);
}

TEST_F(MessageBoxFixture, ButtonWordsFollowTheCatalogueLanguage)
{
    struct Case {
        int type, catalogue;
        QString language;
        QStringList words;
    };
    const QList<Case> cases = {
        {4, 1, "POR", {"SIM", "NAO"}},        {4, 0, "ING", {"YES", "NO"}},
        {4, 1, "ESP", {"SI", "NO"}},          {4, 0, "POR", {"SI", "NO"}}, // the book has two word sets
        {5, 1, "ING", {"YES", "NO", "CAC"}},  {3, 0, "ING", {"OK", "CLWN"}},
        {3, 0, "ESP", {"OK", "CRVT"}},        {3, 1, "POR", {"OK", "FCJ"}},
        {8, 1, "POR", {"REP", "CAN"}},        {10, 1, "ING", {"RET", "YES", "NO"}},
        {7, 1, "POR", {"REP", "OKOK"}},       {19, 1, "POR", {"OK", "CAN", "FIND"}},
        {0, 1, "POR", {}},                    {24, 1, "POR", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(c.type).arg(c.catalogue).arg(c.language).toStdString());
        EXPECT_EQ(PalavrasBotoes(c.type, c.catalogue, c.language), c.words);
    }

    // Message language Portuguese, English book: the box on each catalogue.
    for (int catalogue : {1, 0}) {
        pressWhenShown(1);
        MostraMensagem(*app, "Pergunta", 4, 10, catalogue, 1);
        EXPECT_EQ(app->mensagem.strBotao1, catalogue == 1 ? "SIM" : "YES");
        EXPECT_EQ(app->mensagem.strBotao2, catalogue == 1 ? "NAO" : "NO");
        EXPECT_EQ(app->mensagem.intRespostaMsg, 1);
    }
}

TEST_F(MessageBoxFixture, HighlightMarksColourTheirTextAndVanish)
{
    const auto colourAt = [&](int position) {
        QTextCursor c(box()->MensagemRtf->document());
        c.setPosition(position + 1);
        return fromQColor(c.charFormat().foreground().color());
    };
    MostraMensagem(*app, "Um #aviso| aqui", 1, 10, 1, 0);
    EXPECT_EQ(box()->MensagemRtf->text(), "Um aviso aqui");
    EXPECT_EQ(colourAt(0), 0x000000u);
    EXPECT_EQ(colourAt(4), 0xFF0000u);
    EXPECT_EQ(colourAt(9), 0x000000u);

    app->forms.load<FakePlayer>();
    app->geral.strFormAtivo = QStringLiteral("FrmExercicios");
    MostraMensagem(*app, "Um #aviso| aqui", 1, 10, 1, 0);
    EXPECT_EQ(colourAt(4), 0x008000u) << "dark green on the exercise screen";

    // A value that fills a placeholder keeps its own marks as text.
    app->geral.strFormAtivo = QStringLiteral("FrmMenu");
    MostraMensagem(*app, PreencheMensagem("Aluno @ na #turma|", {"A#1|B"}), 1, 10, 1, 0);
    EXPECT_EQ(box()->MensagemRtf->text(), "Aluno A#1|B na turma");
    EXPECT_EQ(colourAt(7), 0x000000u);
    EXPECT_EQ(colourAt(15), 0xFF0000u);

    app->mensagem.blnModoSalvarRestaurar = true;
    MostraMensagem(*app, "Um #aviso| aqui", 1, 10, 1, 0);
    EXPECT_EQ(box()->MensagemRtf->text(), "Um #aviso| aqui") << "save and restore boxes keep the marks";
}

TEST_F(MessageBoxFixture, NumbersAreLookedUpAndOtherTextsShownAsGiven)
{
    MostraMensagem(*app, "173", 1, 10, 1, 0);
    EXPECT_EQ(box()->MensagemRtf->text(), "Deseja mesmo sair?");
    MostraMensagem(*app, "17a3", 1, 10, 1, 0);
    EXPECT_EQ(box()->MensagemRtf->text(), "17a3");
}

TEST_F(MessageBoxFixture, InvalidRequestsShowAPlainBoxAndBuildNone)
{
    QStringList plain;
    setPlainBoxHandler([&](const QString& text, const QString&) { plain << text; });
    app->mensagem.intRespostaMsg = 7;
    MostraMensagem(*app, "Texto", 1, 9, 2, 1);
    MostraMensagem(*app, "Texto", 28, 10, 1, 1);
    setPlainBoxHandler({});
    EXPECT_EQ(plain, (QStringList{"Tamanho de Fonte [9] Invalido!\nTipo de Mensagem [2] Invalido!",
                                  "Tipo de Caixa de Mensagens [28] Invalido!"}));
    EXPECT_FALSE(box());
    EXPECT_EQ(app->mensagem.intRespostaMsg, 7);
}

TEST(MessageLineBreaks, BreakAtTheLastBlankWithinTheWidthOfTheFontSize)
{
    QString paragraph;
    while (paragraph.size() < 100)
        paragraph += QStringLiteral("abc ");
    paragraph.truncate(100);
    struct Case {
        QString text;
        int size;
        QString expected;
    };
    const QList<Case> cases = {
        {paragraph, 10, paragraph.left(84) + "\n" + paragraph.mid(84)},
        {paragraph, 14, paragraph.left(44) + "\n" + paragraph.mid(44, 44) + "\n" + paragraph.mid(88)},
        {"curto\r\ntexto", 10, "curto\r\ntexto"},
        {QString(50, 'x'), 14, QString(46, 'x') + "\n" + QString(4, 'x')}, // no blank: hard break
        {"", 8, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(QuebraLinhasMensagem(c.text, c.size), c.expected);
    }
}

TEST_F(MessageBoxFixture, FolderBoxWaitsForAFolderAndTakesTheChosenOne)
{
    app->mensagem.blnModoSalvarRestaurar = true;
    app->mensagem.strAcaoMsg = QStringLiteral("SALVAR");
    frmMensagem::setFolderChooser([](QWidget*, const QString& title) {
        EXPECT_EQ(title, "Escolha a pasta");
        return QStringLiteral("C:\\SALVOS\\");
    });
    bool stayedOpen = false;
    whenShown([&](frmMensagem& b) {
        b.AreaButton1_Click();
        stayedOpen = !b.isUnloaded();
        EXPECT_EQ(b.Button3->toolTip(), "Procurar uma pasta");
        b.AreaButton3_Click();
        b.AreaButton1_Click();
    });
    MostraMensagem(*app, "6", 19, 10, 1, 1);
    frmMensagem::setFolderChooser({});
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(app->mensagem.intRespostaMsg, 1);
    EXPECT_EQ(app->mensagem.strDiretorioMsg, "C:\\SALVOS");
}

TEST_F(MessageBoxFixture, RestoreBoxListsSortedSaveFilesAndTakesTheChosenEntry)
{
    auto* menu = app->forms.load<FakeMenu>();
    menu->savedFiles = {"3/0", "10/0", "2/0"};
    app->mensagem.blnModoSalvarRestaurar = true;
    app->mensagem.strDiretorioMsg = QStringLiteral("C:\\SALVOS\\");
    QStringList listed;
    whenShown([&](frmMensagem& b) {
        for (int i = 0; i < b.cmbLicaoMsg->count(); ++i)
            listed << b.cmbLicaoMsg->itemText(i);
        b.cmbLicaoMsg->setCurrentIndex(2);
        b.AreaButton1_Click();
    });
    MostraMensagem(*app, "62", 26, 10, 1, 1);
    EXPECT_EQ(listed, (QStringList{"Lesson 10", "Lesson 2", "Lesson 3"}));
    EXPECT_EQ(app->mensagem.strLicaoMsg, "3");
    EXPECT_EQ(app->mensagem.strSecaoMsg, "0");

    // No save file: no box, and every later request returns at once.
    menu->savedFiles.clear();
    MostraMensagem(*app, "62", 26, 10, 1, 1);
    EXPECT_FALSE(box());
    EXPECT_TRUE(app->mensagem.blnSemArquivoSalvo);
}

TEST(WindowUtilities, CentringTakesTheScreenInTwips)
{
    // A 12000 x 9000 window on a 1024 x 768 screen.
    EXPECT_EQ(PosicaoCentralizada({12000, 9000}, {1024 * 15, 768 * 15}), QPoint(1680, 1260));
    EXPECT_EQ(PosicaoCentralizada({3500, 2480}, {3500, 2480}), QPoint(0, 0));
}

#include "MessageBoxTest.moc"
