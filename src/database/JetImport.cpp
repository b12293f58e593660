// Import of a legacy Jet file into an SQLite file the engine works on.
//
// The Jet file is read through libmdb, read-only. libmdb trusts the file's
// page links and can crash, loop, grow without end or print a warning per
// row on a damaged file, so after a check of the header and the page count
// the conversion runs in a child process with a time and memory limit (see
// base/Contained.h) that writes a temporary file; the result is moved into
// place only when the child succeeded. A damaged file therefore gives error
// 3343 instead of ending or freezing the program.
//
// The conversion bounds its own work too, so that it ends on a damaged file
// wherever it runs (in process when fuzzing): it reads the catalogue itself,
// without the object properties the import never uses (their parser can go
// round one record for ever), and libmdb reads the file through a stream
// that stops giving pages once more were read than a sound file of that size
// could need, which ends every loop of the library that follows page links.
//
// The data is what matters: every row of every table must come across, or
// the import fails. Metadata that cannot be resolved (an index naming a
// column the table no longer has) is left out with one log line and noted
// in the import, so that a seek on such an index says the database is
// incomplete instead of the whole file being refused.
#include "database/Engine.h"

#include "base/Contained.h"
#include "base/Error.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <mdbtools.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pel::db {

namespace {

// A lesson database converts at several megabytes a second; a damaged one (libmdb may loop
// for ever on it) must not hold the program much longer than a sound one of its size would.
int importMilliseconds(qint64 fileSize)
{
    return int(std::min<qint64>(120000, 10000 + fileSize / 500));
}
constexpr qint64 kImportMemory = qint64(1) << 30;
constexpr unsigned kMostColumns = 255;
// The engine's record of what an import left out.
const char* const kLeftOutTable = "_pel_leftout";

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

using JetTable = std::unique_ptr<MdbTableDef, void (*)(MdbTableDef*)>;

// The file as libmdb reads it, with a budget: a sound import reads each page of a table once,
// and a page of long texts once more for each row on it, so a page's worth of reads per row a
// page can hold is more than it ever needs. Past that the library is going round a loop of page
// links: every further read fails, which ends the library's loops (each stops on a page it
// cannot read), and the import fails, since what the library gave after a failed read may be
// incomplete.
class PageBudget {
public:
    PageBudget(const QString& path, qint64 pageSize) : pageSize_(pageSize)
    {
        fd_ = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
        struct stat st {};
        if (fd_ >= 0 && ::fstat(fd_, &st) == 0)
            size_ = st.st_size;
        bytesLeft_ = (size_ / pageSize_ * kReadsPerPage + kReadsAtLeast) * pageSize_;
    }
    ~PageBudget()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    PageBudget(const PageBudget&) = delete;
    PageBudget& operator=(const PageBudget&) = delete;

    // Gives the handle this stream in place of its own; false when it could not be made.
    bool attach(MdbHandle* mdb)
    {
        if (fd_ < 0)
            return false;
        const cookie_io_functions_t io{&PageBudget::read, nullptr, &PageBudget::seek, &PageBudget::close};
        FILE* stream = ::fopencookie(this, "rb", io);
        if (!stream)
            return false;
        std::setvbuf(stream, nullptr, _IOFBF, size_t(pageSize_));
        std::fclose(mdb->f->stream);
        mdb->f->stream = stream;
        return true;
    }

    // Raises 3343 once the budget has run out.
    void check() const
    {
        if (exhausted_)
            pel::raise(3343, QStringLiteral("its pages link in a loop (more than %1 pages read from a file of %2)")
                                 .arg(size_ / pageSize_ * kReadsPerPage + kReadsAtLeast)
                                 .arg(size_ / pageSize_));
    }

private:
    static constexpr qint64 kReadsPerPage = 300;
    static constexpr qint64 kReadsAtLeast = 1000;

    static ssize_t read(void* cookie, char* buffer, size_t size)
    {
        auto* self = static_cast<PageBudget*>(cookie);
        if (self->bytesLeft_ <= 0) {
            self->exhausted_ = true;
            errno = EIO;
            return -1;
        }
        const ssize_t n = ::pread(self->fd_, buffer, size, self->position_);
        if (n > 0) {
            self->position_ += n;
            self->bytesLeft_ -= n;
        }
        return n;
    }
    static int seek(void* cookie, off64_t* offset, int whence)
    {
        auto* self = static_cast<PageBudget*>(cookie);
        const off64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? self->position_ : self->size_;
        if (base + *offset < 0) {
            errno = EINVAL;
            return -1;
        }
        self->position_ = base + *offset;
        *offset = self->position_;
        return 0;
    }
    static int close(void*) { return 0; } // the descriptor is ours, closed with the budget

    const qint64 pageSize_;
    int fd_ = -1;
    off64_t size_ = 0;
    off64_t position_ = 0;
    qint64 bytesLeft_ = 0;
    bool exhausted_ = false;
};

// The columns of an index, quoted; empty when libmdb could not resolve them all.
QStringList indexColumns(const MdbIndex* idx, const QStringList& names)
{
    QStringList cols;
    for (unsigned k = 0; k < idx->num_keys && k < MDB_MAX_IDX_COLS; ++k) {
        const int n = idx->key_col_num[k] - 1;
        if (n < 0 || n >= names.size())
            return {};
        cols << quoteIdent(names[n]);
    }
    return cols;
}

// The rows of one table, each checked against the count the table records: a damaged page
// that ends the scan early, or a page chain that loops, is an error, never a silent gap.
void copyRows(MdbTableDef* table, const QString& name, const QStringList& names, Database& out, const PageBudget& budget)
{
    // One buffer each, left as it is: libmdb writes a value's text and its length, and a buffer
    // filled or copied for nothing costs more than the conversion of a small table.
    std::vector<QByteArray> buffers;
    for (unsigned k = 0; k < table->num_cols; ++k)
        buffers.emplace_back(1 << 20, Qt::Uninitialized);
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
    const quint64 expected = table->num_rows;
    quint64 read = 0;
    mdb_rewind_table(table);
    while (mdb_fetch_row(table)) {
        budget.check();
        if (++read > expected)
            pel::raise(3343, QStringLiteral("table %1 gives more rows than the %2 it holds").arg(name).arg(expected));
        QVariantList values;
        for (unsigned k = 0; k < table->num_cols; ++k) {
            auto* col = static_cast<MdbColumn*>(g_ptr_array_index(table->columns, k));
            values << (lengths[k] > 0 ? jetValue(col, QByteArray(buffers[k].constData(), lengths[k])) : QVariant());
        }
        out.Execute(insert, values);
    }
    budget.check();
    if (read != expected)
        pel::raise(3343, QStringLiteral("only %1 of the %2 rows of table %3 could be read").arg(read).arg(expected).arg(name));
}

// The runs of legible characters (three or more letters, digits, blanks, '_' or '-', a letter
// among them) in a row of the current page: one byte a character, or two (Jet 4).
QStringList legibleText(MdbHandle* mdb, int row)
{
    int start = 0;
    size_t length = 0;
    if (row < 0 || mdb_find_row(mdb, row, &start, &length) != 0 || start < 0
        || size_t(start) + length > size_t(mdb->fmt->pg_size))
        return {};
    const bool wide = mdb->f->jet_version != MDB_VER_JET3;
    QStringList found;
    QString run;
    auto endRun = [&] {
        if (run.size() >= 3 && std::any_of(run.begin(), run.end(), [](QChar c) { return c.isLetter(); }))
            found << run;
        run.clear();
    };
    for (size_t i = 0; i < length; ++i) {
        const unsigned char c = mdb->pg_buf[size_t(start) + i];
        if (wide && c == 0 && !run.isEmpty())
            continue;
        if (std::isalnum(c) || c == ' ' || c == '_' || c == '-')
            run += QLatin1Char(char(c));
        else
            endRun();
    }
    endRun();
    return found;
}

// The catalogue's rows (the table at page 2), read without their properties. Every row must
// come, each with its id, parent, name and type: a row whose fields cannot be read stands for
// an object the file has lost, and when it is a table, its rows with it. Such a row is named by
// whatever text can still be read in it: with its fields shifted, its name shows elsewhere.
std::vector<MdbCatalogEntry> readCatalogue(MdbHandle* mdb, const PageBudget& budget)
{
    MdbCatalogEntry self{};
    self.mdb = mdb;
    self.object_type = MDB_TABLE;
    self.table_pg = 2;
    std::snprintf(self.object_name, sizeof self.object_name, "%s", "MSysObjects");
    const JetTable table(mdb_read_table(&self), mdb_free_tabledef);
    budget.check();
    if (!table || !mdb_read_columns(table.get()) || !table->columns)
        pel::raise(3343, QStringLiteral("the catalogue cannot be read"));
    budget.check();
    struct Field {
        QByteArray name;
        QByteArray buffer;
        int length = 0;
        QByteArray value() const { return buffer.left(length); }
    };
    std::vector<Field> fields;
    for (const char* name : {"Id", "ParentId", "Name", "Type", "Flags"})
        fields.push_back({name, {}, 0});
    for (Field& f : fields) {
        f.buffer = QByteArray(int(mdb->bind_size) + 1, Qt::Uninitialized);
        if (mdb_bind_column_by_name(table.get(), f.name.data(), f.buffer.data(), &f.length) < 0)
            pel::raise(3343, QStringLiteral("the catalogue cannot be read (it has no column %1)").arg(QString::fromUtf8(f.name)));
    }
    enum { Id, ParentId, Name, Type, Flags };

    std::vector<MdbCatalogEntry> entries;
    QStringList damaged;
    const quint64 expected = table->num_rows;
    quint64 read = 0;
    mdb_rewind_table(table.get());
    while (mdb_fetch_row(table.get())) {
        budget.check();
        if (++read > expected)
            pel::raise(3343, QStringLiteral("the catalogue gives more entries than the %1 it holds").arg(expected));
        const QByteArray name = fields[Name].value();
        if (fields[Id].length == 0 || fields[ParentId].length == 0 || fields[Type].length == 0 || name.isEmpty()) {
            const QStringList texts = legibleText(mdb, table->cur_row - 1);
            damaged << (texts.isEmpty() ? QStringLiteral("one unreadable")
                                        : QStringLiteral("one reading \"%1\"").arg(texts.join(QStringLiteral("\", \""))));
            continue;
        }
        MdbCatalogEntry entry{};
        entry.mdb = mdb;
        std::snprintf(entry.object_name, sizeof entry.object_name, "%s", name.constData());
        entry.object_type = int(fields[Type].value().toLongLong() & 0x7F);
        entry.table_pg = fields[Id].value().toULongLong() & 0x00FFFFFF;
        entry.flags = int(fields[Flags].value().toLongLong());
        entries.push_back(entry);
    }
    budget.check();
    if (read != expected)
        pel::raise(3343, QStringLiteral("only %1 of the %2 entries of the catalogue could be read, the tables of the "
                                        "others are lost")
                             .arg(read)
                             .arg(expected));
    if (!damaged.isEmpty())
        pel::raise(3343, QStringLiteral("%1 of the %2 entries of the catalogue cannot be read (%3): the tables they list "
                                        "are lost")
                             .arg(damaged.size())
                             .arg(expected)
                             .arg(damaged.join(QStringLiteral(", "))));
    return entries;
}

} // namespace

QByteArray convertJet(const QString& jetPath, const QString& outPath)
{
    // The check the import makes before its child starts; called in process, nothing else makes it.
    const JetHeader header = checkHeader(jetPath);
    if (!header.problem.isEmpty())
        pel::raise(3343, header.problem);
    // Both released on every way out, the handle first: in process (fuzzing) a damaged file must
    // leak nothing.
    PageBudget budget(jetPath, header.pageSize);
    const std::unique_ptr<MdbHandle, void (*)(MdbHandle*)> handle(
        mdb_open(QFile::encodeName(jetPath).constData(), MDB_NOFLAGS), mdb_close);
    MdbHandle* mdb = handle.get();
    if (!mdb || !budget.attach(mdb))
        pel::raise(3343, QStringLiteral("libmdb cannot open the file"));
    mdb_set_date_fmt(mdb, "%Y-%m-%d %H:%M:%S");
    // libmdb takes a buffer of this size for each value it reads: the catalogue's are short
    // names and numbers, a table's may be long texts.
    mdb_set_bind_size(mdb, 4096);
    // The entries outlive the table definitions read from them, which point to them.
    const std::vector<MdbCatalogEntry> catalogue = readCatalogue(mdb, budget);
    mdb_set_bind_size(mdb, 1 << 20);
    const bool jet4 = mdb->f->jet_version != MDB_VER_JET3;
    auto out = Database::create(outPath);
    out->beginTransaction();
    out->connection().run(QStringLiteral("CREATE TABLE \"%1\" (tbl TEXT COLLATE %2, name TEXT COLLATE %2, reason TEXT)")
                              .arg(QLatin1String(kLeftOutTable), QLatin1String(kTextCollation)));
    QByteArray notes;
    for (const MdbCatalogEntry& listed : catalogue) {
        if (listed.object_type != MDB_TABLE || strncmp(listed.object_name, "MSys", 4) == 0)
            continue;
        auto* entry = const_cast<MdbCatalogEntry*>(&listed);
        const JetTable tableDef(mdb_read_table(entry), mdb_free_tabledef);
        MdbTableDef* table = tableDef.get();
        budget.check();
        if (!table)
            pel::raise(3343, QStringLiteral("table %1 cannot be read").arg(QString::fromUtf8(entry->object_name)));
        // A Jet table has at most 255 columns; a damaged count would have the rows read into a
        // buffer for each of thousands.
        if (table->num_cols > kMostColumns)
            pel::raise(3343, QStringLiteral("table %1 cannot be read: its definition counts %2 columns")
                                 .arg(QString::fromUtf8(entry->object_name))
                                 .arg(table->num_cols));
        const QString name = QString::fromUtf8(table->name);
        mdb_read_columns(table);
        budget.check();
        if (table->num_cols > 0 && !table->columns)
            pel::raise(3343, QStringLiteral("the columns of table %1 cannot be read").arg(name));
        // A table whose index definitions cannot be read keeps its rows; its indexes are left out.
        mdb_read_indices(table);
        budget.check();
        const bool indexesRead = table->num_idxs == 0 || table->indices;
        QStringList defs, names;
        for (unsigned k = 0; k < table->num_cols; ++k) {
            auto* col = static_cast<MdbColumn*>(g_ptr_array_index(table->columns, k));
            names << QString::fromUtf8(col->name);
            defs << quoteIdent(names.last()) + QLatin1Char(' ') + jetColumnType(col, jet4);
        }
        try {
            out->Execute(QStringLiteral("CREATE TABLE %1 (%2)").arg(quoteIdent(name), defs.join(QStringLiteral(", "))));
        } catch (const pel::Error& e) { // a name twice: a damaged catalogue or definition
            pel::raise(3343, QStringLiteral("table %1 cannot be read: %2").arg(name, e.text()));
        }
        copyRows(table, name, names, *out, budget);

        auto leaveOut = [&](const QString& indexName, const QString& reason) {
            out->connection().run(QStringLiteral("INSERT INTO \"%1\" (tbl, name, reason) VALUES (?, ?, ?)").arg(QLatin1String(kLeftOutTable)),
                                  {name, indexName, reason});
            notes += QStringLiteral("table %1: %2 left out: %3\n")
                         .arg(name, indexName.isEmpty() ? QStringLiteral("every index") : QStringLiteral("index ") + indexName, reason)
                         .toUtf8();
        };
        if (!indexesRead)
            leaveOut(QString(), QStringLiteral("the index definitions cannot be read"));
        for (unsigned x = 0; indexesRead && x < table->num_idxs; ++x) {
            auto* idx = static_cast<MdbIndex*>(g_ptr_array_index(table->indices, x));
            if (idx->index_type == 2) // the referencing side of a relation, not an index of its own
                continue;
            const QString indexName = QString::fromUtf8(idx->name);
            const QStringList cols = indexColumns(idx, names);
            QString reason;
            if (cols.isEmpty()) {
                reason = QStringLiteral("its columns cannot all be resolved");
            } else {
                const bool primary = idx->index_type == 1;
                const bool unique = primary || (idx->flags & MDB_IDX_UNIQUE);
                try {
                    out->Execute(QStringLiteral("CREATE %1INDEX %2 ON %3 (%4)%5")
                                     .arg(unique ? QStringLiteral("UNIQUE ") : QString(), quoteIdent(indexName),
                                          quoteIdent(name), cols.join(QStringLiteral(", ")),
                                          primary ? QStringLiteral(" WITH PRIMARY") : QString()));
                } catch (const pel::Error& e) { // a duplicate name, or values a unique index refuses
                    reason = e.text();
                }
            }
            if (!reason.isEmpty())
                leaveOut(indexName, reason);
        }
    }
    budget.check();
    out->commitTransaction();
    out->Close();
    return notes;
}

namespace {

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

QString importJet(const QString& jetPath, int milliseconds)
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

    ContainedLimits limits;
    limits.milliseconds = milliseconds > 0 ? milliseconds : importMilliseconds(QFileInfo(jetPath).size());
    limits.memoryBytes = kImportMemory;
    limits.answerBytes = 1 << 20;
    const ContainedResult result = runContained([&] { return convertJet(jetPath, temp); }, limits);
    const QString file = QFileInfo(jetPath).fileName();
    // libmdb's own warnings: each distinct one once, in one line; a damaged file can print
    // one per row.
    if (!result.warnings.isEmpty()) {
        QString line = QStringLiteral("Jet import: %1: the reader warned: %2").arg(file, result.warnings.join(QStringLiteral(" | ")));
        if (result.warningsDropped > 0)
            line += QStringLiteral(" (%1 repeated or further lines dropped)").arg(result.warningsDropped);
        qWarning().noquote() << line;
    }
    if (!result.ok || !QFile::rename(temp, target)) {
        QFile::remove(temp);
        QString why = result.failure.isEmpty() ? QString::fromUtf8(result.answer) : QStringLiteral("the file is damaged (%1)").arg(result.failure);
        const QString prefix = errorText(3343) + QStringLiteral(": ");
        if (why.startsWith(prefix))
            why = why.mid(prefix.size());
        if (why.isEmpty())
            why = QStringLiteral("the file could not be converted");
        pel::raise(3343, file + QStringLiteral(": ") + why);
    }
    for (const QString& note : QString::fromUtf8(result.answer).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        qWarning().noquote() << QStringLiteral("Jet import: %1: %2").arg(file, note);
    for (const QString& old : QDir(folder).entryList({prefix + QStringLiteral("*.import")}, QDir::Files | QDir::Hidden))
        if (folder + QLatin1Char('/') + old != target)
            QFile::remove(folder + QLatin1Char('/') + old);
    return target;
}

QString leftOutOfImport(Connection& conn, const QString& table, const QString& index)
{
    Stmt has = conn.prepare(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = ?"));
    has.bind(1, QString::fromLatin1(kLeftOutTable));
    if (!has.step() || has.int64(0) == 0)
        return {};
    // An empty name stands for every index of the table.
    Stmt s = conn.prepare(QStringLiteral("SELECT tbl, reason FROM \"%1\" WHERE tbl = ? AND (name = ? OR name = '')").arg(QLatin1String(kLeftOutTable)));
    s.bindAll({table, index});
    if (!s.step())
        return {};
    return QStringLiteral("index %1 of table %2 was left out of the import of %3: %4")
        .arg(index, s.column(0).toString(), QFileInfo(conn.hostPath()).fileName(), s.column(1).toString());
}

} // namespace pel::db
