#pragma once
// The part of the correction's state that the answer items and the message box read and write
// themselves: the gap line's correction leaves its outcome, its points and its copy and pending
// flags here, a word of the bank reads the current correction mode, and the message box notes
// that a toolbar click stands behind it. It lives this low so that they reach it through their
// host's estado(); the correction's whole state (EstadoCorrecao) extends it.
#include <QList>
#include <QString>
#include <QtGlobal>

namespace pel {

struct EstadoCorrecaoCompartilhado {
    float PontosResposta = 0;     // points of the answer being corrected
    qint16 QuestaoDesvio = 0;     // question to branch to
    QString strModoCorrecaoAtual; // correction mode of the current item
    float sngPontosCorretos = 0;  // the section's points of right answers
    QList<qint16> vetQuestoesIP{0}; // questions passed in a branching section; entry 0 a placeholder
    QString strRespostaDigitada;
    bool CameFromBox = false;     // the action came from an answer box
    int intIndiceObjeto = 0;      // the current control's index (EstadoCorrecao::objControleAtual)

    float sngPercentItem = 0;     // percentage of the box
    float sngPtsSecao = 0;
    QString strPercentualSecao;
    bool blnLacunaTodaCorrigida = false;
    bool blnLacunaComTexto = false;
    bool TempClickBarra = false;  // a toolbar click is being handled
    bool DontUpdateCameFrom = false;
    bool blnAguardaCopia = false;     // a gap line's right answers were shown and must be copied
    bool blnCorrecaoPendente = false; // a gap line's try waits for its final outcome
};

} // namespace pel
