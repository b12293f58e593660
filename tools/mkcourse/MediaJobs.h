#pragma once
// The course's media files that outside tools make (speech, test videos): each distinct recipe
// is made once, several at a time in worker threads while the generator goes on painting, and
// copied at the end to every further file that asks for the same.
//
// With PELMARIN_MEDIA_CACHE naming a folder, a recipe made once is kept there and copied from there
// by every later run: a test run writes the sample course in several variants and the book's
// recordings for a test, each the same recordings. The build empties that folder whenever the
// generator changes, so what a run copies is what it would have made.
#include <QMap>
#include <QString>
#include <QStringList>
#include <QThreadPool>

#include <functional>
#include <memory>

namespace pel::mkcourse {

class MediaJobs {
public:
    MediaJobs(); // keeps recipes in PELMARIN_MEDIA_CACHE when that names a folder
    explicit MediaJobs(const QString& cacheFolder); // keeps them there; empty for nowhere
    ~MediaJobs();
    MediaJobs(const MediaJobs&) = delete;
    MediaJobs& operator=(const MediaJobs&) = delete;

    // Each call returns at once: a new recipe starts in the background, a known one only adds
    // a file to copy it to.
    // Text spoken in an espeak-ng voice ("en", "pt", ...), as an MP3 file.
    void speech(const QString& text, const QString& voice, const QString& hostPath);
    // A moving test picture with a tone, of the given length in seconds.
    void video(int seconds, const QString& hostPath);

    // Waits for them, copies each to its further files and says on standard error what was made.
    // True when every file was made.
    bool finish();

private:
    struct Recipe {
        QStringList files; // the first is made, the rest are copies of it
        bool made = false; // written by its worker, read after the pool is done
    };
    void add(const QString& key, std::function<bool(const QString&)> make, const QString& hostPath);

    QMap<QString, std::shared_ptr<Recipe>> recipes_; // by recipe, so the order never depends on a hash
    QString cache_; // the folder of recipes made by earlier runs; empty for none
    QThreadPool pool_;
};

} // namespace pel::mkcourse
