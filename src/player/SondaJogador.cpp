// The window probe's reader of the exercise window: the section, the screen and the toolbar as the
// student sees them, and each answer item's shown answer and look. It reads and never changes anything.
#include "player/SondaJogador.h"

#include "core/App.h"
#include "core/ModBD.h"
#include "correction/CorrecaoHost.h"
#include "items/ConteudoResposta.h"
#include "items/MultiplaEscolha.h"
#include "items/OrdenacaoDestino.h"
#include "items/OrdenacaoSimples.h"
#include "items/Tracejado.h"
#include "items/TrueFalse.h"
#include "player/AudioExercicio.h"
#include "player/BarraExercicios.h"
#include "player/ModExercicios.h"
#include "player/ObjetosTela.h"
#include "player/TelasSecao.h"
#include "player/VigiaInvariantes.h"
#include "widgets/FxControls.h"
#include "widgets/WindowProbe.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QPointer>

namespace pel {

namespace {

// The arrays whose elements take an answer.
const char* const kItens[] = {"TrueFalse",        "MultiplaEscolha", "ConteudoResposta", "Tracejado",
                              "OrdenacaoSimples", "OrdenacaoOrigem", "OrdenacaoDestino", "DragDropOrigem",
                              "LabelDD"};

QJsonObject lugar(const QWidget* w)
{
    const QPoint p = w->mapToGlobal(QPoint(0, 0));
    return {{"x", p.x()}, {"y", p.y()}, {"w", w->width()}, {"h", w->height()}};
}

// The answer the item shows: the typed letter, number or text, for a choice's option whether it
// is the one chosen, for a gap line the text of each of its gaps, for a match's place the mark of
// the source paired with it.
QJsonValue respostaMostrada(const ItemControl* item)
{
    if (const auto* linha = qobject_cast<const Tracejado*>(item)) {
        QJsonArray lacunas;
        for (int n : linha->gapNumbers())
            if (const GapBox* caixa = linha->box(n))
                lacunas.append(caixa->text());
        return lacunas;
    }
    if (const auto* tf = qobject_cast<const TrueFalse*>(item))
        return tf->answerBox()->text();
    if (const auto* caixa = qobject_cast<const ConteudoResposta*>(item))
        return caixa->Text();
    if (const auto* ordem = qobject_cast<const OrdenacaoSimples*>(item))
        return ordem->Answer() ? QString::number(ordem->Answer()) : QString();
    if (const auto* destino = qobject_cast<const OrdenacaoDestino*>(item))
        return destino->answerBox()->text();
    if (const auto* opcao = qobject_cast<const MultiplaEscolha*>(item))
        return opcao->shapeVisible() || (opcao->lineCount() > 0 && opcao->lineUnderlined(0));
    return QJsonValue();
}

QJsonObject leItem(const QString& nome, int indice, const ItemControl* item, const EstadoCorrecao& estadoCorrecao)
{
    QJsonObject o{{"array", nome},
                  {"index", indice},
                  {"key", QJsonArray{item->CodLicao(), item->CodSecao(), item->CodQuestao(), item->CodBloco(),
                                     item->CodExercicio(), item->CodResposta()}},
                  {"mode", item->ModoCorrecao()},
                  {"free", item->Livre()},
                  {"corrected", item->Corrigido()},
                  {"result", item->ResultadoCorrecao()},
                  {"redo", item->RefazResposta()},
                  {"enabled", item->isEnabled()},
                  {"shown", respostaMostrada(item)}};
    const QJsonObject onde = lugar(item);
    for (auto it = onde.begin(); it != onde.end(); ++it)
        o.insert(it.key(), it.value());
    if (const auto* opcao = qobject_cast<const MultiplaEscolha*>(item))
        o.insert("option", opcao->CodOpcao());
    // Closed to input while another answer is typed: the eraser leaves such a box as it is.
    if (const auto* caixa = qobject_cast<const ConteudoResposta*>(item))
        o.insert("locked", !caixa->Enabled() || caixa->Locked());
    // A gap line's try: 2 while its second try is awaited, which holds the toolbar.
    if (const auto* linha = qobject_cast<const Tracejado*>(item))
        o.insert("try", linha->ChanceCorrecao());
    // A typed box's likewise: 2 after a close first try, until its next try is judged.
    if (qobject_cast<const ConteudoResposta*>(item))
        o.insert("try",
                 indice >= 1 && indice <= 50 && estadoCorrecao.vetStatusCorrecao[1][size_t(indice)] == u"1" ? 2 : 1);
    if (const QWidget* caixa = item->tabTarget(); caixa && caixa->isVisible())
        o.insert("box", lugar(caixa));
    return o;
}

QJsonValue leJogador(const VistaJogador& v)
{
    if (!v.janela)
        return QJsonValue();
    App& app = App::current();
    const ModExercicios& m = *v.m;
    const TelasSecao& telas = *v.telas;
    const EstadoCorrecao& correcao = *v.correcao;
    QJsonArray barra;
    for (int i = 0; i < kBotoesBarra; ++i)
        if (const QWidget* botao = v.botoes->at(i); botao && botao->isEnabled())
            barra.append(i);
    QJsonArray itens;
    for (const char* nome : kItens) {
        const ControlArrayBase* colecao = v.objetos->colecao(QString::fromLatin1(nome));
        if (!colecao)
            continue;
        for (int i = 1; i <= colecao->UBound(); ++i) {
            const auto* item = qobject_cast<const ItemControl*>(colecao->element(i));
            if (item && item->isVisible())
                itens.append(leItem(QString::fromLatin1(nome), i, item, correcao));
        }
    }
    return QJsonObject{{"visible", v.janela->isVisible()},
                       {"lesson", telas.intLicaoAtual()},
                       {"section", telas.intSecaoAtual()},
                       {"kind", telas.strTipoSecaoAtual()},
                       {"question", telas.intQuestaoAtual()},
                       {"mode", TelasSecao::nomeModo(telas.modo())},
                       {"screen", app.bd.intTelaAtual},
                       // The menu's opening still under way counts: it shows the player before
                       // the statement is read and the instruction or clock box comes.
                       {"building", m.blnMontandoTela || v.carregando() || v.navegando() ||
                                        v.barra->blnBarraOcupada || app.abertura.blnAbrindoSecao},
                       // An ordering or matching block checked from the toolbar counts until its
                       // last item is judged: its items all read corrected before the first is,
                       // and each judgement waits for its sound.
                       {"correcting", correcao.corrigindo() || correcao.Corrigindo || correcao.blnCorrecaoPendente ||
                                          correcao.blnAguardaCopia},
                       {"sound", v.audio->blnAudioTocando},
                       // From the Menu command until the window is gone or stays.
                       {"leaving", v.saindo()},
                       {"message", app.mensagem.blnMensagemAberta},
                       {"redoWrong", v.refazErro()},
                       {"board", app.geral.blnSSBAtivo},
                       {"toolbar", barra},
                       {"commands", int(v.barra->comandosDespachados.size())},
                       {"lastCommand", v.barra->comandosDespachados.isEmpty() ? -1 : v.barra->comandosDespachados.last()},
                       {"items", itens},
                       // The promises the window broke since the program started (VigiaInvariantes.h).
                       {"broken", QJsonArray::fromStringList(VigiaInvariantes::registradas())}};
}

} // namespace

void registraSondaJogador(VistaJogador vista)
{
    if (windowProbeListens())
        addProbeReader(QStringLiteral("player"), [vista = std::move(vista)] { return leJogador(vista); });
}

} // namespace pel
