// The player's own steps of opening a section from the lesson menu: the player built and loaded
// on the section's screen, put over the menu with its toolbar and marks in order, the menu hidden,
// the clock of a timed test offered or started, the focus and the statement audio. The menu's
// own steps in between (its pointer, its hide) come through MenuJogador.
#include "player/AberturaJogador.h"

#include "base/Format.h"
#include "base/TiposSecao.h"
#include "base/Wait.h"
#include "core/App.h"
#include "core/ModBD.h"
#include "core/MostraMensagem.h"
#include "core/TextUtilities.h"
#include "core/WindowUtilities.h"
#include "player/LeituraJogador.h"
#include "player/MenuJogador.h"
#include "player/frmExercicios.h"
#include "scoreboard/ModSSB.h"

#include <QPointer>

namespace pel {

namespace {

// A time of day kept as a text ("00:05:00"); no time counts as zero.
qint64 segundos(const QVariant& valor)
{
    // Text that timeValue cannot read also counts as zero, which Cronometro takes as no time
    // limit.
    if (valor.isNull())
        return 0;
    return timeValue(valor.toString()).value_or(0);
}

// The marks, sound icons and gap lines put in order over the built screen, then the focus and
// the statement audio.
void AjustaTelaAberta(App& app_, frmExercicios& p)
{
    ModBD& bd = app_.bd;
    ModMenu& m = app_.menu;
    // Each doEvents below may let the player be closed and deleted. This pointer then turns null,
    // while the reference p would dangle, so it is tested after each event pass before p is used
    // again.
    const QPointer<frmExercicios> vivo(&p);

    // Whether control i of the current screen has a nonzero Acerto in its answer row. A control
    // without a row counts as false. Each call runs a query, so the callers put it last in their
    // conditions.
    auto acerto = [&](int i) {
        const auto linha = bd.dbLivro->OpenDynaset(
            QStringLiteral("SELECT Acerto FROM Objetos WHERE CodTela = ? AND NomeObjeto = 'ConteudoResposta' "
                           "AND IndiceObjeto = ?"),
            {bd.intTelaAtual, i});
        return !linha->Eof() && linha->value(QStringLiteral("Acerto")).toInt() != 0;
    };
    // The control arrays are walked from 1 and can have gaps, hence exists(i) before each access.
    // Testing vivo first in the condition stops the loop when the doEvents of the previous turn
    // took the player away.
    for (int i = 1; vivo && i < p.objetos.Check.count(); ++i)
        if (p.objetos.Check.exists(i) && p.objetos.Check[i]->Caption().isEmpty() && acerto(i)) {
            p.objetos.Check[i]->hide();
            doEvents();
        }
    // Here an empty caption alone is enough to hide the control; Acerto is not asked, unlike for
    // Check.
    for (int i = 1; vivo && i < p.objetos.Check1.count(); ++i)
        if (p.objetos.Check1.exists(i) && p.objetos.Check1[i]->Caption().isEmpty()) {
            p.objetos.Check1[i]->hide();
            doEvents();
        }
    if (!vivo)
        return;
    // The raise() calls from here on set the stacking: what is raised later lies on top. With gap
    // lines on the screen the order from the bottom up becomes ObjetoVirtual, Tracejado, Check,
    // Check1 and fxlblSom, so moving one of these loops changes what covers what.
    for (int i = 1; i < p.objetos.ObjetoVirtual.count(); ++i)
        if (p.objetos.ObjetoVirtual.exists(i))
            p.objetos.ObjetoVirtual[i]->raise();
    // After a resize of the player the same order is needed: the player's window events call
    // for it once built.
    if (p.objetos.contadores().intQtdTracejado != 0) {
        // The sound icons are hidden and lowered while the rest is put in order; the loop further
        // down raises and shows them last, which leaves them above the lines and marks.
        for (int i = 1; i < p.objetos.fxlblSom.count(); ++i)
            if (p.objetos.fxlblSom.exists(i)) {
                p.objetos.fxlblSom[i]->hide();
                p.objetos.fxlblSom[i]->lower();
            }
        // Bounded by both the line counter and the array size, so a counter larger than the array
        // does not index past its end.
        for (int i = 1; i <= p.objetos.contadores().intQtdTracejado && i < p.objetos.Tracejado.count(); ++i)
            if (p.objetos.Tracejado.exists(i))
                p.objetos.Tracejado[i]->raise();
        // In a question of type BM only the Check controls with a nonzero Acerto are raised; the
        // others stay where they are in the stack. For other types the query in acerto is skipped.
        const bool soAcertos = bd.rsQuestoes->text(QStringLiteral("TipoQuestao")) == u"BM";
        for (int i = 1; i < p.objetos.Check.count(); ++i)
            if (p.objetos.Check.exists(i) && (!soAcertos || acerto(i))) {
                p.objetos.Check[i]->raise();
                p.objetos.Check[i]->update();
            }
        for (int i = 1; i < p.objetos.Check1.count(); ++i)
            if (p.objetos.Check1.exists(i)) {
                p.objetos.Check1[i]->raise();
                p.objetos.Check1[i]->update();
            }
        for (int i = 1; i < p.objetos.fxlblSom.count(); ++i)
            if (p.objetos.fxlblSom.exists(i)) {
                p.objetos.fxlblSom[i]->raise();
                p.objetos.fxlblSom[i]->show();
                p.objetos.fxlblSom[i]->update();
            }
        for (int i = 1; i < p.objetos.NumeroME.count(); ++i)
            if (p.objetos.NumeroME.exists(i))
                p.objetos.NumeroME[i]->update();
    }
    doEvents();
    if (!vivo)
        return;
    // A complete screen gives the focus to Command1 and returns, so its statement audio is not
    // played.
    if (p.telas.TelaCompleta(bd.intTelaAtual)) {
        p.Command1->setFocus();
        return;
    }
    p.SetFocusObj();
    // The statement plays only when the player is not headed for the score board, audio is on and
    // the caller of AbreJogador asked for it.
    if (!p.GoToSSB && app_.geral.blnAudioLigado && p.m.blnTocaEnunciado) {
        const auto questao = qint16(bd.rsQuestoes->intValue(QStringLiteral("CodQuestao")));
        p.TocaAudioEnunciado(m.CodLicaoAtual, m.CodSecaoAtual, questao, m.TipoSecaoAtual);
    }
}

} // namespace

// The order is load, place, set the toolbar, show, hide the menu, then clock or eraser, and last
// the screen adjustments. Steps that run events can destroy the player or the menu, so both
// guarded pointers are checked after them and the opening stops with false.
bool AbreJogador(App& app_, AberturaSecao& ab, MenuJogador& menu, bool blnTocaEnunciado)
{
    ModBD& bd = app_.bd;
    ModGeral& g = app_.geral;
    // The menu must also be a QObject: otherwise the cast gives null and the opening ends with
    // false right after the load.
    const QPointer<QObject> self(dynamic_cast<QObject*>(&menu));

    // The player is built here, with the opening's state, and handed to the window registry (in
    // place of any player left) before its load, so that every lookup by name finds it from its
    // first step.
    QPointer<frmExercicios> p = app_.forms.adopt(new frmExercicios(app_, ab));
    p->m.blnTocaEnunciado = blnTocaEnunciado;
    p->telas.setIntUltimaTela(p->telas.UltimaTelaSecao());
    p->Form_Load();
    if (!p || !self)
        return false;
    // Given again after Form_Load, so that AjustaTelaAberta reads the caller's choice whatever the
    // load left there.
    p->m.blnTocaEnunciado = blnTocaEnunciado;
    p->raise();
    ab.blnProcessandoTecla = true;
    p->move(menu.posicaoJanela());
    menu.setMousePointerMenu(1);
    ab.blnProcessandoTecla = false;
    p->barra.blnRestauraBarra = false;

    const QString tipo = bd.rsSecoes->text(QStringLiteral("TipoSecao"));
    // Comes before button 10 is set below, because that test reads intTelaPendente.
    if (tipo == u"FI" || tipo == u"IP")
        p->LocalizaTelaPendente();
    g.blnSSBAtivo = false;
    // Button 10 needs a pending screen other than the current one, and not a first pass. With
    // screen 3 open, a pending 7 enables it; a pending 0 or 3 does not.
    p->setToolbarButtonEnabled(10, p->intTelaPendente != 0 && p->intTelaPendente != bd.intTelaAtual
                                       && !ab.blnPrimeiraPassagem);
    if (!g.blnPlacaSom) {
        p->setToolbarButtonEnabled(6, false);
        p->setToolbarButtonEnabled(7, false);
    }
    g.strFormAtivo = frmExercicios::formAtivo();
    p->estadoCorrecao.TempClickBarra = false;

    p->MostraTampoes();

    p->show();
    p->AtualizaBarraExercicios();
    static_cast<CorrecaoHost&>(*p).RefreshObjetos();
    if (app_.forms.isLoaded(QStringLiteral("frmAbertura")))
        app_.forms.unload(QStringLiteral("frmAbertura"));

    if (!g.blnPlacaSom) {
        p->ImageButtonExercicios[5]->setPicture(p->barra.UpButton.figura(6));
        p->ImageButtonExercicios[5]->raise();
        p->setToolbarButtonEnabled(5, false);
    } else if (tipo == u"WP") {
        // Turns audio on for a WP section even if it was off before, which also lets
        // AjustaTelaAberta play the statement.
        g.blnAudioLigado = true;
        p->setToolbarButtonEnabled(5, true);
    }
    p->setToolbarButtonEnabled(12, true);
    if (tipo == u"PT" || tipo == u"PL")
        p->setToolbarButtonEnabled(3, p->EnableCheckPTPL());
    for (int i = 1; i < p->objetos.NumeroME.count(); ++i)
        if (p->objetos.NumeroME.exists(i) && !p->objetos.NumeroME[i]->Caption().isEmpty())
            p->objetos.NumeroME[i]->update();
    static_cast<CorrecaoHost&>(*p).ContaRespostas();

    doEvents();
    if (!p || !self)
        return false;
    p->barra.blnRestauraBarra = true;
    menu.Hide();
    p->fxLblAtv->hide();
    doEvents();
    if (!p || !self)
        return false;
    p->fxLblAtv->show();

    // Only a test section whose MenuLicao is false goes through the clock. Its question box can
    // stay open for long, so the player and the menu are checked again afterwards.
    if (ehTeste(tipo) && !bd.rsSecoes->value(QStringLiteral("MenuLicao")).toBool()) {
        menu.Cronometro();
        if (!p || !self)
            return false;
    } else {
        p->setToolbarButtonEnabled(2, p->EnableEraser());
        // The toolbar was drawn before the eraser's state was known; with the pointer still (as
        // after the resume question), no move comes to draw it again.
        p->AtualizaBarraExercicios();
        LiberaCursor();
        static_cast<CorrecaoHost&>(*p).RefreshObjetos();
    }

    doEvents();
    if (!p || !self)
        return false;
    // The section may have begun closing during the event passes above. The adjustments are then
    // skipped, but the function still returns true, since both windows exist.
    if (!ab.blnFechandoSecao) {
        AjustaTelaAberta(app_, *p);
        if (!p || !self)
            return false;
    }
    // Skipped when another window has become the active one in the meantime.
    if (g.strFormAtivo == frmExercicios::formAtivo() && !ab.blnFechandoSecao) {
        const QString tipoQuestao = bd.rsQuestoes->text(QStringLiteral("TipoQuestao"));
        // Without blocks, or with the recordset off a row, the block type stays empty and the
        // question type alone decides whether the columns are arranged.
        const QString tipoBloco = bd.rsBlocos && naLinha(bd.rsBlocos.get()) ? bd.rsBlocos->text(QStringLiteral("TipoBloco")) : QString();
        if (tipoQuestao == u"OR" || tipoQuestao == u"AC" || tipoBloco == u"OR" || tipoBloco == u"AC") {
            p->OrganizaColunas();
            doEvents();
            if (!p || !self)
                return false;
        }
    }
    return true;
}

// The student's record for this section decides the course. Without a row the clock is offered as
// for a new test; a row matching Index2 with true as third key only refreshes the screen; any
// other row carries on from TempoGasto, or offers the clock when no time was spent. The clock is
// offered or resumed only with a nonzero limit and blnIniciarCronometro set.
void Cronometro(App& app_, MenuJogador& menu)
{
    ModMenu& m = app_.menu;
    ModBD& bd = app_.bd;
    ModGeral& g = app_.geral;
    AberturaSecao& ab = app_.abertura;
    const QPointer<QObject> self(dynamic_cast<QObject*>(&menu));
    const QPointer<frmExercicios> p = app_.forms.find<frmExercicios>();
    if (!p)
        return;

    g.strFormAtivo = frmExercicios::formAtivo();
    // Zeroed before the record is read: further down, a value other than 00:00:00 means that time
    // was already spent.
    m.dteTempoGasto = QTime(0, 0);
    db::Recordset& aluno = *bd.rsSecoesAluno;
    const bool temAluno = achaLinha(aluno, "Index1", {m.CodLicaoAtual, m.CodSecaoAtual});
    // The player's current-control reference is released by the player's own state: nothing
    // of the menu holds one.
    const QString tipo = p->telas.strTipoSecaoAtual().isEmpty() ? m.TipoSecaoAtual : p->telas.strTipoSecaoAtual();
    ab.strNomeSecaoSemNumero = nomeTeste(app_, tipo);

    const qint64 limite = segundos(bd.rsSecoes->value(QStringLiteral("MaxTempoPT")));
    const QString textoLimite = formatTime(limite);
    auto perguntaRelogio = [&](int numero, CatalogoMsg catalogo, int teclas) {
        const QString texto = QLatin1Char('\n') +
                              SubstituiMarcador(TextoMensagem(app_, numero, catalogo), QStringLiteral("@"), textoLimite);
        // Cleared first so that the answer to an earlier box cannot pass for a yes to this one;
        // only 1 counts as yes.
        app_.mensagem.intRespostaMsg = 0;
        MostraMensagem(app_, texto, 4, 10, 1, 1, {}, teclas);
        return app_.mensagem.intRespostaMsg == 1;
    };
    auto iniciaRelogio = [&] {
        ab.dteInicioTempo = QDateTime::currentDateTime();
        ab.blnCronometroAtivo = true;
        p->relogio.iniciaTimerPT();
    };
    // The clock runs: the score board's time label follows it.
    auto relogioCorrendo = [&] {
        iniciaRelogio();
        // There may be no score board player; the clock then runs without updating its label.
        if (JogadorSSB* jogador = app_.ssb.jogador)
            jogador->relogioTeste().CalculaTempoPT();
        p->relogio.setTimerTempoPTEnabled(true);
        LiberaCursor();
        g.strFormAtivo = frmExercicios::formAtivo();
    };

    if (!temAluno) {
        if (limite != 0 && ab.blnIniciarCronometro) {
            ab.blnTemTempoLimite = true;
            p->AtualizaBarraExercicios();
            LiberaCursor();
            const bool sim = perguntaRelogio(191, CatalogoSistema, -1);
            if (!self || !p)
                return;
            if (sim) {
                relogioCorrendo();
                return;
            }
            // After a refusal blnTemTempoLimite stays true: the section has a limit although no
            // clock runs.
            p->relogio.setTimerPTEnabled(false);
            ab.blnCronometroAtivo = false;
        } else {
            ab.blnTemTempoLimite = false;
            ab.blnCronometroAtivo = false;
            p->relogio.setTimerPTEnabled(false);
        }
        p->relogio.setTempoTesteAluno(QString());
        menu.setMousePointerMenu(11);
        // Reached after a refusal or without a limit, but not after a yes, which returned above.
        // While it stays false, a later call does not offer the clock.
        ab.blnIniciarCronometro = false;
    } else if (achaLinha(aluno, "Index2", {m.CodLicaoAtual, m.CodSecaoAtual, true})) {
        LiberaCursor();
        static_cast<CorrecaoHost&>(*p).RefreshObjetos();
    } else {
        p->setToolbarButtonEnabled(12, true);
        // Searches again with the section type in the key, since the first search went by lesson
        // and section only. TempoGasto below is read from the row found here.
        const bool achou = achaLinha(aluno, "PrimaryKey", {m.CodLicaoAtual, m.CodSecaoAtual, m.TipoSecaoAtual});
        if (limite != 0 && ab.blnIniciarCronometro) {
            ab.blnTemTempoLimite = true;
            if (achou) {
                // "00:12:30" is read as 750 seconds and makes dteTempoGasto 00:12:30, so the clock
                // resumes without a question. A null or blank value leaves zero, and the question
                // is asked.
                const QVariant gasto = aluno.value(QStringLiteral("TempoGasto"));
                if (!gasto.isNull() && !gasto.toString().trimmed().isEmpty())
                    m.dteTempoGasto = QTime(0, 0).addSecs(int(segundos(gasto)));
            }
            if (m.dteTempoGasto != QTime(0, 0)) {
                // The test goes on counting from the time already spent.
                relogioCorrendo();
                return;
            }
            LiberaCursor();
            const bool sim = perguntaRelogio(31, CatalogoLivro, 0);
            if (!self || !p)
                return;
            if (sim) {
                iniciaRelogio();
            } else {
                waitMs(1000);
                // The windows can go during the wait as well as during the box, so they are
                // checked a second time.
                if (!self || !p)
                    return;
                p->relogio.setTimerPTEnabled(false);
                ab.blnCronometroAtivo = false;
                p->relogio.setTempoTesteAluno(QString());
                menu.setMousePointerMenu(11);
            }
        } else {
            ab.blnTemTempoLimite = false;
            p->relogio.setTimerPTEnabled(false);
            p->relogio.setTempoTesteAluno(QString());
            menu.setMousePointerMenu(11);
            ab.blnCronometroAtivo = false;
            g.strFormAtivo = frmExercicios::formAtivo();
            static_cast<CorrecaoHost&>(*p).RefreshObjetos();
            // Names the menu as active while the buttons are reworked; the end of the function
            // sets the player's name again.
            g.strFormAtivo = QStringLiteral("FrmMenu");
            if ((tipo == u"PL" || tipo == u"PT") && p->intTelaPendente != 0)
                p->setToolbarButtonEnabled(3, p->EnableCheckPTPL());
            // Every button switched off and given its state back, so the pictures follow.
            const int botoes = p->ImageButtonExercicios.count();
            // The states are copied out before any button is switched off, because switching off
            // overwrites them.
            QList<bool> estados;
            for (int i = 0; i < botoes; ++i)
                estados << p->toolbarButtonEnabled(i);
            for (int i = 0; i < botoes; ++i)
                p->setToolbarButtonEnabled(i, false);
            for (int i = 0; i < botoes; ++i)
                p->setToolbarButtonEnabled(i, estados[i]);
            p->setEnabled(true);
            p->AtualizaBarraExercicios();
        }
    }
    LiberaCursor();
    g.strFormAtivo = frmExercicios::formAtivo();
}

void DescarregaJogador(App& app)
{
    if (app.forms.find<frmExercicios>())
        app.forms.unload(frmExercicios::formName());
}

int primeiraTelaJogador(App& app)
{
    const frmExercicios* p = app.forms.find<frmExercicios>();
    return p ? p->telas.intPrimeiraTela() : 0;
}

bool jogadorTemExercicioACorrigir(App& app)
{
    frmExercicios* p = app.forms.find<frmExercicios>();
    return p && static_cast<CorrecaoHost&>(*p).TemExToCheck();
}

QString formAtivoJogador()
{
    return frmExercicios::formAtivo();
}

// Test name T: the score board's and printing's name of a test section.
QString nomeTeste(App& app_, const QString& tipo)
{
    const ModGeral& g = app_.geral;
    // Stays empty for types other than PT, PS, PL and PM.
    QString nome;
    if (tipo == u"PT" || tipo == u"PS")
        nome = TextoMensagem(app_, 72, CatalogoLivro);
    else if (tipo == u"PL" || tipo == u"PM")
        nome = TiraDigitos(app_.bd.rsSecoes->text(QStringLiteral("NomeSecao")));
    // The quotes go around whatever was found, so an empty name comes back as two quote marks when
    // the languages differ.
    return g.strIdioma != g.strIdiomaLivro ? QLatin1Char('"') + nome + QLatin1Char('"') : nome;
}

} // namespace pel
