#include "MediaJobs.h"

#include "MediaFiles.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QThread>

#include <algorithm>
#include <cstdio>

namespace pel::mkcourse {

namespace {

// Copies a file to a path whose folder may not exist yet, over what is there.
bool copyOver(const QString& from, const QString& to)
{
    QDir().mkpath(QFileInfo(to).absolutePath());
    QFile::remove(to);
    return QFile::copy(from, to);
}

// Makes the recipe's file at hostPath, or copies it from the cache where an earlier run left it.
// Runs of the generator side by side take the recipe's lock in turn, so the first records it and
// the others copy it; a file enters the cache under its name only whole.
bool makeThroughCache(const QString& cached, const std::function<bool(const QString&)>& make, const QString& hostPath)
{
    QLockFile lock(cached + QStringLiteral(".lock"));
    lock.setStaleLockTime(0); // a lock stays with its holder while it records, however long
    if (!lock.lock())
        return make(hostPath);
    if (QFileInfo::exists(cached) && copyOver(cached, hostPath))
        return true;
    if (!make(hostPath))
        return false;
    const QString partial = cached + QStringLiteral(".partial");
    if (!copyOver(hostPath, partial) || !QFile::rename(partial, cached))
        QFile::remove(partial); // the course is made all the same; the next run records it again
    return true;
}

} // namespace

MediaJobs::MediaJobs()
    : MediaJobs(qEnvironmentVariable("PELMARIN_MEDIA_CACHE"))
{
}

MediaJobs::MediaJobs(const QString& cacheFolder)
    : cache_(cacheFolder)
{
    if (!cache_.isEmpty() && !QDir().mkpath(cache_))
        cache_.clear();
    // Each tool runs on one thread of its own; a few at once fill a small machine without
    // starving the rest of a build that runs beside the generator.
    pool_.setMaxThreadCount(std::clamp(QThread::idealThreadCount() / 2, 1, 4));
}

MediaJobs::~MediaJobs()
{
    pool_.waitForDone();
}

void MediaJobs::add(const QString& key, std::function<bool(const QString&)> make, const QString& hostPath)
{
    std::shared_ptr<Recipe>& recipe = recipes_[key];
    if (!recipe)
        recipe = std::make_shared<Recipe>();
    recipe->files << hostPath;
    if (recipe->files.size() > 1)
        return;
    // The worker gets its own copy of the path: the list grows on this thread meanwhile.
    if (cache_.isEmpty()) {
        pool_.start([recipe, make = std::move(make), hostPath] { recipe->made = make(hostPath); });
        return;
    }
    const QString cached =
        cache_ + QLatin1Char('/') + QString::fromLatin1(QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha1).toHex());
    pool_.start([recipe, make = std::move(make), hostPath, cached] { recipe->made = makeThroughCache(cached, make, hostPath); });
}

void MediaJobs::speech(const QString& text, const QString& voice, const QString& hostPath)
{
    add(QStringLiteral("speech|%1|%2").arg(voice, text),
        [text, voice](const QString& path) { return media::makeSpeechMp3(text, voice, path); }, hostPath);
}

void MediaJobs::video(int seconds, const QString& hostPath)
{
    add(QStringLiteral("video|%1").arg(seconds),
        [seconds](const QString& path) { return media::makeTestVideo(path, seconds); }, hostPath);
}

bool MediaJobs::finish()
{
    pool_.waitForDone();
    bool ok = true;
    int copies = 0;
    for (const auto& recipe : std::as_const(recipes_)) {
        if (!recipe->made) {
            std::fprintf(stderr, "mkcourse: could not make %s\n", qPrintable(recipe->files.first()));
            ok = false;
            continue;
        }
        for (qsizetype i = 1; i < recipe->files.size(); ++i) {
            const QString& copy = recipe->files[i];
            QDir().mkpath(QFileInfo(copy).absolutePath());
            QFile::remove(copy);
            if (!QFile::copy(recipe->files.first(), copy)) {
                std::fprintf(stderr, "mkcourse: could not copy to %s\n", qPrintable(copy));
                ok = false;
            }
            ++copies;
        }
    }
    std::fprintf(stderr, "mkcourse: %d sound and video files made (%d recorded, %d at a time; %d copied)\n",
                 int(recipes_.size()) + copies, int(recipes_.size()), pool_.maxThreadCount(), copies);
    recipes_.clear();
    return ok;
}

} // namespace pel::mkcourse
