#include "platform/HelpArchive.h"

#include "base/Error.h"
#include "platform/Windows1252.h"

#include <QFileInfo>
#include <QStringDecoder>
#include <QtEndian>

#include <chm_lib.h>

namespace pel {
namespace {

constexpr int kInvalidFormat = 321;
// A damaged directory may claim any length; nothing in a help file comes near this.
constexpr qint64 kLargestEntry = 256 * 1024 * 1024;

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
    const QString path = QString::fromUtf8(unit->path);
    if (path.startsWith('/') && path.size() > 1 && !path.endsWith('/'))
        static_cast<QStringList*>(context)->append(path);
    return CHM_ENUMERATOR_CONTINUE;
}

} // namespace

HelpArchive::HelpArchive(const QString& hostPath) : hostPath_(hostPath)
{
    const QFileInfo info(hostPath);
    if (!info.isFile())
        throw Error(53, errorText(53) + ": " + hostPath);
    file_ = chm_open(QFile::encodeName(hostPath).constData());
    if (!file_)
        throw Error(kInvalidFormat, "Invalid file format: " + hostPath + " is not a help file");
    chm_enumerate(file_, CHM_ENUMERATE_NORMAL | CHM_ENUMERATE_FILES, collectFile, &files_);
    files_.sort(Qt::CaseInsensitive);
    for (const QString& f : std::as_const(files_))
        byLowerName_.insert(f.toLower(), f);
    readSystem();
    readContextMap();
}

HelpArchive::~HelpArchive()
{
    if (file_)
        chm_close(file_);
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
    return readEntry(path);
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

QByteArray HelpArchive::readEntry(const QString& path) const
{
    chmUnitInfo unit;
    if (chm_resolve_object(file_, path.toUtf8().constData(), &unit) != CHM_RESOLVE_SUCCESS)
        return {};
    if (unit.length <= 0)
        return {};
    if (static_cast<qint64>(unit.length) > kLargestEntry)
        throw Error(kInvalidFormat, "Invalid file format: " + hostPath_ + path);
    QByteArray bytes(static_cast<qsizetype>(unit.length), Qt::Uninitialized);
    const LONGINT64 got = chm_retrieve_object(file_, &unit, reinterpret_cast<unsigned char*>(bytes.data()), 0,
                                              static_cast<LONGINT64>(unit.length));
    bytes.truncate(got > 0 ? static_cast<qsizetype>(got) : 0);
    return bytes;
}

// "/#SYSTEM": a version word, then records of a 16-bit code, a 16-bit length and the data;
// code 2 is the default topic, code 3 the title.
void HelpArchive::readSystem()
{
    const QByteArray sys = readEntry("/#SYSTEM");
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
    const QByteArray ivb = readEntry("/#IVB");
    const QByteArray strings = readEntry("/#STRINGS");
    if (ivb.size() < 4)
        return;
    const qsizetype declared = qFromLittleEndian<quint32>(ivb.constData());
    const qsizetype end = std::min<qsizetype>(ivb.size(), 4 + declared);
    for (qsizetype at = 4; at + 8 <= end; at += 8) {
        const quint32 context = qFromLittleEndian<quint32>(ivb.constData() + at);
        const quint32 offset = qFromLittleEndian<quint32>(ivb.constData() + at + 4);
        if (offset >= static_cast<quint32>(strings.size()))
            continue;
        const qsizetype stop = strings.indexOf('\0', offset);
        const QString name = ansiText(strings.mid(offset, stop < 0 ? -1 : stop - offset));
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
