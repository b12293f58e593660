#include "platform/Profile.h"

#include "base/Error.h"
#include "platform/Drives.h"
#include "platform/Paths.h"
#include "platform/Windows1252.h"

#include <QFile>
#include <QList>
#include <QSaveFile>
#include <QStringDecoder>

#include <algorithm>
#include <optional>

namespace pel {
namespace {

enum class Encoding { Windows1252, Utf8 };

QString decode(const QByteArray& bytes, Encoding encoding)
{
    return encoding == Encoding::Utf8 ? QString::fromUtf8(bytes) : decodeWindows1252(bytes);
}

QByteArray encode(const QString& text, Encoding encoding)
{
    return encoding == Encoding::Utf8 ? text.toUtf8() : encodeWindows1252(text);
}

bool hasUtf8Bom(const QByteArray& bytes) { return bytes.startsWith("\xEF\xBB\xBF"); }

// UTF-8 only when the file says so by a mark or by non-ASCII text that is valid UTF-8; plain
// ASCII stays with the old code page, so that what is written later is what the old call wrote.
Encoding detect(const QByteArray& bytes)
{
    if (hasUtf8Bom(bytes))
        return Encoding::Utf8;
    bool nonAscii = false;
    for (const char b : bytes) {
        if (static_cast<unsigned char>(b) >= 0x80) {
            nonAscii = true;
            break;
        }
    }
    if (!nonAscii)
        return Encoding::Windows1252;
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    (void)QString(decoder(bytes));
    return decoder.hasError() ? Encoding::Windows1252 : Encoding::Utf8;
}

QString trimBlanks(const QString& s)
{
    qsizetype b = 0;
    qsizetype e = s.size();
    auto blank = [](QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); };
    while (b < e && blank(s.at(b)))
        ++b;
    while (e > b && blank(s.at(e - 1)))
        --e;
    return s.mid(b, e - b);
}

enum class LineKind { Other, Section, Key };

struct Line {
    qsizetype start = 0; // first byte
    qsizetype end = 0;   // one past the last byte before the line end
    qsizetype next = 0;  // first byte of the next line
    LineKind kind = LineKind::Other;
    bool blank = true;
    QString name;        // section name or key, trimmed
    QString value;       // key lines: the value, trimmed
};

QList<Line> parseLines(const QByteArray& bytes, Encoding encoding)
{
    QList<Line> lines;
    qsizetype pos = hasUtf8Bom(bytes) ? 3 : 0;
    while (pos < bytes.size()) {
        Line line;
        line.start = pos;
        qsizetype end = pos;
        while (end < bytes.size() && bytes.at(end) != '\n' && bytes.at(end) != '\r')
            ++end;
        line.end = end;
        if (end < bytes.size())
            end += (bytes.at(end) == '\r' && end + 1 < bytes.size() && bytes.at(end + 1) == '\n') ? 2 : 1;
        line.next = end;
        pos = end;

        const QString text = trimBlanks(decode(bytes.mid(line.start, line.end - line.start), encoding));
        line.blank = text.isEmpty();
        if (text.startsWith(QLatin1Char('['))) {
            line.kind = LineKind::Section;
            const qsizetype close = text.indexOf(QLatin1Char(']'));
            line.name = trimBlanks(close < 0 ? text.mid(1) : text.mid(1, close - 1));
        } else if (!text.isEmpty() && !text.startsWith(QLatin1Char(';'))) {
            line.kind = LineKind::Key;
            const qsizetype eq = text.indexOf(QLatin1Char('='));
            line.name = trimBlanks(eq < 0 ? text : text.left(eq));
            line.value = eq < 0 ? QString() : trimBlanks(text.mid(eq + 1));
        }
        lines << line;
    }
    return lines;
}

// The index of the first line of the first section of that name, and one past its last line.
std::optional<std::pair<qsizetype, qsizetype>> findSection(const QList<Line>& lines, const QString& section)
{
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (lines[i].kind != LineKind::Section || lines[i].name.compare(section, Qt::CaseInsensitive) != 0)
            continue;
        qsizetype end = i + 1;
        while (end < lines.size() && lines[end].kind != LineKind::Section)
            ++end;
        return std::make_pair(i, end);
    }
    return std::nullopt;
}

std::optional<qsizetype> findKey(const QList<Line>& lines, qsizetype from, qsizetype to, const QString& key)
{
    for (qsizetype i = from; i < to; ++i) {
        if (lines[i].kind == LineKind::Key && lines[i].name.compare(key, Qt::CaseInsensitive) == 0)
            return i;
    }
    return std::nullopt;
}

QByteArray lineEnd(const QByteArray& bytes)
{
    const qsizetype i = bytes.indexOf('\n');
    const qsizetype r = bytes.indexOf('\r');
    if (r >= 0 && (i < 0 || r < i))
        return r + 1 < bytes.size() && bytes.at(r + 1) == '\n' ? QByteArray("\r\n") : QByteArray("\r");
    if (i >= 0)
        return QByteArray("\n");
    return QByteArray("\r\n");
}

QString cut(const QString& text, int bufferSize)
{
    return bufferSize <= 0 ? QString() : text.left(bufferSize - 1);
}

// A bare file name means the Windows folder.
QString profileHostPath(const QString& winFile)
{
    QString name = winFile.trimmed();
    if (!name.contains(QLatin1Char(':')) && !name.contains(QLatin1Char('\\')) && !name.contains(QLatin1Char('/')))
        name = windowsFolder() + QLatin1Char('\\') + name;
    return toHostPath(name);
}

} // namespace

QString readProfileStringHost(const QString& section, const QString& key, const QString& defaultValue,
                              int bufferSize, const QString& hostFile)
{
    QString fallback = defaultValue;
    while (fallback.endsWith(QLatin1Char(' ')))
        fallback.chop(1);
    QFile file(hostFile);
    if (!file.open(QIODevice::ReadOnly))
        return cut(fallback, bufferSize);
    const QByteArray bytes = file.readAll();
    const QList<Line> lines = parseLines(bytes, detect(bytes));
    const auto range = findSection(lines, section);
    const auto at = range ? findKey(lines, range->first + 1, range->second, key) : std::nullopt;
    if (!at)
        return cut(fallback, bufferSize);
    QString value = lines[*at].value;
    if (value.size() > 1 && value.startsWith(QLatin1Char('"')) && value.endsWith(QLatin1Char('"')))
        value = value.mid(1, value.size() - 2);
    return cut(value, bufferSize);
}

namespace {

// The file's bytes with key=value set (see writeProfileString), in the given encoding.
QByteArray withValue(QByteArray bytes, Encoding encoding, const QString& section, const QString& key,
                     const QString& value)
{
    const QByteArray eol = lineEnd(bytes);
    const QList<Line> lines = parseLines(bytes, encoding);
    const auto range = findSection(lines, section);

    if (!range) {
        if (!bytes.isEmpty() && !bytes.endsWith('\n') && !bytes.endsWith('\r'))
            bytes += eol;
        bytes += encode(QLatin1Char('[') + section + QLatin1Char(']'), encoding) + eol;
        bytes += encode(key + QLatin1Char('=') + value, encoding) + eol;
    } else if (const auto at = findKey(lines, range->first + 1, range->second, key)) {
        const Line& line = lines[*at];
        bytes.replace(line.start, line.end - line.start, encode(line.name + QLatin1Char('=') + value, encoding));
    } else {
        // After the section's last line that is not blank, so a blank line before the next section stays.
        qsizetype last = range->first;
        for (qsizetype i = range->first + 1; i < range->second; ++i) {
            if (!lines[i].blank)
                last = i;
        }
        const Line& after = lines[last];
        QByteArray insert = encode(key + QLatin1Char('=') + value, encoding) + eol;
        if (after.next == after.end)
            insert.prepend(eol); // the file's last line had no line end
        bytes.insert(after.next, insert);
    }
    return bytes;
}

// Whether the file, read again, says what was written: every character written has a code in
// the encoding, and the new bytes are still taken for that encoding (Windows-1252 bytes that
// happen to form UTF-8, in a file that was plain ASCII, would read as other characters).
bool readsBack(const QByteArray& bytes, Encoding encoding, const QString& written)
{
    return decode(encode(written, encoding), encoding) == written && detect(bytes) == encoding;
}

bool isAscii(const QByteArray& bytes)
{
    return std::all_of(bytes.begin(), bytes.end(), [](char b) { return static_cast<unsigned char>(b) < 0x80; });
}

} // namespace

bool writeProfileStringsHost(const QString& section, const QList<QPair<QString, QString>>& values,
                             const QString& hostFile, QString* why)
{
    const auto failed = [why](const QFileDevice& file) {
        if (why)
            *why = file.errorString();
        return false;
    };
    if (section.isEmpty() || values.isEmpty())
        return false;
    QString written = section;
    for (const auto& [key, value] : values) {
        if (key.isEmpty())
            return false;
        written += key + value;
    }
    QByteArray bytes;
    QFile existing(hostFile);
    if (existing.exists()) {
        if (!existing.open(QIODevice::ReadOnly))
            return failed(existing);
        bytes = existing.readAll();
        existing.close();
    }
    const auto withValues = [&](Encoding encoding) {
        QByteArray changed = bytes;
        for (const auto& [key, value] : values)
            changed = withValue(changed, encoding, section, key, value);
        return changed;
    };
    // The old call wrote "?" for a character outside its code page and still reported success.
    // A plain ASCII file (or a new one) can take the value as UTF-8 instead, which reads back; a
    // Windows-1252 file with other text in it cannot, without changing that text: refused.
    Encoding encoding = detect(bytes);
    QByteArray changed = withValues(encoding);
    if (!readsBack(changed, encoding, written)) {
        if (encoding != Encoding::Windows1252 || !isAscii(bytes))
            return false;
        encoding = Encoding::Utf8;
        changed = withValues(encoding);
        if (!readsBack(changed, encoding, written))
            return false;
    }

    // The bytes reach the file before the commit: Qt's commit renames a copy whose buffered
    // write failed on a full disk, and reports success, leaving the file empty.
    QSaveFile out(hostFile);
    if (!out.open(QIODevice::WriteOnly))
        return failed(out);
    if (out.write(changed) != changed.size() || !out.flush()) {
        failed(out);
        out.cancelWriting();
        return false;
    }
    return out.commit() || failed(out);
}

bool writeProfileStringHost(const QString& section, const QString& key, const QString& value,
                            const QString& hostFile)
{
    return writeProfileStringsHost(section, {{key, value}}, hostFile);
}

QString readProfileString(const QString& section, const QString& key, const QString& defaultValue,
                          int bufferSize, const QString& winFile)
{
    QString host;
    try {
        host = profileHostPath(winFile);
    } catch (const Error&) {
        host.clear();
    }
    return readProfileStringHost(section, key, defaultValue, bufferSize, host);
}

bool writeProfileStrings(const QString& section, const QList<QPair<QString, QString>>& values, const QString& winFile,
                         QString* why)
{
    try {
        return writeProfileStringsHost(section, values, profileHostPath(winFile), why);
    } catch (const Error& e) {
        if (why)
            *why = e.text();
        return false;
    }
}

bool writeProfileString(const QString& section, const QString& key, const QString& value,
                        const QString& winFile, QString* why)
{
    return writeProfileStrings(section, {{key, value}}, winFile, why);
}

} // namespace pel
