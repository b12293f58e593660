#pragma once
// The student's input into the screen's answer boxes while it goes on: a typed box's save that
// waits for the typing to stop, the count of box changes handled (to tell whether a drop changed a
// box), the press that leads to a click (right button or not), the Enter that went to a split
// copy's next part, Alt+Enter pressed in a box, and the gap that carries the highlight.
#include <QPointer>
#include <QStringList>
#include <QTimer>

#include <functional>

namespace pel {

class ConteudoResposta;

class EntradaLacunas {
public:
    // telaAtual: the screen shown; grava: stores a box's answer once its typing stopped, on the
    // screen it was typed on.
    EntradaLacunas(const qint16& telaAtual, std::function<void(ConteudoResposta&)> grava);
    EntradaLacunas(const EntradaLacunas&) = delete;
    EntradaLacunas& operator=(const EntradaLacunas&) = delete;

    // ---- The typed box's save put off ----
    // The box typed into is stored a moment after the typing stops, or at once when another box
    // is typed into first.
    void agendaGravacaoLacuna(ConteudoResposta* caixa);
    // The box waiting is stored now, when it is still there and its screen is still shown.
    void gravaLacunaPendente();
    // The box takes the focus again: its typing goes on, its save waits for its end.
    void retomaLacuna(const ConteudoResposta* caixa);

    // ---- Box changes ----
    void contaMudancaLacuna() { ++mudancasLacuna_; }
    int mudancasLacuna() const { return mudancasLacuna_; }

    // ---- The press before a click ----
    bool direitoNaCaixaBP() const { return direitoNaCaixaBP_; }
    void setDireitoNaCaixaBP(bool direito) { direitoNaCaixaBP_ = direito; }
    bool direitoNoRotuloLacuna() const { return direitoNoRotuloLacuna_; }
    void setDireitoNoRotuloLacuna(bool direito) { direitoNoRotuloLacuna_ = direito; }

    // ---- Keys ----
    // Enter in a part of a split copy took the student to the next empty part: the same key's
    // release is not the window's check. The next key's press clears it.
    bool enterPassouParte() const { return enterPassouParte_; }
    void setEnterPassouParte(bool passou) { enterPassouParte_ = passou; }
    // Alt+Enter is down in a box: the box's changes wait for its release.
    bool blnAltEnter() const { return blnAltEnter_; }
    void setAltEnter(bool pressionado) { blnAltEnter_ = pressionado; }

    // ---- The highlighted gap ----
    int intLacunaRealcada() const { return intLacunaRealcada_; }
    void setLacunaRealcada(int indice) { intLacunaRealcada_ = indice; }

    // The statements of the input's rules that do not hold now; empty when all hold.
    QStringList invariantesQuebradas() const;

private:
    const qint16& telaAtual_;
    std::function<void(ConteudoResposta&)> grava_;
    QTimer tmrGravaLacuna_;
    QPointer<ConteudoResposta> lacunaPendente_;
    int telaLacunaPendente_ = 0;
    int mudancasLacuna_ = 0;
    bool direitoNaCaixaBP_ = false;
    bool direitoNoRotuloLacuna_ = false;
    bool enterPassouParte_ = false;
    bool blnAltEnter_ = false;
    int intLacunaRealcada_ = 0;
};

} // namespace pel
