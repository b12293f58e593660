#pragma once
// What the player's sound needs of the screen it plays for: the toolbar's audio buttons and their
// redraw, the statement slider's own redraw, the screen's texts and the navigation's flags. The
// window answers it; the sound reaches nothing else of the window.
#include "core/PosicaoAluno.h"

#include <QList>
#include <QString>
#include <QtGlobal>

#include <array>

namespace pel {

class ctlSliderEQ;
class FxImage;
class ObjetoTexto;
struct ListaImagens;

// The floating audio panel's widgets, made with the window and living as long as it.
struct PainelAudio {
    ctlSliderEQ& slider;               // SliderEQ: follows and seeks the bar's sound
    FxImage& painel;                   // frmSliderEQ: carries the bar; its Tag is the bar's file
    std::array<FxImage*, 4>& botoes;   // the grip, then play, pause and stop
    const ListaImagens& figurasNormais; // the buttons' pictures, then under the pointer
    const ListaImagens& figurasSobre;
};

class TelaAudio {
public:
    virtual ~TelaAudio() = default;

    // ---- The toolbar ----
    virtual void setToolbarButtonEnabled(int botao, bool habilitado) = 0;
    virtual bool toolbarButtonEnabled(int botao) const = 0;
    virtual void AtualizaBarraExercicios() = 0;
    virtual bool EnablePNF() = 0;
    // The toolbar's held button let go and the pointer given back, as a statement starts.
    virtual void liberaBarraECursor() = 0;
    virtual void MontaSliderEQ() = 0;

    // ---- The navigation and the correction ----
    // blnNavegacaoAtiva: set, it ends every wait for a sound.
    virtual bool& navegacaoAtiva() = 0;
    virtual bool navegando() const = 0;
    virtual bool exibindoGabarito() const = 0;
    // A sound started on the screen: the toolbar's put-off click is dropped.
    virtual void esqueceCliqueBarra() = 0;
    virtual bool saindoParaMenu() const = 0;
    virtual bool TemExToCheck() = 0;

    // ---- The screen ----
    // The exercise window is the program's active form.
    virtual bool ativa() const = 0;
    virtual bool visivel() const = 0;
    // No statement or picture of a question or block is loaded: no one listens to the screen.
    virtual bool semEnunciadoNemFigura() const = 0;
    // Where the student is: the kind of section.
    virtual const PosicaoAluno& posicaoAluno() const = 0;
    // The first screen of each question (by its code) in the section.
    virtual const QList<qint16>& primeirasTelasQuestao() const = 0;
    virtual int quantidadeTextos() const = 0;
    virtual ObjetoTexto* textoExercicio(int indice) const = 0;
    virtual void SelecionaLacunasFI(int indiceTexto, bool selecionar) = 0;
    // The virtual labels brought over their objects again (and redrawn, when asked).
    virtual void ergueObjetosVirtuais(bool redesenha) = 0;
};

} // namespace pel
