// An answer shown over several answer boxes: the right option cut into the boxes' stretches,
// the boxes' texts joined for the correction, and a box's stretch of a stored key.
#include "player/AparenciaCorrigida.h"

#include "base/Wait.h"
#include "core/ModBD.h"
#include "correction/Correcao.h"
#include "correction/CorrecaoHost.h"
#include "player/ConsultasResposta.h"
#include "player/LinhasObjetos.h"
#include "player/ObjetosTela.h"
#include "correction/RespostaParticionada.h"

#include <QDebug>

namespace pel {

using namespace linhas;

namespace {

// The order lesson, section, kind, question, block, exercise, answer is the one chaveDaCaixa
// builds too; both lists go to consulta::linksResposta, so they must stay in step.
QVariantList chaveResposta(qint16 L, qint16 S, const QString& T, qint16 Q, qint16 B, qint16 E, qint16 R)
{
    return {L, S, T, Q, B, E, R};
}

// The content key (lesson to answer) an answer box carries.
QVariantList chaveDaCaixa(QWidget* caixa)
{
    QVariantList k;
    for (const char* campo : {"CodLicao", "CodSecao", "TipoSecao", "CodQuestao", "CodBloco", "CodExercicio",
                              "CodResposta"})
        k << le(caixa, campo);
    return k;
}

} // namespace

// Walks the answer's object links and fills each box found on the current screen that is not yet
// corrected, either with its own stretch of OpCerta or with the whole option. One box that cannot
// be filled does not stop the others.
void AparenciaCorrigida::CutOption(qint16 L, qint16 S, const QString& T, qint16 Q, qint16 B, qint16 E, qint16 R,
                              const QString& OpCerta)
{
    EstadoCorrecao& s = estado_;
    ModBD& bd = bd_;
    s.Action.clear();
    auto links = consulta::linksResposta(*bd.dbLivro, chaveResposta(L, S, T, Q, B, E, R));
    // The partial mark counts only when the student's answer cursor has a row; otherwise the
    // answer is taken as not partly right.
    const bool parcial = temLinha(bd.rsRespostasAluno.get()) && bd.rsRespostasAluno->boolValue("AcertoParcial");
    const int chances = correcao_ ? correcao_->intNumChances : 0;
    for (; !links->Eof(); links->MoveNext()) {
        auto objeto = consulta::objetoTela(*bd.dbLivro, bd.intTelaAtual, links->text("NomeObjeto"),
                                           links->intValue("IndiceObjeto"));
        if (consulta::vazia(*objeto)) {
            qWarning().noquote() << "CutOption: box" << links->text("NomeObjeto") << links->intValue("IndiceObjeto")
                                 << "is not on screen" << bd.intTelaAtual;
            continue;
        }
        pel::ConteudoResposta* caixa = objetos_.ConteudoResposta.at(objeto->intValue("IndiceObjeto"));
        if (!caixa)
            continue;
        // Done ahead of the Corrigido test, so an MS or MC box is tagged even when it was
        // corrected earlier and its text is left alone.
        const QString modo = caixa->ModoCorrecao();
        if (modo == u"MS" || modo == u"MC")
            caixa->setTag(QStringLiteral("OK"));
        if (caixa->Corrigido())
            continue;
        // MaxLen is used here as the stretch's end position, not as a length. With Start 4 and
        // MaxLen 7 the box gets the stretch from 4 to 7; a zero in either one gives it the whole
        // option.
        const int start = objeto->intValue("Start");
        const int fim = objeto->intValue("MaxLen");
        const bool comTrecho = start != 0 && fim != 0;
        const int resultado =
            particao::resultadoCaixa(modo, s.Aborted, comTrecho, s.blnCorrigindo(), chances, parcial);
        if (comTrecho) {
            // This only reports the odd stretch; the box is still filled with what
            // particao::trecho returns.
            if (fim > OpCerta.size() || start > fim)
                qWarning().noquote() << "CutOption: stretch" << start << "to" << fim << "of box"
                                     << objeto->intValue("IndiceObjeto") << "lies outside the option" << OpCerta;
            caixa->setResultadoCorrecao(resultado);
            // The limit is the length of the whole option, even though the box receives just a
            // stretch of it.
            caixa->setMaxLength(int(OpCerta.size()));
            caixa->setText(particao::trecho(OpCerta, start, fim));
        } else {
            caixa->setMaxLength(int(OpCerta.size()));
            caixa->setText(OpCerta);
            caixa->setResultadoCorrecao(resultado);
        }
    }
    // Pending events are handled here, so other handlers may run before the caller goes on.
    doEvents();
}

// Joins the boxes' current texts in link order, with the separator derived from the option
// pOpCerta.
QString AparenciaCorrigida::MontaRespParticionada(qint16 L, qint16 S, const QString& T, qint16 Q, qint16 B, qint16 E,
                                             qint16 R, const QString& pOpCerta)
{
    ModBD& bd = bd_;
    estado_.Action.clear();
    const QString separador = particao::separadorDe(pOpCerta);
    auto links = consulta::linksResposta(*bd.dbLivro, chaveResposta(L, S, T, Q, B, E, R));
    QStringList textos;
    for (; !links->Eof(); links->MoveNext()) {
        pel::ConteudoResposta* caixa = objetos_.ConteudoResposta.at(links->intValue("IndiceObjeto"));
        // A missing box adds an empty text, so the later texts keep their positions in the joined
        // answer.
        textos << (caixa ? caixa->Text() : QString());
    }
    if (textos.size() > 1 && separador.isEmpty())
        qWarning().noquote() << "MontaRespParticionada: the option" << pOpCerta
                             << "holds no separator; its boxes are joined by a blank";
    // Joined before doEvents, so whatever the events do to the boxes cannot change the returned
    // text.
    const QString r = particao::junta(textos, separador);
    doEvents();
    return r;
}

// Finds the next empty, uncorrected box of the answer that box Index belongs to; 0 when there is
// none, or when Index has no box or no link.
int AparenciaCorrigida::CaixaVaziaDaResposta(int Index)
{
    pel::ConteudoResposta* caixa = objetos_.ConteudoResposta.at(Index);
    if (!caixa)
        return 0;
    const QVariantList k = chaveDaCaixa(caixa);
    QList<int> caixas;
    for (auto links = consulta::linksResposta(*bd_.dbLivro, k); !links->Eof(); links->MoveNext())
        caixas << links->intValue("IndiceObjeto");
    const qsizetype aqui = caixas.indexOf(Index);
    if (aqui < 0)
        return 0;
    // Goes round the list once, starting after Index. With boxes 4, 5, 6 and Index 5 it tries 6,
    // then 4, and never 5 itself; an answer with a single box skips the loop.
    for (qsizetype passo = 1; passo < caixas.size(); ++passo) {
        const int i = caixas.at((aqui + passo) % caixas.size());
        pel::ConteudoResposta* outra = objetos_.ConteudoResposta.at(i);
        if (outra && !outra->Corrigido() && outra->Text().trimmed().isEmpty())
            return i;
    }
    return 0;
}

// The box's place among its answer's links, counted from 0, picks its piece of the key Gabarito.
// The box is looked up in the estado_.objControleAtual array; without it the result is empty.
QString AparenciaCorrigida::TrechoGabaritoLacuna(const QString& Gabarito, int IndiceObjeto)
{
    QWidget* caixa = elementoDe(estado_.objControleAtual, IndiceObjeto);
    if (!caixa)
        return {};
    const QVariantList k = chaveDaCaixa(caixa);
    auto links = consulta::linksResposta(*bd_.dbLivro, k, true);
    int rank = 0;
    bool achou = false;
    // The break skips the increment, so rank stays at the matching link: the third link gives rank
    // 2.
    for (; !links->Eof(); links->MoveNext(), ++rank)
        if (links->intValue("IndiceObjeto") == IndiceObjeto) {
            achou = true;
            break;
        }
    bool falta = false;
    const QString pedaco = achou ? particao::pedacoGabarito(Gabarito, rank, &falta) : QString();
    if (!achou || falta)
        qWarning().noquote() << "TrechoGabaritoLacuna: box" << IndiceObjeto << "has no stretch in the key" << Gabarito;
    return pedaco;
}

} // namespace pel
