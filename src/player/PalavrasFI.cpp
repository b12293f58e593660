// The vocabulary panel of gap-filling sections as the exercise player holds it: toolbar button 0
// shows it, every toolbar click stops its sound first, and a screen change closes it; its unload
// gives button 0 back.
#include "player/frmExercicios.h"

#include "core/App.h"
#include "media/frmPalavrasFI.h"

namespace pel {

void frmExercicios::MostraPalavrasFI()
{
    const QPointer<frmExercicios> vivo(this);
    frmPalavrasFI::Jogador jogador;
    jogador.janela = this;
    jogador.navegacaoAtiva = [vivo] {
        if (vivo)
            vivo->estadoCorrecao.blnNavegacaoAtiva = true;
    };
    jogador.descarregado = [vivo] {
        if (!vivo)
            return;
        vivo->estadoCorrecao.blnNavegacaoAtiva = true;
        vivo->m.blnPalavrasFIAberta = false;
        vivo->setToolbarButtonEnabled(0, true);
        poeFigura(vivo->ImageButtonExercicios.at(0), QString());
    };
    if (ImageButtonExercicios.exists(1))
        jogador.cursorBotoes = ImageButtonExercicios.at(1)->cursor();
    const QPointer<frmPalavrasFI> painel(app_.forms.adopt(new frmPalavrasFI(app_, std::move(jogador))));
    if (painel->Form_Load(app_.bd.intTelaAtual)) {
        painel->show();
        painel->raise();
        return;
    }
    if (painel)
        painel->Form_Unload();
    app_.forms.unload(frmPalavrasFI::formName());
}

void frmExercicios::ParaPalavrasFI()
{
    if (auto* painel = app_.forms.find<frmPalavrasFI>())
        painel->btnStop_Click();
}

void frmExercicios::FechaPalavrasFI()
{
    app_.forms.unload(frmPalavrasFI::formName());
    m.blnPalavrasFIAberta = false;
}

} // namespace pel
