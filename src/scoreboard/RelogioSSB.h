#pragma once
// The timed test's clock as the score board and the close of a test see it: the student's time,
// whether the section's clock runs, and its two timers (the per-second tick and the board's time
// label following it). The player's clock implements it; the board and the correction reach it
// through their host's relogioTeste().
#include <QString>

namespace pel {

class RelogioSSB {
public:
    virtual ~RelogioSSB() = default;

    // Copies the running test time (strTempoPtAluno) into the board's TotalTempoAluno.
    virtual void CalculaTempoPT() = 0;
    // The one-second timer that keeps the board's test time up to date.
    virtual void setTimerTempoPTEnabled(bool enabled) = 0;
    // The test's per-second clock (the student's time while the player is up).
    virtual void setTimerPTEnabled(bool enabled) = 0;
    // The student's time of the running test, "hh:mm:ss" (empty before its first tick).
    virtual const QString& tempoTesteAluno() const = 0;
    // Whether the test clock was started for this section.
    virtual bool cronometroTeste() const = 0;
};

} // namespace pel
