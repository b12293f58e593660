// msgbox-gallery: renders every message box type with a sample text in each of the three
// languages into PNG files, offscreen, for a reviewer to look at.
//
//   msgbox-gallery OUTDIR
//
// Files are named box_TT_LANG.png (TT the box type, LANG POR, ING or ESP), and the
// section-options box opcoes_VARIANT_LANG.png (a timed test, a section to continue, a
// finished section with wrong answers, a new branching section), with the sample course's
// message texts.
#include "base/Wait.h"
#include "core/App.h"
#include "core/LessonDatabaseFormat.h"
#include "core/MostraMensagem.h"
#include "core/StudentDatabaseFormat.h"
#include "core/TextUtilities.h"
#include "core/frmMensagem.h"
#include "database/Database.h"
#include "mkcourse/BoxPictures.h"
#include "mkcourse/MessageContent.h"
#include "platform/Drives.h"

#include <QApplication>
#include <QDir>
#include <QPointer>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>

using namespace pel;

namespace {

// A lesson menu with a few lessons, save files and printers for the special boxes.
class GalleryMenu : public QWidget, public ServicosMensagemMenu {
    Q_OBJECT
public:
    static QString formName() { return QStringLiteral("frmMenu"); }

    QList<ItemColunaMenu> FXColuna01() const override
    {
        return {{"1 - Greetings", "Li"}, {"2 - At school", "Li"}, {"3 - My family", "Li"}};
    }
    // Works on a copy, because remove() edits the string in place and the argument is const.
    QString StripAsterisco(const QString& text) const override { return QString(text).remove('*'); }
    QString StripCRMenu(const QString& text) const override { return QString(text).remove('\r').remove('\n'); }
    QList<QPair<QString, QString>> vetItensSubMenu() const override { return {}; }
    void setStrTexto(const QString&) override {}
    QString strLicaoSecaoPTPL() const override { return {}; }
    void setStrLicaoSecaoPTPL(const QString&) override {}
    // Reads only the first character, so "2 - At school" gives 2. A caption that doesn't begin
    // with a digit gives 0, and a two-digit number would be cut to its first digit, which the
    // three captions above never need.
    int TrataItem(const QString& caption) override { return caption.left(1).toInt(); }
    QStringList impressoras() const override { return {"Office laser", "Classroom inkjet", "PDF"}; }
    QString impressoraAtual() const override { return QStringLiteral("Classroom inkjet"); }
    QString NomeSecao(int, int) const override { return {}; }
    bool SecaoPorNome(const QString&, QString&, QString&) const override { return false; }
    void ListaArquivosSalvos() override
    {
        // Replaces the whole list on each call, so repeated calls don't pile up entries. Slots 0
        // and 1 are filled below and the other 29 stay empty strings.
        App::current().mensagem.vetArquivosSalvos = QStringList(31);
        App::current().mensagem.vetArquivosSalvos[0] = QStringLiteral("2/0");
        App::current().mensagem.vetArquivosSalvos[1] = QStringLiteral("1/0");
    }
};

// Any language other than ING and ESP gets the Portuguese text. The \r\n forces a line break, and
// the sentence after it is long so that the pictures also show wrapping.
QString sample(const QString& language)
{
    if (language == u"ING")
        return QStringLiteral("This is a sample message of the #message box|.\r\n"
                              "Long texts are wrapped at the last blank within the line width of the font size.");
    if (language == u"ESP")
        return QString::fromUtf8("Este es un mensaje de ejemplo del #cuadro de mensajes|.\r\n"
                                 "Los textos largos se cortan en el último espacio dentro del ancho de la línea.");
    return QString::fromUtf8("Esta é uma mensagem de exemplo da #caixa de mensagens|.\r\n"
                             "Textos longos são quebrados no último espaço dentro da largura da linha.");
}

// One section-options box to render: the section and the question asked about it.
struct VarianteOpcoes {
    // VARIANT part of the picture's file name. Keep it plain ASCII, as main reads it with
    // QLatin1String.
    const char* arquivo;
    QString nome;
    QString tipo;
    // Stored in the student's row as -1 for true and 0 for false; without effect when comAluno is
    // false.
    bool fechado;
    // When false, the student's table is left empty and the Seek on it finds no row.
    bool comAluno;
    // An empty string is stored as NULL, not as empty text.
    QString tempoGasto;
    bool teste, continuar, erros;
    int pergunta; // system message; its "@" takes the section name
};

// Question 187 serves two variants: "continuar" has an open student row of type EX, while
// "ramificada" is of type IP and has no student row. Only the practice test's name changes with
// the language.
QList<VarianteOpcoes> variantesOpcoes(const QString& language)
{
    const QString prova = language == u"ING" ? QStringLiteral("Practice Test 1")
        : language == u"ESP"                 ? QString::fromUtf8("Prueba de práctica 1")
                                             : QString::fromUtf8("Teste de prática 1");
    const QString secao = QStringLiteral("3 Reading");
    return {
        {"teste", prova, "PT", false, true, "00:12:30", true, false, false, 223},
        {"continuar", secao, "EX", false, true, {}, false, true, false, 187},
        {"erros", secao, "EX", true, true, {}, false, true, true, 137},
        {"ramificada", secao, "IP", false, false, {}, false, true, false, 187},
    };
}

// Leaves the lesson's and the student's section rows and the book's MenuPT row sought
// as the menu leaves them before the box.
void preparaOpcoes(App& app, db::Database& livro, db::Database& aluno, const VarianteOpcoes& v)
{
    // Both tables are reused for all twelve option boxes (four variants in three languages), and
    // each variant writes the same key 3, 2. Emptying them first keeps rows of the previous
    // variant from being found.
    livro.Execute("DELETE FROM Secoes");
    livro.Execute("INSERT INTO Secoes (CodLicao, CodSecao, TipoSecao, NomeSecao, MaxTempoPT) VALUES (3, 2, ?, ?, ?)",
                  {v.tipo, v.nome, QStringLiteral("00:20:00")});
    aluno.Execute("DELETE FROM Secoes");
    if (v.comAluno)
        aluno.Execute("INSERT INTO Secoes (CodLicao, CodSecao, TipoSecao, Fechado, TempoGasto) VALUES (3, 2, ?, ?, ?)",
                      {v.tipo, v.fechado ? -1 : 0, v.tempoGasto.isEmpty() ? QVariant() : QVariant(v.tempoGasto)});
    // The rows are written before the tables are opened here. The index has to be chosen before
    // Seek, which looks the key up in the current index; 3, 2 are the CodLicao and CodSecao
    // inserted above.
    app.bd.rsSecoes = livro.OpenTable("Secoes");
    app.bd.rsSecoes->setIndex("Index1");
    app.bd.rsSecoes->Seek("=", {3, 2});
    app.bd.rsSecoesAluno = aluno.OpenTable("Secoes");
    app.bd.rsSecoesAluno->setIndex("Index1");
    app.bd.rsSecoesAluno->Seek("=", {3, 2});
    app.menu.rsMenuPT = app.bd.dbMensagens->OpenTable("MenuPT");
    app.menu.rsMenuPT->setIndex("PrimaryKey");
    // The book number is sought as an integer, so "01" becomes 1.
    app.menu.rsMenuPT->Seek("=", {app.geral.strObra, app.geral.strLivro.toInt()});
    app.menu.NomeSecaoAtual = v.nome;
    app.menu.TipoSecaoAtual = v.tipo;
    ModMensagem& m = app.mensagem;
    m.blnVarianteTeste = v.teste;
    m.blnVarianteContinuar = v.continuar;
    m.blnTemErros = v.erros;
    m.blnCaixaOpcoesSecao = true;
}

// Shows the box, grabs it once it is up and closes it.
bool grava(App& app, const QString& file, const std::function<void()>& show)
{
    bool saved = false;
    QTimer::singleShot(100, [&] {
        if (auto* box = app.forms.find<frmMensagem>()) {
            // Grab first, as Unload() takes the box down. Unloading is also what ends the wait
            // below.
            saved = box->grab().save(file);
            box->Unload();
        }
    });
    show();
    waitUntil([&] { return !app.forms.find<frmMensagem>(); }, 3000);
    waitMs(20);
    // A missing picture is reported but doesn't stop the run; main notices it by comparing its two
    // counters.
    if (!saved)
        QTextStream(stderr) << "not written: " << file << "\n";
    return saved;
}

} // namespace

int main(int argc, char** argv)
{
    // Qt reads these variables when the QApplication is built, so they must be set before it. A
    // platform chosen by the caller is kept, but the font DPI is always forced to 96, so text
    // sizes and line breaks don't vary with the screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_FONT_DPI", "96");
    QApplication application(argc, argv);
    const QStringList args = QCoreApplication::arguments().mid(1);
    if (args.size() != 1) {
        QTextStream(stderr) << "usage: msgbox-gallery OUTDIR\n";
        return 2;
    }
    const QString out = QDir(args[0]).absolutePath();
    QDir().mkpath(out);
    // Holds the box pictures and the three databases, and is deleted when main returns. It is
    // declared before app and the databases so that it outlives them.
    QTemporaryDir disc;
    if (!mkcourse::writeBoxPictures(disc.path())) {
        QTextStream(stderr) << "could not paint the box pictures\n";
        return 1;
    }
    // Makes the temporary folder appear as CD-ROM drive D:, where PathCaiMsg below points.
    DriveTable::instance().configure("D=" + disc.path() + ":cdrom");

    App app;
    app.geral.PathCaiMsg = QStringLiteral("D:\\IMAGEM\\SISTEMA\\CAI_MSG\\");
    app.geral.strFormAtivo = QStringLiteral("FrmMenu");
    app.forms.load<GalleryMenu>();
    // The sample course's message texts and a lesson and a student section table.
    mkcourse::writeMessageDatabase(disc.filePath("BancoMsg.Mdb"));
    app.bd.dbMensagens = db::Database::open(disc.filePath("BancoMsg.Mdb"));
    auto livro = db::Database::create(disc.filePath("livro.mdb"));
    // Of each format only the Secoes table is created, the one preparaOpcoes fills.
    createTables(*livro, {*findTable(lessonDatabaseFormat(), "Secoes")});
    auto aluno = db::Database::create(disc.filePath("aluno.mdb"));
    createTables(*aluno, {*findTable(studentDatabaseFormat(), "Secoes")});
    // These two values form the key of the MenuPT row that preparaOpcoes seeks.
    app.geral.strObra = QStringLiteral("KE");
    app.geral.strLivro = QStringLiteral("01");

    int written = 0;
    int expected = 0;
    for (const QString language : {"POR", "ING", "ESP"}) {
        // The catalogue has to be opened for the new language before any box or TextoMensagem call
        // of this round.
        AbreCatalogo(app.msg, *app.bd.dbMensagens, language, language);
        app.geral.strIdioma = app.geral.strIdiomaMsg = app.geral.strIdiomaLivro = language;
        for (int tipo = 0; tipo <= 27; ++tipo) {
            ModMensagem& m = app.mensagem;
            m.blnSemArquivoSalvo = false;
            // Types 19, 25 and 26 are shown in save/restore mode. Type 25 is the saving one, 19
            // and 26 restore, and only 26 gets a folder.
            m.blnModoSalvarRestaurar = tipo == 19 || tipo == 25 || tipo == 26;
            m.strAcaoMsg = tipo == 25 ? QStringLiteral("SALVAR") : QStringLiteral("RESTAURAR");
            m.strDiretorioMsg = tipo == 26 ? QStringLiteral("C:\\KELU\\DADOS\\SALVOS\\TURMA 5B\\") : QString();
            // Pads the type to two digits, so type 7 in Portuguese gives box_07_POR.png.
            const QString file = QStringLiteral("%1/box_%2_%3.png").arg(out).arg(tipo, 2, 10, QChar('0')).arg(language);
            ++expected;
            if (grava(app, file, [&] { MostraMensagem(app, sample(language), tipo, 10, 1, 0); }))
                ++written;
        }
        app.mensagem.blnModoSalvarRestaurar = false;
        for (const VarianteOpcoes& v : variantesOpcoes(language)) {
            preparaOpcoes(app, *livro, *aluno, v);
            // The asking window fills the question's "@" as the box fills the options'.
            const QString nome = v.tipo == u"PT" ? TiraNumeros(v.nome) : TextoMensagem(app, 59, CatalogoLivro);
            // The question comes from the system catalogue, while the name put into it for
            // sections other than tests is text 59 of the book catalogue.
            const QString pergunta = PreencheMensagem(TextoMensagem(app, v.pergunta, CatalogoSistema), {nome});
            const QString file = QStringLiteral("%1/opcoes_%2_%3.png").arg(out, QLatin1String(v.arquivo), language);
            ++expected;
            if (grava(app, file, [&] { MostraMensagem(app, pergunta, 2, 10, 1, 0); }))
                ++written;
        }
    }
    // app was declared before livro and aluno and is therefore destroyed after them. Dropping the
    // record sets here keeps app from holding tables of databases that are already gone.
    app.bd.rsSecoes.reset();
    app.bd.rsSecoesAluno.reset();
    app.menu.rsMenuPT.reset();
    QTextStream(stdout) << written << " pictures in " << out << "\n";
    // Success needs all 96 pictures: 28 types plus 4 option boxes, in three languages.
    return written == expected ? 0 : 1;
}

#include "main.moc"
