// Import of a legacy Jet file into an SQLite file the engine works on.
//
// The Jet file is read through libmdb, read-only. libmdb trusts the file's
// page links and can crash or loop on a damaged file, so after a check of
// the header and the page count the conversion runs in a forked child that
// writes a temporary file; the parent waits (with a time limit) and moves
// the result into place only when the child succeeded. A crash therefore
// gives error 3343 instead of ending the program.
#include "database/Engine.h"

#include "base/Error.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QStandardPaths>
#include <QThread>

#include <mdbtools.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace pel::db {

namespace {

constexpr int kImportSeconds = 120;

struct JetHeader {
    int pageSize = 0;
    QString problem; // empty when the header is sound
};

JetHeader checkHeader(const QString& path)
{
    JetHeader h;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        h.problem = QStringLiteral("cannot be read");
        return h;
    }
    const QByteArray head = f.read(0x20);
    if (head.size() < 0x20 || head.mid(4, 15) != "Standard Jet DB") {
        h.problem = QStringLiteral("not a Jet database");
        return h;
    }
    const int version = static_cast<unsigned char>(head[0x14]);
    if (version == 0)
        h.pageSize = 2048;
    else if (version == 1)
        h.pageSize = 4096;
    else {
        h.problem = QStringLiteral("unsupported Jet version %1").arg(version);
        return h;
    }
    const qint64 size = f.size();
    if (size < 3 * h.pageSize || size % h.pageSize != 0)
        h.problem = QStringLiteral("truncated (%1 bytes is not a whole number of %2-byte pages)").arg(size).arg(h.pageSize);
    return h;
}

QString jetColumnType(const MdbColumn* c, bool jet4)
{
    switch (c->col_type) {
    case MDB_BOOL: return QStringLiteral("BIT");
    case MDB_BYTE: return QStringLiteral("BYTE");
    case MDB_INT: return QStringLiteral("SHORT");
    case MDB_LONGINT: return c->is_long_auto ? QStringLiteral("COUNTER") : QStringLiteral("LONG");
    case MDB_MONEY: return QStringLiteral("CURRENCY");
    case MDB_FLOAT: return QStringLiteral("SINGLE");
    case MDB_DOUBLE:
    case MDB_NUMERIC: return QStringLiteral("DOUBLE");
    case MDB_DATETIME: return QStringLiteral("DATETIME");
    case MDB_TEXT: return QStringLiteral("TEXT(%1)").arg(jet4 ? c->col_size / 2 : c->col_size);
    case MDB_MEMO: return QStringLiteral("MEMO");
    case MDB_REPID: return QStringLiteral("TEXT(38)");
    default: return QStringLiteral("LONGBINARY");
    }
}

QVariant jetValue(const MdbColumn* c, const QByteArray& text)
{
    switch (c->col_type) {
    case MDB_BOOL: return text == "1" || text == "-1" || text.toUpper() == "TRUE" ? -1 : 0;
    case MDB_BYTE:
    case MDB_INT:
    case MDB_LONGINT: return text.toLongLong();
    case MDB_MONEY:
    case MDB_FLOAT:
    case MDB_DOUBLE:
    case MDB_NUMERIC: return text.toDouble();
    case MDB_TEXT:
    case MDB_MEMO:
    case MDB_REPID:
    case MDB_DATETIME: return QString::fromUtf8(text);
    default: return {}; // binary and OLE contents are not read
    }
}

// The conversion proper; runs in the child. Throws pel::Error on failure.
void convert(const QString& jetPath, const QString& outPath)
{
    MdbHandle* mdb = mdb_open(QFile::encodeName(jetPath).constData(), MDB_NOFLAGS);
    if (!mdb)
        pel::raise(3343, QStringLiteral("libmdb cannot open the file"));
    mdb_set_date_fmt(mdb, "%Y-%m-%d %H:%M:%S");
    mdb_set_bind_size(mdb, 1 << 20);
    if (!mdb_read_catalog(mdb, MDB_TABLE))
        pel::raise(3343, QStringLiteral("the catalogue cannot be read"));
    const bool jet4 = mdb->f->jet_version != MDB_VER_JET3;
    auto out = Database::create(outPath);
    out->beginTransaction();
    for (unsigned i = 0; i < mdb->num_catalog; ++i) {
        auto* entry = static_cast<MdbCatalogEntry*>(g_ptr_array_index(mdb->catalog, i));
        if (entry->object_type != MDB_TABLE || strncmp(entry->object_name, "MSys", 4) == 0)
            continue;
        MdbTableDef* table = mdb_read_table(entry);
        if (!table)
            pel::raise(3343, QStringLiteral("table %1 cannot be read").arg(QString::fromUtf8(entry->object_name)));
        mdb_read_columns(table);
        mdb_read_indices(table);
        const QString name = QString::fromUtf8(table->name);
        QStringList defs, names;
        for (unsigned k = 0; k < table->num_cols; ++k) {
            auto* col = static_cast<MdbColumn*>(g_ptr_array_index(table->columns, k));
            names << QString::fromUtf8(col->name);
            defs << quoteIdent(names.last()) + QLatin1Char(' ') + jetColumnType(col, jet4);
        }
        out->Execute(QStringLiteral("CREATE TABLE %1 (%2)").arg(quoteIdent(name), defs.join(QStringLiteral(", "))));

        std::vector<QByteArray> buffers(table->num_cols, QByteArray(1 << 20, '\0'));
        std::vector<int> lengths(table->num_cols, 0);
        for (unsigned k = 0; k < table->num_cols; ++k)
            mdb_bind_column(table, int(k) + 1, buffers[k].data(), &lengths[k]);
        QStringList quoted, marks;
        for (const QString& n : names) {
            quoted << quoteIdent(n);
            marks << QStringLiteral("?");
        }
        const QString insert = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                   .arg(quoteIdent(name), quoted.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
        mdb_rewind_table(table);
        while (mdb_fetch_row(table)) {
            QVariantList values;
            for (unsigned k = 0; k < table->num_cols; ++k) {
                auto* col = static_cast<MdbColumn*>(g_ptr_array_index(table->columns, k));
                values << (lengths[k] > 0 ? jetValue(col, QByteArray(buffers[k].constData(), lengths[k])) : QVariant());
            }
            out->Execute(insert, values);
        }
        for (unsigned x = 0; x < table->num_idxs; ++x) {
            auto* idx = static_cast<MdbIndex*>(g_ptr_array_index(table->indices, x));
            if (idx->index_type == 2) // the referencing side of a relation, not an index of its own
                continue;
            QStringList cols;
            for (unsigned k = 0; k < idx->num_keys; ++k) {
                const int n = idx->key_col_num[k] - 1;
                if (n < 0 || n >= int(table->num_cols))
                    pel::raise(3343, QStringLiteral("index %1 names a missing column").arg(QString::fromUtf8(idx->name)));
                cols << quoteIdent(names[n]);
            }
            const bool primary = idx->index_type == 1;
            const bool unique = primary || (idx->flags & MDB_IDX_UNIQUE);
            out->Execute(QStringLiteral("CREATE %1INDEX %2 ON %3 (%4)%5")
                             .arg(unique ? QStringLiteral("UNIQUE ") : QString(), quoteIdent(QString::fromUtf8(idx->name)),
                                  quoteIdent(name), cols.join(QStringLiteral(", ")),
                                  primary ? QStringLiteral(" WITH PRIMARY") : QString()));
        }
        mdb_free_tabledef(table);
    }
    out->commitTransaction();
    out->Close();
    mdb_close(mdb);
}

QString importPath(const QString& jetPath)
{
    const QFileInfo info(jetPath);
    const QString stamp = QStringLiteral("%1-%2").arg(info.size()).arg(info.lastModified().toMSecsSinceEpoch());
    const QString name = QStringLiteral(".%1.%2.import").arg(info.fileName(), stamp);
    const QFileInfo folder(info.absolutePath());
    if (folder.isWritable())
        return info.absolutePath() + QLatin1Char('/') + name;
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/jet-import");
    QDir().mkpath(cache);
    const QByteArray key = QCryptographicHash::hash(info.absoluteFilePath().toUtf8(), QCryptographicHash::Sha256).toHex().left(16);
    return cache + QLatin1Char('/') + QString::fromLatin1(key) + name;
}

} // namespace

bool isJetFile(const QString& hostPath)
{
    QFile f(hostPath);
    return f.open(QIODevice::ReadOnly) && f.read(19).mid(4) == QByteArray("Standard Jet DB", 15);
}

QString importJet(const QString& jetPath)
{
    const JetHeader header = checkHeader(jetPath);
    if (!header.problem.isEmpty())
        pel::raise(3343, QFileInfo(jetPath).fileName() + QStringLiteral(": ") + header.problem);
    const QString target = importPath(jetPath);
    if (QFileInfo::exists(target))
        return target;
    // Earlier imports of other versions of the file are stale.
    const QFileInfo targetInfo(target);
    const QString prefix = QStringLiteral(".%1.").arg(QFileInfo(jetPath).fileName());
    const QString folder = targetInfo.absolutePath();
    const QString temp = target + QStringLiteral(".%1.tmp").arg(::getpid());
    QFile::remove(temp);

    int pipeFds[2];
    if (::pipe(pipeFds) != 0)
        pel::raise(3343, QStringLiteral("cannot start the import"));
    const pid_t child = ::fork();
    if (child < 0) {
        ::close(pipeFds[0]);
        ::close(pipeFds[1]);
        pel::raise(3343, QStringLiteral("cannot start the import"));
    }
    if (child == 0) {
        ::close(pipeFds[0]);
        int code = 0;
        QByteArray message;
        try {
            convert(jetPath, temp);
        } catch (const pel::Error& e) {
            message = e.text().toUtf8();
            code = 2;
        } catch (...) {
            message = "the import failed";
            code = 2;
        }
        if (!message.isEmpty())
            (void)!::write(pipeFds[1], message.constData(), size_t(message.size()));
        ::close(pipeFds[1]);
        ::_exit(code);
    }
    ::close(pipeFds[1]);
    int status = 0;
    QElapsedTimer timer;
    timer.start();
    while (::waitpid(child, &status, WNOHANG) == 0) {
        if (timer.elapsed() > kImportSeconds * 1000) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            break;
        }
        QThread::msleep(5);
    }
    QByteArray message;
    char buffer[512];
    ssize_t n;
    while ((n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0)
        message.append(buffer, n);
    ::close(pipeFds[0]);
    const bool ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (!ok || !QFile::rename(temp, target)) {
        QFile::remove(temp);
        QString why = QString::fromUtf8(message);
        if (why.isEmpty())
            why = WIFSIGNALED(status) ? QStringLiteral("the file is damaged (the reader stopped on signal %1)").arg(WTERMSIG(status))
                                      : QStringLiteral("the file could not be converted");
        if (why.startsWith(QLatin1String("Unrecognized database format.")))
            throw pel::Error(3343, QFileInfo(jetPath).fileName() + QStringLiteral(": ") + why);
        pel::raise(3343, QFileInfo(jetPath).fileName() + QStringLiteral(": ") + why);
    }
    for (const QString& old : QDir(folder).entryList({prefix + QStringLiteral("*.import")}, QDir::Files | QDir::Hidden))
        if (folder + QLatin1Char('/') + old != target)
            QFile::remove(folder + QLatin1Char('/') + old);
    return target;
}

} // namespace pel::db
