#include "platform/HelpArchive.h"

#include "base/Contained.h"
#include "base/Error.h"
#include "platform/Windows1252.h"

#include <QFileInfo>
#include <QStringDecoder>
#include <QtEndian>

#include <chm_lib.h>

namespace pel {
namespace {

constexpr int kInvalidFormat = 321;
// Help archives of a course are a few megabytes; a damaged directory may claim any length.
constexpr qint64 kLargestArchive = qint64(128) << 20;
// Long enough for any sound archive on a slow machine, short enough not to hang the program.
constexpr int kReadMilliseconds = 10000;
constexpr qint64 kReaderMemory = qint64(512) << 20;
// The bookkeeping entries the program reads itself.
constexpr qsizetype kLongestTopicName = 1024;
const char* const kBookkeeping[] = {"/#SYSTEM", "/#IVB", "/#STRINGS"};

// Texts without a declared encoding: UTF-8 when valid, else the Windows code page the help
// compiler ran on.
QString ansiText(const QByteArray& bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8(bytes);
    return utf8.hasError() ? decodeWindows1252(bytes) : text;
}

QString normalName(const QString& name)
{
    QString n = name;
    n.replace('\\', '/');
    // Links written for the help engine may name the archive first ("ms-its:x.chm::/a.htm").
    const int inside = n.indexOf("::");
    if (inside >= 0)
        n = n.mid(inside + 2);
    while (n.startsWith("./"))
        n = n.mid(2);
    if (!n.startsWith('/'))
        n.prepend('/');
    return n;
}

int collectFile(chmFile*, chmUnitInfo* unit, void* context)
{
    const QByteArray path(unit->path);
    if (path.startsWith('/') && path.size() > 1 && !path.endsWith('/'))
        static_cast<QList<QByteArray>*>(context)->append(path);
    return CHM_ENUMERATOR_CONTINUE;
}

// The entries handed from the reader to the program: for each, a kind byte ('F' a file of the
// archive, 'B' a bookkeeping entry), the 32-bit length and bytes of its path, the 32-bit length
// and bytes of its data.
void appendEntry(QByteArray& out, char kind, const QByteArray& path, const QByteArray& data)
{
    char length[4];
    out.append(kind);
    qToLittleEndian<quint32>(quint32(path.size()), length);
    out.append(length, 4).append(path);
    qToLittleEndian<quint32>(quint32(data.size()), length);
    out.append(length, 4).append(data);
}

// Runs in the reader's child: the whole archive through the library.
QByteArray readWholeArchive(const QString& hostPath)
{
    struct Closer {
        chmFile* f;
        ~Closer() { chm_close(f); }
    };
    chmFile* file = chm_open(QFile::encodeName(hostPath).constData());
    if (!file)
        throw Error(kInvalidFormat, "Invalid file format: " + hostPath + " is not a help file");
    const Closer closer{file};
    QList<QByteArray> paths;
    chm_enumerate(file, CHM_ENUMERATE_NORMAL | CHM_ENUMERATE_FILES, collectFile, &paths);
    QByteArray out;
    auto add = [&](char kind, const QByteArray& path) {
        chmUnitInfo unit;
        if (chm_resolve_object(file, path.constData(), &unit) != CHM_RESOLVE_SUCCESS)
            return;
        if (static_cast<qint64>(unit.length) > kLargestArchive - out.size())
            throw Error(kInvalidFormat, "Invalid file format: " + hostPath + " is damaged (an entry is too large)");
        QByteArray data(static_cast<qsizetype>(unit.length), Qt::Uninitialized);
        const LONGINT64 got = unit.length > 0 ? chm_retrieve_object(file, &unit, reinterpret_cast<unsigned char*>(data.data()), 0,
                                                                  static_cast<LONGINT64>(unit.length))
                                              : 0;
        data.truncate(got > 0 ? static_cast<qsizetype>(got) : 0);
        appendEntry(out, kind, path, data);
    };
    for (const QByteArray& path : std::as_const(paths))
        add('F', path);
    for (const char* path : kBookkeeping)
        add('B', path);
    return out;
}

} // namespace

HelpArchive::HelpArchive(const QString& hostPath) : HelpArchive(hostPath, kReadMilliseconds) {}

HelpArchive::HelpArchive(const QString& hostPath, int milliseconds) : hostPath_(hostPath)
{
    const QFileInfo info(hostPath);
    if (!info.isFile())
        throw Error(53, errorText(53) + ": " + hostPath);
    ContainedLimits limits;
    limits.milliseconds = milliseconds;
    limits.memoryBytes = kReaderMemory;
    limits.answerBytes = kLargestArchive + (qint64(1) << 20);
    const ContainedResult read = runContained([&] { return readWholeArchive(hostPath); }, limits);
    if (!read.ok) {
        QString why = read.failure.isEmpty() ? QString::fromUtf8(read.answer)
                                             : "Invalid file format: " + hostPath + " is damaged (" + read.failure + ")";
        throw Error(kInvalidFormat, why);
    }
    take(read.answer);
    readSystem();
    readContextMap();
}

HelpArchive::HelpArchive(const QString& hostPath, InProcess) : hostPath_(hostPath)
{
    if (!QFileInfo(hostPath).isFile())
        throw Error(53, errorText(53) + ": " + hostPath);
    take(readWholeArchive(hostPath));
    readSystem();
    readContextMap();
}

void HelpArchive::take(const QByteArray& entries)
{
    auto damaged = [&] { return Error(kInvalidFormat, "Invalid file format: " + hostPath_ + " could not be read"); };
    qsizetype at = 0;
    auto field = [&]() -> QByteArray {
        if (entries.size() - at < 4)
            throw damaged();
        const quint32 length = qFromLittleEndian<quint32>(entries.constData() + at);
        at += 4;
        if (length > quint64(entries.size() - at))
            throw damaged();
        const QByteArray bytes = entries.mid(at, length);
        at += length;
        return bytes;
    };
    while (at < entries.size()) {
        const char kind = entries.at(at++);
        const QString path = QString::fromUtf8(field());
        const QByteArray data = field();
        entries_.insert(path, data);
        // Listed only under the name find() gives it: a damaged directory may hold names that
        // differ only in case, or that hold a separator or an archive prefix.
        const QString key = normalName(path).toLower();
        if (kind == 'F' && !byLowerName_.contains(key)) {
            files_ << path;
            byLowerName_.insert(key, path);
        }
    }
    files_.sort(Qt::CaseInsensitive);
}

QString HelpArchive::find(const QString& name) const
{
    return byLowerName_.value(normalName(name).toLower());
}

QByteArray HelpArchive::read(const QString& name) const
{
    const QString path = find(name);
    if (path.isEmpty())
        throw Error(53, errorText(53) + ": " + name);
    return entries_.value(path);
}

QString HelpArchive::readText(const QString& name) const
{
    const QByteArray bytes = read(name);
    if (bytes.contains("charset") || bytes.contains("CHARSET") || bytes.startsWith("\xEF\xBB\xBF")) {
        QStringDecoder declared = QStringDecoder::decoderForHtml(bytes);
        if (declared.isValid())
            return declared(bytes);
    }
    return ansiText(bytes);
}

// "/#SYSTEM": a version word, then records of a 16-bit code, a 16-bit length and the data;
// code 2 is the default topic, code 3 the title.
void HelpArchive::readSystem()
{
    const QByteArray sys = entries_.value(QStringLiteral("/#SYSTEM"));
    QString declaredDefault;
    for (qsizetype at = 4; at + 4 <= sys.size();) {
        const quint16 code = qFromLittleEndian<quint16>(sys.constData() + at);
        const quint16 length = qFromLittleEndian<quint16>(sys.constData() + at + 2);
        at += 4;
        if (at + length > sys.size())
            break;
        const QByteArray data = sys.mid(at, length);
        const QString text = ansiText(data.left(data.indexOf('\0') < 0 ? data.size() : data.indexOf('\0')));
        if (code == 2)
            declaredDefault = text;
        else if (code == 3)
            title_ = text;
        at += length;
    }
    if (!declaredDefault.isEmpty())
        defaultTopic_ = find(declaredDefault);
    if (defaultTopic_.isEmpty()) {
        for (const QString& f : std::as_const(files_)) {
            const QString lower = f.toLower();
            if (lower.endsWith(".htm") || lower.endsWith(".html")) {
                defaultTopic_ = f;
                break;
            }
        }
    }
}

// "/#IVB": a 32-bit byte count, then pairs of 32-bit words: the context number and the offset
// of its topic's name in "/#STRINGS", where names end with a zero byte.
void HelpArchive::readContextMap()
{
    const QByteArray ivb = entries_.value(QStringLiteral("/#IVB"));
    const QByteArray strings = entries_.value(QStringLiteral("/#STRINGS"));
    if (ivb.size() < 4)
        return;
    const qsizetype declared = qFromLittleEndian<quint32>(ivb.constData());
    const qsizetype end = std::min<qsizetype>(ivb.size(), 4 + declared);
    for (qsizetype at = 4; at + 8 <= end; at += 8) {
        const quint32 context = qFromLittleEndian<quint32>(ivb.constData() + at);
        const quint32 offset = qFromLittleEndian<quint32>(ivb.constData() + at + 4);
        if (offset >= static_cast<quint32>(strings.size()))
            continue;
        // A topic name is a path; a damaged table without its zero bytes must not make every
        // pair read the whole rest of it.
        const QByteArray rest = strings.mid(offset, kLongestTopicName);
        const qsizetype stop = rest.indexOf('\0');
        const QString name = ansiText(stop < 0 ? rest : rest.left(stop));
        const QString topic = findTail(name);
        if (!topic.isEmpty())
            contexts_.insert(context, topic);
    }
}

QString HelpArchive::findTail(const QString& name) const
{
    QString rest = normalName(name);
    while (!rest.isEmpty()) {
        const QString found = find(rest);
        if (!found.isEmpty())
            return found;
        const int next = rest.indexOf('/', 1);
        if (next < 0)
            break;
        rest = rest.mid(next);
    }
    return {};
}

} // namespace pel
