#pragma once
// What the item controls ask of the window that holds them (the exercise
// player). The items find their host by walking up their parent widgets to
// the first one that implements this interface; without one they run on their
// own: no sound is played, no other screen is asked about, and every screen
// counts as not active.
#include "base/Colors.h"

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

    // The host's control arrays by name: the count (template included), the highest number
    // loaded and an element. Items are loaded by their numbers, which may leave holes: a walk
    // over an array goes up to the highest number and passes over those not loaded.
    virtual int arrayCount(const QString& arrayName) const = 0;
    virtual int arrayUBound(const QString& arrayName) const = 0;
    virtual QWidget* arrayElement(const QString& arrayName, int index) const = 0;

    // The number label of a multiple-choice option (NumeroME, same index as the option).
    virtual QString numberLabelCaption(int index) const = 0;
    virtual bool numberLabelVisible(int index) const = 0;
    virtual void setNumberLabelColor(int index, OleColor color) = 0;
};

// The host of a widget: the nearest parent that implements ItemHost, or nullptr.
ItemHost* findItemHost(const QWidget* widget);

// The element of a host's array loaded at the lowest number from `from` up, or nullptr: the next
// item past a hole in the numbers.
QWidget* firstLoaded(const ItemHost& host, const QString& arrayName, int from = 1);

} // namespace pel
