#pragma once
// The student's stored answers put back on a screen's items when the screen is shown again, with
// the marks they had (RestauraRespostas.cpp). The part keeps the question of the last item put
// back as corrected, and whether a wrong word of a restored answer is being moved beside its gap.
//
// The restore replays what the correction showed: the marks, the right option copied into the
// boxes, the wrong words and the toolbar's eraser, through the correction's own services of the
// window (CorrecaoHost).
#include <QStringList>

#include <memory>

namespace pel {

class App;
class ControlArrayBase;
class Correcao;
class CorrecaoHost;
class ObjetosTela;
class TelasSecao;
struct EstadoCorrecao;

class RespostasGuardadas {
public:
    RespostasGuardadas(App& app, EstadoCorrecao& estado, ObjetosTela& objetos, TelasSecao& telas,
                       const std::unique_ptr<Correcao>& correcao, CorrecaoHost& host);
    RespostasGuardadas(const RespostasGuardadas&) = delete;
    RespostasGuardadas& operator=(const RespostasGuardadas&) = delete;

    // The stored answers put back on an item: timed tests ("PT", "PL") and every other section.
    void CarregaRespostaAluno(ControlArrayBase* colecao, int indice);
    void CarregaRespostaObjeto(ControlArrayBase* colecao, int indice);
    // The mark beside an item ("Check" or, for a gap line, "Check1"): A right, B partly right or
    // short of its points, C wrong.
    void ColocaCheck(bool pblnAcerto, const QString& pobjCheck, int pintIndiceObj, float psngMaxPontos,
                     float psngPontosObtidos, bool pblnAcertoParcial);

    // The question of the last item put back as corrected (0: none since the screen's refresh).
    int intCodQuestaoCorrigida() const { return intCodQuestaoCorrigida_; }
    void esqueceQuestaoCorrigida() { intCodQuestaoCorrigida_ = 0; }
    // A restored answer's wrong word is being moved beside its gap (MoveWrongAnswer runs for it).
    bool blnCarregandoResposta() const { return blnCarregandoResposta_; }

    // The promise that does not hold now: no wrong word's move reads as under way at rest.
    QStringList invariantesQuebradas() const;

private:
    friend class RestauraResposta;
    void ObtemObjetoTela(const QString& nome);

    App& app_;
    EstadoCorrecao& estado_;
    ObjetosTela& objetos_;
    TelasSecao& telas_;
    const std::unique_ptr<Correcao>& correcao_;
    CorrecaoHost& host_;
    int intCodQuestaoCorrigida_ = 0;
    bool blnCarregandoResposta_ = false;
};

} // namespace pel
