// The exercise player's resets of its per-question and per-screen state, and the take-down of
// a screen's controls.
#include "player/frmExercicios.h"
#include "player/SonsCorrecao.h"
#include "player/AudioExercicio.h"

#include "player/LinhasObjetos.h"
#include "core/App.h"
#include "correction/Correcao.h"
#include "scoreboard/ModSSB.h"

namespace pel {

using namespace linhas;

// ---------------------------------------------------------------- resets and take-down

// What both resets clear: the screen's tables, the correction's running state and the counters
// (those of the question level only with pblnQuestao).
void frmExercicios::reiniciaTela(bool pblnQuestao)
{
    telas.setNExerc(0);
    for (int i = 2; i <= 10; ++i)
        strTextoOpcao[i] = QStringLiteral(" ");
    for (int i = 1; i <= objetos.contadores().intQtdDragDropOrigem && i < m.vetPosicaoDD.size(); ++i)
        m.vetPosicaoDD[i] = {0, 0};
    estadoCorrecao.intDDSelecionado = 0;
    selecao.limpaTela();
    objetos.zeraContadores(pblnQuestao);
    m.vetLabelsDD = {};
    estadoCorrecao.vetStatusCorrecao = {};
    estadoCorrecao.strModoCorrecaoAtual.clear();
    aparencia.setBlnTelaNova(true);
    passos.setCameFrom(QString());
    estadoCorrecao.Aborted = false;
    estadoCorrecao.Corrigindo = false;
    estadoCorrecao.CorrigiuTrac = false;
    m.vetOrigemCorrigida = {false};
    if (emCarga_)
        sons_->intContLblSom = 0;
    audio_->blnAudioRespostaTocando = false;
    if (clsCorrecao)
        clsCorrecao->intNumChances = 0;
    estadoCorrecao.blnNaoColocaFoco = false;
}

void frmExercicios::InitVarTela()
{
    reiniciaTela(false);
    estadoCorrecao.TempClickBarra = false;
    estadoCorrecao.OldPreenchido = false;
    audio_->vetAudiosResposta = {QString()};
    // A new question's statement, built just before for this screen, keeps the bar it claimed:
    // emptied, its sound would play with the bar off and out of the student's hands.
    if (!(passos.MudouQuestao() && audio_->blnSliderEQ))
        frmSliderEQ->setTag(QString());
}

void frmExercicios::InitVar()
{
    reiniciaTela(true);
    // The board's menu button marks the player it closed; that mark is not this player's; left
    // set, the close of a test here would keep the whole toolbar off.
    moduloSSB(app_).blnExerciciosFechados = false;
    estadoCorrecao.DontUpdateCameFrom = false;
    estadoCorrecao.correcoes.encerra();
    audio_->blnSliderEQ = false;
    m.blnErroTotal = false;
    m.blnCorrigiuLacuna = false;
    if (passos.MudouSecao())
        m.blnTocaEnunciado = true;
    MediaStop();
    audio_->blnPosicaoSliderGuardada = false;
    audio_->blnAudioPausado = false;
    ColocaMsg(QString(), false);
    if (app_.bd.rsSecoes && temLinha(app_.bd.rsSecoes.get()) && app_.bd.rsSecoes->text("TipoSecao") == u"FI") {
        // An "FI" section keeps its answer-audio list.
    } else {
        audio_->vetAudiosResposta = {QString()};
    }
}

void frmExercicios::LimparTela(const QString&)
{
    db::Recordset& rs = *app_.bd.rsObjetos;
    ctlModoEscrita->hide();
    setToolbarButtonEnabled(17, false);

    const QString nome = rs.text("NomeObjeto");
    const int i = rs.intValue("IndiceObjeto");
    static const std::map<QString, QString> numeros = {
        {"EnunciadoBloco", "NumeroBloco"},     {"TextoExercicio", "NumeroExercicio"},
        {"TrueFalse", "NumeroTrueFalse"},      {"OrdenacaoOrigem", "NumeroOrdOrigem"},
        {"DragDropOrigem", "NumeroDD"},        {"OrdenacaoSimples", "NumeroOrdSimples"},
        {"MultiplaEscolha", "NumeroME"}};
    static const QStringList sozinhos = {"ImagemBloco",     "TxtIlustrBloco", "ImagemExercicio",
                                         "TxtIlustrExercicio", "OrdenacaoDestino", "Linha"};
    if (const auto it = numeros.find(nome); it != numeros.end()) {
        objetos.descarrega(nome, i);
        objetos.descarrega(it->second, i);
    } else if (sozinhos.contains(nome)) {
        objetos.descarrega(nome, i);
    } else if (nome == u"ConteudoResposta") {
        objetos.ConteudoResposta.Unload(i);
        if (objetos.fxLblLacuna.count() > 1)
            objetos.fxLblLacuna.Unload(i);
        if (rs.boolValue("Acerto"))
            objetos.Check.Unload(i);
    } else if (nome == u"Tracejado") {
        objetos.Tracejado[i]->UnSet();
        objetos.Tracejado.Unload(i);
        if (rs.boolValue("Acerto"))
            objetos.Check1.Unload(i);
    } else if (nome == u"ScrollBox1") {
        objetos.ScrollBox1[0]->DecreaseFormScrollNum();
        objetos.ScrollBox1[i]->ReleaseControls();
        objetos.ScrollBox1[i]->EsvaziaVetor();
        objetos.ScrollBox1.Unload(i);
    }

    if (rs.boolValue("Sombra") && !ehNivelQuestao(nome)) {
        const QString indice = QString::number(i);
        for (int k = 1; k <= kMaxSombras; ++k) {
            EntradaSombra& e = objetos.vetSombras[k];
            if (e.NomeObjeto == nome && e.IndiceObjeto == indice) {
                objetos.Sombra.Unload(k);
                --objetos.contadores().intQtdSombra;
                e = {};
                break;
            }
        }
    }

    for (int k = 1; k <= sons_->intContLblSom; ++k)
        if (objetos.fxlblSom.exists(k))
            objetos.fxlblSom.Unload(k);
    objetosVirtuais.DescarregaObjetosVirtuais();
    sons_->intContLblSom = 0;
}

void frmExercicios::LimparObjetosQuestao()
{
    if (!passos.MudouQuestao())
        return;
    for (int i = objetos.EnunciadoQuestao.UBound(); i >= 1; --i) {
        if (objetos.EnunciadoQuestao.exists(i))
            objetos.EnunciadoQuestao.Unload(i);
        if (objetos.NumeroQuestao.exists(i))
            objetos.NumeroQuestao.Unload(i);
    }
    objetos.TxtIlustrQuestao.UnloadAll();
    objetos.ImagemQuestao.UnloadAll();
    objetos.contadores().intQtdEnunciadoQuestao = 0;
    objetos.contadores().intQtdTxtIlustrQuestao = 0;
    objetos.contadores().intQtdImagemQuestao = 0;
    for (int k = 1; k <= kMaxSombras; ++k) {
        EntradaSombra& e = objetos.vetSombras[k];
        if (e.NomeObjeto.isEmpty() || e.IndiceObjeto.isEmpty() || !ehNivelQuestao(e.NomeObjeto))
            continue;
        // An entry whose shadow is already gone (340) is passed over.
        if (objetos.Sombra.exists(k))
            objetos.Sombra.Unload(k);
        e = {};
    }
}

} // namespace pel
