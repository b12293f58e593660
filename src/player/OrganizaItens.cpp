// The ordering and matching layout: once the items are corrected every item slides to the slot
// its exercise holds in the right order and gets its sound.
#include "player/frmExercicios.h"

#include "base/Numbers.h"
#include "core/App.h"
#include "correction/Correcao.h"
#include "player/ConsultasResposta.h"
#include "player/LinhasObjetos.h"
#include "player/SonsCorrecao.h"
#include "player/Numeracao.h"

#include <QDebug>

namespace pel {

using namespace linhas;

// Sorts the slots by top, the first number of each pair, highest on the screen first. Entry 0 is a
// placeholder and stays put, so slots count from 1: {0,0}, {300,50}, {100,80} becomes {0,0},
// {100,80}, {300,50}. The left travels with its top but is not compared.
void frmExercicios::OrdenaParesColunas()
{
    for (int i = 1; i < vetPosicoesOrdem.size(); ++i)
        for (int j = i + 1; j < vetPosicoesOrdem.size(); ++j)
            if (vetPosicoesOrdem[j][0] < vetPosicoesOrdem[i][0])
                std::swap(vetPosicoesOrdem[i], vetPosicoesOrdem[j]);
}

// Goes over the corrected block's exercises twice: the first pass collects sounds and slots while
// nothing has moved, the second slides items to the slots by rank. The slides let events run, so
// the window can go away meanwhile; vivo is tested before its members are used again.
void frmExercicios::Organize_Click()
{
    ModBD& bd = app_.bd;
    EstadoCorrecao& s = estadoCorrecao;
    QPointer<frmExercicios> vivo(this);
    // Read before DisableButtons, because acaba enables the buttons as a group and then has to
    // give these two their earlier state.
    const bool anterior = toolbarButtonEnabled(1);
    const bool proximo = toolbarButtonEnabled(4);
    s.TempClickBarra = true;
    DisableButtons();
    if (Organize)
        Organize->setEnabled(false);
    for (int i = 1; i <= objetos.ScrollBox1.UBound(); ++i)
        if (pel::ScrollBox* sb = objetos.ScrollBox1.at(i))
            sb->setEnabled(false);

    // Fewer than two OrdenacaoDestino controls selects the ordering layout, whose moving items are
    // OrdenacaoSimples; otherwise the OrdenacaoDestino items move.
    const bool ordenacao = objetos.OrdenacaoDestino.count() < 2;
    s.strModoCorrecaoAtual = ordenacao ? QStringLiteral("OR") : QStringLiteral("AC");
    const QString proprio = ordenacao ? QStringLiteral("OrdenacaoDestino") : QStringLiteral("OrdenacaoOrigem");
    const QString respostas = ordenacao ? QStringLiteral("OrdenacaoSimples") : QStringLiteral("OrdenacaoDestino");
    setToolbarButtonEnabled(8, false);
    AtualizaBarraExercicios();
    ObtemObjetoTela(respostas);

    QWidget* corrigido = elementoAtual();
    // Shared ending of the early exit and the finished layout. Its DoEvents can also destroy the
    // window, hence the test before the rest.
    auto acaba = [&] {
        CarregaVetAudResp();
        s.TempClickBarra = false;
        DoEvents();
        if (!vivo)
            return;
        for (int i = 1; i <= objetos.ScrollBox1.UBound(); ++i)
            if (pel::ScrollBox* sb = objetos.ScrollBox1.at(i)) {
                sb->setEnabled(true);
                sb->ControlsStatus();
            }
        s.correcoes.encerra();
        EnableButtons();
        setToolbarButtonEnabled(1, anterior);
        setToolbarButtonEnabled(4, proximo);
        if (app_.geral.strIdiomaLivro == u"ESP") {
            setToolbarButtonEnabled(21, false);
            setToolbarButtonEnabled(22, false);
        }
        setToolbarButtonEnabled(2, false);
        setToolbarButtonEnabled(3, false);
        if (bd.rsSecoesAluno && temLinha(bd.rsSecoes.get()))
            busca(*bd.rsSecoesAluno, "PrimaryKey", chave(*bd.rsSecoes, 3));
        for (int i = 1; i <= objetos.ScrollBox1.UBound(); ++i)
            if (pel::ScrollBox* sb = objetos.ScrollBox1.at(i)) {
                sb->LeConteudo(bd.intTelaAtual);
                sb->ReCaptureControls();
                sb->OrdenaZ();
            }
        AtualizaBarraExercicios();
    };
    if (!corrigido) {
        acaba();
        return;
    }

    // These five values name the block of the corrected item. The query's order by CodExercicio is
    // what lets an exercise's rank in the set stand for a slot's rank.
    QVariantList bloco;
    for (const char* campo : {"CodLicao", "CodSecao", "TipoSecao", "CodQuestao", "CodBloco"})
        bloco << le(corrigido, campo);
    auto exercicios = bd.dbLivro->OpenDynaset(
        QStringLiteral("SELECT * FROM Exercicios WHERE CodLicao = ? AND CodSecao = ? AND TipoSecao = ? AND "
                       "CodQuestao = ? AND CodBloco = ? ORDER BY CodLicao, CodSecao, TipoSecao, CodQuestao, "
                       "CodBloco, CodExercicio"),
        bloco);
    db::Recordset& epo = *bd.rsExerciciosPreenchemObjetos;
    db::Recordset& rpo = *bd.rsRespostasPreenchemObjetos;
    auto temErro = [&](const QVariantList& k6) {
        return clsCorrecao && clsCorrecao->TemErro(qint16(k6[0].toInt()), qint16(k6[1].toInt()), k6[2].toString(),
                                                   qint16(k6[3].toInt()), qint16(k6[4].toInt()),
                                                   qint16(k6[5].toInt()), 0);
    };
    auto somOrigem = [&](int indice, const QString& audio, bool refazer) {
        sons_->CarregaSomObjeto(QStringLiteral("OrdenacaoOrigem"), indice, audio, refazer, true);
        if (pel::OrdenacaoOrigem* o = objetos.OrdenacaoOrigem.at(indice)) {
            o->setTag(audio);
            o->setModoOperacao(0);
        }
    };

    // First pass: the items' audio and the slots, as the items stood.
    vetPosicoesOrdem = {{0, 0}};
    for (; !exercicios->Eof(); exercicios->MoveNext()) {
        const QVariantList k6 = chave(*exercicios, 6);
        const bool refazer = temErro(k6);
        const QString audioTexto = exercicios->text("AudioTextoIlustrativo").trimmed();
        // A hit also leaves epo on the link row, from which the object index is read below.
        const bool temProprio = busca(epo, "Index6", QVariantList(k6) << proprio);
        if (temProprio && !audioTexto.isEmpty())
            somOrigem(epo.intValue("IndiceObjeto"), audioTexto, refazer);
        // An exercise without an answer link adds no slot. The second pass skips the same
        // exercises, which keeps ranks and slots in step.
        if (!busca(rpo, "Index4", k6))
            continue;
        const int indice = rpo.intValue("IndiceObjeto");
        ControlArrayBase* itens = objetos.colecao(respostas);
        const bool temResposta = busca(*bd.rsRespostas, "PrimaryKey", chave(rpo, 7));
        const QString audioResposta = temResposta ? bd.rsRespostas->text("AudioResposta").trimmed() : QString();
        // When the exercise has no object of its own kind, its answer item takes the answer's
        // audio. Otherwise the illustrative text's audio goes first, and the answer's is used when
        // that is empty.
        if (!temProprio) {
            if (!audioResposta.isEmpty())
                if (QWidget* item = elementoDe(itens, indice))
                    poe(item, "Tag", audioResposta);
        } else if (!audioTexto.isEmpty()) {
            if (QWidget* alvo = objetos.OrdenacaoDestino.at(indice))
                poe(alvo, "Tag", audioTexto);
        } else if (!audioResposta.isEmpty()) {
            const int origem = epo.intValue("IndiceObjeto");
            somOrigem(origem, audioResposta, refazer);
            if (QWidget* alvo = objetos.OrdenacaoDestino.at(indice))
                poe(alvo, "Tag", audioResposta);
        }
        ObtemObjetoTela(respostas);
        // The pair is top then left, as the sort and the second pass expect, and must be read
        // before a slide changes it.
        if (auto* item = qobject_cast<ExtenderControl*>(elementoDe(itens, indice)))
            vetPosicoesOrdem.append(std::array<int, 2>{item->Top(), item->Left()});
    }
    // From here entry k is the k-th slot from the top, whichever exercise it was read from.
    OrdenaParesColunas();

    // Second pass: each exercise's item to its slot.
    int k = 0;
    for (exercicios->MoveFirst(); !exercicios->Eof() && vivo; exercicios->MoveNext()) {
        ++k;
        const QVariantList k6 = chave(*exercicios, 6);
        const bool temLink = busca(rpo, "Index4", k6);
        const bool refazer = temErro(k6);
        if (!temLink) {
            // Only linked exercises count in k: if the second of three has no link, the first
            // takes slot 1 and the third slot 2.
            --k;
            continue;
        }
        ExtenderControl* item = nullptr;
        int indice = 0;
        if (!ordenacao) {
            // The first item whose RightAnsw is this exercise's code moves; if there is none, the
            // item linked to the answer does.
            for (int j = 1; j <= objetos.contadores().intQtdOrdenacaoDestino && !item; ++j)
                if (pel::OrdenacaoDestino* d = objetos.OrdenacaoDestino.at(j); d && d->RightAnsw() == rpo.intValue("CodExercicio")) {
                    item = d;
                    indice = j;
                }
            if (!item) {
                indice = rpo.intValue("IndiceObjeto");
                item = objetos.OrdenacaoDestino.at(indice);
            }
        } else {
            const QString rotulo =
                FormataMascaraExercicio(exercicios->text("CodExercicio"), exercicios->text("Mascara"));
            // An empty label, or one that starts with a letter, counts as 0; the label "3" looks
            // for the item whose RightAnsw is 3.
            const int valor = rotulo.isEmpty() || rotulo.at(0).isLetter() ? 0 : int(val(rotulo));
            for (int j = 1; j <= objetos.contadores().intQtdOrdenacaoSimples && !item; ++j)
                if (pel::OrdenacaoSimples* o = objetos.OrdenacaoSimples.at(j); o && le(o, "RightAnsw").toInt() == valor) {
                    item = o;
                    indice = j;
                }
            if (!item) {
                // No item answers to this exercise's number: nothing moves into its slot.
                qWarning().noquote() << "Organize_Click: no ordering item holds number" << valor << "of exercise"
                                     << exercicios->intValue("CodExercicio");
                // Unlike the missing link above, k keeps its count here, so later exercises still
                // get their own slots.
                continue;
            }
        }
        if (!item || k >= vetPosicoesOrdem.size())
            continue;
        item->raise();
        const int t = item->Top(), x = item->Left();
        const int T = vetPosicoesOrdem[k][0], X = vetPosicoesOrdem[k][1];
        // The walk takes its direction from the end points and uses only the size of the step.
        // From top 100 to 400 the item passes 145, 190 and so on to 370, then lands on 400.
        if (t != T || x != X)
            PosicionaLabelDD(respostas, indice, t, x, T, X, t < T ? 45.0f : -45.0f, x > X ? -45.0f : 45.0f);
        if (!vivo)
            return;
        if (!ordenacao) {
            QString audio = exercicios->text("AudioTextoIlustrativo").trimmed();
            // The tag is the audio the first pass may have left on the item.
            if (audio.isEmpty())
                audio = item->Tag();
            if (indice <= objetos.contadores().intQtdOrdenacaoDestino && !audio.isEmpty())
                sons_->CarregaSomObjeto(respostas, indice, audio, refazer, false);
        } else {
            sons_->CarregaSomObjeto(respostas, indice, item->Tag(), refazer, true);
        }
    }
    if (vivo)
        acaba();
}

} // namespace pel
