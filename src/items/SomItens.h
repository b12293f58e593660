#pragma once
// What the item controls ask of the player's sound: the shared media player's state and stop, the
// one way a course sound is played, the interruption every other click makes, and the statement
// slider switched off with its timer and toolbar buttons. The player's sound implements it; the
// items reach it through their host's somItens().
#include <QString>

namespace pel {

class SomItens {
public:
    virtual ~SomItens() = default;

    // The shared media player's state (0 stopped, 1 paused, 2 playing) and its stop.
    virtual int MediaState() const = 0;
    virtual void MediaStop() = 0;
    // Plays a course sound through the player's audio entry point.
    virtual void TocaAudio(const QString& arquivo) = 0;
    // Stops the shared player's sound the way the player does before any item's own sound.
    virtual void InterrompeAudio() = 0;
    // Disables the statement-audio slider and its toolbar buttons.
    virtual void MontaSliderEQDisable() = 0;
    // The statement slider's timer (tmrSliderEQ) and the slider itself switched off.
    virtual void stopSliderTimer() = 0;
    virtual void disableSliderEQ() = 0;
};

} // namespace pel
