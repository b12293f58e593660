#include "platform/HelpArchive.h"

#include "base/Contained.h"
#include "base/Error.h"
#include "platform/Windows1252.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QtEndian>

#include <chm_lib.h>

#include <algorithm>
#include <cstring>
#include <limits>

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

// The archive's own structure, checked before the library reads it: the library trusts every
// offset, count and size in the file, and a damaged one makes it divide by zero, use a decoder
// it failed to make, or follow a chain of directory chunks round for ever. Only what the
// library relies on is checked; what it reads with bounds of its own is left to it.
class Structure {
public:
    explicit Structure(const QString& hostPath) : hostPath_(hostPath), file_(hostPath)
    {
        if (!file_.open(QIODevice::ReadOnly))
            throw Error(kInvalidFormat, "Invalid file format: " + hostPath + " could not be read");
        bytes_ = file_.map(0, file_.size());
        if (!bytes_ && file_.size() > 0)
            throw Error(kInvalidFormat, "Invalid file format: " + hostPath + " could not be read");
        size_ = file_.size();
    }

    void check()
    {
        // The file header: its version, and where the directory and the data begin.
        if (size_ < 0x60 || memcmp(bytes_, "ITSF", 4) != 0)
            return; // not an archive: the library says so itself
        const qint32 version = word32(4);
        if (version != 2 && version != 3)
            return;
        const quint64 directory = word64(0x48);
        const quint64 directoryLength = word64(0x50);
        const quint64 data = version == 3 ? word64(0x58) : directory + directoryLength;
        if (directory > quint64(size_) || 0x54 > quint64(size_) - directory)
            damaged("the directory lies outside the file");
        const qint64 itsp = qint64(directory);
        if (memcmp(bytes_ + itsp, "ITSP", 4) != 0)
            return;
        chunkLength_ = word32(itsp + 0x10);
        if (chunkLength_ < 0x20 || chunkLength_ > kLargestChunk)
            damaged("a directory chunk's size");
        chunks_ = itsp + word32(itsp + 8);
        if (chunks_ < itsp || chunks_ > size_)
            damaged("the directory's header length");
        chunkCount_ = qint32(std::min<qint64>((size_ - chunks_) / chunkLength_, std::numeric_limits<qint32>::max()));
        const qint32 root = qint32(word32(itsp + 0x1c));
        const qint32 head = qint32(word32(itsp + 0x20));

        // Every listing chunk of the chain the library walks, once each, and the files listed.
        QList<bool> seen(chunkCount_, false);
        for (qint32 page = head; page != -1;) {
            if (page < 0 || page >= chunkCount_ || seen[page])
                damaged("the chain of directory chunks");
            seen[page] = true;
            page = listing(page);
        }
        // The index the library descends to find a name: every way down ends.
        QList<int> state(chunkCount_, 0);
        descend(root < 0 ? head : root, state, 0);

        // The decompressor's parameters, wherever a listing names them.
        for (const Entry& control : std::as_const(controls_)) {
            const QByteArray c = dataAt(data, control, 0x18);
            // Taken as the parameters whatever their signature says, as the library takes them.
            if (c.size() < 0x18)
                continue;
            const quint32 v = qFromLittleEndian<quint32>(c.constData() + 8);
            quint32 reset = qFromLittleEndian<quint32>(c.constData() + 12);
            quint32 window = qFromLittleEndian<quint32>(c.constData() + 16);
            const quint32 perReset = qFromLittleEndian<quint32>(c.constData() + 20);
            if (v == 2) {
                reset *= 0x8000u;
                window *= 0x8000u;
            }
            // The decoder takes windows of 2^15 to 2^21 bytes; the count of blocks between two
            // resets divides.
            if (window < (1u << 15) || window > (1u << 21) || (window & (window - 1)) != 0)
                damaged("the compression's window");
            const quint64 blocks = quint64(reset / (window / 2)) * perReset;
            if (blocks == 0 || blocks > (1u << 20))
                damaged("the compression's reset interval");
        }
        for (const Entry& resets : std::as_const(resetTables_)) {
            const QByteArray r = dataAt(data, resets, 0x28);
            // The library divides by the block length and keeps blocks of it: a compressed block
            // is never longer than the largest window.
            const quint64 block = r.size() >= 0x28 ? qFromLittleEndian<quint64>(r.constData() + 0x20) : 1;
            if (block == 0 || block > (1u << 21))
                damaged("the compression's block length");
        }
    }

private:
    // A chunk larger than any the help compiler writes: the library allocates it for each read.
    static constexpr quint32 kLargestChunk = 1u << 20;
    static constexpr int kDeepestIndex = 64;

    struct Entry {
        quint64 section = 0, start = 0, length = 0;
    };

    [[noreturn]] void damaged(const char* what) const
    {
        throw Error(kInvalidFormat, "Invalid file format: " + hostPath_ + " is damaged (" + QLatin1String(what) + ")");
    }
    quint32 word32(qint64 at) const { return qFromLittleEndian<quint32>(bytes_ + at); }
    quint64 word64(qint64 at) const { return qFromLittleEndian<quint64>(bytes_ + at); }
    const uchar* chunk(qint32 page) const { return bytes_ + chunks_ + qint64(page) * chunkLength_; }

    // A number of the directory: seven bits a byte, the last byte's top bit clear.
    quint64 number(const uchar* c, quint32& at, quint32 end) const
    {
        quint64 n = 0;
        for (int i = 0; i < 9; ++i) {
            if (at >= end)
                damaged("a directory entry runs past its chunk");
            const uchar b = c[at++];
            n = (n << 7) | (b & 0x7f);
            if (!(b & 0x80))
                return n;
        }
        damaged("a directory number");
    }
    // The end of a chunk's entries, after its header and before its free space.
    quint32 entriesEnd(const uchar* c, quint32 header) const
    {
        const quint32 free = qFromLittleEndian<quint32>(c + 4);
        if (free > chunkLength_ - header)
            damaged("a directory chunk's free space");
        return chunkLength_ - free;
    }
    QByteArray name(const uchar* c, quint32& at, quint32 end) const
    {
        const quint64 length = number(c, at, end);
        if (length > end - at || length > 512)
            damaged("a directory entry's name");
        const QByteArray n(reinterpret_cast<const char*>(c + at), qsizetype(length));
        at += quint32(length);
        return n;
    }

    // Reads a listing chunk's entries; its next chunk.
    qint32 listing(qint32 page)
    {
        const uchar* c = chunk(page);
        if (memcmp(c, "PMGL", 4) != 0)
            damaged("a directory chunk that is no listing");
        const quint32 end = entriesEnd(c, 0x14);
        for (quint32 at = 0x14; at < end;) {
            const QByteArray n = name(c, at, end);
            Entry e;
            e.section = number(c, at, end);
            e.start = number(c, at, end);
            e.length = number(c, at, end);
            const QByteArray upper = n.toUpper();
            const bool control = upper == "::DATASPACE/STORAGE/MSCOMPRESSED/CONTROLDATA";
            const bool resets = upper == "::DATASPACE/STORAGE/MSCOMPRESSED/TRANSFORM/"
                                         "{7FC28940-9D31-11D0-9B27-00A0C91E9C7C}/INSTANCEDATA/RESETTABLE";
            if (!control && !resets && upper != "::DATASPACE/STORAGE/MSCOMPRESSED/CONTENT")
                continue;
            // The library reads these before it can decompress anything: a compressed one
            // makes it decompress with nothing set up.
            if (e.section != 0)
                damaged("the compression's own entries");
            if (control)
                controls_ << e;
            else if (resets)
                resetTables_ << e;
        }
        return qint32(qFromLittleEndian<quint32>(c + 0x10));
    }

    // Follows every way down the index from a chunk: each ends at a listing, none comes round.
    void descend(qint32 page, QList<int>& state, int depth)
    {
        if (page < 0 || page >= chunkCount_ || depth > kDeepestIndex || state[page] == 1)
            damaged("the directory's index");
        if (state[page] == 2)
            return;
        const uchar* c = chunk(page);
        if (memcmp(c, "PMGI", 4) != 0) {
            state[page] = 2;
            if (memcmp(c, "PMGL", 4) == 0)
                listing(page);
            return;
        }
        state[page] = 1;
        const quint32 end = entriesEnd(c, 8);
        for (quint32 at = 8; at < end;) {
            name(c, at, end);
            const quint64 below = number(c, at, end);
            if (below > quint64(std::numeric_limits<qint32>::max()))
                damaged("the directory's index");
            descend(qint32(below), state, depth + 1);
        }
        state[page] = 2;
    }

    QByteArray dataAt(quint64 data, const Entry& e, qint64 wanted) const
    {
        if (data > quint64(size_) || e.start > quint64(size_) - data)
            return {};
        const qint64 at = qint64(data + e.start);
        const qint64 length = std::min(qint64(std::min<quint64>(e.length, quint64(wanted))), size_ - at);
        return QByteArray(reinterpret_cast<const char*>(bytes_ + at), length);
    }

    QString hostPath_;
    QFile file_;
    const uchar* bytes_ = nullptr;
    qint64 size_ = 0;
    quint32 chunkLength_ = 0;
    qint64 chunks_ = 0;
    qint32 chunkCount_ = 0;
    // The entries of the decompressor's parameters (the library finds names without regard to
    // case).
    QList<Entry> controls_, resetTables_;
};

// Runs in the reader's child: the whole archive through the library.
QByteArray readWholeArchive(const QString& hostPath)
{
    Structure(hostPath).check();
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
