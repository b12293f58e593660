// The one way into the score board from the exercise player: the board is chosen by the kind of
// the section (the score table of the lesson, or the test panel with its clock), filled, its
// buttons set for the section, and placed over the hidden player; a timed test still running is
// recalled to the student with message 237 or 238.
#include "scoreboard/ModSSB.h"

#include "base/TiposSecao.h"
#include "base/Format.h"
#include "base/Numbers.h"
#include "base/Wait.h"
#include "core/App.h"
#include "core/FormRegistry.h"
#include "core/ModMsg.h"
#include "core/MostraMensagem.h"
#include "scoreboard/HostSSB.h"
#include "scoreboard/RelogioSSB.h"
#include "scoreboard/frmSSB.h"

#include <QDebug>
#include <QGuiApplication>
#include <QScopeGuard>
#include <QScreen>

namespace pel {

namespace {


// The leading number of a caption, read as far as it can continue a number ("12,5" reads 12).
double numeroInicial(const QString& texto)
{
    QString digitos;
    for (const QChar c : texto.trimmed()) {
        if (!c.isDigit() && c != u'.' && c != u'-')
            break;
        digitos += c;
    }
    return digitos.toDouble();
}

QString hhmmss(const QVariant& valor)
{
    if (valor.isNull())
        return {};
    const QString t = valor.toString();
    if (const std::optional<qint64> s = timeValue(t))
        return formatTime(*s);
    return t;
}

// The lesson's section row of a section, by index "Index1".
void posiciona(db::Recordset& secoes, int licao, int secao)
{
    secoes.setIndex(QStringLiteral("Index1"));
    secoes.Seek(QStringLiteral("="), {licao, secao});
}

bool semTempo(const QVariant& valor)
{
    if (valor.isNull())
        return true;
    const std::optional<qint64> s = timeValue(valor.toString());
    return !s || *s == 0;
}

} // namespace

void ModSSB::MostraSSB()
{
    LigacaoSSB& ligacao = app.ssb;
    JogadorSSB* jogador = ligacao.jogador;
    ModGeral& g = app.geral;
    ModBD& bd = app.bd;
    if (jogador)
        jogador->OcultaDicaBarra();

    frmSSB* janelaCarregada = app.forms.load<frmSSB>();
    if (!janelaCarregada)
        return;
    janela = janelaCarregada;
    QPointer<frmSSB> placar(janelaCarregada);
    // Up before the first yield: the menu's deferred unload takes a board it finds hidden. Until
    // it is whole, the board takes no click of the student's.
    janelaCarregada->blnMostrando = true;
    const auto inteiro = qScopeGuard([&] {
        if (placar)
            placar->blnMostrando = false;
    });
    janelaCarregada->show();
    auto seDesfez = [&] { return placar.isNull(); };

    db::Recordset& secoes = *bd.rsSecoes;
    auto posicionaSecao = [&](int secao) { posiciona(secoes, intLicaoAtual, secao); };
    frmSSB& w = *placar;
    bool fechada = false;
    if (edicaoPorTipo()) {
        // These editions count answers on a board of their own.
        posicionaSecao(intSecaoAtual);
        if (!secoes.NoMatch() && secoes.boolValue(QStringLiteral("MenuLicao")))
            MostraSSBSecao();
        else
            MostraSSBLicao();
        if (seDesfez())
            return;
        if (blnExerciciosFechados) {
            w.setBotaoHabilitado(4, false);
            w.mostraDesabilitado(4);
        }
        posicionaSecao(intSecaoAtual);
    } else {
        mostraPontos(w, fechada);
        if (seDesfez())
            return;
    }
    if (blnSecaoHF) {
        w.setBotaoHabilitado(4, false);
        w.mostraDesabilitado(4);
    }
    w.AtualizaBotoesSSB();
    if (seDesfez())
        return;
    w.blnMostrando = false;
    if (const int r = intLinhaSelecionada; r >= 1 && r <= frmSSB::kLinhas && w.Tabela->isVisible())
        qInfo().noquote() << "score board: lesson" << intLicaoAtual << "section" << intSecaoAtual << "row" << r
                          << "total" << w.LblTotPontosSecao[r]->Caption() << "right"
                          << w.LblPontosSecCorrect[r]->Caption() << "wrong" << w.LblPontosSecWrong[r]->Caption()
                          << "available" << w.LblPontosSecDisponiv[r]->Caption();
    else
        qInfo().noquote() << "score board: lesson" << intLicaoAtual << "section" << intSecaoAtual;

    // A timed test still running: the student is reminded that it is not closed.
    const QString tipo = secoes.text(QStringLiteral("TipoSecao"));
    if (tipo != u"PT" && tipo != u"PL")
        return;
    db::Recordset& aluno = *bd.rsSecoesAluno;
    const bool alunoFechada = aluno.onRow() && !aluno.Eof() && !aluno.NoMatch() &&
                              aluno.value(QStringLiteral("CodSecao")).toInt() == intSecaoAtual &&
                              aluno.boolValue(QStringLiteral("Fechado"));
    if (alunoFechada || fechada)
        return;
    const ModMenu& menu = app.menu;
    QString nome;
    int mensagem = 237;
    const bool temMenuPT = menu.rsMenuPT && menu.rsMenuPT->onRow() && !menu.rsMenuPT->NoMatch();
    if (!temMenuPT) {
        nome = tipo == u"PT" ? TextoMensagem(app, 59, CatalogoLivro) + u' ' +
                                   QString::number(secoes.intValue(QStringLiteral("CodSecao")))
                             : secoes.text(QStringLiteral("NomeSecao"));
    } else {
        nome = menu.rsMenuPT->text(QStringLiteral("DescPartII"));
        mensagem = menu.rsMenuPT->value(QStringLiteral("Plural")).toInt() != 0 ? 238 : 237;
    }
    if (g.strIdiomaLivro != g.strIdioma)
        nome = u'"' + nome + u'"';
    const QString texto = TextoMensagem(app, mensagem, CatalogoSistema).replace(u'@', nome);
    pel::MostraMensagem(app, texto, 1, 10, CatalogoSistema, 1);
}

// The points board of every other book: the lesson's score table, or the test panel with its clock.
void ModSSB::mostraPontos(frmSSB& w, bool& fechada)
{
    JogadorSSB* jogador = app.ssb.jogador;
    QPointer<frmSSB> placar(&w);
    blnRefazTelaPT = false;
    if (!blnExerciciosFechados && jogador) {
        jogador->setMousePointer(11);
        doEvents();
        if (!placar)
            return;
    }

    const bool teste = ehTeste(strTipoSecaoAtual);
    if (blnRecalculaTabela && teste) {
        blnRecalculaTabela = false;
    } else if (!blnRecalculaTabela && intSecaoTabela != intSecaoAtual) {
        blnRecalculaTabela = true;
        intSecaoTabela = intSecaoAtual;
    }

    const auto fechadas = app.bd.dbAluno->OpenDynaset(
        QStringLiteral("SELECT * FROM Secoes WHERE CodLicao = ? AND CodSecao = ? AND Fechado <> 0"
                       " ORDER BY CodLicao, CodSecao"),
        {intLicaoAtual, intSecaoAtual});
    fechada = fechadas->RecordCount() > 0;
    db::Recordset& secoes = *app.bd.rsSecoes;
    auto posicionaSecao = [&](int secao) { posiciona(secoes, intLicaoAtual, secao); };

    if (!teste) {
        w.TabelaPT->hide();
        if (!fechada) {
            w.PreencheTabelaSSB();
            w.HabilitaSSB();
            if (!placar)
                return;
            AbreRecordsetsRespostas();
            LocalizaTelaPendente();
            w.setBotaoHabilitado(4, intTelaPendente != 0);
            w.setBotaoHabilitado(5, jogador && jogador->EnableVTS());
            w.setBotaoHabilitado(3, jogador && jogador->EnableRTS());
            w.setBotaoHabilitado(6, w.botaoHabilitado(3));
            w.setBotaoHabilitado(7, w.VerificaProximaSecao());
        } else {
            w.PreencheTabelaSSB();
            w.mostraDesabilitado(4);
            w.setBotaoHabilitado(4, false);
            w.setBotaoHabilitado(2, true);
        }
        w.FormataTabelaSSB();
        w.Animacao->hide();
        posicionaSecao(intSecaoAtual);
        const int r = intLinhaSelecionada;
        const double total = r >= 1 && r <= frmSSB::kLinhas ? numeroInicial(w.LblTotPontosSecao[r]->Caption()) : 0;
        const double disponivel =
            r >= 1 && r <= frmSSB::kLinhas ? numeroInicial(w.LblPontosSecDisponiv[r]->Caption()) : 0;
        if (total != 0 && total != disponivel) {
            w.Animacao->setCaption(TextoMensagem(app, intCodigoMsgAnimacao, CatalogoLivro));
            w.Animacao->show();
        } else {
            w.Animacao->setCaption(QString());
        }
    } else {
        w.Tabela->hide();
        posicionaSecao(intSecaoAtual);
        const QVariant limite = secoes.value(QStringLiteral("MaxTempoPT"));
        // The time bands describe the test shown, never one shown before it: a test without a
        // limit has none, and a student time is the clock of this test or the time it stored.
        blnTempoPTIniciado = false;
        if (!fechada) {
            blnTesteFechado = false;
            blnCronometroPT = false;
            if (!blnExerciciosFechados && !semTempo(limite)) {
                blnCronometroPT = app.abertura.blnCronometroAtivo;
                blnTempoPTIniciado = true;
                w.TotalTempoPt->setCaption(hhmmss(limite));
                w.TotalTempoPt->raise();
                if (blnCronometroPT && jogador) {
                    jogador->relogioTeste().CalculaTempoPT();
                    jogador->relogioTeste().setTimerTempoPTEnabled(true);
                }
            }
            blnTabelaPT = secoes.boolValue(QStringLiteral("Tabela"));
            AbreRecordsetsRespostas();
            LocalizaTelaPendente();
            w.setBotaoHabilitado(4, intTelaPendente != 0);
            if (intTelaPendente == 0)
                w.mostraDesabilitado(4);
            w.setBotaoHabilitado(3, jogador && jogador->EnableRTS());
            w.setBotaoHabilitado(6, w.botaoHabilitado(3));
        } else {
            blnTesteFechado = true;
            if (!semTempo(limite)) {
                blnTempoPTIniciado = true;
                w.TotalTempoPt->setCaption(hhmmss(limite));
                w.TotalTempoPt->raise();
            }
            fechadas->MoveFirst();
            const QVariant tempo = fechadas->value(QStringLiteral("TempoPT"));
            blnCronometroPT = !semTempo(tempo);
            if (blnCronometroPT)
                w.TotalTempoAluno->setCaption(hhmmss(tempo));
            w.mostraDesabilitado(4);
            w.setBotaoHabilitado(2, true);
            w.setBotaoHabilitado(5, jogador && jogador->EnableVTS());
            posicionaSecao(fechadas->intValue(QStringLiteral("CodSecao")));
            blnTabelaPT = secoes.boolValue(QStringLiteral("Tabela"));
            if (blnTabelaPT)
                CalculaResultadoPT(intSecaoAtual);
            else
                CalculaPercentualPT();
            w.Animacao->setCaption(TextoMensagem(app, intCodigoMsgAnimacao, CatalogoLivro));
            w.Animacao->show();
        }
        w.MontaTelaPT();
    }

    if (!blnExerciciosFechados) {
        db::Recordset& aluno = *app.bd.rsSecoesAluno;
        if (aluno.Eof()) {
            w.setBotaoHabilitado(4, intTelaPendente != 0);
        } else if (aluno.NoMatch()) {
            w.setBotaoHabilitado(4, jogador && jogador->EnablePNF());
        } else if (aluno.boolValue(QStringLiteral("Fechado"))) {
            w.setBotaoHabilitado(4, false);
            w.mostraDesabilitado(4);
        } else {
            w.setBotaoHabilitado(4, intTelaPendente != 0);
            if (intTelaPendente == 0)
                w.mostraDesabilitado(4);
        }
        w.setBotaoHabilitado(3, jogador && jogador->EnableRTS());
        w.setBotaoHabilitado(6, w.botaoHabilitado(3));
    }

    w.mostraSobreJogador();
}

void frmSSB::mostraSobreJogador()
{
    raise();
    // The window keeps the size it was built with (800 x 600 pixels, the player's own), which
    // its buttons and table are laid out for.
    if (const QScreen* tela = QGuiApplication::primaryScreen()) {
        const QRect area = tela->geometry();
        move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
    }
    show();
    raise();
    activateWindow();
    setFocus();
    if (ssb_.blnExerciciosFechados) {
        setBotaoHabilitado(4, false);
        mostraDesabilitado(4);
        if (menu_)
            menu_->Hide();
    } else if (jogador_) {
        jogador_->setMousePointer(1);
        jogador_->OcultaSobSSB();
    }
}

} // namespace pel
