// Opening a section of the menu in the exercise player, and the clock of timed tests.
#include "base/Error.h"
#include "base/Format.h"
#include "base/TiposSecao.h"
#include "base/Wait.h"
#include "core/App.h"
#include "core/ModBD.h"
#include "core/MostraMensagem.h"
#include "core/TextUtilities.h"
#include "core/WindowUtilities.h"
#include "correction/ApagaRespostasSecao.h"
#include "menu/frmMenu.h"
#include "player/LeituraJogador.h"
#include "player/frmExercicios.h"
#include "scoreboard/ModCaminhos.h"
#include "scoreboard/ModSSB.h"

#include <QDebug>
#include <QScopedValueRollback>

namespace pel {

namespace {

// The book's practice-test row: none when the menu's seek missed.
bool temMenuPT(const ModMenu& m) { return naLinha(m.rsMenuPT.get()); }
// Tests the row before reading it, so a book without a practice-test menu row answers false
// instead of reading a field off the record.
bool pluralMenuPT(const ModMenu& m)
{
    return temMenuPT(m) && m.rsMenuPT->value(QStringLiteral("Plural")).toInt() != 0;
}

// A time of day kept as a text ("00:05:00"); no time counts as zero.
qint64 segundos(const QVariant& valor)
{
    // A null and a text that timeValue cannot read both give 0. Callers take a limit of 0 as "no
    // limit" and a spent time of 0 as "clock not yet used". "00:05:00" gives 300.
    if (valor.isNull())
        return 0;
    return timeValue(valor.toString()).value_or(0);
}

QString textoSistemaDe(App& app, int numero) { return TextoMensagem(app, numero, CatalogoSistema); }

bool abreExercicios(frmMenu& menu, App& app_, bool blnTocaEnunciado);
void desfazAbertura(frmMenu& menu, App& app_);
void ajustaTelaAberta(App& app_, frmExercicios& p);
QString rotuloSecao(App& app_);
QString nomeTeste(App& app_, const QString& tipo);

} // namespace

// Works in three stages: finds the section's row and resets the opening's flags, asks the student
// what to do when the section was entered before, then places the question recordset and has
// abreExercicios build the player. The answers reach the player and Cronometro through the flags
// in app_.abertura, so each one must be settled before abreExercicios is called.
void frmMenu::AbreTela()
{
    ModMenu& m = app_.menu;
    ModBD& bd = app_.bd;
    ModGeral& g = app_.geral;
    ModMensagem& msg = app_.mensagem;
    AberturaSecao& ab = app_.abertura;
    // The menu can be destroyed while a box is open or events are being processed. After each such
    // call self is tested before any member of this window is touched.
    const QPointer<frmMenu> self(this);

    // Names put into the questions are quoted when the box speaks another language than the book.
    const bool aspas = g.strIdioma != g.strIdiomaLivro;
    auto cita = [aspas](const QString& nome) { return aspas ? QLatin1Char('"') + nome + QLatin1Char('"') : nome; };
    auto nomeMenu = [&] {
        return cita(StripCRMenu(m.MenuAtual == u"Licoes" ? m.NomeLicaoAtual : m.NomeSecaoAtual));
    };

    qInfo().noquote() << "menu: AbreTela: opening section" << m.CodSecaoAtual << "of lesson" << m.CodLicaoAtual;
    // Puts the flag back on every way out, including the early returns and an exception from the
    // player's load.
    const QScopedValueRollback<bool> abrindo(ab.blnAbrindoSecao, true);
    ListaRespostasErradas(app_, m.CodLicaoAtual, m.CodSecaoAtual);
    // Must be cleared before the player opens: abreExercicios reads it after processing events,
    // and a true value there means that the student is already leaving the section.
    ab.blnFechandoSecao = false;
    ab.blnPrimeiraPassagem = false;
    // A redo of the wrong exercises is only ever what the student chose in this opening's box.
    ab.blnEscolheuRefazErro = false;
    bool blnTocaEnunciado = true;
    // Starts false, and only the branches that allow a clock set it. Cronometro starts or offers
    // the clock of a limited test only when it finds this true.
    ab.blnIniciarCronometro = false;
    // The limit warning belongs to one opening of a test: one given in an earlier test must not
    // keep this one's from showing. A test opened with its time already up sets it below.
    ab.blnMsgTempoPT = false;
    g.blnSSBAtivo = false;

    db::Recordset& secoes = *bd.rsSecoes;
    // The seek also leaves rsSecoes on the section's row. The keys, the time limit and the section
    // type read further on, here and in the helpers, all come from that row, so nothing in between
    // may move it.
    if (achaLinha(secoes, "Index1", {m.intLicaoMenu, m.CodSecaoAtual})) {
        ab.blnSecaoHF = secoes.text(QStringLiteral("TipoSecao")) == u"HF";
        m.TipoSecaoAtual = ab.strTipoSecaoMenu = secoes.text(QStringLiteral("TipoSecao"));
    }
    // In supervisor mode the call ends with the section's row and type set, but with no question
    // asked and no player opened.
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
        // The name of the active window is set to the menu before the box opens, since the box is
        // asked over it.
        g.strFormAtivo = QStringLiteral("FrmMenu");
        MostraMensagem(app_, texto, 2, 10, 1, 1);
        // Only the variant flags are cleared. blnRefazErroMsg and blnOpcaoVerCorrigidas stay as
        // the box left them, because the branches below read them to learn which option came with
        // the OK.
        msg.blnVarianteContinuar = false;
        msg.blnVarianteTeste = false;
        ab.blnEscolheuRefazErro = msg.blnRefazErroMsg;
        return msg.intRespostaMsg == 1;
    };
    auto confirma = [&](const QString& texto) {
        msg.blnCaixaOpcoesSecao = false;
        // Zeroed first, so that only an answer of 1 given in this box counts as Yes and one left
        // from an earlier box cannot.
        msg.intRespostaMsg = 0;
        MostraMensagem(app_, texto, 4, 10, 1, 1);
        return msg.intRespostaMsg == 1;
    };
    // The student row by its primary key, if still there, gets the redo mark.
    auto marcaRefazErro = [&](const QVariantList& chave, bool valor) {
        // The seek moves the student recordset. When the row is gone, for instance after an erase,
        // nothing is written.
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
        // Also reached when the menu itself went during the box, hence the test before its pointer
        // and buttons are restored.
        if (self) {
            setMousePointerMenu(1);
            HabilitaJanelasMenu(true);
        }
    };
    // Built while rsSecoes is on the section's row. The same three values later find the section's
    // first question.
    const QVariantList chaveLicao = {secoes.value(QStringLiteral("CodLicao")), secoes.value(QStringLiteral("CodSecao")),
                                     secoes.value(QStringLiteral("TipoSecao"))};
    const QVariantList chaveAluno = {m.CodLicaoAtual, m.CodSecaoAtual, m.TipoSecaoAtual};

    // A student row for this lesson and section means that the section was entered before, and
    // then the student is asked how to go on unless an activity is being resumed.
    const bool temAluno = achaLinha(aluno, "Index1", {m.CodLicaoAtual, m.CodSecaoAtual});
    if (!temAluno || ab.blnRetomandoAtividade) {
        // A section never entered, or a resume: no question.
        const frmExercicios* anterior = app_.forms.find<frmExercicios>();
        // With no player left from before, 0 stands for its first screen. A never entered "IP"
        // section with the current screen at 12 then counts as a first pass, since 12 differs from
        // 0.
        const int primeiraTela = anterior ? anterior->telas.intPrimeiraTela() : 0;
        ab.blnPrimeiraPassagem = tipo == u"IP" && !temAluno && bd.intTelaAtual != primeiraTela;
        setMousePointerMenu(11);
        ab.blnIniciarCronometro = true;
    } else {
        ab.blnPrimeiraPassagem = false;
        // The third key value, true, selects a finished section. A miss means that the row exists
        // but is still unfinished, which the two branches further down handle.
        const bool fechado = achaLinha(aluno, "Index2", {m.CodLicaoAtual, m.CodSecaoAtual, true});
        if (fechado) {
            QString texto;
            if (!teste) {
                texto = textoSistemaDe(app_, 137).replace(QLatin1Char('@'), rotuloSecao(app_));
            } else {
                // Message 137 serves a book with no test menu row; otherwise the row's Plural
                // field picks 217 for plural and 216 for singular.
                texto = textoSistemaDe(app_, !temMenuPT(m) ? 137 : pluralMenuPT(m) ? 217 : 216);
                texto.replace(QLatin1Char('@'), cita(TiraQuebrasLinha(TiraNumeros(m.NomeSecaoAtual), -1)));
            }
            if (!perguntaOpcoes(texto, true, false) || !self)
                return cancela();
            if (msg.blnRefazErroMsg) {
                // The box's OK carries one of three choices: redo only the wrong exercises (marked
                // here), look at the corrected answers, or do everything again, which is confirmed
                // by a second question.
                marcaRefazErro(chaveLicao, true);
            } else if (msg.blnOpcaoVerCorrigidas) {
                setMousePointerMenu(11);
                // Looking at corrected answers opens the player without the statement audio.
                // blnIniciarCronometro stays false, so no clock is started either.
                blnTocaEnunciado = false;
                ab.blnPrimeiraPassagem = false;
            } else {
                // Message 222 is the plural wording and is used only for the "PL" and "PM" types
                // when the test menu row says plural; everything else gets 186.
                const int numero = temMenuPT(m) && (tipo == u"PL" || tipo == u"PM") && pluralMenuPT(m) ? 222 : 186;
                HabilitaJanelasMenu(false);
                if (confirma(textoSistemaDe(app_, numero).replace(QLatin1Char('@'), nomeMenu()))) {
                    if (!self)
                        return;
                    setMousePointerMenu(11);
                    // Erases first and clears the redo mark afterwards, so the mark is written
                    // only if the student's row is still there after the erase.
                    apagaRespostas();
                    ab.blnIniciarCronometro = true;
                    ab.blnPrimeiraPassagem = tipo == u"IP";
                    marcaRefazErro(chaveAluno, false);
                } else {
                    if (!self)
                        return;
                    // A No to the erase is not a cancel: the section still opens, with its answers
                    // kept and without the statement audio.
                    blnTocaEnunciado = false;
                    ab.blnPrimeiraPassagem = false;
                }
            }
        } else if (teste) {
            // Goes back to the student's row by its full key, because the Index2 seek above
            // missed. TempoGasto is read from this row.
            const bool achou = achaLinha(aluno, "PrimaryKey", chaveAluno);
            const QVariant maxTempo = secoes.value(QStringLiteral("MaxTempoPT"));
            const qint64 limite = segundos(maxTempo);
            // An unfinished test asks something only when it has a time limit. Without one it
            // opens directly, with the clock flag still false.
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
                    // The student goes on with the answers already given. The clock flag stays
                    // false, so a test begun without its clock continues without it.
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
                        // Only Yes erases the answers, but the test opens after either reply.
                        if (sim)
                            apagaRespostas();
                        setMousePointerMenu(11);
                        ab.blnIniciarCronometro = true;
                        marcaRefazErro(chaveAluno, false);
                    }
                } else {
                    const qint64 tempoGasto = segundos(gasto);
                    QString texto;
                    // Compared in seconds. With a limit of "00:30:00" (1800) and "00:12:00" spent
                    // (720), message 189 shows the limit in place of @ and the spent time in place
                    // of %. From 1800 on, message 190 says the time is up.
                    if (tempoGasto >= limite) {
                        texto = PreencheMensagem(textoSistemaDe(app_, 190), {maxTempo.toString(), nomeSecao});
                        // Records that the student has now been told, so the limit warning need
                        // not be given again in this opening.
                        ab.blnMsgTempoPT = true;
                    } else {
                        texto = textoSistemaDe(app_, 189);
                        texto.replace(QLatin1Char('@'), maxTempo.toString()).replace(QLatin1Char('%'), gasto.toString());
                    }
                    // The box is put in its timed-test variant instead of its continue variant,
                    // since this question is about the time already used.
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
                        // With the answers erased the test begins afresh, so the warning must be
                        // able to show again when the new time runs out.
                        ab.blnMsgTempoPT = false;
                        marcaRefazErro(chaveAluno, false);
                    }
                }
            }
        } else {
            // The Index2 seek above missed, so the student recordset is put back on this section's
            // row, where the eraser of answers expects it to stand.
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
                // As with a finished section, No keeps the answers and still opens the section.
                // The redo mark is cleared after both replies.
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
    // Without a question for this section no player is built, and control falls through to the
    // end, where the pointer is restored.
    if (achaLinha(questoes, "Index1", chaveLicao)) {
        RealcaItem(0, 0);
        HabilitaJanelasMenu(false);
        // A resume places both the question and the exercise recordsets on the remembered
        // question. Any other opening lets PegaPrimeiraTelaBloco look for the first screen, with
        // its found flag cleared beforehand.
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
            aberto = abreExercicios(*this, app_, blnTocaEnunciado);
        } catch (const Error&) {
            // A screen that could not be built (the disc taken out, ...) is taken down again: the
            // student is back on the menu, which takes input, and the caller reports the error.
            if (self)
                desfazAbertura(*this, app_);
            throw;
        }
        // False means that a window disappeared during the load, so there is nothing left here to
        // restore.
        if (!aberto || !self)
            return;
    }

    // Looked up again by name instead of kept from the load, because events have run since and the
    // player may have been closed.
    frmExercicios* aberto = app_.forms.find<frmExercicios>();
    if (m.TipoSecaoAtual == u"FI" && g.strFormAtivo == frmExercicios::formAtivo() && aberto
        && static_cast<CorrecaoHost&>(*aberto).TemExToCheck())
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
    // The player may have failed before or after it was registered, so it is unloaded only when
    // the registry has it.
    if (app_.forms.find<frmExercicios>())
        app_.forms.unload(frmExercicios::formName());
    // The load may already have named the player as the active window. Left so, later boxes would
    // take a window that is gone for the active one.
    app_.geral.strFormAtivo = QStringLiteral("FrmMenu");
    menu.HabilitaJanelasMenu(true);
    menu.setMousePointerMenu(0);
    // Needed when the failure came after abreExercicios had already hidden the menu.
    menu.show();
    LiberaCursor();
}

// Loads the player on the current screen, puts it over the menu, hides the menu and starts the
// clock or the statement audio. False when the menu went meanwhile.
bool abreExercicios(frmMenu& menu, App& app_, bool blnTocaEnunciado)
{
    ModBD& bd = app_.bd;
    ModGeral& g = app_.geral;
    AberturaSecao& ab = app_.abertura;
    const QPointer<frmMenu> self(&menu);

    // The player is built here, with the opening's state, and handed to the window registry (in
    // place of any player left) before its load, so that every lookup by name finds it from its
    // first step.
    QPointer<frmExercicios> p = app_.forms.adopt(new frmExercicios(app_, ab));
    p->m.blnTocaEnunciado = blnTocaEnunciado;
    // Set before Form_Load, so that the load already finds the section's last screen.
    p->telas.setIntUltimaTela(p->telas.UltimaTelaSecao());
    p->Form_Load();
    if (!p || !self)
        return false;
    // Set a second time so that ajustaTelaAberta reads the caller's choice, whatever the load did
    // with the flag.
    p->m.blnTocaEnunciado = blnTocaEnunciado;
    p->raise();
    ab.blnProcessandoTecla = true;
    p->move(menu.pos());
    menu.setMousePointerMenu(1);
    ab.blnProcessandoTecla = false;
    p->barra.blnRestauraBarra = false;

    const QString tipo = bd.rsSecoes->text(QStringLiteral("TipoSecao"));
    // This search sets intTelaPendente, which the state of button 10 depends on, so it has to come
    // first.
    if (tipo == u"FI" || tipo == u"IP")
        p->LocalizaTelaPendente();
    g.blnSSBAtivo = false;
    // Button 10 is live only when there is an unfinished screen other than the current one and
    // this is not a first pass. Pending 14 on screen 12 enables it; pending 12 on screen 12, or
    // pending 0, does not.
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

    // Without a sound card the audio button shows its raised picture and is switched off. With
    // one, a "WP" section turns the audio on by itself.
    if (!g.blnPlacaSom) {
        p->ImageButtonExercicios[5]->setPicture(p->barra.UpButton.figura(6));
        p->ImageButtonExercicios[5]->raise();
        p->setToolbarButtonEnabled(5, false);
    } else if (tipo == u"WP") {
        g.blnAudioLigado = true;
        p->setToolbarButtonEnabled(5, true);
    }
    p->setToolbarButtonEnabled(12, true);
    if (tipo == u"PT" || tipo == u"PL")
        p->setToolbarButtonEnabled(3, p->EnableCheckPTPL());
    for (int i = 1; i < p->NumeroME.count(); ++i)
        if (p->NumeroME.exists(i) && !p->NumeroME[i]->Caption().isEmpty())
            p->NumeroME[i]->update();
    static_cast<CorrecaoHost&>(*p).ContaRespostas();

    // Lets the player paint before the menu is hidden. Either window may close while events run,
    // so both are tested afterwards, as after each later doEvents.
    doEvents();
    if (!p || !self)
        return false;
    p->barra.blnRestauraBarra = true;
    menu.hide();
    // Hiding the label, letting events run and showing it again makes it paint afresh.
    p->fxLblAtv->hide();
    doEvents();
    if (!p || !self)
        return false;
    p->fxLblAtv->show();

    // Only a test whose section row has MenuLicao unset gets the clock. Other sections, and tests
    // with it set, get the eraser button's state instead.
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
    // The student may have pressed the menu button during the events just processed; a section
    // being left is not arranged any more.
    if (!ab.blnFechandoSecao) {
        ajustaTelaAberta(app_, *p);
        if (!p || !self)
            return false;
    }
    if (g.strFormAtivo == frmExercicios::formAtivo() && !ab.blnFechandoSecao) {
        const QString tipoQuestao = bd.rsQuestoes->text(QStringLiteral("TipoQuestao"));
        // The block recordset can be missing or stand on no row. The empty type then matches
        // neither "OR" nor "AC", and the question's own type decides.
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

// The marks, sound icons and gap lines put in order over the built screen, then the focus and
// the statement audio.
void ajustaTelaAberta(App& app_, frmExercicios& p)
{
    ModBD& bd = app_.bd;
    ModMenu& m = app_.menu;
    const QPointer<frmExercicios> vivo(&p);

    auto acerto = [&](int i) {
        // Asks the book whether answer i of the current screen is marked as right. No such object
        // counts as not right.
        const auto linha = bd.dbLivro->OpenDynaset(
            QStringLiteral("SELECT Acerto FROM Objetos WHERE CodTela = ? AND NomeObjeto = 'ConteudoResposta' "
                           "AND IndiceObjeto = ?"),
            {bd.intTelaAtual, i});
        return !linha->Eof() && linha->value(QStringLiteral("Acerto")).toInt() != 0;
    };
    // The body processes events, which can destroy the player, so vivo is tested first on every
    // turn, before p is touched.
    for (int i = 1; vivo && i < p.Check.count(); ++i)
        if (p.Check.exists(i) && p.Check[i]->Caption().isEmpty() && acerto(i)) {
            p.Check[i]->hide();
            doEvents();
        }
    for (int i = 1; vivo && i < p.Check1.count(); ++i)
        if (p.Check1.exists(i) && p.Check1[i]->Caption().isEmpty()) {
            p.Check1[i]->hide();
            doEvents();
        }
    if (!vivo)
        return;
    for (int i = 1; i < p.ObjetoVirtual.count(); ++i)
        if (p.ObjetoVirtual.exists(i))
            p.ObjetoVirtual[i]->raise();
    // After a resize of the player the same order is needed: the player's window events
    // (the timed-test clock's part) call for it once built.
    if (p.m.contadores.intQtdTracejado != 0) {
        // Each raise puts a control on top of all earlier ones, so the order of these loops is the
        // stacking order: gap lines lowest, then the marks of Check and Check1, then the sound
        // icons. The icons stay hidden until their turn at the end.
        for (int i = 1; i < p.fxlblSom.count(); ++i)
            if (p.fxlblSom.exists(i)) {
                p.fxlblSom[i]->hide();
                p.fxlblSom[i]->lower();
            }
        for (int i = 1; i <= p.m.contadores.intQtdTracejado && i < p.Tracejado.count(); ++i)
            if (p.Tracejado.exists(i))
                p.Tracejado[i]->raise();
        // For "BM" questions only marks of right answers are brought forward. For other types the
        // test stops at !soAcertos and the book is not queried.
        const bool soAcertos = bd.rsQuestoes->text(QStringLiteral("TipoQuestao")) == u"BM";
        for (int i = 1; i < p.Check.count(); ++i)
            if (p.Check.exists(i) && (!soAcertos || acerto(i))) {
                p.Check[i]->raise();
                p.Check[i]->update();
            }
        for (int i = 1; i < p.Check1.count(); ++i)
            if (p.Check1.exists(i)) {
                p.Check1[i]->raise();
                p.Check1[i]->update();
            }
        for (int i = 1; i < p.fxlblSom.count(); ++i)
            if (p.fxlblSom.exists(i)) {
                p.fxlblSom[i]->raise();
                p.fxlblSom[i]->show();
                p.fxlblSom[i]->update();
            }
        for (int i = 1; i < p.NumeroME.count(); ++i)
            if (p.NumeroME.exists(i))
                p.NumeroME[i]->update();
    }
    doEvents();
    if (!vivo)
        return;
    // A screen already completed gets the focus on Command1 and no statement audio.
    if (p.telas.TelaCompleta(bd.intTelaAtual)) {
        p.Command1->setFocus();
        return;
    }
    p.SetFocusObj();
    if (!p.GoToSSB && app_.geral.blnAudioLigado && p.m.blnTocaEnunciado) {
        const auto questao = qint16(bd.rsQuestoes->intValue(QStringLiteral("CodQuestao")));
        p.TocaAudioEnunciado(m.CodLicaoAtual, m.CodSecaoAtual, questao, m.TipoSecaoAtual);
    }
}

// Section label L of the questions about an ordinary section.
QString rotuloSecao(App& app_)
{
    // The work code is tested before the section type, so "RP" and "CH" use their own label for
    // every section, even a "WP" one.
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

// Test name T: the score board's and printing's name of a test section.
QString nomeTeste(App& app_, const QString& tipo)
{
    // Types other than the four tested here leave the name empty. "PL" and "PM" take the section's
    // own name with its digits removed.
    const ModGeral& g = app_.geral;
    QString nome;
    if (tipo == u"PT" || tipo == u"PS")
        nome = TextoMensagem(app_, 72, CatalogoLivro);
    else if (tipo == u"PL" || tipo == u"PM")
        nome = TiraDigitos(app_.bd.rsSecoes->text(QStringLiteral("NomeSecao")));
    return g.strIdioma != g.strIdiomaLivro ? QLatin1Char('"') + nome + QLatin1Char('"') : nome;
}

} // namespace

// Runs once the player is on screen and tells three cases apart by the student's row: none (a new
// test), finished (no clock), and unfinished (resume, offer or no clock). Without a loaded player
// it does nothing.
void frmMenu::Cronometro()
{
    ModMenu& m = app_.menu;
    ModBD& bd = app_.bd;
    ModGeral& g = app_.geral;
    AberturaSecao& ab = app_.abertura;
    const QPointer<frmMenu> self(this);
    const QPointer<frmExercicios> p = app_.forms.find<frmExercicios>();
    if (!p)
        return;

    g.strFormAtivo = frmExercicios::formAtivo();
    // Back to zero at each call; only the unfinished case below fills it again, from TempoGasto.
    m.dteTempoGasto = QTime(0, 0);
    db::Recordset& aluno = *bd.rsSecoesAluno;
    const bool temAluno = achaLinha(aluno, "Index1", {m.CodLicaoAtual, m.CodSecaoAtual});
    // The player's current-control reference is released by the player's own state: nothing
    // of this window holds one.
    const QString tipo = p->telas.strTipoSecaoAtual().isEmpty() ? m.TipoSecaoAtual : p->telas.strTipoSecaoAtual();
    ab.strNomeSecaoSemNumero = nomeTeste(app_, tipo);

    const qint64 limite = segundos(bd.rsSecoes->value(QStringLiteral("MaxTempoPT")));
    const QString textoLimite = formatTime(limite);
    auto perguntaRelogio = [&](int numero, CatalogoMsg catalogo, int teclas) {
        const QString texto = QLatin1Char('\n') +
                              SubstituiMarcador(TextoMensagem(app_, numero, catalogo), QStringLiteral("@"), textoLimite);
        // A box that leaves no answer of 1 counts as No, and the clock then stays off.
        app_.mensagem.intRespostaMsg = 0;
        MostraMensagem(app_, texto, 4, 10, 1, 1, {}, teclas);
        return app_.mensagem.intRespostaMsg == 1;
    };
    auto iniciaRelogio = [&] {
        // The start time is stored before the timer is enabled, so the first tick, a second later,
        // already has a beginning to count from.
        ab.dteInicioTempo = QDateTime::currentDateTime();
        ab.blnCronometroAtivo = true;
        p->TimerPT.setInterval(1000);
        p->TimerPT.setEnabled(true);
    };
    // The clock runs: the score board's time label follows it.
    auto relogioCorrendo = [&] {
        iniciaRelogio();
        // The score board's player may not exist; the clock runs without it.
        if (JogadorSSB* jogador = app_.ssb.jogador)
            jogador->CalculaTempoPT();
        p->TimerTempoPT.setEnabled(true);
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
            // Returns at once, since the lines after this block clear the spent time and the start
            // flag for a test without a clock.
            if (sim) {
                relogioCorrendo();
                return;
            }
            p->TimerPT.setEnabled(false);
            ab.blnCronometroAtivo = false;
        } else {
            ab.blnTemTempoLimite = false;
            ab.blnCronometroAtivo = false;
            p->TimerPT.setEnabled(false);
        }
        p->strTempoPtAluno.clear();
        setMousePointerMenu(11);
        // Stops the clock from being offered again for this test once it was refused or did not
        // apply.
        ab.blnIniciarCronometro = false;
    } else if (achaLinha(aluno, "Index2", {m.CodLicaoAtual, m.CodSecaoAtual, true})) {
        LiberaCursor();
        static_cast<CorrecaoHost&>(*p).RefreshObjetos();
    } else {
        p->setToolbarButtonEnabled(12, true);
        const bool achou = achaLinha(aluno, "PrimaryKey", {m.CodLicaoAtual, m.CodSecaoAtual, m.TipoSecaoAtual});
        if (limite != 0 && ab.blnIniciarCronometro) {
            ab.blnTemTempoLimite = true;
            if (achou) {
                const QVariant gasto = aluno.value(QStringLiteral("TempoGasto"));
                // A null or blank spent time leaves zero, which leads to the question below
                // instead of a silent resume.
                if (!gasto.isNull() && !gasto.toString().trimmed().isEmpty())
                    m.dteTempoGasto = QTime(0, 0).addSecs(int(segundos(gasto)));
            }
            // With "00:12:00" stored, dteTempoGasto becomes 0:12:00 and the clock resumes without
            // asking. At zero the student is asked first.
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
                // Windows may go during the wait as well, so both are tested again before the
                // timer is touched.
                if (!self || !p)
                    return;
                p->TimerPT.setEnabled(false);
                ab.blnCronometroAtivo = false;
                p->strTempoPtAluno.clear();
                setMousePointerMenu(11);
            }
        } else {
            ab.blnTemTempoLimite = false;
            p->TimerPT.setEnabled(false);
            p->strTempoPtAluno.clear();
            setMousePointerMenu(11);
            ab.blnCronometroAtivo = false;
            // RefreshObjetos runs with the player named as the active window. The name then goes
            // to the menu for the button work below, and the last line of the method gives it back
            // to the player.
            g.strFormAtivo = frmExercicios::formAtivo();
            static_cast<CorrecaoHost&>(*p).RefreshObjetos();
            g.strFormAtivo = QStringLiteral("FrmMenu");
            if ((tipo == u"PL" || tipo == u"PT") && p->intTelaPendente != 0)
                p->setToolbarButtonEnabled(3, p->EnableCheckPTPL());
            // Every button switched off and given its state back, so the pictures follow.
            const int botoes = p->ImageButtonExercicios.count();
            QList<bool> estados;
            // All states are read before any button is switched off; reading and switching in one
            // loop could pick up states already changed.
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
    // Shared ending of the paths that did not return early; relogioCorrendo does the same two
    // steps itself for those that did.
    LiberaCursor();
    g.strFormAtivo = frmExercicios::formAtivo();
}

} // namespace pel
