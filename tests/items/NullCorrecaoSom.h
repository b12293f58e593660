#pragma once
// A player's sound that does nothing for the correction: nothing plays, no icon is laid. The
// null hosts of the correction's tests hand it out as their somCorrecao(); a test overrides the
// members it watches.
#include "items/CorrecaoSom.h"

namespace pel::test {

class NullCorrecaoSom : public CorrecaoSom {
public:
    bool mediaPlaying() const override { return false; }
    void InterrompeAudio() override {}
    void TocaAudio(const QString&) override {}
    void CarregaVetAudResp() override {}
    void ColocaIconeDeSom(bool, qint16, qint16, const QString&, qint16, qint16, qint16, qint16, int, const QString&,
                          bool) override
    {
    }
    void CarregaAudioExercicio(qint16, qint16, const QString&, qint16, qint16, qint16, bool) override {}
    void CarregaSomObjeto(const QString&, int, const QString&, bool, bool) override {}
    int NumAudiosOP(int, int) override { return 0; }
    void setAudiosOp(int) override {}
    void LimpaObjetoMantido(const QString&, int) override {}
    void TocaAudioCheck(bool) override {}
};

} // namespace pel::test
