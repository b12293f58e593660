#pragma once
// The opening window: plays the book's opening movie (or shows its still picture), sets the
// book's audio folders and opens the message catalogue; at the movie's end, or when the student
// clicks or presses a skip key, it tests the sound device and shows the identification box on
// top of itself. After a restart from the lesson menu it hands over at once.
#include "base/Timer.h"

#include <QLabel>
#include <QLineEdit>
#include <QString>
#include <QWidget>

#include <functional>

namespace pel {

class AnimationPlayer;
class App;
class DORVMediaControl;

class frmAbertura : public QWidget {
    Q_OBJECT
public:
    static QString formName() { return QStringLiteral("frmAbertura"); }

    // Builds the window and runs its load.
    frmAbertura();
    // Built ahead while the start's loading bar waits: its controls and its window, hidden; its
    // load runs and it counts as open only once opened() is called.
    struct BuiltAhead {};
    explicit frmAbertura(BuiltAhead);
    void opened();
    ~frmAbertura() override;

    // Ends the opening and shows the identification box.
    Q_INVOKABLE void ExibeCaixaIdentificacao();
    // The sound test: no device, or a failing play of the opening sound, switches audio off.
    void TestaSom();

    // Controls.
    AnimationPlayer* Flash;
    QLineEdit* Text1;                  // under the movie; losing the focus skips the movie
    Timer tmrAbertura;                 // 100 ms: watches the movie's frame
    Timer tmrAudio;                    // 1000 ms, disabled; nothing enables it
    DORVMediaControl* mmAudioAbertura; // invisible; plays the sound test
    QLabel* lblVersaoBeta;

    bool blnCaixaExibida = false; // the identification box has been shown

    // The number of sound output devices; the system's count unless replaced (tests).
    std::function<int()> contaDispositivosSom;
    // Loads and shows the identification box on top; the real box unless replaced (tests).
    std::function<void()> mostraCaixaIdentificacao;

    // Events.
    void Form_Click();
    // keyCode: the old key code (Space 32, Backspace 8, Enter 13, arrows 37 to 40).
    void Form_KeyDown(int keyCode);
    void Text1_LostFocus();
    void tmrAbertura_Timer();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    // The opening stays until it hands over: closing it would leave no window to go on from.
    void closeEvent(QCloseEvent* event) override;

private:
    void Form_Load();
    void vaiParaQuadroDoIdioma();
    void mostraCaixaReal();
    // The opening sound that the sound test plays.
    QString somDoTeste() const;

    App& app_;
    QPixmap picture_; // the window's picture: the still picture of the books without a movie
    bool caixaAdiantada_ = false; // the box and the sound test's file were asked for ahead
};

// The old key code of a key event (Space 32, Backspace 8, Enter 13, Left 37 to Down 40, letters
// and digits their upper-case character); 0 for keys the opening does not know.
int codigoTecla(int qtKey);

} // namespace pel
