#pragma once
// The score board: it stands over the hidden exercise player at the end of a section or on
// request (over the menu once its menu button closed the player), and shows either the score
// table of the lesson (ordinary sections) or the practice-test panel (test sections), the grade
// animation with its comment strip, and a bar of ten picture buttons. The background picture
// shows the buttons in their enabled look; over each lies a picture control that shows nothing,
// the pointer-over, the pressed or, in front, the disabled picture; a hidden state carries each
// button's enabled state.
//
// The commands of buttons 2 to 8 and 10 (back, redo, first pending and first screens, print,
// next section, menu, exit) and the reload on a chosen row act through the player, which sets
// the two members below when it opens the board.
#include "base/Timer.h"
#include "scoreboard/ModSSB.h"
#include "widgets/CliqueRetido.h"
#include "widgets/FxControls.h"
#include "widgets/HotSpotMap.h"

#include <QLabel>
#include <QPixmap>
#include <QPointer>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>

class QMouseEvent;
class QPushButton;

namespace pel {

class AnimationPlayer;
class App;
class JogadorSSB;
class MenuSSB;
class Performance;

// One of the picture controls over the buttons: it knows which of its button's pictures it
// shows (none, disabled, pointer-over or pressed).
class ImagemBotaoSSB : public FxImage {
    Q_OBJECT
public:
    enum Figura { Nenhuma, Desabilitada, Sobre, Pressionada };
    using FxImage::FxImage;
    Figura figura() const { return figura_; }
    void mostra(Figura figura, const QPixmap& picture);

private:
    Figura figura_ = Nenhuma;
};

class frmSSB : public QWidget {
    Q_OBJECT
public:
    static QString formName() { return QStringLiteral("frmSSB"); }
    static QString formAtivo() { return QStringLiteral("FrmSSB"); }
    static constexpr int kBotoes = 10;
    static constexpr int kLinhas = 5; // section rows of the table

    // Builds the window over the run's hand-over (module, player, menu) and runs its load.
    frmSSB();
    frmSSB(App& app, ModSSB& ssb, JogadorSSB* jogador, MenuSSB* menu, QWidget* parent = nullptr);
    ~frmSSB() override;

    // ---- Public operations -----------------------------------------------------------------
    void DesabilitaSSB();
    void HabilitaSSB();
    qint16 PrimeiraTelaFND();
    bool VerificaProximaSecao();
    // The picture refresh of the ten buttons from their enabled states.
    void AtualizaBotoesSSB();

    // Score table.
    void PreencheTabelaSSB();
    void FormataLinhaSSB(int secao);
    void FormataTabelaSSB();
    // Practice-test panel.
    void MontaTelaPT();
    // The board placed over the hidden player (or over the menu once the player went): raised,
    // sized, centred, shown and given the focus.
    void mostraSobreJogador();

    // Button states: the hidden ButtonSSB(i).Enabled, i = 1 to 10.
    bool botaoHabilitado(int i) const { return ButtonSSB_[i]; }
    void setBotaoHabilitado(int i, bool on) { ButtonSSB_[i] = on; }
    // Shows the disabled picture of a button in front.
    void mostraDesabilitado(int i);

    // ---- Events ------------------------------------------------------------------------------
    void ButtonSSB_Click(int Index);
    void ImageButton_Click(int i);
    void ImageButton_MouseDown(int i, Qt::MouseButton button);
    void Fundo_MouseMove(const QPoint& pos);
    void Form_KeyUp(int keyCode);
    void TimerAnimacao_Timer();
    // The grade animation stopped, and its start called off, as the board is left for the next section.
    void ParaAnimacao();
    // A click on a row of the table (the arrow keys send one too): the selection follows 500 ms later.
    void LinhaClick(int linha);
    // A double click on a row: the selection, then back to the exercise screen.
    void LinhaDuploClick(int linha);
    // The selection of the clicked row (SelecaoSSB.cpp): its highlight, the buttons for it, its
    // grade, and the player reloaded on its section.
    void tmrResume_Timer();
    void DeixaSecaoAtual();
    void AtualizaBotoesSecao();
    // The row's highlight, band and arrow; every other row plain.
    void SelecionaLinha(int linha);

    // ---- The player's side ---------------------------------------------------------------------
    // The commands of buttons 2 to 8 and 10; unset (a board without a player), they do nothing.
    std::function<void(frmSSB& janela, int Index)> ComandoSSB;
    // The player reloaded on the chosen row's section (intLinhaClicada), run by tmrResume.
    std::function<void(frmSSB& janela)> AbreSecaoSelecionada;

    // The help key opened by the help command and the help file it is opened in.
    // Replaced in tests; MostraAjuda unless set.
    std::function<void(frmSSB& janela)> abreAjuda;

    // ---- Controls ----------------------------------------------------------------------------
    FxImage* Fundo;
    std::array<ImagemBotaoSSB*, kBotoes + 1> ImageButton{}; // 1 to 10
    std::array<QPixmap, kBotoes + 1> Dissab, UpButton, DownButton;
    HotSpotMap mapaFundo;
    FxImage* fxImgTituloSSB;
    FxImage* fxImgSigla;
    FxLabel* fxlblLivre;
    QLabel* lblVersaoBeta; // found by name by the beta-version notice
    FxLabel* Animacao;
    AnimationPlayer* FlashSSB;
    QPushButton* Command1;

    QWidget* Tabela;
    std::array<FxImage*, 5> Titulo{};
    std::array<FxLabel*, 5> lblTitulo{};
    std::array<FxImage*, 8> Faixa{};           // 1 to 7
    std::array<FxLabel*, kLinhas + 2> NomeSecSSB{}; // 0 the lesson row, 1 to 5, 6 the name below the rows
    std::array<FxLabel*, kLinhas + 1> LblTotPontosSecao{}, LblPontosSecCorrect{}, LblPercSecCorrect{},
        LblPontosSecWrong{}, LblPontosSecDisponiv{};
    std::array<FxLabel*, 4> TotalLicao{};
    FxLabel* TotalPercLicao; // element 1 of its array
    FxImage* ImgSeta;
    FxLabel* NomeLicaoSSB;

    QWidget* TabelaPT;
    FxLabel* NomePTSSB;
    QWidget* PicImagemPT;
    FxImage* ImagemTabelaPT;
    FxLabel *fxlblTituloPT, *TotalPT, *CorrectPT, *lblPercCorretasPT, *WrongPT, *lblTituloCorretasPT,
        *lblTituloErradasPT;
    QWidget* PicTempoPT;
    FxImage *ImgTempoPT, *ImgTempoAluno;
    FxLabel *lblTempoTotal, *TotalTempoPt, *lblTempoAluno, *TotalTempoAluno;

    Timer TimerAnimacao; // one shot: starts the grade animation
    Timer tmrResume;     // one shot: the row selection
    bool SndSSB = true;  // the sound switch

    // ---- Form state --------------------------------------------------------------------------
    std::array<QString, kBotoes + 1> vetDicasBotoes;
    bool blnClicando = false;
    bool blnMovendo = false;
    bool blnVaiParaMenu = false;
    int intUltimoBotao = 0;
    qint16 intTelaNoClique = 0;
    // The row chosen is being taken: the grade movie loads and the hidden player is rebuilt on its
    // section, both yielding. A command run in such a yield would act on the section left and hand
    // the screen to the player, which the rebuild then hides under a board gone.
    bool blnSelecionando = false;
    bool blnLinhaClicada = false;
    bool blnLinhaDuploClique = false;
    int intLinhaClicada = 0;
    // The board is being filled and shown: it is up under the pointer from the start and yields
    // on the way, but its buttons and rows take no press or click until it is whole.
    bool blnMostrando = false;
    // Neither being shown nor taking a row: its buttons answer.
    bool livreParaBotoes() const { return !blnMostrando && !blnSelecionando; }

    // A picture of the board's folders; an empty one when the file is missing.
    QPixmap figura(const QString& pasta, const QString& nome) const;

    App& app() const { return app_; }
    ModSSB& ssb() const { return ssb_; }
    JogadorSSB* jogador() const { return jogador_; }
    MenuSSB* menu() const { return menu_; }
    // The grade animation last made for this board.
    Performance* performance() const { return objPerformance_.get(); }
    void novaPerformance(float percentual);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void montaControles();
    void montaTabela();
    void montaTabelaPT();
    void Form_Load();
    void AtualizaImagensBotoes();
    void Form_Resize();
    void mostraDica(int i, const QPoint& pos);
    QString textoLivro(int numero) const;
    QString textoSistema(int numero) const;
    // The figures of a table row.
    bool cliqueNoFundo(QMouseEvent* mouse);
    std::array<FxLabel*, 6> rotulosLinha(int linha) const;

    App& app_;
    ModSSB& ssb_;
    JogadorSSB* jogador_;
    MenuSSB* menu_;
    std::unique_ptr<Performance> objPerformance_;
    std::array<bool, kBotoes + 1> ButtonSSB_{};
    // The picture button whose press the board took; its release on it is the click.
    int botaoPressionado_ = 0;
    CliqueRetido cliqueRetido_;
};

// The rest of a section name after its last "Practice", trimmed; empty without one.
QString ExtraiNumeroPratica(const QString& nome);

} // namespace pel
