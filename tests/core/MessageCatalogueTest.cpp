// The message catalogue on a message database made by code: lookups by number in the
// message and book languages, error texts, missing numbers, and the "@" markers.
#include "common/TempDir.h"
#include "core/App.h"
#include "core/CriaMenu.h"
#include "core/LessonDatabaseFormat.h"
#include "core/MessageDatabaseFormat.h"
#include "core/PlainBox.h"
#include "core/ModMsg.h"
#include "core/TextUtilities.h"
#include "database/Database.h"
#include "platform/Shutdown.h"

#include <gtest/gtest.h>

using namespace pel;

namespace {

// Each number is placed so that a lookup in the wrong table or language shows. Number 173 is in
// MsgSistema but not in MsgLivro, 59 is in MsgLivro alone, and 61 is in the error table alone.
// Numbers 173, 12 and 59 have a text in both languages, while 200 has one in POR.
std::shared_ptr<db::Database> makeMessageDatabase(const test::TempDir& tmp)
{
    auto database = db::Database::create(tmp.file("BancoMsg.Mdb"));
    createTables(*database, messageDatabaseFormat());
    const QList<QVariantList> system = {
        {173, "Deseja sair?", "POR"}, {173, "Do you want to quit?", "ING"}, {12, "Olá, @ da turma @!", "POR"},
        {12, "Hello, @ of class @!", "ING"}, {200, "Linha 1\r\nLinha 2", "POR"},
    };
    for (const QVariantList& row : system)
        database->Execute("INSERT INTO MsgSistema (CodigoMsg, DescricaoMsg, IdiomaMsg) VALUES (?, ?, ?)", row);
    database->Execute("INSERT INTO MsgLivro (CodigoMsg, DescricaoMsg, IdiomaMsg) VALUES (?, ?, ?)",
                      {59, "Seção", "POR"});
    database->Execute("INSERT INTO MsgLivro (CodigoMsg, DescricaoMsg, IdiomaMsg) VALUES (?, ?, ?)",
                      {59, "Section", "ING"});
    database->Execute("INSERT INTO CodigodoErro (CodigodoErro, descricaoErro, IdiomaEscolhido) VALUES (?, ?, ?)",
                      {61, "Disco cheio.", "POR"});
    return database;
}

} // namespace

TEST(MessageCatalogue, FindsTextsInTheMessageAndBookLanguages)
{
    test::TempDir tmp;
    auto database = makeMessageDatabase(tmp);
    ModMsg msg;
    // The two languages are separate settings: POR for the system messages and ING for the book's.
    // The cases below ask for each catalogue in the language it was opened with.
    AbreCatalogo(msg, *database, "POR", "ING");
    struct Case {
        int number;
        CatalogoMsg catalogue;
        QString language, text;
    };
    // The last two cases miss on purpose. Number 173 is asked of the book catalogue, whose table
    // lacks it, and 999 is in no table. The placeholder carries the number and is worded in the
    // language asked for.
    const QList<Case> cases = {
        {173, CatalogoSistema, "POR", "Deseja sair?"},
        {59, CatalogoLivro, "ING", "Section"},
        {200, CatalogoSistema, "POR", "Linha 1\r\nLinha 2"},
        {173, CatalogoLivro, "ING", "(message 173 not found)"},
        {999, CatalogoSistema, "POR", QString::fromUtf8("(mensagem 999 não encontrada)")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        EXPECT_EQ(TextoMensagem(msg, c.number, c.catalogue, c.language), c.text);
    }
    // A number that is missing never shows the text the catalogue stood on before.
    EXPECT_EQ(TextoMensagem(msg, 173, CatalogoSistema, "POR"), "Deseja sair?");
    EXPECT_NE(TextoMensagem(msg, 998, CatalogoSistema, "POR"), "Deseja sair?");

    EXPECT_EQ(TextoErro(msg, 61), QString::fromUtf8("Disco cheio."));
    // An unknown error number gives an empty text, unlike an unknown message, which gives a
    // placeholder.
    EXPECT_EQ(TextoErro(msg, 62), "");
}

TEST(MessageCatalogue, LanguageValuesAreBoundNotSpliced)
{
    test::TempDir tmp;
    auto database = makeMessageDatabase(tmp);
    ModMsg msg;
    // Put straight into the SQL text, this value would close the quote and make the filter true
    // for every row. Bound as a parameter it is one odd language name that no row carries, hence
    // the count of 0 below.
    AbreCatalogo(msg, *database, "POR' OR '1'='1", "ING");
    EXPECT_EQ(msg.rsMsgSistema->RecordCount(), 0);
    // A language without rows gives placeholders, not another language's texts.
    EXPECT_EQ(TextoMensagem(msg, 173, CatalogoSistema, "ESP"), "(mensaje 173 no encontrado)");
}

TEST(MessageMarkers, FillInOrderOneMarkerPerValue)
{
    struct Case {
        QString text;
        QStringList values;
        QString filled;
    };
    // Markers without a value stay as they are, and values without a marker are dropped. In the
    // third case "a@b" takes the one marker and "X" is left over; a search that started again from
    // the front would give "Hello, aXb!".
    const QList<Case> cases = {
        {"Hello, @ of class @!", {"Ana", "5A"}, "Hello, Ana of class 5A!"},
        {"Hello, @ of class @!", {"Ana"}, "Hello, Ana of class @!"},
        {"Hello, @!", {"a@b", "X"}, "Hello, a@b!"}, // a value's own "@" is never filled
        {"", {"x"}, ""},
        {"no marker", {"x"}, "no marker"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PreencheMarcadores(c.text, c.values), c.filled) << c.text.toStdString();
    // One call replaces the first marker and leaves the second.
    EXPECT_EQ(SubstituiMarcador("@ e @", "@", "Ana"), "Ana e @");
    EXPECT_EQ(SubstituiMarcador("", "@", "Ana"), "");
}

TEST(TextUtilities, LineBreaksAndNumbers)
{
    // With 0 the two characters of the break become two spaces, so the text keeps its length of 8.
    // With -1 they vanish and 6 characters remain.
    EXPECT_EQ(TiraQuebrasLinha("um\r\ndois", 0), "um  dois");
    EXPECT_EQ(TiraQuebrasLinha("um\r\ndois", -1), "umdois");
    EXPECT_EQ(TiraQuebrasLinha("", 0), "");
    // Digits go but the spaces around them stay, hence the double space. Outer spaces are trimmed,
    // as the next case shows.
    EXPECT_EQ(TiraNumeros("Section 12 A"), "Section  A");
    EXPECT_EQ(TiraNumeros(" 3 Reading "), "Reading");
    EXPECT_EQ(TiraNumeros(""), "");
}

namespace {

// A book in the lesson format, with or without the Projeto column, and five
// encouragement messages of which the odd ones are drawn at random.
std::shared_ptr<db::Database> makeBook(const test::TempDir& tmp, bool withProject)
{
    auto book = db::Database::create(tmp.file("KE1.mdb"));
    createTables(*book, lessonDatabaseFormat());
    if (!withProject) {
        // The format's own table has the Projeto column, so it is replaced by one without it. This
        // must come before the row is inserted.
        book->Execute("DROP TABLE Identificacao");
        book->Execute("CREATE TABLE Identificacao (Obra TEXT(10), IdiomaLivro TEXT(20))");
    }
    book->Execute(withProject ? "INSERT INTO Identificacao (Obra, IdiomaLivro, Projeto) VALUES ('KE', 'ING', 'KELU')"
                              : "INSERT INTO Identificacao (Obra, IdiomaLivro) VALUES ('KE', 'ING')");
    // Numbers 1, 3 and 5 get -1, the true value of the Aleatoria flag, which gives the count of 3
    // that the menu test expects.
    for (int n = 1; n <= 5; ++n)
        book->Execute("INSERT INTO MsgEstimulo (CodMsg, DescricaoMsg, Aleatoria) VALUES (?, ?, ?)",
                      {n, QString("Well done %1").arg(n), n % 2 ? -1 : 0});
    return book;
}

struct MenuCase {
    const char* name;
    bool withProject, supervisor;
    QString project;
    int encouragements;
};

} // namespace

TEST(CriaMenu, ReopensCataloguesAndReadsTheProjectAndEncouragements)
{
    // Without the Projeto column the project falls back to VELM.
    const QList<MenuCase> cases = {
        {"student", true, false, "KELU", 3},
        {"book without Projeto", false, false, "VELM", 3},
        {"supervisor", true, true, "", 7},
    };
    for (const MenuCase& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir tmp;
        App app;
        app.bd.dbMensagens = makeMessageDatabase(tmp);
        app.bd.dbLivro = makeBook(tmp, c.withProject);
        app.geral.strIdioma = "POR";
        app.geral.strIdiomaLivro = "ING";
        app.geral.blnModoSupervisor = c.supervisor;
        // The book has 3 random messages, so a 7 that survives CriaMenu shows that supervisor mode
        // left the count alone.
        app.msg.intQtdMsgEstimulo = 7;
        // In supervisor mode the identification table stays the one already open.
        if (c.supervisor)
            app.bd.rsIdentificacao = app.bd.dbLivro->OpenTable("Identificacao");

        CriaMenu(app);

        EXPECT_EQ(app.geral.strProjeto, c.supervisor ? "KELU" : c.project);
        EXPECT_EQ(app.msg.intQtdMsgEstimulo, c.encouragements);
        EXPECT_EQ(TextoMensagem(app.msg, 173, CatalogoSistema, "POR"), "Deseja sair?");
        EXPECT_EQ(TextoMensagem(app.msg, 59, CatalogoLivro, "ING"), "Section");
        EXPECT_EQ(app.msg.rsMsgEstimulo != nullptr, !c.supervisor);
    }
}

TEST(CriaMenu, AFailureAfterTheCataloguesShowsItsTextAndEnds)
{
    test::TempDir tmp;
    App app;
    app.bd.dbMensagens = makeMessageDatabase(tmp);
    app.bd.dbLivro = makeBook(tmp, true);
    // The catalogues can still be opened, and the failure comes when the encouragements are read.
    app.bd.dbLivro->Execute("DROP TABLE MsgEstimulo");
    app.geral.strIdioma = "POR";
    app.geral.strIdiomaLivro = "ING";
    QStringList shown;
    setPlainBoxHandler([&](const QString& text, const QString&) { shown << text; });
    // Turns the end of the program into a ProgramEnded exception, which the test can catch and
    // survive.
    throwOnEnd();
    EXPECT_THROW(CriaMenu(app), ProgramEnded);
    resetFinalStep();
    // The handler refers to the local list, so it is removed before the test returns. Both resets
    // stand ahead of the ASSERT because a failed ASSERT leaves the test at once.
    setPlainBoxHandler({});
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].contains("MsgEstimulo", Qt::CaseInsensitive)) << shown[0].toStdString();
}
