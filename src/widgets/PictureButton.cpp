#include "widgets/PictureButton.h"

#include "base/PictureCache.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionButton>
#include <QStylePainter>

#include <array>

#include <sys/stat.h>

namespace pel {

namespace {

// The file names of a folder, listed again only when the folder changes: an entry added, taken
// away or renamed changes its modification time. Every message box looks up its button
// pictures, and a look without a picture of its own would list the whole folder each time.
QStringList picturesFolderNames(const QString& folder)
{
    struct Listing {
        std::array<qint64, 4> stamp{};
        QStringList names;
    };
    static QHash<QString, Listing> listings;
    struct stat info {};
    std::array<qint64, 4> stamp{-1, -1, -1, -1};
    if (::stat(QFile::encodeName(folder).constData(), &info) == 0 && S_ISDIR(info.st_mode))
        stamp = {qint64(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec,
                 qint64(info.st_ctim.tv_sec) * 1000000000 + info.st_ctim.tv_nsec, qint64(info.st_ino),
                 qint64(info.st_size)};
    Listing& listing = listings[folder];
    if (listing.stamp != stamp || stamp[0] < 0) {
        listing.stamp = stamp;
        listing.names = stamp[0] < 0 ? QStringList() : QDir(folder).entryList(QDir::Files | QDir::Hidden);
    }
    return listing.names;
}

// The host path of a name in folder that differs from it only in case, as the course's file names
// may; empty when there is none.
QString otherCaseIn(const QString& folder, const QString& name)
{
    for (const QString& entry : picturesFolderNames(folder))
        if (entry != name && entry.compare(name, Qt::CaseInsensitive) == 0)
            return QDir(folder).filePath(entry);
    return {};
}

// The style keeps the button faces it draws by the palette's identity, and every new window gives
// its buttons a palette of their own with the same colours: text buttons of equal colours draw
// with one palette, so that a face drawn once serves the buttons of the windows after it.
const QPalette& sharedPalette(const QPalette& palette)
{
    static QPalette shared;
    if (!(shared == palette))
        shared = palette;
    return shared;
}

} // namespace

QImage pictureIgnoringCase(const QString& folder, const QString& name)
{
    // The name as given first: the store looks at the file anyway, and that one look is all a
    // picture spelt as asked for needs.
    const QImage asked = cachedPicture(QDir(folder).filePath(name));
    if (!asked.isNull())
        return asked;
    const QString other = otherCaseIn(folder, name);
    return other.isEmpty() ? QImage() : cachedPicture(other);
}

QString PictureButton::suffix(Look look)
{
    switch (look) {
    case Normal:
        return QStringLiteral("_NM");
    case MouseOver:
        return QStringLiteral("_MM");
    case Pressed:
        return QStringLiteral("_MC");
    case Disabled:
        return QStringLiteral("_DS");
    }
    return {};
}

PictureButton::PictureButton(QWidget* parent) : QAbstractButton(parent)
{
    setMouseTracking(true);
    setAttribute(Qt::WA_Hover);
    setFocusPolicy(Qt::NoFocus);
}

bool PictureButton::loadPictures(const QString& folder, const QString& baseName,
                                 const QString& extension)
{
    for (Look look : {Normal, MouseOver, Pressed, Disabled}) {
        const QString name = baseName + suffix(look) + extension;
        // Decoded once and kept by file, as every picture: a message box loads its buttons' pictures
        // each time it shows.
        const QPixmap picture = QPixmap::fromImage(pictureIgnoringCase(folder, name));
        if (picture.isNull() && look == Normal)
            qWarning("picture button: no picture %s, shown as text", qPrintable(name));
        pictures_[look] = picture;
    }
    resize(sizeHint());
    update();
    return !showsText();
}

void PictureButton::setPicture(Look look, const QPixmap& picture)
{
    pictures_[look] = picture;
    if (look == Normal)
        resize(sizeHint());
    update();
}

PictureButton::Look PictureButton::look() const
{
    if (!isEnabled())
        return Disabled;
    if (isDown())
        return Pressed;
    return hovered_ ? MouseOver : Normal;
}

QPixmap PictureButton::shownPixmap() const
{
    if (showsText())
        return {};
    const QPixmap& own = pictures_[look()];
    return own.isNull() ? pictures_[Normal] : own;
}

QSize PictureButton::sizeHint() const
{
    if (!showsText())
        return pictures_[Normal].deviceIndependentSize().toSize();
    QStyleOptionButton option;
    option.initFrom(this);
    option.text = text();
    const QSize textSize = fontMetrics().size(Qt::TextShowMnemonic, text());
    return style()->sizeFromContents(QStyle::CT_PushButton, &option, textSize, this);
}

void PictureButton::paintEvent(QPaintEvent*)
{
    if (!showsText()) {
        QPainter painter(this);
        painter.drawPixmap(0, 0, shownPixmap());
        return;
    }
    QStylePainter painter(this);
    QStyleOptionButton option;
    option.initFrom(this);
    option.palette = sharedPalette(option.palette);
    option.text = text();
    option.state |= isDown() ? QStyle::State_Sunken : QStyle::State_Raised;
    if (hovered_)
        option.state |= QStyle::State_MouseOver;
    painter.drawControl(QStyle::CE_PushButton, option);
}

void PictureButton::setHovered(bool hovered)
{
    if (hovered_ == hovered)
        return;
    hovered_ = hovered;
    update();
}

void PictureButton::enterEvent(QEnterEvent* event)
{
    setHovered(true);
    QAbstractButton::enterEvent(event);
}

void PictureButton::leaveEvent(QEvent* event)
{
    setHovered(false);
    QAbstractButton::leaveEvent(event);
}

void PictureButton::mouseMoveEvent(QMouseEvent* event)
{
    setHovered(rect().contains(event->position().toPoint()));
    QAbstractButton::mouseMoveEvent(event);
}

} // namespace pel
