#include "base/PictureCache.h"

#include <QFile>
#include <QHash>
#include <QImageReader>

#include <sys/stat.h>

namespace pel {

namespace {

// Enough for the pictures of a few screens; a course picture is a few hundred kilobytes.
constexpr qint64 kLimiteBytes = 24 * 1024 * 1024;

struct Guardada {
    timespec alterada{};
    qint64 tamanho = 0;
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
    // The file's own status, not a file-information object: its times come converted to local
    // time, which asks for the time zone on every call.
    struct stat info {};
    const bool isFile = ::stat(QFile::encodeName(hostPath).constData(), &info) == 0 && S_ISREG(info.st_mode);
    auto it = c.figuras.find(hostPath);
    if (!isFile) {
        if (it != c.figuras.end())
            c.retira(it);
        return {};
    }
    const timespec alterada = info.st_mtim;
    const qint64 tamanho = info.st_size;
    if (it != c.figuras.end() && it->alterada.tv_sec == alterada.tv_sec && it->alterada.tv_nsec == alterada.tv_nsec
        && it->tamanho == tamanho) {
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
    c.figuras.insert(hostPath, Guardada{alterada, tamanho, figura, ++c.relogio});
    c.bytes += figura.sizeInBytes();
    c.respeitaLimite();
    return figura;
}

void clearPictureCache()
{
    cache() = Cache{};
}

} // namespace pel
