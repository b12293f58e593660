#pragma once
// What the gap-text item asks of the exercise player beyond the common item
// host: the student's name, the option recorded for the current answer, the
// player's flags that the item's input handling reads, and its focus
// services. The item finds it by walking up its parent widgets; without one it
// runs on its own: an empty name, no recorded option, every flag false.
#include <QString>

class QWidget;

namespace pel {

class SomItens;

class TracejadoHost {
public:
    virtual ~TracejadoHost() = default;

    // NomeAluno of the student database's Identificacao row.
    virtual QString studentName() const = 0;
    // CodOpcao of the student's Opcoes row with StatusOpcao true for the player's current
    // lesson answer row (all seven key columns); 0 when there is no current answer row or
    // no such option.
    virtual int recordedOptionNumber() const = 0;

    // The player's flags: correcting, changing page, loading a screen, focus held outside.
    virtual bool blnCorrigindo() const = 0;
    virtual bool blnNavegando() const = 0;
    virtual bool blnLoadTela() const = 0;
    virtual bool blnFocoExterno() const = 0;
    virtual void setFocoExterno(bool on) = 0;
    // The player's sound (the same as ItemHost's).
    virtual SomItens& somItens() = 0;

    // Whether the player window is enabled, and its own hidden focus parking button.
    virtual bool playerEnabled() const = 0;
    virtual void focusPlayerCommand1() = 0;
    // Puts the focus on the first uncorrected item of the screen.
    virtual void SetFocusObj() = 0;
};

// The nearest parent of a widget that implements TracejadoHost, or nullptr.
TracejadoHost* findTracejadoHost(const QWidget* widget);

} // namespace pel
