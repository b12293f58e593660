/*
 * Paints the exercise pictures from one table, kPictures, which also answers questions about their
 * names and sizes. Because the three public functions read the same rows, the size reported for a
 * name is the size of the file that is written. Adding a picture takes only a new row here.
 */
#include "ExercisePictures.h"

#include <QColor>
#include <QDir>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QSize>

namespace pel::mkcourse {

namespace {

struct Picture {
    const char* name;
    const char* caption;
    QSize size;
    QColor colour;
};

// Keep in step with the rows of LessonContent.cpp that name them.
const Picture kPictures[] = {
    {"L1S1Q2E1.jpg", "How are you?", {320, 240}, QColor(0xFF, 0xE8, 0xC8)},
    {"L3S1Q2E1.jpg", "Breakfast", {320, 240}, QColor(0xF8, 0xF0, 0xC0)},
    {"L2S1Q1B1.jpg", "Family tree", {320, 240}, QColor(0xD8, 0xE8, 0xFF)},
    {"L2S1Q2E1.jpg", "Brother", {96, 72}, QColor(0xE0, 0xF4, 0xD8)},
    // The speaking pictures of lesson 4's gap section: a click on them plays the text they show.
    {"L4S3Q1.jpg", "Anna says hello", {172, 80}, QColor(0xFF, 0xE0, 0xE8)},
    {"L4S3Q2E1.jpg", "Anna and her sister", {172, 80}, QColor(0xE8, 0xE0, 0xFF)},
};

bool paint(const QString& hostPath, const Picture& p)
{
    QImage picture(p.size, QImage::Format_RGB32);
    picture.fill(p.colour);
    QPainter painter(&picture);
    painter.setPen(QPen(QColor(0x60, 0x60, 0x60), 2));
    // Pulled in from the edges so that the two-pixel frame is not cut off.
    painter.drawRect(picture.rect().adjusted(1, 1, -2, -2));
    // A sun and a hill, so that the picture reads as one at a glance.
    painter.setBrush(QColor(0xF0, 0xC0, 0x30));
    painter.setPen(Qt::NoPen);
    const int h = p.size.height();
    const int w = p.size.width();
    // The sizes follow the picture: at 320 x 240 the sun is at (256, 60) with a radius of 24.
    painter.drawEllipse(QPoint(w * 4 / 5, h / 4), h / 10, h / 10);
    painter.setBrush(QColor(0x70, 0xB0, 0x60));
    // The ellipse is wider than the picture and runs past its foot, so only its top shows, as a
    // hill.
    painter.drawEllipse(QRect(-w / 4, h * 2 / 3, w * 3 / 2, h));
    painter.setPen(Qt::black);
    QFont font(QStringLiteral("Liberation Sans"));
    // A seventh of the height, but at least 10: a height of 240 gives 34, and 72 gives 10.
    font.setPixelSize(std::max(10, h / 7));
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(picture.rect().adjusted(4, 4, -4, -h / 3), Qt::AlignCenter | Qt::TextWordWrap,
                     QString::fromUtf8(p.caption));
    // Painting ends before the image is saved.
    painter.end();
    return picture.save(hostPath, "JPG", 90);
}

} // namespace

QStringList exercisePictureNames()
{
    QStringList names;
    for (const Picture& p : kPictures)
        names << QString::fromLatin1(p.name);
    return names;
}

QSize exercisePictureSize(const QString& name)
{
    for (const Picture& p : kPictures)
        if (name == QLatin1String(p.name))
            return p.size;
    return {};
}

bool writeExercisePictures(const QString& contentRootHostPath)
{
    const QString folder = contentRootHostPath + QStringLiteral("/IMAGEM/LIVRO/");
    // A folder that cannot be made shows up as failed saves below.
    QDir().mkpath(folder);
    bool ok = true;
    // paint stands before && ok, so the remaining pictures are still made after a failure.
    for (const Picture& p : kPictures)
        ok = paint(folder + QString::fromLatin1(p.name), p) && ok;
    return ok;
}

} // namespace pel::mkcourse
