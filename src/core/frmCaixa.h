#pragma once
// The identification box: the student types a name and a class; confirming opens (compacting
// or, with the student's consent, creating) the student's database and hands over to the
// lesson menu. The supervisor's name opens a file choice among the students' files instead.
#include "widgets/HotSpotMap.h"

#include <QComboBox>
#include <QLabel>
#include <QList>
#include <QPair>
#include <QPixmap>
#include <QString>
#include <QWidget>

#include <array>
#include <functional>

namespace pel {

class App;
class PictureButton;

class frmCaixa : public QWidget {
    Q_OBJECT
public:
    static QString formName() { return QStringLiteral("frmCaixa"); }

    // Builds the window and runs its load.
    frmCaixa();
    // Built ahead while the opening plays: its controls, and its background decoded. The box
    // runs its load and counts as open only once opened() is called.
    struct BuiltAhead {};
    explicit frmCaixa(BuiltAhead);
    void opened();

    // Validates the name and class, opens the student database (or runs the supervisor's
    // choice) and hands over to the menu. Run by the OK button and by the menu.
    Q_INVOKABLE void AbreMenu();
    // The hand-over once the student's database is open: loads the lesson menu, runs its resume
    // offer, unloads this box, shows the menu (or reopens the resumed section) and unloads the
    // opening window.
    void EntregaAoMenu();
    // Lets the supervisor choose a student's file of this book and opens it.
    Q_INVOKABLE void ArquivosSupervisor();

    // The public variables of the window.
    QString PathImageCxID;     // the picture folder, PathImagemSistema & "CAI_IDE\"
    bool blnBDAOpen = false;   // a student database has been opened from the supervisor's dialog

    // Controls.
    QLabel* Fundo;                           // background picture with its hot-spot map
    std::array<QComboBox*, 2> Entrada;       // 0 the name, 1 the class
    std::array<PictureButton*, 2> ImageButton; // 0 OK, 1 exit
    std::array<QLabel*, 2> ButtonCaixa;      // hidden: carry the buttons' enabled state
    HotSpotMap mapaFundo;
    // The buttons' normal, hover and pressed pictures (0 OK, 1 exit), as loaded.
    std::array<QPixmap, 2> NmButton, UpButton, DownButton;

    // The supervisor's file choice: given the host folder to start in, the chosen file's
    // host path, empty when the choice is cancelled. A file dialog unless replaced (tests).
    std::function<QString(const QString& startFolder)> escolheArquivo;

    // Events.
    void ButtonCaixa_Click(int index);
    void ImageButton_Click(int index) { ButtonCaixa_Click(index); }
    // The background's hot spots drive the buttons' hover pictures and bring the button under
    // the pointer to the front.
    void Fundo_MouseMove(const QPoint& pos);
    // The window's own mouse move: the button under the pointer comes to the front, the rest goes
    // behind the background.
    void Form_MouseMove(const QPoint& pos);
    void Form_KeyUp(int keyCode);

signals:
    // The student's database is open and upgraded: the lesson menu takes over here (the opening
    // window connects it to EntregaAoMenu).
    void baseAlunoAberta();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    // The window manager's close (Alt+F4) asks the exit button's question.
    void closeEvent(QCloseEvent* event) override;

private:
    void Form_Load();
    // The host path of the background picture for the book's language; empty without a picture folder.
    QString arquivoFundo() const;
    void carregaFiguras();
    void listaAlunos();
    void Entrada_Change(int index);
    void Entrada_LostFocus(int index);
    void montaListaTurmas();
    void ponteiros(Qt::CursorShape janela, Qt::CursorShape botoes);
    // Shows button i with its hover picture or its normal one.
    void mostraSobre(int i, bool sobre);
    void fimSemEntrega();
    // Shows a text of ours (not of the catalogue) as an OK box of the system catalogue.
    void avisa(const QString& texto);
    QString idioma() const;
    bool ehSupervisor(const QString& nome) const;
    bool abreBaseAluno();
    void compactaBaseAluno(const QString& arquivo, const QString& password);

    App& app_;
    QList<QPair<QString, QString>> alunos_;  // (name, class) of the existing students
    bool blnListaPreenchida_ = false;
    bool blnCaracterRejeitado_ = false;
    bool blnClickOcupado_ = false;
    bool blnEnterOcupado_ = false;
    bool blnTurmaSugerida_ = false;  // the class shown is the one the name filled in, untouched
    bool blnSelecionaTurma_ = false; // a click has just brought the focus to that class
};

} // namespace pel
