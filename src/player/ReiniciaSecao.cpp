// The section's restart and the jumps of the toolbar: restart (after its question every answer
// of the section goes and the student starts again at the first unfinished screen, with the
// time-limit offer of a timed test), the first unfinished screen and the section's first screen.
// A jump rebuilds the target screen itself, its question objects first, and keeps the scroll
// position of the question's statement area while the question stays the same.
#include "base/Error.h"
#include "base/Format.h"
#include "base/Text.h"
#include "base/Wait.h"
#include "core/App.h"
#include "core/ModMsg.h"
#include "core/MostraMensagem.h"
#include "core/TextUtilities.h"
#include "core/WindowUtilities.h"
#include "correction/ApagaRespostasSecao.h"
#include "database/Database.h"
#include "player/LeituraJogador.h"
#include "player/LinhasObjetos.h"
#include "player/frmExercicios.h"
#include "player/SonsCorrecao.h"
#include "scoreboard/HostSSB.h"
#include "scoreboard/ModSSB.h"
#include "scoreboard/frmSSB.h"

#include <QPointer>

namespace pel {

using linhas::temLinhas;

namespace {

// A time limit kept as a text ("00:05:00"), in seconds; none counts as zero.
qint64 segundos(const QVariant& valor)
{
    // "00:05:00" comes out as 300. A text that timeValue cannot read gives 0 as well, which
    // ReiniciaSecao treats as no limit.
    return valor.isNull() ? 0 : timeValue(valor.toString()).value_or(0);
}

// The base of the keys used below: reconstroiTela appends the screen, or the question and then the
// block, so this order has to match the leading fields of those indexes.
QVariantList chaveSecao(const db::Recordset& rs)
{
    return {rs.value(QStringLiteral("CodLicao")), rs.value(QStringLiteral("CodSecao")),
            rs.value(QStringLiteral("TipoSecao"))};
}

// Switches the window off for its lifetime and on again however the scope is left.
class JanelaDesligada {
public:
    // The window must not be null, as it is used here without a test.
    explicit JanelaDesligada(QWidget* janela) : janela_(janela) { janela_->setEnabled(false); }
    // The window may be destroyed while the guard lives; the QPointer is null by then and nothing
    // is touched. Otherwise the window is enabled even if it was already off before, so of two
    // nested guards the inner one would switch it on too early.
    ~JanelaDesligada()
    {
        if (janela_)
            janela_->setEnabled(true);
    }
    // A copy would enable the window when the first of the two guards ends, while the other still
    // expects it to be off.
    JanelaDesligada(const JanelaDesligada&) = delete;
    JanelaDesligada& operator=(const JanelaDesligada&) = delete;

private:
    QPointer<QWidget> janela_;
};

} // namespace

// ---------------------------------------------------------------- restart

void frmExercicios::ReiniciaSecao()
{
    ModBD& bd = app_.bd;
    ModGeral& g = app_.geral;
    ModMenu& mn = app_.menu;
    // The messages, the clearing, the jump and the unloading of the board can each end with this
    // form gone. The pointer is tested after each of them, before a member is used again.
    QPointer<frmExercicios> vivo(this);
    db::Recordset& secoes = *bd.rsSecoes;
    const QString tipo = secoes.text(QStringLiteral("TipoSecao"));

    // Cleared first, so that a reply left by an earlier message cannot pass for consent to the
    // erasing.
    app_.mensagem.intRespostaMsg = 0;
    // The menu may not be loaded. The cast then gives null and stripCRMenu returns the text
    // unchanged.
    auto* servicosMenu = dynamic_cast<ServicosMensagemMenu*>(app_.forms.find(QStringLiteral("frmMenu")));
    auto stripCRMenu = [&](const QString& texto) { return servicosMenu ? servicosMenu->StripCRMenu(texto) : texto; };
    // The menu's current name wins and is stripped just for WP. Without one, the menu level
    // decides: at Licoes the section's own name, at Secoes a blank and the number, so section 4
    // becomes " 4". At any other level the earlier name stays.
    if (!mn.NomeSecaoAtual.isEmpty()) {
        abertura_.strNomeSecaoSemNumero = mn.NomeSecaoAtual;
        if (tipo == u"WP")
            abertura_.strNomeSecaoSemNumero = stripCRMenu(mn.NomeSecaoAtual);
    } else if (mn.MenuAtual == u"Licoes") {
        abertura_.strNomeSecaoSemNumero = stripCRMenu(secoes.text(QStringLiteral("NomeSecao")));
    } else if (mn.MenuAtual == u"Secoes") {
        abertura_.strNomeSecaoSemNumero = QStringLiteral(" ") + QString::number(secoes.intValue(QStringLiteral("CodSecao")));
    }
    // Asked from the score board, the question holds the board, which stays the active screen.
    if (g.strFormAtivo.compare(frmSSB::formAtivo(), Qt::CaseInsensitive) != 0)
        g.strFormAtivo = formAtivo();
    pel::MostraMensagem(app_, QStringLiteral("201"), 4, 10, CatalogoSistema, 1, {}, -1);
    if (!vivo)
        return;
    // Any reply but 1 leaves here, before an answer is erased; just the view mode is switched off.
    if (app_.mensagem.intRespostaMsg != 1) {
        telas.setBlnModoVisualizacao(false);
        return;
    }

    // Still ahead of the erasing, so a refusal at this point costs the student nothing.
    if (!MostraGabaritosCopia())
        return;
    setMousePointer(11);
    // Without a student's row for the section the erasing is skipped. The lookup also puts the
    // shared recordset on that row.
    if (achaLinha(*bd.rsSecoesAluno, "PrimaryKey", chaveSecao(secoes)))
        ApagaRespostasSecao(app_);
    // Must be emptied before EnablePNF runs below, which would otherwise write the old time into
    // TempoPT of a PS or PM section.
    relogio.setTempoTesteAluno(QString());
    abertura_.dteInicioTempo = relogio.agora();
    const qint64 limite = segundos(secoes.value(QStringLiteral("MaxTempoPT")));
    if (limite != 0)
        relogio.setTimerTempoPTEnabled(true);
    // View mode goes on for an IP section and off for the others, whatever it was before.
    telas.setBlnModoVisualizacao(tipo == u"IP");

    // The flag is up for this one search and lowered right after it. The search has to follow the
    // erasing, so that it finds the first unfinished screen of the emptied section.
    passos.blnRecalculaCaminho() = true;
    LocalizaTelaPendente();
    passos.blnRecalculaCaminho() = false;
    // SaltaTela rebuilds a screen just when the pending one differs from the shown one. When they
    // are the same, nothing else would clear the answers in view, so it is done in place here.
    if (intTelaPendente == bd.intTelaAtual)
        limpaTelaNoLugar();
    if (!vivo)
        return;

    // Besides giving button 10 its state, this call marks the student's row as not closed when a
    // screen is pending, unless the section is an ehProva one.
    setToolbarButtonEnabled(10, EnablePNF());
    setToolbarButtonEnabled(7, false);
    // Sought again because the calls since the first lookup share this recordset. RefazErro must
    // be false before the jump, or EnableNext and EnablePrevious would keep searching for wrong
    // screens.
    if (achaLinha(*bd.rsSecoesAluno, "PrimaryKey", chaveSecao(secoes))) {
        bd.rsSecoesAluno->Edit();
        bd.rsSecoesAluno->setValue(QStringLiteral("RefazErro"), false);
        bd.rsSecoesAluno->Update();
    }
    setMousePointer(1);
    estadoCorrecao.sngPontosCorretos = 0;
    ColocaPercent(0, 0);

    // The jump goes through the toolbar's own click handler, as if the student had pressed button
    // 10.
    ButtonBarraExercicios_Click(10);
    if (!vivo)
        return;
    // Asked from the board, the board goes before the time-limit offer: it would still show the
    // result just erased.
    if (app_.forms.find<frmSSB>() && g.strFormAtivo.compare(frmSSB::formAtivo(), Qt::CaseInsensitive) == 0) {
        DescarregaSSB();
        if (!vivo)
            return;
    }
    // Asked after the board is gone and just while this form is the active screen, so that another
    // window's state is not mixed with this toolbar.
    if (g.strFormAtivo.toUpper() == u"FRMEXERCICIOS")
        setToolbarButtonEnabled(4, EnableNext());

    // The time-limit offer of a timed test.
    if (limite != 0 && (tipo == u"PT" || tipo == u"PL" || tipo == u"PS" || tipo == u"PM")) {
        AberturaSecao& ab = abertura_;
        ab.blnTemTempoLimite = true;
        // The "@" in message 191 is replaced by the limit: with 300 seconds the student reads five
        // minutes, written as formatTime gives it.
        const QString texto = QLatin1Char('\n')
                              + SubstituiMarcador(TextoMensagem(app_, 191, CatalogoSistema), QStringLiteral("@"),
                                                  formatTime(limite));
        AtualizaBarraExercicios();
        pel::LiberaCursor();
        relogio.setTempoTesteAluno(QString());
        // The restart question left a 1 here. Without the reset, a message closed with no reply
        // would start the clock.
        app_.mensagem.intRespostaMsg = 0;
        pel::MostraMensagem(app_, texto, 4, 10, CatalogoSistema, 1, {}, -1);
        if (!vivo)
            return;
        ModSSB& ssb = moduloSSB(app_);
        if (app_.mensagem.intRespostaMsg == 1) {
            // The start is taken again after the reply, so the time spent reading the offer is not
            // counted. It replaces the start set right after the erasing.
            ab.dteInicioTempo = relogio.agora();
            ab.blnCronometroAtivo = true;
            // The score board's module keeps its own copy of the clock state, so both paths set it
            // together with blnCronometroAtivo.
            ssb.blnCronometroPT = true;
            relogio.iniciaTimerPT();
            relogio.CalculaTempoPT();
            relogio.setTimerTempoPTEnabled(true);
        } else {
            // On refusal the clock is marked as stopped in the form and in the module, and
            // blnIniciarCronometro is lowered as well.
            relogio.setTimerPTEnabled(false);
            ab.blnCronometroAtivo = false;
            ssb.blnCronometroPT = false;
            ab.blnIniciarCronometro = false;
        }
    }
}

// The shown screen is the first unfinished one: its answers, marks and exercise-text audios go
// in place. The window is off meanwhile and comes back on however the clear ends.
void frmExercicios::limpaTelaNoLugar()
{
    ModBD& bd = app_.bd;
    const int tela = bd.intTelaAtual;
    const QString tipo = bd.rsSecoes->text(QStringLiteral("TipoSecao"));
    // The rows come from a recordset of its own and not from bd.rsObjetos, so this loop keeps its
    // position whatever ApagaResposta does with the shared ones.
    auto rs = bd.dbLivro->OpenDynaset(QStringLiteral("SELECT * FROM Objetos WHERE CodTela = ?"), {tela});
    {
        // The inner block limits the guard: the window is on again before the sound labels are
        // unloaded and the correction message is refreshed.
        const JanelaDesligada desligada(this);
        QPointer<frmExercicios> vivo(this);
        for (; !rs->Eof(); rs->MoveNext()) {
            const QString nome = rs->text(QStringLiteral("Nomeobjeto"));
            const int indice = rs->intValue(QStringLiteral("IndiceObjeto"));
            if (nome.compare(u"Check", Qt::CaseInsensitive) == 0 || nome.compare(u"Check1", Qt::CaseInsensitive) == 0) {
                // The collection is picked up through objControleAtual, which is tested for null,
                // as is the element. A mark that is not loaded is passed over.
                ObtemObjetoTela(nome == u"Check" ? QStringLiteral("Check") : QStringLiteral("Check1"));
                if (estadoCorrecao.objControleAtual)
                    if (QWidget* marca = estadoCorrecao.objControleAtual->element(indice))
                        setMember(marca, QStringLiteral("Caption"), QString());
            } else {
                // The form is tested after each answer, and leaving from inside the loop still
                // runs the guard's destructor.
                ApagaResposta(tela, nome, indice);
                if (!vivo)
                    return;
                // Outside FI the text also loses its audio: the Tag, the enabled flag and the file
                // name go together, so that none of them points to the erased state.
                if (tipo != u"FI" && nome == u"TextoExercicio")
                    if (QWidget* texto = objetos.TextoExercicio.at(indice)) {
                        setMember(texto, QStringLiteral("Tag"), QString());
                        setMember(texto, QStringLiteral("AudioHabilitado"), false);
                        setMember(texto, QStringLiteral("ArquivoAudio"), QString());
                    }
            }
        }
    }
    // The labels and their counter go together; a counter left above zero would no longer match
    // the unloaded collection.
    objetos.fxlblSom.UnloadAll();
    sons_->intContLblSom = 0;
    ExibeMsgCorrecao();
}

// ---------------------------------------------------------------- the two jumps

bool frmExercicios::SaltaTela(int index)
{
    ModBD& bd = app_.bd;
    ModGeral& g = app_.geral;
    QPointer<frmExercicios> vivo(this);

    setMousePointer(11);
    // Kept now because reconstroiTela changes intTelaAtual, and it needs the old number to take
    // that screen down.
    const int anterior = bd.intTelaAtual;
    AvancaSSB = false;
    GoToSSB = false;
    setToolbarButtonEnabled(index, false);
    // Refreshes the pending screen, which is the target of jump 10. It has to run before the block
    // below, where jump 11 overwrites that target with the first screen.
    AtualizaBotaoPNF();
    if (index == 11) {
        g.strFormAtivo = formAtivo();
        // Jump 11 asks no question, so the reply is set to 1 as if the student had agreed.
        app_.mensagem.intRespostaMsg = 1;
        intTelaPendente = qint16(telas.intPrimeiraTela());
    }
    bool reconstruida = false;
    // With no target, or with the target already in view, nothing is rebuilt, but the toolbar and
    // the focus are still refreshed below.
    if (intTelaPendente != 0 && intTelaPendente != bd.intTelaAtual) {
        if (!MostraGabaritosCopia())
            return false;
        reconstroiTela(anterior, intTelaPendente);
        if (!vivo)
            return false;
        reconstruida = true;
    }
    if (index == 11) {
        // Jump 11 ends redo mode. The row is written before EnableNext is asked, because that rule
        // reads RefazErro from the database again and would otherwise put the flag back.
        if (achaLinha(*bd.rsSecoesAluno, "PrimaryKey", chaveSecao(*bd.rsSecoes))) {
            bd.rsSecoesAluno->Edit();
            bd.rsSecoesAluno->setValue(QStringLiteral("RefazErro"), false);
            bd.rsSecoesAluno->Update();
        }
        telas.setBlnRefazErro(false);
    }

    const QString tipo = bd.rsSecoes->text(QStringLiteral("TipoSecao"));
    setToolbarButtonEnabled(4, EnableNext());
    setToolbarButtonEnabled(1, bd.intTelaAtual == telas.intPrimeiraTela() ? false : EnablePrevious());
    setToolbarButtonEnabled(2, EnableEraser());
    // PT and PL keep whatever state button 3 has; the other types lose it until a later refresh.
    if (tipo != u"PT" && tipo != u"PL")
        setToolbarButtonEnabled(3, false);
    // After jump 10 the student is meant to be on the pending screen, so the button goes off
    // without asking. EnablePNF is left for jump 11, where work may remain further on; EnableNext
    // above has already sought the student's row for it.
    setToolbarButtonEnabled(10, index == 11 ? EnablePNF() : false);
    // Button 11 takes button 1's state, so it too is off on the first screen.
    setToolbarButtonEnabled(11, toolbarButtonEnabled(1));
    setToolbarButtonEnabled(9, EnableRTS());
    // Must follow button 9, whose state EnablePrint reads from the toolbar.
    setToolbarButtonEnabled(14, EnablePrint());
    setToolbarButtonEnabled(15, true);
    setToolbarButtonEnabled(16, true);
    setToolbarButtonEnabled(5, EnableSom());
    setToolbarButtonEnabled(8, true);
    // If another screen became active meanwhile, the objects and the focus are left alone and the
    // caller gets false.
    if (g.strFormAtivo != formAtivo())
        return false;

    // One entry more than there are origins, so that they can be addressed from 1: five origins
    // give six entries, all false at the start.
    m.vetOrigemCorrigida = QList<bool>(objetos.contadores().intQtdOrdenacaoOrigem + 1, false);
    pel::LiberaCursor();
    RefreshObjetos();
    SetFocusObj();
    if (!vivo)
        return false;
    // Under the score board the statement waits for the board to hand the screen back.
    if (reconstruida && !g.blnSSBAtivo && !telas.TelaCompleta(bd.intTelaAtual) && !GoToSSB && g.blnAudioLigado
        && m.blnTocaEnunciado && (!telas.blnModoVisualizacao() || bd.intTelaAtual == telas.intPrimeiraTela())) {
        // The question number comes from rsQuestoes, which reconstroiTela has moved to the
        // target's question, so the statement played belongs to the new screen.
        TocaAudioEnunciado(app_.menu.CodLicaoAtual, app_.menu.CodSecaoAtual,
                           qint16(bd.rsQuestoes->intValue(QStringLiteral("CodQuestao"))), app_.menu.TipoSecaoAtual);
        if (!vivo)
            return false;
    }
    if (g.strFormAtivo == formAtivo())
        setMousePointer(1);

    // A collection with a single element counts as empty here, since each count has to exceed 1.
    // One block or question object beyond that is enough when the form is visible.
    const bool temTela = isVisible()
                         && (objetos.ImagemBloco.count() > 1 || objetos.ImagemQuestao.count() > 1 || objetos.EnunciadoBloco.count() > 1
                             || objetos.EnunciadoQuestao.count() > 1);
    if (!temTela)
        return false;
    // Asked again because intTelaAtual may have changed since the first call, and with it the
    // comparison with the pending screen. Buttons 12 and 13 were switched off by the rebuild and
    // come back here.
    AtualizaBotaoPNF();
    setToolbarButtonEnabled(13, true);
    setToolbarButtonEnabled(12, true);
    return true;
}

// Takes the screen shown down and builds the target screen (a jump's, a redo's): question objects
// from the screen that holds them, then the screen's own objects, its scroll boxes and shadows.
void frmExercicios::reconstroiTela(int telaAnterior, int alvo)
{
    ModBD& bd = app_.bd;
    QPointer<frmExercicios> vivo(this);

    // The scroll position of the question's statement area, while the question stays.
    const int questaoAnterior = bd.rsQuestoes->intValue(QStringLiteral("CodQuestao"));
    QString posicaoScroll, objetoScroll;
    qint16 indiceScroll = 0;
    // Without scroll box 1 the saved name stays empty, and the restoring at the end is skipped.
    if (objetos.contadores().intQtdScrollBox != 0 && objetos.ScrollBox1.exists(1)) {
        const QVariantList questao = {bd.rsQuestoes->value(QStringLiteral("CodLicao")),
                                      bd.rsQuestoes->value(QStringLiteral("CodSecao")),
                                      bd.rsQuestoes->value(QStringLiteral("TipoSecao")), questaoAnterior, true};
        // The box must be told which object it is about before GuardaPosicao is called.
        auto guarda = [&](const QString& nome, qint16 indice) {
            objetoScroll = nome;
            indiceScroll = indice;
            objetos.ScrollBox1[1]->strObjScroll = nome;
            objetos.ScrollBox1[1]->intIndiceObj = indice;
            posicaoScroll = objetos.ScrollBox1[1]->GuardaPosicao();
        };
        // The three cases run in turn and a later hit overwrites an earlier one: with a slider
        // statement and a matching image, the image's position is the one kept.
        if (bd.rsQuestoes->boolValue(QStringLiteral("IndicaSlider")))
            guarda(QStringLiteral("EnunciadoQuestao"), 1);
        // Clones again, so that looking up the old question does not move the shared recordsets.
        auto texto = bd.rsTextoIlustQuestao->Clone();
        if (achaLinha(*texto, "Index4", questao))
            guarda(QStringLiteral("TxtIlustrQuestao"), qint16(texto->intValue(QStringLiteral("CodObjeto"))));
        auto imagem = bd.rsImagensQuestoes->Clone();
        if (achaLinha(*imagem, "Index2", questao))
            guarda(QStringLiteral("ImagemQuestao"), qint16(imagem->intValue(QStringLiteral("CodImagem"))));
    }

    // The screen shown goes.
    bd.intTelaAtual = qint16(alvo);
    // intTelaAtual already holds the target, so the old screen's objects are selected by the
    // number passed in; the teardown below needs those rows and not the new ones.
    const ConsultaObjetos todasAnterior = consultaTodosObjetos(telaAnterior);
    AbreObjetos(todasAnterior.sql, todasAnterior.params);
    objetos.ScrollBox1[0]->SpreadReleaseControls(qint16(telaAnterior));
    setToolbarButtonEnabled(13, false);
    setToolbarButtonEnabled(12, false);
    AtualizaBarraExercicios();
    passos.setMudouQuestao(true);
    descarregaTela(QString());

    // The question of the target screen, from its first answer link, else its first option link.
    const QVariantList secao = chaveSecao(*bd.rsSecoes);
    // Lesson, section, type and screen, in the order Index8 expects in both link tables.
    const QVariantList chaveTela = secao + QVariantList{alvo};
    db::Recordset* link = nullptr;
    if (achaLinha(*bd.rsRespostasPreenchemObjetos, "Index8", chaveTela))
        link = bd.rsRespostasPreenchemObjetos.get();
    else if (achaLinha(*bd.rsOpcoesPreenchemObjetos, "Index8", chaveTela))
        link = bd.rsOpcoesPreenchemObjetos.get();
    // The link cursors are shared and the build below moves them (the sound icons of corrected
    // exercises seek their own links): the exercise is taken now.
    const int exercicio = link ? link->intValue(QStringLiteral("CodExercicio")) : 0;
    bool questaoAchada = false;
    if (link) {
        // The lookups that follow are made for their effect on the shared recordsets, which end on
        // the target's question. Just the first result is kept, as it tells which screen holds the
        // question's objects.
        const QVariantList questao = secao + QVariantList{link->value(QStringLiteral("CodQuestao"))};
        questaoAchada = achaLinha(*bd.rsQuestoesPreenchemObjetos, "Index1", questao);
        achaLinha(*bd.rsTextoIlustQuestao, "Index1", questao);
        achaLinha(*bd.rsQuestoes, "PrimaryKey", questao);
        if (achaLinha(*bd.rsBlocos, "PrimaryKey", questao + QVariantList{link->value(QStringLiteral("CodBloco"))})) {
            // A block of type NT leaves the mode to its question: NT with question type MC gives
            // MC, while a block of type EL gives EL. If no block is found, the earlier mode stays.
            const QString tipoBloco = bd.rsBlocos->text(QStringLiteral("TipoBloco"));
            estadoCorrecao.strModoCorrecaoAtual =
                tipoBloco == u"NT" ? bd.rsQuestoes->text(QStringLiteral("TipoQuestao")) : tipoBloco;
        }
    } else {
        // A screen without links is looked up by its own number, and the correction mode is not
        // changed.
        questaoAchada = achaLinha(*bd.rsQuestoesPreenchemObjetos, "Index7", {alvo});
        achaLinha(*bd.rsTextoIlustQuestao, "Index6", {alvo});
    }
    // The question's objects may sit on another screen of the same question. With target 45 and a
    // link row naming 43, they are loaded from 43; if neither table has a row, the target itself
    // is used.
    int telaQuestao = alvo;
    if (questaoAchada)
        telaQuestao = bd.rsQuestoesPreenchemObjetos->intValue(QStringLiteral("CodTela"));
    else if (naLinha(*bd.rsTextoIlustQuestao))
        telaQuestao = bd.rsTextoIlustQuestao->intValue(QStringLiteral("CodTela"));

    // The question's objects, then the screen's own.
    InitVar();
    // The question's screen is current just while its objects are loaded and shown; the target's
    // number is put back before its own objects are built.
    bd.intTelaAtual = qint16(telaQuestao);
    const ConsultaObjetos q = consultaObjetosQuestao(telaQuestao);
    AbreObjetos(q.sql, q.params);
    // A target whose question has no objects of its own skips the build and goes straight on.
    if (temLinhas(*bd.rsObjetos)) {
        CarregarObjetos();
        if (!vivo)
            return;
        VisibleOn(QStringLiteral("Questao"));
        if (!vivo)
            return;
    }
    bd.intTelaAtual = qint16(alvo);
    aplicaCorTela();
    // From here on this local array hides the member passos. The first query leaves out the three
    // question objects, which were loaded above and would otherwise be built twice, and the scroll
    // boxes, which follow in a run of their own.
    const ConsultaObjetos passos[] = {
        {QStringLiteral("SELECT * FROM Objetos WHERE CodTela = ? AND NomeObjeto <> 'ScrollBox1'"
                        " AND ((NomeObjeto <> 'EnunciadoQuestao') AND (NomeObjeto <> 'TxtIlustrQuestao')"
                        " AND (NomeObjeto <> 'ImagemQuestao')) ORDER BY OrdemTela DESC"),
         {alvo}},
        consultaScrollBoxes(alvo)};
    for (const ConsultaObjetos& c : passos) {
        AbreObjetos(c.sql, c.params);
        if (temLinhas(*bd.rsObjetos))
            CarregarObjetos();
        // Tested in each round, because loading the objects can end with the form gone.
        if (!vivo)
            return;
    }
    // The view refresh walks the screen's own rows: the scroll boxes' selection left open by the
    // build may be empty.
    AbreObjetos(QStringLiteral("SELECT * FROM Objetos WHERE ((CodTela = ?) AND ((NomeObjeto <> 'EnunciadoQuestao')"
                               " AND (NomeObjeto <> 'TxtIlustrQuestao') AND (NomeObjeto <> 'ImagemQuestao')))"
                               " Order by OrdemTela DESC"),
                {alvo});
    // The recordset may not be open at all, so the pointer is tested before its rows.
    if (bd.rsIdentificacao && temLinhas(*bd.rsIdentificacao))
        bd.rsIdentificacao->MoveFirst();
    if (temLinhas(*bd.rsObjetos)) {
        // The shadows are put in order before the objects are made visible.
        OrdenarSombras(alvo, QStringLiteral("FormLoad"));
        VisibleOn(QStringLiteral("FormLoad"));
        if (!vivo)
            return;
    }
    // The old position is handed back just when one was saved and the question is still the same;
    // for a new question it would scroll to a place that means nothing there.
    if (objetos.contadores().intQtdScrollBox != 0 && objetos.ScrollBox1.exists(1) && !objetoScroll.isEmpty()
        && bd.rsQuestoes->intValue(QStringLiteral("CodQuestao")) == questaoAnterior) {
        objetos.ScrollBox1[1]->strObjScroll = objetoScroll;
        objetos.ScrollBox1[1]->intIndiceObj = indiceScroll;
        objetos.ScrollBox1[1]->strPropScroll = posicaoScroll;
    }
    // With a count of 3 or more in either collection the columns are arranged, and the eraser rule
    // is asked again now that the objects exist.
    if (objetos.OrdenacaoDestino.count() > 2 || objetos.OrdenacaoSimples.count() > 2) {
        OrganizaColunas();
        setToolbarButtonEnabled(2, EnableEraser());
    }
    // Leaves bd.rsObjetos on the complete list of the target's objects, instead of the partial
    // selections used during the build.
    const ConsultaObjetos todas = consultaTodosObjetos(alvo);
    AbreObjetos(todas.sql, todas.params);
    tomaQuestaoAtual();
    // This is the number taken before the build, or 0 when the screen has no answer or option
    // link.
    telas.setNExerc(exercicio);
}

} // namespace pel
