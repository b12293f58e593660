// Opening a section of the menu in the exercise player: the questions about a section already
// entered, the screen to start on, then the player's own opening steps and the clock of a timed
// test (player/AberturaJogador.h), which the menu reaches through that one header.
#include "base/Error.h"
#include "base/Format.h"
#include "base/TiposSecao.h"
#include "core/App.h"
#include "core/ModBD.h"
#include "core/MostraMensagem.h"
#include "core/TextUtilities.h"
#include "core/WindowUtilities.h"
#include "correction/ApagaRespostasSecao.h"
#include "menu/frmMenu.h"
#include "player/AberturaJogador.h"
#include "player/LeituraJogador.h"
#include "scoreboard/ModCaminhos.h"

#include <QDebug>
#include <QScopedValueRollback>

namespace pel {

namespace {

// The book's practice-test row: none when the menu's seek missed.
bool temMenuPT(const ModMenu& m) { return naLinha(m.rsMenuPT.get()); }
bool pluralMenuPT(const ModMenu& m)
{
    return temMenuPT(m) && m.rsMenuPT->value(QStringLiteral("Plural")).toInt() != 0;
}

// A time of day kept as a text ("00:05:00"); no time counts as zero.
qint64 segundos(const QVariant& valor)
{
    if (valor.isNull())
        return 0;
    return timeValue(valor.toString()).value_or(0);
}

QString textoSistemaDe(App& app, int numero) { return TextoMensagem(app, numero, CatalogoSistema); }

void desfazAbertura(frmMenu& menu, App& app_);
QString rotuloSecao(App& app_);

} // namespace

void frmMenu::AbreTela()
{
    ModMenu& m = app_.menu;
    ModBD& bd = app_.bd;
    ModGeral& g = app_.geral;
    ModMensagem& msg = app_.mensagem;
    AberturaSecao& ab = app_.abertura;
    const QPointer<frmMenu> self(this);

    // Names put into the questions are quoted when the box speaks another language than the book.
    const bool aspas = g.strIdioma != g.strIdiomaLivro;
    auto cita = [aspas](const QString& nome) { return aspas ? QLatin1Char('"') + nome + QLatin1Char('"') : nome; };
    auto nomeMenu = [&] {
        return cita(StripCRMenu(m.MenuAtual == u"Licoes" ? m.NomeLicaoAtual : m.NomeSecaoAtual));
    };

    qInfo().noquote() << "menu: AbreTela: opening section" << m.CodSecaoAtual << "of lesson" << m.CodLicaoAtual;
    const QScopedValueRollback<bool> abrindo(ab.blnAbrindoSecao, true);
    ListaRespostasErradas(app_, m.CodLicaoAtual, m.CodSecaoAtual);
    ab.blnFechandoSecao = false;
    ab.blnPrimeiraPassagem = false;
    // A redo of the wrong exercises is only ever what the student chose in this opening's box.
    ab.blnEscolheuRefazErro = false;
    bool blnTocaEnunciado = true;
    ab.blnIniciarCronometro = false;
    // The limit warning belongs to one opening of a test: one given in an earlier test must not
    // keep this one's from showing. A test opened with its time already up sets it below.
    ab.blnMsgTempoPT = false;
    g.blnSSBAtivo = false;

    db::Recordset& secoes = *bd.rsSecoes;
    if (achaLinha(secoes, "Index1", {m.intLicaoMenu, m.CodSecaoAtual})) {
        ab.blnSecaoHF = secoes.text(QStringLiteral("TipoSecao")) == u"HF";
        m.TipoSecaoAtual = ab.strTipoSecaoMenu = secoes.text(QStringLiteral("TipoSecao"));
    }
    if (g.blnModoSupervisor)
        return;

    const QString tipo = m.TipoSecaoAtual;
    const bool teste = ehTeste(tipo);
    db::Recordset& aluno = *bd.rsSecoesAluno;

    // The choice box: OK or Cancel, the choice left in the message state.
    auto perguntaOpcoes = [&](const QString& texto, bool secaoIniciada, bool tempoTeste) {
        msg.blnCaixaOpcoesSecao = true;
        msg.blnVarianteContinuar = secaoIniciada;
        msg.blnVarianteTeste = tempoTeste;
        g.strFormAtivo = QStringLiteral("FrmMenu");
        MostraMensagem(app_, texto, 2, 10, 1, 1);
        msg.blnVarianteContinuar = false;
        msg.blnVarianteTeste = false;
        ab.blnEscolheuRefazErro = msg.blnRefazErroMsg;
        return msg.intRespostaMsg == 1;
    };
    auto confirma = [&](const QString& texto) {
        msg.blnCaixaOpcoesSecao = false;
        msg.intRespostaMsg = 0;
        MostraMensagem(app_, texto, 4, 10, 1, 1);
        return msg.intRespostaMsg == 1;
    };
    // The student row by its primary key, if still there, gets the redo mark.
    auto marcaRefazErro = [&](const QVariantList& chave, bool valor) {
        if (achaLinha(aluno, "PrimaryKey", chave)) {
            aluno.Edit();
            aluno.setValue(QStringLiteral("RefazErro"), valor);
            aluno.Update();
        }
    };
    auto apagaRespostas = [&] {
        ApagaRespostasSecao(app_);
    };
    auto cancela = [&] {
        if (self) {
            setMousePointerMenu(1);
            HabilitaJanelasMenu(true);
        }
    };
    const QVariantList chaveLicao = {secoes.value(QStringLiteral("CodLicao")), secoes.value(QStringLiteral("CodSecao")),
                                     secoes.value(QStringLiteral("TipoSecao"))};
    const QVariantList chaveAluno = {m.CodLicaoAtual, m.CodSecaoAtual, m.TipoSecaoAtual};

    const bool temAluno = achaLinha(aluno, "Index1", {m.CodLicaoAtual, m.CodSecaoAtual});
    if (!temAluno || ab.blnRetomandoAtividade) {
        // A section never entered, or a resume: no question.
        const int primeiraTela = primeiraTelaJogador(app_);
        ab.blnPrimeiraPassagem = tipo == u"IP" && !temAluno && bd.intTelaAtual != primeiraTela;
        setMousePointerMenu(11);
        ab.blnIniciarCronometro = true;
    } else {
        ab.blnPrimeiraPassagem = false;
        const bool fechado = achaLinha(aluno, "Index2", {m.CodLicaoAtual, m.CodSecaoAtual, true});
        if (fechado) {
            QString texto;
            if (!teste) {
                texto = textoSistemaDe(app_, 137).replace(QLatin1Char('@'), rotuloSecao(app_));
            } else {
                texto = textoSistemaDe(app_, !temMenuPT(m) ? 137 : pluralMenuPT(m) ? 217 : 216);
                texto.replace(QLatin1Char('@'), cita(TiraQuebrasLinha(TiraNumeros(m.NomeSecaoAtual), -1)));
            }
            if (!perguntaOpcoes(texto, true, false) || !self)
                return cancela();
            if (msg.blnRefazErroMsg) {
                marcaRefazErro(chaveLicao, true);
            } else if (msg.blnOpcaoVerCorrigidas) {
                setMousePointerMenu(11);
                blnTocaEnunciado = false;
                ab.blnPrimeiraPassagem = false;
            } else {
                const int numero = temMenuPT(m) && (tipo == u"PL" || tipo == u"PM") && pluralMenuPT(m) ? 222 : 186;
                HabilitaJanelasMenu(false);
                if (confirma(textoSistemaDe(app_, numero).replace(QLatin1Char('@'), nomeMenu()))) {
                    if (!self)
                        return;
                    setMousePointerMenu(11);
                    apagaRespostas();
                    ab.blnIniciarCronometro = true;
                    ab.blnPrimeiraPassagem = tipo == u"IP";
                    marcaRefazErro(chaveAluno, false);
                } else {
                    if (!self)
                        return;
                    blnTocaEnunciado = false;
                    ab.blnPrimeiraPassagem = false;
                }
            }
        } else if (teste) {
            const bool achou = achaLinha(aluno, "PrimaryKey", chaveAluno);
            const QVariant maxTempo = secoes.value(QStringLiteral("MaxTempoPT"));
            const qint64 limite = segundos(maxTempo);
            if (achou && limite != 0) {
                const QString nomeSecao = cita(TiraQuebrasLinha(TiraNumeros(m.NomeSecaoAtual), -1));
                ab.strNomeSecaoSemNumero = nomeTeste(app_, tipo);
                const QVariant gasto = aluno.value(QStringLiteral("TempoGasto"));
                if (gasto.isNull()) {
                    // A test started without its clock.
                    const QString texto =
                        textoSistemaDe(app_, !temMenuPT(m) ? 187 : pluralMenuPT(m) ? 224 : 223).replace(QLatin1Char('@'), nomeSecao);
                    if (!perguntaOpcoes(texto, true, false) || !self)
                        return cancela();
                    if (msg.blnOpcaoVerCorrigidas) {
                        setMousePointerMenu(11);
                        blnTocaEnunciado = true;
                    } else {
                        const int numero = temMenuPT(m) && pluralMenuPT(m) ? 222 : 186;
                        const QString texto2 = SubstituiMarcador(textoSistemaDe(app_, numero), QStringLiteral("@"),
                                                                 TiraQuebrasLinha(nomeMenu(), 0));
                        const bool sim = confirma(texto2);
                        if (!self)
                            return;
                        if (sim)
                            apagaRespostas();
                        setMousePointerMenu(11);
                        ab.blnIniciarCronometro = true;
                        marcaRefazErro(chaveAluno, false);
                    }
                } else {
                    const qint64 tempoGasto = segundos(gasto);
                    QString texto;
                    if (tempoGasto >= limite) {
                        texto = PreencheMensagem(textoSistemaDe(app_, 190), {maxTempo.toString(), nomeSecao});
                        ab.blnMsgTempoPT = true;
                    } else {
                        texto = textoSistemaDe(app_, 189);
                        texto.replace(QLatin1Char('@'), maxTempo.toString()).replace(QLatin1Char('%'), gasto.toString());
                    }
                    const bool ok = perguntaOpcoes(texto, false, true);
                    LiberaCursor();
                    if (!ok || !self)
                        return cancela();
                    if (msg.blnOpcaoVerCorrigidas) {
                        setMousePointerMenu(11);
                        if (tempoGasto != limite)
                            ab.blnIniciarCronometro = true;
                    } else {
                        // The erase follows the OK at once: the box itself said what erasing does.
                        ab.blnIniciarCronometro = true;
                        setMousePointerMenu(11);
                        apagaRespostas();
                        ab.blnMsgTempoPT = false;
                        marcaRefazErro(chaveAluno, false);
                    }
                }
            }
        } else {
            achaLinha(aluno, "Index1", {m.CodLicaoAtual, m.CodSecaoAtual});
            const QString texto = textoSistemaDe(app_, 187).replace(QLatin1Char('@'), rotuloSecao(app_));
            if (!perguntaOpcoes(texto, true, false) || !self)
                return cancela();
            RealcaItem(0, 0);
            HabilitaJanelasMenu(false);
            if (msg.blnRefazErroMsg) {
                marcaRefazErro(chaveLicao, true);
            } else if (msg.blnOpcaoVerCorrigidas) {
                setMousePointerMenu(11);
                blnTocaEnunciado = true;
                ab.blnPrimeiraPassagem = false;
            } else {
                const QString texto2 =
                    SubstituiMarcador(textoSistemaDe(app_, 186), QStringLiteral("@"), TiraQuebrasLinha(nomeMenu(), 0));
                const bool sim = confirma(texto2);
                if (!self)
                    return;
                if (sim) {
                    setMousePointerMenu(11);
                    apagaRespostas();
                    ab.blnPrimeiraPassagem = tipo == u"IP";
                } else {
                    ab.blnPrimeiraPassagem = false;
                }
                marcaRefazErro(chaveAluno, false);
                setMousePointerMenu(11);
            }
        }
    }

    // The screen to start on, and the player over the menu.
    db::Recordset& questoes = *bd.rsQuestoes;
    if (achaLinha(questoes, "Index1", chaveLicao)) {
        RealcaItem(0, 0);
        HabilitaJanelasMenu(false);
        if (ab.blnRetomandoAtividade) {
            const QVariantList chave = {m.intLicaoMenu, m.CodSecaoAtual, ab.strTipoSecaoMenu, ab.intQuestaoRetomada};
            achaLinha(questoes, "PrimaryKey", chave);
            achaLinha(*bd.rsExercicios, "Index1", chave);
        } else {
            bd.blnPrimeiraTelaEncontrada = false;
            PegaPrimeiraTelaBloco(app_);
        }
        bool aberto = false;
        try {
            aberto = AbreJogador(app_, ab, *this, blnTocaEnunciado);
        } catch (const Error&) {
            // A screen that could not be built (the disc taken out, ...) is taken down again: the
            // student is back on the menu, which takes input, and the caller reports the error.
            if (self)
                desfazAbertura(*this, app_);
            throw;
        }
        if (!aberto || !self)
            return;
    }

    if (m.TipoSecaoAtual == u"FI" && g.strFormAtivo == formAtivoJogador() && jogadorTemExercicioACorrigir(app_))
        MostraMensagem(app_, QStringLiteral("215"), 1, 10, 1, 1);
    if (!self)
        return;
    setMousePointerMenu(0);
    LiberaCursor();
}

namespace {

// Takes a half-opened player down and gives the menu back to the student.
void desfazAbertura(frmMenu& menu, App& app_)
{
    DescarregaJogador(app_);
    app_.geral.strFormAtivo = QStringLiteral("FrmMenu");
    menu.HabilitaJanelasMenu(true);
    menu.setMousePointerMenu(0);
    menu.show();
    LiberaCursor();
}

// Section label L of the questions about an ordinary section.
QString rotuloSecao(App& app_)
{
    const ModGeral& g = app_.geral;
    QString rotulo;
    if (g.strObra == u"RP")
        rotulo = TextoMensagem(app_, 56, CatalogoLivro);
    else if (g.strObra == u"CH")
        rotulo = TextoMensagem(app_, 80, CatalogoLivro);
    else if (app_.menu.TipoSecaoAtual == u"WP")
        rotulo = app_.bd.rsSecoes->text(QStringLiteral("NomeSecao"));
    else if (app_.menu.TipoSecaoAtual == u"FI")
        rotulo = TextoMensagem(app_, 143, CatalogoLivro);
    else
        rotulo = TextoMensagem(app_, 59, CatalogoLivro);
    return g.strIdioma != g.strIdiomaLivro ? QLatin1Char('"') + rotulo + QLatin1Char('"') : rotulo;
}

} // namespace

void frmMenu::Cronometro()
{
    pel::Cronometro(app_, *this);
}

} // namespace pel
