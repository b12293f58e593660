#pragma once
// The launcher's insert-disc window: one line of text and an OK button that says the disc is in.
#include <QWidget>

#include <functional>

class QLabel;
class QPushButton;

namespace pel::launcher {

class frmMensagem : public QWidget {
    Q_OBJECT
public:
    explicit frmMensagem(QWidget* parent = nullptr);

    // Topmost, in the screen's top left corner, shown.
    void mostraNoTopo();
    // Runs aoConfirmar, or ends the program when there is none.
    void cmdOK_Click();

    // What OK does: look for the disc again and start from it; the program ends either way.
    std::function<void()> aoConfirmar;

    QLabel* lblMensagem;
    QPushButton* cmdOK;

protected:
    void closeEvent(QCloseEvent* event) override;
};

} // namespace pel::launcher
