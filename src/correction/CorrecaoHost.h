#pragma once
// What the correction object asks of the exercise player: the player's public
// variables and the shared globals the correctors read and write (one plain
// record the player owns), its control arrays by name, and the player's
// routines for marks, score labels, toolbar, focus, messages and sound. The
// routines do nothing by default, so a player that lacks one still corrects.
#include "base/Colors.h"

#include <QList>
#include <QString>

class QWidget;

namespace pel::db {
class Recordset;
}

namespace pel {

class ControlArrayBase;

struct EstadoCorrecao {
    // Public variables of the player window.
    int intItensCorretos = 0;     // right items of the current check
    bool Corrigindo = false;      // an ordering or matching screen is being corrected
    bool blnCorrigindo = false;   // a correction runs; the items ignore input
    float PontosResposta = 0;     // points of the answer being corrected
    qint16 QuestaoDesvio = 0;     // question to branch to
    QString Action;               // "Type" while the student types, else empty
    bool Aborted = false;         // the copy of the right option failed
    bool blnCopiaMS = false;      // a copy of the right option is expected
    bool blnNaoColocaFoco = false;
    bool blnNaoAtualizaBackColor = false;
    bool OldPreenchido = false;
    bool blnFimEL = false;
    QString strModoCorrecaoAtual; // correction mode of the current item
    bool blnReiniciaCaminhoIP = false;
    int intQtdMultiplaEscolha = 0; // option elements loaded on the screen

    // Shared globals.
    float sngPontosCorretos = 0;  // the section's points of right answers
    bool blnModoPontos = false;   // scored by points (true) or by count
    bool blnCorrecaoEmCurso = false;
    bool blnNavegacaoAtiva = false;
    QList<qint16> vetQuestoesIP{0}; // questions passed in a branching section; entry 0 a placeholder
    QString strRespostaDigitada;
    QString strRespostasDigitadasBM; // the typed texts of an answer over several gaps, joined by "___"
    QString TextoResposta;        // the word selected in a word bank or placed by drag and drop
    int intDDSelecionado = 0;     // index of the selected bank word, 0 when none
    qint16 QuestaoDesvioErroDD = 0; // branch fixed by the first finally-wrong dropped word
    bool CameFromBox = false;     // the action came from an answer box

    // The current control: an array of the player and the element's index.
    ControlArrayBase* objControleAtual = nullptr;
    int intIndiceObjeto = 0;
};

class CorrecaoHost {
public:
    virtual ~CorrecaoHost() = default;

    virtual EstadoCorrecao& estado() = 0;
    // The player's control array of that name, or nullptr when it has none.
    virtual ControlArrayBase* controlArray(const QString& name) const = 0;

    // The option number labels (NumeroME), by the option's index.
    virtual QString numberLabelCaption(int index) const { return {}; }
    virtual void setNumberLabelColor(int index, OleColor color) {}
    virtual void setNumberLabelEnabled(int index, bool enabled) {}

    // Toolbar state labels and the rules that enable them.
    virtual void setToolbarButtonEnabled(int button, bool enabled) {}
    virtual void DisableButtons() {}
    virtual void EnableButtons() {}
    virtual void AtualizaBarraExercicios() {}
    virtual void BotoesNavegacao(bool flag) {}
    virtual bool EnablePNF() { return false; }
    virtual bool EnableNext() { return false; }
    virtual bool EnableRTS() { return false; }
    virtual bool EnableEraser() { return false; }
    virtual qint16 UltimaQuestao() { return 0; }

    // Every ScrollBox1 element (1 to Count - 1); the writing-mode button; the mouse pointer.
    virtual void setScrollBoxesEnabled(bool enabled) {}
    virtual void setModoEscritaVisible(bool visible) {}
    virtual void setMousePointer(int pointer) {}
    // Lets pending window events run.
    virtual void DoEvents();

    // Sound: the shared player, the audio entry point and the sound icons.
    virtual bool mediaPlaying() const { return false; }
    virtual void InterrompeAudio() {}
    virtual void TocaAudio(const QString& path) {}
    virtual void CarregaVetAudResp() {}
    virtual void ColocaIconeDeSom(bool pblnExCorrigido, qint16 L, qint16 S, const QString& T, qint16 Q, qint16 B,
                                  qint16 E, qint16 R, int pintIndice, const QString& pstrNomeObjeto,
                                  bool pblnResposta)
    {
    }
    virtual void CarregaAudioExercicio(qint16 L, qint16 S, const QString& T, qint16 Q, qint16 B, qint16 E,
                                       bool pblnTocaAudio)
    {
    }

    // Marks, score labels and messages.
    virtual QString ColocaPercent(float totCorretas, float percentual) { return {}; }
    virtual void DisableClick(int index) {}
    virtual void SelecionaMsgEstimulo(qint16 L, qint16 S, const QString& T, qint16 Q) {}
    virtual void ExibeMsgEstimulo() {}
    virtual bool TemExToCheck() { return false; }
    virtual void ExibeMsgCorrecao() {}
    virtual void SetFocusObj() {}
    virtual void Organize_Click() {}
    // Element index of the check-mark array: "A", "B" or "C" from the outcome and the points.
    virtual void ColocaCheck(bool pblnAcerto, const QString& pobjCheck, int pintIndiceObj, float psngMaxPontos,
                             float psngPontosObtidos, bool pblnAcertoParcial)
    {
    }
    // Shows the current box's wrong word in a moving label beside it.
    virtual void MoveWrongAnswer(int LoopResposta) {}
    // Whether the answer box of that index is listed among the boxes of the screen that
    // received a wrong dropped word (the first row of vetLabelsDD, entries 1 to 99).
    virtual bool lacunaComPalavraErrada(int indiceObjeto) const { return false; }
    // Shows the right option of a choice over the answer boxes linked to its answer.
    virtual void CutOption(qint16 L, qint16 S, const QString& T, qint16 Q, qint16 B, qint16 E, qint16 R,
                           const QString& texto)
    {
    }
    virtual void RefreshObjetos() {}
    virtual void SelecionaObjResposta() {}
    virtual void LiberaCursor() {}
    virtual void MostraMensagem(const QString& texto, int tipoCaixa, int tamanhoFonte, int catalogo, bool modal) {}
    // Gives the focus to the window's hidden focus button when it is enabled and the window shown.
    virtual void focoCommand1() {}
    // A pause that lets no window event run (the flash of a wrong dropped word).
    virtual void Pausa(int ms);

    // The screen's text matcher: 0 when a row of the recordset matches (left on it), -1 when
    // none does. The default compares with line breaks taken as blanks; the player adds its
    // rules for bracketed parts, the name placeholder and sentence starts.
    virtual int NoMatch(db::Recordset& tabela, const QString& campo, const QString& conteudo, bool blnInicioFrase);

    // The workbook printing's copy of one print object and its page from the lesson database
    // into the student's, run after each print link the recorder adds.
    virtual void GravarObjetosImp(qint16 CodPagObj, const QString& NomeObjImp, qint16 IndiceObjImp) {}
};

} // namespace pel
