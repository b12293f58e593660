#pragma once
// What the item controls ask of the window that holds them (the exercise
// player). The items find their host by walking up their parent widgets to
// the first one that implements this interface; without one they run on their
// own: no sound is played, no other screen is asked about, and every screen
// counts as not active.
#include "base/Colors.h"
#include "items/ColecoesItens.h"

#include <QString>

class QWidget;

namespace pel {

class SomItens;

class ItemHost {
public:
    virtual ~ItemHost() = default;

    // The active screen's name as the program keeps it ("FrmExercicios", "FrmSSB", ...).
    virtual QString strFormAtivo() const = 0;
    // The host window's text colour, which a cleared item's text takes.
    virtual OleColor screenForeColor() const = 0;

    // The shared page-change flag; items clear it so that their own sound is not refused.
    virtual void setNavegacaoAtiva(bool running) = 0;
    // The player's sound: the shared media player, course sounds and the statement slider.
    virtual SomItens& somItens() = 0;

    // Redraws the toolbar after a selection changed.
    virtual void AtualizaBarraExercicios() = 0;
    // Clicks the toolbar button that the player put off while an item held the focus, if any.
    virtual void clickPendingToolbarButton() = 0;

    // The screen's control arrays and option number labels.
    virtual ColecoesItens& colecoes() = 0;
    const ColecoesItens& colecoes() const { return const_cast<ItemHost*>(this)->colecoes(); }
};

// The host of a widget: the nearest parent that implements ItemHost, or nullptr.
ItemHost* findItemHost(const QWidget* widget);

} // namespace pel
