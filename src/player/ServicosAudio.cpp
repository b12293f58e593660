// The window's side of its sound: the screen as the sound sees it (TelaAudio), the sound part
// and the sound icons made with the window, the floating panel's drag, and the window's sound
// members that hand their work to them.
#include "player/AudioExercicio.h"
#include "player/SomCorrecaoJogador.h"
#include "player/SonsCorrecao.h"
#include "player/TelaAudio.h"
#include "player/frmExercicios.h"

#include "base/Twips.h"
#include "core/App.h"

#include <memory>

namespace pel {

// The window's friend: the sound's questions reach the window's own state.
class TelaAudioJanela final : public TelaAudio {
public:
    explicit TelaAudioJanela(frmExercicios& janela) : p(janela) {}

    void setToolbarButtonEnabled(int botao, bool habilitado) override { p.setToolbarButtonEnabled(botao, habilitado); }
    bool toolbarButtonEnabled(int botao) const override { return p.toolbarButtonEnabled(botao); }
    void AtualizaBarraExercicios() override { p.AtualizaBarraExercicios(); }
    bool EnablePNF() override { return p.EnablePNF(); }
    void liberaBarraECursor() override
    {
        p.barra.blnBotaoPressionado = false;
        p.LiberaCursor();
    }
    void MontaSliderEQ() override { p.MontaSliderEQ(); }

    bool& navegacaoAtiva() override { return p.estadoCorrecao.blnNavegacaoAtiva; }
    bool navegando() const override { return p.passos.blnNavegando(); }
    bool exibindoGabarito() const override { return p.estadoCorrecao.blnExibindoGabarito; }
    void esqueceCliqueBarra() override { p.estadoCorrecao.TempClickBarra = false; }
    bool saindoParaMenu() const override { return p.blnSaindoParaMenu(); }
    bool TemExToCheck() override { return p.TemExToCheck(); }

    bool ativa() const override { return p.app_.geral.strFormAtivo == frmExercicios::formAtivo(); }
    bool visivel() const override { return p.isVisible(); }
    bool semEnunciadoNemFigura() const override
    {
        return p.objetos.EnunciadoQuestao.count() <= 1 && p.objetos.EnunciadoBloco.count() <= 1 && p.objetos.ImagemQuestao.count() <= 1 &&
               p.objetos.ImagemBloco.count() <= 1;
    }
    const PosicaoAluno& posicaoAluno() const override { return p.telas; }
    const QList<qint16>& primeirasTelasQuestao() const override { return p.telas.vetPrimeiraTelaQuestao(); }
    int quantidadeTextos() const override { return p.objetos.contadores().intQtdTextoExercicio; }
    ObjetoTexto* textoExercicio(int indice) const override { return p.objetos.TextoExercicio.at(indice); }
    void SelecionaLacunasFI(int indiceTexto, bool selecionar) override { p.SelecionaLacunasFI(indiceTexto, selecionar); }
    void ergueObjetosVirtuais(bool redesenha) override
    {
        p.objetos.ObjetoVirtual.forEachLive([redesenha](FxLabel* l) {
            l->raise();
            if (redesenha)
                l->update();
        });
    }

private:
    frmExercicios& p;
};

void frmExercicios::ligaAudio()
{
    audio_ = new AudioExercicio(this, app_, std::make_unique<TelaAudioJanela>(*this),
                                PainelAudio{*SliderEQ, *frmSliderEQ, fxSldEQBtn, ImgLstBarEqNM, ImgLstBarEqMM});
    sons_ = new SonsCorrecao(*this, *audio_);
    somCorrecao_ = new SomCorrecaoJogador(this, *audio_, *sons_);
    // The floating panel is dragged by its grip while the audio is on; a press on the panel
    // during a drag takes the drag over from there.
    FxImage* alca = fxSldEQBtn[0];
    // Where the drag began, in pixels: the drag's own, shared by its handlers only.
    const auto inicio = std::make_shared<QPoint>();
    connect(alca, &FxImage::MouseDown, audio_, [this, inicio](Qt::MouseButton, const QPoint& pos) {
        if (!app_.geral.blnAudioLigado)
            return;
        audio_->blnArrastandoPainel = true;
        *inicio = pos;
    });
    connect(frmSliderEQ, &FxImage::MouseDown, audio_, [this, inicio](Qt::MouseButton, const QPoint& pos) {
        if (audio_->blnArrastandoPainel)
            *inicio = pos;
    });
    const auto desloca = [inicio](const QPoint& pos) {
        return QPoint(pixelsToTwips(pos.x() - inicio->x()), pixelsToTwips(pos.y() - inicio->y()));
    };
    connect(alca, &FxImage::MouseMove, audio_, [this, desloca](Qt::MouseButtons, const QPoint& pos) {
        const QPoint d = desloca(pos);
        audio_->arrastaPainel(d.x(), d.y());
    });
    connect(frmSliderEQ, &FxImage::MouseMove, audio_, [this, desloca](Qt::MouseButtons, const QPoint& pos) {
        const QPoint d = desloca(pos);
        audio_->arrastaPainel(d.x(), d.y(), false);
        audio_->aparenciaPainel(0);
    });
    for (FxImage* parte : {alca, frmSliderEQ})
        connect(parte, &FxImage::MouseUp, audio_, [this] { audio_->blnArrastandoPainel = false; });
    // Its pictures like play, pause and stop light up under the pointer and do what the
    // toolbar's play (18), pause (19) and stop (20) do.
    for (int i = 1; i <= 3; ++i) {
        connect(fxSldEQBtn[size_t(i)], &FxImage::MouseMove, audio_, [this, i] { audio_->aparenciaPainel(i); });
        connect(fxSldEQBtn[size_t(i)], &FxImage::Click, audio_, [this, i] {
            if (toolbarButtonEnabled(17 + i))
                ButtonBarraExercicios_Click(17 + i);
        });
    }
}

SomItens& frmExercicios::somItens()
{
    return *audio_;
}
CorrecaoSom& frmExercicios::somCorrecao()
{
    return *somCorrecao_;
}
void frmExercicios::MediaStop()
{
    audio_->MediaStop();
}
void frmExercicios::TocaAudioEnunciado(qint16 licao, qint16 secao, qint16 questao, const QString& tipo)
{
    audio_->TocaAudioEnunciado(licao, secao, questao, tipo);
}
void frmExercicios::TrataBtnEQ(bool status, int botao)
{
    audio_->TrataBtnEQ(status, botao);
}

void frmExercicios::CarregaVetAudTxt()
{
    audio_->CarregaVetAudTxt();
}
void frmExercicios::CarregaVetAudResp()
{
    audio_->CarregaVetAudResp();
}
void frmExercicios::AlternaAudio()
{
    audio_->AlternaAudio();
}
void frmExercicios::TocaBarraEQ()
{
    audio_->ComandoBarraAudio(18);
}
void frmExercicios::PausaContinuaAudio()
{
    audio_->PausaContinuaAudio();
}
void frmExercicios::TocaAudiosTexto()
{
    audio_->TocaAudiosTexto();
}
void frmExercicios::TocaAudiosResposta()
{
    audio_->TocaAudiosResposta();
}
} // namespace pel
