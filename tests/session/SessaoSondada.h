#pragma once
// A student session whose program answers the window probe, as under the random-input test: the
// probe listens on a socket of the suite's own, asked with askProbe(caminho()).
#include "common/AskProbe.h"
#include "common/StudentSession.h"

#include "MediaFiles.h"

#include "widgets/WindowProbe.h"

namespace pel::test {

class SessaoSondada : public StudentSession {
protected:
    static void SetUpTestSuite()
    {
        StudentSession::SetUpTestSuite();
        sonda_ = new TempDir;
        qputenv("PELMARIN_PROBE", caminho().toLocal8Bit());
        startWindowProbe();
        qunsetenv("PELMARIN_PROBE");
    }
    static void TearDownTestSuite()
    {
        delete sonda_;
        sonda_ = nullptr;
        StudentSession::TearDownTestSuite();
    }
    static QString caminho() { return sonda_->path() + QStringLiteral("/probe.socket"); }
    // The opening's sound test finds the device usable, and a check's "right" and "wrong" last
    // long enough for the probe to be asked, or a click to come, while they play.
    static void sonsDeCorrecaoLongos()
    {
        const QString d = curso->file(QStringLiteral("d"));
        for (const char* som : {"Abertura.mp3", "Check.mp3", "Error.mp3"})
            ASSERT_TRUE(media::makeToneMp3(700, d + "/SOM/SISTEMA/" + som)) << som;
    }

private:
    static inline TempDir* sonda_ = nullptr;
};

} // namespace pel::test
