#pragma once
// The lesson menu, the student's home screen once the identification box has opened the
// student's database. Three columns of item labels lie over the menu movie: the lessons (with
// their test sections and the book's videos), the chosen lesson's activity groups, and the
// members of the chosen group. The movie draws the column panels and opens them by its frames
// (2 to 7 open column 2, after 7 column 3); the window draws the progress icons, the column
// titles and the slot variables that the program sends to the movie's targets itself, over the
// movie (MenuMovieOverlay). Eight picture buttons show while the pointer is over their region
// of the background.
//
// The window's state that other windows read (the current position, the item table, the
// book's practice-test row) lives in app.menu (ModMenu); what only the menu uses lives here.
#include "base/Colors.h"
#include "base/Timer.h"
#include "core/MostraMensagem.h"
#include "media/MenuMidias.h"
#include "menu/ModSave.h"
#include "player/MenuJogador.h"
#include "printing/PrintPRO.h"
#include "printing/frmImpressao.h"
#include "scoreboard/HostSSB.h"
#include "widgets/CliqueRetido.h"
#include "widgets/FxControls.h"
#include "widgets/HotSpotMap.h"

#include <QList>
#include <QPixmap>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>

class QLabel;

namespace pel {

class AnimationPlayer;
class App;
class DORVMediaControl;
class MenuMovieOverlay;

// The message box asks for the lesson column as FXColuna01(), the name the window gives its
// control array: the box's call is answered here and the window answers itensColuna01().
class ServicosMensagemMenuJanela : public ServicosMensagemMenu {
public:
    QList<ItemColunaMenu> FXColuna01() const final { return itensColuna01(); }

protected:
    virtual QList<ItemColunaMenu> itensColuna01() const = 0;
};

class frmMenu : public QWidget,
                public MenuMidias,
                public ServicosMensagemMenuJanela,
                public SaveHost,
                public MenuSSB,
                public MenuJogador,
                public MenuImpressao {
    Q_OBJECT
public:
    static QString formName() { return QStringLiteral("frmMenu"); }

    // Builds the window and runs its load; the column build follows 10 ms later.
    frmMenu();
    ~frmMenu() override;

    // Colours of the columns and of the item looks.
    static constexpr OleColor kCorColuna01 = 0xD8D8D8;
    static constexpr OleColor kCorColuna02 = 0xE9E9E9;
    static constexpr OleColor kCorColuna03 = 0xF9F9F9;
    static constexpr OleColor kCorRealce = 0xD7FFFF; // the chosen item of a column
    static constexpr OleColor kCorHover = 0xECE9AC;  // another filled item under the pointer
    // Movie frames: no column open; where a lesson starts column 2; column 2 open.
    static constexpr int kQuadroInicial = 0;
    static constexpr int kQuadroAbreColuna02 = 2;
    static constexpr int kQuadroColuna02Aberta = 7;

    // ---- Controls ----
    FxImage* imgTelaMenu;         // background with the buttons' hot spots
    AnimationPlayer* Flash;       // the menu movie
    MenuMovieOverlay* desenhoFilme; // what the movie's targets and variables show, drawn over it
    FxImage* fxImgSigla;          // the book's logo
    FxLabel* fxlblVideos;         // legend of the captions marked with "*"
    QLabel* lblVersaoBeta;
    std::array<FxImage*, 9> btnMenu{};      // 1 to 8
    std::array<FxLabel*, 27> FXColuna01{}; // 1 to 26
    std::array<FxLabel*, 10> FXColuna02{}; // 1 to 9
    std::array<FxLabel*, 13> FXColuna03{}; // 1 to 12
    DORVMediaControl* DORVMediaControl1;
    std::array<QPixmap, 9> ImgLstMMBtn;   // 1 to 8: pointer over
    std::array<QPixmap, 9> imgLstMCBtn;   // 1 to 8: pressed
    std::array<QPixmap, 5> ImgLstIcons;   // 1 to 4: click, write, move, sound
    HotSpotMap mapaTelaMenu;              // the background's hot-spot file
    Timer Timer1;                         // 10 ms, one tick: the column build
    Timer tmrTemp;                        // 60000 ms: the maintenance markers
    Timer tmrVersao;                      // hides the version label again
    std::array<Timer, 3> tmrUnloadFrm;    // the left-over window sweep

    // ---- Form-level state ----
    std::array<QString, 9> vetHintsBotoes; // 1 to 8: the buttons' tooltips
    QStringList vetNomesSecoes;            // section names by CodSecao, for column 3's tooltips
    QString strPrefixoFI;                  // the word before FI section captions
    qint16 intPosicaoTabela = 0;           // row of vetItensMenu for the next item
    qint16 intPosicao02 = 0;               // next slot of column 2
    qint16 intIcone = 0;                   // frame of the item being placed
    QString strTituloItem;                 // title part of the last caption split by TrataItem

    // The score board's grade animation is at work (objPerformance set): the sweep keeps a
    // hidden score board then. Unset until the score board plugs in.
    std::function<bool()> objPerformanceAtivo;

    // ---- Window ----
    void MontaMenu();
    // Whether a loaded window of that name is visible.
    bool FormularioVisivel(const QString& nome) const;
    // Whether some content row of the lesson database names a sound.
    bool ConteudoTemAudio();
    bool ExisteSecaoFI();

    // ---- Columns (shared mechanics) ----
    void ColocaTexto(const QString& pstrTexto, int pintPosicao, int pintVarPosicao, int pintColuna, int pintIcone,
                     const QString& pstrLicaoSecaoPL, bool pblnFI, bool pblnPT);
    static QString TiraEnter(const QString& texto);
    QString StripCRMenu(const QString& texto) const override;
    QString StripAsterisco(const QString& texto) const override;
    static QString QuebraLinhaMenu(const QString& texto, bool pblnSegundoEspaco);
    void TrataItem(const QString& pstrTexto, int pintLic);
    void FormataItem(int pintColuna, int pintPosicao, bool pblnNegrito) override;
    QString LegendaItem(int pintColuna, int pintPosicao) const override;
    void RealcaItem(int pintPosicao, int pintColuna);
    void LimpaMenu();
    void LimpaSubMenu() override;
    void LimpaSecoes(int pintNumLicao = 0);
    void RecolheSegundaColuna() override;
    void RecolheTerceiraColuna();
    void MostraLegendaVideos();
    // The label of a column's slot; nullptr outside the column.
    FxLabel* itemColuna(int coluna, int posicao) const;
    // The row of vetItensMenu that a clicked caption names (column 1: the row must be the slot);
    // 0 when none.
    int linhaDoItem(const QString& legenda, int coluna, int posicao) const;

    // ---- Column 1 ----
    void CriaLicoes();
    void CriaTestesLicao(int licao, const QString& tipo);
    void CriaTestePratica(int licao, const QString& tipo);
    void CriaItemVideosLivro();
    void CriaLicoesSupervisor();
    void CriaTestesSupervisor(int licao, const QString& tipo);
    void FXColuna01_Click(int index);

    // ---- Column 2 ----
    void AbreSegundaColuna(int licao, const QString& texto, bool pblnLC, const QString& tag);
    void CriaSubMenu(bool pblnLC, QString pstrLCTag);
    void FXColuna02_Click(int index);

    // ---- Column 3 ----
    void MontaTerceiraColuna(int licao, const QString& texto, const QString& tipo);
    void CriaSecoes(bool pblnSoFI) override;
    void CriaSecoesSupervisor();
    void CriaItens(const QString& pstrTipoSecaoAudio);
    void CriaVideos(const QString& pstrTipoSecao);
    void FXColuna03_Click(int index);

    // ---- Progress icons ----
    int EscolheIconeSecao(int licao, int secao);
    int EscolheIconeLicao(int licao);
    QString EscolheIconeLicaoSupervisor(int licao);
    void AtualizaIconeLicao(int pintCodLicao) override;
    void AtualizaIconeSecao(int pintCodLicao, int pintCodSecao) override;
    QString PegaPosicaoSecao(int pintCodSecao) override;
    bool SecaoNaTerceiraColuna(int pintCodSecao) const override;
    // The slot of column 3 that lists a section of the current lesson; 0 when none does.
    int itemDaSecao(int pintCodSecao) const;

    // ---- The windows the menu opens ----
    // The column build (Timer1) has run: the resume offer waits for it before positioning.
    bool ColunasMontadas() const { return blnColunasMontadas_; }
    // What the audio-section and video windows ask of the menu.
    bool RetomandoAtividade() const override;
    void setRetomandoAtividade(bool valor) override;
    void IniciaLimpezaVideos() override;
    // What the exercise player and the score board ask of the menu.
    void IniciaDescargaExercicios() override;
    qint16 CodLicaoAtual() const override;
    qint16 CodSecaoAtual() const override;
    void Hide() override;
    void IniciaDescargaSSB() override;
    // Opening an exercise section in the exercise player, and the clock of timed tests once the
    // player is up (MenuAbreTela.cpp; the player's own steps in player/AberturaJogador.cpp).
    // Their state is App's `abertura`.
    void AbreTela();
    void Cronometro() override;
    // Opens the audio section (CodLicaoAtual, intCodSecaoAudio, kind) once found.
    void AbreTelaSecaoAudio(const QString& pstrTipoSecaoAudio);
    // Shows a video of the lesson, or of the book for "VT".
    void CarregaVideo(const QString& pstrTipoVideo);
    void AbreTelaPalavras();

    // ---- Buttons ----
    // The one click handler of the eight buttons.
    void btnMenu_Click(int index);
    // The print window (button 2): loaded over the menu, which hides.
    frmImpressao* AbreImpressao() override;
    // ---- The player's host (MenuJogador) ----
    void PosicionaMenu(const QString& tipo, const QString& nomeSecao) override;
    QPoint posicaoJanela() const override;
    void OcultaItensColuna03() override;
    // ---- Print window's host (MenuImpressao) ----
    void RecolheColunasMenu() override;
    void MostraMenu() override;
    int LicaoSelecionadaMenu() override;
    int SecaoSelecionadaMenu() override;
    // The printing control of the menu (app.impressao.PrintPRO1 points here while it is loaded).
    PrintPRO PrintPRO1;
    // The save and restore commands of buttons 3 and 4.
    std::unique_ptr<ModSave> save;
    // The start procedure that the change of student runs again; Main unless replaced (tests).
    std::function<void(App&)> reiniciaPrograma;

    // ---- Save module's host (SaveHost) ----
    void HabilitaJanelasMenu(bool habilita) override;
    void HabilitaBotoesMenu(bool habilita) override;
    void setMousePointerMenu(int pointer) override;
    void LimpaColunasMenu() override;
    void ReconstroiMenu() override;

    // ---- Message box's services (ServicosMensagemMenu) ----
    QList<QPair<QString, QString>> vetItensSubMenu() const override;
    void setStrTexto(const QString& text) override;
    QString strLicaoSecaoPTPL() const override;
    void setStrLicaoSecaoPTPL(const QString& licaoSecao) override;
    int TrataItem(const QString& caption) override;
    QStringList impressoras() const override;
    QString impressoraAtual() const override;
    void ListaArquivosSalvos() override;
    QString NomeSecao(int licao, int secao) const override;
    bool SecaoPorNome(const QString& nome, QString& licao, QString& secao) const override;

    // ---- Events ----
    void imgTelaMenu_MouseMove(const QPoint& pos);
    void fxImgSigla_MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift);
    void Timer1_Timer();
    void tmrTemp_Timer();
    void tmrVersao_Timer();
    void tmrUnloadFrm_Timer(int index);
    // Sets a movie variable and redraws what shows it.
    void defineVariavel(const QString& nome, const QString& valor);
    void iconeAlvo(const QString& alvo, int quadro);

protected:
    QList<ItemColunaMenu> itensColuna01() const override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // A close from the desktop (Alt+F4) is the exit button's command.
    void closeEvent(QCloseEvent* event) override;

private:
    // Folds the movie back to that frame (RecolheSegundaColuna, RecolheTerceiraColuna).
    void recolheAte(int quadro);
    void Form_Load();
    // Starts the sweep of left-over window k (0 player, 1 score board, 2 video window).
    void iniciaDescarga(int k);
    void Form_Activate();
    void Form_Resize();
    void carregaFiguras();
    void montaColunas();
    // Processes pending events while the movie plays (bounded, so a movie that never reports
    // its end cannot hold the menu). A movie that stood still short of the frame the opening
    // plays to (its engine failed on the way) is put there, so the columns show as opened.
    void esperaFilme(int quadroFinal);
    // Shows the tooltip of a button or a column-3 label; true when a tip was handled.
    bool mostraDica(QObject* watched, const QPoint& pos);
    QString textoSistema(int numero);
    QString textoLivro(int numero);
    // A lesson's item caption in the first column ("Lesson 2").
    QString legendaLicao(int licao);
    // Seeks the student Secoes on Index1 (lesson, section); the state frame by the table of a
    // section (3 to 6) or, with pblnLicao, of a lesson-style item (1, 2, 5 or 6).
    int estadoSecaoAluno(int licao, int secao, bool pblnLicao);
    // The builders' counters and the highlighted positions back to their start; column 1's
    // labels shown in its colour, columns 2 and 3 in theirs.
    void reiniciaColunas();
    // Opens the test section of the chosen item: its lesson and section from strLicaoSecaoPTPL.
    void abreSecaoDeTeste();
    // Opens the lesson's word list of the kind ("WA", "DE", "FU") of a column-2 item.
    void abreListaPalavras(const QString& tipo);
    // Buttons 5 and 8, and 7.
    void sair();
    void trocaAluno();

    App& app_;
    bool blnColunasMontadas_ = false;
    bool saidaPedida_ = false; // a close from the desktop waits for its exit question
    CliqueRetido cliqueRetido_;
};

} // namespace pel
