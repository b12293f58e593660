#pragma once
// A list of the print window whose rows the student also chooses with the keys: a key that
// changes the chosen rows (an arrow, Home, End, a page key, Ctrl+Space) reports the choice as a
// click on the row does, so that what the window shows follows the row shown as chosen.
#include <QListWidget>

namespace pel {

class ListaImpressao : public QListWidget {
    Q_OBJECT
public:
    using QListWidget::QListWidget;

signals:
    // The key changed the chosen rows; the row under the keyboard.
    void escolhidaPorTecla(QListWidgetItem* item);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace pel
