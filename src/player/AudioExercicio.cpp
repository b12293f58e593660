// Playing one course sound in the exercise player, stopping it when the student does something
// else, switching the audio, and speaking a question's statement with its number.
#include "player/AudioExercicio.h"

#include "player/LinhasObjetos.h"
#include "player/frmExercicios.h"

#include "base/Error.h"
#include "base/Text.h"
#include "base/Twips.h"
#include "base/Wait.h"
#include "core/DORVMediaControl.h"
#include "core/App.h"
#include "correction/Correcao.h"
#include "platform/Paths.h"

#include <QDebug>
#include <QRegularExpression>

namespace pel {

using namespace linhas;

namespace {

// A pass of a wait for a sound: long enough that the wait does not spin, short enough that a
// sound's end is seen at once.
constexpr int kPassoEspera = 10;

} // namespace

AudioExercicio::AudioExercicio(frmExercicios& player) : QObject(&player), p(player) {}

App& AudioExercicio::app() const
{
    return p.app_;
}
bool& AudioExercicio::navegacao() const
{
    return p.estadoCorrecao.blnNavegacaoAtiva;
}
DORVMediaControl* AudioExercicio::media() const
{
    return app().menu.objMediaControl;
}
int AudioExercicio::MediaState() const
{
    DORVMediaControl* mc = media();
    return mc ? mc->MediaState() : 0;
}
void AudioExercicio::MediaStop()
{
    if (DORVMediaControl* mc = media())
        mc->MediaStop();
}
int AudioExercicio::posicao() const
{
    DORVMediaControl* mc = media();
    return mc ? mc->MediaPosition() : 0;
}
int AudioExercicio::duracao() const
{
    DORVMediaControl* mc = media();
    if (!mc)
        return 0;
    try {
        return mc->MediaLength();
    } catch (const Error&) {
        return 0; // no file open: nothing to measure
    }
}
bool AudioExercicio::arquivoDaBarra(const QString& arquivo) const
{
    return p.blnSliderEQ && arquivo == p.frmSliderEQ->Tag();
}
bool AudioExercicio::telaSemEscuta() const
{
    return !p.isVisible() || (p.EnunciadoQuestao.count() <= 1 && p.EnunciadoBloco.count() <= 1 &&
                              p.ImagemQuestao.count() <= 1 && p.ImagemBloco.count() <= 1);
}

// ---------------------------------------------------------------- one sound

void AudioExercicio::TocaAudio(const QString& arquivo)
{
    // On the stack: the player, and this with it, may be gone after any wait.
    const QPointer<AudioExercicio> vivo(this);
    ModGeral& g = app().geral;
    if (p.estadoCorrecao.blnExibindoGabarito || !somExiste(arquivo))
        return;
    if (!g.blnAudioLigado || navegacao())
        return;
    QPointer<DORVMediaControl> mc = media();
    if (!mc)
        return;
    doEvents();
    if (!vivo || !mc)
        return;
    mc->MediaStop();
    if (!somExiste(arquivo))
        return;
    mc->setFilename(arquivo);
    if (!vivo || !mc)
        return;
    if (mc->MediaState() == 0 && duracao() == 0)
        qWarning().noquote() << "sound file not played, it holds no sound:" << arquivo;
    blnAudioTocando = true;
    p.m.blnAudioPausado = false;
    const bool exercicios = g.strFormAtivo == frmExercicios::formAtivo();
    if (exercicios) {
        if (arquivoDaBarra(arquivo))
            p.SliderEQ->setMaxValue(std::max(1, duracao()));
        p.estadoCorrecao.TempClickBarra = false;
        if (arquivoDaBarra(arquivo)) {
            TrataBtnEQ(false, 18);
            // Drawn now: the student sees that the sound may be paused or stopped.
            p.AtualizaBarraExercicios();
        }
    }
    doEvents();
    if (!vivo || !mc)
        return;
    const bool secaoAudio = g.strFormAtivo == u"frmSecoesAudio";
    if (g.strFormAtivo != frmExercicios::formAtivo() && !secaoAudio)
        return; // loaded, not started, on any other screen
    if (!navegacao())
        mc->MediaPlay();
    if (g.strFormAtivo == frmExercicios::formAtivo()) {
        navegacao() = p.navegando_;
        if (arquivoDaBarra(arquivo)) {
            p.tmrSliderEQ.setInterval(100);
            p.tmrSliderEQ.setEnabled(true);
        }
    }
    // The wait always runs the event loop: the engine's state only changes there.
    while (mc && mc->MediaState() == 2 && !navegacao()) {
        if (telaSemEscuta())
            return; // the sound plays on, the caller goes on
        waitMs(kPassoEspera);
        if (!vivo || !mc)
            return;
        const QString& f = g.strFormAtivo;
        if (app().mensagem.blnMensagemAberta || f == u"FrmMenu" || f == u"FrmSSB" ||
            f.toUpper() == u"FRMIMPRESSAO") {
            mc->MediaStop();
            return;
        }
    }
    if (!mc || g.strFormAtivo != frmExercicios::formAtivo() || !arquivoDaBarra(arquivo))
        return;
    p.m.blnAudioPausado = blnPausadoSlider;
    if (p.m.blnAudioPausado)
        return;
    if (mc->MediaPosition() == duracao()) {
        // The bar's timer closes the played-out sound first, as its next tick would; play is then
        // offered again, whichever of the two saw the end first.
        if (p.tmrSliderEQ.enabled()) {
            tmrSliderEQ_Timer();
            if (!vivo || !mc)
                return;
        }
        p.SliderEQ->setValue(0);
        TrataBtnEQ(false, 20);
        p.AtualizaBarraExercicios();
    } else {
        p.SliderEQ->setValue(mc->MediaPosition());
    }
}

void AudioExercicio::tmrAudioFI_Timer()
{
    // On the stack: the player, and this with it, may be gone after any wait.
    const QPointer<AudioExercicio> vivo(this);
    const qint16 tela = app().bd.intTelaAtual;
    p.tmrAudioFI.setEnabled(false);
    const int indice = intIndiceTextoFI;
    if (indice == 0)
        return;
    p.SelecionaLacunasFI(indice, true);
    if (!vivo)
        return;
    if (const ObjetoTexto* texto = p.TextoExercicio.at(indice))
        TocaAudio(texto->ArquivoAudio());
    if (!vivo)
        return;
    if (app().bd.intTelaAtual == tela)
        p.SelecionaLacunasFI(indice, false);
    intIndiceTextoFI = 0;
}

void AudioExercicio::InterrompeAudio()
{
    // On the stack: the player, and this with it, may be gone after any wait.
    const QPointer<AudioExercicio> vivo(this);
    if (blnVoltaPlacar) {
        for (int b : {13, 12, 8})
            p.setToolbarButtonEnabled(b, true);
        p.setToolbarButtonEnabled(10, p.EnablePNF());
        p.AtualizaBarraExercicios();
    }
    DORVMediaControl* mc = media();
    const int estado = mc ? mc->MediaState() : 0;
    if (!(estado == 2 || (estado == 1 && navegacao())))
        return;
    navegacao() = true;
    blnAudioTocando = false;
    mc->MediaStop();
    if (p.m.blnPosicaoSliderGuardada)
        lngValorSlider = 1;
    if (mc->Filename().contains(QLatin1String("NUM_QST")))
        ++intNumerosInterrompidos;
    if (blnTocandoEnunciado) {
        blnTocandoEnunciado = false;
        blnEnunciadoInterrompido = true;
        doEvents();
        if (!vivo)
            return;
        intQuestaoInterrompida = qint16(app().bd.rsQuestoes->intValue(QStringLiteral("CodQuestao")));
    }
    doEvents();
    if (!vivo)
        return;
    TrataBtnEQ(false, 20);
    p.SliderEQ->setEnabledFlag(false);
    p.MontaSliderEQ();
    if (p.blnSliderEQ) {
        p.SliderEQ->setValue(0);
        p.tmrSliderEQ.setEnabled(false);
    }
    p.m.blnAudioPausado = false;
    blnPausadoSlider = false;
    blnBarraOcupada = false;
}

void AudioExercicio::AlternaAudio()
{
    ModGeral& g = app().geral;
    if (!g.blnPlacaSom)
        return;
    MediaStop();
    g.blnAudioLigado = !g.blnAudioLigado;
    if (g.blnAudioLigado) {
        CarregaVetAudTxt();
        if (!p.TemExToCheck())
            CarregaVetAudResp();
    } else {
        MediaStop();
        for (int b : {6, 7, 18, 19, 20})
            p.setToolbarButtonEnabled(b, false);
        p.SliderEQ->setEnabledFlag(false);
        p.MontaSliderEQ();
        // An "FI" text stays clickable with the audio off: the click highlights its gaps.
        if (p.currentSectionKind() == u"FI")
            for (int i = 1; i <= p.m.contadores.intQtdTextoExercicio; ++i)
                if (ObjetoTexto* texto = p.TextoExercicio.at(i))
                    texto->setAudioHabilitado(true);
    }
    doEvents();
}

// ---------------------------------------------------------------- the statement

QString AudioExercicio::arquivoNumero(qint16 questao) const
{
    const ModGeral& g = app().geral;
    return g.PathSomSistema + QStringLiteral("NUM_QST\\") + g.strIdiomaLivro + QStringLiteral("\\M") +
           QStringLiteral("%1").arg(questao, 2, 10, QLatin1Char('0')) + QStringLiteral(".MP3");
}

int AudioExercicio::QTDQuestoes(qint16 licao, const QString& tipo, qint16 secao) const
{
    auto rs = app().bd.dbLivro->OpenDynaset(
        QStringLiteral("SELECT COUNT(*) AS Quantas FROM Questoes WHERE CodLicao = ? AND TipoSecao = ? AND CodSecao = ?"),
        {licao, tipo, secao});
    return temLinhas(*rs) ? rs->intValue(QStringLiteral("Quantas")) : 0;
}

bool AudioExercicio::TocaNumeroQuestao(qint16 licao, qint16 secao, const QString& tipo, qint16 questao, bool semNumero)
{
    if (QTDQuestoes(licao, tipo, secao) <= 1)
        return false;
    const QString arquivo = arquivoNumero(questao);
    if (!somExiste(arquivo))
        return false;
    blnTocandoEnunciado = true;
    if (semNumero)
        return false;
    TocaAudio(arquivo);
    return true;
}

void AudioExercicio::tmrSomEnunciado_Timer()
{
    p.tmrSomEnunciado.setEnabled(false);
    intNumerosInterrompidos = 0;
    db::Recordset& q = *app().bd.rsQuestoes;
    if (!temLinha(&q))
        return;
    p.TocaAudioEnunciado(qint16(q.intValue("CodLicao")), qint16(q.intValue("CodSecao")),
                         qint16(q.intValue("CodQuestao")), q.text("TipoSecao"));
}

void AudioExercicio::TocaAudioEnunciado(qint16 L, qint16 S, qint16 Q, const QString& T)
{
    // On the stack: the player, and this with it, may be gone after any wait.
    const QPointer<AudioExercicio> vivo(this);
    ModBD& bd = app().bd;
    ModGeral& g = app().geral;
    blnTocandoEnunciado = false;
    const qint16 questaoAtual = qint16(bd.rsQuestoes->intValue("CodQuestao"));
    navegacao() = false;
    p.barra.blnBotaoPressionado = false;
    p.LiberaCursor();

    const qint16 tela = bd.intTelaAtual;
    bool bloco = false;
    QString seguintes; // the follow-up query of the screen's linked texts
    db::Recordset& links = *bd.rsQuestoesPreenchemObjetos;
    if (!busca(links, "Index1", {L, S, T, Q})) {
        db::Recordset& blocos = *bd.rsBlocosPreenchemObjetos;
        if (busca(blocos, "Index2", {L, S, T, Q, bd.rsBlocos->value("CodBloco")})) {
            if (blocos.intValue("CodTela") != tela)
                return;
            bloco = true;
            seguintes = QStringLiteral("SELECT CodTela, NomeObjeto, IndiceObjeto, PlayOrder FROM Objetos WHERE CodTela = ? "
                                       "AND (NomeObjeto = 'ImagemBloco' OR NomeObjeto = 'TxtIlustrBloco') ORDER BY PlayOrder");
        }
    } else {
        if (T == u"IP") {
            const QList<qint16>& primeiras = p.telas.vetPrimeiraTelaQuestao();
            if (questaoAtual < 0 || questaoAtual >= primeiras.size() || primeiras[questaoAtual] != tela)
                return;
        } else if (links.intValue("CodTela") != tela) {
            return;
        }
        seguintes = QStringLiteral("SELECT CodTela, NomeObjeto, IndiceObjeto, PlayOrder FROM Objetos WHERE CodTela = ? "
                                   "AND (NomeObjeto = 'ImagemQuestao' OR NomeObjeto = 'TxtIlustrQuestao') ORDER BY PlayOrder");
    }
    const bool semNumero = BuscaPreenchemObjetos(app(), L, S, T, questaoAtual, tela);
    if (intNumerosInterrompidos != 0) {
        --intNumerosInterrompidos;
        return;
    }

    bool numeroTocado = false;
    auto comeca = [&](const QString& arquivo) {
        blnTocandoEnunciado = true;
        blnEnunciadoInterrompido = false;
        intTelaEnunciado = tela;
        if (p.blnAudioExercicio)
            return;
        numeroTocado = TocaNumeroQuestao(L, S, T, questaoAtual, semNumero);
        if (!vivo || bd.intTelaAtual != tela || blnEnunciadoInterrompido)
            return;
        TocaAudio(arquivo);
    };
    if (bloco) {
        const QString arquivo = caminhoSom(g.PathSomEx, trimBlanks(bd.rsBlocos->text("AudioEnunciado")));
        if (somExiste(arquivo))
            comeca(arquivo);
    } else if (!seguintes.isEmpty()) {
        const QString arquivo = caminhoSom(g.PathSomEx, trimBlanks(bd.rsQuestoes->text("AudioEnunciado")));
        if (somExiste(arquivo))
            comeca(arquivo);
    }
    if (!vivo || p.blnSaindoParaMenu() || g.strFormAtivo == u"FrmMenu" || g.strFormAtivo == u"FrmSSB" ||
        seguintes.isEmpty())
        return;

    auto objetos = bd.dbLivro->OpenDynaset(seguintes, {tela});
    for (; !objetos->Eof(); objetos->MoveNext()) {
        const QString nome = objetos->text("NomeObjeto");
        if (nome != u"TxtIlustrQuestao")
            continue;
        const qint16 questao = qint16(bd.rsQuestoes->intValue("CodQuestao"));
        auto texto = bd.dbLivro->OpenDynaset(
            QStringLiteral("SELECT AudioTextoIlustrativo, LinkEnuncQuestao FROM TextoIlustQuestao WHERE CodLicao = ? "
                           "AND CodSecao = ? AND TipoSecao = ? AND CodQuestao = ? AND CodTela = ? AND CodObjeto = ? "
                           "AND NomeObjeto = ?"),
            {L, S, T, questao, objetos->value("CodTela"), objetos->value("IndiceObjeto"), nome});
        if (!temLinhas(*texto) || !texto->boolValue("LinkEnuncQuestao"))
            continue;
        const QString arquivo = caminhoSom(g.PathSomEx, trimBlanks(texto->text("AudioTextoIlustrativo")));
        if (!somExiste(arquivo) || !(semNumero || intTelaEnunciado == bd.intTelaAtual))
            continue;
        if (blnEnunciadoInterrompido) {
            if (questao == intQuestaoInterrompida)
                continue;
            intQuestaoInterrompida = 0;
        }
        if (p.blnAudioExercicio)
            continue;
        if (!numeroTocado)
            numeroTocado = TocaNumeroQuestao(L, S, T, questao, semNumero);
        if (!vivo)
            return;
        TocaAudio(arquivo);
        if (!vivo)
            return;
    }
}

// ---------------------------------------------------------------- the player's members

void frmExercicios::ligaAudio()
{
    audio_ = new AudioExercicio(*this);
    connect(&tmrSomEnunciado, &Timer::tick, audio_, [this] { audio_->tmrSomEnunciado_Timer(); });
    connect(&tmrSliderEQ, &Timer::tick, audio_, [this] { audio_->tmrSliderEQ_Timer(); });
    connect(&tmrAudioFI, &Timer::tick, audio_, [this] { audio_->tmrAudioFI_Timer(); });
    connect(SliderEQ, &ctlSlider::SlidePress, audio_, [this] { audio_->SliderEQ_SlidePress(); });
    connect(SliderEQ, &ctlSlider::SlideRelease, audio_, [this] { audio_->SliderEQ_SlideRelease(); });
    connect(SliderEQ, &ctlSlider::SlideChange, audio_, [this] { audio_->SliderEQ_SlideChange(); });
    // The floating panel is dragged by its grip while the audio is on; a press on the panel
    // during a drag takes the drag over from there.
    FxImage* alca = fxSldEQBtn[0];
    connect(alca, &FxImage::MouseDown, audio_, [this](Qt::MouseButton, const QPoint& pos) {
        if (!app_.geral.blnAudioLigado)
            return;
        audio_->blnArrastandoPainel = true;
        arrastePainel_ = pos;
    });
    connect(frmSliderEQ, &FxImage::MouseDown, audio_, [this](Qt::MouseButton, const QPoint& pos) {
        if (audio_->blnArrastandoPainel)
            arrastePainel_ = pos;
    });
    const auto desloca = [this](const QPoint& pos) {
        return QPoint(pixelsToTwips(pos.x() - arrastePainel_.x()), pixelsToTwips(pos.y() - arrastePainel_.y()));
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

void frmExercicios::TocaAudio(const QString& arquivo)
{
    audio_->TocaAudio(arquivo);
}
void frmExercicios::InterrompeAudio()
{
    audio_->InterrompeAudio();
}
void frmExercicios::MediaStop()
{
    audio_->MediaStop();
}
int frmExercicios::mediaState() const
{
    return audio_->MediaState();
}
void frmExercicios::TocaAudioEnunciado(qint16 licao, qint16 secao, qint16 questao, const QString& tipo)
{
    audio_->TocaAudioEnunciado(licao, secao, questao, tipo);
}
void frmExercicios::TrataBtnEQ(bool status, int botao)
{
    audio_->TrataBtnEQ(status, botao);
}

} // namespace pel
