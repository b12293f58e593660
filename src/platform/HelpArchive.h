#pragma once
// A compiled help archive (.CHM), read only: the files it holds, its title, its default topic
// and its context map, which turns the context number a program asks help for into a topic.
//
// Archive paths start with "/" ("/index.htm", "/imagens/ajuda.png") and are looked up without
// regard to case, as the help engine did. The context map comes from the archive's "/#IVB"
// (pairs of a context number and an offset) and "/#STRINGS" (the topic names at those offsets).
// A topic name there may carry the folder of the project it was compiled in ("/tmp/x/a.htm");
// it is read as the longest tail of that name that is a file of the archive.
//
// The archive library trusts the file and can crash, loop or overrun its memory on a damaged
// one: the reader first checks the structure the library relies on (directory chunks, the
// decompressor's parameters) and refuses what would make it crash or loop, and the archive is
// read whole in a child process with a time and memory limit for anything still unforeseen; the
// program keeps the files and reads the bookkeeping entries itself.
#include <QByteArray>
#include <QHash>
#include <QMap>
#include <QString>
#include <QStringList>

namespace pel {

class HelpArchive {
public:
    // Opens the archive at a host path. Throws pel::Error: 53 when the file is missing,
    // 321 (invalid file format) when it is not a help archive or is damaged.
    explicit HelpArchive(const QString& hostPath);
    // The same with a time limit of its own (tests use short ones).
    HelpArchive(const QString& hostPath, int milliseconds);
    // Reads the archive through the library in this process, as the child does: only where a
    // crash of the library may end the process (fuzzing, so that the sanitizers see inside it).
    struct InProcess {};
    HelpArchive(const QString& hostPath, InProcess);
    HelpArchive(const HelpArchive&) = delete;
    HelpArchive& operator=(const HelpArchive&) = delete;

    QString hostPath() const { return hostPath_; }
    // The topics, pictures and other files of the archive, sorted, without its own
    // bookkeeping entries ("/#SYSTEM", "/$OBJINST", "::DataSpace/...").
    QStringList files() const { return files_; }
    // The archive path of a name ("a.htm", "/A.HTM", "imagens\\x.png"), "" when absent.
    QString find(const QString& name) const;
    // The bytes of a file; 53 when the archive does not hold it.
    QByteArray read(const QString& name) const;
    // A topic or style sheet as text: in the encoding its meta tag names, else UTF-8 when
    // valid, else Windows-1252; 53 when absent.
    QString readText(const QString& name) const;

    QString title() const { return title_; }
    // The topic shown when no other is asked for: the archive's own default topic, else its
    // first page; "" for an archive without pages.
    QString defaultTopic() const { return defaultTopic_; }
    // The topic of a context number, "" when the archive does not map it.
    QString topicForContext(quint32 context) const { return contexts_.value(context); }
    const QMap<quint32, QString>& contextMap() const { return contexts_; }

private:
    void take(const QByteArray& entries);
    void readSystem();
    void readContextMap();
    QString findTail(const QString& name) const;

    QString hostPath_;
    QStringList files_;
    QHash<QString, QByteArray> entries_; // by archive path, bookkeeping entries included
    QHash<QString, QString> byLowerName_;
    QString title_;
    QString defaultTopic_;
    QMap<quint32, QString> contexts_;
};

} // namespace pel
