/*
 * Joins the score computations of a run to whatever player and board window are present. moduloSSB
 * makes the module on its first call and hands it a ServicosLigacao, through which the module asks
 * for answer counts, path walks and grade animations. Each request reads the pointers anew, so a
 * player or a window may come and go between calls.
 */
#include "scoreboard/HostSSB.h"

#include "core/App.h"
#include "scoreboard/ModCaminhos.h"
#include "scoreboard/ModSSB.h"
#include "scoreboard/Performance.h"
#include "scoreboard/frmSSB.h"


namespace pel {

namespace {

// The score computations' requests, answered by the player, the option-path walk and the
// board of the run's hand-over.
class ServicosLigacao : public ServicosSSB {
public:
    explicit ServicosLigacao(App& app) : app_(app) {}

    void ContaRespostas(ModSSB& ssb) override
    {
        if (auto* j = app_.ssb.jogador)
            j->ContaRespostas(ssb);
    }
    bool PercorreCaminhos(ModSSB& ssb) override
    {
        // Without a player the walk still needs a list and a flag to write to; these locals serve
        // for one call and are then dropped.
        QList<qint16> local{0};
        bool recalculaLocal = false;
        JogadorSSB* j = app_.ssb.jogador;
        ModCaminhos caminhos(app_);
        if (!caminhos.PercorreCaminhos(j ? j->vetQuestoesIP() : local, j ? j->blnRecalculaCaminho() : recalculaLocal))
            return false;
        // The stop is copied after a true result alone; a failed walk leaves the module's earlier
        // values in place.
        ssb.intQuestaoCaminho = caminhos.intQuestaoCaminho;
        ssb.intBlocoCaminho = caminhos.intBlocoCaminho;
        ssb.intExercicioCaminho = caminhos.intExercicioCaminho;
        ssb.intRespostaCaminho = caminhos.intRespostaCaminho;
        return true;
    }
    void DesabilitaPrimeiraPendente() override
    {
        if (frmSSB* janela = moduloSSB(app_).janela) {
            janela->setBotaoHabilitado(4, false);
            janela->mostraDesabilitado(4);
        }
    }
    void ColocaAnimacao(double percentual) override
    {
        ModSSB& ssb = moduloSSB(app_);
        if (frmSSB* janela = ssb.janela) {
            janela->novaPerformance(float(percentual));
            return;
        }
        // No board: the grade is chosen all the same, without a movie.
        float p = float(percentual);
        Performance(app_, ssb).ColocaAnimacao(p);
    }

private:
    App& app_;
};

} // namespace

LigacaoSSB::LigacaoSSB() = default;
LigacaoSSB::~LigacaoSSB() = default;

ModSSB& moduloSSB(App& app)
{
    LigacaoSSB& ligacao = app.ssb;
    if (!ligacao.modulo) {
        // The services come first because the module is given their bare pointer and does not own
        // them.
        ligacao.servicos = std::make_unique<ServicosLigacao>(app);
        ligacao.modulo = std::make_unique<ModSSB>(app, ligacao.servicos.get());
    }
    return *ligacao.modulo;
}

} // namespace pel
