// The Jet import on any file: old courses bring their lesson databases as Jet files, which may
// be damaged. Each input is a Jet file (the header check runs on it first). Under libFuzzer the
// conversion runs in process, as the import's child runs it, so that coverage and the sanitizers
// see inside libmdb and the conversion, which bounds libmdb's work on its own (its page budget)
// as it does in the child; the replay of the corpus (ctest) goes through the import itself,
// child and limits included. A successful import is opened and dumped whole.
#include "base/Error.h"
#include "database/Database.h"
#include "database/Dump.h"
#include "database/Engine.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#ifdef PELMARIN_LIBFUZZER
#include <fcntl.h>
#include <unistd.h>

// libmdb prints hex dumps of what it cannot parse on standard output, which libFuzzer and the
// sanitizers never use: it goes nowhere. (The import's child passes it on as warnings.)
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    const int null = ::open("/dev/null", O_WRONLY);
    if (null >= 0) {
        ::dup2(null, STDOUT_FILENO);
        ::close(null);
    }
    return 0;
}
#endif

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const QTemporaryDir top;
    // A fresh folder each time: an import is reused while its file's size and time match.
    QDir folder(top.filePath(QStringLiteral("run")));
    folder.removeRecursively();
    QDir().mkpath(folder.path());
    const QString path = folder.filePath(QStringLiteral("LIV.mdb"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            std::abort();
        file.write(reinterpret_cast<const char*>(data), qint64(size));
    }
    if (!pel::db::isJetFile(path))
        return 0;
    try {
#ifdef PELMARIN_LIBFUZZER
        const QString imported = folder.filePath(QStringLiteral("LIV.import"));
        pel::db::convertJet(path, imported);
#else
        const QString imported = pel::db::importJet(path, 3000);
#endif
        auto db = pel::db::Database::open(imported);
        QString text;
        QTextStream out(&text);
        pel::db::dump(*db, out);
        db->Close();
    } catch (const pel::Error& e) {
        if (e.number() != 3343)
            std::abort(); // a damaged file is an unrecognized format, nothing else
    }
    return 0;
}
