#include "MessageContent.h"

#include "core/MessageDatabaseFormat.h"
#include "database/Database.h"

#include <QFile>
#include <QStringList>
#include <QVariantList>
#include <cstdio>
#include <cstdlib>

namespace pel::mkcourse {
namespace {

[[noreturn]] void fail(const QString& what)
{
    std::fprintf(stderr, "mkcourse: %s\n", qPrintable(what));
    std::exit(1);
}

// Loads one table's file: the first line names the columns, each further line is a row.
// An empty field is Null; the two characters \n stand for a CR LF line break.
void loadTable(db::Database& database, const QString& table, const QString& resource)
{
    QFile file(resource);
    if (!file.open(QIODevice::ReadOnly))
        fail("missing message file " + resource);
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    if (lines.isEmpty())
        fail("empty message file " + resource);
    const QStringList columns = lines.first().split(u'\t');
    QStringList marks;
    for (qsizetype i = 0; i < columns.size(); ++i)
        marks << QStringLiteral("?");
    const QString insert =
        QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, columns.join(u','), marks.join(u','));
    for (qsizetype n = 1; n < lines.size(); ++n) {
        const QStringList fields = lines[n].split(u'\t');
        if (fields.size() != columns.size())
            fail(QStringLiteral("%1 line %2: %3 fields for %4 columns").arg(resource).arg(n + 1).arg(fields.size()).arg(columns.size()));
        QVariantList values;
        for (QString field : fields) {
            if (field.isEmpty()) {
                values << QVariant();
                continue;
            }
            field.replace(QStringLiteral("\\n"), QStringLiteral("\r\n"));
            values << field;
        }
        database.Execute(insert, values);
    }
}

// The sample book (KE) takes the practice-test wording of the book of its language: ME is the
// Portuguese book, SE the Spanish one; an English KE keeps its own row.
void wordBookIn(db::Database& database, const QString& bookLanguage)
{
    const QString book = bookLanguage == u"POR"   ? QStringLiteral("ME")
                         : bookLanguage == u"ESP" ? QStringLiteral("SE")
                                                  : QString();
    if (book.isEmpty())
        return;
    QStringList columns;
    for (const char* column : {"DescPartI", "DescPartII", "Plural"})
        columns << QStringLiteral("%1 = (SELECT o.%1 FROM MenuPT o WHERE o.CodObra = ? AND o.Livro = MenuPT.Livro)")
                       .arg(QLatin1String(column));
    database.Execute(QStringLiteral("UPDATE MenuPT SET %1 WHERE CodObra = 'KE'").arg(columns.join(u", ")),
                     {book, book, book});
}

void writeDatabase(const QString& hostPath, const QList<TableFormat>& format, const QString& folder,
                   const QString& bookLanguage = QString())
{
    QFile::remove(hostPath);
    auto database = db::Database::create(hostPath);
    createTables(*database, format);
    // One transaction: a commit per row would make the catalogue take seconds to write.
    database->beginTransaction();
    for (const TableFormat& table : format) {
        const QString resource = QStringLiteral(":/messages/%1%2.tsv").arg(folder, table.name);
        loadTable(*database, table.name, resource);
    }
    if (!bookLanguage.isEmpty())
        wordBookIn(*database, bookLanguage);
    database->commitTransaction();
    database->Close();
}

} // namespace

void writeMessageDatabase(const QString& hostPath, const QString& bookLanguage)
{
    writeDatabase(hostPath, messageDatabaseFormat(), QString(), bookLanguage);
}

QString bookMessage(int code, const QString& language)
{
    QFile file(QStringLiteral(":/messages/MsgLivro.tsv"));
    if (!file.open(QIODevice::ReadOnly))
        fail(QStringLiteral("missing message file MsgLivro.tsv"));
    const QString codigo = QString::number(code);
    for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts)) {
        const QStringList fields = line.split(u'\t');
        if (fields.size() == 3 && fields[0] == codigo && fields[2] == language)
            return fields[1];
    }
    return QString();
}

void writeCalibrationMessageDatabase(const QString& hostPath)
{
    writeDatabase(hostPath, calibrationMessageDatabaseFormat(), QStringLiteral("MsgCalib/"));
}

} // namespace pel::mkcourse
