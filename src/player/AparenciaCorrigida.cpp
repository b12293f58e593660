// The corrected look of the items: the gap lines locked while one is typed or corrected, a
// choice closed after its last wrong try (its options marked and closed, the right option shown
// in the follow-up boxes), the matching sources back to their plain colours, and the items of an
// example exercise shown answered and closed.
#include "player/AparenciaCorrigida.h"

#include "core/ModBD.h"
#include "correction/CorrecaoHost.h"
#include "player/ConsultasResposta.h"
#include "player/LinhasObjetos.h"
#include "player/ObjetosTela.h"
#include "correction/RespostaParticionada.h"

#include <QDebug>

namespace pel {

using namespace linhas;

// Only references are kept, so all four must outlive this object. The correction is held as a
// reference to the owner's unique_ptr, not to the object in it, so a correction replaced or
// dropped later is seen here at the next use.
AparenciaCorrigida::AparenciaCorrigida(ModBD& bd, EstadoCorrecao& estado, ObjetosTela& objetos,
                                       const std::unique_ptr<Correcao>& correcao)
    : bd_(bd), estado_(estado), objetos_(objetos), correcao_(correcao)
{
}

// Changes state shared with the rest of the player: after this call objControleAtual may no longer
// be the collection of the chosen option. DisableClick and DisableType therefore look up the
// chosen control before they call it.
void AparenciaCorrigida::ObtemObjetoTela(const QString& nome)
{
    estado_.objControleAtual = objetos_.colecaoDeObjeto(nome);
}

void AparenciaCorrigida::LockLacunasTrac(bool pStat, int pInd)
{
    for (int i = 1; i <= objetos_.contadores().intQtdTracejado; ++i) {
        pel::Tracejado* t = objetos_.Tracejado.at(i);
        if (!t || t->Corrigido())
            continue;
        if (pInd != 0) {
            if (i != pInd)
                t->setEnabled(!pStat);
        } else if (!estado_.blnCorrecaoEmCurso || i == estado_.intIndiceObjeto) {
            // While a correction runs only the line being corrected changes.
            t->setEnabled(!pStat);
        }
    }
}

namespace {

// The link row of the option among the answer's option links; false when it is not there.
bool achaLinkOpcao(db::Recordset& links, int codOpcao)
{
    // The empty case is answered before MoveFirst. On success the recordset stays on the matching
    // row, from which the callers read NomeObjeto and IndiceObjeto; a failed search leaves it at
    // the end.
    if (consulta::vazia(links))
        return false;
    for (links.MoveFirst(); !links.Eof(); links.MoveNext())
        if (links.intValue("CodOpcao") == codOpcao)
            return true;
    return false;
}

} // namespace

// Needs objControleAtual still on the collection of the chosen option and rsRespostas on its
// answer. The wrong mark is given before the right option is searched, so it stands even when the
// search or the link lookup fails.
void AparenciaCorrigida::DisableClick(int SelOption)
{
    ModBD& bd = bd_;
    QWidget* escolhida = elementoDe(estado_.objControleAtual, SelOption);
    auto links = consulta::linksOpcoes(*bd.dbLivro, chave(*bd.rsRespostas, 7));
    if (escolhida)
        callMember(escolhida, QStringLiteral("CheckWrong"));
    if (!busca(*bd.rsOpcoes, "Index2", chave(*bd.rsRespostas, 7) << true))
        return;
    if (!achaLinkOpcao(*links, bd.rsOpcoes->intValue("CodOpcao"))) {
        qWarning().noquote() << "DisableClick: the right option" << bd.rsOpcoes->intValue("CodOpcao")
                             << "has no control on the screen";
        return;
    }
    ObtemObjetoTela(links->text("NomeObjeto"));
    if (QWidget* certa = elementoDe(estado_.objControleAtual, links->intValue("IndiceObjeto"))) {
        callMember(certa, QStringLiteral("CheckNull"));
        poe(certa, "Tag", QStringLiteral("C"));
    }
}

// Unlike DisableClick it does not search for the right option: rsOpcoes must already stand on it.
// Without a current row there the options are still closed, but none is marked right and no text
// is cut.
void AparenciaCorrigida::DisableType(const QString&, int, int SelOption)
{
    ModBD& bd = bd_;
    EstadoCorrecao& s = estado_;
    QWidget* escolhida = elementoDe(s.objControleAtual, SelOption);
    // Read before objControleAtual moves to the right option. A missing control gives an empty
    // kind, which is not MS, so the text is still cut into the boxes.
    const QString modoEscolhida = escolhida ? le(escolhida, "ModoCorrecao").toString() : QString();
    auto links = consulta::linksOpcoes(*bd.dbLivro, chave(*bd.rsRespostasPreenchemObjetos, 7));

    if (escolhida && !s.Aborted && (modoEscolhida == u"MS" || !telaNova_))
        callMember(escolhida, QStringLiteral("CheckWrong"));

    const bool temCerta = temLinha(bd.rsOpcoes.get());
    const QString certa = temCerta ? bd.rsOpcoes->text("ConteudoOpcao") : QString();
    if (temCerta) {
        if (achaLinkOpcao(*links, bd.rsOpcoes->intValue("CodOpcao"))) {
            ObtemObjetoTela(links->text("NomeObjeto"));
            if (QWidget* o = elementoDe(s.objControleAtual, links->intValue("IndiceObjeto"))) {
                callMember(o, certa == s.strRespostaDigitada ? QStringLiteral("CheckRight") : QStringLiteral("CheckNull"));
                poe(o, "Tag", QStringLiteral("C"));
            }
        } else {
            qWarning().noquote() << "DisableType: the right option" << bd.rsOpcoes->intValue("CodOpcao")
                                 << "has no control on the screen";
        }
    }
    if (consulta::vazia(*links))
        return;
    for (links->MoveFirst(); !links->Eof(); links->MoveNext())
        if (QWidget* o = elementoDe(objetos_.colecao(links->text("NomeObjeto")), links->intValue("IndiceObjeto"))) {
            poe(o, "Checked", true);
            poe(o, "Tag", QStringLiteral("C"));
        }
    if (modoEscolhida != u"MS" && temCerta) {
        // The loop above left the links at the end, so a row must be made current again before its
        // key is read. The rows were all selected by the same seven answer fields, so the first
        // serves; k[0] to k[6] go to L, S, T, Q, B, E and R in that order.
        links->MoveFirst();
        const QVariantList k = chave(*links, 7);
        CutOption(qint16(k[0].toInt()), qint16(k[1].toInt()), k[2].toString(), qint16(k[3].toInt()),
                  qint16(k[4].toInt()), qint16(k[5].toInt()), qint16(k[6].toInt()), certa);
    }
}

void AparenciaCorrigida::ResetaOrdenacaoOrigem()
{
    ModBD& bd = bd_;
    db::Recordset& epo = *bd.rsExerciciosPreenchemObjetos;
    const QVariantList questao = chave(*bd.rsQuestoes, 4);
    // Moves the shared cursors of rsExerciciosPreenchemObjetos and rsExercicios. The walk relies
    // on Index5 keeping the rows of one question and screen together: it ends at the first row of
    // another.
    if (!busca(epo, "Index5", QVariantList(questao) << bd.intTelaAtual))
        return;
    auto mesmaQuestao = [&] {
        const QVariantList k = chave(epo, 4);
        for (int i = 0; i < 4; ++i)
            if (k[i].toString().compare(questao[i].toString(), Qt::CaseInsensitive) != 0)
                return false;
        return true;
    };
    for (; !epo.Eof() && mesmaQuestao() && epo.intValue("CodTela") == bd.intTelaAtual; epo.MoveNext()) {
        if (!busca(*bd.rsExercicios, "PrimaryKey", chave(epo, 6)) || bd.rsExercicios->boolValue("IndicaExemplo"))
            continue;
        if (pel::OrdenacaoOrigem* o = objetos_.OrdenacaoOrigem.at(epo.intValue("IndiceObjeto")))
            o->ResetColor();
    }
}

// ---- Example exercises ---------------------------------------------------------------------

namespace {

// Whether the lesson exercise of that key exists and is an example.
bool exemplo(db::Recordset& exercicios, const QVariantList& k6)
{
    // Leaves the exercise row current, and the mask of an OrdenacaoDestino item is later read from
    // it.
    return busca(exercicios, "PrimaryKey", k6) && exercicios.boolValue("IndicaExemplo");
}

} // namespace

void AparenciaCorrigida::PreencheExemplo()
{
    ModBD& bd = bd_;
    if (!temLinha(bd.rsObjetos.get()))
        return;
    const QString nome = bd.rsObjetos->text("NomeObjeto");
    const int indice = bd.rsObjetos->intValue("IndiceObjeto");
    const QVariantList objeto = {bd.intTelaAtual, nome, indice};
    // The control comes from objControleAtual and intIndiceObjeto, not from the row, so the caller
    // must have set both to this row.
    QWidget* item = elementoDe(estado_.objControleAtual, estado_.intIndiceObjeto);
    // The lookups run on copies: the builder and the view refresh go on from the shared cursors.
    auto ope_ = bd.rsOpcoesPreenchemObjetos->Clone();
    auto rpo_ = bd.rsRespostasPreenchemObjetos->Clone();
    auto epo_ = bd.rsExerciciosPreenchemObjetos->Clone();
    auto exercicios = bd.rsExercicios->Clone();
    auto opcoes = bd.rsOpcoes->Clone();

    if (nome == u"MultiplaEscolha") {
        db::Recordset& ope = *ope_;
        if (!busca(ope, "Index2", objeto) || !exemplo(*exercicios, chave(ope, 6)))
            return;
        const QVariantList k7 = chave(ope, 7);
        // The option that fills this control must be a right one.
        if (!busca(*opcoes, "PrimaryKey", chave(ope, 8)) || !opcoes->boolValue("StatusOpcao"))
            return;
        db::Recordset& rpo = *rpo_;
        const bool temCaixa = busca(rpo, "Index7", QVariantList(k7) << bd.intTelaAtual);
        // Moves the copy from this control's own option to the right option found for the answer.
        // The two can differ when several options are right, hence the text comparison further
        // down: an equal text is marked right, another is only closed.
        if (!busca(*opcoes, "Index2", QVariantList(k7) << true))
            return;
        const QString certa = opcoes->text("ConteudoOpcao");
        if (temCaixa) {
            const QString caixa = rpo.text("NomeObjeto");
            const int i = rpo.intValue("IndiceObjeto");
            if (caixa == u"ConteudoResposta") {
                if (pel::ConteudoResposta* c = objetos_.ConteudoResposta.at(i)) {
                    estado_.Action.clear();
                    c->setText(certa);
                    poe(c, "ForeColor", 0xFF0000u);
                }
            } else if (caixa == u"Tracejado") {
                if (pel::Tracejado* t = objetos_.Tracejado.at(i)) {
                    poe(t, "Texto", certa);
                    poe(t, "ForeColor", 0xFF0000u);
                }
            }
        }
        if (pel::MultiplaEscolha* o = objetos_.MultiplaEscolha.at(indice)) {
            if (o->Texto() == certa)
                o->CheckRight();
            else
                o->setCorrigido(true);
        }
        return;
    }

    if (nome == u"TrueFalse" || nome == u"OrdenacaoSimples" || nome == u"OrdenacaoDestino") {
        db::Recordset& rpo = *rpo_;
        if (!item || !busca(rpo, "Index2", objeto) || !exemplo(*exercicios, chave(rpo, 6)))
            return;
        if (!busca(*opcoes, "Index2", chave(rpo, 7) << true))
            return;
        const QString certa = opcoes->text("ConteudoOpcao");
        if (nome == u"TrueFalse") {
            estado_.Action.clear();
            poe(item, "Default", certa);
        } else if (nome == u"OrdenacaoSimples") {
            estado_.Action.clear();
            poe(item, "RightAnsw", certa);
        } else {
            const QString mascara = exercicios->text("Mascara");
            // RightAnsw is set for these four masks, a single blank among them. With another mask
            // it stays as it was, yet the item is still inverted, shown as an example and closed.
            if (mascara == u"arabico" || mascara == u" " || mascara == u"alfamaiusc" || mascara == u"alfaminusc")
                poe(item, "RightAnsw", particao::ValorMascara(certa, certa, mascara));
            callMember(item, QStringLiteral("InvertLabelColor"));
        }
        callMember(item, QStringLiteral("CheckExample"));
        poe(item, "Corrigido", true);
        return;
    }

    if (nome == u"OrdenacaoOrigem") {
        db::Recordset& epo = *epo_;
        // ResetaOrdenacaoOrigem passes over example exercises, so it does not take this look away
        // again.
        if (item && busca(epo, "Index3", objeto) && exemplo(*exercicios, chave(epo, 6)))
            callMember(item, QStringLiteral("CheckExample"));
    }
}

} // namespace pel
