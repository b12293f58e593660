#pragma once
// The source item the student has taken and not yet put down: a bank word held from its press to
// its release, a bank word clicked while another was being judged (chosen once the judging
// ends), and the ordering or matching source chosen to place in the next box clicked.
#include <QStringList>

#include <utility>

namespace pel {

class SelecaoOrigem {
public:
    // ---- The bank word held ----
    bool blnArrastoIniciado() const { return arrastoIniciado_; }
    void iniciaArrasto() { arrastoIniciado_ = true; }
    void terminaArrasto() { arrastoIniciado_ = false; }

    // ---- The bank word put off while another was judged ----
    void adiaPalavra(int indice) { palavraAdiada_ = indice; }
    // The word put off, 0 when none; it is no longer put off.
    int tomaPalavraAdiada() { return std::exchange(palavraAdiada_, 0); }

    // ---- The ordering source chosen ----
    // The chosen source's number (its Tag, the exercise it answers), 0 when none is chosen, and
    // its element.
    int intExercicioOrigem() const { return exercicioOrigem_; }
    int intIndiceOrigem() const { return indiceOrigem_; }
    void escolheOrigem(int exercicio, int indice)
    {
        exercicioOrigem_ = exercicio;
        indiceOrigem_ = indice;
    }
    // The element of the source a box gives back when none was chosen.
    void setIndiceOrigem(int indice) { indiceOrigem_ = indice; }
    // Every source is placed: none stays chosen.
    void soltaOrigem() { exercicioOrigem_ = 0; }

    // A new screen: nothing of the last one is held or put off.
    void limpaTela()
    {
        arrastoIniciado_ = false;
        palavraAdiada_ = 0;
    }

    // The statements of the selection's rules that do not hold now; empty when all hold.
    QStringList invariantesQuebradas() const;

private:
    bool arrastoIniciado_ = false;
    int palavraAdiada_ = 0;
    int exercicioOrigem_ = 0;
    int indiceOrigem_ = 0;
};

} // namespace pel
