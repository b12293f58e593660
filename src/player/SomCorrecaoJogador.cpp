/*
 * Passes the correction's sound requests on to two objects it borrows: one plays sounds and keeps
 * the play lists, the other sets icons and exercise sounds. It keeps no state of its own, so each
 * answer reflects what those objects hold at that moment. Both must be built before it, as
 * ligaAudio does, and stay alive as long as it is used.
 */
#include "player/SomCorrecaoJogador.h"

#include "base/Error.h"
#include "player/AudioExercicio.h"
#include "player/SonsCorrecao.h"

#include <QDebug>

namespace pel {

SomCorrecaoJogador::SomCorrecaoJogador(QObject* pai, AudioExercicio& audio, SonsCorrecao& sons)
    : QObject(pai), audio_(audio), sons_(sons)
{
}

bool SomCorrecaoJogador::mediaPlaying() const
{
    // State 2 alone counts as playing; every other state answers false.
    return audio_.MediaState() == 2;
}
void SomCorrecaoJogador::InterrompeAudio()
{
    audio_.InterrompeAudio();
}
void SomCorrecaoJogador::TocaAudio(const QString& path)
{
    audio_.TocaAudio(path);
}
void SomCorrecaoJogador::CarregaVetAudResp()
{
    audio_.CarregaVetAudResp();
}

void SomCorrecaoJogador::ColocaIconeDeSom(bool pblnExCorrigido, qint16 L, qint16 S, const QString& T, qint16 Q,
                                          qint16 B, qint16 E, qint16 R, int pintIndice,
                                          const QString& pstrNomeObjeto, bool pblnResposta)
{
    // An Error stops here with a log line, so the correction that asked goes on; other exception
    // types still pass through.
    try {
        sons_.ColocaIconeDeSom(pblnExCorrigido, L, S, T, Q, B, E, R, pintIndice, pstrNomeObjeto, pblnResposta);
    } catch (const Error& e) {
        qWarning().noquote() << "sound icons not set:" << e.what();
    }
}
void SomCorrecaoJogador::CarregaAudioExercicio(qint16 L, qint16 S, const QString& T, qint16 Q, qint16 B, qint16 E,
                                               bool)
{
    try {
        sons_.CarregaAudioExercicio(L, S, T, Q, B, E);
    } catch (const Error& e) {
        qWarning().noquote() << "sounds after the correction not set:" << e.what();
    }
}
void SomCorrecaoJogador::CarregaSomObjeto(const QString& nome, int indice, const QString& audio, bool refaz,
                                          bool corrigido)
{
    // No handler here: an Error thrown while setting this object's sound reaches the caller.
    sons_.CarregaSomObjeto(nome, indice, audio, refaz, corrigido);
}
int SomCorrecaoJogador::NumAudiosOP(int tela, int exercicio)
{
    return sons_.NumAudiosOP(tela, exercicio);
}
void SomCorrecaoJogador::setAudiosOp(int quantos)
{
    // Overwrites the count held by the icons' object, not adding to it.
    sons_.intAudiosOp = quantos;
}
void SomCorrecaoJogador::LimpaObjetoMantido(const QString& nome, int indice)
{
    sons_.LimpaObjetoMantido(nome, indice);
}
void SomCorrecaoJogador::TocaAudioCheck(bool pblnAcerto)
{
    sons_.TocaAudioCheck(pblnAcerto);
}

} // namespace pel
