// Entering a test section ("PT", "PL", "PS", "PM") from the forward step: the student's row of
// the section decides the question. A test never started offers its time limit; one under way
// tells the time used (or offers to go on or start again); a finished one offers to view the
// corrected answers, to do it all again or to redo only the wrong exercises.
#include "player/frmExercicios.h"

#include "base/Format.h"
#include "core/App.h"
#include "core/ModMsg.h"
#include "core/MostraMensagem.h"
#include "core/TextUtilities.h"
#include "correction/ApagaRespostasSecao.h"
#include "player/LeituraJogador.h"
#include "player/LinhasObjetos.h"
#include "player/MenuJogador.h"
#include "scoreboard/ModSSB.h"

namespace pel {

using linhas::busca;
using linhas::chave;
using linhas::temLinhas;

namespace {

// A time kept as text ("00:05:00"); none, or one that cannot be read, counts as zero.
qint64 segundos(const QVariant& valor)
{
    return valor.isNull() ? 0 : timeValue(valor.toString()).value_or(0);
}

bool naLinhaPT(const db::Recordset* rs) { return rs && naLinha(*rs); }

} // namespace

// While a question about the test is up the toolbar is off and the window takes no input; the
// states come back however the box ends, the window included.
class frmExercicios::CaixaTeste {
public:
    explicit CaixaTeste(frmExercicios& p) : p_(&p)
    {
        for (int i = 0; i <= p.ultimoBotaoSalvo(); ++i) {
            estados_[size_t(i)] = p.toolbarButtonEnabled(i);
            p.setToolbarButtonEnabled(i, false);
        }
        p.AtualizaBarraExercicios();
        p.estadoCorrecao.objControleAtual = nullptr;
        p.EnableWindow(false);
    }
    ~CaixaTeste()
    {
        if (!p_)
            return;
        p_->EnableWindow(true);
        p_->abertura_.blnProcessandoTecla = false;
        for (int i = 0; i <= p_->ultimoBotaoSalvo(); ++i)
            p_->setToolbarButtonEnabled(i, estados_[size_t(i)]);
        p_->AtualizaBarraExercicios();
    }
    CaixaTeste(const CaixaTeste&) = delete;
    CaixaTeste& operator=(const CaixaTeste&) = delete;

private:
    QPointer<frmExercicios> p_;
    std::array<bool, 23> estados_{};
};

bool frmExercicios::temTempoLimite() const
{
    return segundos(app_.bd.rsSecoes->value(QStringLiteral("MaxTempoPT"))) != 0;
}

// The time-limit question (message 191); yes starts the test's clock.
void frmExercicios::perguntaTempoLimite()
{
    AberturaSecao& ab = abertura_;
    QPointer<frmExercicios> vivo(this);
    const QString limite = formatTime(segundos(app_.bd.rsSecoes->value(QStringLiteral("MaxTempoPT"))));
    ab.blnTemTempoLimite = true;
    const QString texto =
        QLatin1Char('\n') + SubstituiMarcador(TextoMensagem(app_, 191, CatalogoSistema), QStringLiteral("@"), limite);
    setToolbarButtonEnabled(1, false);
    AtualizaBarraExercicios();
    app_.geral.strFormAtivo = formAtivo();
    bool sim = false;
    {
        CaixaTeste caixa(*this);
        app_.mensagem.intRespostaMsg = 0;
        MostraMensagem(texto, 4, 10, CatalogoSistema, true);
        sim = app_.mensagem.intRespostaMsg == 1;
    }
    if (!vivo)
        return;
    if (sim) {
        app_.menu.dteTempoGasto = QTime(0, 0);
        ab.dteInicioTempo = relogio.agora();
        ab.blnCronometroAtivo = true;
        ab.blnMsgTempoPT = false;
        relogio.iniciaTimerPT();
    } else {
        ab.blnCronometroAtivo = false;
        relogio.setTimerPTEnabled(false);
    }
}

bool frmExercicios::EntraSecaoTeste()
{
    ModBD& bd = app_.bd;
    ModMenu& menu = app_.menu;
    ModMensagem& msg = app_.mensagem;
    AberturaSecao& ab = abertura_;
    QPointer<frmExercicios> vivo(this);
    const QVariantList secao = chave(*bd.rsSecoes, 3);
    const QString tipo = secao[2].toString();

    // The test starts with nothing of the section left before it: neither its time (which the
    // check and the way out would store as this test's) nor its limit warning.
    relogio.setTempoTesteAluno(QString());
    ab.blnMsgTempoPT = false;

    // The section's name for the messages: the test's own name where the book lists its tests.
    menu.TipoSecaoAtual = tipo;
    telas.setStrTipoSecaoAtual(tipo);
    QString nome = tipo == u"PT" || tipo == u"PS" ? TextoMensagem(app_, 72, CatalogoLivro)
                                                   : TiraDigitos(bd.rsSecoes->text(QStringLiteral("NomeSecao")));
    const bool temMenuPT = naLinhaPT(menu.rsMenuPT.get());
    if (temMenuPT)
        nome = menu.rsMenuPT->text(QStringLiteral("DescPartII"));
    ab.strNomeSecaoSemNumero = nome;
    menu.NomeSecaoAtual = nome;
    if (SSBAvancando()) {
        // The player back in front of the score board before it asks.
        show();
        RefreshObjetos();
        app_.geral.strFormAtivo = formAtivo();
        ContaRespostas();
    }

    // The student's row, by the section's whole key.
    db::Recordset& aluno = *bd.rsSecoesAluno;
    const bool temLinha = busca(aluno, "PrimaryKey", secao);
    const auto marcaRefazErro = [&](bool valor) {
        if (!vivo || !busca(aluno, "PrimaryKey", secao))
            return;
        aluno.Edit();
        aluno.setValue(QStringLiteral("RefazErro"), valor);
        aluno.Update();
    };
    // The option box over the question: OK (true) or Cancel, the choice in the message state.
    const auto caixaOpcoes = [&](const QString& texto, int tipoCaixa, bool continuar, bool tempo) {
        CaixaTeste caixa(*this);
        msg.blnCaixaOpcoesSecao = true;
        msg.blnVarianteContinuar = continuar;
        msg.blnVarianteTeste = tempo;
        msg.intRespostaMsg = 0;
        MostraMensagem(texto, tipoCaixa, 10, CatalogoSistema, true);
        msg.blnCaixaOpcoesSecao = false;
        msg.blnVarianteContinuar = false;
        msg.blnVarianteTeste = false;
        return msg.intRespostaMsg == 1;
    };
    const auto confirma = [&](const QString& texto) {
        CaixaTeste caixa(*this);
        msg.blnCaixaOpcoesSecao = false;
        msg.intRespostaMsg = 0;
        MostraMensagem(texto, 4, 10, CatalogoSistema, true);
        return msg.intRespostaMsg == 1;
    };
    const auto textoRefazer = [&] {
        return SubstituiMarcador(TextoMensagem(app_, 186, CatalogoSistema), QStringLiteral("@"),
                                 TiraQuebrasLinha(nome, 0));
    };

    if (!temLinha) {
        // Never started.
        if (temTempoLimite()) {
            perguntaTempoLimite();
        } else {
            ab.blnCronometroAtivo = false;
            relogio.setTimerPTEnabled(false); // an earlier test's ticks end with its clock
            estadoCorrecao.objControleAtual = nullptr;
            ContaRespostas();
        }
        return vivo;
    }

    const QVariant maxTempo = bd.rsSecoes->value(QStringLiteral("MaxTempoPT"));
    if (!aluno.boolValue(QStringLiteral("Fechado"))) {
        // Under way.
        const QVariant gasto = aluno.value(QStringLiteral("TempoGasto"));
        const bool temGasto = !gasto.isNull() && !gasto.toString().trimmed().isEmpty();
        bool ok = false;
        if (temTempoLimite() && temGasto) {
            QString texto;
            if (segundos(gasto) >= segundos(maxTempo)) {
                texto = PreencheMensagem(TextoMensagem(app_, 190, CatalogoSistema), {maxTempo.toString(), nome});
                ab.blnMsgTempoPT = true;
            } else {
                texto = TextoMensagem(app_, 189, CatalogoSistema);
                texto.replace(QLatin1Char('@'), maxTempo.toString()).replace(QLatin1Char('%'), gasto.toString());
            }
            ok = caixaOpcoes(texto, 2, false, true);
        } else {
            QString texto = TextoMensagem(app_, 187, CatalogoSistema);
            texto.replace(QLatin1Char('@'), nome);
            ok = caixaOpcoes(texto, 2, true, false);
        }
        if (!vivo)
            return false;
        if (!ok) {
            // Cancel: the step ends with the new screen built and the section open.
            passos.fimNavegacao();
            return false;
        }
        if (msg.blnOpcaoVerCorrigidas) {
            m.blnTocaEnunciado = true;
            if (temGasto && segundos(gasto) != segundos(maxTempo)) {
                // The clock goes on from the time already spent.
                ab.blnIniciarCronometro = true;
                if (MenuJogador* janelaMenu = menuJogador())
                    janelaMenu->Cronometro();
            }
        } else {
            if (confirma(textoRefazer())) {
                if (!vivo)
                    return false;
                setMousePointer(11);
                ApagaRespostasSecao(app_);
                EraseAllAnswers();
                ab.blnMsgTempoPT = false;
                if (temTempoLimite())
                    perguntaTempoLimite();
            }
            marcaRefazErro(false);
            if (vivo)
                setMousePointer(1);
        }
        return vivo;
    }

    // Finished.
    const int numero = !temMenuPT                                                  ? 137
                       : menu.rsMenuPT->value(QStringLiteral("Plural")).toInt() != 0 ? 217
                                                                                     : 216;
    QString texto = TextoMensagem(app_, numero, CatalogoSistema);
    texto.replace(QLatin1Char('@'), nome);
    caixaOpcoes(texto, 1, true, false);
    if (!vivo)
        return false;
    if (msg.blnRefazErroMsg) {
        marcaRefazErro(true);
        telas.setBlnRefazErro(true);
    } else if (msg.blnOpcaoVerCorrigidas) {
        m.blnTocaEnunciado = false;
        telas.setBlnModoVisualizacao(false);
    } else if (confirma(textoRefazer())) {
        if (!vivo)
            return false;
        setMousePointer(11);
        ApagaRespostasSecao(app_);
        EraseAllAnswers();
        // The screen shown loses every answer and mark it showed.
        const auto objetos = bd.dbLivro->OpenDynaset(QStringLiteral("SELECT * FROM Objetos WHERE CodTela = ?"),
                                                     {bd.intTelaAtual});
        for (; temLinhas(*objetos) && !objetos->Eof() && vivo; objetos->MoveNext()) {
            const QString objeto = objetos->text(QStringLiteral("NomeObjeto"));
            const int indice = objetos->intValue(QStringLiteral("IndiceObjeto"));
            ControlArrayBase* arr = this->objetos.colecao(objeto);
            QWidget* elemento = arr ? arr->element(indice) : nullptr;
            if (!elemento)
                continue;
            static const QStringList kItens = {"ConteudoResposta", "TrueFalse",        "OrdenacaoOrigem",
                                               "OrdenacaoDestino", "MultiplaEscolha",  "OrdenacaoSimples",
                                               "DragDropOrigem",   "Tracejado"};
            if (objeto == u"Check" || objeto == u"Check1")
                poe(elemento, "Caption", QString());
            else if (kItens.contains(objeto))
                ApagaResposta(bd.intTelaAtual, objeto, indice);
            else if (objeto == u"TextoExercicio")
                poe(elemento, "Tag", QString());
        }
        if (!vivo)
            return false;
        this->objetos.fxlblSom.UnloadAll();
        ab.blnIniciarCronometro = true;
        telas.setBlnModoVisualizacao(tipo == u"IP");
        marcaRefazErro(false);
        setMousePointer(1);
    } else {
        m.blnTocaEnunciado = false;
        telas.setBlnModoVisualizacao(false);
    }
    return vivo;
}

} // namespace pel
