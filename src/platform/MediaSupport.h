#pragma once
// What the media engine of this machine can decode: the course needs MP3 sound for
// every screen and a video decoder for its animations and videos.
#include <QByteArray>
#include <QtGlobal>

namespace pel {

// Has the engine, once it starts in this process, decode MP3 with its MP3 decoder rather than
// with the general decoder collection, which ranks the same and wins on its name: loading that
// collection brings a hundred libraries and some 0.15 s of processor to every start that plays a
// sound. A rank the environment already gives either decoder is kept. Called before the engine
// starts (the start of main); inline, so that every test program calls it without linking the
// engine's side.
inline void preferMp3Decoder()
{
    // The engine reads its rank changes in order, so the user's own, after ours, win.
    const QByteArray own = qgetenv("GST_PLUGIN_FEATURE_RANK");
    QByteArray ranks = "mpg123audiodec:SECONDARY";
    if (!own.isEmpty())
        ranks += ',' + own;
    qputenv("GST_PLUGIN_FEATURE_RANK", ranks);
}

bool canDecodeMp3();
bool canDecodeVideo();

// The version our animation player reports to the program's check, in the old form
// (major version in the upper 16 bits): high enough when it can play, 0 when it cannot.
int animationPlayerVersion();

} // namespace pel
