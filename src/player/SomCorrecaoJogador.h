#pragma once
// The player's side of what the correction asks of its sound (CorrecaoSom): the shared player and
// the play lists are the sound part's (AudioExercicio), the icons and the sounds of a corrected
// exercise the sound icons' (SonsCorrecao). The icons the correction asks for, and the sounds
// after a correction, have their own error handler here: an error ends them quietly and what was
// set stays, while the icons' own routines let an error end the whole of what they were doing.
#include "items/CorrecaoSom.h"

#include <QObject>

namespace pel {

class AudioExercicio;
class SonsCorrecao;

class SomCorrecaoJogador : public QObject, public CorrecaoSom {
public:
    SomCorrecaoJogador(QObject* pai, AudioExercicio& audio, SonsCorrecao& sons);

    bool mediaPlaying() const override;
    void InterrompeAudio() override;
    void TocaAudio(const QString& path) override;
    void CarregaVetAudResp() override;
    void ColocaIconeDeSom(bool pblnExCorrigido, qint16 L, qint16 S, const QString& T, qint16 Q, qint16 B, qint16 E,
                          qint16 R, int pintIndice, const QString& pstrNomeObjeto, bool pblnResposta) override;
    void CarregaAudioExercicio(qint16 L, qint16 S, const QString& T, qint16 Q, qint16 B, qint16 E,
                               bool pblnTocaAudio) override;
    void CarregaSomObjeto(const QString& nome, int indice, const QString& audio, bool refaz, bool corrigido) override;
    int NumAudiosOP(int tela, int exercicio) override;
    void setAudiosOp(int quantos) override;
    void LimpaObjetoMantido(const QString& nome, int indice) override;
    void TocaAudioCheck(bool pblnAcerto) override;

private:
    AudioExercicio& audio_;
    SonsCorrecao& sons_;
};

} // namespace pel
