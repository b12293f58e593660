// The exercise window's promises once the student's command is done and the program is back at
// rest (VigiaInvariantes.h watches for that moment). Each promise is one place where a flag set
// by one path and read by another went wrong before: a step, a build or a correction that reads
// as under way with nothing running, a toolbar left grey, a window left closed to input, the
// screen's rows or items not those of the screen and section the student is on.
#include "player/frmExercicios.h"

#include "core/App.h"
#include "core/ModBD.h"
#include "items/ItemControl.h"
#include "player/AudioExercicio.h"
#include "player/SonsCorrecao.h"
#include "platform/HelpWindow.h"
#include "scoreboard/ModSSB.h"

#include <QApplication>
#include <QMap>

namespace pel {

namespace {

// The answer items whose count the builder keeps, by collection name.
const char* const kItensContados[] = {"ConteudoResposta", "TrueFalse",       "OrdenacaoOrigem", "OrdenacaoDestino",
                                      "OrdenacaoSimples", "DragDropOrigem", "Tracejado"};

} // namespace

bool frmExercicios::livreParaConferir() const
{
    if (!isVisible() || isMinimized() || emCarga_ || abertura_.blnAbrindoSecao || blnSaindoParaMenu()
        || app_.geral.blnSSBAtivo || app_.mensagem.blnMensagemAberta)
        return false;
    if (QApplication::activeModalWidget() || QApplication::activePopupWidget())
        return false;
    // Another of the program's windows over the work (the word list, the print window, a video):
    // the student is there, not here. The menu lies beneath and the help shuts nothing out.
    for (const QWidget* w : QApplication::topLevelWidgets()) {
        if (w == this || !w->isVisible() || w->isMinimized() || qobject_cast<const HelpWindow*>(w))
            continue;
        const Qt::WindowType tipo = w->windowType();
        if ((tipo == Qt::Window || tipo == Qt::Dialog) && w->objectName() != u"frmMenu"
            && QLatin1String(w->metaObject()->className()) != QLatin1String("pel::frmMenu"))
            return false;
    }
    return true;
}

bool frmExercicios::aguardaTentativa() const
{
    if (EsperaNovaTentativa() || estadoCorrecao.blnAguardaCopia || estadoCorrecao.blnCorrecaoPendente)
        return true;
    bool linhaEmTentativa = false;
    objetos.Tracejado.forEachLive([&](const pel::Tracejado* linha) {
        linhaEmTentativa = linhaEmTentativa || (!linha->Corrigido() && linha->ChanceCorrecao() == 2);
    });
    if (linhaEmTentativa)
        return true;
    // A choice's options share its answer's key: one corrected wrong beside one still open.
    QMap<QList<int>, std::pair<bool, bool>> respostas; // wrong one shown, one open
    objetos.MultiplaEscolha.forEachLive([&](const pel::MultiplaEscolha* opcao) {
        auto& [errada, aberta] = respostas[{opcao->CodLicao(), opcao->CodSecao(), opcao->CodQuestao(),
                                            opcao->CodBloco(), opcao->CodExercicio(), opcao->CodResposta()}];
        errada = errada || (opcao->Corrigido() && opcao->ResultadoCorrecao() != 0);
        aberta = aberta || !opcao->Corrigido();
    });
    for (const auto& [errada, aberta] : respostas)
        if (errada && aberta)
            return true;
    return false;
}

QString frmExercicios::lugarDoAluno() const
{
    return QStringLiteral("lesson %1 section %2 (%3) screen %4")
        .arg(telas.intLicaoAtual())
        .arg(telas.intSecaoAtual())
        .arg(telas.strTipoSecaoAtual())
        .arg(app_.bd.intTelaAtual);
}

QStringList frmExercicios::invariantesQuebradas() const
{
    QStringList q;
    const ModBD& bd = app_.bd;

    // Nothing runs: what says it does was left behind by a path that ended without it.
    q << estadoCorrecao.correcoes.invariantesQuebradas();
    if (estadoCorrecao.Corrigindo)
        q << QStringLiteral("an ordering or matching correction reads as under way with none running");
    if (m.blnMontandoTela || reconstrucaoPagina_)
        q << QStringLiteral("a screen build reads as under way with none running");
    if (barra.blnBarraOcupada)
        q << QStringLiteral("a page step reads as under way with none running");

    if (!isEnabled())
        q << QStringLiteral("the window is closed to input with nothing over it");

    // The toolbar is grey only while an item holds the student to its next try.
    bool algumBotao = false;
    for (int i = 0; i < 15 && !algumBotao; ++i)
        algumBotao = i != 8 && toolbarButtonEnabled(i);
    if (!algumBotao && !aguardaTentativa())
        q << QStringLiteral("the toolbar is all grey with no item waiting for a try");

    // The rows the next take-down unloads are those of the screen shown.
    const ConsultaObjetos tela = consultaTodosObjetos(bd.intTelaAtual);
    if (m.strSQLObjetos != tela.sql || m.strSQLObjetosParametros != tela.params)
        q << QStringLiteral("the screen's rows held for its take-down are not those of screen %1").arg(bd.intTelaAtual);

    // Every answer item shown is of the section the student is on.
    for (const char* nome : kItensContados) {
        const ControlArrayBase* lista = objetos.colecao(QString::fromLatin1(nome));
        if (!lista)
            continue;
        for (int i = 1; i <= lista->UBound(); ++i) {
            const auto* item = qobject_cast<const ItemControl*>(lista->element(i));
            // The bank's words are no answers: they carry no key.
            if (item && item->isVisible() && qstrcmp(nome, "DragDropOrigem") != 0
                && (item->CodLicao() != telas.intLicaoAtual() || item->CodSecao() != telas.intSecaoAtual()))
                q << QStringLiteral("%1(%2) shown is of lesson %3 section %4")
                         .arg(QLatin1String(nome))
                         .arg(i)
                         .arg(item->CodLicao())
                         .arg(item->CodSecao());
        }
    }
    // The builder's counts are the items the screen holds (ObjetosTela.h).
    q << objetos.invariantesQuebradas();
    // The parts' own promises.
    q << telas.invariantesQuebradas() << relogio.invariantesQuebradas() << audio().invariantesQuebradas()
      << sonsCorrecao().invariantesQuebradas();
    q << objetosVirtuais.invariantesQuebradas() << respostasGuardadas.invariantesQuebradas()
      << passos.invariantesQuebradas();
    q << borracha.invariantesQuebradas() << selecao.invariantesQuebradas() << focoDesligado.invariantesQuebradas()
      << entrada.invariantesQuebradas();
    return q;
}

} // namespace pel
