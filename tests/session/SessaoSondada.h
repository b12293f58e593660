#pragma once
// A student session whose program answers the window probe, as under the random-input test: the
// probe listens on a socket of the suite's own, asked with askProbe(caminho()).
#include "common/AskProbe.h"
#include "common/StudentSession.h"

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

private:
    static inline TempDir* sonda_ = nullptr;
};

} // namespace pel::test
