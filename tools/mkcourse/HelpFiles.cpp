/*
 * Builds the compiled help file for one language and the database that leads from a help key to a
 * topic's context number. Both come from the table kTopics, which keeps the numbers in the help
 * file and the database the same. writeHelpFiles writes the pages, the index, the picture and a
 * project file into a temporary folder, runs the external program chmcmd on them and copies the
 * result to the target folder. writeHelpDatabase is independent of it and may run before or after.
 */
#include "HelpFiles.h"

#include "database/Database.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>

namespace pel::mkcourse {
namespace {

// Texts in the order POR, ING, ESP.
struct Words {
    const char* por;
    const char* ing;
    const char* esp;
    // 0 is Portuguese, 1 English and anything else Spanish, the same order that languageIndex and
    // lcid use. The literals are read as UTF-8.
    QString in(int language) const { return QString::fromUtf8(language == 0 ? por : language == 1 ? ing : esp); }
};

struct Topic {
    // Goes into the database as Chave and, behind "IDH_", names the topic in the project file. It
    // must be unique and fit in 20 characters.
    const char* key;
    // The number is the same in every language, because the languages share this table.
    quint32 context;
    // The page's name inside the help file. It must differ from the other topics' and from
    // index.htm, or one page would overwrite the other.
    const char* file;
    Words title;
    Words text;
};

// The order of the rows is the order of the links on the index page and of the list from
// helpContexts, whose first entry has to be the fallback key "0A".
const Topic kTopics[] = {
    {"0A", 10, "geral.htm",
     {"Como usar o KELU", "How to use KELU", "Cómo usar KELU"},
     {"Escolha uma lição no menu, ouça as gravações e responda aos exercícios. Use os botões da barra para "
      "avançar, voltar, corrigir e ouvir de novo.",
      "Choose a lesson on the menu, listen to the recordings and answer the exercises. Use the buttons of the "
      "bar to go forward, go back, check your answers and listen again.",
      "Elige una lección en el menú, escucha las grabaciones y contesta los ejercicios. Usa los botones de la "
      "barra para avanzar, volver, corregir y escuchar de nuevo."}},
    {"BEMVINDO", 20, "menu.htm",
     {"O menu de lições", "The lesson menu", "El menú de lecciones"},
     {"O menu mostra as lições do livro e as seções de cada lição. Clique numa seção para começar; os ícones "
      "mostram o que já foi feito.",
      "The menu shows the book's lessons and the sections of each lesson. Click a section to start; the icons "
      "show what you have done already.",
      "El menú muestra las lecciones del libro y las secciones de cada lección. Haz clic en una sección para "
      "empezar; los iconos muestran lo que ya hiciste."}},
    {"SSB", 30, "placar.htm",
     {"O placar", "The score board", "El marcador"},
     {"O placar mostra os pontos de cada seção e leva de volta às telas que ainda faltam.",
      "The score board shows the points of each section and takes you back to the screens still to do.",
      "El marcador muestra los puntos de cada sección y te lleva de vuelta a las pantallas que faltan."}},
    {"IMPRIMEPAG", 40, "imprimir.htm",
     {"Imprimir páginas", "Printing pages", "Imprimir páginas"},
     {"Escolha as páginas do caderno de exercícios e clique em Imprimir.",
      "Choose the workbook pages and click Print.",
      "Elige las páginas del cuaderno de ejercicios y haz clic en Imprimir."}},
    {"CALIBRAIMP", 41, "calibraimp.htm",
     {"Ajustar a impressora", "Adjusting the printer", "Ajustar la impresora"},
     {"Imprima a página de teste e meça as marcas para que o caderno saia no lugar certo do papel.",
      "Print the test page and measure its marks so that the workbook lands in the right place on the paper.",
      "Imprime la página de prueba y mide las marcas para que el cuaderno salga en el lugar correcto del papel."}},
    {"CALIBRAPAG", 42, "calibrapag.htm",
     {"Ajustar as páginas", "Adjusting the pages", "Ajustar las páginas"},
     {"Mova as margens até que a página impressa coincida com a página do livro.",
      "Move the margins until the printed page matches the page of the book.",
      "Mueve los márgenes hasta que la página impresa coincida con la página del libro."}},
    {"TF", 101, "ex_tf.htm",
     {"Verdadeiro ou falso", "True or false", "Verdadero o falso"},
     {"Digite na caixa a letra da resposta: a primeira para verdadeiro, a segunda para falso (T ou F).",
      "Type the answer's letter in the box: the first for true, the second for false (T or F).",
      "Escribe en la casilla la letra de la respuesta: la primera para verdadero, la segunda para falso (T o F)."}},
    {"ME", 102, "ex_me.htm",
     {"Múltipla escolha", "Multiple choice", "Selección múltiple"},
     {"Clique na opção certa.", "Click the right option.", "Haz clic en la opción correcta."}},
    {"MC", 103, "ex_mc.htm",
     {"Marcar a opção", "Marking the option", "Marcar la opción"},
     {"Marque a opção que completa a frase.", "Mark the option that completes the sentence.",
      "Marca la opción que completa la frase."}},
    {"OR", 104, "ex_or.htm",
     {"Ordenar", "Putting in order", "Ordenar"},
     {"Digite na caixa de cada item o número do seu lugar na ordem.",
      "Type in each item's box the number of its place in the order.",
      "Escribe en la casilla de cada elemento el número de su lugar en el orden."}},
    {"AC", 105, "ex_ac.htm",
     {"Associar colunas", "Matching columns", "Asociar columnas"},
     {"Ligue cada item da esquerda ao item certo da direita.",
      "Match each item on the left with the right item on the right.",
      "Une cada elemento de la izquierda con el elemento correcto de la derecha."}},
    {"DD", 106, "ex_dd.htm",
     {"Arrastar e soltar", "Drag and drop", "Arrastrar y soltar"},
     {"Arraste cada palavra até a lacuna certa.", "Drag each word into the right gap.",
      "Arrastra cada palabra hasta el espacio correcto."}},
    {"BP", 107, "ex_bp.htm",
     {"Banco de palavras", "Word bank", "Banco de palabras"},
     {"Clique numa palavra do banco e depois na lacuna onde ela deve ficar.",
      "Click a word of the bank, then the gap where it belongs.",
      "Haz clic en una palabra del banco y luego en el espacio donde va."}},
    {"EL", 108, "ex_el.htm",
     {"Escrever a resposta", "Typing the answer", "Escribir la respuesta"},
     {"Escreva a resposta na lacuna e tecle Enter.", "Type the answer in the gap and press Enter.",
      "Escribe la respuesta en el espacio y pulsa Enter."}},
    {"BM", 109, "ex_bm.htm",
     {"Escrever com o banco de palavras", "Typing with the word bank", "Escribir con el banco de palabras"},
     {"Escreva nas lacunas as palavras do banco.", "Type the words of the bank into the gaps.",
      "Escribe en los espacios las palabras del banco."}},
};

// Relative to the project folder. The same path serves as the image's source in index.htm, as the
// file to save and as an entry under [FILES], so the three cannot drift apart.
const char* const kPicture = "imagens/ajuda.png";

const Words kIndexTitle{"Ajuda do KELU", "KELU Help", "Ayuda de KELU"};
const Words kIndexText{"Escolha um assunto:", "Choose a subject:", "Elige un tema:"};
const Words kBack{"Voltar ao início", "Back to the start", "Volver al inicio"};

// A code other than "ING" or "ESP" gets the Portuguese texts.
int languageIndex(const QString& language)
{
    return language == "ING" ? 1 : language == "ESP" ? 2 : 0;
}

QString escaped(const QString& text)
{
    return text.toHtmlEscaped();
}

// Escapes the title, but puts the body in as it is because it holds markup: callers must escape
// the texts they build it from. The declared charset matches the UTF-8 bytes returned.
QByteArray page(const QString& title, const QString& body)
{
    return ("<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">"
            "<title>" + escaped(title) + "</title></head><body>\n<h1>" + escaped(title) + "</h1>\n" + body
            + "\n</body></html>\n")
        .toUtf8();
}

// The help picture: an open book, painted without text so that no font is needed.
QImage picture()
{
    QImage image(96, 64, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x2e, 0x7d, 0x32));
    // Each cover is 38 x 48 and its page is set in by 4 on every side; the white strip between x
    // 46 and 50 is the spine.
    p.drawRect(8, 8, 38, 48);
    p.drawRect(50, 8, 38, 48);
    p.setBrush(QColor(0xff, 0xf8, 0xe1));
    p.drawRect(12, 12, 30, 40);
    p.drawRect(54, 12, 30, 40);
    return image;
}

// Returns false so that a caller can report and leave in one statement.
bool fail(const QString& text)
{
    QTextStream(stderr) << "mkcourse: " << text << "\n";
    return false;
}

// Makes the parent folder first and returns false on failure, leaving it to the caller to say
// which file was lost. A folder that could not be made shows up when the file fails to open.
bool writeBytes(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

} // namespace

const QList<HelpContext>& helpContexts()
{
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid.
    static const QList<HelpContext> list = [] {
        QList<HelpContext> out;
        for (const Topic& t : kTopics)
            out.append({QString::fromLatin1(t.key), t.context});
        return out;
    }();
    return list;
}

bool writeHelpFiles(const QString& folderHostPath, const QString& language)
{
    const int lang = languageIndex(language);
    const QString chmName = "KELU_" + language + ".CHM";
    // The folder and all in it are deleted when the function returns, on the failure paths too, so
    // the finished help file has to be copied out before then.
    QTemporaryDir work;
    if (!work.isValid())
        return fail("no temporary folder for the help project");
    const QString dir = work.path();

    QString links;
    for (const Topic& t : kTopics) {
        // Passing both values to one arg call fills them in a single pass, so a percent sign in a
        // title would not be taken for a place marker.
        links += QString("<li><a href=\"%1\">%2</a></li>\n").arg(t.file, escaped(t.title.in(lang)));
        const QString body = "<p>" + escaped(t.text.in(lang)) + "</p>\n<p><a href=\"index.htm\">"
            + escaped(kBack.in(lang)) + "</a></p>";
        if (!writeBytes(dir + "/" + t.file, page(t.title.in(lang), body)))
            return fail("cannot write the help topic " + QString::fromLatin1(t.file));
    }
    const QString index = QString("<p><img src=\"%1\" width=\"96\" height=\"64\"></p>\n<p>%2</p>\n<ul>\n%3</ul>")
                              .arg(kPicture, escaped(kIndexText.in(lang)), links);
    if (!writeBytes(dir + "/index.htm", page(kIndexTitle.in(lang), index)))
        return fail("cannot write the help index");
    // QImage::save does not make folders, unlike writeBytes.
    QDir().mkpath(dir + "/imagens");
    if (!picture().save(dir + "/" + kPicture, "PNG"))
        return fail("cannot write the help picture");

    // Indexed by lang, so it must keep the order POR, ING, ESP.
    static const char* const lcid[] = {"0x416 Portuguese (Brazil)", "0x409 English (United States)",
                                       "0xc0a Spanish (International Sort)"};
    // [FILES] comes last so that the loop below can go on adding the topic pages to it.
    QStringList hhp{"[OPTIONS]", "Compatibility=1.1 or later", "Compiled file=" + chmName,
                    "Default topic=index.htm", "Display compile progress=No",
                    "Language=" + QString::fromLatin1(lcid[lang]), "Title=" + kIndexTitle.in(lang), "",
                    "[FILES]", "index.htm", kPicture};
    // The aliases and numbers are gathered in lists of their own while the files are added, then
    // joined on, so each section stays in one piece. The empty first entry leaves a blank line
    // before the section's heading.
    QStringList alias{"", "[ALIAS]"};
    QStringList map{"", "[MAP]"};
    for (const Topic& t : kTopics) {
        // The name ties the two sections together. For "TF" they hold "IDH_TF=ex_tf.htm" and
        // "#define IDH_TF 101", so context 101 opens ex_tf.htm.
        const QString id = "IDH_" + QString::fromLatin1(t.key);
        hhp << t.file;
        alias << id + "=" + t.file;
        map << QString("#define %1 %2").arg(id).arg(t.context);
    }
    hhp << alias << map;
    if (!writeBytes(dir + "/kelu.hhp", (hhp.join("\r\n") + "\r\n").toUtf8()))
        return fail("cannot write the help project");

    QProcess chmcmd;
    // The project names its files without a folder, so chmcmd has to run where they are; the
    // compiled file is then found there too.
    chmcmd.setWorkingDirectory(dir);
    // Puts error output together with normal output, so that readAll below can show both in the
    // failure message.
    chmcmd.setProcessChannelMode(QProcess::MergedChannels);
    // With HTML scanning off, the pages and the picture get in because they are listed under
    // [FILES].
    chmcmd.start("chmcmd", {"--no-html-scan", "kelu.hhp"});
    // Tested apart from the run itself, so that a program that is not installed gets its own
    // message.
    if (!chmcmd.waitForStarted())
        return fail("chmcmd could not be started (Debian package fp-utils)");
    // Waits up to two minutes. The exit code means something only after a normal exit, so it is
    // tested last.
    if (!chmcmd.waitForFinished(120000) || chmcmd.exitStatus() != QProcess::NormalExit || chmcmd.exitCode() != 0)
        return fail("chmcmd failed: " + QString::fromLocal8Bit(chmcmd.readAll()).trimmed());

    const QString target = QDir(folderHostPath).filePath(chmName);
    QDir().mkpath(folderHostPath);
    // QFile::copy does not overwrite, so an older help file must go first. The result is not
    // needed: there may be no such file, and one that could not be removed makes the copy fail.
    QFile::remove(target);
    if (!QFile::copy(dir + "/" + chmName, target))
        return fail("cannot write " + target);
    return true;
}

void writeHelpDatabase(const QString& hostPath)
{
    QDir().mkpath(QFileInfo(hostPath).absolutePath());
    // Removing the old file first means that no earlier tables or rows remain.
    QFile::remove(hostPath);
    auto db = db::Database::create(hostPath);
    db->Execute("CREATE TABLE Contextos (Chave TEXT(20), IndiceHelp LONG)");
    // The unique index allows one row for each key, so a key used twice in kTopics could not be
    // stored twice.
    db->Execute("CREATE UNIQUE INDEX PrimaryKey ON Contextos (Chave) WITH PRIMARY");
    for (const HelpContext& c : helpContexts())
        db->Execute("INSERT INTO Contextos (Chave, IndiceHelp) VALUES (?, ?)", {c.key, c.context});
    db->Close();
}

} // namespace pel::mkcourse
