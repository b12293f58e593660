#pragma once
// The hot-spot map of a picture (".HSP"): named areas that tell which part of the picture the
// pointer is over. A small text format of our own, written by the sample course generator.
//
// Format (UTF-8 text, one statement a line, words separated by blanks or tabs):
//
//     HSP 1                      first line: the format and its version
//     # a comment                blank lines and lines starting with "#" are skipped
//     size 350 250               optional: the picture's width and height in pixels
//     rect 0 69 177 78 73        an area: its identifier, then left, top, width, height
//                                in pixels of the picture (integers, width and height > 0)
//
// Every number lies within kMaxCoordinate (left and top also down to -kMaxCoordinate), far
// beyond any picture; a line with a larger one is skipped, so an area's edges never overflow.
// An identifier is one word ("0", "1", "OK"). Where areas overlap, the one listed first wins.
// A point outside every area has the empty identifier. A line that does not follow the
// format is skipped and reported; a file without the "HSP 1" line holds no areas.
#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

namespace pel {

class HotSpotMap {
public:
    static constexpr int kMaxCoordinate = 32767;

    struct Area {
        QString id;
        QRect rect;
    };

    HotSpotMap() = default;

    // Reads a map from its text; problems (with their line numbers) go to errors when given.
    static HotSpotMap parse(const QString& text, QStringList* errors = nullptr);
    // Reads the map file at a host path; a missing or unreadable file gives an empty map.
    static HotSpotMap load(const QString& hostPath, QStringList* errors = nullptr);

    // The text of the map, in the format above.
    QString toText() const;

    // The identifier of the area at a point of the picture; empty outside every area.
    QString hotSpotAt(const QPoint& point) const;

    void addArea(const QString& id, const QRect& rect) { areas_.append({id, rect}); }
    const QList<Area>& areas() const { return areas_; }
    bool isEmpty() const { return areas_.isEmpty(); }
    // The picture size the map was made for; invalid when the map does not say.
    QSize size() const { return size_; }
    void setSize(const QSize& size) { size_ = size; }

private:
    QList<Area> areas_;
    QSize size_;
};

} // namespace pel
