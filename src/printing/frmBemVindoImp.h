#pragma once
// Two small modal windows of the printing: the welcome that explains calibrating, adjusting and
// printing when the print window opens (with links into the help and a "do not show again"
// choice kept in the student's database), and the orientation text about adjusting the pages.
#include <QDialog>
#include <QString>

#include <array>

class QCheckBox;
class QLabel;
class QPushButton;
class QTextEdit;

namespace pel {

class App;

// Shows a message of the catalogues in a text box: rich text when it is RTF, plain otherwise.
void MostraTextoRico(QTextEdit* caixa, const QString& texto);

class frmBemVindoImp : public QDialog {
    Q_OBJECT
public:
    explicit frmBemVindoImp(App& app, QWidget* parent = nullptr);

    std::array<QTextEdit*, 5> rtfInstrucoes{};
    QLabel* fxlblCalImp;
    QLabel* fxlblCalPag;
    QLabel* fxlblImp;
    QCheckBox* chkNaoMostrar;
    QPushButton* cmdOK;

    // A link's text, the link widened to fit it in its own font.
    void AjustaRotulo(QLabel* link, const QString& texto);

protected:
    void done(int r) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    App& app_;
};

class frmOrientacao : public QDialog {
    Q_OBJECT
public:
    explicit frmOrientacao(App& app, QWidget* parent = nullptr);

    QTextEdit* txtAjusteFino;
    QPushButton* Command1;
};

} // namespace pel
