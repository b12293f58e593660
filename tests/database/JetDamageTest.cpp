// The Jet import on damaged copies of the Jet samples: bytes changed, the file cut short, pages
// zeroed, a few hundred copies from a fixed seed, each through the real import. A copy is either
// read whole (every table of the sound file, with every row) or refused with an error that names
// the file; it never comes across with a table or a row missing, never hangs, never crashes.
#include "JetSamples.h"
#include "base/Error.h"
#include "common/TempDir.h"
#include "database/Database.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <random>

using namespace pel::db;

namespace {

// What an import holds: each table's row count, by name.
using Holding = QMap<QString, qint64>;

Holding holding(Database& db)
{
    Holding h;
    for (const QString& table : db.tableNames())
        h[table] = db.OpenTable(table)->RecordCount();
    return h;
}

// What may go wrong with one copy, counted over the run.
struct Tally {
    int whole = 0, refused = 0, lost = 0, hangs = 0, crashes = 0, unnamed = 0;
    QStringList faults; // one line per copy that lost data, hung, crashed or was refused without its name
};

struct Damage {
    QString kind;
    QByteArray bytes;
};

// The copies of one sample, a quarter of each kind: one to eight bytes changed anywhere, one byte
// changed in a page's header, the file cut (at a page boundary or anywhere), one to three pages
// zeroed.
QList<Damage> damagedCopies(const QByteArray& sound, int pageSize, int count, std::mt19937& random)
{
    const int pages = int(sound.size() / pageSize);
    auto below = [&](int n) { return int(std::uniform_int_distribution<int>(0, n - 1)(random)); };
    QList<Damage> copies;
    for (int i = 0; i < count; ++i) {
        QByteArray b = sound;
        QString kind;
        switch (i % 4) {
        case 1: {
            // Where a page keeps its links and row offsets: the first 64 bytes.
            const int at = pageSize * (1 + below(pages - 1)) + below(64);
            b[at] = char(b[at] ^ char(1 + below(255)));
            kind = QStringLiteral("header byte changed at %1").arg(at);
            break;
        }
        case 0: {
            const int changes = 1 + below(8);
            for (int k = 0; k < changes; ++k) {
                const int at = below(int(b.size()));
                b[at] = char(b[at] ^ char(1 + below(255)));
                kind += QStringLiteral(" %1").arg(at);
            }
            kind = QStringLiteral("bytes changed at") + kind;
            break;
        }
        case 2: {
            const int at = i % 8 == 2 ? pageSize * (1 + below(pages - 1)) : 1 + below(int(b.size()) - 1);
            b.truncate(at);
            kind = QStringLiteral("cut to %1 bytes").arg(at);
            break;
        }
        default: {
            const int zeroed = 1 + below(3);
            kind = QStringLiteral("pages zeroed:");
            for (int k = 0; k < zeroed; ++k) {
                const int page = 1 + below(pages - 1);
                b.replace(page * pageSize, pageSize, QByteArray(pageSize, '\0'));
                kind += QStringLiteral(" %1").arg(page);
            }
        }
        }
        copies << Damage{kind, b};
    }
    return copies;
}

// A folder for the copies: in memory where there is one, since each import syncs its file a few
// times and the run is about the reader, not the disk.
QString copiesFolderBase()
{
    const QFileInfo shm(QStringLiteral("/dev/shm"));
    return shm.isDir() && shm.isWritable() ? shm.filePath() : QDir::tempPath();
}

void importCopy(const QString& sample, const Holding& sound, const Damage& copy, int n, Tally& tally)
{
    QTemporaryDir dir(copiesFolderBase() + QStringLiteral("/pel-jet-copy-XXXXXX"));
    const QString name = QStringLiteral("LIV%1.mdb").arg(n);
    const QString path = dir.filePath(name);
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(copy.bytes) != copy.bytes.size()) {
            tally.faults << QStringLiteral("cannot write ") + path;
            return;
        }
    }
    const QString which = sample + QStringLiteral(", ") + copy.kind + QStringLiteral(": ");
    try {
        auto db = Database::open(path);
        const Holding got = holding(*db);
        for (auto t = sound.begin(); t != sound.end(); ++t) {
            if (got.value(t.key(), -1) < t.value()) {
                ++tally.lost;
                tally.faults << which + QStringLiteral("table %1 has %2 of %3 rows")
                                            .arg(t.key())
                                            .arg(std::max<qint64>(0, got.value(t.key(), 0)))
                                            .arg(t.value());
                return;
            }
        }
        ++tally.whole;
    } catch (const pel::Error& e) {
        if (e.text().contains(QStringLiteral("took longer than"))) {
            ++tally.hangs;
            tally.faults << which + e.text();
        } else if (e.text().contains(QStringLiteral("stopped on signal"))) {
            ++tally.crashes;
            tally.faults << which + e.text();
        } else if (e.number() != 3343 || !e.text().contains(name)) {
            ++tally.unnamed;
            tally.faults << which + QStringLiteral("error %1: %2").arg(e.number()).arg(e.text());
        } else {
            ++tally.refused;
        }
    }
}

TEST(JetDamagedCopies, AreReadWholeOrRefusedByName)
{
    struct Sample {
        const char* name;
        int pageSize;
    };
    const Sample samples[] = {{"indexTestV1997-jet3.mdb", 2048}, {"indexTestV2000-jet4.mdb", 4096},
                              {"delColTestV2000-jet4.mdb", 4096}};
    constexpr int kCopiesEach = 100;
    std::mt19937 random(61);
    Tally tally;
    for (const Sample& sample : samples) {
        QFile file(kJetFolder + QLatin1Char('/') + QLatin1String(sample.name));
        // The samples live beside the checkout: without them the test says so, not crashes.
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << "no test file " << file.fileName().toStdString();
        const QByteArray bytes = file.readAll();
        Holding sound;
        {
            pel::test::TempDir dir;
            auto db = Database::open(dir.write(QLatin1String(sample.name), bytes));
            sound = holding(*db);
        }
        ASSERT_FALSE(sound.isEmpty()) << sample.name;
        const QList<Damage> copies = damagedCopies(bytes, sample.pageSize, kCopiesEach, random);
        for (qsizetype i = 0; i < copies.size(); ++i)
            importCopy(QLatin1String(sample.name), sound, copies[i], int(i), tally);
    }
    // The figures of the run, for whoever reads the log.
    std::printf("damaged copies: %d, read whole %d, refused by name %d, lost rows or tables %d, hangs %d, "
                "crashes %d, refused without the file's name %d\n",
                int(std::size(samples)) * kCopiesEach, tally.whole, tally.refused, tally.lost, tally.hangs,
                tally.crashes, tally.unnamed);
    EXPECT_TRUE(tally.faults.isEmpty()) << tally.faults.join('\n').toStdString();
    // The run must exercise both ways out.
    EXPECT_GT(tally.whole, 0);
    EXPECT_GT(tally.refused, 0);
}

} // namespace
