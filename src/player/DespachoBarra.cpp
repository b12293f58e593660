// The toolbar's commands: every click of a toolbar picture, a shortcut key, a message box's key
// or an item replaying a click that waited ends here. A common prologue stops the sound, drops
// a click while a previous or next step runs and puts a click off while a correction runs; the
// command runs; a common epilogue gives the button its look back, frees the pointer and replays
// a click that was put off.
#include "player/BarraExercicios.h"

#include "base/Error.h"
#include "base/Text.h"
#include "base/Wait.h"
#include "core/App.h"
#include "core/Help.h"
#include "core/ModMsg.h"
#include "core/MostraMensagem.h"
#include "core/WindowUtilities.h"
#include "correction/Correcao.h"
#include "database/Database.h"
#include "items/LateBound.h"
#include "platform/Shutdown.h"
#include "player/LeituraJogador.h"
#include "player/ImpressaoSecao.h"
#include "player/SaidaParaMenu.h"
#include "player/frmExercicios.h"
#include "player/AudioExercicio.h"
#include "scoreboard/ModSSB.h"

#include <QPointer>

#include <optional>

namespace pel {

namespace {

// Commands that leave an open message box alone: erase, sound, the play lists, writing mode and
// the inverted marks.
bool deixaCaixaAberta(int index)
{
    return index == 2 || index == 5 || index == 6 || index == 7 || index == 17 || index == 21 || index == 22;
}

// The check holds the toolbar while it corrects: what it judges gives the toolbar back as its
// outcome decides. A check that judged nothing (the answer it found cannot be taken as it stands,
// or nothing was left) finds the toolbar as it locked it when it ends, and gives it back as it was.
class ChecagemComBarra {
public:
    explicit ChecagemComBarra(frmExercicios& jogador) : jogador_(&jogador)
    {
        antes_ = estados();
        jogador.DisableButtons();
        jogador.AtualizaBarraExercicios();
        travada_ = estados();
    }
    ~ChecagemComBarra()
    {
        if (!jogador_ || !jogador_->isVisible() || estados() != travada_)
            return;
        for (int i = 0; i < antes_.size(); ++i)
            jogador_->setToolbarButtonEnabled(i, antes_[i]);
        jogador_->AtualizaBarraExercicios();
    }
    ChecagemComBarra(const ChecagemComBarra&) = delete;
    ChecagemComBarra& operator=(const ChecagemComBarra&) = delete;

private:
    QList<bool> estados() const
    {
        QList<bool> e;
        for (int i = 0; i < jogador_->ButtonBarraExercicios.count(); ++i)
            e << jogador_->toolbarButtonEnabled(i);
        return e;
    }
    QPointer<frmExercicios> jogador_;
    QList<bool> antes_;
    QList<bool> travada_;
};

// Asks a question of the system catalogue (box type 4, modal, the box keeping the keys) and
// says whether it was answered with the first button.
bool perguntaSistema(App& app, const QString& texto, int tipoCaixa = 4, int teclas = -1)
{
    app.mensagem.intRespostaMsg = 0;
    MostraMensagem(app, texto, tipoCaixa, 10, CatalogoSistema, 1, {}, teclas);
    return app.mensagem.intRespostaMsg == 1;
}

// A message with every "@" replaced by the value, shown as it stands.
QString comValor(QString texto, const QString& valor)
{
    return texto.replace(QLatin1Char('@'), ValorLiteral(valor));
}

} // namespace

// ---------------------------------------------------------------- frame

void frmExercicios::ButtonBarraExercicios_Click(int index)
{
    ModGeral& g = app_.geral;
    EstadoCorrecao& s = estadoCorrecao;
    QPointer<frmExercicios> vivo(this);
    // The Menu command leaves from its first yield on: the window is busy until it is gone or the
    // command ends without leaving.
    std::optional<SaidaParaMenu> saida;
    if (index == 13)
        saida.emplace(*this);

    // Prologue. The audio bar's own buttons leave the sound alone.
    if (index != 18 && index != 19 && index != 20) {
        s.blnNavegacaoAtiva = true;
        audio_->InterrompeAudio();
        if (!vivo)
            return;
    }
    audio_->blnAudioRespostaTocando = false;
    audio_->blnAudiosTextoTocando = false;
    if (m.blnPalavrasFIAberta)
        ParaPalavrasFI();
    if (barra.blnBarraOcupada)
        return;
    setMousePointer(11);
    if (passos.CameFrom().isEmpty() && s.corrigindo()) {
        // The item that ends the correction replays the click; a choice's correction loses it.
        if (s.strModoCorrecaoAtual != u"MS") {
            barra.intBotaoPendente = index;
            barra.blnBotaoPendente = true;
        }
        return;
    }
    if (!passos.CameFrom().isEmpty() && !barra.blnApagandoRespostas)
        passos.setCameFrom(QString());
    LimitaCursor(0, 0, 0, 0, QStringLiteral("FrmBarraExercicios"));
    if (!deixaCaixaAberta(index) && app_.mensagem.blnMensagemAberta && !s.blnCorrigindo()) {
        // An open box counts as answered with its first button.
        app_.mensagem.intRespostaMsg = 1;
        app_.forms.unload(QStringLiteral("frmMensagem"));
    }
    doEvents();
    if (!vivo) {
        pel::LiberaCursor();
        return;
    }

    barra.comandosDespachados << index;
    if (!executaComando(index) || !vivo) {
        // A command that ends without the epilogue (the restart answered No among them) still
        // gives the pointer back: the toolbar row alone would keep the student from the items.
        pel::LiberaCursor();
        return;
    }

    // Epilogue.
    s.TempClickBarra = false;
    if (g.strFormAtivo == formAtivo() && toolbarButtonEnabled(index)) {
        poeFigura(ImageButtonExercicios.at(index), barra.UpButton.figura(index + 1));
        doEvents();
        if (!vivo)
            return;
    }
    if (g.strFormAtivo == formAtivo() && toolbarButtonEnabled(index))
        setMousePointer(1);
    pel::LiberaCursor();
    barra.blnBarraOcupada = false;
    if (barra.blnBotaoPendente) {
        barra.blnBotaoPendente = false;
        ButtonBarraExercicios_Click(barra.intBotaoPendente);
        if (!vivo)
            return;
    }
    barra.blnCliqueForaDaLacuna = true;
}

void frmExercicios::clickPendingToolbarButton()
{
    if (!barra.blnBotaoPendente)
        return;
    barra.blnBotaoPendente = false;
    ButtonBarraExercicios_Click(barra.intBotaoPendente);
}

bool frmExercicios::MostraUmGabarito(const QString& nome, int quantidade, bool soCopia, int pausaMs)
{
    QPointer<frmExercicios> vivo(this);
    const ControlArrayBase* itens = objetos.colecao(nome);
    for (int i = 1; itens && i <= quantidade; ++i) {
        const QWidget* item = itens->element(i);
        if (soCopia && (!item || !leBool(item, "CopiaResposta")))
            continue;
        ObtemObjetoTela(nome);
        estadoCorrecao.intIndiceObjeto = i;
        const bool mostrou = clsCorrecao && clsCorrecao->ExibeGabarito(qint16(i));
        if (!vivo)
            return false;
        if (mostrou) {
            if (pausaMs > 0)
                Pausa(pausaMs);
            return !vivo.isNull();
        }
    }
    return true;
}

bool frmExercicios::MostraGabaritosCopia()
{
    return MostraUmGabarito(QStringLiteral("ConteudoResposta"), objetos.contadores().intQtdConteudoResposta, true, 2000)
           && MostraUmGabarito(QStringLiteral("Tracejado"), objetos.contadores().intQtdTracejado, true, 2000);
}

// ---------------------------------------------------------------- commands

bool frmExercicios::executaComando(int index)
{
    ModBD& bd = app_.bd;
    EstadoCorrecao& s = estadoCorrecao;
    QPointer<frmExercicios> vivo(this);

    // Next with a typed answer left unchecked: Enter alone corrects it, and the step would go on
    // without it, neither corrected nor kept. It is checked as Enter checks it, and the step
    // waits in CameFrom until it is corrected.
    auto corrigeDigitadaPendente = [&] {
        for (int i = 1; i <= objetos.ConteudoResposta.UBound(); ++i) {
            pel::ConteudoResposta* caixa = objetos.ConteudoResposta.at(i);
            // A box waiting for its copy has the step's own copy-answer key step.
            if (!caixa || caixa->Corrigido() || caixa->Livre() || caixa->CopiaResposta() || !caixa->Enabled() ||
                caixa->Locked())
                continue;
            const QString modo = caixa->ModoCorrecao();
            if ((modo != u"EL" && modo != u"BM") || trimBlanks(caixa->Text()).isEmpty() ||
                GravaRespostaSemCorrecao(QStringLiteral("ConteudoResposta"), i, false, false))
                continue;
            setCameFrom(QStringLiteral("avanca"));
            const bool tecla = abertura_.blnProcessandoTecla;
            abertura_.blnProcessandoTecla = false;
            short enter = 13;
            ConteudoResposta_KeyPress(i, enter);
            if (vivo)
                abertura_.blnProcessandoTecla = tecla;
            return true;
        }
        return false;
    };

    // The previous and next steps: the keys shown, the toolbar and the audio bar off.
    auto preparaPasso = [&] {
        barra.blnBarraOcupada = true;
        if (!MostraGabaritosCopia())
            return false;
        DisableButtons();
        SliderEQ->setEnabledFlag(false);
        MontaSliderEQ();
        AtualizaBarraExercicios();
        return true;
    };

    switch (index) {
    case 0:
        setToolbarButtonEnabled(0, false);
        m.blnPalavrasFIAberta = true;
        app_.menu.intLicaoSecaoAudio = qint16(bd.rsQuestoes->intValue(QStringLiteral("CodLicao")));
        app_.menu.intCodSecaoAudio = 1;
        app_.menu.strTipoSecaoAudio = QStringLiteral("VF");
        app_.menu.intCodSecaoPalavras = 1;
        app_.menu.strTipoSecaoPalavras = QStringLiteral("VF");
        MostraPalavrasFI();
        if (!vivo)
            return false;
        break;
    case 1:
        if (!preparaPasso())
            return false;
        if (telas.blnRefazErro()) {
            telas.ProcuraTelaErrada(false, true);
            MudaTelaRefazErro();
            if (!vivo)
                return false;
        } else {
            VoltaPagina_Click();
        }
        break;
    case 2: {
        barra.blnApagandoRespostas = true;
        EraseAllAnswers();
        if (!vivo)
            return false;
        barra.blnApagandoRespostas = false;
        break;
    }
    case 3: {
        const QString tipo = bd.rsSecoes->text(QStringLiteral("TipoSecao"));
        if (tipo == u"PT" || tipo == u"PL") {
            abertura_.strNomeSecaoSemNumero = tipo == u"PT" ? TextoMensagem(app_, 72, CatalogoLivro)
                                                            : TiraDigitos(bd.rsSecoes->text(QStringLiteral("NomeSecao")));
            const QString texto = comValor(TextoMensagem(app_, 208, CatalogoSistema), abertura_.strNomeSecaoSemNumero);
            const bool sim = perguntaSistema(app_, texto, 2, 0);
            if (!vivo)
                return false;
            if (sim)
                relogio.FinalizaTeste(clsCorrecao.get(), *this);
        } else {
            ChecagemComBarra checagem(*this);
            if (clsCorrecao)
                clsCorrecao->CorrigeRespostas(true);
        }
        break;
    }
    case 4:
        if (!telas.blnRefazErro() && corrigeDigitadaPendente())
            break;
        if (!preparaPasso())
            return false;
        if (telas.blnRefazErro()) {
            // The search after the move leaves the next press's screen ready.
            telas.ProcuraTelaErrada(true, true);
            MudaTelaRefazErro();
            if (!vivo)
                return false;
            telas.ProcuraTelaErrada(true, true);
        } else if (!m.blnMontandoTela) {
            AvancaPagina_Click();
        }
        break;
    case 5:
        if (m.blnPalavrasFIAberta)
            ParaPalavrasFI();
        AlternaAudio();
        barra.blnRestauraBarra = true;
        TrataObjetosAudio();
        break;
    case 6:
    case 7:
        if (m.blnPalavrasFIAberta)
            ParaPalavrasFI();
        pel::LiberaCursor();
        if (index == 6)
            TocaAudiosTexto();
        else
            TocaAudiosResposta();
        break;
    case 8:
        MostraAjuda(this, app_.ajuda.strArquivoAjuda, TopicoAjuda());
        break;
    case 9:
        ReiniciaSecao();
        return false;
    case 10:
    case 11:
        return SaltaTela(index);
    case 12: {
        if (m.blnPalavrasFIAberta)
            FechaPalavrasFI();
        setMousePointer(11);
        if (objetos.contadores().intQtdTracejado != 0) {
            ObtemObjetoTela(QStringLiteral("Tracejado"));
            for (int i = 1; i <= objetos.contadores().intQtdTracejado; ++i) {
                pel::Tracejado* t = objetos.Tracejado.at(i);
                if (t && t->ChanceCorrecao() > 2 && !leBool(t, "Corrigido")) {
                    t->WriteOptionW();
                    break;
                }
            }
        }
        if (!MostraUmGabarito(QStringLiteral("ConteudoResposta"), objetos.contadores().intQtdConteudoResposta, false, 0))
            return false;
        audio_->blnAudioRespostaTocando = false;
        audio_->blnAudiosTextoTocando = false;
        MostraSSB();
        break;
    }
    case 13: {
        if (QWidget* menu = app_.forms.find(QStringLiteral("frmMenu")))
            menu->setEnabled(true);
        s.blnNavegacaoAtiva = true;
        setMousePointer(1);
        passos.setCameFrom(QStringLiteral("fechar"));
        const bool semLigacoes = bd.rsExerciciosPreenchemObjetos->Eof() && bd.rsRespostasPreenchemObjetos->Eof()
                                 && bd.rsOpcoesPreenchemObjetos->Eof();
        if (semLigacoes) {
            doEvents();
        } else if (s.blnCorrecaoEmCurso) {
            // Each gap, then each gap line, shows its key; the first that does pauses the leave.
            if (MostraUmGabarito(QStringLiteral("ConteudoResposta"), objetos.contadores().intQtdConteudoResposta, false, 2000)
                && MostraUmGabarito(QStringLiteral("Tracejado"), objetos.contadores().intQtdTracejado, false, 2000)
                && s.blnExibindoGabarito) {
                DisableButtons();
                AtualizaBarraExercicios();
            }
        }
        if (!vivo)
            return false;
        passos.setCameFrom(QString());
        barra.blnBotaoPendente = false;
        Fechar_Click();
        pel::LiberaCursor();
        return false;
    }
    case 14: {
        LocalizaTelaPendente();
        bool sim = true;
        if (intTelaPendente != 0) {
            const QString tipo = bd.rsSecoes->text(QStringLiteral("TipoSecao"));
            const QString nome = tipo == u"WP" ? bd.rsSecoes->text(QStringLiteral("NomeSecao"))
                                               : TextoMensagem(app_, 59, CatalogoLivro);
            const QString texto =
                comValor(TextoMensagem(app_, 195, CatalogoSistema), QLatin1Char('"') + nome + QLatin1Char('"'));
            sim = perguntaSistema(app_, texto, 4, 0);
            if (!vivo)
                return false;
        }
        if (sim) {
            barra.blnImpressaoDaSecao = true;
            app_.menu.CodLicaoAtual = telas.intLicaoAtual();
            app_.menu.CodSecaoAtual = telas.intSecaoAtual();
            app_.menu.MenuAtual = QStringLiteral("SSB");
            MostraImpressaoSecao(app_, menuJogador(), *this, [this] { Form_Unload(); });
        }
        break;
    }
    case 15:
        setMousePointer(1);
        setWindowState(windowState() | Qt::WindowMinimized);
        break;
    case 16:
        SaiDoPrograma();
        break;
    case 17: {
        QWidget* atual = elementoAtual();
        if (atual && s.objControleAtual
            && (s.objControleAtual->name() == u"Tracejado" || s.objControleAtual->name() == u"ConteudoResposta")) {
            const bool sobrescreve = !leBool(atual, "Overwrite");
            setMember(atual, QStringLiteral("Overwrite"), sobrescreve);
            AtualizaModoEscrita(sobrescreve, false);
        }
        break;
    }
    case 18:
        TocaBarraEQ();
        break;
    case 19:
    case 20:
        TrataBtnEQ(false, index);
        AtualizaBarraExercicios();
        if (index == 19) {
            PausaContinuaAudio();
        } else {
            s.blnNavegacaoAtiva = true;
            audio_->InterrompeAudio();
        }
        break;
    case 21:
    case 22:
        RestauraFocoObjeto();
        DigitaMarcaInvertida(index);
        break;
    default:
        break;
    }
    return !vivo.isNull();
}

// The quit: message 173; on Yes the keys shown, a timed test's time stored, both databases and
// the help closed, and the program ends.
void frmExercicios::SaiDoPrograma()
{
    QPointer<frmExercicios> vivo(this);
    if (!perguntaSistema(app_, QStringLiteral("173")) || !vivo)
        return;
    if (!MostraGabaritosCopia())
        return;
    const QString tipo = telas.strTipoSecaoAtual();
    if ((tipo == u"PL" || tipo == u"PT" || tipo == u"PM" || tipo == u"PS") && !relogio.tempoTesteAluno().isEmpty())
        relogio.GravaTempoGasto();
    FechaTabelasLivro(app_);
    FechaTabelasAluno(app_);
    FechaAjuda(this);
    endProgram();
}

} // namespace pel
