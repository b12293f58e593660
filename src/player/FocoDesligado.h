#pragma once
// The control that had the focus when a box switched the player's window off. Switching a window
// off takes the focus from its control and leaves it none to give back; switched on again as the
// box closes, the window gives that control the focus back.
#include <QPointer>
#include <QStringList>

class QWidget;

namespace pel {

class FocoDesligado {
public:
    // janela: the player's window; mensagemAberta: whether the program's box is up.
    FocoDesligado(QWidget& janela, const bool& mensagemAberta) : janela_(janela), mensagemAberta_(mensagemAberta) {}

    // The application's focus moved from antes to agora: a control of the switched-off window
    // that lost it to nothing is kept, for that loss only.
    void guardaFocoDesligado(QWidget* antes, QWidget* agora);
    // The window is on again: the control kept takes the focus back when a box closing switched
    // it on and nothing else took the focus meanwhile.
    void devolveFocoDesligado();

    // The statements of the rules that do not hold now; empty when all hold.
    QStringList invariantesQuebradas() const;

private:
    QWidget& janela_;
    const bool& mensagemAberta_;
    QPointer<QWidget> foco_;
};

} // namespace pel
