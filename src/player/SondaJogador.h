#pragma once
// What the exercise window shows, read for the window probe: the random-input test checks it
// against the student's file. Added only while the probe listens.
#include "items/ControlArray.h"

#include <QPointer>
#include <QWidget>

#include <functional>

namespace pel {

class AudioExercicio;
class FxLabel;
class ObjetosTela;
class TelasSecao;
struct EstadoBarra;
struct EstadoCorrecao;
struct ModExercicios;

// The window's parts and flags the probe reads; the parts live as long as the window.
struct VistaJogador {
    QPointer<QWidget> janela;
    const ControlArray<FxLabel>* botoes = nullptr; // the toolbar's state labels
    const ObjetosTela* objetos = nullptr;
    const EstadoCorrecao* correcao = nullptr;
    const TelasSecao* telas = nullptr;
    const ModExercicios* m = nullptr;
    const AudioExercicio* audio = nullptr;
    const EstadoBarra* barra = nullptr;
    // Redoing the wrong exercises; a view-only question; a screen load or a page step under way;
    // the Menu command's leave under way.
    std::function<bool()> refazErro, visualizacao, carregando, navegando, saindo;
};

void registraSondaJogador(VistaJogador vista);

} // namespace pel
