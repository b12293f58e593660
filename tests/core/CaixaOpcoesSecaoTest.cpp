// The section-options box on real widgets offscreen: the option messages chosen from the
// section, the student's row and the book's practice-test row; the section name put into
// them; the exchanged options of a new branching section; the third option; the choice
// read after OK; and a layout that shows every option whole above the buttons.
#include "MessageBoxFixture.h"

#include "base/Wait.h"
#include "core/CaixaOpcoesSecao.h"
#include "core/LessonDatabaseFormat.h"
#include "core/MostraMensagem.h"
#include "core/StudentDatabaseFormat.h"

#include <QLabel>
#include <QRadioButton>

using namespace pel;

namespace {

// A lesson menu window for the box to disable.
class MenuJanela : public QWidget {
    Q_OBJECT
public:
    static QString formName() { return QStringLiteral("frmMenu"); }
};

// SetUp writes an option row only for these numbers, so a number expected in a caption has to be
// listed here. The question, 187, is written apart because it has wording of its own.
const QList<int> NumerosOpcoes = {156, 179, 180, 181, 182, 183, 184, 185, 218, 219, 220, 221,
                                  225, 226, 227, 228, 229, 230, 231, 232};

// The section as the menu, the lesson, the student and the book's test row describe it.
struct Secao {
    QString nome = QStringLiteral("Reading");
    QString tipoMenu = QStringLiteral("EX"); // TipoSecaoAtual
    QString tipo = QStringLiteral("EX");     // TipoSecao of the lesson row
    // Goes into the lesson row's MaxTempoPT; the time used is measured against it.
    QString maxTempo = QStringLiteral("00:20:00");
    bool comAluno = true;
    bool fechado = false;
    // Null stands for a section that was never timed.
    QVariant tempoGasto;
    bool comMenuPT = false;
    // -1 is plural, 0 singular and null an empty column. It reaches the database only when
    // comMenuPT asks for a test row.
    QVariant plural;
    bool teste = false;     // blnVarianteTeste
    bool continuar = false; // blnVarianteContinuar
    bool erros = false;     // blnTemErros
};

// Keeps three databases in step: the messages with the book's test row (database), the lesson
// (livro) and the student (aluno). A test describes a section in a Secao, prepara turns it into
// rows and app state, and then the test either asks for the message numbers directly or shows the
// box with mostra and closes it with fecha.
class CaixaOpcoesSecaoFixture : public pel::test::MessageBoxFixture {
protected:
    void SetUp() override
    {
        MessageBoxFixture::SetUp();
        // Each option message names its number, so that a caption tells which one it is.
        for (int n : NumerosOpcoes)
            database->Execute("INSERT INTO MsgSistema (CodigoMsg, DescricaoMsg, IdiomaMsg) VALUES (?, ?, 'POR')",
                              {n, QStringLiteral("m%1 @ fim").arg(n)});
        // The question holds an @ too, so that a test can see it left as it is while the options'
        // markers are filled.
        database->Execute("INSERT INTO MsgSistema (CodigoMsg, DescricaoMsg, IdiomaMsg) VALUES "
                          "(187, 'O que deseja fazer com @?', 'POR')");
        // 59 supplies the section word for the KE book and 80 the one for CH. The digit in
        // "Section 1" is there to be dropped.
        database->Execute("INSERT INTO MsgLivro (CodigoMsg, DescricaoMsg, IdiomaMsg) VALUES "
                          "(56, 'Lesson', 'ING'), (59, 'Section 1', 'ING'), (80, 'Part', 'ING')");
        // The languages match the rows above: system messages in POR, book messages in ING.
        AbreCatalogo(app->msg, *database, "POR", "ING");
        app->geral.strObra = QStringLiteral("KE");
        app->geral.strLivro = QStringLiteral("01");

        livro = db::Database::create(tmp.file("livro.mdb"));
        createTables(*livro, {*findTable(lessonDatabaseFormat(), "Secoes")});
        aluno = db::Database::create(tmp.file("aluno.mdb"));
        createTables(*aluno, {*findTable(studentDatabaseFormat(), "Secoes")});
    }

    void TearDown() override
    {
        // These recordsets sit in app's state but read this fixture's databases, so they are let
        // go before the base class tears down.
        app->bd.rsSecoes.reset();
        app->bd.rsSecoesAluno.reset();
        app->menu.rsMenuPT.reset();
        MessageBoxFixture::TearDown();
    }

    // Writes the rows of the section and leaves the recordsets sought as the menu leaves them.
    void prepara(const Secao& s)
    {
        // Emptying each table first lets one test call this for case after case; a row left over
        // would answer for the next section.
        livro->Execute("DELETE FROM Secoes");
        livro->Execute("INSERT INTO Secoes (CodLicao, CodSecao, TipoSecao, NomeSecao, MaxTempoPT) "
                       "VALUES (3, 2, ?, ?, ?)",
                       {s.tipo, s.nome, s.maxTempo});
        aluno->Execute("DELETE FROM Secoes");
        if (s.comAluno)
            aluno->Execute("INSERT INTO Secoes (CodLicao, CodSecao, TipoSecao, Fechado, TempoGasto) "
                           "VALUES (3, 2, ?, ?, ?)",
                           {s.tipo, s.fechado ? -1 : 0, s.tempoGasto});
        database->Execute("DELETE FROM MenuPT");
        if (s.comMenuPT)
            database->Execute("INSERT INTO MenuPT (CodObra, Livro, DescPartI, DescPartII, Plural) "
                              "VALUES (?, 1, 'Listening', 'Written test', ?)",
                              {app->geral.strObra, s.plural});
        app->bd.rsSecoes = livro->OpenTable("Secoes");
        app->bd.rsSecoes->setIndex("Index1");
        app->bd.rsSecoes->Seek("=", {3, 2});
        app->bd.rsSecoesAluno = aluno->OpenTable("Secoes");
        app->bd.rsSecoesAluno->setIndex("Index1");
        // Without a student row this finds nothing, which is exactly the state that the "no
        // student row" cases need.
        app->bd.rsSecoesAluno->Seek("=", {3, 2});
        app->menu.rsMenuPT = database->OpenTable("MenuPT");
        app->menu.rsMenuPT->setIndex("PrimaryKey");
        // The book is kept as the text "01" but the row's Livro is the number 1, hence the
        // conversion.
        app->menu.rsMenuPT->Seek("=", {app->geral.strObra, app->geral.strLivro.toInt()});
        app->menu.NomeSecaoAtual = s.nome;
        app->menu.TipoSecaoAtual = s.tipoMenu;
        ModMensagem& m = app->mensagem;
        m.blnVarianteTeste = s.teste;
        m.blnVarianteContinuar = s.continuar;
        m.blnTemErros = s.erros;
    }

    // Shows the box as a type 1 box that does not wait, and leaves it open.
    frmMensagem& mostra(const Secao& s)
    {
        prepara(s);
        // Asks for the section options on the next box only: the call clears the flag, as the
        // check below proves, so it must be set again before each box.
        app->mensagem.blnCaixaOpcoesSecao = true;
        MostraMensagem(*app, "187", 1, 10, 1, 0);
        EXPECT_FALSE(app->mensagem.blnCaixaOpcoesSecao);
        // The reference holds until fecha, which destroys the box.
        return *box();
    }

    void fecha()
    {
        if (frmMensagem* b = box())
            b->Unload();
        // Deletes the unloaded box now instead of at some later turn of the event loop, so that
        // the next mostra does not meet the old one. With no box open this does no harm.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    std::shared_ptr<db::Database> livro;
    std::shared_ptr<db::Database> aluno;
};

// Probes the limit from both sides. With 00:20:00 allowed, exactly 00:20:00 spent counts as used
// up (182 without a test row), while 00:19:59 still leaves time (183).
Secao teste(bool comMenuPT, QVariant plural, bool esgotado)
{
    Secao s;
    s.nome = QStringLiteral("Practice test");
    s.tipoMenu = s.tipo = QStringLiteral("PT");
    s.teste = true;
    s.comMenuPT = comMenuPT;
    s.plural = plural;
    s.tempoGasto = esgotado ? QStringLiteral("00:20:00") : QStringLiteral("00:19:59");
    return s;
}

// A section to continue; its time used stays null, since these cases turn on type, student row,
// closed state and test row.
Secao continuar(const QString& tipo, bool comAluno, bool fechado, bool comMenuPT, QVariant plural)
{
    Secao s;
    s.tipoMenu = s.tipo = tipo;
    s.continuar = true;
    s.comAluno = comAluno;
    s.fechado = fechado;
    s.comMenuPT = comMenuPT;
    s.plural = plural;
    return s;
}

} // namespace

// Checks the choice of numbers alone, with no box shown. In tests, option 1 follows the time left
// and the test row, option 2 the test row only. In sections to continue, PL and PM take their own
// texts when there is a test row: closed PL with a singular row gives 218 and 219, but without the
// row it falls back to 179 and 180 like EX.
TEST_F(CaixaOpcoesSecaoFixture, OptionMessagesFollowTheSectionTheStudentAndTheBook)
{
    const QVariant vazio;
    const struct {
        const char* caso;
        Secao secao;
        int m1, m2;
    } casos[] = {
        {"test, no test row, time used up", teste(false, vazio, true), 182, 180},
        {"test, no test row, time left", teste(false, vazio, false), 183, 180},
        {"test, singular, time used up", teste(true, 0, true), 227, 231},
        {"test, singular, time left", teste(true, 0, false), 229, 231},
        {"test, plural, time used up", teste(true, -1, true), 228, 232},
        {"test, plural, time left", teste(true, -1, false), 230, 232},
        {"test, plural empty", teste(true, vazio, false), 230, 231},
        {"continue, open", continuar("EX", true, false, false, vazio), 181, 180},
        {"continue, closed", continuar("EX", true, true, false, vazio), 179, 180},
        {"continue PL, closed, singular", continuar("PL", true, true, true, 0), 218, 219},
        {"continue PL, open, singular", continuar("PL", true, false, true, 0), 225, 219},
        {"continue PM, closed, plural", continuar("PM", true, true, true, -1), 220, 221},
        {"continue PM, open, plural", continuar("PM", true, false, true, -1), 226, 221},
        {"continue PS, test row", continuar("PS", true, false, true, -1), 181, 221},
        {"continue PL, no test row", continuar("PL", true, true, false, vazio), 179, 180},
        {"continue PL, no student row", continuar("PL", false, false, true, 0), 225, 219},
        {"IP, no student row", continuar("IP", false, false, false, vazio), 184, 185},
        {"IP with a student row", continuar("IP", true, true, false, vazio), 179, 180},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        prepara(c.secao);
        const MensagensOpcoesSecao m = EscolheMensagensOpcoes(*app);
        EXPECT_EQ(m.opcao1, c.m1);
        EXPECT_EQ(m.opcao2, c.m2);
    }

    // With neither variant flag set, only the closed state decides: 179 when closed, 180 when
    // open.
    Secao fechada;
    fechada.fechado = true;
    prepara(fechada);
    EXPECT_EQ(EscolheMensagensOpcoes(*app).opcao1, 179);
    EXPECT_EQ(EscolheMensagensOpcoes(*app).opcao2, 180);
    Secao aberta;
    prepara(aberta);
    EXPECT_EQ(EscolheMensagensOpcoes(*app).opcao1, 180);
    Secao semTempo = teste(false, vazio, false);
    semTempo.tempoGasto = QVariant();
    prepara(semTempo);
    EXPECT_EQ(EscolheMensagensOpcoes(*app).opcao1, 183) << "a test not yet timed has time left";
}

TEST_F(CaixaOpcoesSecaoFixture, SectionNameIsPutIntoEveryMarkerOfTheOptions)
{
    {
        SCOPED_TRACE("a test: its name without digits, quoted for a book in another language");
        Secao s = teste(false, QVariant(), false);
        s.nome = QStringLiteral("Practice test 12 B");
        s.continuar = false;
        frmMensagem& b = mostra(s);
        // Only the digits go, so the blanks on both sides of "12" stay and two stand before the B.
        EXPECT_EQ(b.Option1->text().toStdString(), "m183 \"Practice test  B\" fim");
        EXPECT_EQ(b.Option2->text().toStdString(), "m180 \"Practice test  B\" fim");
        EXPECT_TRUE(b.Mensagem->isVisible());
        EXPECT_EQ(b.Mensagem->text().toStdString(), "O que deseja fazer com @?");
        EXPECT_TRUE(b.MensagemRtf->text().isEmpty()) << "the label shows the question";
        fecha();
    }
    // From here on the language equals the book's, which takes the quotes away in the blocks
    // below.
    app->geral.strIdioma = QStringLiteral("ING");
    {
        SCOPED_TRACE("a preliminary section: line breaks dropped, no quotes in the book's language");
        Secao s = continuar("EX", true, true, false, QVariant());
        s.nome = QStringLiteral("Preliminary\r\nTest & Quiz 2");
        frmMensagem& b = mostra(s);
        // The line break goes without leaving a blank, hence "PreliminaryTest", and the blank
        // before the dropped 2 goes as well. Qt reads a single & in a button's text as a shortcut
        // mark, so it must arrive doubled.
        EXPECT_EQ(b.Option1->text().toStdString(), "m179 PreliminaryTest && Quiz fim") << "\"&\" is no shortcut";
        fecha();
    }
    {
        SCOPED_TRACE("an ordinary section: the book's section word without its digits");
        Secao s = continuar("EX", true, true, false, QVariant());
        s.nome = QStringLiteral("3 Reading");
        frmMensagem& b = mostra(s);
        // The section's own name, "3 Reading", is not used: the word comes from message 59,
        // "Section 1", less its digit.
        EXPECT_EQ(b.Option1->text().toStdString(), "m179 Section fim");
        fecha();
        // The same section in another book takes its word from message 80 instead.
        app->geral.strObra = QStringLiteral("CH");
        EXPECT_EQ(mostra(s).Option1->text().toStdString(), "m179 Part fim");
        fecha();
    }
    {
        SCOPED_TRACE("plural tests with time left: a line break after the name");
        frmMensagem& b = mostra(teste(true, -1, false));
        // The break is added after the name while the message's own blank stays, so the second
        // line starts with a blank.
        EXPECT_EQ(b.Option1->text().toStdString(), "m230 Practice test\n fim");
        // Two lines need more height than one; an option of fixed height would cut off the second.
        EXPECT_GT(twipsOf(b.Option1).height(), twipsOf(b.Option2).height());
        fecha();
    }
}

// An IP section without a student row gets its options in reversed order with option 2 chosen
// beforehand, so pressing the first button untouched must ask neither for viewing nor for a redo.
TEST_F(CaixaOpcoesSecaoFixture, NewBranchingSectionOffersDoingItFirstAndAnswersWithoutViewing)
{
    prepara(continuar("IP", false, false, false, QVariant()));
    auto* menu = app->forms.load<MenuJanela>();
    menu->show();
    bool menuDesabilitado = false;
    QRect o1, o2;
    // Registered before the call because a type 2 box holds MostraMensagem until it is answered.
    // What the later checks need is copied out here, while the box is still up.
    whenShown([&](frmMensagem& b) {
        menuDesabilitado = !menu->isEnabled();
        o1 = twipsOf(b.Option1);
        o2 = twipsOf(b.Option2);
        EXPECT_TRUE(b.Option2->isChecked());
        EXPECT_FALSE(b.Option3->isVisible());
        QTest::mouseClick(b.Button1, Qt::LeftButton);
    });
    app->mensagem.blnCaixaOpcoesSecao = true;
    MostraMensagem(*app, "187", 2, 10, 1, 1);
    EXPECT_TRUE(menuDesabilitado);
    EXPECT_TRUE(menu->isEnabled());
    EXPECT_LT(o2.y(), o1.y()) << "option 2 stands first";
    EXPECT_EQ(app->mensagem.intRespostaMsg, 1);
    EXPECT_FALSE(app->mensagem.blnOpcaoVerCorrigidas);
    EXPECT_FALSE(app->mensagem.blnRefazErroMsg);
    EXPECT_EQ(shownTexts.size(), 1);
}

// Option 0 in the table means leaving the preselected option 1 alone, which asks for viewing. The
// last row picks option 3 and presses button 2, and the redo flag is still expected: the flags
// follow the option, the answer follows the button.
TEST_F(CaixaOpcoesSecaoFixture, ThirdOptionRedoesTheWrongExercisesOfSectionsThatAreNotTests)
{
    const struct {
        int opcao;
        int resposta;
        bool verCorrigidas, refazErro;
    } escolhas[] = {{0, 1, true, false}, {3, 1, false, true}, {2, 1, false, false}, {3, 2, false, true}};
    for (const auto& e : escolhas) {
        SCOPED_TRACE(testing::Message() << "option " << e.opcao << ", button " << e.resposta);
        Secao s = continuar("EX", true, true, false, QVariant());
        s.erros = true;
        prepara(s);
        whenShown([&](frmMensagem& b) {
            EXPECT_TRUE(b.Option1->isChecked());
            ASSERT_TRUE(b.Option3->isVisible());
            EXPECT_EQ(b.Option3->text().toStdString(), "m156 \"Section\" fim");
            // The click aims near the left edge, at the radio mark. A default click goes to the
            // widget's centre, which can lie beyond a short caption, where a radio button does not
            // react.
            if (e.opcao == 2)
                QTest::mouseClick(b.Option2, Qt::LeftButton, {}, QPoint(8, 8));
            else if (e.opcao == 3)
                QTest::mouseClick(b.Option3, Qt::LeftButton, {}, QPoint(8, 8));
            // Answers count from 1 and the list from 0: answer 2 is buttons()[1].
            QTest::mouseClick(b.buttons()[e.resposta - 1], Qt::LeftButton);
        });
        app->mensagem.blnCaixaOpcoesSecao = true;
        MostraMensagem(*app, "187", 2, 10, 1, 1);
        EXPECT_EQ(app->mensagem.intRespostaMsg, e.resposta);
        EXPECT_EQ(app->mensagem.blnOpcaoVerCorrigidas, e.verCorrigidas);
        EXPECT_EQ(app->mensagem.blnRefazErroMsg, e.refazErro);
        // Removes this row's box before the next row waits for its own.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Wrong answers are set here too, so only the section being a PL test can keep option 3
    // hidden.
    Secao s = continuar("PL", true, true, true, 0);
    s.erros = true;
    EXPECT_FALSE(mostra(s).Option3->isVisible()) << "a test offers no redo of wrong exercises";
    fecha();
}

TEST_F(CaixaOpcoesSecaoFixture, EveryOptionShowsWholeAboveTheButtonsInEveryLanguage)
{
    // The four sections cover different layouts: three options, a long test name, a long
    // preliminary name, and the reversed order of a new IP section.
    Secao longa = continuar("EX", true, true, false, QVariant());
    longa.erros = true;
    Secao final = teste(true, -1, true);
    final.nome = QStringLiteral("Final practice test of the first term");
    Secao preliminar = continuar("PL", true, false, true, 0);
    preliminar.nome = QStringLiteral("Preliminary Refresher Section");
    Secao ip = continuar("IP", false, false, false, QVariant());
    const Secao secoes[] = {longa, final, preliminar, ip};
    for (const QString idioma : {"ING", "ESP", "POR"}) {
        app->geral.strIdiomaLivro = idioma;
        for (const QString obra : {"KE", "CH"}) {
            app->geral.strObra = obra;
            for (const Secao& s : secoes) {
                SCOPED_TRACE(testing::Message() << idioma.toStdString() << " " << obra.toStdString() << " "
                                                << s.nome.toStdString() << " " << s.tipo.toStdString());
                frmMensagem& b = mostra(s);
                const int largura = twipsOf(&b).width();
                const int topoBotoes = twipsOf(b.Button1).y();
                for (QRadioButton* o : {b.Option1, b.Option2, b.Option3}) {
                    // Option 3 shows only with wrong answers outside tests, so a hidden option has
                    // no place to check.
                    if (o->isHidden())
                        continue;
                    const QRect r = twipsOf(o);
                    EXPECT_GE(r.x(), 0) << o->objectName().toStdString();
                    // Measures the width the caption needs, not the width it was given, so a cut
                    // caption fails. Qt's hint is in pixels and the rest in twips, 15 to a pixel
                    // at 96 dpi (1440 / 96): a hint of 200 pixels needs 3000.
                    EXPECT_LE(r.x() + o->sizeHint().width() * 15, largura) << o->objectName().toStdString();
                    EXPECT_LE(r.y() + r.height(), topoBotoes) << o->objectName().toStdString();
                    // The options must also begin below the question, whatever order they stand
                    // in.
                    EXPECT_GE(r.y(), twipsOf(b.Mensagem).y() + twipsOf(b.Mensagem).height());
                    EXPECT_EQ(r.x(), twipsOf(b.Option1).x()) << "the options stand in one column";
                }
                // Options above the buttons prove little if the buttons themselves run off the
                // box, so their lower edge is held inside it.
                EXPECT_LE(twipsOf(b.Button1).y() + twipsOf(b.Button1).height(), twipsOf(&b).height());
                fecha();
            }
        }
    }
}

#include "CaixaOpcoesSecaoTest.moc"
