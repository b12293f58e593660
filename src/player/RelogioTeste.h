#pragma once
// The clock of a timed test while the student works in the exercise player: each second adds the
// time of this visit to the time already spent, keeps the student's time as text, warns once when
// the section's time limit is passed and, while the score board stands over the player, shows the
// time there. The section's clock state (running, started when, warned) is the opening's
// (AberturaSecao); this part owns the two timers and the student's time.
#include "base/Timer.h"
#include "scoreboard/RelogioSSB.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

namespace pel {

class App;
class Correcao;
class CorrecaoHost;
struct AberturaSecao;

class RelogioTeste : public RelogioSSB {
public:
    // janela: the player, whose keyboard focus the limit's message gives back; pontosSecao: the
    // section's points, for the student's row made when the time is stored first.
    RelogioTeste(App& app, AberturaSecao& abertura, QWidget& janela, std::function<int()> pontosSecao);
    RelogioTeste(const RelogioTeste&) = delete;
    RelogioTeste& operator=(const RelogioTeste&) = delete;

    // The clock's tick: the student's time and the limit's message.
    void TimerPT_Timer();
    // Copies the student's time into the score board's label while the board is the active window.
    void CalculaTempoPT() override;
    // Stores the student's time as TempoGasto of the menu's section in the student database, the
    // lesson's and the section's rows made when missing, in one transaction.
    void GravaTempoGasto();

    // The clock's tick each second, started afresh.
    void iniciaTimerPT();
    void setTimerPTEnabled(bool enabled) override { TimerPT.setEnabled(enabled); }
    // The board's time label follows the clock each second.
    void setTimerTempoPTEnabled(bool enabled) override { TimerTempoPT.setEnabled(enabled); }
    const Timer& timerPT() const { return TimerPT; }
    const Timer& timerTempoPT() const { return TimerTempoPT; }

    // The close of the test (message 208 answered yes): the correction closes the section in one
    // transaction, the toolbar off meanwhile; when it fails the test stays open, and the toolbar
    // and the clock come back before the error goes on to the caller.
    void FinalizaTeste(Correcao* correcao, CorrecaoHost& barra);

    // Whether the section's clock runs.
    bool cronometroTeste() const override;
    // The student's time, "hh:mm:ss"; empty before the first tick of a test.
    const QString& tempoTesteAluno() const override { return strTempoPtAluno; }
    void setTempoTesteAluno(const QString& tempo) { strTempoPtAluno = tempo; }

    // The clock's time source; tests set their own so that they need not wait.
    QDateTime agora() const { return agora_(); }
    void setAgora(std::function<QDateTime()> agora) { agora_ = std::move(agora); }

    // What of the clock's rules does not hold now, one short sentence each; empty when all hold.
    QStringList invariantesQuebradas() const;

private:
    App& app_;
    AberturaSecao& abertura_;
    QWidget& janela_;
    std::function<int()> pontosSecao_;
    std::function<QDateTime()> agora_ = [] { return QDateTime::currentDateTime(); };
    Timer TimerPT, TimerTempoPT;
    QString strTempoPtAluno; // the student's test time, "hh:mm:ss"
};

} // namespace pel
