/*
 * Paints four small pictures with QPainter and writes them to disk as three icons and a cursor.
 * Each picture is a lambda handed to draw, which gives it a fresh canvas and returns the image;
 * iconFileBytes or cursorFileBytes then encodes it and save writes the bytes. The files are
 * written one after another, so a failure throws with the earlier ones already on disk.
 */
#include "ItemPictures.h"

#include "items/IconFile.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <functional>
#include <stdexcept>

namespace pel::mkcourse {

namespace {

QImage draw(const std::function<void(QPainter&)>& paint)
{
    QImage picture(32, 32, QImage::Format_ARGB32);
    // A QImage of a given size starts with undefined pixels, so it must be cleared before
    // painting.
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    paint(p);
    return picture;
}

void save(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // A short write counts as a failure too, not just a file that cannot be opened.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        throw std::runtime_error(("cannot write " + path).toStdString());
}

} // namespace

void writeItemPictures(const QString& folderHostPath)
{
    // Opening a file for writing does not create its folder, so this comes before the first save.
    QDir().mkpath(folderHostPath);
    const QPen outline(Qt::black, 1.5);

    // A loudspeaker with two sound waves.
    const QImage sound = draw([&](QPainter& p) {
        p.setPen(outline);
        p.setBrush(QColor(40, 90, 200));
        p.drawPolygon(QPolygonF({{4, 12}, {10, 12}, {17, 5}, {17, 27}, {10, 20}, {4, 20}}));
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(40, 90, 200), 2.2, Qt::SolidLine, Qt::RoundCap));
        // Qt counts arc angles in sixteenths of a degree: from -60 degrees, spanning 120, the wave
        // bulges to the right.
        p.drawArc(QRectF(14, 10, 8, 12), -60 * 16, 120 * 16);
        p.drawArc(QRectF(14, 5, 14, 22), -60 * 16, 120 * 16);
    });
    // An arrow pointer over a small burst: the click.
    const QImage click = draw([&](QPainter& p) {
        p.setPen(QPen(QColor(220, 120, 0), 2, Qt::SolidLine, Qt::RoundCap));
        for (const QLineF& ray : {QLineF(6, 2, 6, 6), QLineF(1, 7, 4, 7), QLineF(2, 2, 4, 4), QLineF(10, 2, 8, 4)})
            p.drawLine(ray);
        p.setPen(outline);
        p.setBrush(Qt::white);
        p.drawPolygon(QPolygonF({{7, 8}, {7, 28}, {12, 23}, {16, 31}, {19, 30}, {15, 22}, {22, 22}}));
    });
    // A pencil, its tip at the bottom left.
    const QImage write = draw([&](QPainter& p) {
        p.setPen(outline);
        p.setBrush(QColor(250, 200, 60));
        p.drawPolygon(QPolygonF({{8, 20}, {24, 4}, {28, 8}, {12, 24}}));
        p.setBrush(QColor(240, 200, 160));
        p.drawPolygon(QPolygonF({{8, 20}, {12, 24}, {2, 30}}));
        p.setBrush(QColor(230, 110, 120));
        p.drawPolygon(QPolygonF({{24, 4}, {26, 2}, {30, 6}, {28, 8}}));
    });
    // An eraser rubbing out a line.
    const QImage erase = draw([&](QPainter& p) {
        p.setPen(QPen(Qt::gray, 2, Qt::DashLine));
        p.drawLine(QPointF(2, 29), QPointF(30, 29));
        p.setPen(outline);
        p.setBrush(QColor(235, 120, 150));
        p.drawPolygon(QPolygonF({{4, 20}, {18, 6}, {28, 16}, {14, 30}}));
        p.setBrush(QColor(120, 150, 230));
        // Two corners lie on the long edges of the pink shape, so this recolours its lower left
        // end.
        p.drawPolygon(QPolygonF({{4, 20}, {10, 14}, {20, 24}, {14, 30}}));
    });

    save(folderHostPath + "/som.ico", pel::iconFileBytes(sound));
    save(folderHostPath + "/click.ico", pel::iconFileBytes(click));
    // The hot spot (2, 30) is the tip vertex of the pencil polygon above; move both together.
    save(folderHostPath + "/write.cur", pel::cursorFileBytes(write, QPoint(2, 30)));
    save(folderHostPath + "/erase.ico", pel::iconFileBytes(erase));
}

} // namespace pel::mkcourse
