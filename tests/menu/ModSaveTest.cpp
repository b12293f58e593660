// Saving a lesson's work into a save file and restoring it: real student databases made
// from the course generator's template, the generator's message database, drive trees in
// temporary folders and the real message box, answered as a student would.
#include "common/TempDir.h"
#include "core/App.h"
#include "core/LessonDatabaseFormat.h"
#include "core/MostraMensagem.h"
#include "core/StudentFile.h"
#include "core/TrataErro.h"
#include "common/BoxAnswerer.h"
#include "core/frmMensagem.h"
#include "database/Database.h"
#include "menu/ModSave.h"
#include "platform/Drives.h"
#include "platform/Paths.h"
#include "widgets/PictureButton.h"
#include "widgets/RichLabel.h"

#include "MessageContent.h"
#include "StudentTemplate.h"

#include "base/Error.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QSet>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <functional>
#include <memory>

namespace pel::test {
namespace {

// The lesson menu as the save module and the message box see it.
class FakeMenuWindow : public QWidget, public ServicosMensagemMenu, public SaveHost {
    Q_OBJECT

public:
    // The same form name the real menu is looked up by, so code that asks the form list for
    // "frmMenu" finds this window.
    static QString formName() { return QStringLiteral("frmMenu"); }

    // Not owned. The module needs the window to be built, so SetUp fills this in afterwards; it
    // must be set before the message box asks for the list of saved files.
    ModSave* save = nullptr;
    // The host calls in the order they came. Tests compare the whole list, so a missing, doubled
    // or swapped call fails; those that save first clear it before the restore.
    QStringList calls;

    // The single lesson offered to the save box. Together with TrataItem, which answers 7 to any
    // caption, it makes the box's choice lesson 7, the one fillWork gives content to.
    QList<ItemColunaMenu> FXColuna01() const override { return {{QStringLiteral("Lesson 7"), QStringLiteral("Li")}}; }
    QString StripAsterisco(const QString& text) const override { return text; }
    QString StripCRMenu(const QString& text) const override { return text; }
    QList<QPair<QString, QString>> vetItensSubMenu() const override { return {}; }
    void setStrTexto(const QString&) override {}
    QString strLicaoSecaoPTPL() const override { return {}; }
    void setStrLicaoSecaoPTPL(const QString&) override {}
    int TrataItem(const QString&) override { return 7; }
    QStringList impressoras() const override { return {}; }
    QString impressoraAtual() const override { return {}; }
    // The message box asks its menu for the saved files, and this passes the request back to the
    // module under test, so the list a restore shows is built by the real code.
    void ListaArquivosSalvos() override { save->ListaArquivosSalvos(); }
    // Differs from the title in the lesson database, "Listening 7" for section 3, so a message
    // shows which of the two sources named the section.
    QString NomeSecao(int, int secao) const override { return QStringLiteral("Section %1").arg(secao); }
    bool SecaoPorNome(const QString&, QString&, QString&) const override { return false; }

    // The bool is written as 0 or 1, which gives entries such as "janelas 0" for off and "janelas
    // 1" for on.
    void HabilitaJanelasMenu(bool on) override { calls << QStringLiteral("janelas %1").arg(on); }
    void HabilitaBotoesMenu(bool on) override { calls << QStringLiteral("botoes %1").arg(on); }
    // Kept apart from calls so that pointer changes do not disturb the order checks; a test looks
    // at the last value alone.
    void setMousePointerMenu(int pointer) override { lastPointer = pointer; }
    void LimpaColunasMenu() override { calls << QStringLiteral("LimpaColunasMenu"); }
    void ReconstroiMenu() override { calls << QStringLiteral("ReconstroiMenu"); }
    int lastPointer = 0;
};

// A section of the fixture's content and the workbook page its rows print on.
struct Section {
    int licao;
    // Not unique within a lesson: lesson 7 has a "PL" and an "EX" section, both numbered 3.
    // Lesson, number and kind together identify a section.
    int secao;
    const char* tipo;
    int pagina;
};

// Ordered from the outermost level inwards, so the first n names are the key of one level: 3 for a
// section, 4 a question, 5 a block, 6 an exercise, 7 an answer and 8 an option. The order must
// stay, as both kSavedColumns and key() cut it by position.
const QStringList kKey = {"CodLicao", "CodSecao", "TipoSecao", "CodQuestao", "CodBloco", "CodExercicio", "CodResposta",
                          "CodOpcao"};
// Page, object name and index together point at one print object, and each print link table
// carries them after its content key.
const QStringList kPageObject = {"CodPagina", "NomeObjeto", "IndiceObjeto"};

// The column lists a save file carries, per table.
const QList<QPair<QString, QStringList>> kSavedColumns = {
    {"Secoes", kKey.mid(0, 3) + QStringList{"NomeSecao", "PontosSecao", "TempoPT", "MaxPontosSecao", "Fechado",
                                            "Impresso", "Tabela", "Mascara", "PodeImprimir", "RefazErro"}},
    {"Questoes", kKey.mid(0, 4) + QStringList{"TipoQuestao", "PontosQuestao", "IndicaLivre", "Mascara"}},
    {"Blocos", kKey.mid(0, 5) + QStringList{"TipoBloco", "Mascara"}},
    {"Exercicios", kKey.mid(0, 6) + QStringList{"PontosExercicio", "IndicaLivre", "Mascara", "IndicaExemplo", "Corrigido"}},
    {"Respostas", kKey.mid(0, 7) + QStringList{"ConteudoResposta1", "ConteudoResposta2", "PontosResposta", "CertoErrado",
                                               "Gabarito", "Mascara", "Copiou", "InicioFrase", "AcertoParcial"}},
    {"Opcoes", kKey + QStringList{"ConteudoOpcao", "StatusOpcao", "Caminho", "Mascara", "AudioOpcao"}},
    {"SecoesFornecemImpressao", kKey.mid(0, 3) + kPageObject},
    {"QuestoesFornecemImpressao", kKey.mid(0, 4) + kPageObject},
    {"BlocosFornecemImpressao", kKey.mid(0, 5) + kPageObject},
    {"ExerciciosFornecemImpressao", kKey.mid(0, 6) + kPageObject},
    {"RespostasFornecemImpressao", kKey.mid(0, 7) + kPageObject + QStringList{"CampoRelacao", "Marcador"}},
    {"OpcoesFornecemImpressao", kKey + kPageObject + QStringList{"CampoRelacao", "Marcador"}},
};
const QStringList kObjectColumns = {"CodPagina", "NomeObjeto", "IndiceObjeto", "PosicaoEsquerda", "PosicaoSuperior",
                                    "Altura",    "Largura",    "TamanhoLetra", "Negrito",         "MaxLen",
                                    "Start",     "Fixado",     "TipoLetra",    "Cor",             "Conteudo", "Tipo"};
const QStringList kPageColumns = {"CodPagina", "ImagemPagina", "TipoImagem", "Impressa"};
const QStringList kPageIdColumns = {"Obra",      "Livro", "CodPagina",    "NomeObjeto",  "IndiceObjeto",
                                    "NomeAluno", "Turma", "CampoRelacao", "IdiomaLivro", "IdiomaSetup"};

// The rows of a table, the given columns of each joined by "|", sorted.
QStringList rows(db::Database& d, const QString& table, const QStringList& columns, const QString& where = "1 = 1",
                 const QVariantList& params = {})
{
    // Table, columns and condition are pasted into the SQL text, while params are bound to the
    // question marks in the condition. The default "1 = 1" keeps the WHERE valid when every row is
    // wanted.
    auto rs = d.OpenDynaset(QStringLiteral("SELECT %1 FROM %2 WHERE %3").arg(columns.join(", "), table, where), params);
    QStringList out;
    for (; !rs->Eof(); rs->MoveNext()) {
        QStringList values;
        for (const QString& c : columns)
            values << rs->value(c).toString();
        // A null value and an empty text both become an empty string here, which is how a section
        // without its time spent reads as "".
        out << values.join(u'|');
    }
    // Without an ORDER BY the row order is not fixed, and the lists compared often come from two
    // databases. The sort is by text and keeps duplicates, so a row copied twice still shows as a
    // difference.
    out.sort();
    return out;
}

// Every row of every table, for "nothing changed" checks.
QStringList everything(db::Database& d)
{
    // Each row is prefixed with its table's name, so the same values in two tables stay distinct.
    // A table without rows adds nothing to the list.
    QStringList out;
    for (const QString& table : d.tableNames()) {
        QStringList columns;
        for (const db::FieldInfo& f : d.fields(table))
            columns << f.name;
        for (const QString& row : rows(d, table, columns))
            out << table + u':' + row;
    }
    return out;
}

void insert(db::Database& d, const QString& table, const QVariantMap& values)
{
    // One question mark per value. A QVariantMap gives keys() and values() in the same key order,
    // so each bound value meets its own column.
    const QStringList marks(values.size(), QStringLiteral("?"));
    d.Execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, values.keys().join(", "), marks.join(", ")),
              values.values());
}

// Builds the content key of one level. The section gives the first three columns and more fills
// the next ones until depth is reached: depth 5 with five ones sets CodQuestao and CodBloco and
// stops, because 3 + 2 is no longer below 5. The same list can therefore serve every level.
QVariantMap key(const Section& s, int depth, const QVariantList& more = {})
{
    QVariantMap m{{"CodLicao", s.licao}, {"CodSecao", s.secao}, {"TipoSecao", s.tipo}};
    for (int i = 0; i < more.size() && 3 + i < depth; ++i)
        m.insert(kKey[3 + i], more[i]);
    return m;
}

// Works on a copy, so a shared map such as object can be reused for several rows. Where both maps
// hold a column, the value from more wins.
QVariantMap with(QVariantMap m, const QVariantMap& more)
{
    m.insert(more);
    return m;
}

// One student's work on some sections: a question with a block, an exercise, two answers
// and an option each, print links from every level to the section's page (both answers
// name the same print object), the page with its objects, its "ToDo" and "Ajuste" objects,
// an object no link names, and the page's identification row. tag marks the student's texts.
void fillWork(db::Database& d, const QString& tag, const QList<Section>& sections)
{
    // Several sections may share a lesson, but its Licoes row and print link go in once, with the
    // page of its first section: for lesson7 that is page 10 for lesson 7 and page 16 for lesson
    // 8.
    QSet<int> lessons;
    for (const Section& s : sections) {
        if (!lessons.contains(s.licao)) {
            lessons.insert(s.licao);
            insert(d, "Licoes", {{"CodLicao", s.licao}, {"TituloLicao", QStringLiteral("Lesson %1").arg(s.licao)}});
            insert(d, "LicoesFornecemImpressao", {{"CodLicao", s.licao}, {"CodPagina", s.pagina},
                                                  {"NomeObjeto", "Licao"}, {"IndiceObjeto", 1}});
        }
        // One value for each of the five levels below the section; key() takes as many as the
        // depth asks for, so every row hangs on the first item of the level above.
        const QVariantList chain = {1, 1, 1, 1, 1};
        // TempoGasto is filled in on purpose: kSavedColumns leaves it out, and tests check that it
        // comes out empty in a save file and after a restore.
        insert(d, "Secoes",
               with(key(s, 3), {{"NomeSecao", QStringLiteral("%1 %2").arg(s.tipo).arg(s.secao)},
                                {"PontosSecao", 7.5},
                                {"TempoPT", "00:10:00"},
                                {"TempoGasto", "00:09:30"},
                                {"MaxPontosSecao", 10},
                                {"Fechado", -1},
                                {"Impresso", 0},
                                {"Tabela", 0},
                                {"Mascara", "arabico"},
                                {"PodeImprimir", -1},
                                {"RefazErro", 0}}));
        insert(d, "Questoes", with(key(s, 4, chain), {{"TipoQuestao", "NT"}, {"PontosQuestao", 2.5}, {"IndicaLivre", 0}}));
        insert(d, "Blocos", with(key(s, 5, chain), {{"TipoBloco", "NT"}, {"Mascara", "romano"}}));
        insert(d, "Exercicios", with(key(s, 6, chain), {{"PontosExercicio", 2}, {"IndicaExemplo", 0}, {"Corrigido", -1}}));
        // The two answers differ in text, in being right or wrong and in their link's marker, so
        // swapping or merging them changes the compared rows. The number r lands in CodResposta,
        // the seventh key column.
        for (int r = 1; r <= 2; ++r) {
            insert(d, "Respostas",
                   with(key(s, 7, {1, 1, 1, r}), {{"ConteudoResposta1", QStringLiteral("%1 answer %2").arg(tag).arg(r)},
                                                  {"Gabarito", "key"},
                                                  {"CertoErrado", r == 1 ? -1 : 0},
                                                  {"PontosResposta", 1.25},
                                                  {"InicioFrase", 0}}));
            insert(d, "RespostasFornecemImpressao",
                   with(key(s, 7, {1, 1, 1, r}), {{"CodPagina", s.pagina}, {"NomeObjeto", "Resposta"},
                                                  {"IndiceObjeto", 1}, {"CampoRelacao", "ConteudoResposta1"},
                                                  {"Marcador", r}}));
        }
        insert(d, "Opcoes", with(key(s, 8, chain), {{"ConteudoOpcao", tag + " option"}, {"StatusOpcao", -1}, {"Caminho", 3}}));
        // Page and index are common to the links and objects below; each row adds its own
        // NomeObjeto, which has to match a name in the object list for the link to lead anywhere.
        const QVariantMap object = {{"CodPagina", s.pagina}, {"IndiceObjeto", 1}};
        insert(d, "SecoesFornecemImpressao", with(key(s, 3), with(object, {{"NomeObjeto", "Titulo"}})));
        insert(d, "QuestoesFornecemImpressao", with(key(s, 4, chain), with(object, {{"NomeObjeto", "Enunciado"}})));
        insert(d, "BlocosFornecemImpressao", with(key(s, 5, chain), with(object, {{"NomeObjeto", "Bloco"}})));
        insert(d, "ExerciciosFornecemImpressao", with(key(s, 6, chain), with(object, {{"NomeObjeto", "Exercicio"}})));
        insert(d, "OpcoesFornecemImpressao",
               with(key(s, 8, chain), with(object, {{"NomeObjeto", "Opcao"}, {"CampoRelacao", "ConteudoOpcao"}})));
        insert(d, "Paginas", {{"CodPagina", s.pagina}, {"ImagemPagina", QStringLiteral("P%1.JPG").arg(s.pagina)},
                              {"TipoImagem", "JPG"}, {"Impressa", 0}});
        // Raised by 15 before each use, so the ten objects of a page stand at 115, 130 and so on
        // up to 250, and no two of them are alike in position.
        int position = 100;
        for (const auto& [name, index] : QList<QPair<QString, int>>{{"Titulo", 1},
                                                                     {"Enunciado", 1},
                                                                     {"Bloco", 1},
                                                                     {"Exercicio", 1},
                                                                     {"Resposta", 1},
                                                                     {"Opcao", 1},
                                                                     {"ToDo", 1},
                                                                     {"Ajuste", 1},
                                                                     {"NomeAluno", 1},
                                                                     {"Solto", 1}})
            insert(d, "ObjetosImpressao",
                   with(object, {{"NomeObjeto", name},
                                 {"IndiceObjeto", index},
                                 {"PosicaoEsquerda", position += 15},
                                 {"PosicaoSuperior", 40.5},
                                 {"Altura", 12},
                                 {"Largura", 80},
                                 {"TamanhoLetra", 10},
                                 {"Negrito", -1},
                                 {"MaxLen", 30},
                                 {"Start", 0},
                                 {"Fixado", 0},
                                 {"TipoLetra", "Arial"},
                                 {"Cor", 255},
                                 {"Conteudo", tag + " " + name},
                                 {"Tipo", "T"}}));
        // NomeAluno holds the tag, so after a restore into another student's database the row
        // still tells whose save it came from.
        insert(d, "IdentificacaoForneceImpressao",
               {{"Obra", "CH"}, {"Livro", "10"}, {"CodPagina", s.pagina}, {"NomeObjeto", "NomeAluno"},
                {"IndiceObjeto", 1}, {"NomeAluno", tag}, {"Turma", "3B"}, {"CampoRelacao", "NomeAluno"},
                {"IdiomaLivro", "ING"}, {"IdiomaSetup", "POR"}});
    }
}

// Plays two computers that share a course disc and a pen drive. A test opens a student with
// student(), fills the database with fillWork, runs ModSave against the fake menu and compares
// rows. Calling computer("b") in between swaps drive C: alone, which is how a save travels from
// one machine to the other.
class ModSaveTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Folders a and b each stand for a hard disk with its own data folder; d is the course
        // disc with the student template, and pen holds the save folder.
        tmp.mkdir("a/KELU/DADOS");
        tmp.mkdir("b/KELU/DADOS");
        tmp.mkdir("d");
        tmp.mkdir("pen/SALVOS");
        computer("a");
        // App does not exist yet, so the password is taken from default settings. openFile and the
        // student code use the one in app->settings, and the two have to agree for the template's
        // copies to open.
        mkcourse::writeStudentTemplate(tmp.file("d/ALUNO.MDB"), AppSettings().studentDatabasePassword);
        mkcourse::writeMessageDatabase(tmp.file("d/BancoMsg.Mdb"));
        messages = db::Database::open(tmp.file("d/BancoMsg.Mdb"));

        lesson = db::Database::create(tmp.file("d/LIVRO.MDB"));
        createTables(*lesson, lessonDatabaseFormat());
        // The book's only section row. It gives the title "Listening 7" that the message shows
        // when section 3 is saved by itself.
        lesson->Execute("INSERT INTO Secoes (CodLicao, CodSecao, TipoSecao, NomeSecao) VALUES (7, 3, 'PL', 'Listening 7')");

        app = std::make_unique<App>();
        ModGeral& g = app->geral;
        g.PathDados = "C:\\KELU\\DADOS\\";
        g.PathConteudo = "D:\\";
        g.blnModoCD = true;
        g.strIdioma = g.strIdiomaMsg = g.strIdiomaLivro = "ING";
        g.strObra = "CH";
        g.strLivro = "10";
        g.strFormAtivo = "FrmMenu";
        // The lesson database is shared between the fixture and App, so it stays open until both
        // have let go of it.
        app->bd.dbLivro = lesson;
        AbreCatalogo(app->msg, *messages, "ING", "ING");
        // The window comes first because ModSave is built with it, and the link back can be set
        // only once the module exists. The form list owns the window; the fixture keeps a plain
        // pointer.
        menu = app->forms.load<FakeMenuWindow>();
        save = std::make_unique<ModSave>(*app, menu);
        menu->save = save.get();
    }

    void TearDown() override
    {
        // The module goes first because it was built on both App and the window, which are taken
        // down after it.
        save.reset();
        // Some tests close the student's tables themselves, so there may be no database left to
        // close here.
        if (app->bd.dbAluno)
            FechaTabelasAluno(*app);
        app->forms.unloadAll();
        // Deletions put off with deleteLater wait for an event loop, and none is running at this
        // point. Delivering them by hand destroys the unloaded window while App is still there.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        app.reset();
        // The drive table is a single object for the whole process and outlives the test, unlike
        // the temporary folders it was pointed at.
        DriveTable::instance().reload();
    }

    // Drive C: of computer "a" or "b"; the course disc and the pen drive are shared.
    void computer(const QString& which)
    {
        DriveTable::instance().configure(
            QStringLiteral("C=%1;D=%2;E=%3").arg(tmp.file(which), tmp.file("d"), tmp.file("pen")));
    }

    // Opens (making it from the template) the student's database, as the identification does.
    db::Database& student(const QString& nome, const QString& turma)
    {
        ModGeral& g = app->geral;
        // The student open before has to be closed while the globals still describe him, ahead of
        // the new name, class and file path.
        if (app->bd.dbAluno)
            FechaTabelasAluno(*app);
        g.strNomeAluno = nome;
        g.strTurma = turma;
        // The path follows from name and class, here "ANA3BCH10.MDB" in the student folder, so
        // both must be set first. The folder is then made, the file created in it and its tables
        // opened.
        g.strArquivoBDAluno = studentFilePath(g, nome, turma);
        makeStudentFolder(g);
        createStudentFile(*app, g.strArquivoBDAluno);
        AbreTabelasAluno(*app);
        // The reference is good as long as this database stays open. Tests that go on to another
        // student collect the rows they need before calling FechaTabelasAluno.
        return *app->bd.dbAluno;
    }

    // Opens a file by its course path with the student password. The connection lasts as long as
    // the returned pointer, so a call used inside one expression closes the file at the end of
    // that statement.
    std::shared_ptr<db::Database> openFile(const QString& winPath)
    {
        db::OpenOptions o;
        o.password = app->settings.studentDatabasePassword;
        return db::Database::open(toHostPath(winPath), o);
    }

    // Saves the open student's lesson or section into E:\SALVOS, answering every box.
    void saveToPen(qint16 licao, qint16 secao)
    {
        // SalvaLicao is called without the folder box that would normally fill these in, so folder
        // and direction are set by hand. The folder stays in app->mensagem, and later direct calls
        // to RestauraLicao read from it.
        app->mensagem.strDiretorioMsg = "E:\\SALVOS";
        save->blnSalvando = true;
        BoxAnswerer boxes(*app);
        save->SalvaLicao(licao, secao);
    }

    // Used to see that no working copy stays behind: after a save to another folder just the
    // student's own database should be listed.
    QStringList studentFolderFiles() { return findFiles(studentFolder(app->geral) + "\\*.MDB"); }

    // Expects the file to hold exactly the student's rows of a scope (a condition on the
    // content key), with their print links, and the print rows of the pages given.
    void expectFileHolds(db::Database& file, db::Database& from, const QString& scope, const QVariantList& params,
                         const QList<int>& pages)
    {
        // Compares each content and link table over its saved columns. The file is read without a
        // condition, so a row beyond the scope fails as surely as a missing one.
        for (const auto& [table, columns] : kSavedColumns) {
            const QStringList expected = rows(from, table, columns, scope, params);
            // Two empty lists would be equal, so a scope that matches nothing would pass unnoticed
            // without this check.
            EXPECT_FALSE(expected.isEmpty()) << table.toStdString();
            EXPECT_EQ(rows(file, table, columns), expected) << table.toStdString();
        }
        QStringList pageList;
        for (int p : pages)
            pageList << QString::number(p);
        const QString onPages = QStringLiteral("CodPagina IN (%1)").arg(pageList.join(", "));
        EXPECT_EQ(rows(file, "Paginas", kPageColumns), rows(from, "Paginas", kPageColumns, onPages));
        EXPECT_EQ(rows(file, "ObjetosImpressao", kObjectColumns),
                  rows(from, "ObjetosImpressao", kObjectColumns, onPages + " AND NomeObjeto <> 'Solto'"));
        EXPECT_EQ(rows(file, "IdentificacaoForneceImpressao", kPageIdColumns),
                  rows(from, "IdentificacaoForneceImpressao", kPageIdColumns, onPages));
    }

    // Declared first and so destroyed last, after the databases whose files lie in it.
    TempDir tmp;
    std::shared_ptr<db::Database> messages;
    std::shared_ptr<db::Database> lesson;
    std::unique_ptr<App> app;
    // Belongs to app->forms and is gone once the forms are unloaded in TearDown.
    FakeMenuWindow* menu = nullptr;
    std::unique_ptr<ModSave> save;

    // Lesson 7 with an exercise section, a practice test, two sections numbered 3 (a
    // listening test and an exercise), a workbook section and a practice test of the other
    // kind; and lesson 8.
    const QList<Section> lesson7 = {{7, 1, "EX", 10}, {7, 2, "PT", 11}, {7, 3, "PL", 12}, {7, 3, "EX", 13},
                                    {7, 4, "WP", 14}, {7, 5, "PM", 15}, {8, 1, "EX", 16}};
};

// The file's pages are all written to the disk (none dirty, none under write-back), as after
// an fsync; a copy left to the kernel keeps dirty pages for half a minute.
static void expectOnDisk(const QString& hostPath)
{
    // An offset and length of zero ask for the whole file, from its start to its end.
    struct Range {
        quint64 off, len;
    } range{0, 0};
    // The kernel fills this in by position, so the five fields must keep this order and width
    // whatever they are called.
    struct Stat {
        quint64 cache, dirty, writeback, evicted, recentlyEvicted;
    } stat{};
    // Failing to open ends this helper alone, not the calling test, which goes on with its next
    // line.
    const int fd = ::open(QFile::encodeName(hostPath).constData(), O_RDONLY);
    ASSERT_GE(fd, 0);
    const long rc = ::syscall(451 /* cachestat */, fd, &range, &stat, 0);
    ::close(fd);
    // The call gives a nonzero result where the kernel lacks it or refuses it. The skip returns
    // from this helper only: the caller's remaining checks still run, and the test is reported as
    // skipped unless one of them fails.
    if (rc != 0)
        GTEST_SKIP() << "this kernel cannot tell a file's dirty pages";
    // Dirty pages have not been sent to the device yet and write-back ones are on their way. Both
    // counts must be zero, or pulling the drive out could still lose part of the file.
    EXPECT_EQ(stat.dirty + stat.writeback, 0u) << hostPath.toStdString();
}

TEST(ModSaveNames, FileNamesAndListEntries)
{
    struct Case {
        int licao, secao;
        const char *nome, *turma, *obra, *livro, *expected;
    };
    // The name is three digits of lesson, two of section, then student, class, work and book in
    // capitals: 7, 0, "Ana", "3b", "CH", "10" gives 00700ANA3BCH10.MDB. Blanks stay and slashes
    // turn into underscores. Of dots in a row the second is replaced, so "A." with ".B" gives
    // "A._B" and "A..." with "B" gives "A._.B".
    for (const Case& c : {Case{7, 0, "Ana", "3b", "CH", "10", "00700ANA3BCH10.MDB"},
                          Case{12, 3, "JOSE", "7A", "SE", "20", "01203JOSE7ASE20.MDB"},
                          Case{123, 12, "X", "", "ch", "01", "12312XCH01.MDB"},
                          Case{7, 0, "ANA ", " 3B", "CH", "10", "00700ANA  3BCH10.MDB"},
                          // Name and class that are each accepted but together would not make a file name.
                          Case{7, 0, "A.", ".B", "CH", "10", "00700A._BCH10.MDB"},
                          Case{7, 0, "A...", "B", "CH", "10", "00700A._.BCH10.MDB"},
                          Case{7, 0, "A/B", "3\\B", "CH", "10", "00700A_B3_BCH10.MDB"}}) {
        const QString nome = NomeArquivoSalvo(c.licao, c.secao, c.nome, c.turma, c.obra, c.livro);
        EXPECT_EQ(nome, c.expected) << c.expected;
        EXPECT_TRUE(isPlainFileName(nome)) << c.expected;
    }
    // "TEMP" stands where name and class would be, and the ending is .RST, so the working copy
    // cannot share a name with a save, whose ending is .MDB. A book number of one digit is padded,
    // "2" to "02".
    EXPECT_EQ(NomeArquivoTemporario(7, 0, "CH", "10"), "00700TEMPCH10.RST");
    EXPECT_EQ(NomeArquivoTemporario(12, 3, "se", "2"), "01203TEMPSE02.RST");

    // The way back from a file name to the list entry: the first five characters split into three
    // and two and lose their leading zeros, so "01203" becomes "12/3".
    EXPECT_EQ(EntradaArquivoSalvo("00700ANA3BCH10.MDB"), "7/0");
    EXPECT_EQ(EntradaArquivoSalvo("01203JOSE7ASE20.MDB"), "12/3");
    // A letter among the five digits, a name with no digits in front and one that is too short
    // must all raise error 13 instead of giving a wrong lesson.
    for (const char* bad : {"0070XANA3BCH10.MDB", "CH10.MDB", "0070"}) {
        try {
            EntradaArquivoSalvo(bad);
            // Reached when nothing was raised; without it a bad name that is accepted would pass
            // the test.
            ADD_FAILURE() << bad;
        } catch (const Error& e) {
            EXPECT_EQ(e.number(), 13);
        }
    }

    EXPECT_TRUE(isPlainFileName("00700ANA3BCH10.MDB"));
    // A plain name is not empty and holds no folder separator, drive colon, wildcard or control
    // character, so joining it to a folder cannot lead out of that folder or match several files.
    for (const char* bad : {"", "..\\X.MDB", "A\\B.MDB", "A/B.MDB", "C:X.MDB", "A*.MDB", "A?.MDB", "A\tB.MDB"})
        EXPECT_FALSE(isPlainFileName(bad)) << bad;
}

TEST_F(ModSaveTest, SaveCommandWritesTheWholeLessonWithoutItsSeparatelyListedSections)
{
    db::Database& ana = student("ANA", "3B");
    fillWork(ana, "ANA", lesson7);
    BoxAnswerer boxes(*app);
    // One scripted answer for the folder box; the two boxes that follow get the answerer's usual
    // one.
    boxes.actions << [](frmMensagem& b) {
        b.txtProcuraDir->setText("E:\\SALVOS");
        QTest::mouseClick(b.Button1, Qt::LeftButton);
    };

    save->SalvarTrabalho();

    // The folder box, then two plain messages. This is an ASSERT because the next line reads
    // texts[1], which would not exist if fewer boxes had come up.
    ASSERT_EQ(boxes.types, (QList<int>{25, 0, 0}));
    EXPECT_TRUE(boxes.texts[1].contains("Saving Lesson 7 for ANA (class 3B) to E:\\SALVOS")) << boxes.texts[1].toStdString();
    // Windows go off before buttons and come back after them. The buttons are switched inside
    // SalvaLicao and the windows by the command around it, which is why tests that call the inner
    // methods directly see no "janelas".
    EXPECT_EQ(menu->calls, (QStringList{"janelas 0", "botoes 0", "botoes 1", "janelas 1"}));
    EXPECT_EQ(menu->lastPointer, 0);
    EXPECT_FALSE(app->mensagem.blnModoSalvarRestaurar);
    // The working copy is gone: only the student's own database is left in MDBKELU, and no
    // working copy in the data folder.
    EXPECT_EQ(studentFolderFiles(), QStringList{"ANA3BCH10.MDB"});
    // Hidden files are listed too, so a leftover whose name starts with a dot would also be found.
    EXPECT_EQ(QDir(toHostPath("C:\\KELU\\DADOS")).entryList(QDir::Files | QDir::Hidden), QStringList{});
    ASSERT_TRUE(fileExists("E:\\SALVOS\\00700ANA3BCH10.MDB"));
    expectOnDisk(toHostPath("E:\\SALVOS\\00700ANA3BCH10.MDB"));

    auto file = openFile("E:\\SALVOS\\00700ANA3BCH10.MDB");
    // The kinds "PL", "PM" and "WP" stay out of a whole-lesson save. That leaves sections 1 "EX",
    // 2 "PT" and 3 "EX" on pages 10, 11 and 13; pages 12, 14 and 15 belong to the kinds left out
    // and page 16 to lesson 8.
    expectFileHolds(*file, ana, "CodLicao = 7 AND TipoSecao NOT IN ('PL', 'PM', 'WP')", {}, {10, 11, 13});
    EXPECT_EQ(rows(*file, "Secoes", {"CodSecao", "TipoSecao"}), (QStringList{"1|EX", "2|PT", "3|EX"}));
    EXPECT_EQ(rows(*file, "Licoes", {"CodLicao", "TituloLicao"}), QStringList{"7|Lesson 7"});
    EXPECT_EQ(rows(*file, "Identificacao", {"Obra", "Livro", "NomeAluno", "Turma", "IdiomaLivro"}),
              QStringList{"CH|10|ANA|3B|ING"});
    // The time spent is not carried; the lesson's print links and the activity log keep the template's rows.
    EXPECT_EQ(rows(*file, "Secoes", {"TempoGasto"}), (QStringList{"", "", ""}));
    EXPECT_TRUE(rows(*file, "LicoesFornecemImpressao", {"CodPagina"}).isEmpty());
    EXPECT_TRUE(rows(*file, "Atividade_Executada", {"CodLicao"}).isEmpty());
}

TEST_F(ModSaveTest, ASaveRemovesTheHalfMadeCopiesAKilledSaveLeftInItsFolder)
{
    db::Database& ana = student("ANA", "3B");
    fillWork(ana, "ANA", lesson7);
    const QString pen = toHostPath("E:\\SALVOS");
    // The second name is another student's: leftovers for the running book CH 10 go, whoever they
    // belong to.
    const QStringList halfMade = {"00700ANA3BCH10.MDB.pelcopy-Ab12Cd", "00801BIA4CCH10.MDB.pelcopy-x9Y8z7"};
    // Kept are a leftover for another book, one that is no save file and a finished save without
    // the leftover ending. Each differs from the removed names in one respect, so a wider cleaning
    // pattern would show.
    const QStringList kept = {"00700ANA3BXY01.MDB.pelcopy-Ab12Cd", "notas.txt.pelcopy-Ab12Cd", "00801BIA4CCH10.MDB"};
    for (const QString& name : halfMade + kept) {
        QFile f(pen + u'/' + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    saveToPen(7, 1);
    for (const QString& name : halfMade)
        EXPECT_FALSE(QFileInfo::exists(pen + u'/' + name)) << name.toStdString();
    for (const QString& name : kept)
        EXPECT_TRUE(QFileInfo::exists(pen + u'/' + name)) << name.toStdString();
}

TEST_F(ModSaveTest, SaveOfOneSectionHoldsEverySectionOfThatNumber)
{
    db::Database& ana = student("ANA", "3B");
    fillWork(ana, "ANA", lesson7);
    app->mensagem.strDiretorioMsg = "E:\\SALVOS";
    save->blnSalvando = true;
    BoxAnswerer boxes(*app);

    // A section is asked for by number alone, so both kinds numbered 3 go into the file, including
    // the "PL" one that a whole-lesson save leaves out.
    save->SalvaLicao(7, 3);

    EXPECT_EQ(boxes.types, (QList<int>{0, 0}));
    EXPECT_TRUE(boxes.texts[0].contains("Saving Listening 7 for ANA")) << boxes.texts[0].toStdString();
    auto file = openFile("E:\\SALVOS\\00703ANA3BCH10.MDB");
    // Pages 12 and 13 are those of the "PL" and "EX" sections numbered 3.
    expectFileHolds(*file, ana, "CodLicao = 7 AND CodSecao = 3", {}, {12, 13});
    EXPECT_EQ(rows(*file, "Secoes", {"CodSecao", "TipoSecao"}), (QStringList{"3|EX", "3|PL"}));
}

TEST_F(ModSaveTest, NameAndClassThatMeetAtTwoDotsStillSave)
{
    db::Database& aluno = student("A.", ".B");
    fillWork(aluno, "A.", lesson7);
    app->mensagem.strDiretorioMsg = "E:\\SALVOS";
    save->blnSalvando = true;
    BoxAnswerer boxes(*app);

    // The two dots that meet would make a name that isPlainFileName has to accept before anything
    // is copied; the second one becomes an underscore, as the file opened below shows.
    save->SalvaLicao(7, 1);

    EXPECT_EQ(boxes.types, (QList<int>{0, 0})) << boxes.texts.join(u'\n').toStdString();
    auto file = openFile("E:\\SALVOS\\00701A._BCH10.MDB");
    EXPECT_EQ(rows(*file, "Secoes", {"CodSecao", "TipoSecao"}), QStringList{"1|EX"});
}

TEST_F(ModSaveTest, LessonNeverOpenedGivesTheTemplatesRowsOnly)
{
    student("ANA", "3B");
    app->mensagem.strDiretorioMsg = "E:\\SALVOS";
    save->blnSalvando = true;
    BoxAnswerer boxes(*app);

    // Lesson 9 has no rows in the student's database. The save still produces a file, and one row
    // more or less than the template in any table makes the comparison fail.
    save->SalvaLicao(9, 0);

    auto file = openFile("E:\\SALVOS\\00900ANA3BCH10.MDB");
    EXPECT_EQ(everything(*file), everything(*openFile("D:\\ALUNO.MDB")));
}

TEST_F(ModSaveTest, AnEarlierSaveIsReplacedOnlyWhenTheStudentSaysSo)
{
    db::Database& ana = student("ANA", "3B");
    fillWork(ana, "ANA", lesson7);
    // The folder ends in a backslash here and has none in the other tests; both forms must lead to
    // the same file.
    app->mensagem.strDiretorioMsg = "E:\\SALVOS\\";
    save->blnSalvando = true;
    const QString saved = tmp.file("pen/SALVOS/00701ANA3BCH10.MDB");
    {
        BoxAnswerer boxes(*app);
        save->SalvaLicao(7, 1);
    }
    // Changes the work after the first save, so an old file and a replaced one can be told apart
    // by Gabarito.
    ana.Execute("UPDATE Respostas SET Gabarito = 'changed' WHERE CodLicao = 7 AND CodSecao = 1");
    const QByteArray first = [&] { QFile f(saved); f.open(QIODevice::ReadOnly); return f.readAll(); }();

    {
        BoxAnswerer boxes(*app);
        // The second button is No. The question is then the only box, since nothing is saved, and
        // the old file must keep its exact bytes.
        boxes.actions << BoxAnswerer::press(2);
        save->SalvaLicao(7, 1);
        EXPECT_EQ(boxes.types, QList<int>{4});
        EXPECT_TRUE(boxes.texts[0].contains("already in this folder"));
    }
    QFile f(saved);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), first);
    f.close();
    EXPECT_EQ(studentFolderFiles(), QStringList{"ANA3BCH10.MDB"});

    {
        BoxAnswerer boxes(*app);
        // With no scripted answer the replace question gets a Yes, and the two saving messages
        // follow it.
        save->SalvaLicao(7, 1);
        EXPECT_EQ(boxes.types, (QList<int>{4, 0, 0}));
    }
    EXPECT_EQ(rows(*openFile("E:\\SALVOS\\00701ANA3BCH10.MDB"), "Respostas", {"Gabarito"}),
              (QStringList{"changed", "changed"}));
}

TEST_F(ModSaveTest, FullDiskKeepsTheEarlierSaveAndRemovesTheWorkingCopy)
{
    db::Database& ana = student("ANA", "3B");
    fillWork(ana, "ANA", lesson7);
    saveToPen(7, 1);
    const auto before = everything(*openFile("E:\\SALVOS\\00701ANA3BCH10.MDB"));
    // Makes the work differ from the earlier save, so the comparison at the end would fail if the
    // new file had taken its place.
    ana.Execute("DELETE FROM Opcoes");
    // Stands in for the module's copy step and fails with the disk-full error for targets on E:
    // alone. Copies on C: are still real, so the working copy is built before the failure comes.
    save->CopiaArquivo = [](const QString& from, const QString& to) {
        if (to.startsWith("E:"))
            raise(61);
        copyFile(from, to);
    };

    BoxAnswerer boxes(*app);
    save->SalvaLicao(7, 1); // replace: yes; then the disk is full

    // The replace question, the saving message, then the error notice. The last plain message of a
    // finished save must not appear.
    EXPECT_EQ(boxes.types, (QList<int>{4, 0, 1}));
    EXPECT_EQ(everything(*openFile("E:\\SALVOS\\00701ANA3BCH10.MDB")), before);
    EXPECT_EQ(studentFolderFiles(), QStringList{"ANA3BCH10.MDB"});
    // The buttons have to come back on after a failure as well, or the menu would stay dead.
    EXPECT_EQ(menu->calls.last(), "botoes 1");
}

// A finished save is no longer the file being written: a full disk that any later write meets
// (and the error handler reports) leaves it in place.
TEST_F(ModSaveTest, AFullDiskMetAfterASaveLeavesTheFinishedSave)
{
    db::Database& ana = student("ANA", "3B");
    fillWork(ana, "ANA", lesson7);
    saveToPen(7, 1);
    ASSERT_TRUE(fileExists("E:\\SALVOS\\00701ANA3BCH10.MDB"));
    BoxAnswerer boxes(*app);
    // Hands the disk-full error straight to the handler, as an unrelated write would. A path still
    // remembered from the save would make the handler delete a good file.
    TrataErro(*app, 61);
    EXPECT_EQ(boxes.types, QList<int>{1});
    EXPECT_TRUE(fileExists("E:\\SALVOS\\00701ANA3BCH10.MDB"));
}

TEST_F(ModSaveTest, SavingIntoTheStudentFolderKeepsTheFile)
{
    db::Database& ana = student("ANA", "3B");
    fillWork(ana, "ANA", lesson7);
    // The chosen folder is the one the working copy is built in: the file is already there.
    app->mensagem.strDiretorioMsg = "C:\\KELU\\DADOS\\MDBKELU";
    save->blnSalvando = true;
    BoxAnswerer boxes(*app);

    save->SalvaLicao(7, 1);

    // No replace question comes up although a file of that name, the working copy itself, lies in
    // the chosen folder. The usual removal of the working copy must also be left out, since here
    // it is the save.
    EXPECT_EQ(boxes.types, (QList<int>{0, 0}));
    ASSERT_EQ(studentFolderFiles(), (QStringList{"00701ANA3BCH10.MDB", "ANA3BCH10.MDB"}));
    EXPECT_EQ(rows(*openFile("C:\\KELU\\DADOS\\MDBKELU\\00701ANA3BCH10.MDB"), "Secoes", {"CodSecao"}),
              QStringList{"1"});
}

TEST_F(ModSaveTest, RestoreOnAnotherComputerBringsBackTheRowsForAnotherStudent)
{
    db::Database& ana = student("ANA", "3B");
    fillWork(ana, "ANA", lesson7);
    saveToPen(7, 0);
    const QString scope = "CodLicao = 7 AND TipoSecao NOT IN ('PL', 'PM', 'WP')";
    // Read now, because the next steps close Ana's database and the reference to it cannot be used
    // after that.
    QMap<QString, QStringList> anas;
    for (const auto& [table, columns] : kSavedColumns)
        anas[table] = rows(ana, table, columns, scope);
    const QStringList anaObjects = rows(ana, "ObjetosImpressao", kObjectColumns, "CodPagina IN (10, 11, 13) AND NomeObjeto <> 'Solto'");
    FechaTabelasAluno(*app);

    // Another computer: José has his own work on lesson 7 (an exercise section printing on
    // page 10, and a listening test) and on lesson 8.
    computer("b");
    db::Database& jose = student("JOSE", "7A");
    // His section 1 shares lesson, number, kind and page with Ana's, so it has to be replaced; the
    // listening test on page 12 and lesson 8 on page 16 lie outside the save and must survive.
    fillWork(jose, "JOSE", {{7, 1, "EX", 10}, {7, 3, "PL", 12}, {8, 1, "EX", 16}});
    // Index 4 of kSavedColumns is the Respostas table, so a change in that list's order has to be
    // followed here.
    const QStringList joseKept = rows(jose, "Respostas", kSavedColumns[4].second, "CodLicao = 8 OR TipoSecao = 'PL'");
    const QStringList josePage12 = rows(jose, "ObjetosImpressao", kObjectColumns, "CodPagina = 12");

    BoxAnswerer boxes(*app);
    boxes.actions << [](frmMensagem& b) {
        b.txtProcuraDir->setText("E:\\SALVOS");
        QTest::mouseClick(b.Button1, Qt::LeftButton);
    };
    menu->calls.clear();
    save->RestaurarTrabalho();

    // The folder box, the list of saved lessons, then the restoring message and the closing one.
    ASSERT_EQ(boxes.types, (QList<int>{19, 26, 0, 0}));
    EXPECT_TRUE(boxes.texts[2].contains("Restoring Lesson 7 for JOSE (class 7A) from E:\\SALVOS")) << boxes.texts[2].toStdString();
    for (const auto& [table, columns] : kSavedColumns)
        EXPECT_EQ(rows(jose, table, columns, scope), anas[table]) << table.toStdString();
    // No "Solto" filter on José's side: his own unlinked object on page 10 has to be gone, because
    // the page's objects are replaced as a whole and the save does not carry such objects.
    EXPECT_EQ(rows(jose, "ObjetosImpressao", kObjectColumns, "CodPagina IN (10, 11, 13)"), anaObjects);
    // Page 10 was in both databases and must appear once; 11 and 13 come from the file, and 12 and
    // 16 are his own.
    EXPECT_EQ(rows(jose, "Paginas", {"CodPagina"}), (QStringList{"10", "11", "12", "13", "16"}));
    // The page rows come over as they were saved, with Ana's name, while the Identificacao table
    // checked further down keeps José's.
    EXPECT_EQ(rows(jose, "IdentificacaoForneceImpressao", {"CodPagina", "NomeAluno"}, "CodPagina IN (10, 11, 13)"),
              (QStringList{"10|ANA", "11|ANA", "13|ANA"}));
    // José's listening test, his other lesson and his own name stay.
    EXPECT_EQ(rows(jose, "Respostas", kSavedColumns[4].second, "CodLicao = 8 OR TipoSecao = 'PL'"), joseKept);
    EXPECT_EQ(rows(jose, "ObjetosImpressao", kObjectColumns, "CodPagina = 12"), josePage12);
    EXPECT_EQ(rows(jose, "Identificacao", {"NomeAluno", "Turma"}), QStringList{"JOSE|7A"});
    EXPECT_EQ(rows(jose, "Secoes", {"TempoGasto"}, scope), (QStringList{"", "", ""}));

    // The columns are cleared and rebuilt after the copy, while the windows are still off, so the
    // menu takes input again only with the restored progress in place.
    EXPECT_EQ(menu->calls, (QStringList{"janelas 0", "botoes 0", "botoes 1", "LimpaColunasMenu", "ReconstroiMenu",
                                        "janelas 1"}));
    EXPECT_TRUE(findFiles("C:\\KELU\\DADOS\\*.MDB").isEmpty()); // no temporary copy left
    EXPECT_TRUE(fileExists("E:\\SALVOS\\00700ANA3BCH10.MDB"));   // the save file is only read
}

TEST_F(ModSaveTest, RestoreOfOneSectionReplacesEveryKindOfThatNumber)
{
    db::Database& ana = student("ANA", "3B");
    fillWork(ana, "ANA", {{7, 3, "PL", 12}});
    saveToPen(7, 3);
    FechaTabelasAluno(*app);
    computer("b");
    db::Database& jose = student("JOSE", "7A");
    fillWork(jose, "JOSE", {{7, 3, "EX", 13}});

    // A direct call skips the boxes, so the direction is set here. The folder is still the one
    // saveToPen left in app->mensagem.
    save->blnSalvando = false;
    BoxAnswerer boxes(*app);
    save->RestauraLicao(7, 3);

    // José had an "EX" section 3 and the file has a "PL" one. The old rows are removed by lesson
    // and number whatever their kind; matching the kind as well would leave both.
    EXPECT_EQ(rows(jose, "Secoes", {"CodSecao", "TipoSecao"}), QStringList{"3|PL"});
    EXPECT_EQ(rows(jose, "Opcoes", {"ConteudoOpcao"}), QStringList{"ANA option"});
    // Page 13 went with the section that printed on it, and page 12 came with the copy.
    EXPECT_EQ(rows(jose, "Paginas", {"CodPagina"}), QStringList{"12"});
    EXPECT_TRUE(rows(jose, "ObjetosImpressao", {"CodPagina"}, "CodPagina = 13").isEmpty());
    // The lesson row went with its last section and came back with the copy.
    EXPECT_EQ(rows(jose, "Licoes", {"CodLicao"}), QStringList{"7"});
}

TEST_F(ModSaveTest, RestoreOverPrintLinksWhoseRowsAreGoneBringsTheLinksBackOnce)
{
    db::Database& ana = student("ANA", "3B");
    fillWork(ana, "ANA", {{7, 1, "EX", 10}});
    saveToPen(7, 1);
    QMap<QString, QStringList> anas;
    for (const auto& [table, columns] : kSavedColumns)
        anas[table] = rows(ana, table, columns);
    FechaTabelasAluno(*app);
    // José's answers and options of the section are gone; their print links are still there.
    computer("b");
    db::Database& jose = student("JOSE", "7A");
    fillWork(jose, "JOSE", {{7, 1, "EX", 10}});
    // Leaves the print links of the answers and options behind without the rows they belong to. A
    // restore that looked up links through those rows would miss them and then bring in a second
    // set.
    jose.Execute("DELETE FROM Respostas");
    jose.Execute("DELETE FROM Opcoes");

    save->blnSalvando = false;
    BoxAnswerer boxes(*app);
    save->RestauraLicao(7, 1);

    EXPECT_EQ(boxes.types, (QList<int>{0, 0})) << boxes.texts.join(" / ").toStdString(); // no error box
    // rows() keeps duplicates, so a link that is there twice makes the lists differ.
    for (const auto& [table, columns] : kSavedColumns)
        EXPECT_EQ(rows(jose, table, columns), anas[table]) << table.toStdString();
}

TEST_F(ModSaveTest, RestoreOfAnotherBookIsRefusedAndTheListShownAgain)
{
    db::Database& ana = student("ANA", "3B");
    fillWork(ana, "ANA", lesson7);
    saveToPen(7, 0);
    FechaTabelasAluno(*app);
    computer("b");
    db::Database& jose = student("JOSE", "7A");
    fillWork(jose, "JOSE", {{7, 1, "EX", 10}});
    const QStringList untouched = everything(jose);

    struct Case {
        const char* obra;
        const char* livro;
        int message;
        const char* shown;
    };
    // The first case has another work; the second has the right work and another book, which is
    // the later of the two checks to matter and has its own message.
    for (const Case& c : {Case{"SE", "10", kMsgArquivoDeOutraObra, "from book SE and cannot be restored into book CH"},
                          Case{"CH", "20", kMsgArquivoDeOutraParte, "from CH 20 and cannot be restored into CH 10"}}) {
        {
            // The block closes the file before the restore opens it. The second pass overwrites
            // the identification the first one wrote.
            auto file = openFile("E:\\SALVOS\\00700ANA3BCH10.MDB");
            file->Execute("UPDATE Identificacao SET Obra = ?, Livro = ?", {c.obra, c.livro});
        }
        // Set again for each case because building the list rewrites the folder, adding a
        // backslash to it.
        app->mensagem.strDiretorioMsg = "E:\\SALVOS";
        save->blnSalvando = false;
        BoxAnswerer boxes(*app);
        boxes.actions << BoxAnswerer::press(1) << BoxAnswerer::press(2); // the notice; then the list: cancel
        save->RestauraLicao(7, 0);

        // The notice, then the list again. No restoring message comes between, so the refusal
        // happens before any of José's rows are touched, as the full comparison confirms.
        ASSERT_EQ(boxes.types, (QList<int>{1, 26})) << c.message;
        EXPECT_TRUE(boxes.texts[0].contains(c.shown)) << boxes.texts[0].toStdString();
        EXPECT_EQ(everything(jose), untouched);
        EXPECT_TRUE(findFiles("C:\\KELU\\DADOS\\*.MDB").isEmpty());
    }
}

TEST_F(ModSaveTest, FailingRestoreLeavesTheStudentDatabaseAsItWas)
{
    db::Database& ana = student("ANA", "3B");
    fillWork(ana, "ANA", lesson7);
    saveToPen(7, 0);
    // A damaged save file: its answers can be copied, its options cannot.
    openFile("E:\\SALVOS\\00700ANA3BCH10.MDB")->Execute("DROP TABLE Opcoes");
    FechaTabelasAluno(*app);
    computer("b");
    db::Database& jose = student("JOSE", "7A");
    fillWork(jose, "JOSE", {{7, 1, "EX", 10}, {7, 3, "PL", 12}});
    // Taken before the restore, so the rows it removes and the answers it had already copied must
    // all be back after the failure.
    const QStringList untouched = everything(jose);

    save->blnSalvando = false;
    menu->calls.clear();
    BoxAnswerer boxes(*app);
    save->RestauraLicao(7, 0);

    EXPECT_EQ(boxes.types, (QList<int>{0, 1})); // "restoring", then the error
    EXPECT_TRUE(boxes.texts[1].contains("unexpected")) << boxes.texts[1].toStdString();
    EXPECT_EQ(everything(jose), untouched);
    // The failed restore has to close its transaction too; left open, later writes by the student
    // would hang on it.
    EXPECT_EQ(jose.transactionDepth(), 0);
    EXPECT_TRUE(findFiles("C:\\KELU\\DADOS\\*.MDB").isEmpty());
    // RestauraLicao switches the buttons alone, and a failed copy must not clear or rebuild the
    // columns, since the progress they show has not changed.
    EXPECT_EQ(menu->calls, (QStringList{"botoes 0", "botoes 1"}));
    EXPECT_FALSE(app->mensagem.blnSalvandoRestaurando);
}

TEST_F(ModSaveTest, ListShowsTheSaveFilesOfTheRunningBookWhateverTheStudent)
{
    student("ANA", "3B");
    // Three files belong to CH 10, by three students. The others are another book of the same
    // work, another work and a text file, and must not be listed.
    for (const char* name : {"00700ANA3BCH10.MDB", "00702JOSE7ACH10.MDB", "01500MARIA1CCH10.MDB",
                             "00700ANA3BCH20.MDB", "00700ANA3BSE10.MDB", "NOTES.TXT"})
        tmp.write(QStringLiteral("pen/SALVOS/%1").arg(name), "x");
    ModMensagem& m = app->mensagem;
    m.strDiretorioMsg = "E:\\SALVOS";

    save->ListaArquivosSalvos();

    EXPECT_FALSE(m.blnSemArquivoSalvo);
    EXPECT_EQ(m.strDiretorioMsg, "E:\\SALVOS\\");
    // The list has a fixed 31 places whatever is found, so the entries behind the last file are
    // empty strings.
    EXPECT_EQ(m.vetArquivosSalvos.size(), 31);
    EXPECT_EQ(m.vetArquivosSalvos.mid(0, 4), (QStringList{"7/0", "7/2", "15/0", ""}));

    // An empty folder: message 28 and no list.
    tmp.mkdir("pen/VAZIO");
    m.strDiretorioMsg = "E:\\VAZIO";
    BoxAnswerer boxes(*app);
    save->ListaArquivosSalvos();
    EXPECT_TRUE(m.blnSemArquivoSalvo);
    ASSERT_EQ(boxes.types, QList<int>{1});
    EXPECT_TRUE(boxes.texts[0].contains("No saved lesson of ANA (class 3B) for book CH 10 was found in E:\\VAZIO\\"))
        << boxes.texts[0].toStdString();

    // A file of the pattern whose name does not start with the lesson and section.
    m.blnSemArquivoSalvo = false;
    // Ends like a save for CH 10 but starts with letters, so reading its lesson and section raises
    // an error. That one file makes the whole folder count as having no list, though three good
    // saves lie beside it.
    tmp.write("pen/SALVOS/LICAOCH10.MDB", "x");
    m.strDiretorioMsg = "E:\\SALVOS";
    save->ListaArquivosSalvos();
    EXPECT_TRUE(m.blnSemArquivoSalvo);
    // The same answerer is still at work, so the list holds the notice for the empty folder and
    // the one for this file.
    EXPECT_EQ(boxes.types, (QList<int>{1, 1}));
}

// Ana and José each saved lesson 7 into one folder: the list shows the lesson twice, and the
// entry a student picks is the file restored, whichever of the two the folder lists first.
TEST_F(ModSaveTest, RestoreTakesTheFileOfTheEntryChosenAmongTwoStudentsSavesOfALesson)
{
    const QList<QPair<QString, QString>> alunos = {{"ANA", "3B"}, {"JOSE", "7A"}};
    app->mensagem.strDiretorioMsg = "E:\\SALVOS";
    for (const auto& [nome, turma] : alunos) {
        fillWork(student(nome, turma), nome, {{7, 1, "EX", 10}});
        save->blnSalvando = true;
        BoxAnswerer boxes(*app);
        save->SalvaLicao(7, 0);
    }
    // Both saves are for lesson 7 and read "7/0" in the list, so position is all that tells them
    // apart. This listing supplies the positions.
    const QStringList listados = findFiles("E:\\SALVOS\\00700*CH10.MDB");
    ASSERT_EQ(listados.size(), 2);

    for (const auto& [nome, turma] : alunos) {
        SCOPED_TRACE(nome.toStdString());
        ModGeral& g = app->geral;
        g.strNomeAluno = nome;
        g.strTurma = turma;
        g.strArquivoBDAluno = studentFilePath(g, nome, turma);
        // The file already exists from the first loop, so it is opened here rather than made again
        // through student(), which starts from the template.
        openStudentFile(*app, g.strArquivoBDAluno);
        AbreTabelasAluno(*app);
        db::Database& aluno = *app->bd.dbAluno;
        // Without this change the student's rows would already equal the save, and a restore that
        // did nothing would pass.
        aluno.Execute("UPDATE Respostas SET ConteudoResposta1 = 'changed since' WHERE CodLicao = 7");
        const int entrada = int(listados.indexOf(QStringLiteral("00700%1%2CH10.MDB").arg(nome, turma)));
        BoxAnswerer boxes(*app);
        boxes.actions << [](frmMensagem& b) {
            b.txtProcuraDir->setText("E:\\SALVOS");
            QTest::mouseClick(b.Button1, Qt::LeftButton);
        };
        boxes.actions << [entrada](frmMensagem& b) {
            // A failing ASSERT leaves just this lambda. The box is then not answered here, and the
            // check on box types further down runs all the same.
            ASSERT_EQ(b.cmbLicaoMsg->count(), 2);
            b.cmbLicaoMsg->setCurrentIndex(entrada);
            QTest::mouseClick(b.Button1, Qt::LeftButton);
        };
        save->RestaurarTrabalho();
        ASSERT_EQ(boxes.types, (QList<int>{19, 26, 0, 0})) << boxes.texts.join(" | ").toStdString();
        // The answers begin with the student's name, so restoring the other student's file would
        // bring in the wrong texts.
        EXPECT_EQ(rows(aluno, "Respostas", {"ConteudoResposta1"}, "CodLicao = 7"),
                  (QStringList{nome + " answer 1", nome + " answer 2"}));
    }
}

// A student whose name and class make "TEMP" saves into the data folder, where the restore builds
// its working copy: the save is restored from there, and outlives the restore and the next start.
TEST_F(ModSaveTest, ASaveNamedLikeTheRestoresWorkingCopyOutlivesTheRestoreAndTheNextStart)
{
    // "TEM" and "P" join to "TEMP", so the save is 00700TEMPCH10.MDB beside a working copy
    // 00700TEMPCH10.RST. The ending is the one thing that separates them.
    db::Database& tem = student("TEM", "P");
    fillWork(tem, "TEM", {{7, 1, "EX", 10}});
    app->mensagem.strDiretorioMsg = "C:\\KELU\\DADOS";
    {
        save->blnSalvando = true;
        BoxAnswerer boxes(*app);
        save->SalvaLicao(7, 0);
    }
    const QString salvo = toHostPath("C:\\KELU\\DADOS\\00700TEMPCH10.MDB");
    QFile file(salvo);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The exact bytes, since the file must be neither rewritten by the restore nor touched by the
    // clean-up at the next start.
    const QByteArray bytes = file.readAll();
    file.close();
    tem.Execute("UPDATE Respostas SET ConteudoResposta1 = 'changed since' WHERE CodLicao = 7");

    BoxAnswerer boxes(*app);
    boxes.actions << [](frmMensagem& b) {
        b.txtProcuraDir->setText("C:\\KELU\\DADOS");
        QTest::mouseClick(b.Button1, Qt::LeftButton);
    };
    save->RestaurarTrabalho();
    ASSERT_EQ(boxes.types, (QList<int>{19, 26, 0, 0})) << boxes.texts.join(" | ").toStdString();
    EXPECT_EQ(rows(*app->bd.dbAluno, "Respostas", {"ConteudoResposta1"}, "CodLicao = 7"),
              (QStringList{"TEM answer 1", "TEM answer 2"}));

    // The clean-up of leftover files that a program start would do, run against the folder that
    // now holds a real save named like a working copy.
    removeLeftoverFiles(app->geral, app->settings.studentDatabasePassword);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), bytes);
    // The pattern has no ending, so a forgotten .RST copy would be listed beside the save.
    EXPECT_EQ(findFiles("C:\\KELU\\DADOS\\00700*"), QStringList{"00700TEMPCH10.MDB"});
}

// The supervisor, signed in under his own name, saves and restores the student file he opened:
// the save file and the messages carry the student's name and class.
TEST_F(ModSaveTest, TheSupervisorsSaveIsNamedAfterTheStudentWhoseFileIsOpen)
{
    fillWork(student("ANA", "3B"), "ANA", lesson7);
    ModGeral& g = app->geral;
    // Set after Ana's file is open, so the signed-in name no longer matches it. A save that took
    // name and class from these globals would get another file name and another message.
    g.blnModoSupervisor = true;
    g.strNomeAluno = "KOLBRANDEX";
    g.strTurma.clear();
    const auto pasta = [](frmMensagem& b) {
        b.txtProcuraDir->setText("E:\\SALVOS");
        QTest::mouseClick(b.Button1, Qt::LeftButton);
    };
    {
        BoxAnswerer boxes(*app);
        boxes.actions << pasta;
        save->SalvarTrabalho();
        ASSERT_EQ(boxes.types, (QList<int>{25, 0, 0}));
        EXPECT_TRUE(boxes.texts[1].contains("Saving Lesson 7 for ANA (class 3B) to E:\\SALVOS")) << boxes.texts[1].toStdString();
    }
    // Every database in the folder is listed, so a second save under the supervisor's name would
    // show up too.
    EXPECT_EQ(findFiles("E:\\SALVOS\\*.MDB"), QStringList{"00700ANA3BCH10.MDB"});

    BoxAnswerer boxes(*app);
    boxes.actions << pasta;
    // The supervisor's name is still the signed-in one; the restoring message must again name the
    // student the open file belongs to.
    save->RestaurarTrabalho();
    ASSERT_EQ(boxes.types, (QList<int>{19, 26, 0, 0}));
    EXPECT_TRUE(boxes.texts[2].contains("Restoring Lesson 7 for ANA (class 3B) from E:\\SALVOS")) << boxes.texts[2].toStdString();
}

TEST_F(ModSaveTest, RestoreWithNoSaveFileOnlyReopensTheStudentTables)
{
    student("ANA", "3B");
    tmp.mkdir("pen/VAZIO");
    BoxAnswerer boxes(*app);
    boxes.actions << [](frmMensagem& b) {
        b.txtProcuraDir->setText("E:\\VAZIO");
        QTest::mouseClick(b.Button1, Qt::LeftButton);
    };
    // Dropped by hand so that finding it set at the end proves the command opened the tables
    // again.
    app->bd.rsSecoesAluno.reset();

    save->RestaurarTrabalho();

    EXPECT_EQ(boxes.types, (QList<int>{19, 1})); // the folder, then message 28
    // With nothing to restore the menu is not switched off at all, so there is nothing to switch
    // back on.
    EXPECT_TRUE(menu->calls.isEmpty());
    EXPECT_TRUE(app->bd.rsSecoesAluno); // reopened
    // The flag raised for the empty folder has to be lowered again before the command ends, or it
    // would still be up at the next one.
    EXPECT_FALSE(app->mensagem.blnSemArquivoSalvo);
}

} // namespace
} // namespace pel::test

#include "ModSaveTest.moc"
