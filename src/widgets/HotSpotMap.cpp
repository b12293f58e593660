/*
 * Reads and writes a text map of named rectangles and finds the one under a point. Loading passes
 * the file's text to parse, which drops and reports a bad line but gives up when the first
 * statement is not the header. Areas keep their order in the text, and the lookup relies on it.
 */
#include "widgets/HotSpotMap.h"

#include <QFile>
#include <QRegularExpression>

namespace pel {

namespace {

const QLatin1String kHeader("HSP 1");

// All words as integers within the coordinate bound, or false.
bool toInts(const QStringList& words, int from, QList<int>& out)
{
    // On failure, out may already hold the words before the bad one, so parse starts each line
    // with a fresh list.
    for (int i = from; i < words.size(); ++i) {
        bool ok = false;
        const int v = words[i].toInt(&ok);
        if (!ok || v < -HotSpotMap::kMaxCoordinate || v > HotSpotMap::kMaxCoordinate)
            return false;
        out.append(v);
    }
    return true;
}

} // namespace

HotSpotMap HotSpotMap::parse(const QString& text, QStringList* errors)
{
    HotSpotMap map;
    auto report = [errors](int line, const QString& what) {
        if (errors)
            errors->append(QStringLiteral("line %1: %2").arg(line).arg(what));
    };
    static const QRegularExpression blanks(QStringLiteral("[ \\t]+"));
    const QStringList lines = text.split(QRegularExpression(QStringLiteral("\\r?\\n")));
    bool headerSeen = false;
    for (int n = 0; n < lines.size(); ++n) {
        const QString line = lines[n].trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        const QStringList words = line.split(blanks, Qt::SkipEmptyParts);
        // Blank lines and comments may precede the header. Its words are joined again by one
        // blank, so "HSP   1" passes as well.
        if (!headerSeen) {
            if (words.join(u' ') != kHeader) {
                report(n + 1, QStringLiteral("not a hot-spot map (\"HSP 1\" expected)"));
                return {};
            }
            headerSeen = true;
            continue;
        }
        QList<int> v;
        // The order of the tests matters: the word count and toInts make sure that v holds both
        // numbers before they are read. A later size line replaces an earlier one.
        if (words[0] == u"size" && words.size() == 3 && toInts(words, 1, v) && v[0] > 0 && v[1] > 0) {
            map.size_ = QSize(v[0], v[1]);
        } else if (words[0] == u"rect" && words.size() == 6 && toInts(words, 2, v) && v[2] > 0 && v[3] > 0) {
            // "rect 0 69 177 78 73" gives area "0" with x from 69 to 146 and y from 177 to 249,
            // both ends included.
            map.addArea(words[1], QRect(v[0], v[1], v[2], v[3]));
        } else {
            report(n + 1, QStringLiteral("skipped: %1").arg(line));
        }
    }
    // Reached without a header only when the text holds nothing but blank lines and comments; a
    // wrong first statement has already returned.
    if (!headerSeen)
        report(1, QStringLiteral("not a hot-spot map (\"HSP 1\" expected)"));
    return map;
}

HotSpotMap HotSpotMap::load(const QString& hostPath, QStringList* errors)
{
    QFile file(hostPath);
    if (!file.open(QIODevice::ReadOnly)) {
        if (errors)
            errors->append(QStringLiteral("cannot read %1").arg(hostPath));
        return {};
    }
    return parse(QString::fromUtf8(file.readAll()), errors);
}

QString HotSpotMap::toText() const
{
    QString text = kHeader + u'\n';
    // A map that was never given a size holds an invalid one and gets no size line.
    if (size_.isValid())
        text += QStringLiteral("size %1 %2\n").arg(size_.width()).arg(size_.height());
    // One pass over the markers: an identifier that holds "%2" is not filled again.
    for (const Area& a : areas_)
        text += QStringLiteral("rect %1 %2 %3 %4 %5\n")
                    .arg(a.id, QString::number(a.rect.x()), QString::number(a.rect.y()),
                         QString::number(a.rect.width()), QString::number(a.rect.height()));
    return text;
}

QString HotSpotMap::hotSpotAt(const QPoint& point) const
{
    for (const Area& a : areas_)
        if (a.rect.contains(point))
            return a.id;
    return {};
}

} // namespace pel
