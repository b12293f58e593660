#pragma once
// The section's running score on the exercise player: the gradable answers of the section (the
// lesson's) and the student's right answers (the student's file), shown in the four score labels
// on the right of the window, with the right points stored in the student's section row. Owns
// the section's gradable total; the right points and the count-or-points mode are the
// correction's (EstadoCorrecao), which reads them as it marks.
#include <QString>
#include <QStringList>

#include <array>
#include <functional>

namespace pel {

class App;
class FxLabel;
class TelasSecao;
struct EstadoCorrecao;

class PontuacaoSecao {
public:
    // What the score asks of the window: whether the student redoes the wrong exercises, the
    // guidance line, and the print button following its rule once the points changed.
    struct Janela {
        std::function<bool()> refazErro;
        std::function<void(const QString&)> ColocaMsg;
        std::function<void()> atualizaImpressao;
    };
    PontuacaoSecao(App& app, EstadoCorrecao& correcao, TelasSecao& telas, Janela janela);
    PontuacaoSecao(const PontuacaoSecao&) = delete;
    PontuacaoSecao& operator=(const PontuacaoSecao&) = delete;

    // The score labels, by their names on the window: the points line's title, the points, the
    // percentage's title, the percentage. The window builds them after the part.
    void ligaRotulos(FxLabel* fxlblPtsSecao, FxLabel* fxlblTotPtsSec, FxLabel* fxlblPerc, FxLabel* fxlblTotPerc);

    // Counts (or sums the points of) the section's gradable answers and the student's right ones
    // and shows them (ColocaPercent).
    void ContaRespostas();
    // Shows the right points against the total and the percentage (none when 0), stores the
    // points in the student's section row, and ends a redo of the wrong answers that leaves none
    // wrong. Returns the percentage's text.
    QString ColocaPercent(float pgsngTotCorretas, float psngPercentual);

    // The section's gradable total, as ContaRespostas leaves it.
    float sngTotalRespostas() const { return sngTotalRespostas_; }
    void setSngTotalRespostas(float total) { sngTotalRespostas_ = total; }

private:
    App& app_;
    EstadoCorrecao& correcao_;
    TelasSecao& telas_;
    Janela janela_;
    FxLabel* fxlblPtsSecao_ = nullptr;
    FxLabel* fxlblTotPtsSec_ = nullptr;
    FxLabel* fxlblPerc_ = nullptr;
    FxLabel* fxlblTotPerc_ = nullptr;
    float sngTotalRespostas_ = 0;
};

} // namespace pel
