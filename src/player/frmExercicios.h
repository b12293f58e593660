#pragma once
// The exercise player: one window that shows one screen of an exercise section
// at a time. A screen is described by the rows of the lesson database's
// Objetos table; the screen builder (CarregarObjetos) turns each row into an
// element of the indexed control collection that the row names, and the
// take-down (LimparTela, LimparObjetosQuestao) unloads them again.
//
// The window is the host of the item controls, the scrolling canvas and the
// correction object.
#include "base/Colors.h"
#include "base/Timer.h"
#include "canvas/Linha.h"
#include "canvas/ObjCheck.h"
#include "canvas/ScrollBox.h"
#include "canvas/ScrollBoxHost.h"
#include "canvas/ctlModoEscrita.h"
#include "canvas/ctlSliderEQ.h"
#include "core/MostraMensagem.h"
#include "core/WindowUtilities.h"
#include "correction/CorrecaoHost.h"
#include "items/ConteudoResposta.h"
#include "items/ControlArray.h"
#include "items/DragDropOrigem.h"
#include "items/ItemHost.h"
#include "items/MovLabel.h"
#include "items/MultiplaEscolha.h"
#include "items/ObjetoTexto.h"
#include "items/OrdenacaoDestino.h"
#include "items/OrdenacaoOrigem.h"
#include "items/OrdenacaoSimples.h"
#include "items/Tracejado.h"
#include "items/TracejadoCorrecaoHost.h"
#include "items/TracejadoHost.h"
#include "items/TrueFalse.h"
#include "widgets/FxControls.h"
#include "player/AparenciaCorrigida.h"
#include "player/BarraExercicios.h"
#include "player/Borracha.h"
#include "player/EntradaLacunas.h"
#include "player/FocoDesligado.h"
#include "player/ModExercicios.h"
#include "player/ObjetosVirtuais.h"
#include "player/ObjetosTela.h"
#include "player/RelogioTeste.h"
#include "player/RespostasGuardadas.h"
#include "player/SelecaoOrigem.h"
#include "player/PassosSecao.h"
#include "player/PontuacaoSecao.h"
#include "player/TelasSecao.h"
#include "scoreboard/HostSSB.h"

#include <QDateTime>
#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QPushButton>
#include <QSet>
#include <QWidget>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace pel {

class App;
class AudioExercicio;
class SonsCorrecao;
class SomCorrecaoJogador;
class Correcao;
class MenuJogador;
class RichLabel;

namespace db {
class Recordset;
}

class frmExercicios : public QWidget,
                      public ItemHost,
                      public TextItemHost,
                      public TracejadoHost,
                      public DragDropHost,
                      public ScrollBoxHost,
                      public CorrecaoHost,
                      public TracejadoCorrecaoHost,
                      public ServicosMensagemExercicios,
                      public JogadorSSB,
                      public AreaBarraExercicios {
    Q_OBJECT
    // Read by the menu's sweep of left-over players, which leaves a window in its load alone.
    Q_PROPERTY(bool emCarga READ emCarga)

public:
    static QString formName() { return QStringLiteral("frmExercicios"); }
    // The active-screen name the player sets.
    static QString formAtivo() { return QStringLiteral("FrmExercicios"); }

    // Builds the window and runs its load on App::current()'s current section and screen, as a
    // window loaded by name does.
    frmExercicios();
    // Builds the window with the section-opening state the menu set; the caller runs the load.
    frmExercicios(App& app, AberturaSecao& abertura, QWidget* parent = nullptr);
    ~frmExercicios() override;

    // ---------------------------------------------------------------- operations

    // The window's load: builds the current screen of the section.
    void Form_Load();
    // Whether Form_Load runs: the window is then hidden and holds a screen, yet is no left-over.
    bool emCarga() const { return emCarga_; }

    // The window's promises after each student command (InvariantesJogador.cpp): whether nothing
    // the student waits for stands over the work (no box, board, other window, opening or leave),
    // and the promises of the window and its parts that do not hold now.
    bool livreParaConferir() const;
    QStringList invariantesQuebradas() const;
    QString lugarDoAluno() const;
    // An item holds the student to its next try, which keeps the toolbar grey until it comes: a
    // typed box or gap line partly right at its first try, a gap line's key to copy, a choice
    // answered wrong with options still open.
    bool aguardaTentativa() const;

    // Takes down the screen shown before and builds the current section's screen again.
    void ExecutaFormLoad(qint16& pintTelaAnt);

    // Builds one control per row of rsObjetos, from its current row to its end.
    void CarregarObjetos();
    // The page rebuild: the same build for a screen of the question already shown, leaving the
    // question-level objects, the statement slider and the saved scroll position alone, without
    // yielding between rows.
    void CarregarObjs();
    // Sets objControleAtual to the collection of that name, or to nothing.
    void ObtemObjetoTela(const QString& nome);
    // The next matching or ordering source still to place: its element, 0 when none.
    int ProximaOrigemNaoCorrigida();

    // Per-question and per-screen resets.
    void InitVar();
    void InitVarTela();
    // Unloads what the current row of rsObjetos created.
    void LimparTela(const QString& BotaoClicado);
    // Unloads the question-level objects and their shadows while MudouQuestao is set.
    void LimparObjetosQuestao();

    // Opens rsObjetos on a query of the screen objects and keeps its text in strSQLObjetos.
    void AbreObjetos(const QString& sql, const QVariantList& params);
    // The builder's three queries and the screen's whole rows, for a screen.
    static ConsultaObjetos consultaObjetosQuestao(int tela);
    static ConsultaObjetos consultaObjetosTela(int tela);
    static ConsultaObjetos consultaScrollBoxes(int tela);
    static ConsultaObjetos consultaTodosObjetos(int tela);

    // The content step of the current rsObjetos row: runs the filler of the row's collection.
    void PreencheConteudo(const QString& nome);
    // Text fillers: the text of the row's object into strConteudoObjeto, its link and content
    // rows left current for the builder.
    void PreencheEnunciadoQuestao();
    void PreencheTxtIlustrQuestao();
    void PreencheEnunciadoBloco();
    void PreencheTxtIlustrBloco();
    void PreencheTextoExercicio();
    void PreencheTxtIlustrExercicio();
    void PreencheOrdenacaoOrigem();
    // Answer item fillers: the correction mode, texts, option letters and points of an answer
    // box, true-or-false, ordering item or gap line.
    void PreencheObjetoResposta();
    void PreencheTracejado();

    // Picture loaders: the file of element indice of the picture collections, or of an item's
    // picture, from the book's picture folder.
    void CarregaImagemQuestao(int indice);
    void CarregaImagemBloco(int indice);
    void CarregaImagemExercicio(const QString& nome, int indice);

    // Numbering of the current item: the label text of a number in its mask, the number
    // label's font and size (FormataNumero) and its place beside its item (PosicionaNumeracao).
    QString FormataMascara(const QString& numero, const QString& mascara, const QString& sinal) const;
    void FormataNumero(const QString& Objeto);
    void PosicionaNumeracao();
    // Element intIndiceObjeto of objControleAtual, or nullptr.
    QWidget* elementoAtual() const;

    // View refresh: shows the built screen (origin "FormLoad", "Questao", "Avanca" or "Volta")
    // with its numbers, order, stored answers and examples.
    void VisibleOn(const QString& origem);

    // ---------------------------------------------------------------- what the section opening calls
    // The first unfinished screen of the section (intTelaPendente, intQuestaoPendente), with the
    // option-path walk of a branching section.
    virtual void LocalizaTelaPendente();
    // The statement's audio; the arrangement of the ordering and matching columns.
    virtual void TocaAudioEnunciado(qint16 licao, qint16 secao, qint16 questao, const QString& tipo);
    // The sound of the player (AudioExercicio.h): made with the window, owned by it.
    AudioExercicio& audio() const { return *audio_; }
    // The sound icons of the corrected objects (SonsCorrecao.h): made with the window, owned by it.
    SonsCorrecao& sonsCorrecao() const { return *sons_; }
    // Lays the marked ordering and matching items out again when a screen is shown again.
    void OrganizaColunas() override;

    // ---------------------------------------------------------------- answers still to correct
    // Answers kept without a mark, and what the screen shown still waits for
    // (RespostasPendentes.cpp). Each check makes the items it asks about current in turn and sets
    // the current correction mode, as the correction reads them.

    // Whether the correction leaves the item alone: its exercise is an example, its section a
    // timed test ("PT", "PL"), its question or exercise free. With gravar such an item's answer
    // (not an example's, not a blank gap) is recorded as given, without a mark, and the toolbar
    // follows; with porLink its answer row is found through its link row, else by its block or,
    // for "NT" blocks, its question.
    bool GravaRespostaSemCorrecao(const QString& nome, int indice, bool gravar, bool porLink);
    // A choice made again: the earlier one of the answer (its rows and print links) replaced.
    void TrocaEscolhaGravada(const QVariantList& resposta);
    // True when no answer on the screen waits for its correction (always in a closed section);
    // otherwise enables the erase and check buttons as the waiting answer allows.
    bool VerifyAnswers();
    // True while the screen holds an ordinary item still to answer or to correct; without one it
    // hides the writing-mode indicator and disables its button.
    bool TemExToCheck() override;
    // True when an answer given on the screen is not corrected yet, by the mode of the current
    // block or question alone (test and free items count too).
    bool VerifyConteudo();
    // The erase, check, score-board and first-unfinished-screen buttons from the first answer
    // on the screen: a right option, else a gap with text, else a gap line with an answer.
    void HabilitaBotoesRespostas();
    // The focus placed once, a moment after a key was handled; and given back to the item that
    // had it before a toolbar button was pressed (FocoExercicios.cpp).
    void tmrColocaFoco_Timer();
    void RestauraFocoObjeto();
    // A typed gap or gap line taking the focus (FocoLacunas.cpp): back to another answer's gap
    // that waits for its correction, or the writing-mode indicator for this one.
    void ConteudoResposta_GotFocus(int Index);
    void Tracejado_GotFocus(int Index);
    FocoDesligado focoDesligado; // the control a box's switch-off took the focus from (FocoDesligado.h)

    // ---------------------------------------------------------------- toolbar
    // Pictures and status line (BarraExercicios.cpp).
    void ColocaMsg(QString pstrMsg, bool pblnEfeito) override;
    void AtualizaModoEscrita(bool pblnOverwrite, bool pblnPisca) override;
    QString strTituloAtividade() const { return barra.strTituloAtividade; }
    // The covers over the toolbar buttons the book does not use, shown and brought to the front
    // as the section opening does: audio (no audio in the book), the inverted marks (an English
    // book), the word list (no FI section).
    void MostraTampoes();
    // The enabling rules (RegrasBarra.cpp).
    Q_INVOKABLE void EnableButtons() override;
    bool EnableNext() override;
    bool EnablePrevious();
    bool EnableMenu();
    bool EnableEraser() override;
    bool EnableRTS() override;
    // A typed answer's close first try holds the student on its box until the next try is judged:
    // meanwhile restart, the first open screen and print stay off, whichever step asks the rules.
    bool EsperaNovaTentativa() const;
    bool EnableCheckPTPL();
    bool EnablePrint();
    Q_INVOKABLE bool EnablePNF() override;
    bool EnableVTS();
    bool EnableSom();
    bool EnableAudTx();
    bool EnableCarEsp();
    bool VerificaVFI();
    void DisableButtons() override;
    Q_INVOKABLE void BotoesNavegacao(bool pblnStat) override;
    void SincronizaBotoes();
    bool HabilitaBotaoPNF(int& ignorado);
    void AtualizaBotaoPNF();
    // Pointer input (PonteiroBarra.cpp): x and y in pixels of the control.
    void ImageButtonExercicios_Click(int index);
    void ImageButtonExercicios_MouseDown(int index, int button, int shift, int x, int y);
    void ImageButtonExercicios_MouseUp(int index, int button, int shift, int x, int y);
    void ImageButtonExercicios_MouseMove(int index, int button, int shift, int x, int y);
    void fxImgFundo_MouseMove(int button, int shift, int x, int y);
    void fxImgTampao_MouseMove();
    void fxImgTampaoVFI_MouseMove();
    void HintBarra_Popup(QString& texto, int x, int y);
    QString TopicoAjuda();
    // The hot spot of the background at a point of it (pixels); -1 for none.
    int hotSpotFundo(const QPoint& pos) const;
    // Keyboard (TecladoExercicios.cpp): key codes are the old virtual-key codes.
    void Form_KeyDown(int& KeyCode, int Shift);
    void Form_KeyUp(int& KeyCode, int Shift);
    void Command1_KeyDown(int& KeyCode, int Shift);
    void Command1_GotFocus();
    void Command1_Click();
    void tmrAlt_Timer();
    bool ProximaLacunaTab(int indice, int Shift);
    // Types "¿" (button 21) or "¡" (22) into the focused gap.
    void DigitaMarcaInvertida(int botao);
    // The commands behind the toolbar's buttons (DespachoBarra.cpp), leaving for the menu
    // (FechaExercicio.cpp), the section's restart and the jumps to its first unfinished and
    // first screens (ReiniciaSecao.cpp).
    // Gaps in copy mode show their key as the student leaves them (the first that does, then a
    // 2-second pause); false when the window went meanwhile.
    bool MostraGabaritosCopia();
    // The correction's key display on the elements 1 to quantidade of the named array in turn,
    // only those in copy mode when soCopia, until one shows its key (then a pause of pausaMs);
    // false when the window went meanwhile.
    bool MostraUmGabarito(const QString& nome, int quantidade, bool soCopia, int pausaMs);
    // Leaves the exercise screen for the menu: the pending key shown, the section closed or
    // reopened by its pending screens, the menu's icons refreshed, the window unloaded and a
    // timed test's time stored. Acts only while a toolbar click is handled (TempClickBarra).
    virtual void Fechar_Click();

    EstadoBarra barra;
    VigiaBarra* vigiaBarra = nullptr;
    PontuacaoSecao pontuacao;              // the section's running score (PontuacaoSecao.h)
    qint16 intTelaPendente = 0;            // first unfinished screen (0 none), from LocalizaTelaPendente
    qint16 intQuestaoPendente = 0;
    QString strMsgEstimulo;                // the encouragement message on show, empty when none
    // The draw of the random encouragement, 0 <= r < 1; tests set their own.
    std::function<double()> sorteioMsgEstimulo;
    RelogioTeste relogio;                  // the timed test's clock and the student's time

    // ---------------------------------------------------------------- state

    ModExercicios m;               // module-level state of the player
    EstadoCorrecao estadoCorrecao; // the state the correction shares with the player
    std::unique_ptr<Correcao> clsCorrecao;

    int intLicaoTitulo = 0;
    int intSecaoTitulo = 0;
    ObjetosVirtuais objetosVirtuais; // the virtual labels over texts and statements and their count
    QString PathImagemLivroEx;
    std::array<QString, 23> vetDicasBotoes;
    bool AvancaSSB = false;
    bool GoToSSB = false;
    SelecaoOrigem selecao; // the source the student took: a word held or put off, the source chosen
    std::array<QString, 11> strTextoOpcao; // [2] to [10]: strTextoOpcao02 to strTextoOpcao10
    QString strConteudoObjeto;
    QString strOpcoesPossiveis;
    float sngPontuacaoTracejado = 0;
    QString SQLConteudoTexto;
    qint16 NumeroTelaTxtIlustrQuestao = 0;
    qint16 NumeroTelaImagemQuestaoValor = 0;

    // ---------------------------------------------------------------- controls

    ObjetosTela objetos{this, estadoCorrecao.intQtdMultiplaEscolha}; // the screen's collections and counters
    // The toolbar: 23 pictures and 23 invisible state labels, all there from the start.
    ControlArray<pel::FxImage> ImageButtonExercicios{QStringLiteral("ImageButtonExercicios"), this};
    ControlArray<pel::FxLabel> ButtonBarraExercicios{QStringLiteral("ButtonBarraExercicios"), this};

    FxImage* imgFundo_ = nullptr; // fxImgFundo, the toolbar and window background
    FxLabel* fxLblAtv = nullptr;
    FxLabel* fxlblMensagem = nullptr;
    FxImage* fxImgTampao = nullptr;
    QLabel* lblVersaoBeta = nullptr;
    FxImage* fxImgTampaoVFI = nullptr;
    FxImage* fximgTampaoAudio = nullptr;
    FxImage* fxImgTampaoMEC = nullptr;
    pel::ctlModoEscrita* ctlModoEscrita = nullptr;
    FxImage* Image1 = nullptr;
    FxLabel* fxlblPtsSecao = nullptr;
    FxLabel* fxlblTotPtsSec = nullptr;
    FxLabel* fxlblPerc = nullptr;
    FxLabel* fxlblTotPerc = nullptr;
    ctlSliderEQ* SliderEQ = nullptr;
    FxImage* frmSliderEQ = nullptr;
    // The floating panel's grip (0) and its play, pause and stop pictures (1 to 3), and the
    // normal and mouse-over pictures of 1 to 3 by index.
    std::array<FxImage*, 4> fxSldEQBtn{};
    ListaImagens ImgLstBarEqNM, ImgLstBarEqMM;
    QLabel* Numero = nullptr;
    RichLabel* rtfMsg = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* VoltaPagina = nullptr;
    QPushButton* AvancaPagina = nullptr;
    QPushButton* Fechar = nullptr;
    QPushButton* Organize = nullptr;

    Timer tmrColocaFoco, tmrMsgEst, tmrAlt, Timer1;

    // ---------------------------------------------------------------- hosts

    // ItemHost
    QString strFormAtivo() const override;
    OleColor screenForeColor() const override;
    void setNavegacaoAtiva(bool running) override;
    // The items' sound is the player's (AudioExercicio.h).
    SomItens& somItens() override;
    void AtualizaBarraExercicios() override;
    void clickPendingToolbarButton() override;
    ColecoesItens& colecoes() override { return objetos; }
    // The option number labels the correction marks too.
    QString numberLabelCaption(int index) const override { return objetos.numberLabelCaption(index); }
    void setNumberLabelColor(int index, OleColor color) override { objetos.setNumberLabelColor(index, color); }

    // TextItemHost
    bool toolbarButtonEnabled(int index) const override;
    void ButtonBarraExercicios_Click(int index) override;
    void clearTeclaCorrecao() override;
    void focusPlayerButton() override;
    const PosicaoAluno& posicaoAluno() const override { return telas; }

    // TracejadoHost
    QString studentName() const override;
    int recordedOptionNumber() const override;
    bool blnCorrigindo() const override { return estadoCorrecao.blnCorrigindo(); }
    bool blnNavegando() const override { return passos.blnNavegando(); }
    // No load holds back the gap line's memory of its caret: the screen's build has its own guard.
    bool blnLoadTela() const override { return false; }
    // The player never sends a gap line's focus out on purpose: the line clears the mark it never gets.
    bool blnFocoExterno() const override { return false; }
    void setFocoExterno(bool) override {}
    bool playerEnabled() const override { return isEnabled(); }
    void focusPlayerCommand1() override;
    void SetFocusObj() override;

    // DragDropHost
    qint16 intQtdDragDropOrigem() const override { return qint16(objetos.contadores().intQtdDragDropOrigem); }
    bool TodasOpVisiveis() const override;
    qint16 SpreadCapturado(const QString& nome, int indice) const override;
    void Refresh() override { update(); }

    // ScrollBoxHost
    QWidget* screenWindow() override { return this; }
    QWidget* fxImgFundo() const override { return imgFundo_; }
    QString SQLConteudo() const override { return SQLConteudoTexto; }
    void setSQLConteudo(const QString& text) override { SQLConteudoTexto = text; }
    qint16 NumeroTelaTxtIlutrQuestao() const override { return NumeroTelaTxtIlustrQuestao; }
    qint16 NumeroTelaImagemQuestao() const override { return NumeroTelaImagemQuestaoValor; }
    // The repaint of what a scroll box holds, after the student scrolled it.
    void RefreshObjetosScroll() override;
    // A held question text or picture back at its place stored under its own screen.
    void ResetPosObjScroll(const QString& arrayName, qint16 intIndice) override;

    // ---------------------------------------------------------------- gap look (SelecaoLacunas.cpp)
    // The named gap, when empty, takes the highlight (and, unless free, the focus); the others
    // go back to white.
    void TrataHighLightLacuna(int index) override;
    // Inverts the open gaps of a text (selecionar), or restores them and puts the caret in the
    // text's first gap.
    void SelecionaLacunasFI(int indiceTexto, bool selecionar);
    // The answer boxes' tab order and the highlight of the first open one.
    void SelecionaObjResposta() override;
    // The empty gap under a carried word highlighted, or a typed gap inverted or restored.
    void MudaCorConteudoResposta(int nIndObj, bool Inverso) override;
    // The answer items' TabIndex, and the keyboard's order, from the rows' OrdemTabulacao.
    void CarregarTabIndex();
    QString strCorFundoSalva;   // a typed gap's back colour while it is inverted

    // ---------------------------------------------------------------- stacking order (OrdemTela.cpp)
    // Puts the screen's stacking right after a change: numbers over their items, marks with a
    // caption over their gaps and those without behind, the message and activity lines in front.
    void RefreshObjetos() override;
    // The shadows of the screen: the question's kept, the others ("FormLoad") from the rows.
    void OrdenarSombras(int tela, const QString& origem);
    // The gaps and their marks to the front.
    void ZOrderLinhaCheck() override;
    // How many objects of that name (index 0: any) a scroll box holds on a screen.
    int QtdObjetosScroll(const QString& nome, int tela, int caixa, int indice);
    // Every object of the screen to the front from the largest OrdemTela to the smallest.
    void OrdenaZObjetosTela();
    // Opaque frames touching that object behind it.
    void OrdenaLinhasObjeto(const QString& nome, int indice);
    void ColocaChecksTela();
    void AtualizaTransparenciaControle(FxLabel* rotulo);
    void AtualizaTransparenciaColecao(ControlArray<FxLabel>& rotulos);

    // ---------------------------------------------------------------- stored answers
    // Clears the screen's uncorrected answers, in the controls and the student database.
    void EraseAllAnswers();
    RespostasGuardadas respostasGuardadas; // the restore of the stored answers (RespostasGuardadas.h)
    Borracha borracha;                  // the erase under way and the student's rows it deletes (Borracha.h)

    // CorrecaoHost
    void ColocaCheck(bool pblnAcerto, const QString& pobjCheck, int pintIndiceObj, float psngMaxPontos,
                     float psngPontosObtidos, bool pblnAcertoParcial) override
    {
        respostasGuardadas.ColocaCheck(pblnAcerto, pobjCheck, pintIndiceObj, psngMaxPontos, psngPontosObtidos,
                                       pblnAcertoParcial);
    }
    EstadoCorrecao& estado() override { return estadoCorrecao; }
    // The correction's sound is the sound part's and its icons' (SomCorrecaoJogador.h).
    CorrecaoSom& somCorrecao() override;
    // Each print link the recorder adds brings its print object and page into the student database.
    void GravarObjetosImp(qint16 CodPagObj, const QString& NomeObjImp, qint16 IndiceObjImp) override;
    ControlArrayBase* controlArray(const QString& name) const override { return objetos.colecao(name); }
    void setToolbarButtonEnabled(int button, bool enabled) override;

    // ================================================================ gap text and message box hosts
    // What the gap text's correction (TracejadoCorrecaoHost, CorrecaoTracejadoJogador.cpp) and the
    // message box (ServicosMensagemExercicios, ServicosMensagemJogador.cpp) ask of the player.
    // Their shared values they reach in estadoCorrecao through estado(). Members of the same
    // name and signature in CorrecaoHost, ItemHost or TextItemHost (EnableButtons, BotoesNavegacao,
    // EnablePNF, setToolbarButtonEnabled, AtualizaModoEscrita, ContaRespostas, RefreshObjetos,
    // LockLacunasTrac, GravarObjetosImp, ButtonBarraExercicios_Click, estado) serve
    // both.
    QString CameFrom() const override; // "avanca", "volta" or "fechar" while moving or closing
    void setCameFrom(const QString& value);
    // The Menu command's leave is under way: a SaidaParaMenu lives.
    bool blnSaindoParaMenu() const override { return saidasParaMenu_ > 0; }
    // Records through clsCorrecao.
    void WriteDatabase(const QString& Correcao, const QString& OpcaoCorreta, bool ReplaceGab,
                       bool pblnAcertoParcial) override;
    // A gap line's mark is the Check1 element beside it.
    void ColocaCheck(bool pblnAcerto, int index, float maxPontos, float pontosObtidos,
                     bool pblnAcertoParcial) override;
    void setCheckVisible(int index, bool visible) override;
    void setToolbarPictureEnabled(int picture, bool enabled) override;
    bool temScrollBox() const override;
    void RecarregaScrollDoCheck(int index) override;
    // The real message box, on this player's run.
    void MostraMensagem(const QString& texto, int tipoCaixa, int tamanhoFonte, int catalogo, int modal,
                        const QString& rtf) override;

    bool tmrMsgEstAtivo() const override;
    void paraTmrMsgEst() override;
    // The current answer control (objControleAtual(intIndiceObjeto)) in twips, from the
    // player's top left; a null rectangle when there is none.
    QRect controleAtual() const override;
    QPoint posicaoTampao() const override;
    void focaRespostasMarcadas() override;
    // ================================================================ end of the gap text and message box hosts
    // ================================================================ click-item events and retry
    // The events of the items answered by a letter, a number or a click, and the double-click
    // retry of a corrected answer (EventosClique.cpp, RefazResposta.cpp). The builder connects
    // them when it loads an element (ligaEventosItem).
    void ligaEventosItem(const QString& nome, QWidget* w);
    // The context of those connections: it goes with the window's members, so that the focus
    // leaving the items as the window's children are deleted reaches no handler.
    QObject eventosItens;
    void TrueFalse_GotFocus(int Index);
    void TrueFalse_LostFocus(int Index);
    void TrueFalse_KeyDown(int Index, short& KeyCode, short& Shift);
    void TrueFalse_Change(int Index);
    void OrdenacaoSimples_KeyDown(int Index, short& KeyCode, short& Shift);
    void OrdenacaoSimples_Change(int Index);
    void ObjetoVirtual_MouseMove(int Index);
    void ObjetoVirtual_Click(int Index);
    // Plays the audio file an ObjetoVirtual region holds in its Tag.
    void TocaObjetoVirtual(int Index);
    // Retry: asks message 138 and, on Yes, erases the answer from the screen and the database.
    void TrueFalse_DblClick(int Index);
    void OrdenacaoSimples_DblClick(int Index);
    void OrdenacaoDestino_DblClick(int Index);
    void MultiplaEscolha_DblClick(int Index);
    // Erases the answer behind one object of the screen (tela: its screen) so that it can be given
    // again: that answer (true-or-false, choice, typed gap) or every answer of its block on the
    // screen (matching, ordering, dropped words, word bank), with the questions a wrong choice of
    // it opened in a branching section. The student's rows go in one transaction, then the
    // controls are cleared (the other controls of the exercise kept) and the score, message and
    // audio bar follow. An object without a link row changes nothing.
    virtual void ApagaResposta(int tela, const QString& nome, int indice);
    // Sets one control back after its answer changed: clearing (apagaConteudo: erased; empty,
    // unmarked, open again, its sound icon gone) or keeping (the answer stays; the sound icon turns
    // into an erase icon, the audio goes off and the operating mode follows kind and section).
    void LimpaObjeto(int tela, const QString& nome, int indice, const QString& modo, bool apagaConteudo);
    // The course every retry shares: the question 138 and, on Yes, the erase and the toolbar
    // states (with passagem, the fresh start of a branching section); whether it was Yes. The
    // caller holds a Borracha::Apagando for the whole retry, its refresh included.
    bool perguntaRefazer(const QString& nome, int Index, bool transparencia, bool passagem);
    // Its two halves, for the retries that do more between them: the question (whether it was
    // Yes) and the toolbar states after the erase (regraReinicio: the restart button's rule).
    bool confirmaRefazer(bool transparencia);
    void estadosRefazer(bool regraReinicio, bool passagem);
    // Drag and drop (EventosArrasto.cpp): the words of a bank pressed, moved and let go over a
    // gap, the choice of an ordering source, the pointer over a line figure.
    void ligaEventosArrasto(const QString& nome, QWidget* w);
    void DragDropOrigem_MouseDown(int Index, short Button, short Shift, float X, float Y);
    void DragDropOrigem_MouseMove(int Index, short Button, short Shift, float X, float Y);
    void DragDropOrigem_MouseUp(int Index, short Button, short Shift, float X, float Y);
    void OrdenacaoOrigem_Click(int Index);
    void Linha_MouseMove(int Index);
    // The controls a dragged word passes over or is let go on: the window, a line figure, a
    // scroll box. The word raises them on the control under the pointer (arrastoSobre).
    void Form_DragOver();
    void Form_DragDrop();
    void Linha_DragOver(int Index);
    void Linha_DragDrop(int Index);
    void ScrollBox1_DragOver(int Index);
    void ScrollBox1_DragDrop(int Index);
    void ScrollBox1_MouseMove(int Index);
    // Every word of the bank back at its place, shown, in its normal colours.
    void DevolveDragDrop();
    // A released word into the gaps (and true-or-false boxes) it overlaps.
    void SoltaPalavraNaLacuna(ControlArray<pel::DragDropOrigem>& Origem, int Index);
    // ================================================================ end of click-item events and retry
    // ================================================================ correction and score board
    // What the correction object and the score board ask of the player, beyond the toolbar
    // rules and the host members above (PontuacaoSecao.cpp, MensagensCorrecao.cpp,
    // ServicosCorrecao.cpp, FocoExercicios.cpp, ServicosSSB.cpp).

    // Marks and score labels.
    QString ColocaPercent(float pgsngTotCorretas, float psngPercentual) override
    {
        return pontuacao.ColocaPercent(pgsngTotCorretas, psngPercentual);
    }
    void ContaRespostas() override { pontuacao.ContaRespostas(); }
    void setNumberLabelEnabled(int index, bool enabled) override;
    bool lacunaComPalavraErrada(int indiceObjeto) const override;
    // Toolbar.
    void setModoEscritaVisible(bool visible) override;
    // Messages: the guidance line, the encouragement and the boxes.
    void ExibeMsgCorrecao() override;
    void SelecionaMsgEstimulo(qint16 L, qint16 S, const QString& T, qint16 Q) override;
    void ExibeMsgEstimulo() override;
    void tmrMsgEst_Timer();
    void MostraMensagem(const QString& texto, int tipoCaixa, int tamanhoFonte, int catalogo, bool modal) override;
    void MostraMensagemFormatada(const QString& texto, const QString& rtf, int tipoCaixa, int tamanhoFonte,
                                 int catalogo, bool modal) override;
    void MsgBox(const QString& texto, int estilo, const QString& titulo) override;
    // Screen, pointer, focus and waits.
    void setScrollBoxesEnabled(bool enabled) override;
    void setMousePointer(int pointer) override;
    void focoCommand1() override;
    void LiberaCursor() override;
    qint32 EnableWindow(bool enable) override;
    void DoEvents() override;
    void Pausa(int ms) override;
    void TimeInterval(float seconds) override;
    // The matcher.
    qint16 NoMatch(db::Recordset& Tabela, const QString& Campo, const QString& Conteudo,
                   bool blnInicioFrase) override;

    // The score board (JogadorSSB; EnableVTS, EnableRTS, EnablePNF and AtualizaBarraExercicios above).
    // The board's and the close of a timed test's clock (RelogioTeste.h).
    RelogioSSB& relogioTeste() override { return relogio; }
    void limpaOrigemComando() override { passos.setCameFrom(QString()); }
    void setTocaEnunciadoAuto(bool toca) override { m.blnTocaEnunciado = toca; }
    int quantidadeOrigens() const override { return objetos.contadores().intQtdOrdenacaoOrigem; }
    int quantidadeDestinos() const override { return objetos.contadores().intQtdOrdenacaoDestino; }
    void OcultaDicaBarra() override;
    void OcultaSobSSB() override;
    void ContaRespostas(ModSSB& ssb) override;
    QList<qint16>& vetQuestoesIP() override;
    bool& blnRecalculaCaminho() override { return passos.blnRecalculaCaminho(); }
    // The player registers with the board's hand-over when it loads and leaves it when it goes.
    void registraJogadorSSB();
    void esqueceJogadorSSB();
    // Its timers' ticks: the end of the encouragement box, the focus put back.
    void ligaTimersServicos();


    // The corrected look of a choice's options (AparenciaCorrigida.cpp), the right option over
    // the boxes of an answer (RespostaParticionada.cpp), the wrong words beside their gaps and
    // the word bank's strike-out (PalavrasErradas.cpp), the ordering and matching layout
    // (OrganizaItens.cpp).
    void DisableClick(int SelOption) override { aparencia.DisableClick(SelOption); }
    void DisableType(const QString& AnswerToType, int IndexAnswer, int SelOption) override
    {
        aparencia.DisableType(AnswerToType, IndexAnswer, SelOption);
    }
    void MoveWrongAnswer(int LoopResposta) override;
    void CutOption(qint16 L, qint16 S, const QString& T, qint16 Q, qint16 B, qint16 E, qint16 R,
                   const QString& OpCerta) override
    {
        aparencia.CutOption(L, S, T, Q, B, E, R, OpCerta);
    }
    QString MontaRespParticionada(qint16 L, qint16 S, const QString& T, qint16 Q, qint16 B, qint16 E, qint16 R,
                                  const QString& pOpCerta) override
    {
        return aparencia.MontaRespParticionada(L, S, T, Q, B, E, R, pOpCerta);
    }
    AparenciaCorrigida aparencia; // the corrected look of the items and the split answers
    void RiscaPalavraBM(qint16 L, qint16 S, const QString& T, qint16 Q, qint16 B, qint16 E, qint16 R,
                        bool pblnRisca) override;
    void Organize_Click() override;
    // The wrong word's label: a struck-through copy of the gap; the screen objects it overlaps
    // into vetObjetosSobLabel; the Left to which it may slide; its animated move in twips.
    void CopiaRespostaLabelDD(int indice);
    void ListaObjetosSobLabel(ControlArray<pel::MovLabel>& rotulos, int indice);
    int PosicaoLivreLabel(ControlArray<pel::MovLabel>& rotulos, int indice, int esquerda);
    void PosicionaLabelDD(const QString& nome, int indice, int topo0, int esquerda0, int topo1, int esquerda1,
                          float passoV, float passoH);
    // The layout's slots sorted from the top.
    void OrdenaParesColunas();
    QList<std::array<int, 2>> vetPosicoesOrdem{{0, 0}}; // Top and Left of each slot, from 1
    std::array<std::array<QString, 2>, 99 + 1> vetObjetosSobLabel{}; // name and index, from 1
    // ================================================================ end of correction and score board

    // ================================================================ typed-answer events
    // The events of the answer boxes and gap lines (EventosDigitacao.cpp): Enter corrects, leaving
    // a box of a test or free exercise records it uncorrected; their focus is FocoLacunas.cpp's.
    void ConteudoResposta_LostFocus(int Index);
    void ConteudoResposta_KeyDown(int Index, short& KeyCode, short& Shift);
    void ConteudoResposta_KeyPress(int Index, short& KeyAscii);
    void ConteudoResposta_KeyUp(int Index, short& KeyCode, short& Shift);
    void Tracejado_KeyDown(int Index, short& KeyCode, short& Shift);
    void Tracejado_Change(int Index);
    void ConteudoResposta_Change(int Index);
    // The text without its carriage returns and line feeds.
    static QString TiraEnters(const QString& texto);
    // The clicks on answer boxes, gap lines, gap labels, option numbers and exercise texts, and the
    // retry of a corrected box or line (EventosLacunas.cpp).
    void ConteudoResposta_Click(int Index);
    void ConteudoResposta_DblClick(int Index);
    void ConteudoResposta_MouseDown(int Index, short Button, short Shift, float X, float Y);
    void ConteudoResposta_MouseUp(int Index, short Button, short Shift, float X, float Y);
    void Tracejado_DblClick(int Index);
    void fxLblLacuna_MouseDown(int Index, int Button);
    void fxLblLacuna_MouseUp(int Index, int Button);
    void NumeroME_Click(int Index);
    void NumeroME_MouseMove(int Index);
    void TxtIlustrExercicio_MouseDown(int Index);
    void TextoExercicio_Click(int Index);
    // An "FI" exercise text plays its recording with its gaps inverted (through tmrAudioFI).
    void TextoExercicio_MouseUp(int Index);
    void TxtIlustrQuestao_MouseMove(int Index);
    // ================================================================ end of typed-answer events
    // ================================================================ answers given by a click
    // An option chosen, an ordering source put into a target box or taken back, and the erase and
    // check buttons after a true-or-false letter (EventosEscolha.cpp).
    void ligaEventosEscolha(const QString& nome, QWidget* w);
    void MultiplaEscolha_Click(int Index);
    void OrdenacaoDestino_Click(int Index);
    void OrdenacaoOrigem_MouseUp(int Index);
    void HabilitaApagaVerifica();
    bool blnTocandoAudioOpcao_ = false; // an option click is being handled (its sound, its choice)
    // The typed-answer change's steps (EventosDigitacao.cpp): the buttons when a box's filled
    // state changed and in a timed test; the box's answer stored without a mark (or erased when
    // empty); the boxes of other answers closed, and opened again; whether two boxes answer alike.
    void botoesMudancaLacuna(int Index);
    void botoesLacunaProva(int Index);
    void gravaLacunaSemMarca(int Index);
    void trancaOutrasRespostas(int Index, bool outroExercicio);
    void reabreLacunas();
    bool mesmaRespostaLacunas(int a, int b) const;
    // A test's or free box typed into is stored a moment after the typing stops (or at once
    // when another box is typed into first), unless a correction works on it meanwhile.
    void gravaLacunaDigitada(pel::ConteudoResposta& caixa);
    EntradaLacunas entrada; // the input into the boxes under way (EntradaLacunas.h)
    // ================================================================ end of answers given by a click

protected:
    void mousePressEvent(QMouseEvent* event) override;
    // Minimised, the window shows the program's title; restored, it is centred again at its
    // fixed size (frmExercicios.cpp).
    void changeEvent(QEvent* event) override;
    void Form_Resize();
    void Timer1_Timer();
    int redimensionamentos_ = 0;      // resizes in the normal state since the last restore

    // ---------------------------------------------------------------- view refresh services
    // What the view refresh asks: the activity text, the stored answers (each item gets its
    // student's answer back, with its marks), the sound icons and the audio lists.
    virtual QString ColocaAtv();
    // The stored answers put back on an item: timed tests ("PT", "PL") and every other section.
    virtual void CarregaRespostaAluno(ControlArrayBase* colecao, int indice)
    {
        respostasGuardadas.CarregaRespostaAluno(colecao, indice);
    }
    virtual void CarregaRespostaObjeto(ControlArrayBase* colecao, int indice)
    {
        respostasGuardadas.CarregaRespostaObjeto(colecao, indice);
    }
    virtual void CarregaVetAudTxt();
    virtual void CarregaVetAudResp();
    // The sound icons of the answered objects, by the correction: on each arrival at a screen and
    // each audio switch.
    virtual void TrataObjetosAudio();
    // The score board moving on to the next section through the player (blnProximaSecaoSSB).
    bool SSBAvancando() const;
    virtual bool blnProcessandoTecla() const { return abertura_.blnProcessandoTecla; }
    // Toolbar pictures, tooltips and the rules that enable the buttons.
    virtual void CarregaFigurasBarra();
    virtual void AjustaLinhaMensagem();
    virtual bool ExercicioLivre(const QVariantList& chaveExercicio);
    // What the toolbar's rules and pointer ask: the section's audio and the reset of the items'
    // pointer colours.
    virtual bool SecaoTemAudio(int licao, int secao);
    virtual void RestauraCoresMouse();
    // Answers and audio.
    virtual void AudioTextoExercicio(int indice);
    virtual void MontaSliderEQ();
    virtual void TrataBtnEQ(bool status, int botao);
    virtual void MediaStop();
    // What the eraser asks of the typed-answer routines: the gap lines' locks.
    void LockLacunasTrac(bool pStat, int pInd) override { aparencia.LockLacunasTrac(pStat, pInd); }
    // The toolbar's sound commands, done by the window's audio: the sound switch, the audio
    // bar's play and pause, the text and answer play lists.
    void AlternaAudio();
    void TocaBarraEQ();
    void PausaContinuaAudio();
    void TocaAudiosTexto();
    void TocaAudiosResposta();
    // The vocabulary panel of "FI" sections (PalavrasFI.cpp): shown over the player by button 0,
    // its sound stopped by every toolbar click, closed at every screen change.
    void MostraPalavrasFI();
    void ParaPalavrasFI();
    void FechaPalavrasFI();
    // The activity log and the menu's sweep of a left-over player.
    void RegistraAtividade();
    void ArmaDescargaMenu();

    // The window's unload: the screen's leftovers go, the menu comes back and the registry lets
    // the window go (deleteLater).
    void Form_Unload();
    // Where the toolbar begins, in twips from the window's top (the pointer confinement's edge).
    int topoBarraExercicios() const override;
    int topoBotoesBarra() const override;

    App& app_;

protected:
    // A close from the desktop (Alt+F4) unloads the window as the section's way back to the menu.
    void closeEvent(QCloseEvent* event) override;

private:
    // The toolbar's commands: one command past the prologue (false when it ends without the
    // epilogue), the quit, the restart and the two jumps (false: without the epilogue).
    bool executaComando(int index);
    void SaiDoPrograma();
    // The answer box holding the focus (0 when none). A toolbar picture takes no focus, so the box
    // the student goes back to the menu from loses it only once the window is gone, too late to write.
    int caixaEmFoco() const;
    void ReiniciaSecao();
    bool SaltaTela(int index);
    void limpaTelaNoLugar();
    // Takes the screen's controls down, the row set of rsObjetos one row at a time, then the
    // question's objects, the scroll boxes and the dragged words.
    void descarregaTela(const QString& BotaoClicado);
    void reconstroiTela(int telaAnterior, int alvo);
    MenuJogador* menuJogador() const;

    void reiniciaTela(bool pblnQuestao);
    friend class SonsCorrecao;
    friend class TelaAudioJanela;
    AudioExercicio* audio_ = nullptr; // a child of the window
    SonsCorrecao* sons_ = nullptr;    // a child of the window
    SomCorrecaoJogador* somCorrecao_ = nullptr; // a child of the window
    void ligaAudio();
    friend class ApagaRespostas;
    friend class ApagaUmaResposta;
    void limpaControle(const QString& nome, int indice, QWidget* c, const QString& modo);
    void mantemControle(const QString& nome, QWidget* c, const QString& tipoSecao);
    void descarregaRotulosDD();
    bool exercicioExemplo(const QString& nome, int indice) const;
    void aplicaCorTela();
    void construirControles();
    void carregaTela(int tela, bool passoQuestao);
    void concluiCarga(bool reconstrucao);

    // The build loop of CarregarObjetos and CarregarObjs; the steps read reconstrucaoPagina_.
    void constroiLinhas();
    // The builder's steps for the current row; an option's row carries what its lookup found.
    struct OpcaoDaLinha {
        QString modo;            // the correction mode of the option's block or question
        bool encontrada = false; // the option (or associated word) is current in its recordset
    };
    OpcaoDaLinha contaEPreenche(const QString& nome);
    OpcaoDaLinha buscaOpcao(const QString& nome);
    void constroiControle(const QString& nome, const OpcaoDaLinha& opcao);
    void ligaCaixaResposta(QWidget* w);
    // The typed-answer events of a loaded answer box or gap line, and their shared steps.
    void ligaEventosDigitacao(const QString& nome, QWidget* w);
    void continuaNavegacaoPendente();
    // The clicks of a loaded box, line or exercise text, and of a gap label or option number.
    void ligaEventosLacunas(const QString& nome, QWidget* w);
    void ligaRotulo(const QString& nome, QWidget* w);
    // The retry of a box (its question's kind apart) and the gaps' focus handling on or off.
    void refazCaixa(int Index);
    void colocaFocoLacunas(bool coloca);
    void ajustaTextoOuCaixa(const QString& nome, QWidget* w);
    void ajustaFigura(const QString& nome, QWidget* w);
    void ajustaItem(const QString& nome, QWidget* w, const OpcaoDaLinha& opcao);
    void ajustaEscolha(QWidget* w, const OpcaoDaLinha& opcao);
    // The item's number label; entreFormaELugar runs, in the page rebuild only, between the
    // label's format and its place.
    void numera(const QString& rotulo, const QString& nomeItem, db::Recordset* fonte, const QString& campoNumero,
                bool faltaPermitida, const std::function<void()>& entreFormaELugar = {});
    void sliderEnunciado(db::Recordset* fonte, const QString& campoAudio, bool ilustrativo);
    void colocaSombra(const QString& nome);
    FxShape* carregaSombra(const QString& nome, const QString& indice);
    // Visits the captioned number labels of the blocks, words, choices and ordering items.
    void numerosDeItens(const std::function<void(FxRText*)>& visita);
    // The number label collection of an item collection ("" for none).
    static QString rotuloNumero(const QString& nome);
    // (NomeObjeto, IndiceObjeto) of the screen's objects that carry a mark when corrected.
    QSet<QPair<QString, int>> objetosComAcerto(int tela) const;
    // Whether the refresh may go on after a yield: the player lives, is active and on that screen.
    // Static: the player it asks about may be gone.
    static bool telaSegue(const QPointer<frmExercicios>& vivo, int tela);
    // TemExToCheck's ordering and matching columns, and its options.
    bool colunaPorCorrigir(const std::function<bool(const char*, int)>& ordinario);
    bool opcaoPorCorrigir(const std::function<bool(const char*, int)>& ordinario);
    void ligaFocoLacuna(const QString& nome, QWidget* w);
    void voltaParaLacuna(QWidget* lacuna);
    // The word released from its scroll box and moved back to its start; with mostra shown in front.
    void devolvePalavra(int Index, bool mostra);
    // Source labels, targets and choices back to their normal colours, but those of corMarcada.
    void restauraCoresArrasto(quint32 corMarcada);
    // A drag-over (or, with solta, a drop) for the control of the screen under that point of the
    // screen, the dragged control passed over: the window, a line figure or a scroll box.
    void arrastoSobre(const QWidget* arrastado, QPoint ponto, bool solta);
    // What a drop does wherever it lands: sources shown and back to their colours but those of
    // corMarcada, the targets that hold a number chosen, the pointer free.
    void soltaArrasto(quint32 corMarcada);
    // The word clicked while the bank was locked for a judging, chosen now that it is free.
    void escolhePalavraAdiada();
    void focaItem(QWidget* item);

    // The view refresh's treatments of the current rsObjetos row and its control.
    bool telaBloqueada(bool temSecaoAluno) const;
    void mostraSombraDaLinha();
    void margensENumeros(const QString& origem, QWidget* w);
    void restauraRespostas(bool temSecaoAluno);
    void visibilidade(const QString& origem, QWidget* w);
    void ordem(QWidget* w);
    void botaoSomKandrilo();
    // The view refresh's steps, in order; each that yields returns whether the window still
    // lives after it.
    bool preparaVisao(QString& atividade, bool& temSecaoAluno);
    bool mostraLinhas(const QString& origem, bool temSecaoAluno);
    void ordenaQuestao();
    bool ajustaItensTela(bool formLoad, const QString& modo, bool bloqueada);
    bool ajustaLacunas(const QString& modo, bool prova);
    bool selecionaEMarca(bool questao, const QString& modo, bool bloqueada, const QString& atividade);
    void audiosERegistro(bool questao, bool prova, bool bloqueada);

    AberturaSecao& abertura_;
    friend class SaidaParaMenu;
    int saidasParaMenu_ = 0; // the SaidaParaMenu scopes alive (the click's and the command's)
    bool descargaPedida_ = false; // a close from the desktop has asked for the unload
    bool reconstrucaoPagina_ = false; // the build runs as the page rebuild (CarregarObjs)
    bool emCarga_ = false;             // Form_Load runs
    // The build's stacking, put in one pass after its rows: each control goes just above what
    // lay on top when its row was done (its number, shadow, ...), as a raise then would have.
    std::vector<std::pair<QPointer<QWidget>, QPointer<QWidget>>> pilhaConstrucao_;
    void empilhaConstruidos();

    // ---------------------------------------------------------------- screen queries and finders
public:
    // The section's screens and where the student is in it (TelasSecao.h).
    TelasSecao telas{app_, objetos.contadores(), estadoCorrecao, objetos.ConteudoResposta};
    // Redo-errors mode: the player moves to telas.intTelaErrada() and builds it.
    virtual void MudaTelaRefazErro();

protected:
    virtual int CarregaTelasQuestoes() { return telas.CarregaTelasQuestoes(); }

private:
    // ---------------------------------------------------------------- end of screen queries and finders

    // ---------------------------------------------------------------- the forward step
    // The next screen of the section (AvancaPagina.cpp), the end of a section and the way on from
    // the score board (FimSecao.cpp).
public:
    // The forward step: the next screen of the section, the score board at its end, the next
    // section of the lesson when the score board's next-section command runs it.
    virtual void AvancaPagina_Click();
    // The page steps' decisions (PassosSecao.h): where the forward and back steps go.
    PassosSecao passos{app_, telas, estadoCorrecao};
    void PosicionaExercicio(const QString& Navegacao) { passos.PosicionaExercicio(Navegacao); }
    // Opens the score board over the player for the current section (ComandosSSB.cpp).
    void MostraSSB();
    // The board's commands that act through the player (2 back, 3 redo, 4 first pending
    // screen, 5 first screen, 6 print, 7 next section, 8 menu, 10 exit).
    void ComandoSSB(int Index);
    void VoltaDoSSB();
    void RefazDoSSB();
    void SaltaDoSSB(int Index);
    bool saltaSobPlacar(int index);
    void MenuDoSSB();
    void ImprimeDoSSB();
    // The board's unload: the screen back to the player, its toolbar restored.
    void DescarregaSSB();
    void enunciadoDeVolta(bool secaoFechada);
    // The board's table row chosen: the hidden player rebuilt on that section's first screen.
    void AbreSecaoSelecionada(int linha);
    // What the score board's next-section command does through the player: its flags set around
    // a forward step that leaves the section.
    void ProximaSecaoSSB();
    void menuSegueSecao();

    // The ends of a section the forward step can meet (PassosSecao.h).
    using SituacaoFim = pel::SituacaoFim;

    // Carries a step on the road out (PassosSecao.h): builds the screen of the question branched
    // to; at the path's end the score board, and from its next-section command the next section.
    // Whether a screen was built.
    bool GoToTelaDesvio(const PassoIP& passo);
    // The back step's road in a branching section, after the step's common start: the question
    // the student came from, built on its last screen; false when no screen was built.
    bool VoltaPaginaIP();

protected:
    // The forward step in a branching section, and a new test section's opening questions
    // (EntradaTeste.cpp; false: the student cancelled and the step ends with the screen built).
    void AvancaPaginaIP();
    bool EntraSecaoTeste();

private:
    std::array<bool, 23> botoesSalvos_{};
    // The answer box that waits for typing loses its light green: a step or another item takes over.
    void apagaCaixaEmEspera();
    void salvaBotoes();
    void restauraBotoes();
    int ultimoBotaoSalvo() const;
    // The forward step's stops and its way into the next section, around the walk's decision.
    void carregaPassoAvanco(PassoAvanco passo, qint16 telaAnterior);
    void paraAvanco();
    void tomaSecaoDaQuestao();
    bool ultimaTelaSoQuestao();
    // The branching road's own steps: a test entered along a branch; the time-limit question of
    // a test.
    void EntraTesteIP();
    bool temTempoLimite() const;
    void perguntaTempoLimite();
    class CaixaTeste;
    friend class CaixaTeste;
    // Ends the step at a section's end; true when it goes on to the next section's question.
    bool FimSecao(SituacaoFim s);
    void chegadaFimSecao(SituacaoFim s);
    bool saiTesteIncompleto(SituacaoFim s);
    bool novaSecaoCorrente(SituacaoFim s);
    // The board's next-section command: the section left closed when nothing of it is to do.
    void fechaSecaoDeixada();
    void reconstroiTela(qint16 telaAnterior);
    // Takes a screen down: its objects, with the question's while MudouQuestao is set, its
    // scroll boxes and dragged words.
    void desmontaTela(qint16 tela);
    void terminaPasso();
    // The scroll position of the question's slider object, kept before a page step.
    void guardaPosicaoScroll();
    // A matching question shown: a placed mark for each of its sources.
    void origemNaoCorrigida();
    // The end of a page step's rebuild, shared by the forward and back steps: the toolbar, the
    // ordering and matching columns (false: the window went), the statement's audio, the guard.
    void botoesTelaNova();
    bool colunasTelaNova(const QString& tipoQuestao);
    void enunciadoTelaNova();
    void fimPassoPagina();
    // The lesson, section, kind and question the player is on, from the rsQuestoes row.
    void tomaQuestaoAtual();
    // A question change: the audio bar emptied, the question's statement screen and objects.
    void reiniciaSliderQuestao();
    int telaDoEnunciado(bool& porLink);
    void abreEnunciado(int tela);

    // ---------------------------------------------------------------- the back step
    // One screen back inside the section (VoltaPagina.cpp); redo-errors moves (RefazErros.cpp).
public:
    // The back step: the screen of the nearest earlier exercise of the question on another
    // screen, else that of the previous question's last exercise; never leaves the section.
    virtual void VoltaPagina_Click();
    // The screen of the rsQuestoes question's last exercise (PassosSecao.h).
    void BuscaTelaVolta() { passos.BuscaTelaVolta(); }

private:
    void paraVolta(bool primeiraTela);
    void reconstroiTelaVolta(qint16 telaAnterior);
};

} // namespace pel
