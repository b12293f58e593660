// Redoing the wrong exercises of a section: the player moves to the screen that still holds such
// an answer, as the section's screens part found it (TelasErradas.cpp), and builds it.
#include "player/frmExercicios.h"
#include "player/AudioExercicio.h"

#include "base/Wait.h"
#include "core/App.h"
#include "core/ModBD.h"
#include "database/Database.h"

namespace pel {

void frmExercicios::MudaTelaRefazErro()
{
    ModBD& bd = app_.bd;
    ModGeral& g = app_.geral;
    QPointer<frmExercicios> vivo(this);
    setMousePointer(11);
    PassoPagina emCurso(passos);
    const qint16 telaAnterior = bd.intTelaAtual;
    AvancaSSB = false;
    GoToSSB = false;

    const qint16 destino = telas.intTelaErrada();
    if (destino != 0 && destino != telaAnterior) {
        // The screen is built as a jump builds its target; the exercise cursor on its first exercise.
        reconstroiTela(telaAnterior, destino);
        if (!vivo)
            return;
        PosicionaExercicio(QStringLiteral("Volta"));

        // The toolbar, the audio bar, the statement's audio.
        EnableButtons();
        setToolbarButtonEnabled(1, destino != telas.intPrimeiraTela() && EnablePrevious());
        const QString tipo = bd.rsSecoes->text(QStringLiteral("TipoSecao"));
        if (tipo != u"PT" && tipo != u"PL")
            setToolbarButtonEnabled(2, EnableEraser());
        setToolbarButtonEnabled(3, false);
        AtualizaBarraExercicios();
        if (!frmSliderEQ->Tag().isEmpty() && audio_->blnSliderEQ) {
            frmSliderEQ->raise();
            SliderEQ->raise();
            frmSliderEQ->show();
            SliderEQ->show();
            if (audio().MediaState() == 1)
                TrataBtnEQ(false, 20);
        } else {
            SliderEQ->hide();
            frmSliderEQ->hide();
        }
        SetFocusObj();
        if (!telas.TelaCompleta(destino) && !GoToSSB && g.blnAudioLigado && m.blnTocaEnunciado && !telas.blnModoVisualizacao()) {
            const ModMenu& menu = app_.menu;
            TocaAudioEnunciado(menu.CodLicaoAtual, menu.CodSecaoAtual,
                               qint16(bd.rsQuestoes->intValue(QStringLiteral("CodQuestao"))), menu.TipoSecaoAtual);
            if (!vivo)
                return;
        }
    } else {
        // Nothing to move to: the toolbar the command turned off comes back by its rules.
        EnableButtons();
        AtualizaBarraExercicios();
    }
    passos.fimNavegacao();
    if (g.strFormAtivo != formAtivo())
        return;

    // The closing steps: no matching source placed yet, the pointer free, the screen in order.
    for (int i = 1; i <= objetos.contadores().intQtdOrdenacaoOrigem; ++i) {
        while (m.vetOrigemCorrigida.size() < i + 1)
            m.vetOrigemCorrigida << false;
        m.vetOrigemCorrigida[i] = false;
    }
    pel::LiberaCursor();
    RefreshObjetos();
    SetFocusObj();
    setMousePointer(1);
}

} // namespace pel
