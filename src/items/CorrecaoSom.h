#pragma once
// What the correction of answers (the correctors and the gap line's own) asks of the player's
// sound: the shared player, the audio entry point, the sound icons of the corrected objects and
// the sounds of a judged answer. The player's sound implements it; the correction reaches it
// through its host's somCorrecao().
#include <QString>
#include <QtGlobal>

namespace pel {

class CorrecaoSom {
public:
    virtual ~CorrecaoSom() = default;

    virtual bool mediaPlaying() const = 0;
    virtual void InterrompeAudio() = 0;
    virtual void TocaAudio(const QString& path) = 0;
    virtual void CarregaVetAudResp() = 0;
    virtual void ColocaIconeDeSom(bool pblnExCorrigido, qint16 L, qint16 S, const QString& T, qint16 Q, qint16 B,
                                  qint16 E, qint16 R, int pintIndice, const QString& pstrNomeObjeto,
                                  bool pblnResposta) = 0;
    virtual void CarregaAudioExercicio(qint16 L, qint16 S, const QString& T, qint16 Q, qint16 B, qint16 E,
                                       bool pblnTocaAudio) = 0;
    // Makes one object audible: an item's own sound and lock, or a sound label over it (audio " ":
    // a label without sound).
    virtual void CarregaSomObjeto(const QString& nome, int indice, const QString& audio, bool refaz,
                                  bool corrigido) = 0;
    // How many answers of that exercise on that screen have a chosen option with a sound, and the
    // player's note of it that the icon routines read.
    virtual int NumAudiosOP(int tela, int exercicio) = 0;
    virtual void setAudiosOp(int quantos) = 0;
    // An answered control kept as it is but no longer listened to: its label loses its sound, its
    // own audio goes off and its mode follows its kind.
    virtual void LimpaObjetoMantido(const QString& nome, int indice) = 0;
    // The right or wrong sound of a judged answer from the program's sound folder, when the file
    // is there; it ends a navigation's hold on the sound.
    virtual void TocaAudioCheck(bool pblnAcerto) = 0;
};

} // namespace pel
