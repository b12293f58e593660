// The end of a section in the forward step. The first arrival hands the screen to the score
// board with the toolbar set for it; the step run again from the board's next-section command
// leaves the section (an unfinished test asks first) for the next section of the same lesson,
// and goes on to its first question. The step never enters another lesson.
// The six ends, by where the walk stopped, are named in PassosSecao.h.
#include "player/frmExercicios.h"
#include "player/AudioExercicio.h"

#include "base/Text.h"
#include "base/TiposSecao.h"
#include "base/Wait.h"
#include "core/App.h"
#include "core/ModMsg.h"
#include "correction/ApagaRespostasSecao.h"
#include "player/LeituraJogador.h"
#include "player/LinhasObjetos.h"
#include "player/MenuJogador.h"
#include "player/PrimeiraPassagem.h"
#include "scoreboard/ModSSB.h"
#include "scoreboard/frmSSB.h"

namespace pel {

using linhas::busca;
using linhas::chave;

namespace {


// The student's row of the current section: sought afresh, so that a row the first answer made
// since the section opened counts.
enum class LinhaAluno { TabelaVazia, NaoAchada, Aberta, Fechada };

LinhaAluno linhaAluno(App& app)
{
    db::Recordset& aluno = *app.bd.rsSecoesAluno;
    if (aluno.RecordCount() == 0)
        return LinhaAluno::TabelaVazia;
    if (!busca(aluno, "PrimaryKey", chave(*app.bd.rsSecoes, 3)))
        return LinhaAluno::NaoAchada;
    return aluno.boolValue(QStringLiteral("Fechado")) ? LinhaAluno::Fechada : LinhaAluno::Aberta;
}

// The menu's icons of a section (lesson, section, kind) and of its lesson, drawn again from the
// student's rows. The menu reads them through the shared section cursors, which go back onto the
// section for the step that goes on from it.
void desenhaIcones(App& app, MenuJogador* menu, const QVariantList& secao)
{
    if (menu) {
        menu->AtualizaIconeSecao(secao[0].toInt(), secao[1].toInt());
        menu->AtualizaIconeLicao(secao[0].toInt());
    }
    busca(*app.bd.rsSecoes, "PrimaryKey", secao);
    busca(*app.bd.rsSecoesAluno, "PrimaryKey", secao);
}

} // namespace

bool frmExercicios::SSBAvancando() const
{
    return moduloSSB(app_).blnProximaSecaoSSB;
}

// The score board's next-section command: the section is left from any of its screens, for the
// next section that is not a gap section (those are opened from the menu only).
void frmExercicios::ProximaSecaoSSB()
{
    ModBD& bd = app_.bd;
    ModSSB& ssb = moduloSSB(app_);
    QPointer<frmExercicios> vivo(this);
    // The board gives the screen back to the player before the step runs; its grade animation
    // stops with it.
    if (frmSSB* placar = app_.forms.find<frmSSB>())
        placar->ParaAnimacao();
    const QVariantList deixada = chave(*bd.rsSecoes, 3);
    ssb.strNomeAnimacao.clear();
    app_.forms.unload(frmSSB::formName());
    app_.geral.blnSSBAtivo = false;
    app_.geral.strFormAtivo = formAtivo();
    show();
    setEnabled(true);
    AvancaSSB = true;
    passos.setMudouSecao(true);
    estadoCorrecao.QuestaoDesvio = 0;
    ssb.blnProximaSecaoSSB = true;
    try {
        fechaSecaoDeixada();
        app_.geral.blnAudioLigado = EnableSom();
        // The walk starts from the last exercise of the section's last screen and its question,
        // whatever screen the board was opened on, so that it runs off the section.
        if (bd.rsSecoes->text(QStringLiteral("TipoSecao")) != u"IP") {
            PosicionaExercicio(QStringLiteral("Avanca"));
            if (telas.nExerc() != 0 && naLinha(*bd.rsExercicios))
                busca(*bd.rsQuestoes, "PrimaryKey", chave(*bd.rsExercicios, 4));
        }
        AvancaPagina_Click();
    } catch (...) {
        ssb.blnProximaSecaoSSB = false;
        if (vivo)
            passos.fimNavegacao();
        throw;
    }
    ssb.blnProximaSecaoSSB = false;
    if (!vivo)
        return;
    if (chave(*bd.rsSecoes, 3) == deixada) {
        // The step stayed in the section (the student would not leave an unfinished test): the
        // board comes back as it stood, and the player's own step reaches it again.
        AvancaSSB = false;
        passos.setMudouSecao(false);
        passos.fimNavegacao();
        MostraSSB();
        return;
    }
    const QVariantList secao = {telas.intLicaoAtual(), telas.intSecaoAtual(), telas.strTipoSecaoAtual()};
    const QString tipo = telas.strTipoSecaoAtual();
    abertura_.strTipoSecaoMenu = tipo;
    app_.menu.intSecaoMenu = telas.intSecaoAtual();
    if (ehTeste(tipo))
        PosicionaExercicio(QStringLiteral("Avanca"));
    telas.setIntUltimaTela(qint16(telas.UltimaTelaSecao()));
    ssb.blnModoCaminhoIP = (tipo == u"FI" || tipo == u"IP") && !busca(*bd.rsSecoesAluno, "PrimaryKey", secao);
    menuSegueSecao();
    // The new section starts without the last one's percentage; its points show again.
    for (FxLabel* rotulo : {fxlblPtsSecao, fxlblTotPtsSec, fxlblTotPerc, fxlblPerc})
        rotulo->hide();
    app_.geral.blnAudioLigado = EnableSom();
    if (app_.geral.strFormAtivo == formAtivo()) {
        fxlblPtsSecao->show();
        fxlblTotPtsSec->show();
    }
}

// The menu follows the section the board's next-section command entered: its item becomes the
// chosen one, and the item's caption the name the menu gives the current section. A test of
// column 1 is found by its name, and the lesson's columns are emptied and folded; the lesson's
// sections, and a test the book lists among them, by their slot in column 3, where the section
// left loses its highlight.
void frmExercicios::menuSegueSecao()
{
    MenuJogador* menu = menuJogador();
    if (!menu)
        return;
    ModMenu& mn = app_.menu;
    const QString tipo = app_.bd.rsSecoes->text(QStringLiteral("TipoSecao"));
    if (tipo != u"IP" && tipo != u"OT") {
        const QString nome = trimBlanks(app_.bd.rsSecoes->text(QStringLiteral("NomeSecao")));
        for (int i = 1; i <= ModMenu::kSlotsColuna01; ++i) {
            const QString legenda = trimBlanks(TiraEnters(menu->LegendaItem(1, i)));
            if (legenda.isEmpty() || legenda != nome)
                continue;
            menu->FormataItem(1, mn.strPosicao01Clicada.toInt(), false);
            mn.strPosicao01Clicada = QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
            menu->FormataItem(1, i, true);
            // The lesson's columns, where the section left was chosen, go.
            menu->LimpaSubMenu();
            menu->RecolheSegundaColuna();
            mn.NomeSecaoAtual = menu->LegendaItem(1, i);
            return;
        }
        // Not in column 1 nor among the lesson's sections: the lesson's item stays chosen.
        if (!menu->SecaoNaTerceiraColuna(mn.intSecaoMenu)) {
            mn.NomeSecaoAtual = menu->LegendaItem(1, mn.strPosicao01Clicada.toInt());
            return;
        }
    }
    menu->FormataItem(3, mn.strPosicao03Clicada.toInt(), false);
    mn.strPosicao03Clicada = menu->PegaPosicaoSecao(mn.intSecaoMenu);
    menu->FormataItem(3, mn.strPosicao03Clicada.toInt(), true);
    mn.NomeSecaoAtual = menu->LegendaItem(3, mn.strPosicao03Clicada.toInt());
}

// The section the board's next-section command leaves: its student row closed when no screen
// is left to do, and the menu's section and lesson icons drawn again.
void frmExercicios::fechaSecaoDeixada()
{
    ModBD& bd = app_.bd;
    const QVariantList secao = chave(*bd.rsSecoes, 3);
    const QString tipo = secao[2].toString();
    if (tipo == u"IP")
        return;
    LocalizaTelaPendente();
    db::Recordset& aluno = *bd.rsSecoesAluno;
    const bool fecha = tipo == u"WP" || EnableCheckPTPL();
    if (fecha && achaLinha(aluno, "PrimaryKey", secao)) {
        aluno.Edit();
        aluno.setValue(QStringLiteral("Fechado"), intTelaPendente == 0);
        aluno.Update();
    }
    // The section's icon shows the state it is left in: also a test closed by its own check
    // earlier, which the menu drew before the student began it.
    desenhaIcones(app_, menuJogador(), secao);
}

bool frmExercicios::FimSecao(SituacaoFim s)
{
    if (!AvancaSSB) {
        try {
            chegadaFimSecao(s);
        } catch (...) {
            // The board did not come up (the disc taken out): the player keeps the screen and
            // the next step arrives again.
            AvancaSSB = false;
            GoToSSB = false;
            passos.fimNavegacao();
            if (!app_.forms.find<frmSSB>()) {
                app_.geral.blnSSBAtivo = false;
                app_.geral.strFormAtivo = formAtivo();
            }
            throw;
        }
        passos.fimNavegacao();
        return false;
    }
    return saiTesteIncompleto(s) && novaSecaoCorrente(s);
}

// The first arrival: the score board over the screen, the toolbar set for it.
void frmExercicios::chegadaFimSecao(SituacaoFim s)
{
    ModBD& bd = app_.bd;
    ModGeral& g = app_.geral;
    QPointer<frmExercicios> vivo(this);
    AvancaSSB = true;
    GoToSSB = true;
    setMousePointer(1);
    const QString tipo = bd.rsSecoes->text(QStringLiteral("TipoSecao"));
    const bool provaPTPL = tipo == u"PT" || tipo == u"PL";
    const LinhaAluno aluno = linhaAluno(app_);
    const bool espanhol = g.strIdiomaLivro == u"ESP";
    const auto salvo = [&](int b) { setToolbarButtonEnabled(b, botoesSalvos_[size_t(b)]); };
    const auto anterior = [&] { setToolbarButtonEnabled(1, bd.intTelaAtual != telas.intPrimeiraTela()); };

    switch (s) {
    case SituacaoFim::S1:
        if (provaPTPL && aluno == LinhaAluno::Aberta) {
            setToolbarButtonEnabled(3, true);
            setToolbarButtonEnabled(2, true);
            AtualizaBarraExercicios();
        }
        if (tipo == u"FI")
            AvancaSSB = false;
        MostraSSB();
        if (!vivo)
            return;
        EnableButtons();
        if (!provaPTPL) {
            if (aluno == LinhaAluno::TabelaVazia || aluno == LinhaAluno::Aberta)
                setToolbarButtonEnabled(2, EnableEraser());
            if (aluno == LinhaAluno::Fechada) {
                setToolbarButtonEnabled(2, false);
                setToolbarButtonEnabled(10, false);
            }
            setToolbarButtonEnabled(3, false);
        }
        AtualizaBarraExercicios();
        break;
    case SituacaoFim::S2:
    case SituacaoFim::S3:
    case SituacaoFim::S5:
    case SituacaoFim::S6:
        MostraSSB();
        if (!vivo)
            return;
        anterior();
        for (int b : {12, 8, 13})
            setToolbarButtonEnabled(b, true);
        if (!telas.blnModoVisualizacao())
            setToolbarButtonEnabled(10, true);
        AtualizaBarraExercicios();
        break;
    case SituacaoFim::S4: {
        setToolbarButtonEnabled(16, true);
        setToolbarButtonEnabled(15, true);
        setToolbarButtonEnabled(6, EnableAudTx());
        bool respostas = audio_->vetAudiosResposta.size() > 1;
        if (provaPTPL)
            respostas = respostas && aluno == LinhaAluno::Fechada;
        setToolbarButtonEnabled(7, respostas);
        if (tipo == u"FI")
            for (int i = 1; i <= objetos.contadores().intQtdConteudoResposta; ++i)
                if (objetos.ConteudoResposta.exists(i) && le(objetos.ConteudoResposta.at(i), "ModoOperacao").toInt() == 2)
                    setToolbarButtonEnabled(7, false);
        if (tipo == u"WP")
            EraseAllAnswers();
        MostraSSB();
        if (!vivo)
            return;
        anterior();
        setToolbarButtonEnabled(12, true);
        switch (aluno) {
        case LinhaAluno::TabelaVazia:
            salvo(8);
            break;
        case LinhaAluno::NaoAchada:
            if (!telas.blnModoVisualizacao())
                setToolbarButtonEnabled(10, true);
            salvo(8);
            salvo(2);
            if (espanhol) {
                salvo(21);
                salvo(22);
            }
            break;
        case LinhaAluno::Fechada:
            setToolbarButtonEnabled(8, true);
            break;
        case LinhaAluno::Aberta:
            if (!telas.blnModoVisualizacao())
                setToolbarButtonEnabled(10, EnablePNF());
            salvo(8);
            if (espanhol) {
                salvo(21);
                salvo(22);
            }
            break;
        }
        setToolbarButtonEnabled(13, true);
        salvo(5);
        LiberaCursor();
        AvancaSSB = false;
        setToolbarButtonEnabled(4, EnableNext());
        AtualizaBarraExercicios();
        break;
    }
    }
}

// Leaving an unfinished test asks first (message 71); true when the student leaves.
bool frmExercicios::saiTesteIncompleto(SituacaoFim s)
{
    if (s == SituacaoFim::S5)
        return true;
    ModBD& bd = app_.bd;
    if (linhaAluno(app_) != LinhaAluno::Aberta)
        return true;
    const QString tipoAluno = bd.rsSecoesAluno->text(QStringLiteral("TipoSecao"));
    if (!ehTeste(tipoAluno))
        return true;

    QPointer<frmExercicios> vivo(this);
    const QString tipo = telas.strTipoSecaoAtual();
    if (tipo == u"PT" || tipo == u"PS")
        app_.abertura.strNomeSecaoSemNumero = TextoMensagem(app_, 72, CatalogoLivro);
    else if (tipo == u"PL" || tipo == u"PM")
        app_.abertura.strNomeSecaoSemNumero = TiraDigitos(bd.rsSecoes->text(QStringLiteral("NomeSecao")));
    estadoCorrecao.objControleAtual = nullptr;
    QString texto = TextoMensagem(app_, 71, CatalogoLivro);
    const int arroba = texto.indexOf(u'@');
    if (arroba >= 0)
        texto = texto.left(arroba) + app_.abertura.strNomeSecaoSemNumero + texto.mid(arroba + 1);
    MostraMensagem(texto, 4, 10, CatalogoLivro, true);
    if (!vivo)
        return false;
    if (app_.mensagem.intRespostaMsg != 1) {
        if (s != SituacaoFim::S6)
            restauraBotoes();
        AtualizaBarraExercicios();
        setMousePointer(1);
        SincronizaBotoes();
        setToolbarButtonEnabled(4, true);
        AtualizaBarraExercicios();
        passos.fimNavegacao();
        return false;
    }
    ApagaRespostasSecao(app_);
    // The test's row went with its answers: its icon, drawn as the board left it, shows it not
    // begun again.
    desenhaIcones(app_, menuJogador(), chave(*bd.rsSecoes, 3));
    return true;
}

// The next section of the lesson becomes current with its first question; false (the step
// stopped) at the end of the lesson's sections or before a section without questions.
bool frmExercicios::novaSecaoCorrente(SituacaoFim s)
{
    ModBD& bd = app_.bd;
    ModMenu& menu = app_.menu;
    db::Recordset& secoes = *bd.rsSecoes;
    db::Recordset& qu = *bd.rsQuestoes;

    if (auto* janelaMenu = dynamic_cast<MenuJogador*>(app_.forms.find(QStringLiteral("frmMenu"))))
        janelaMenu->FormataItem(3, secoes.intValue(QStringLiteral("CodSecao")), false);

    // The next section of the same lesson that has questions; the board's next-section command
    // passes over gap sections, which the menu lists apart.
    const QVariantList antiga = chave(secoes, 3);
    secoes.setIndex(QStringLiteral("PrimaryKey"));
    secoes.Seek(QStringLiteral("="), antiga);
    secoes.MoveNext();
    while (SSBAvancando() && !secoes.Eof() && secoes.value(QStringLiteral("CodLicao")) == antiga[0] &&
           secoes.text(QStringLiteral("TipoSecao")) == u"FI")
        secoes.MoveNext();
    bool semQuestoes = false;
    if (!secoes.Eof() && secoes.value(QStringLiteral("CodLicao")) == antiga[0]) {
        const QVariantList nova = chave(secoes, 3);
        qu.setIndex(QStringLiteral("PrimaryKey"));
        qu.Seek(QStringLiteral(">="), nova);
        semQuestoes = qu.NoMatch() || qu.Eof() || chave(qu, 3) != nova;
    }
    if (secoes.Eof() || secoes.value(QStringLiteral("CodLicao")) != antiga[0] || semQuestoes) {
        // The end of the lesson, or a section with nothing to show: the step stops here.
        if (semQuestoes)
            qWarning("forward step: section %d of lesson %d has no questions", secoes.intValue("CodSecao"),
                     secoes.intValue("CodLicao"));
        busca(secoes, "PrimaryKey", antiga);
        busca(qu, "PrimaryKey", antiga + QVariantList{telas.intQuestaoAtual()});
        setMousePointer(1);
        EnableButtons();
        for (int b : {2, 3, 4})
            setToolbarButtonEnabled(b, false);
        AtualizaBarraExercicios();
        passos.fimNavegacao();
        return false;
    }

    const QVariantList nova = chave(secoes, 3);
    const QString tipo = nova[2].toString();
    const bool deixaCaminho = telas.strTipoSecaoAtual() == u"IP";
    passos.setMudouSecao(true);
    intLicaoTitulo = intSecaoTitulo = 0;
    estadoCorrecao.sngPontosCorretos = 0;
    if (s == SituacaoFim::S4)
        estadoCorrecao.blnModoPontos = false;
    if (tipo == u"PM" || tipo == u"PL" || tipo == u"WP")
        telas.setIntUltimaTela(telas.UltimaTelaSecao());
    telas.MapeiaTelasQuestoes(nova[0], nova[1], nova[2]);
    moduloSSB(app_).blnSecaoHF = tipo == u"HF";
    estadoCorrecao.objControleAtual = nullptr;
    menu.CodLicaoAtual = qint16(nova[0].toInt());
    menu.CodSecaoAtual = qint16(nova[1].toInt());
    if (secoes.boolValue(QStringLiteral("MenuLicao")) || tipo == u"PL" || tipo == u"PM") {
        menu.SecaoAtualePL = true;
        ++menu.IndexLicaoAtual;
    } else {
        ++menu.IndexSecaoAtual;
    }
    telas.setIntLicaoAtual(qint16(nova[0].toInt()));
    telas.setIntSecaoAtual(qint16(nova[1].toInt()));
    telas.setStrTipoSecaoAtual(tipo);
    tomaPrimeiraPassagem(abertura_, tipo, busca(*bd.rsSecoesAluno, "PrimaryKey", nova));
    if (deixaCaminho)
        telas.setBlnModoVisualizacao(passos.fimDoCaminho());

    // The first question: the seek above stands on it. The menu's sections keep their order,
    // so it is the one whatever the end met.
    telas.guardaUltimaQuestao();
    passos.setMudouQuestao(true);
    telas.setNExerc(0);
    telas.setIntQuestaoAtual(qint16(qu.intValue(QStringLiteral("CodQuestao"))));
    AvancaSSB = false;
    GoToSSB = false;
    return true;
}

} // namespace pel
