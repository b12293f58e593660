// Wrong words beside their gaps: a wrong dropped word leaves its gap as a struck-through copy
// that rises to rest above it, a second one beside the first; the animated move they use, which
// also lays out the ordering items; and the word bank's strike-out of an answer's word.
#include "player/frmExercicios.h"

#include "core/App.h"
#include "items/ItemFont.h"
#include "player/ConsultasResposta.h"
#include "player/LinhasObjetos.h"

#include <QDebug>

#include <cstdlib>

namespace pel {

using namespace linhas;

namespace {

// The screen's objects a label may stand over, without the rows that make no movable control.
std::unique_ptr<db::Recordset> objetosSobLabel(db::Database& livro, int tela, bool semMolduras)
{
    QString sql = QStringLiteral("SELECT * FROM Objetos WHERE CodTela = ? AND NomeObjeto <> 'Mensagem' AND "
                                 "NomeObjeto <> 'FrmMontador' AND NomeObjeto <> 'Check' AND NomeObjeto <> 'Check1'");
    if (semMolduras)
        sql += QStringLiteral(" AND NomeObjeto <> 'ScrollBox1' AND NomeObjeto <> 'Linha'");
    // The order matters to PosicaoLivreLabel, where the first object that passes its tests decides
    // the position.
    return livro.OpenDynaset(sql + QStringLiteral(" ORDER BY CodTela, IndiceObjeto"), {tela});
}

ExtenderControl* controle(QWidget* w) { return qobject_cast<ExtenderControl*>(w); }

// One coordinate walked from a to b in steps of |passo|, letting events run; the control ends on b.
template <class Mover>
void caminha(int a, int b, float passo, Mover&& move, frmExercicios& p)
{
    // The direction comes from a and b, not from the sign of passo, and the step is at least 1 so
    // that the loop ends even for a passo below 1. From 100 to 75 with -10 the stops are 100, 90,
    // 80, and the last move gives 75.
    const int s = std::max(1, int(std::abs(passo))) * (b < a ? -1 : 1);
    for (int v = a; s < 0 ? v >= b : v <= b; v += s) {
        move(v);
        p.DoEvents();
    }
    move(b);
}

} // namespace

// Walks the vertical first and then the horizontal, starting from the coordinates given rather
// than from where the control stands. An axis whose two ends are equal is not walked. The control
// is held by a QPointer because the events run between steps may delete it.
void frmExercicios::PosicionaLabelDD(const QString& nome, int indice, int topo0, int esquerda0, int topo1,
                                     int esquerda1, float passoV, float passoH)
{
    QPointer<ExtenderControl> c = controle(elementoDe(objetos.colecao(nome), indice));
    if (!c)
        return;
    if (topo0 != topo1)
        caminha(topo0, topo1, passoV, [&](int y) { if (c) c->Move(c->Left(), y); }, *this);
    if (c && esquerda0 != esquerda1)
        caminha(esquerda0, esquerda1, passoH, [&](int x) { if (c) c->Move(x, c->Top()); }, *this);
    // The marks stay in front of the labels.
    for (int i = 1; i <= objetos.Check.UBound(); ++i) {
        ObjCheck* marca = objetos.Check.at(i);
        if (!marca)
            continue;
        if (marca->Caption().isEmpty() || SpreadCapturado(QStringLiteral("Check"), i) != 0) {
            marca->Refresh();
        } else {
            marca->hide();
            marca->show();
        }
    }
}

// Finds the gap through elementoAtual, so the gap must be the current object and still hold the
// wrong word when this runs. The strike-out is set on a copy of the gap's font, which leaves the
// gap's own font as it was.
void frmExercicios::CopiaRespostaLabelDD(int indice)
{
    MovLabel* rotulo = objetos.LabelDD.at(indice);
    QWidget* lacuna = elementoAtual();
    auto* gap = controle(lacuna);
    if (!rotulo || !gap)
        return;
    auto* fonte = qobject_cast<ItemFont*>(rotulo->fontObject());
    if (auto* deLacuna = qobject_cast<ItemFont*>(qvariant_cast<QObject*>(le(lacuna, "Font"))); fonte && deLacuna) {
        QFont f = deLacuna->font();
        f.setStrikeOut(true);
        fonte->setFont(f);
    } else if (fonte) {
        fonte->setStrikethrough(true);
    }
    rotulo->setBackColor(quint32(le(lacuna, "BackColor").toLongLong()));
    const bool caixa = estadoCorrecao.objControleAtual == &objetos.ConteudoResposta;
    rotulo->setTexto(le(lacuna, caixa ? "Text" : "Texto").toString());
    rotulo->Move(gap->Left() - 10, gap->Top());
}

// Rebuilds vetObjetosSobLabel with the name and index of the objects whose rectangles meet the
// label's, filling entries 1 to 99. Objects are compared only when they and the label are both in
// a scroll box or both outside one.
void frmExercicios::ListaObjetosSobLabel(ControlArray<pel::MovLabel>& rotulos, int indice)
{
    vetObjetosSobLabel = {};
    MovLabel* r = rotulos.at(indice);
    if (!r)
        return;
    const bool rotuloNaCaixa = SpreadCapturado(rotulos.name(), indice) != 0;
    auto objetos = objetosSobLabel(*app_.bd.dbLivro, app_.bd.intTelaAtual, false);
    int livre = 1;
    for (; !objetos->Eof() && livre <= 99; objetos->MoveNext()) {
        const QString nome = objetos->text("NomeObjeto");
        const int i = objetos->intValue("IndiceObjeto");
        ExtenderControl* o = controle(elementoDe(this->objetos.colecao(nome), i));
        if (!o || (SpreadCapturado(nome, i) != 0) != rotuloNaCaixa)
            continue;
        // Touching edges count as meeting: a label at left 100 with width 50 meets an object that
        // starts at left 150.
        if (o->Left() <= r->Left() + r->Width() && o->Left() + o->Width() >= r->Left() && o->Top() <= r->Top() + r->Height()
            && o->Top() + o->Height() >= r->Top())
            vetObjetosSobLabel[livre++] = {nome, QString::number(i)};
    }
}

// Gives the left at which the label can rest, starting from the one proposed and never below 0. It
// reads the list ListaObjetosSobLabel built, so that must run first; objects on the list are
// passed over, as is the answer's own object.
int frmExercicios::PosicaoLivreLabel(ControlArray<pel::MovLabel>& rotulos, int indice, int esquerda)
{
    MovLabel* r = rotulos.at(indice);
    auto* gap = controle(elementoAtual());
    if (!r || !gap)
        return std::max(0, esquerda);
    const bool rotuloNaCaixa = SpreadCapturado(rotulos.name(), indice) != 0;
    db::Recordset& proprio = *app_.bd.rsRespostasPreenchemObjetos;
    const bool temProprio = temLinha(&proprio);
    auto objetos = objetosSobLabel(*app_.bd.dbLivro, app_.bd.intTelaAtual, true);
    for (; !objetos->Eof(); objetos->MoveNext()) {
        const QString nome = objetos->text("NomeObjeto");
        const int i = objetos->intValue("IndiceObjeto");
        if (temProprio && nome == proprio.text("NomeObjeto") && i == proprio.intValue("IndiceObjeto"))
            continue;
        ExtenderControl* o = controle(elementoDe(this->objetos.colecao(nome), i));
        if (!o || (SpreadCapturado(nome, i) != 0) != rotuloNaCaixa)
            continue;
        const int fundo = o->Top() + o->Height();
        // An object shares the label's row when its top or its bottom falls within the label's
        // height: for a label from 200 to 230, an object from 190 to 210 counts by its bottom.
        const bool naLinha = (o->Top() >= r->Top() && o->Top() <= r->Top() + r->Height())
                             || (fundo > r->Top() && fundo <= r->Top() + r->Height());
        if (o->Left() > r->Left() + r->Width() || !naLinha)
            continue;
        bool listado = false;
        for (int k = 1; k <= 99 && !listado; ++k)
            listado = vetObjetosSobLabel[k][0] == nome && vetObjetosSobLabel[k][1] == QString::number(i);
        if (listado)
            continue;
        // Two label widths must fit before the gap, or the label goes 60 past the object's right
        // edge. With esquerda 100, width 80 and the gap at 240, 260 is too far, so an object at
        // left 20 with width 30 gives 110.
        if (esquerda + 2 * r->Width() > gap->Left())
            esquerda = o->Left() + o->Width() + 60;
        break;
    }
    return std::max(0, esquerda);
}

// The gap is taken from estadoCorrecao, not from the argument, and kept in locals so that
// voltaALacuna can make it current again. A first word rises above the gap and empties it; for a
// second word the first label slides left to make room.
void frmExercicios::MoveWrongAnswer(int)
{
    ControlArrayBase* arrayLacuna = estadoCorrecao.objControleAtual;
    const int indiceLacuna = estadoCorrecao.intIndiceObjeto;
    ExtenderControl* gap = controle(elementoDe(arrayLacuna, indiceLacuna));
    if (!gap)
        return;
    const QString nomeLacuna = arrayLacuna->name();
    const int n = objetos.LabelDD.count();
    MovLabel* rotulo = objetos.LabelDD.Load(n);
    if (ObjCheck* marca = objetos.Check.at(indiceLacuna); marca && !marca->Caption().isEmpty())
        return;
    rotulo->setTag(nomeLacuna + QStringLiteral("\\") + QString::number(indiceLacuna));

    auto& vet = m.vetLabelsDD;
    int linha = 0;
    bool segundo = false;
    // A row holds the gap's index, its first label and its second label. A row that already has a
    // first label makes this word the second.
    for (int r = 1; r <= kMaxSombras && !linha; ++r)
        if (vet[r][0] == indiceLacuna && vet[r][1] != 0) {
            vet[r][2] = n;
            linha = r;
            segundo = true;
        }
    // Otherwise the first free row, marked by index 0, is taken for the gap.
    for (int r = 1; r <= kMaxSombras && !linha; ++r)
        if (vet[r][0] == 0) {
            vet[r][0] = indiceLacuna;
            vet[r][1] = n;
            linha = r;
        }
    if (!linha)
        qWarning().noquote() << "MoveWrongAnswer: more than" << kMaxSombras
                             << "gaps hold wrong words; the word of gap" << indiceLacuna << "is not kept beside it";

    if (const qint16 caixa = SpreadCapturado(nomeLacuna, indiceLacuna); caixa != 0)
        if (pel::ScrollBox* sb = objetos.ScrollBox1.at(caixa)) {
            sb->CatchMe(QStringLiteral("LabelDD"), qint16(n));
            sb->CaptureMe(QStringLiteral("LabelDD"), qint16(n));
        }
    rotulo->Move(gap->Left() - 10, gap->Top());
    rotulo->raise();
    const bool restaurando = respostasGuardadas.blnCarregandoResposta();
    // The resting top is 30 above the gap by a whole gap height: a gap at top 400 with height 40
    // gives 330.
    const int repouso = gap->Top() - gap->Height() - 30;
    QPointer<frmExercicios> vivo(this);

    auto voltaALacuna = [&] {
        estadoCorrecao.objControleAtual = arrayLacuna;
        estadoCorrecao.intIndiceObjeto = indiceLacuna;
    };
    if (segundo && linha) {
        MovLabel* primeiro = objetos.LabelDD.at(vet[linha][1]);
        if (primeiro) {
            if (restaurando)
                primeiro->hide();
            // The new label already stands over the gap, so this lists what lies there for the
            // search on the next line to ignore.
            ListaObjetosSobLabel(objetos.LabelDD, n);
            const int alvo = PosicaoLivreLabel(objetos.LabelDD, vet[linha][1], primeiro->Left() - primeiro->Width() - 60);
            voltaALacuna();
            PosicionaLabelDD(QStringLiteral("LabelDD"), vet[linha][1], primeiro->Top(), primeiro->Left(),
                             primeiro->Top(), alvo, -10, -10);
            if (!vivo)
                return;
            if (restaurando)
                primeiro->show();
        }
        CopiaRespostaLabelDD(n);
        if (!restaurando)
            rotulo->show();
        // If the first label went from 300 to 160 with width 80, the second comes to rest at 160 +
        // 80 + 60 = 300, where the first one stood.
        const int destino = primeiro ? primeiro->Left() + primeiro->Width() + 60 : rotulo->Left();
        PosicionaLabelDD(QStringLiteral("LabelDD"), n, gap->Top(), gap->Left(), repouso, destino, -10, -10);
        return;
    }
    // The word must be copied before the gap is emptied below.
    CopiaRespostaLabelDD(n);
    if (!restaurando)
        rotulo->show();
    if (estadoCorrecao.objControleAtual == &objetos.ConteudoResposta)
        setMember(gap, QStringLiteral("Text"), QString());
    else
        setMember(gap, QStringLiteral("Texto"), QString());
    voltaALacuna();
    // Both lefts are equal, so the label only rises: with the gap at top 400 and height 40, from
    // 380 to 330.
    PosicionaLabelDD(QStringLiteral("LabelDD"), n, gap->Top() - 20, rotulo->Left(), repouso, rotulo->Left(), -10, -10);
}

// Follows the key from the associated word to the option's link row and on to the word's control,
// which gets pblnRisca. A step that finds nothing ends the call with no change to the word.
void frmExercicios::RiscaPalavraBM(qint16 L, qint16 S, const QString& T, qint16 Q, qint16 B, qint16 E, qint16 R,
                                   bool pblnRisca)
{
    ModBD& bd = app_.bd;
    db::Recordset& associadas = *bd.rsPalavrasAssociadas;
    if (!busca(associadas, "Index1", {L, S, T, Q, B, E, R, true}))
        return;
    db::Recordset& ope = *bd.rsOpcoesPreenchemObjetos;
    if (!busca(ope, "Index7", chave(associadas, 8)))
        return;
    if (pel::DragDropOrigem* palavra = objetos.DragDropOrigem.at(ope.intValue("IndiceObjeto")))
        palavra->RiscaObjeto(pblnRisca);
}

} // namespace pel
