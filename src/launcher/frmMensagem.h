#pragma once
// The launcher's insert-disc window: one line of text and an OK button that ends the program.
#include <QWidget>

class QLabel;
class QPushButton;

namespace pel::launcher {

class frmMensagem : public QWidget {
    Q_OBJECT
public:
    explicit frmMensagem(QWidget* parent = nullptr);

    // Topmost, in the screen's top left corner, shown.
    void mostraNoTopo();
    void cmdOK_Click();

    QLabel* lblMensagem;
    QPushButton* cmdOK;

protected:
    void closeEvent(QCloseEvent* event) override;
};

} // namespace pel::launcher
