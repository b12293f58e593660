#include "core/StudentFile.h"

#include "base/Error.h"
#include "base/Text.h"
#include "core/App.h"
#include "database/Database.h"
#include "platform/Drives.h"
#include "platform/Paths.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUuid>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

namespace pel {

namespace {

const QLatin1String kFolderName("MDBKELU");
const QLatin1String kTempName("TEMP.MDB");

db::OpenOptions studentOptions(const QString& password, bool readOnly)
{
    db::OpenOptions options;
    options.exclusive = !readOnly;
    options.readOnly = readOnly;
    options.password = password;
    return options;
}

QString fileName(const QString& winPath)
{
    const int cut = std::max(winPath.lastIndexOf(u'\\'), winPath.lastIndexOf(u'/'));
    return winPath.mid(cut + 1);
}

} // namespace

bool isRejectedCharacter(QChar c)
{
    static const QString rejected = QStringLiteral("\"#&*/:<>?\\|");
    return rejected.contains(c);
}

bool isValidStudentText(const QString& text)
{
    if (text.contains(QLatin1String("..")) || (!text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) {
                                                      return c == u'.';
                                                  })))
        return false;
    for (QChar c : text)
        if (isRejectedCharacter(c) || c.unicode() < 0x20 || c.category() == QChar::Other_Control
            || c.category() == QChar::Other_Format || c.category() == QChar::Separator_Line
            || c.category() == QChar::Separator_Paragraph)
            return false;
    return true;
}

QString studentFolder(const ModGeral& g) { return g.PathDados + kFolderName; }

QString studentFilePath(const ModGeral& g, const QString& nome, const QString& turma)
{
    return studentFolder(g) + u'\\' + nome + turma + g.strObra + g.strLivro + QStringLiteral(".MDB");
}

QString studentFilePattern(const ModGeral& g)
{
    return studentFolder(g) + QStringLiteral("\\*") + g.strObra + g.strLivro + QStringLiteral(".MDB");
}

QString studentTemplatePath(const ModGeral& g)
{
    return (g.blnModoCD ? g.PathConteudo : g.PathDadosComuns) + QLatin1String(kStudentTemplateFileName);
}

bool isInStudentFolder(const ModGeral& g, const QString& winPath)
{
    // Read as text, so that it holds before the folder is made.
    const QString folder = studentFolder(g) + u'\\';
    if (!winPath.startsWith(folder, Qt::CaseInsensitive))
        return false;
    const QString name = winPath.mid(folder.size());
    // A name beginning with a dot is a hidden file, which the student list never finds.
    return !name.isEmpty() && !name.startsWith(u'.') && !name.contains(u'\\') && !name.contains(u'/')
           && !name.contains(u':');
}

void makeStudentFolder(const ModGeral& g)
{
    if (!folderExists(g.PathDados))
        makeFolder(g.PathDados);
    if (!folderExists(studentFolder(g)))
        makeFolder(studentFolder(g));
}

namespace {

// A failure that tells of a damaged file (not a database, a page or tree broken, the engine's own
// tables unreadable) names the file it found so, for the student's message and the log.
[[noreturn]] void throwNamingFile(const Error& e, const QString& winPath)
{
    static const QList<int> damage = {3343, 3031, 3078, 3075, 3061, 3265};
    const QString name = fileName(winPath);
    if (damage.contains(e.number()) && !e.text().contains(name, Qt::CaseInsensitive))
        throw Error(e.number(), name + QStringLiteral(": ") + e.text());
    throw e;
}

} // namespace

void compactStudentFile(const ModGeral& g, const QString& winPath, const QString& password)
{
    const QString temp = studentFolder(g) + u'\\' + kTempName;
    if (fileExists(temp))
        removeFile(temp);
    setFileAttributes(winPath, AttrNormal);
    const QString fileHost = toHostPath(winPath);
    const QString tempHost = toHostPath(temp);
    try {
        db::CompactDatabase(fileHost, tempHost, password);
        // rename() replaces the student file in one step: it is never missing, and
        // never half written.
        if (std::rename(QFile::encodeName(tempHost).constData(), QFile::encodeName(fileHost).constData()) != 0)
            raise(75, fileName(winPath));
    } catch (const Error& e) {
        QFile::remove(tempHost);
        // The copy reads every row: a damaged file is told by its name.
        throwNamingFile(e, winPath);
    } catch (...) {
        QFile::remove(tempHost);
        throw;
    }
}

void checkStudentFileWritable(const QString& winPath)
{
    const auto refused = [] { return errno == EACCES || errno == EPERM || errno == EROFS; };
    const QString hostPath = toHostPath(winPath);
    const int fd = ::open(QFile::encodeName(hostPath).constData(), O_RDWR | O_CLOEXEC);
    if (fd < 0 && refused())
        raise(70, fileName(winPath));
    if (fd >= 0)
        ::close(fd);
    // The database writes its journal beside the file while it saves.
    QByteArray probe = QFile::encodeName(QFileInfo(hostPath).absolutePath() + QStringLiteral("/.pelmarin-XXXXXX"));
    const int probeFd = ::mkstemp(probe.data());
    if (probeFd < 0 && refused())
        raise(70, winPath.left(winPath.size() - fileName(winPath).size()));
    if (probeFd >= 0) {
        ::close(probeFd);
        ::unlink(probe.constData());
    }
}

bool isStudentDatabase(const db::Database& database)
{
    for (const SharedRecordset& table : studentRecordsets())
        if (!database.tableExists(QLatin1String(table.table)))
            return false;
    return true;
}

bool belongsToBook(db::Database& database, const QString& obra, const QString& livro)
{
    auto rs = database.OpenDynaset(QStringLiteral("SELECT Obra, Livro FROM Identificacao"));
    if (rs->Eof())
        return false;
    return trimBlanks(rs->text(QStringLiteral("Obra"))).compare(obra, Qt::CaseInsensitive) == 0
           && trimBlanks(rs->text(QStringLiteral("Livro"))).compare(livro, Qt::CaseInsensitive) == 0;
}

bool isStudentFileOfBook(const QString& hostPath, const QString& password, const QString& obra,
                         const QString& livro)
{
    try {
        auto database = db::Database::open(hostPath, studentOptions(password, true));
        const bool ok = isStudentDatabase(*database) && belongsToBook(*database, obra, livro);
        database->Close();
        return ok;
    } catch (const Error&) {
        return false;
    }
}

QPair<QString, QString> studentOfFile(db::Database& database)
{
    auto rs = database.OpenDynaset(QStringLiteral("SELECT NomeAluno, Turma FROM Identificacao"));
    if (rs->Eof())
        return {};
    return {trimBlanks(rs->text(QStringLiteral("NomeAluno"))), trimBlanks(rs->text(QStringLiteral("Turma")))};
}

bool namesAnotherStudent(const QString& hostPath, const QString& password, const QString& nome,
                         const QString& turma)
{
    QPair<QString, QString> aluno;
    try {
        auto database = db::Database::open(hostPath, studentOptions(password, true));
        aluno = studentOfFile(*database);
        database->Close();
    } catch (const Error&) {
        return false;
    }
    const auto igual = [](const QString& a, const QString& b) {
        return trimBlanks(a).compare(trimBlanks(b), Qt::CaseInsensitive) == 0;
    };
    return !aluno.first.isEmpty() && !(igual(aluno.first, nome) && igual(aluno.second, turma));
}

void openStudentFile(App& app, const QString& winPath)
{
    ModBD& bd = app.bd;
    if (bd.dbAluno)
        FechaTabelasAluno(app);
    bd.rsIdentificacaoAluno.reset();
    auto workspace = std::make_shared<db::Workspace>();
    std::shared_ptr<db::Database> database;
    try {
        database = workspace->OpenDatabase(toHostPath(winPath), studentOptions(app.settings.studentDatabasePassword, false));
    } catch (const Error& e) {
        throwNamingFile(e, winPath);
    }
    if (!isStudentDatabase(*database)) {
        database->Close();
        raise(3343, fileName(winPath));
    }
    // A student's file is small: it is checked whole at every opening, so that answers on a
    // damaged page are never passed over in silence.
    try {
        database->checkWhole();
    } catch (...) {
        database->Close();
        throw;
    }
    bd.wsAluno = workspace;
    bd.dbAluno = database;
    try {
        AtualizaEstruturaAluno(app);
        bd.rsIdentificacaoAluno = database->OpenDynaset(QStringLiteral("SELECT * FROM Identificacao"));
    } catch (...) {
        bd.rsIdentificacaoAluno.reset();
        database->Close();
        bd.dbAluno.reset();
        throw;
    }
}

void createStudentFile(App& app, const QString& winPath)
{
    ModGeral& g = app.geral;
    const QString templatePath = studentTemplatePath(g);
    if (!fileExists(templatePath))
        raise(53, templatePath);
    if (fileExists(winPath))
        raise(58, fileName(winPath));
    // The file is made whole under a temporary name and only then takes the student's name:
    // a student file without its identification row never exists, whenever the work stops.
    const QString temp = winPath.left(winPath.size() - fileName(winPath).size()) + temporaryName(fileName(winPath));
    copyFile(templatePath, temp);
    const QString tempHost = toHostPath(temp);
    try {
        openStudentFile(app, temp);
        db::Recordset& rs = *app.bd.rsIdentificacaoAluno;
        rs.AddNew();
        rs.setValue(QStringLiteral("Obra"), g.strObra);
        rs.setValue(QStringLiteral("Livro"), g.strLivro);
        rs.setValue(QStringLiteral("NomeAluno"), g.strNomeAluno);
        rs.setValue(QStringLiteral("Turma"), g.strTurma);
        rs.setValue(QStringLiteral("IdiomaLivro"), g.strIdiomaLivro);
        rs.Update();
        app.bd.rsIdentificacaoAluno.reset();
        FechaTabelasAluno(app);
        db::syncFile(tempHost);
        if (fileExists(winPath))
            raise(58, fileName(winPath));
        const QString fileHost = toHostPath(winPath);
        if (std::rename(QFile::encodeName(tempHost).constData(), QFile::encodeName(fileHost).constData()) != 0)
            raise(75, fileName(winPath));
        db::syncFile(fileHost);
    } catch (...) {
        app.bd.rsIdentificacaoAluno.reset();
        if (app.bd.dbAluno)
            FechaTabelasAluno(app);
        QFile::remove(tempHost);
        throw;
    }
    openStudentFile(app, winPath);
}

QList<QPair<QString, QString>> listStudents(App& app)
{
    QList<QPair<QString, QString>> students;
    const QString folder = studentFolder(app.geral) + u'\\';
    QStringList names;
    try {
        names = findFiles(studentFilePattern(app.geral));
    } catch (const Error& e) {
        qWarning().noquote() << "students: the folder cannot be listed:" << e.text();
        return students;
    }
    for (const QString& name : std::as_const(names)) {
        try {
            auto database = db::Database::open(toHostPath(folder + name),
                                               studentOptions(app.settings.studentDatabasePassword, true));
            // Files from before the print objects had a kind are left out.
            if (database->fieldExists(QStringLiteral("ObjetosImpressao"), QStringLiteral("Tipo"))) {
                auto rs = database->OpenDynaset(QStringLiteral("SELECT NomeAluno, Turma FROM Identificacao"));
                if (!rs->Eof())
                    students.append({rs->text(QStringLiteral("NomeAluno")), rs->text(QStringLiteral("Turma"))});
                rs->Close();
            }
            database->Close();
        } catch (const Error& e) {
            // One damaged or foreign file costs its own entry, never the others'.
            qWarning().noquote() << "students: left out" << name << '(' << e.text() << ')';
        }
    }
    return students;
}

bool cabeEmNomeArquivo(QChar c)
{
    return !isRejectedCharacter(c) && c.unicode() >= 0x20 && c.category() != QChar::Other_Control
           && c.category() != QChar::Other_Format;
}

QString NomeArquivoSalvo(int licao, int secao, const QString& nomeAluno, const QString& turma, const QString& obra,
                         const QString& livro)
{
    // Name and class each pass the identification box's check, but together they can still make
    // a name the save refuses ("A." and ".B" give ".."). The restore reads only the lesson and
    // section in front and the book at the end, so the part between them may change: a dot that
    // follows a dot, and any character a file name cannot hold, becomes "_".
    QString aluno = nomeAluno + turma;
    for (qsizetype i = 0; i < aluno.size(); ++i) {
        const QChar c = aluno.at(i);
        if (!cabeEmNomeArquivo(c) || (c == u'.' && i > 0 && aluno.at(i - 1) == u'.'))
            aluno[i] = u'_';
    }
    return (QString::number(licao).rightJustified(3, u'0') + QString::number(secao).rightJustified(2, u'0') + aluno
            + obra + livro + QStringLiteral(".MDB"))
        .toUpper();
}

QString temporaryName(const QString& name)
{
    return u'.' + name + u'.' + QUuid::createUuid().toString(QUuid::Id128).left(12) + QStringLiteral(".tmp");
}

QString saveWorkingName(const QString& saveName) { return saveName + QStringLiteral(".TMP"); }

namespace {

// Whether a file of the name a restore's working copy had before it ended in ".RST" is such a copy
// and not a save: the save of a student whose name and class make "TEMP" has that very name. A
// file that cannot be read is kept: a working copy was always whole (copies are renamed into place).
bool isOldRestoreCopy(const QString& hostPath, const QString& name, const QString& password)
{
    try {
        auto database = db::Database::open(hostPath, studentOptions(password, true));
        auto rs = database->OpenDynaset(QStringLiteral("SELECT NomeAluno, Turma, Obra, Livro FROM Identificacao"));
        const bool saved = !rs->Eof()
                           && NomeArquivoSalvo(name.left(3).toInt(), name.mid(3, 2).toInt(),
                                               trimBlanks(rs->text(QStringLiteral("NomeAluno"))),
                                               rs->text(QStringLiteral("Turma")),
                                               trimBlanks(rs->text(QStringLiteral("Obra"))),
                                               trimBlanks(rs->text(QStringLiteral("Livro"))))
                                      .compare(name, Qt::CaseInsensitive)
                                  == 0;
        rs->Close();
        database->Close();
        return !saved;
    } catch (const Error&) {
        return false;
    }
}

} // namespace

void removeLeftoverFiles(const ModGeral& g, const QString& password)
{
    // Temporaries of compactions and creations, and their journals, in the students' folder;
    // working copies of saves and of restores in the data folder; half-made copies of files in
    // both. A restore's working copy has the one name of this book's restores.
    static const QRegularExpression temporary(QStringLiteral(R"(^(\..+\.[0-9a-f]{12}\.tmp|TEMP\.MDB)(-journal)?$)"),
                                              QRegularExpression::CaseInsensitiveOption);
    const QString obra = QRegularExpression::escape(g.strObra);
    const QRegularExpression working(QStringLiteral(R"(^[0-9]{5}(.*\.MDB\.TMP|TEMP%1[0-9]{2}\.RST)(-journal)?$)").arg(obra),
                                     QRegularExpression::CaseInsensitiveOption);
    const QRegularExpression oldWorking(QStringLiteral(R"(^([0-9]{5}TEMP%1[0-9]{2}\.MDB)(-journal)?$)").arg(obra),
                                        QRegularExpression::CaseInsensitiveOption);
    const std::pair<QString, const QRegularExpression*> folders[] = {{studentFolder(g), &temporary},
                                                                     {g.PathDados, &working}};
    for (const auto& [winPath, leftover] : folders) {
        QString host;
        try {
            if (winPath.isEmpty() || !folderExists(winPath))
                continue;
            host = toHostPath(winPath);
        } catch (const Error&) {
            continue;
        }
        const QDir dir(host);
        const auto remove = [&](const QString& name) {
            if (!QFile::remove(dir.filePath(name)))
                qWarning().noquote() << "start: a left-over file could not be removed:" << dir.filePath(name);
        };
        QStringList oldJournals;
        for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
            if (leftover->match(name).hasMatch() || !halfMadeCopyTarget(name).isEmpty()) {
                remove(name);
            } else if (leftover == &working) {
                const QRegularExpressionMatch old = oldWorking.match(name);
                if (old.hasCaptured(2))
                    oldJournals.append(name);
                else if (old.hasMatch() && isOldRestoreCopy(dir.filePath(name), name, password))
                    remove(name);
            }
        }
        // An old copy's journal goes with its copy, never from beside a save.
        for (const QString& journal : std::as_const(oldJournals))
            if (!QFileInfo::exists(dir.filePath(journal.chopped(8))) && QFileInfo::exists(dir.filePath(journal)))
                remove(journal);
    }
    // A setting file is written to a temporary beside it and renamed into place: a kill between the
    // two leaves "<name>.XXXXXX" there.
    static const QRegularExpression settingTemporary(QStringLiteral(R"(^(KELU|KELUPRI2)\.INI\.[A-Za-z0-9]{6}$)"),
                                                     QRegularExpression::CaseInsensitiveOption);
    for (const QString& winPath : {windowsFolder(), systemFolder()}) {
        QString host;
        try {
            host = toHostPath(winPath);
        } catch (const Error&) {
            continue;
        }
        const QDir dir(host);
        for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System))
            if (settingTemporary.match(name).hasMatch() && !QFile::remove(dir.filePath(name)))
                qWarning().noquote() << "start: a left-over file could not be removed:" << dir.filePath(name);
    }
}

void removeHalfMadeSaves(const ModGeral& g, const QString& winFolder)
{
    // Only copies of this book's save files: "<lesson><section><student><book><part>.MDB".
    const QRegularExpression save(QStringLiteral(R"(^[0-9]{5}.*%1%2\.MDB$)")
                                      .arg(QRegularExpression::escape(g.strObra), QRegularExpression::escape(g.strLivro)),
                                  QRegularExpression::CaseInsensitiveOption);
    QString host;
    try {
        if (!folderExists(winFolder))
            return;
        host = toHostPath(winFolder);
    } catch (const Error&) {
        return;
    }
    const QDir dir(host);
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (!save.match(halfMadeCopyTarget(name)).hasMatch())
            continue;
        if (!QFile::remove(dir.filePath(name)))
            qWarning().noquote() << "save: a half-made copy could not be removed:" << dir.filePath(name);
    }
}

} // namespace pel
