// Leaving the exercise screen for the lesson menu: a pending key shown, the gaps that used up
// their tries written, the section closed or reopened by its pending screens, the menu's icons
// and selection refreshed, the window unloaded, and the time of a timed test stored.
#include "base/Error.h"
#include "base/Text.h"
#include "core/App.h"
#include "core/ModMsg.h"
#include "core/WindowUtilities.h"
#include "correction/Correcao.h"
#include "database/Database.h"
#include "items/LateBound.h"
#include "player/AudioExercicio.h"
#include "player/LeituraJogador.h"
#include "player/MenuJogador.h"
#include "player/SaidaParaMenu.h"
#include "player/frmExercicios.h"
#include "scoreboard/ModSSB.h"

#include <QApplication>
#include <QPointer>

namespace pel {

namespace {

bool eh(const QString& tipo, std::initializer_list<const char*> tipos)
{
    for (const char* t : tipos)
        if (tipo == QLatin1String(t))
            return true;
    return false;
}

} // namespace

SaidaParaMenu::SaidaParaMenu(frmExercicios& jogador) : jogador_(&jogador), ocupada_(&jogador)
{
    ++jogador.saidasParaMenu_;
}

SaidaParaMenu::~SaidaParaMenu()
{
    if (jogador_)
        --jogador_->saidasParaMenu_;
}

MenuJogador* frmExercicios::menuJogador() const
{
    return dynamic_cast<MenuJogador*>(app_.forms.find(QStringLiteral("frmMenu")));
}

int frmExercicios::caixaEmFoco() const
{
    QWidget* foco = QApplication::focusWidget();
    for (int i = 1; foco && i <= objetos.ConteudoResposta.UBound(); ++i)
        if (auto* caixa = objetos.ConteudoResposta.at(i); caixa && (caixa == foco || caixa->isAncestorOf(foco)))
            return i;
    return 0;
}

void frmExercicios::Fechar_Click()
{
    if (!estadoCorrecao.TempClickBarra)
        return;
    ModBD& bd = app_.bd;
    ModGeral& g = app_.geral;
    ModMenu& mn = app_.menu;
    QPointer<frmExercicios> vivo(this);

    // The box the student typed into still holds the focus: its answer is written as its losing
    // the focus would, while the screen is still the active one.
    if (const int caixa = caixaEmFoco()) {
        ConteudoResposta_LostFocus(caixa);
        if (!vivo)
            return;
    }
    if (audio().MediaState() == 2)
        audio_->InterrompeAudio();
    mn.blnVoltouDoExercicio = true;
    db::Recordset& secoes = *bd.rsSecoes;
    const QByteArray marca = secoes.Bookmark();
    const int licao = secoes.intValue(QStringLiteral("CodLicao"));
    const int secao = secoes.intValue(QStringLiteral("CodSecao"));
    const QString tipoSecao = secoes.text(QStringLiteral("TipoSecao"));
    const QString nomeSecao = secoes.text(QStringLiteral("NomeSecao"));
    if (MenuJogador* menu = menuJogador())
        mn.strPosicao03Clicada = menu->PegaPosicaoSecao(secao);

    // One pending key, then the gap lines that used up their tries write theirs.
    if (!MostraUmGabarito(QStringLiteral("ConteudoResposta"), objetos.contadores().intQtdConteudoResposta, false, 0))
        return;
    for (int i = 1; i <= objetos.contadores().intQtdTracejado; ++i) {
        pel::Tracejado* t = objetos.Tracejado.at(i);
        if (t && !leBool(t, "Corrigido") && t->ChanceCorrecao() > 2)
            t->WriteOptionW();
    }
    if (!vivo)
        return;

    // The student's section row decides; the correction above may have moved its cursor.
    db::Recordset& aluno = *bd.rsSecoesAluno;
    const bool temLinha = achaLinha(aluno, "PrimaryKey", {licao, secao, tipoSecao});
    const QString tipoAluno = temLinha ? aluno.text(QStringLiteral("TipoSecao")) : tipoSecao;
    const bool kandrilo = g.strProjeto == u"Kandrilo";
    // The menu keeps no count of a book's sections, so the edition's rule rests on the book code.
    const bool regraE = g.strObra != u"RE" && g.strObra != u"RP";
    MenuJogador* menu = menuJogador();
    bool licaoDesenhada = false;
    auto icones = [&](bool secaoIcone, bool licaoIcone) {
        if (!menu)
            return;
        if (secaoIcone)
            menu->AtualizaIconeSecao(licao, secao);
        if (licaoIcone)
            menu->AtualizaIconeLicao(licao);
        licaoDesenhada = licaoDesenhada || licaoIcone;
    };
    auto voltaSecao = [&] {
        if (bd.rsSecoes)
            bd.rsSecoes->setBookmark(marca);
    };

    if (!temLinha) {
        // A: a section never touched.
        if (kandrilo)
            icones(regraE, false);
        else
            icones(true, !eh(tipoAluno, {"WP", "PL", "PM"}));
        voltaSecao();
        if (!eh(tipoSecao, {"PL", "WP", "PM"}) && menu) {
            mn.strPosicao03Clicada = menu->PegaPosicaoSecao(secao);
            menu->FormataItem(3, mn.strPosicao03Clicada.toInt(), true);
            menu->PosicionaMenu(QStringLiteral("EX"), QString());
        }
        pel::LiberaCursor();
        Form_Unload();
        g.strFormAtivo = QStringLiteral("FrmMenu");
    } else if (eh(tipoAluno, {"PT", "PL"}) && !aluno.boolValue(QStringLiteral("Fechado"))) {
        // B: a timed test still open stays open.
        abertura_.strNomeSecaoSemNumero =
            tipoAluno == u"PT" ? TextoMensagem(app_, 72, CatalogoLivro) : TiraDigitos(nomeSecao);
        estadoCorrecao.objControleAtual = nullptr;
        if (kandrilo) {
            icones(regraE, regraE);
        } else {
            icones(true, !eh(tipoAluno, {"WP", "PL"}));
            if (MenuJogador* janelaMenu = menuJogador(); janelaMenu && tipoAluno == u"PL")
                janelaMenu->PosicionaMenu(QStringLiteral("EX"), nomeSecao);
        }
        if (menu)
            menu->setMousePointerMenu(0);
        voltaSecao();
        pel::LiberaCursor();
        Form_Unload();
    } else {
        // C1 and C2: finished when no screen is pending, reopened otherwise.
        LocalizaTelaPendente();
        if (!vivo)
            return;
        const bool fechado = intTelaPendente == 0;
        if (achaLinha(aluno, "PrimaryKey", {licao, secao, tipoSecao})) {
            aluno.Edit();
            aluno.setValue(QStringLiteral("Fechado"), fechado);
            aluno.Update();
        }
        if (fechado) {
            if (kandrilo) {
                icones(regraE, regraE);
            } else {
                if (MenuJogador* janelaMenu = menuJogador(); janelaMenu && eh(tipoAluno, {"PM", "PL"}))
                    janelaMenu->PosicionaMenu(QStringLiteral("EX"), nomeSecao);
                icones(true, !eh(tipoAluno, {"WP", "PL", "PM"}));
            }
        } else {
            if (eh(tipoAluno, {"PS", "PM"}))
                abertura_.strNomeSecaoSemNumero =
                    tipoAluno == u"PS" ? TextoMensagem(app_, 72, CatalogoLivro) : TiraDigitos(nomeSecao);
            if (kandrilo)
                icones(true, true);
            else
                icones(true, !eh(tipoAluno, {"WP", "PL", "PM"}));
            voltaSecao();
        }
        Form_Unload();
    }

    // The window is unloaded (deleted once control returns to the event loop); a timed test's
    // time is stored on the way out.
    if (eh(telas.strTipoSecaoAtual(), {"PL", "PT", "PM", "PS"})) {
        if (!relogio.tempoTesteAluno().isEmpty()) {
            const bool semLinha = !temLinha;
            relogio.GravaTempoGasto();
            if (g.strFormAtivo == formAtivo())
                relogio.setTimerPTEnabled(false);
            // The time stored a test never answered: its row now exists, and the lesson's icon,
            // drawn above without it, says the lesson is started.
            if (semLinha && licaoDesenhada && menu)
                menu->AtualizaIconeLicao(licao);
        }
        // The test's own icon, with the cursor back on the test: the lesson icon drawn above for a
        // finished test leaves it on the next lesson's first section, whose state went to the
        // slot of this lesson's section of the same number.
        if (menu && bd.rsSecoes && achaLinha(*bd.rsSecoes, "PrimaryKey", {licao, secao, tipoSecao}))
            menu->AtualizaIconeSecao(licao, secao);
    }
    if (clsCorrecao)
        clsCorrecao.release()->deleteLater();
}

} // namespace pel
