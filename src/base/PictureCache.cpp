/*
 * Decodes picture files on request and keeps the images in one table shared by all callers, keyed
 * by host path. The file's current stamp decides whether a kept image is returned, dropped or
 * decoded anew. The byte total must follow each insertion and removal, because eviction relies on
 * it.
 */
#include "base/PictureCache.h"

#include "base/FileStamp.h"

#include <QHash>
#include <QImageReader>

namespace pel {

namespace {

// Enough for the pictures of a few screens; a course picture is a few hundred kilobytes.
constexpr qint64 kLimiteBytes = 24 * 1024 * 1024;

struct Guardada {
    FileStamp marca;
    QImage figura;
    quint64 uso = 0; // when it was last asked for
};

struct Cache {
    QHash<QString, Guardada> figuras;
    qint64 bytes = 0;
    quint64 relogio = 0;

    void retira(QHash<QString, Guardada>::iterator it)
    {
        bytes -= it->figura.sizeInBytes();
        figuras.erase(it);
    }

    void respeitaLimite()
    {
        // The last entry stays even when it alone exceeds the limit, so a picture just added is
        // not evicted at once.
        while (bytes > kLimiteBytes && figuras.size() > 1) {
            auto antiga = figuras.begin();
            for (auto it = figuras.begin(); it != figuras.end(); ++it)
                if (it->uso < antiga->uso)
                    antiga = it;
            retira(antiga);
        }
    }
};

Cache& cache()
{
    static Cache c;
    return c;
}

} // namespace

QImage cachedPicture(const QString& hostPath)
{
    Cache& c = cache();
    // Taken before decoding: if the file changes during the read, the kept stamp is the older one
    // and the next request decodes again.
    const FileStamp marca = FileStamp::of(hostPath);
    auto it = c.figuras.find(hostPath);
    if (!marca.isFile()) {
        if (it != c.figuras.end())
            c.retira(it);
        return {};
    }
    if (it != c.figuras.end() && it->marca == marca) {
        it->uso = ++c.relogio;
        return it->figura;
    }
    if (it != c.figuras.end())
        c.retira(it);
    QImageReader reader(hostPath);
    reader.setDecideFormatFromContent(true);
    const QImage figura = reader.read();
    if (figura.isNull())
        return {};
    c.figuras.insert(hostPath, Guardada{marca, figura, ++c.relogio});
    c.bytes += figura.sizeInBytes();
    c.respeitaLimite();
    return figura;
}

void clearPictureCache()
{
    cache() = Cache{};
}

} // namespace pel
