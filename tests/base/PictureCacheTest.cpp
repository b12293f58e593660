// The kept pictures: one decode per file while it is unchanged, a changed or removed file seen
// at once, the format taken from the content.
#include "base/PictureCache.h"
#include "common/TempDir.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <gtest/gtest.h>

using namespace pel;

TEST(PictureCache, DecodesAFileOnceAndSeesItChangeOrGo)
{
    clearPictureCache();
    test::TempDir tmp;
    // A PNG under a JPEG's name: read by its content.
    const QString arquivo = tmp.write("figura.jpg", test::pngBytes(8, 8, Qt::red));
    const QImage primeira = cachedPicture(arquivo);
    ASSERT_FALSE(primeira.isNull());
    EXPECT_EQ(primeira.pixelColor(0, 0), QColor(Qt::red));
    EXPECT_EQ(cachedPicture(arquivo).cacheKey(), primeira.cacheKey()); // not decoded again

    // Same size, new content: the modification time tells.
    tmp.write("figura.jpg", test::pngBytes(8, 8, Qt::blue));
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addSecs(5), QFileDevice::FileModificationTime));
    f.close();
    EXPECT_EQ(cachedPicture(arquivo).pixelColor(0, 0), QColor(Qt::blue));

    // A new size with the same time: the size tells.
    const QDateTime hora = QFileInfo(arquivo).lastModified();
    tmp.write("figura.jpg", test::pngBytes(9, 9, Qt::green));
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(hora, QFileDevice::FileModificationTime));
    f.close();
    EXPECT_EQ(cachedPicture(arquivo).pixelColor(0, 0), QColor(Qt::green));

    ASSERT_TRUE(QFile::remove(arquivo));
    EXPECT_TRUE(cachedPicture(arquivo).isNull());
    EXPECT_TRUE(cachedPicture(tmp.write("texto.jpg", "not a picture")).isNull());
}
