#pragma once
// The plain system box (a text, a title, an icon and OK) that the program shows where
// its own message box cannot serve: before the catalogue is open, or for a failure
// that ends the program. Tests replace how it is shown.
#include <QMessageBox>
#include <QString>
#include <functional>

namespace pel {

void showPlainBox(const QString& text, const QString& title, QMessageBox::Icon icon = QMessageBox::Information);

// Replaces how plain boxes are shown (tests record them); an empty function restores the real box.
void setPlainBoxHandler(std::function<void(const QString& text, const QString& title)> handler);

} // namespace pel
