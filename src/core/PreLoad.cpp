#include "core/PreLoad.h"

#include "base/Error.h"
#include "core/App.h"
#include "core/Help.h"
#include "core/Languages.h"
#include "core/ModBD.h"
#include "core/ModMsg.h"
#include "core/MostraMensagem.h"
#include "core/StartProcedure.h"
#include "platform/MediaSupport.h"
#include "platform/MediaWarmUp.h"
#include "platform/Paths.h"
#include "platform/Shutdown.h"

#include <QDebug>

namespace pel {
namespace {

[[noreturn]] void endWithNotice(App& app, PreLoadHooks& hooks, const QString& text)
{
    qWarning().noquote() << "start:" << text;
    hooks.showEndNotice(text);
    endProgram();
}

QString withoutTrailingBackslash(QString path)
{
    if (path.endsWith(u'\\'))
        path.chop(1);
    return path;
}

void setCommonFolders(ModGeral& g, const QString& common, bool disc)
{
    // On the disc the common folders hang under the root with a separator of their own;
    // in a local installation "Dados Comuns" already ends in one.
    const QString base = disc ? common + "\\" : common;
    g.PathImagemSistema = base + "IMAGEM\\SISTEMA\\";
    g.PathSomSistema = base + "SOM\\SISTEMA\\";
    g.PathCaiMsg = base + "IMAGEM\\SISTEMA\\CAI_MSG\\";
    g.PathTlaEcc = base + "IMAGEM\\SISTEMA\\TLA_ECC\\";
    g.PathTlaVid = base + "IMAGEM\\SISTEMA\\TLA_VID\\";
    g.PathIcones = base + "IMAGEM\\SISTEMA\\ICONES\\";
    g.PathTlaSsb = base + "IMAGEM\\SISTEMA\\TLA_SSB\\";
    g.PathAnimacaoSistema = base + "ANIMACAO\\SISTEMA";
}

void setBookFolders(ModGeral& g, const QString& root)
{
    g.PathImagemSistemaObra = root + "\\IMAGEM\\SISTEMA\\";
    g.PathTlaMnuObra = root + "\\IMAGEM\\SISTEMA\\TLA_MNU\\";
    g.PathTlaSsbObra = root + "\\IMAGEM\\SISTEMA\\TLA_SSB\\";
}

void openLessonDatabase(App& app, const QString& nome, bool disc)
{
    ModGeral& g = app.geral;
    db::OpenOptions options;
    options.exclusive = disc;
    options.readOnly = disc;
    options.password = app.settings.lessonDatabasePassword;
    const QString winPath = g.PathConteudo + "\\" + nome;
    app.bd.dbLivro = openCourseDatabase(app, winPath, options, [&app](db::Database& database) {
        app.bd.rsIdentificacao = database.OpenTable(QStringLiteral("Identificacao"));
    });
}

void openMessageDatabase(App& app, const QString& winPath, bool exclusive)
{
    db::OpenOptions options;
    options.exclusive = exclusive;
    options.readOnly = true;
    // Only the course's installation writes the catalogue: each message read would otherwise
    // take and drop the file's lock and look for its journal.
    options.unchanging = true;
    // A change of student runs the start again in this process: the catalogue it opened before,
    // for itself alone from the disc, is let go first, or the new opening finds it taken.
    if (app.bd.dbMensagens)
        app.bd.dbMensagens->Close();
    app.bd.dbMensagens.reset();
    app.bd.dbMensagens = openCourseDatabase(app, winPath, options);
}

QString bookLanguage(App& app) { return app.bd.rsIdentificacao->text(QStringLiteral("IdiomaLivro")).left(3); }

// A local installation's message language from the marker in the system folder; empty without
// a marker that names one.
QString markerLanguage()
{
    const QString fromMarker = findFiles(GetSysDir() + "\\*.qev").value(0).left(3).toUpper();
    return isMessageLanguage(fromMarker) ? fromMarker : QString();
}

// The language of a notice shown before the catalogue is open. A local installation settles its
// language only after the checks that may end the start (the message language holds "POR" until
// then): its marker names it, else the book's language, else the installation's setting.
QString noticeLanguage(const App& app)
{
    QString idioma = app.geral.strIdioma;
    if (!app.geral.blnModoCD) {
        try {
            idioma = markerLanguage();
            if (idioma.isEmpty() && app.bd.rsIdentificacao && !app.bd.rsIdentificacao->Eof())
                idioma = app.bd.rsIdentificacao->text(QStringLiteral("IdiomaLivro")).left(3).toUpper();
        } catch (const Error&) {
            idioma.clear();
        }
    }
    if (idioma.isEmpty())
        idioma = LeIdiomaMensagens(app);
    return isMessageLanguage(idioma) ? idioma : QStringLiteral("POR");
}

// The message database of this start, as a Windows path: beside the installation from the disc,
// in the common data folder three levels above the book in a local installation.
QString messageDatabasePath(const App& app)
{
    const ModGeral& g = app.geral;
    if (g.blnModoCD)
        return g.PathInstalacao + "\\BancoMsg.Mdb";
    if (!g.PathDadosComuns.isEmpty())
        return g.PathDadosComuns + "BancoMsg.Mdb";
    const QString book = currentFolder();
    QString common;
    try {
        for (int up = 0; up < 3; ++up)
            changeFolder(QStringLiteral("..\\"));
        common = currentFolder() + "\\Dados Comuns\\BancoMsg.Mdb";
    } catch (const Error&) {
    }
    changeFolder(book);
    return common;
}

// The damaged-file notice in the message language: the catalogue's text where the message database
// can be read whole, else the program's own (the message database may be the damaged file).
QString damagedFileText(App& app, const QString& idioma, const QString& winPath)
{
    QString text = textIn(idioma,
                          "O arquivo @ do curso está danificado e o KELU não pode começar. Reinstale o curso (ou peça "
                          "ao professor que o reinstale) e abra o KELU de novo.",
                          "The course file @ is damaged, so KELU cannot start. Reinstall the course (or ask your "
                          "teacher to reinstall it) and start KELU again.",
                          "El archivo @ del curso está dañado y el KELU no puede empezar. Reinstala el curso (o pide "
                          "al profesor que lo reinstale) y abre el KELU de nuevo.");
    try {
        std::shared_ptr<db::Database> messages = app.bd.dbMensagens;
        const QString path = messageDatabasePath(app);
        if ((!messages || !messages->isOpen()) && !path.isEmpty()
            && path.compare(winPath, Qt::CaseInsensitive) != 0) {
            db::OpenOptions options;
            options.readOnly = true;
            messages = db::Database::open(toHostPath(path), options);
            messages->checkWholeOnce();
        }
        if (messages && messages->isOpen()) {
            auto rs = messages->OpenDynaset(
                QStringLiteral("SELECT DescricaoMsg FROM MsgSistema WHERE CodigoMsg = ? AND IdiomaMsg = ?"),
                {kMsgArquivoCursoDanificado, idioma});
            if (!rs->Eof() && !rs->text(QStringLiteral("DescricaoMsg")).isEmpty())
                text = rs->text(QStringLiteral("DescricaoMsg"));
        }
    } catch (const Error& e) {
        qWarning().noquote() << "start: the message database cannot give the notice:" << e.text();
    }
    return PreencheMensagem(text, {winPath});
}

// The failures of a course file that mean its content is damaged, rather than missing, held by
// another program or on a drive that is not ready: not a database, a page or tree broken, the
// engine's own tables (password, catalogue) or a table of the format unreadable.
bool meansDamaged(int number)
{
    return number == 3343 || number == 3031 || number == 3078 || number == 3061 || number == 3075 || number == 3265;
}

// A course file found damaged: the student and the teacher are told which file and what to do,
// in the program's own box, and the start ends with a failure status.
[[noreturn]] void endOnDamagedFile(App& app, const QString& winPath, const Error& e)
{
    ModGeral& g = app.geral;
    qWarning().noquote() << "start: error" << e.number() << "(" + e.text() + "); the program ends";
    const QString idioma = noticeLanguage(app);
    if (g.strIdiomaMsg.isEmpty())
        g.strIdiomaMsg = idioma;
    // The box's own pictures, where the start has not reached them yet.
    if (g.PathCaiMsg.isEmpty()) {
        const QString messages = g.blnModoCD ? QString() : messageDatabasePath(app);
        if (g.blnModoCD)
            setCommonFolders(g, withoutTrailingBackslash(g.PathConteudo), true);
        else if (!messages.isEmpty())
            setCommonFolders(g, messages.left(messages.lastIndexOf(u'\\') + 1), false);
    }
    MostraMensagem(app, damagedFileText(app, idioma, winPath), 1, 10, CatalogoSistema, 1);
    endProgram(kExitDamagedCourseFile);
}

// Local steps 11 and 12: the lesson upgrade, the languages, the message database.
void localLanguagesAndMessages(App& app)
{
    ModGeral& g = app.geral;
    AtualizaEstruturaLivro(app);
    const QString idiomaLivro = app.bd.rsIdentificacao->text(QStringLiteral("IdiomaLivro"));
    g.strIdiomaLivro = idiomaLivro.left(3);
    const QString fromMarker = markerLanguage();
    g.strIdioma = fromMarker.isEmpty() ? idiomaLivro : fromMarker;
    openMessageDatabase(app, g.PathDadosComuns + "BancoMsg.Mdb", false);
}

// Common tail steps 1 to 3: the project, the help file and database, the book's folders.
void commonTail(App& app)
{
    ModGeral& g = app.geral;
    g.strProjeto = ProjetoDoLivro(app.bd);
    g.strTituloProjeto = g.strProjeto;
    // A children's book shows its own logo in the message box.
    app.mensagem.blnInfantil = app.bd.dbLivro->fieldExists(QStringLiteral("Identificacao"), QStringLiteral("Infantil")) &&
                               app.bd.rsIdentificacao->boolValue(QStringLiteral("Infantil"));
    DefineArquivoAjuda(g.PathHelp + "KELU_" + g.strIdioma + ".CHM");
    AbreContextosAjuda(g.PathHelp, QStringLiteral("Help.mdb"));
    g.PathSomLivro = g.PathConteudo + "\\SOM\\LIVRO\\";
    g.PathImagemLivro = g.PathConteudo + "\\IMAGEM\\LIVRO\\";
    g.PathVideoLivro = g.PathConteudo + "\\VIDEO\\LIVRO\\";
}

void checkMaintenanceMarkers(App& app, PreLoadHooks& hooks)
{
    for (const QString& marker : {app.settings.maintenanceWarningMarker, app.settings.maintenanceStopMarker}) {
        bool present = false;
        try {
            present = !marker.isEmpty() && fileExists(marker);
        } catch (const Error& e) {
            qWarning().noquote() << "start: the maintenance marker" << marker << "cannot be reached:" << e.text();
        }
        if (present)
            endWithNotice(app, hooks,
                          textIn(noticeLanguage(app), "O KELU está em manutenção. Tente novamente mais tarde.",
                               "KELU is under maintenance. Please try again later.",
                               "El KELU está en mantenimiento. Inténtelo de nuevo más tarde."));
    }
}

QString lessonDatabaseMissing(const App& app)
{
    return textIn(noticeLanguage(app), "O banco de dados das lições não foi encontrado em %1.",
                "The lesson database was not found in %1.",
                "No se encontró la base de datos de las lecciones en %1.")
        .arg(currentFolder());
}

void discMode(App& app, PreLoadHooks& hooks)
{
    ModGeral& g = app.geral;
    g.PathConteudo = withoutTrailingBackslash(g.PathConteudo);
    changeDrive(g.PathConteudo);
    const QString nome = ProcuraBancoLivro();
    if (nome.isEmpty())
        endWithNotice(app, hooks, lessonDatabaseMissing(app));
    g.strArquivoBDLivro = nome;
    ObraLivroDoNome(nome, false, g.strObra, g.strLivro);
    openLessonDatabase(app, nome, true);
    g.strIdiomaLivro = bookLanguage(app);
    g.strIdioma = LeIdiomaMensagens(app);
    openMessageDatabase(app, g.PathInstalacao + "\\BancoMsg.Mdb", true);
    setCommonFolders(g, g.PathConteudo, true);
    setBookFolders(g, g.PathConteudo);
    g.PathHelp = g.PathInstalacao + "\\HELP\\";
    commonTail(app);
}

void localMode(App& app, PreLoadHooks& hooks)
{
    ModGeral& g = app.geral;
    g.PathConteudo = currentFolder();
    g.strIdioma = QStringLiteral("POR");
    const QString nome = ProcuraBancoLivro();
    if (nome.isEmpty())
        endWithNotice(app, hooks, lessonDatabaseMissing(app));
    g.strArquivoBDLivro = nome;
    ObraLivroDoNome(nome, true, g.strObra, g.strLivro);
    openLessonDatabase(app, nome, false);
    AtualizaSinalMascara(app);
    try {
        checkMaintenanceMarkers(app, hooks);
        setBookFolders(g, currentFolder());
        for (int up = 0; up < 3; ++up)
            changeFolder(QStringLiteral("..\\"));
        g.PathDadosComuns = currentFolder() + "\\Dados Comuns\\";
        setCommonFolders(g, g.PathDadosComuns, false);
        g.PathHelp = g.PathDadosComuns + "HELP\\";
        changeFolder(g.PathConteudo);
        localLanguagesAndMessages(app);
        commonTail(app);
    } catch (const Error& e) {
        // Shown, then the languages, the message database and the tail run once more;
        // a second failure goes to the start window's handler.
        hooks.showError(e.text());
        localLanguagesAndMessages(app);
        commonTail(app);
    }
}

} // namespace

std::shared_ptr<db::Database> openCourseDatabase(App& app, const QString& winPath, const db::OpenOptions& options,
                                                 const std::function<void(db::Database&)>& firstRead)
{
    try {
        auto database = db::Database::open(toHostPath(winPath), options);
        // Read as it is, a damaged file would show the student a book or messages with parts
        // missing, and no word of why.
        database->checkWholeOnce();
        if (firstRead)
            firstRead(*database);
        return database;
    } catch (const Error& e) {
        if (!meansDamaged(e.number()))
            throw;
        endOnDamagedFile(app, winPath, e);
    }
}

QString ProcuraBancoLivro(const QString& folder)
{
    QString nome = findFiles(folder + "???.mdb").value(0);
    if (nome.isEmpty())
        nome = findFiles(folder + "????.mdb").value(0);
    return nome;
}

bool semFilmeAbertura(const QString& strObra) { return strObra == u"CH" || strObra == u"JU"; }

QString filmeAbertura(const ModGeral& g) { return g.PathImagemSistemaObra + "Tla_Abe\\" + g.strObra + g.strLivro + ".swf"; }

FilmePrevisto preveFilmeAbertura(const App& app)
{
    // The steps of the preparation that lead to the movie, on a copy of the settings; the lesson
    // database is not opened, so a local book without a language marker is left out.
    ModGeral g = app.geral;
    try {
        const QString root = g.blnModoCD ? withoutTrailingBackslash(g.PathConteudo) : currentFolder();
        // The disc's book lies in the current folder of the disc's drive.
        const QString nome = ProcuraBancoLivro(g.blnModoCD ? root.left(2) : QString());
        g.strIdioma = g.blnModoCD ? LeIdiomaMensagens(app) : markerLanguage();
        if (nome.isEmpty() || (!g.blnModoCD && g.strIdioma.isEmpty()))
            return {};
        ObraLivroDoNome(nome, !g.blnModoCD, g.strObra, g.strLivro);
        if (semFilmeAbertura(g.strObra) || g.blnModoSupervisor)
            return {};
        setBookFolders(g, root);
    } catch (const Error&) {
        return {};
    }
    return {filmeAbertura(g), g.strIdioma};
}

void ObraLivroDoNome(const QString& nome, bool maiusculas, QString& strObra, QString& strLivro)
{
    strObra = nome.left(2);
    if (maiusculas)
        strObra = strObra.toUpper();
    strLivro = nome.indexOf(u'.') == 3 ? QStringLiteral("0") + nome.mid(2, 1) : nome.mid(2, 2);
}

void AtualizaSinalMascara(App& app)
{
    for (const char* tabela : {"Questoes", "Blocos", "Exercicios", "Respostas", "Opcoes", "PalavrasAssociadas"}) {
        try {
            if (ExisteCampo(app, QString::fromLatin1(tabela), QStringLiteral("SinalMascara"), true))
                continue;
            app.bd.dbLivro->Execute(QStringLiteral("ALTER TABLE %1 ADD COLUMN SinalMascara TEXT(5)").arg(tabela));
            app.bd.dbLivro->Execute(QStringLiteral("UPDATE %1 SET SinalMascara = ?").arg(tabela), {QStringLiteral(".")});
        } catch (const Error& e) {
            qWarning().noquote() << "start: SinalMascara of" << tabela << "not added:" << e.text();
        }
    }
}

Prerequisites checkPrerequisites()
{
    waitMediaWarmUp();
    Prerequisites p;
    p.animationPlayerMissing = (animationPlayerVersion() >> 16) < 8;
    p.mediaEngineMissing = !canDecodeMp3();
    return p;
}

namespace {
constexpr char kAnimationPackages[] = "gstreamer1.0-libav gstreamer1.0-plugins-bad";
constexpr char kMediaPackages[] = "gstreamer1.0-plugins-base gstreamer1.0-plugins-good";
} // namespace

QString prerequisitesText(const QString& idioma, const Prerequisites& missing)
{
    if (!isMessageLanguage(idioma))
        return {};
    const auto t = [&](const char* por, const char* ing, const char* esp) { return textIn(idioma, por, ing, esp); };
    QString text = t("Foi detectada a ausência do(s) seguinte(s) componente(s) na sua máquina:",
                     "The absence of the following component(s) on your computer was detected:",
                     "Se ha detectado la ausencia del (de los) siguiente(s) componente(s) en su máquina:") +
                   "\n\n";
    if (missing.mediaEngineMissing)
        text += t("- o mecanismo de som e vídeo com o decodificador MP3 (pacotes %1)",
                  "- the sound and video engine with its MP3 decoder (packages %1)",
                  "- el motor de sonido y vídeo con su decodificador MP3 (paquetes %1)")
                    .arg(QString::fromLatin1(kMediaPackages)) +
                "\n";
    if (missing.animationPlayerMissing)
        text += t("- o reprodutor de animações (pacotes %1)", "- the animation player (packages %1)",
                  "- el reproductor de animaciones (paquetes %1)")
                    .arg(QString::fromLatin1(kAnimationPackages)) +
                "\n";
    text += "\n";
    text += t("Para que o KELU funcione sem problemas, é necessária a instalação deste(s) componente(s).",
              "It is necessary to install this (these) component(s) for KELU to run without any problems.",
              "Para que el KELU funcione sin problemas, es necesaria la instalación de ese (esos) componente(s).");
    text += "\n\n";
    // The disc's installers do not run on this system: the packages are installed by the administrator.
    text += t("Os instaladores do disco não funcionam neste sistema: peça ao administrador que instale os pacotes "
              "indicados. Para imprimir as instruções, clique no ícone da impressora.",
              "The installers on the disc do not run on this system: ask the administrator to install the packages "
              "above. To print the instructions, click on the printer icon.",
              "Los instaladores del disco no funcionan en este sistema: pida al administrador que instale los "
              "paquetes indicados. Para imprimir las instrucciones, clique en el icono de la impresora.");
    return text;
}

QString installationSteps(const QString& idioma, const Prerequisites& missing)
{
    if (!isMessageLanguage(idioma))
        return {};
    const auto t = [&](const char* por, const char* ing, const char* esp) { return textIn(idioma, por, ing, esp); };
    const auto block = [&](const QString& title, const char* packages) {
        return title + "\n\n" +
               t("1- Abra um terminal como administrador.", "1. Open a terminal as the administrator.",
                 "1- Abra un terminal como administrador.") +
               "\n" +
               t("2- Digite: apt-get install %1", "2. Type: apt-get install %1", "2- Escriba: apt-get install %1")
                   .arg(QString::fromLatin1(packages)) +
               "\n" +
               t("3- Aguarde a instalação e execute o KELU novamente.",
                 "3. Wait for the installation to finish and run KELU again.",
                 "3- Espere la instalación y ejecute el KELU nuevamente.");
    };
    QStringList blocks;
    if (missing.animationPlayerMissing)
        blocks << block(t("Instruções para instalação do reprodutor de animações:",
                          "Instructions for the installation of the animation player:",
                          "Instrucciones para la instalación del reproductor de animaciones:"),
                        kAnimationPackages);
    if (missing.mediaEngineMissing)
        blocks << block(t("Instruções para instalação do mecanismo de som e vídeo:",
                          "Instructions for the installation of the sound and video engine:",
                          "Instrucciones para la instalación del motor de sonido y vídeo:"),
                        kMediaPackages);
    return blocks.join(QStringLiteral("\n\n"));
}

void preLoadFrmAbertura(App& app, PreLoadHooks& hooks)
{
    ModGeral& g = app.geral;
    g.blnVersaoBeta = false;
    g.blnAudioLigado = true;
    g.strFormAtivo = QStringLiteral("FrmAbertura");
    if (g.blnModoCD)
        discMode(app, hooks);
    else
        localMode(app, hooks);

    const Prerequisites missing = checkPrerequisites();
    if (!missing.anyMissing())
        return;
    if (missing.mediaEngineMissing)
        g.strFormAtivo = QStringLiteral("frmCaixa");
    const int answer = hooks.showPrerequisitesBox(prerequisitesText(g.strIdioma, missing));
    if (answer == 1)
        hooks.printSteps(installationSteps(g.strIdioma, missing));
    else if (answer == 2)
        qWarning().noquote() << "start: the disc's installers do not run on this system";
    endProgram();
}

} // namespace pel
