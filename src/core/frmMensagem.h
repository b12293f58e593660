#pragma once
// The message box window. MostraMensagem fills, sizes and shows it; the window's own
// handlers set intRespostaMsg and unload it, which enables again the screen the box
// disabled. Places and sizes are kept in twips as the routine sets them.
#include <QPoint>
#include <QRect>
#include <QStringList>
#include <QWidget>

#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace pel {

class App;
class PictureButton;
class RichLabel;
class Timer;

// A control's place and size in twips, exactly as last set (the widget shows the nearest
// pixels); a control never set in twips reads its pixels.
QRect twipsOf(const QWidget* w);
void setTwips(QWidget* w, const QRect& r);
void setTwipsLeft(QWidget* w, int left);
void setTwipsTop(QWidget* w, int top);
void setTwipsWidth(QWidget* w, int width);
void setTwipsHeight(QWidget* w, int height);

class frmMensagem : public QWidget {
    Q_OBJECT

public:
    static QString formName() { return QStringLiteral("frmMensagem"); }

    frmMensagem();
    // Built ahead for a later message: the box counts as open only once opened() is called.
    struct BuiltAhead {};
    explicit frmMensagem(BuiltAhead);
    void opened();
    ~frmMensagem() override;

    // The first button's action; also run by the keys and the player's encouragement timer.
    Q_INVOKABLE void AreaButton1_Click();
    Q_INVOKABLE void AreaButton2_Click();
    Q_INVOKABLE void AreaButton3_Click();
    // The folder chooser owned by the box: the chosen folder as a Windows path through the
    // drive table, or "" when cancelled. A folder that no drive holds is refused with
    // message 240, which names it and the drives.
    QString ProcuraDIR(const QString& titulo);

    // Closes the box: enables again the screen it disabled, then unloads the window.
    void Unload();
    bool isUnloaded() const { return unloaded_; }

    // Sizes an auto-size label to its caption in its font; a centred label keeps its centre.
    // With a fixed width the lines wrap at it and only the height follows the caption.
    static void autoSize(QLabel* label, int fixedWidthTwips = 0);

    // Shows or hides the lesson list; its font is given when it is first shown, as a font given
    // to a list builds its drop-down at once, which most boxes never open.
    void setLessonListVisible(bool visible);

    // Tests replace the folder dialog: the chooser gives the host folder picked, "" for none.
    static void setFolderChooser(std::function<QString(QWidget* owner, const QString& title)> chooser);

    QLabel* fximgTarja;
    QLabel* fximgLogo;
    QLabel* fximgKELU;
    QLabel* Fundo;
    QLabel* FxBotton;
    QLabel* Mensagem;
    QLabel* MensagemHelp;
    RichLabel* MensagemRtf;
    PictureButton* Button1;
    PictureButton* Button2;
    PictureButton* Button3;
    Timer* timerMsg;
    QComboBox* cmbLicaoMsg;
    QComboBox* cmbOrdenarRest; // hidden; keeps its entries sorted as texts
    QLineEdit* txtProcuraDir;
    QLabel* textoDrive;
    QRadioButton* Option1;
    QRadioButton* Option2;
    QRadioButton* Option3;
    QLabel* lblOption;

    QList<PictureButton*> buttons() const { return {Button1, Button2, Button3}; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void answer(int value);
    void unloadSteps();
    QString pastaInicial() const;
    bool dragByStrip(QEvent* event);
    bool dragByBackground(QEvent* event);
    void clampToPlayer(bool atRelease);
    void cmbLicaoMsg_Click(int index);

    App& app_;
    QWidget* moldura_ = nullptr; // the border, over every control of the box
    bool opened_ = false;
    bool unloaded_ = false;
    bool dragging_ = false;
    int teclaPressionada_ = 0; // the last key pressed on the box itself, until its release
    QPoint dragStart_; // twips, in the control's own coordinates
};

} // namespace pel
