// The score board's commands that act through the player, which stays loaded and hidden under
// the board: back to the exercise screen, redo, the first pending screen and the first screen,
// print, next section, menu and exit; the reload of the player on a section the student chose
// in the board's table; and the board's unload, which gives the screen back to the player.
#include "player/frmExercicios.h"
#include "player/AudioExercicio.h"

#include "base/Wait.h"
#include "core/App.h"
#include "core/ModBD.h"
#include "core/ModMsg.h"
#include "core/MostraMensagem.h"
#include "player/ImpressaoSecao.h"
#include "player/LinhasObjetos.h"
#include "player/MenuJogador.h"
#include "scoreboard/ModSSB.h"
#include "scoreboard/frmSSB.h"

namespace pel {

using linhas::busca;
using linhas::chave;

void frmExercicios::MostraSSB()
{
    // The board takes the screen: the vocabulary panel goes first, as it does for button 12.
    if (m.blnPalavrasFIAberta)
        FechaPalavrasFI();
    ModSSB& ssb = moduloSSB(app_);
    // The player is up: the board stands over it, not over the menu.
    ssb.blnExerciciosFechados = false;
    ssb.intLicaoAtual = telas.intLicaoAtual();
    ssb.intSecaoAtual = telas.intSecaoAtual();
    ssb.strTipoSecaoAtual = telas.strTipoSecaoAtual();
    frmSSB* placar = app_.forms.load<frmSSB>();
    if (!placar)
        return;
    const QPointer<frmExercicios> jogador(this);
    placar->ComandoSSB = [jogador](frmSSB&, int Index) {
        if (jogador)
            jogador->ComandoSSB(Index);
    };
    placar->AbreSecaoSelecionada = [jogador](frmSSB& janela) {
        if (jogador)
            jogador->AbreSecaoSelecionada(janela.intLinhaClicada);
    };
    ssb.MostraSSB();
}

void frmExercicios::ComandoSSB(int Index)
{
    switch (Index) {
    case 2:
        VoltaDoSSB();
        break;
    case 3:
        RefazDoSSB();
        break;
    case 4:
    case 5:
        SaltaDoSSB(Index);
        break;
    case 6:
        ImprimeDoSSB();
        break;
    case 7:
        ProximaSecaoSSB();
        break;
    case 8:
        MenuDoSSB();
        break;
    case 10:
        SaiDoPrograma();
        break;
    default:
        break;
    }
}

// Back to the exercise screen. After a timed test was closed the student comes back to its first
// screen, where the marks of the close show; a board of a section that is not closed (the close's
// own board left another way) returns to the screen left.
void frmExercicios::VoltaDoSSB()
{
    ModSSB& ssb = moduloSSB(app_);
    ModBD& bd = app_.bd;
    QPointer<frmExercicios> vivo(this);
    setMousePointer(11);
    if (ssb.blnTesteRecemFechado) {
        ssb.blnTesteRecemFechado = false;
        db::Recordset& aluno = *bd.rsSecoesAluno;
        const bool fechada =
            busca(aluno, "PrimaryKey", chave(*bd.rsSecoes, 3)) && aluno.boolValue(QStringLiteral("Fechado"));
        if (fechada && bd.intTelaAtual != telas.intPrimeiraTela()) {
            saltaSobPlacar(11);
            if (!vivo)
                return;
        }
    }
    setToolbarButtonEnabled(10, EnablePNF());
    setToolbarButtonEnabled(9, EnableRTS());
    setToolbarButtonEnabled(11, EnableVTS());
    setToolbarButtonEnabled(2, EnableEraser());
    setToolbarButtonEnabled(8, true);
    setToolbarButtonEnabled(14, EnablePrint());
    setToolbarButtonEnabled(5, EnableSom());
    setToolbarButtonEnabled(0, VerificaVFI());
    setToolbarButtonEnabled(6, EnableAudTx());
    const QString tipo = bd.rsSecoes->text(QStringLiteral("TipoSecao"));
    if (tipo == u"PL" || tipo == u"PT")
        setToolbarButtonEnabled(3, EnableCheckPTPL());
    setMousePointer(1);
    DescarregaSSB();
    // The toolbar drawn again once the player is enabled.
    if (vivo)
        AtualizaBarraExercicios();
}

// Redo: the player's restart asks message 201 and clears the section; only when the student
// accepted does the board go, leaving the player on the section's first pending screen.
void frmExercicios::RefazDoSSB()
{
    QPointer<frmExercicios> vivo(this);
    // The restart takes a new start time exactly when the student accepts it.
    const QDateTime inicioAntes = abertura_.dteInicioTempo;
    abertura_.dteInicioTempo = QDateTime();
    ReiniciaSecao();
    if (!vivo)
        return;
    if (!abertura_.dteInicioTempo.isValid()) {
        abertura_.dteInicioTempo = inicioAntes;
        app_.geral.strFormAtivo = frmSSB::formAtivo();
        return;
    }
    // The restart took the board down itself once the section was cleared.
    if (app_.forms.find<frmSSB>())
        DescarregaSSB();
}

// The first pending screen (4) or the section's first screen (5): the player rebuilt there and
// the board gone. With no pending screen known, command 4 leaves the board as it is.
void frmExercicios::SaltaDoSSB(int Index)
{
    ModSSB& ssb = moduloSSB(app_);
    ModBD& bd = app_.bd;
    QPointer<frmExercicios> vivo(this);
    ssb.blnRedesenhaBarra = true;
    setMousePointer(11);
    if (Index == 4) {
        intTelaPendente = ssb.intTelaPendente;
        intQuestaoPendente = ssb.intQuestaoPendente;
    }
    const bool vai = Index == 5 || intTelaPendente != 0;
    if (Index == 5 || (intTelaPendente != 0 && intTelaPendente != bd.intTelaAtual)) {
        ssb.blnModoCaminhoIP = false;
        saltaSobPlacar(Index == 4 ? 10 : 11);
        if (!vivo)
            return;
    }
    setMousePointer(1);
    if (vai) {
        // Each step yields: the statement the unload started may play in it, and a Menu click
        // taken meanwhile unloads the window.
        DescarregaSSB();
        if (!vivo)
            return;
        AtualizaBarraExercicios();
        if (!vivo)
            return;
        RefreshObjetos();
        if (!vivo)
            return;
        SetFocusObj();
    }
}

// A jump made while the board stands over the hidden player. The rebuild switches the score button
// off and only a player on show switches it on again; the board's own rebuild leaves it alone, so
// it keeps the state it had, whatever the board hands the screen back to (an open or closed section).
bool frmExercicios::saltaSobPlacar(int index)
{
    const bool placar = toolbarButtonEnabled(12);
    QPointer<frmExercicios> vivo(this);
    const bool feito = SaltaTela(index);
    if (vivo)
        setToolbarButtonEnabled(12, placar);
    return feito;
}

// Print: a warning when a screen is still to do; a timed test only once closed and allowed to
// print (message 105). Then the print window over the menu, on the section, and the player and
// the board gone.
void frmExercicios::ImprimeDoSSB()
{
    ModSSB& ssb = moduloSSB(app_);
    ModBD& bd = app_.bd;
    ModMenu& mn = app_.menu;
    QPointer<frmExercicios> vivo(this);
    if (frmSSB* placar = ssb.janela) {
        placar->setBotaoHabilitado(4, false);
        placar->mostraDesabilitado(4);
    }
    LocalizaTelaPendente();
    const db::Recordset& secao = *bd.rsSecoes;
    const QString tipo = secao.text(QStringLiteral("TipoSecao"));
    const QString nomeSecao = abertura_.strNomeSecaoSemNumero;
    auto pergunta = [&](int numero, const QString& nome, int caixa) {
        app_.mensagem.intRespostaMsg = 0;
        QString texto = TextoMensagem(app_, numero, CatalogoSistema);
        texto.replace(u'@', nome);
        pel::MostraMensagem(app_, texto, caixa, 10, CatalogoSistema, 1);
        return app_.mensagem.intRespostaMsg == 1;
    };
    bool imprime = true;
    if (intTelaPendente != 0) {
        QString nome;
        if (tipo == u"PL" || tipo == u"PM")
            nome = nomeSecao;
        else if (tipo == u"WP")
            nome = u'"' + secao.text(QStringLiteral("NomeSecao")).toUpper() + u'"';
        else
            nome = u'"' + TextoMensagem(app_, 59, CatalogoLivro).toUpper() + u'"';
        imprime = pergunta(195, nome, 4);
    } else if (tipo == u"PT" || tipo == u"PL") {
        db::Recordset& aluno = *bd.rsSecoesAluno;
        const bool achada = busca(aluno, "PrimaryKey", chave(secao, 3));
        imprime = achada && aluno.boolValue(QStringLiteral("PodeImprimir")) && aluno.boolValue(QStringLiteral("Fechado"));
        if (!imprime)
            pergunta(105, nomeSecao, achada ? 1 : 4);
    }
    if (!vivo || !imprime)
        return;

    if (!menuJogador())
        return;
    ssb.blnImpressaoDoSSB = true;
    mn.CodLicaoAtual = telas.intLicaoAtual();
    mn.CodSecaoAtual = telas.intSecaoAtual();
    mn.MenuAtual = QStringLiteral("SSB");
    // The board and the player go; the print window takes the menu's place on the section.
    app_.forms.unload(frmSSB::formName());
    app_.geral.blnSSBAtivo = false;
    app_.geral.strFormAtivo = QStringLiteral("FrmMenu");
    MostraImpressaoSecao(app_, menuJogador(), *this, [this] { Form_Unload(); }, true);
    ssb.blnImpressaoDoSSB = false;
}

// The menu: the player leaves as its own menu button does, and the board with it.
void frmExercicios::MenuDoSSB()
{
    ModSSB& ssb = moduloSSB(app_);
    ModGeral& g = app_.geral;
    QPointer<frmExercicios> vivo(this);
    if (frmSSB* placar = ssb.janela)
        placar->blnVaiParaMenu = true;
    audio_->tmrSomEnunciado.setEnabled(false);
    setToolbarButtonEnabled(13, true);
    const QString tipo = app_.bd.rsSecoes->text(QStringLiteral("TipoSecao"));
    if (tipo == u"PT" || tipo == u"PL" || tipo == u"PS" || tipo == u"PM")
        if (auto* menu = menuJogador())
            menu->AtualizaIconeSecao(qint16(app_.bd.rsSecoes->intValue(QStringLiteral("CodLicao"))),
                                     qint16(app_.bd.rsSecoes->intValue(QStringLiteral("CodSecao"))));
    // The player's menu command runs as from its toolbar, with the board out of the way.
    g.blnSSBAtivo = false;
    g.strFormAtivo = formAtivo();
    ssb.blnExerciciosFechados = true;
    app_.forms.unload(frmSSB::formName());
    ImageButtonExercicios_Click(13);
    Q_UNUSED(vivo);
}

// The board's unload: the screen goes back to the player with its toolbar restored.
void frmExercicios::DescarregaSSB()
{
    ModSSB& ssb = moduloSSB(app_);
    ModGeral& g = app_.geral;
    ModBD& bd = app_.bd;
    QPointer<frmExercicios> vivo(this);
    ssb.strNomeAnimacao.clear();
    app_.forms.unload(frmSSB::formName());
    g.blnSSBAtivo = false;
    GoToSSB = false;
    if (ssb.blnExerciciosFechados) {
        if (QWidget* menu = app_.forms.find(QStringLiteral("frmMenu")))
            menu->show();
        return;
    }
    g.strFormAtivo = formAtivo();
    setEnabled(false);
    db::Recordset& aluno = *bd.rsSecoesAluno;
    const bool temLinha = busca(aluno, "PrimaryKey", chave(*bd.rsSecoes, 3));
    const bool secaoFechada = temLinha && aluno.boolValue(QStringLiteral("Fechado"));
    if (!temLinha) {
        setToolbarButtonEnabled(10, !ssb.blnModoCaminhoIP);
    } else if (!secaoFechada) {
        setToolbarButtonEnabled(10, EnablePNF());
        setToolbarButtonEnabled(12, true);
    } else {
        setToolbarButtonEnabled(10, false);
    }
    setToolbarButtonEnabled(13, true);
    setToolbarButtonEnabled(4, EnableNext());
    const QString tipo = bd.rsSecoes->text(QStringLiteral("TipoSecao"));
    if (tipo != u"PL" && tipo != u"PT")
        setToolbarButtonEnabled(2, EnableEraser());
    setToolbarButtonEnabled(1, EnablePrevious());
    if (!ssb.blnRedesenhaBarra)
        AtualizaBarraExercicios();
    show();
    setEnabled(true);
    estadoCorrecao.TempClickBarra = false;
    SetFocusObj();
    if (!vivo)
        return;
    RefreshObjetos();
    if (!vivo)
        return;
    pel::LiberaCursor();
    Timer1.setInterval(10);
    Timer1.setEnabled(g.strFormAtivo == formAtivo());
    enunciadoDeVolta(secaoFechada);
}

// The screen the student comes back to speaks its statement again while it is still to do, in a
// section not closed: a screen of the question alone always (its timer decides), any other with
// the audio on, and in a path walk only on the section's first screen.
void frmExercicios::enunciadoDeVolta(bool secaoFechada)
{
    ModBD& bd = app_.bd;
    const db::Recordset& q = *bd.rsQuestoes;
    if (secaoFechada || q.Eof() || telas.TelaCompleta(bd.intTelaAtual))
        return;
    const bool soQuestao =
        BuscaPreenchemObjetos(app_, q.intValue(QStringLiteral("CodLicao")), q.intValue(QStringLiteral("CodSecao")),
                              q.text(QStringLiteral("TipoSecao")), q.intValue(QStringLiteral("CodQuestao")), bd.intTelaAtual);
    const bool caminho = moduloSSB(app_).blnModoCaminhoIP && bd.intTelaAtual != telas.intPrimeiraTela();
    if (soQuestao || (app_.geral.blnAudioLigado && !caminho)) {
        audio_->tmrSomEnunciado.setInterval(10);
        audio_->tmrSomEnunciado.setEnabled(true);
    }
}

// The section of the table row the student chose: the hidden player rebuilt on its first screen,
// so that back leads there. A row that names no section of the lesson changes nothing.
void frmExercicios::AbreSecaoSelecionada(int linha)
{
    ModSSB& ssb = moduloSSB(app_);
    ModGeral& g = app_.geral;
    ModBD& bd = app_.bd;
    frmSSB* placar = ssb.janela;
    if (!placar || linha < 1 || linha > frmSSB::kLinhas)
        return;
    bool ok = false;
    const int secao = placar->NomeSecSSB[linha]->property("Tag").toInt(&ok);
    if (!ok || secao <= 0)
        return;
    db::Recordset& secoes = *bd.rsSecoes;
    const QVariantList antes = chave(secoes, 3);
    if (!busca(secoes, "Index1", {telas.intLicaoAtual(), secao})) {
        busca(secoes, "PrimaryKey", antes);
        return;
    }
    const QVariantList nova = chave(secoes, 3);
    if (!busca(*bd.rsQuestoes, "Index1", nova)) {
        busca(secoes, "PrimaryKey", antes);
        return;
    }
    qint16 anterior = bd.intTelaAtual;
    QPointer<frmExercicios> vivo(this);
    const QString tipo = nova[2].toString();
    ssb.blnModoCaminhoIP = tipo == u"FI";
    ssb.blnSecaoHF = tipo == u"HF";
    g.blnSSBAtivo = false;
    app_.menu.TipoSecaoAtual = tipo;
    app_.menu.CodSecaoAtual = qint16(secao);
    abertura_.strTipoSecaoMenu = tipo;
    if (busca(*bd.rsSecoesAluno, "Index2", {nova[0], nova[1], true})) {
        ssb.blnModoCaminhoIP = false;
        busca(*bd.rsSecoesAluno, "Index1", {nova[0], nova[1]});
    }
    telas.setIntUltimaTela(telas.UltimaTelaSecao());
    bd.blnPrimeiraTelaEncontrada = false;
    PegaPrimeiraTelaBloco(app_);
    telas.guardaUltimaQuestao();
    ExecutaFormLoad(anterior);
    if (!vivo)
        return;
    ssb.intLicaoAtual = telas.intLicaoAtual();
    ssb.intSecaoAtual = telas.intSecaoAtual();
    ssb.strTipoSecaoAtual = telas.strTipoSecaoAtual();
    if (tipo == u"FI" || tipo == u"IP")
        LocalizaTelaPendente();
    setToolbarButtonEnabled(10, intTelaPendente != 0 && intTelaPendente != bd.intTelaAtual && !ssb.blnModoCaminhoIP);
    estadoCorrecao.TempClickBarra = false;
    setToolbarButtonEnabled(12, true);
    setToolbarButtonEnabled(2, EnableEraser());
    AtualizaBarraExercicios();
    ContaRespostas();
    // The reload confined the pointer to the hidden player's exercise area: the board needs it whole.
    pel::LiberaCursor();
    g.strFormAtivo = frmSSB::formAtivo();
    g.blnSSBAtivo = true;
    // The player stays hidden under the board until back.
    hide();
}

} // namespace pel
