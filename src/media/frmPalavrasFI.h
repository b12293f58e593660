#pragma once
// The vocabulary panel: a small borderless window that floats topmost over the top right corner
// of the exercise player in gap-filling sections. It lists the vocabulary words of the exercise
// screen shown in a tree, shows the explanation of the word selected, and plays the word's sound
// with its own play, pause and stop buttons. It is dragged by its background or title and closed
// with its own exit button; the player closes it whenever it changes screen or section, and stops
// its sound before every toolbar command.
//
// Sounds go through the shared media player; the play waits for it, yielding, so the panel's
// buttons, its exit and the player's toolbar run nested inside the wait.
#include <QCursor>
#include <QPixmap>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>

class QTreeWidget;
class QTreeWidgetItem;

namespace pel {

class App;
class DORVMediaControl;
class FxImage;
class FxLabel;
class RichLabel;
namespace db {
class Recordset;
}

class frmPalavrasFI : public QWidget {
    Q_OBJECT

public:
    static QString formName() { return QStringLiteral("frmPalavrasFI"); }

    // What the panel asks of the exercise player it floats over.
    struct Jogador {
        QPointer<QWidget> janela;             // its place: the panel takes the top right corner
        std::function<void()> navegacaoAtiva; // a stop: the player's navigation flag goes up
        std::function<void()> descarregado;   // the unload: the panel's flag down, button 0 back
        QCursor cursorBotoes;                 // the pointer of the player's toolbar buttons
    };

    // Builds the window; Form_Load fills it.
    frmPalavrasFI(App& app, Jogador jogador);
    ~frmPalavrasFI() override;

    // Places the panel, fills the tree with the vocabulary of the exercise screen `tela` and
    // readies the buttons. False, after a message, when the lesson has no vocabulary at all: the
    // caller unloads the panel.
    bool Form_Load(int tela);
    // Stops the shared player, raises the player's navigation flag and leaves play enabled,
    // pause and stop disabled, whatever the buttons showed. Run by the player's toolbar first.
    void btnStop_Click();
    // The unload's work (the sound stopped, the player told); runs once, when the window is
    // unloaded (hidden by the registry) or destroyed.
    void Form_Unload();

    // ---- Controls ----
    FxImage* Image2;       // the background: the buttons' look at rest
    FxLabel* Label3;       // the title
    QTreeWidget* TreeView1;
    RichLabel* RichTextBox1;
    FxImage* btnPlay;
    FxImage* btnPause;
    FxImage* btnStop;
    FxImage* btnSai;
    // 1 play, 2 pause, 3 stop, 4 exit: hover, pressed and (1 to 3) disabled pictures.
    std::array<QPixmap, 5> ImgLstMMBtn;
    std::array<QPixmap, 5> ImgLstMCBtn;
    std::array<QPixmap, 4> ImgLstDSBtn;

    // ---- Events ----
    void btnPlay_Click();
    void btnPause_Click();
    void btnSai_Click();
    void TreeView1_NodeClick(QTreeWidgetItem* node);

    // ---- For the panel's tests ----
    // 1 play, 2 pause, 3 stop: the button does not show its disabled picture.
    bool botaoHabilitado(int botao) const;
    // The word the shared player was last given by the panel ("" before the first play).
    QString arquivoTocado() const { return strArquivoTocado_; }
    bool arvoreSubclassificada() const { return blnArvoreSubclassificada_; }
    DORVMediaControl* player() const;

protected:
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CarregaVocabulario(int tela);
    void MostraPalavra();
    void SubclassificaArvore(QWidget* arvore);
    void RestauraArvore();

    DORVMediaControl& mc() const;
    FxImage* botao(int k) const;
    void habilita(int k, bool valor);
    void descanso(int k); // back to no picture unless disabled
    void sobre(int k);    // the pointer over a button or the background
    void arrasta(int evento, const QPoint& global);
    QString tagSelecionada() const;

    App& app_;
    Jogador jogador_;
    QPointer<DORVMediaControl> proprio_;
    std::unique_ptr<db::Recordset> rsVocabulario;
    std::array<bool, 4> desabilitado_{}; // 1 to 3: the button shows its disabled picture
    bool blnFechando = false;
    bool blnArrastando = false;
    QPoint origemArrasto_;
    bool blnArvoreSubclassificada_ = false;
    QPointer<QWidget> hWndArvore_;
    bool descarregado_ = false;
    QString strPathTela_;
    QString strArquivoTocado_;
};

} // namespace pel
