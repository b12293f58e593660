// The help archive reader on any file: a course's help files come from its disc and may be
// damaged. Each input is an archive; the archive library reads it (under libFuzzer in process,
// as the reader's child does, so that coverage and the sanitizers see inside it; in the replay
// of the corpus in a child process with a short time limit), and the program's own side reads
// what comes back: the file list, the system entry, the context map and every topic as text.
#include "base/Error.h"
#include "platform/HelpArchive.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("fuzz.chm"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            std::abort();
        file.write(reinterpret_cast<const char*>(data), qint64(size));
    }
    try {
#ifdef PELMARIN_LIBFUZZER
        const pel::HelpArchive archive(path, pel::HelpArchive::InProcess{});
#else
        const pel::HelpArchive archive(path, 2000);
#endif
        (void)archive.title();
        (void)archive.find(archive.defaultTopic());
        for (const QString& topic : archive.contextMap())
            if (archive.find(topic).isEmpty())
                std::abort(); // the map names only files the archive holds
        for (const QString& file : archive.files())
            (void)archive.readText(file);
    } catch (const pel::Error& e) {
        if (e.number() != 321)
            std::abort(); // a damaged archive is an invalid file format, nothing else
    }
    return 0;
}
