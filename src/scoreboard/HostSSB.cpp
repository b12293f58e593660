#include "scoreboard/HostSSB.h"

#include "core/App.h"
#include "scoreboard/ModCaminhos.h"
#include "scoreboard/ModSSB.h"
#include "scoreboard/Performance.h"
#include "scoreboard/frmSSB.h"

#include <QHash>

namespace pel {

namespace {

// The score computations' requests, answered by the player, the option-path walk and the
// board of the run's hand-over.
class ServicosLigacao : public ServicosSSB {
public:
    explicit ServicosLigacao(App& app) : app_(app) {}

    void ContaRespostas(ModSSB& ssb) override
    {
        if (auto* j = ligacaoSSB(app_).jogador)
            j->ContaRespostas(ssb);
    }
    bool PercorreCaminhos(ModSSB& ssb) override
    {
        QList<qint16> local{0};
        bool recalculaLocal = false;
        JogadorSSB* j = ligacaoSSB(app_).jogador;
        ModCaminhos caminhos(app_);
        if (!caminhos.PercorreCaminhos(j ? j->vetQuestoesIP() : local, j ? j->blnRecalculaCaminho() : recalculaLocal))
            return false;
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

struct Ligacoes {
    QHash<const App*, LigacaoSSB*> porApp;
    QHash<const App*, ServicosLigacao*> servicos;
};

Ligacoes& ligacoes()
{
    static Ligacoes l;
    return l;
}

} // namespace

LigacaoSSB& ligacaoSSB(App& app)
{
    Ligacoes& l = ligacoes();
    if (!l.porApp.contains(&app))
        l.porApp.insert(&app, new LigacaoSSB);
    return *l.porApp.value(&app);
}

ModSSB& moduloSSB(App& app)
{
    LigacaoSSB& ligacao = ligacaoSSB(app);
    if (!ligacao.modulo) {
        auto* servicos = new ServicosLigacao(app);
        ligacoes().servicos.insert(&app, servicos);
        ligacao.modulo = std::make_unique<ModSSB>(app, servicos);
    }
    return *ligacao.modulo;
}

void esqueceLigacaoSSB(App& app)
{
    Ligacoes& l = ligacoes();
    delete l.porApp.take(&app);
    delete l.servicos.take(&app);
}

} // namespace pel
