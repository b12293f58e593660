#pragma once
// What the correction object asks of the exercise player, in five small
// interfaces by concern: the marks and score labels, the toolbar, the
// messages, the screen (its canvas, focus, pointer and waits). The
// player also shares its public variables and the globals the correctors read
// and write (one plain record the player owns), its control arrays by name,
// the typed-answer status table, its text matcher and the print-object copy.
// Every member is pure: the player implements them all.
#include "base/Colors.h"
#include "core/EstadoCorrecaoCompartilhado.h"
#include "core/PosicaoAluno.h"
#include "correction/CorrecaoEmCurso.h"
#include "items/CorrecaoSom.h"
#include "scoreboard/RelogioSSB.h"

#include <QList>
#include <QString>

#include <array>

class QWidget;

namespace pel::db {
class Recordset;
}

namespace pel {

class ControlArrayBase;

// The correction status table of the typed answers: [column 1 to 8][row 1 to 50], the row
// being the answer box's index. Column 1 holds the box's try state: empty before its first
// judged try, "1" while a second try is open, "0" for the last try.
using TabelaStatusCorrecao = std::array<std::array<QString, 50 + 1>, 8 + 1>;

// Positions of the character error analysis: 1 to 800 (0 unused).
inline constexpr int kPosicoesAlinhadas = 800;

// The correction's state: what the items and the message box share (EstadoCorrecaoCompartilhado)
// and what only the correctors and the player read.
struct EstadoCorrecao : EstadoCorrecaoCompartilhado {
    // Public variables of the player window.
    int intItensCorretos = 0;     // right items of the current check
    bool Corrigindo = false;      // an ordering or matching screen is being corrected
    CorrecoesEmCurso correcoes;   // the corrections and checks under way
    // A correction runs; the items ignore input.
    bool blnCorrigindo() const { return correcoes.corrigindo(); }
    // Whether an answer is being judged: a toolbar command or an Enter made meanwhile waits.
    bool corrigindo() const { return correcoes.corrigindo() || correcoes.checando(); }
    QString Action;               // "Type" while the student types, else empty
    bool Aborted = false;         // the copy of the right option failed
    bool blnCopiaMS = false;      // a copy of the right option is expected
    bool blnNaoColocaFoco = false;
    bool blnNaoAtualizaBackColor = false;
    bool OldPreenchido = false;
    bool blnFimEL = false;
    bool blnReiniciaCaminhoIP = false;
    int intQtdMultiplaEscolha = 0; // option elements loaded on the screen

    // Shared globals.
    bool blnModoPontos = false;   // scored by points (true) or by count
    bool blnCorrecaoEmCurso = false;
    bool blnNavegacaoAtiva = false;
    QString strRespostasDigitadasBM; // the typed texts of an answer over several gaps, joined by "___"
    QString TextoResposta;        // the word selected in a word bank or placed by drag and drop
    int intDDSelecionado = 0;     // index of the selected bank word, 0 when none
    qint16 QuestaoDesvioErroDD = 0; // branch fixed by the first finally-wrong dropped word

    // The typed-answer correction.
    TabelaStatusCorrecao vetStatusCorrecao{}; // the status table: field 1..8, gap 1..50
    // The status table's reset: every cell emptied.
    void InitStatus() { vetStatusCorrecao = {}; }
    int IndTab = 0;               // row of the status table: the box being corrected
    qint16 TelaAtualNM = 0;       // the screen the status table was last started on
    QString RespGab;              // the key being compared
    int TamRespGab = 0;           // its length
    int TamRespAlu = 0;           // the length of the typed answer
    bool blnEnter = false;        // the check came by the Enter key
    bool blnCheckClicado = false; // the check came by the check button
    bool blnStatusAnt = false;    // toolbar buttons 1 and 4 before the check
    bool blnStatusPrx = false;
    bool blnMsgSemAtalhos = false;
    bool SomAcertoContResp = false;
    bool CorrigiuTrac = false;
    bool SomAcertoTrac = false;
    bool blnMostrouGabarito = false; // the key of a typed answer has been shown
    bool blnPiscando = false;        // a box blinks
    bool blnExibindoGabarito = false; // the key is being shown: no sounds until the next screen
    qint32 lngJanelaEstavaDesabilitada = 0;
    int intLacunaBM = 0;          // 0-based number of the gap being compared in a several-gap answer
    // The marked text of the last comparison ("#" where wrong) and "erro" at each error.
    std::array<QString, kPosicoesAlinhadas + 1> vetCaracteresAlinhados{};
    std::array<QString, kPosicoesAlinhadas + 1> vetTipoErroPosicao{};

    // The current control: an array of the player; the element's index is intIndiceObjeto.
    ControlArrayBase* objControleAtual = nullptr;
};

// The marks of the items, the option number labels and the section's score labels.
class CorrecaoMarcas {
public:
    virtual ~CorrecaoMarcas() = default;

    // Element pintIndiceObj of the check-mark array pobjCheck ("Check" or "Check1"): "A", "B"
    // or "C" from the outcome and the points.
    virtual void ColocaCheck(bool pblnAcerto, const QString& pobjCheck, int pintIndiceObj, float psngMaxPontos,
                             float psngPontosObtidos, bool pblnAcertoParcial) = 0;
    // Shows the right points against the section's total and the percentage; returns the
    // percentage's text.
    virtual QString ColocaPercent(float totCorretas, float percentual) = 0;
    // Recomputes the section's points and percentage into sngPontosCorretos and the score
    // labels, and sets blnModoPontos.
    virtual void ContaRespostas() = 0;
    // The chosen option marked wrong, the answer's right option neutral and closed.
    virtual void DisableClick(int index) = 0;
    // The same for a choice whose answer has follow-up boxes (AnswerToType, IndexAnswer: the
    // box's array and index): every option closed, and the right option shown in the boxes
    // unless the choice is corrected by "MS".
    virtual void DisableType(const QString& AnswerToType, int IndexAnswer, int SelOption) = 0;
    // The option number labels (NumeroME), by the option's index.
    virtual QString numberLabelCaption(int index) const = 0;
    virtual void setNumberLabelColor(int index, OleColor color) = 0;
    virtual void setNumberLabelEnabled(int index, bool enabled) = 0;
    // Shows the current box's wrong word in a moving label beside it.
    virtual void MoveWrongAnswer(int LoopResposta) = 0;
    // Whether the answer box of that index is listed among the boxes of the screen that
    // received a wrong dropped word (the first row of vetLabelsDD, entries 1 to 99).
    virtual bool lacunaComPalavraErrada(int indiceObjeto) const = 0;
    // Shows the right option of a choice over the answer boxes linked to its answer.
    virtual void CutOption(qint16 L, qint16 S, const QString& T, qint16 Q, qint16 B, qint16 E, qint16 R,
                           const QString& texto) = 0;
    // What the student typed into the answer's boxes, joined into one answer text.
    virtual QString MontaRespParticionada(qint16 L, qint16 S, const QString& T, qint16 Q, qint16 B, qint16 E,
                                          qint16 R, const QString& pOpCerta) = 0;
    // The typed box's colours after a try: inverted (green ground, white text) or back to the
    // typing colour, its text taken from column 2 of its status row.
    virtual void MudaCorConteudoResposta(int nIndObj, bool Inverso) = 0;
    virtual void TrataHighLightLacuna(int index) = 0;
    virtual void ZOrderLinhaCheck() = 0;
    // Strikes out (or back) the word-bank words that an answer over several gaps used.
    virtual void RiscaPalavraBM(qint16 L, qint16 S, const QString& T, qint16 Q, qint16 B, qint16 E, qint16 R,
                                bool pblnRisca) = 0;
};

// The toolbar's state labels, the rules that enable them and the writing-mode indicator.
class CorrecaoBarra {
public:
    virtual ~CorrecaoBarra() = default;

    virtual void setToolbarButtonEnabled(int button, bool enabled) = 0;
    virtual void DisableButtons() = 0;
    virtual void EnableButtons() = 0;
    virtual void AtualizaBarraExercicios() = 0;
    virtual void BotoesNavegacao(bool flag) = 0;
    virtual bool EnablePNF() = 0;
    virtual bool EnableNext() = 0;
    virtual bool EnableRTS() = 0;
    virtual bool EnableEraser() = 0;
    // The insert or overwrite indicator, blinking when asked; enables toolbar button 17.
    virtual void AtualizaModoEscrita(bool pblnOverwrite, bool pblnPisca) = 0;
    // The writing-mode button.
    virtual void setModoEscritaVisible(bool visible) = 0;
};

// The message line, the encouragement and the message boxes.
class CorrecaoMensagens {
public:
    virtual ~CorrecaoMensagens() = default;

    virtual void SelecionaMsgEstimulo(qint16 L, qint16 S, const QString& T, qint16 Q) = 0;
    virtual void ExibeMsgEstimulo() = 0;
    // The follow-up line after a correction, in the player's message line.
    virtual void ExibeMsgCorrecao() = 0;
    // The program's message box: a ready text, box type, font size, catalogue, modal.
    virtual void MostraMensagem(const QString& texto, int tipoCaixa, int tamanhoFonte, int catalogo, bool modal) = 0;
    // The same box with a formatted text (the explanation of a typed answer's errors).
    virtual void MostraMensagemFormatada(const QString& texto, const QString& rtf, int tipoCaixa, int tamanhoFonte,
                                         int catalogo, bool modal) = 0;
    // A plain message box (the author's check of a gap without its mark).
    virtual void MsgBox(const QString& texto, int estilo, const QString& titulo) = 0;
};

// The screen: its scroll areas and objects, the focus, the pointer and the window, and the
// waits of a correction.
class CorrecaoTela {
public:
    virtual ~CorrecaoTela() = default;

    // Every ScrollBox1 element (1 to Count - 1).
    virtual void setScrollBoxesEnabled(bool enabled) = 0;
    // The window's pointer: 11 hourglass, 1 arrow.
    virtual void setMousePointer(int pointer) = 0;
    // True while the screen still holds an item to answer or to correct.
    virtual bool TemExToCheck() = 0;
    // The focus on the first item of the screen that waits for an answer.
    virtual void SetFocusObj() = 0;
    // Gives the focus to the window's hidden focus button when it is enabled and the window shown.
    virtual void focoCommand1() = 0;
    // Lays the ordering and matching items out again.
    virtual void Organize_Click() = 0;
    virtual void RefreshObjetos() = 0;
    virtual void SelecionaObjResposta() = 0;
    // Frees the mouse pointer over the whole screen.
    virtual void LiberaCursor() = 0;
    // Enables the exercise window again after a typed-answer check; the old state.
    virtual qint32 EnableWindow(bool enable) = 0;
    // Lets pending window events run.
    virtual void DoEvents() = 0;
    // A pause that lets no input through (the flash of a wrong dropped word).
    virtual void Pausa(int ms) = 0;
    // Waits that many seconds, letting window events run.
    virtual void TimeInterval(float seconds) = 0;
    // The Menu command's leave for the lesson menu is under way.
    virtual bool blnSaindoParaMenu() const = 0;
};

// What the close of a timed test asks of the player beyond the above: its clock, the message
// line, the column layout and the section's free-only test.
class CorrecaoTeste {
public:
    virtual ~CorrecaoTeste() = default;

    // The test's clock: its two timers, the student's time and whether it runs.
    virtual RelogioSSB& relogioTeste() = 0;
    // The player's note of where a command came from (CameFrom) emptied.
    virtual void limpaOrigemComando() = 0;
    // The statement audio stops starting by itself on this section's screens.
    virtual void setTocaEnunciadoAuto(bool toca) = 0;
    // Where the student is: the section's last question, whether a section is free throughout.
    virtual const PosicaoAluno& posicaoAluno() const = 0;
    // Lays the matching columns of the screen out again.
    virtual void OrganizaColunas() = 0;
    // The player's message line.
    virtual void ColocaMsg(QString pstrMsg, bool pblnEfeito) = 0;
    // The matching sources and targets loaded on the screen.
    virtual int quantidadeOrigens() const = 0;
    virtual int quantidadeDestinos() const = 0;
};

class CorrecaoHost : public CorrecaoMarcas,
                     public CorrecaoBarra,
                     public CorrecaoMensagens,
                     public CorrecaoTela,
                     public CorrecaoTeste {
public:
    ~CorrecaoHost() override = default;

    virtual EstadoCorrecao& estado() = 0;
    // The sound of the correction: the player's sound part and its icons.
    virtual CorrecaoSom& somCorrecao() = 0;
    // The player's control array of that name, or nullptr when it has none.
    virtual ControlArrayBase* controlArray(const QString& name) const = 0;

    // The screen's text matcher: 0 when a row of the recordset matches (left on it), -1 when
    // none does.
    virtual qint16 NoMatch(db::Recordset& tabela, const QString& campo, const QString& conteudo,
                           bool blnInicioFrase) = 0;

    // The workbook printing's copy of one print object and its page from the lesson database
    // into the student's, run after each print link the recorder adds.
    virtual void GravarObjetosImp(qint16 CodPagObj, const QString& NomeObjImp, qint16 IndiceObjImp) = 0;
};

} // namespace pel
