#include "core/StudentFile.h"

#include "base/Error.h"
#include "base/Text.h"
#include "core/App.h"
#include "database/Database.h"
#include "platform/Paths.h"

#include <QFile>
#include <QFileInfo>

#include <cstdio>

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
    if (text.contains(QLatin1String("..")))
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
    return !name.isEmpty() && name != u"." && name != u".." && !name.contains(u'\\') && !name.contains(u'/')
           && !name.contains(u':');
}

void makeStudentFolder(const ModGeral& g)
{
    if (!folderExists(g.PathDados))
        makeFolder(g.PathDados);
    if (!folderExists(studentFolder(g)))
        makeFolder(studentFolder(g));
}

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
    } catch (...) {
        QFile::remove(tempHost);
        throw;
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

void openStudentFile(App& app, const QString& winPath)
{
    ModBD& bd = app.bd;
    if (bd.dbAluno)
        FechaTabelasAluno(app);
    bd.rsIdentificacaoAluno.reset();
    auto workspace = std::make_shared<db::Workspace>();
    auto database =
        workspace->OpenDatabase(toHostPath(winPath), studentOptions(app.settings.studentDatabasePassword, false));
    if (!isStudentDatabase(*database)) {
        database->Close();
        raise(3343, fileName(winPath));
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
    copyFile(templatePath, winPath);
    try {
        openStudentFile(app, winPath);
        db::Recordset& rs = *app.bd.rsIdentificacaoAluno;
        rs.AddNew();
        rs.setValue(QStringLiteral("Obra"), g.strObra);
        rs.setValue(QStringLiteral("Livro"), g.strLivro);
        rs.setValue(QStringLiteral("NomeAluno"), g.strNomeAluno);
        rs.setValue(QStringLiteral("Turma"), g.strTurma);
        rs.setValue(QStringLiteral("IdiomaLivro"), g.strIdiomaLivro);
        rs.Update();
    } catch (...) {
        if (app.bd.dbAluno)
            FechaTabelasAluno(app);
        app.bd.rsIdentificacaoAluno.reset();
        QFile::remove(toHostPath(winPath));
        throw;
    }
}

QList<QPair<QString, QString>> listStudents(App& app)
{
    QList<QPair<QString, QString>> students;
    const QString folder = studentFolder(app.geral) + u'\\';
    try {
        for (const QString& name : findFiles(studentFilePattern(app.geral))) {
            auto database = db::Database::open(toHostPath(folder + name),
                                               studentOptions(app.settings.studentDatabasePassword, true));
            // Files from before the print objects had a kind are left out.
            if (database->fieldExists(QStringLiteral("ObjetosImpressao"), QStringLiteral("Tipo"))) {
                auto rs = database->OpenDynaset(QStringLiteral("SELECT NomeAluno, Turma FROM Identificacao"));
                students.append({rs->text(QStringLiteral("NomeAluno")), rs->text(QStringLiteral("Turma"))});
                rs->Close();
            }
            database->Close();
        }
    } catch (const Error&) {
        // A file that cannot be read ends the listing; the box works with what was listed.
    }
    return students;
}

} // namespace pel
