#pragma once
// The player's promises, checked where the student meets them: after each key or click on the
// exercise window, once the program is back at rest (no handler on the stack, nothing queued for
// a moment), every statement the window and its parts make about their state must hold. A
// promise broken there is state one path left behind for another to read.
//
// Debug builds stop at the first broken promise; the test sessions and the random-input test
// (PELMARIN_INVARIANTS=log) keep each one for reading; release builds check nothing.
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <functional>

class QEvent;
class QWidget;

namespace pel {

class VigiaInvariantes : public QObject {
public:
    enum class Modo { Desligado, Registra, Interrompe };

    // PELMARIN_INVARIANTS: "log" keeps, "stop" stops, "off" checks nothing; without it debug
    // builds stop and others check nothing.
    static Modo modo();
    static void defineModo(Modo modo);
    // The broken promises met so far in this run, oldest first, each with the command after
    // which and the place where it was met.
    static QStringList registradas();
    static void esqueceRegistradas();

    // What the watcher asks of the window it watches.
    struct Observado {
        QWidget* janela = nullptr;
        // Nothing the student waits for stands over the work: no box, board, other window or
        // leave. The window is then expected to be at rest and every promise to hold.
        std::function<bool()> livre;
        // The promises that do not hold now, each one short sentence.
        std::function<QStringList()> quebradas;
        // Where the student is, for the record ("lesson 1 section 2 screen 344").
        std::function<QString()> lugar;
    };
    VigiaInvariantes(Observado observado, QObject* parent);
    ~VigiaInvariantes() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The loop is about to wait: a command still to check gets its moment of quiet.
    void loopEmEspera();
    void confere();

    Observado observado_;
    QString comando_; // the last student command on the window not yet checked
    QTimer quietude_;
};

} // namespace pel
