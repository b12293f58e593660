#pragma once
// The stacking of the toolbar's pictures: a picture raised or lowered moves only past the
// siblings it overlaps, and the moves of one redraw of the toolbar are made together at its end.
#include <QList>
#include <QPointer>
#include <QWidget>

#include <utility>

namespace pel {

// The raises and lowers of one redraw of the toolbar, made at its end. Overlapping pictures raised
// one after the other take turns on top in every redraw, and each turn repaints them, though the
// redraw mostly ends in the order it began with. The moves are made first on a copy of the
// stacking; then only the pictures whose place against an overlapping sibling differs from the
// copy's are moved, which gives what the moves one by one would show.
class EmpilhamentoAdiado {
public:
    EmpilhamentoAdiado() : anterior_(atual_)
    {
        atual_ = this;
        movimentos_.reserve(32); // a redraw moves every picture of the toolbar: grown once
    }
    EmpilhamentoAdiado(const EmpilhamentoAdiado&) = delete;
    EmpilhamentoAdiado& operator=(const EmpilhamentoAdiado&) = delete;
    ~EmpilhamentoAdiado()
    {
        atual_ = anterior_;
        aplica();
    }

    // The redraw under way, if any.
    static EmpilhamentoAdiado* atual() { return atual_; }
    void anota(QWidget* w, bool porCima) { movimentos_.append({QPointer<QWidget>(w), porCima}); }

private:
    void aplica();

    static inline EmpilhamentoAdiado* atual_ = nullptr;
    EmpilhamentoAdiado* anterior_;
    QList<std::pair<QPointer<QWidget>, bool>> movimentos_;
};

// Raises a toolbar picture, or lowers it, past the siblings it overlaps: at the end of the redraw
// under way, else at once.
void sobeNaBarra(QWidget* w);
void desceNaBarra(QWidget* w);

} // namespace pel
