#pragma once
// The application every benchmark program starts with: offscreen at 96 dots per inch, as the
// session tests draw, in a runtime folder of its own taken before anything of the program runs.
#include "RuntimeFolder.h"

#include "platform/AllocatorHeaps.h"
#include "platform/MediaSupport.h"

#include <QApplication>

namespace pel::bench {

class Aplicacao : public QApplication {
public:
    Aplicacao(int& argc, char** argv) : QApplication(prepara(argc), argv) {}

private:
    static int& prepara(int& argc)
    {
        // The allocator set up as the program sets it, whose memory the benchmarks measure.
        shareAllocatorHeaps();
        // The media engine's decoders chosen as the program chooses them.
        preferMp3Decoder();
        qputenv("QT_QPA_PLATFORM", "offscreen");
        qputenv("QT_FONT_DPI", "96");
        runtimeProprio();
        return argc;
    }
};

} // namespace pel::bench
