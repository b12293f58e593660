// The exercise player's stacking order: which of the many controls laid on one surface lies in
// front (items over their frames, marks over their gaps, numbers over their statements), the
// shadows under shadowed objects, and the places of the objects a scroll box holds.
#include "player/frmExercicios.h"

#include "player/LinhasObjetos.h"
#include "base/Wait.h"
#include "core/App.h"

#include <QPointer>
#include <QSet>

namespace pel {

using namespace linhas;

namespace {

// A mark with a caption lies in front of its item, one without behind it.
void ordenaMarca(ObjCheck* marca)
{
    // Callers pass whatever the collection returns, so an index without a mark arrives as null.
    if (!marca)
        return;
    if (marca->Caption().isEmpty())
        marca->lower();
    else
        marca->raise();
}

// Whether two rectangles overlap or touch.
bool tocam(const QRect& a, const QRect& b)
{
    // Edges count as contact. With a at x 0 and 10 wide, b at x 10 touches it and b at x 11 does
    // not. The sum x + width is used because QRect::right() lies one less.
    return a.x() + a.width() >= b.x() && a.x() <= b.x() + b.width() && a.y() + a.height() >= b.y()
        && a.y() <= b.y() + b.height();
}

} // namespace

// Gives the name of the collection holding an item's number label under the same index. Kinds
// without a number give an empty string, which must be tested before the result goes to colecao
// and is dereferenced.
QString frmExercicios::rotuloNumero(const QString& nome)
{
    static const QHash<QString, QString> rotulos = {
        {"EnunciadoQuestao", "NumeroQuestao"}, {"TextoExercicio", "NumeroExercicio"},
        {"EnunciadoBloco", "NumeroBloco"},     {"DragDropOrigem", "NumeroDD"},
        {"OrdenacaoOrigem", "NumeroOrdOrigem"}, {"OrdenacaoSimples", "NumeroOrdSimples"},
        {"TrueFalse", "NumeroTrueFalse"},       {"MultiplaEscolha", "NumeroME"}};
    return rotulos.value(nome);
}

// Visits the loaded, non-empty number labels of blocks and items. NumeroQuestao and
// NumeroExercicio are left out, so a caller that needs them handles them itself.
void frmExercicios::numerosDeItens(const std::function<void(FxRText*)>& visita)
{
    // The choices' bound comes from estadoCorrecao because ContadoresTela has no counter for them.
    const ContadoresTela& c = objetos.contadores();
    const std::pair<ControlArray<FxRText>*, int> numeros[] = {
        {&objetos.NumeroBloco, c.intQtdEnunciadoBloco},     {&objetos.NumeroDD, c.intQtdDragDropOrigem},
        {&objetos.NumeroME, estadoCorrecao.intQtdMultiplaEscolha}, {&objetos.NumeroTrueFalse, c.intQtdTrueFalse},
        {&objetos.NumeroOrdOrigem, c.intQtdOrdenacaoOrigem}, {&objetos.NumeroOrdSimples, c.intQtdOrdenacaoSimples}};
    for (const auto& [rotulos, ate] : numeros)
        for (int i = 1; i <= ate; ++i)
            if (FxRText* n = rotulos->at(i); n && !n->Caption().isEmpty())
                visita(n);
}

// Reads the marked objects in one query, so that callers can test many items without going back to
// the database. Names are matched exactly as the rows spell them.
QSet<QPair<QString, int>> frmExercicios::objetosComAcerto(int tela) const
{
    // The objects of the screen that carry a mark when corrected.
    QSet<QPair<QString, int>> comAcerto;
    auto rs = app_.bd.dbLivro->OpenDynaset(
        QStringLiteral("SELECT NomeObjeto, IndiceObjeto FROM Objetos WHERE CodTela = ? AND Acerto <> 0"), {tela});
    for (; !rs->Eof(); rs->MoveNext())
        comAcerto.insert({rs->text("NomeObjeto"), rs->intValue("IndiceObjeto")});
    return comAcerto;
}

bool frmExercicios::telaSegue(const QPointer<frmExercicios>& vivo, int tela)
{
    // The null test has to come first, as the other two read through the pointer. The answer is
    // true while the window lives, its form is still the active one and the screen has not
    // changed.
    return !vivo.isNull() && vivo->strFormAtivo() == formAtivo() && vivo->app_.bd.intTelaAtual == tela;
}

// Repaints and restacks the screen in a fixed order: numbers, message lines and virtual labels,
// then the gaps with their marks. Later raises win, so moving a step changes what covers what.
void frmExercicios::RefreshObjetos()
{
    // Remembered before events are processed, to be compared with the current screen afterwards.
    const int t = app_.bd.intTelaAtual;
    // Becomes null if the window is destroyed while doEvents runs, which a bare this could not
    // show.
    QPointer<frmExercicios> vivo(this);
    const ContadoresTela& c = objetos.contadores();
    // Read once at the start; the marks below follow this value even if the box opens or closes in
    // the meantime.
    const bool caixaAberta = app_.mensagem.blnMensagemAberta;

    for (int i = 1; i <= c.intQtdTextoExercicio; ++i)
        if (FxRText* n = objetos.NumeroExercicio.at(i))
            n->update();
    // A virtual object's statement number stays hidden.
    for (int i = 1; i <= c.intQtdEnunciadoQuestao; ++i)
        if (FxRText* n = objetos.NumeroQuestao.at(i); n && !n->Caption().isEmpty())
            n->setVisible(n->Tag() != u"OV");
    // Pending events may close the window or move to another screen. Nothing of this object may be
    // touched afterwards until telaSegue has confirmed that it still stands.
    doEvents();
    if (!telaSegue(vivo, t))
        return;

    // Done before the gaps are raised further down, so a gap that overlaps a number under the same
    // parent ends in front of it.
    numerosDeItens([](FxRText* n) { n->raise(); });

    for (int i = 1; i <= c.intQtdOrdenacaoDestino; ++i)
        if (QWidget* d = objetos.OrdenacaoDestino.at(i))
            d->update();
    objetos.fxlblSom.forEachLive([](FxLabel* l) { l->update(); });

    for (FxLabel* linha : {fxlblMensagem, fxLblAtv})
        if (linha) {
            linha->show();
            linha->raise();
        }
    AtualizaTransparenciaColecao(objetos.ObjetoVirtual);
    const QString virtuais = QStringLiteral("ObjetoVirtual");
    for (int i = 1; i <= objetos.ObjetoVirtual.UBound(); ++i) {
        FxLabel* l = objetos.ObjetoVirtual.at(i);
        if (!l)
            continue;
        l->show();
        // A label a scroll box holds stays held.
        for (int j = 1; j <= objetos.ScrollBox1.UBound(); ++j)
            if (ScrollBox* caixa = objetos.ScrollBox1.at(j); caixa && caixa->Capturado(virtuais, qint16(i))) {
                // Asks the box to make sure of its hold after show(). The first box that claims
                // the label ends the search, and box 0 is not asked.
                caixa->GaranteCaptura(virtuais, qint16(i));
                break;
            }
    }

    const QSet<QPair<QString, int>> comAcerto = objetosComAcerto(t);
    // Runs to the upper bound and not to the counter, so gaps in the numbering are met and
    // skipped.
    for (int i = 1; i <= objetos.ConteudoResposta.UBound(); ++i) {
        pel::ConteudoResposta* lacuna = objetos.ConteudoResposta.at(i);
        if (!lacuna)
            continue;
        // The item is raised before its mark is placed: a mark with a caption then goes over it,
        // and one without goes to the back. In the opposite order the item would cover every mark.
        lacuna->raise();
        if (!lacuna->TemCheck())
            continue;
        ObjCheck* marca = objetos.Check.at(i);
        // While a message box was open at the start the mark is not refreshed, but its place in
        // the stack is still set.
        if (marca && !caixaAberta)
            marca->Refresh();
        ordenaMarca(marca);
    }
    // Dashed items keep their marks in Check1 under the same index. Whether one has a mark is
    // decided by the row's Acerto, while the gaps above ask the control itself.
    for (int i = 1; i <= c.intQtdTracejado; ++i)
        if (comAcerto.contains({QStringLiteral("Tracejado"), i})) {
            ObjCheck* marca = objetos.Check1.at(i);
            if (marca && !caixaAberta)
                marca->Refresh();
            ordenaMarca(marca);
        }
    // Nothing of the window is used after this call, so no further test that it is alive is
    // needed.
    doEvents();
}

// Repeats the restacking for items held by scroll boxes. Items on the bare surface are passed
// over, as is the whole routine when the collection has fewer than two boxes.
void frmExercicios::RefreshObjetosScroll()
{
    if (objetos.ScrollBox1.count() < 2)
        return;
    ScrollBox* caixa0 = objetos.ScrollBox1.at(0);
    // Box 0 is asked about the items instead of each box in turn; a result of zero means the item
    // is not held.
    auto segura = [&](const QString& nome, int i) { return caixa0->SpreadCapturado(nome, qint16(i)) != 0; };
    const ContadoresTela& c = objetos.contadores();
    const QSet<QPair<QString, int>> comAcerto = objetosComAcerto(app_.bd.intTelaAtual);

    for (int i = 1; i <= c.intQtdConteudoResposta; ++i) {
        if (!segura(QStringLiteral("ConteudoResposta"), i))
            continue;
        // As on the bare surface, the gap comes forward before its mark is placed in front of or
        // behind it.
        paraFrente(objetos.ConteudoResposta.at(i));
        if (comAcerto.contains({QStringLiteral("ConteudoResposta"), i}))
            if (ObjCheck* marca = objetos.Check.at(i)) {
                marca->Refresh();
                ordenaMarca(marca);
            }
    }
    // Here the dashed item itself is not moved; its mark alone is refreshed and restacked, and
    // only if the item is both held and marked in the rows.
    for (int i = 1; i <= c.intQtdTracejado; ++i) {
        if (!segura(QStringLiteral("Tracejado"), i) || !comAcerto.contains({QStringLiteral("Tracejado"), i}))
            continue;
        if (ObjCheck* marca = objetos.Check1.at(i)) {
            marca->Refresh();
            ordenaMarca(marca);
        }
    }
    for (const QString nome : {QStringLiteral("EnunciadoQuestao"), QStringLiteral("TextoExercicio"),
                               QStringLiteral("EnunciadoBloco"), QStringLiteral("MultiplaEscolha"),
                               QStringLiteral("TrueFalse"), QStringLiteral("OrdenacaoOrigem"),
                               QStringLiteral("OrdenacaoSimples")}) {
        // The cast relies on each name in this list having an entry in rotuloNumero whose
        // collection holds FxRText. A name added without such an entry would give a null pointer
        // that the loop dereferences.
        auto* numeros = static_cast<ControlArray<FxRText>*>(objetos.colecao(rotuloNumero(nome)));
        const ControlArrayBase* itens = objetos.colecao(nome);
        for (int i = 1; itens && i <= itens->UBound(); ++i)
            if (FxRText* n = numeros->at(i); n && segura(nome, i) && !n->Caption().isEmpty()) {
                // Statement numbers tagged "OV" belong to virtual objects and stay hidden, as in
                // RefreshObjetos.
                if (nome == u"EnunciadoQuestao")
                    n->setVisible(n->Tag() != u"OV");
                n->update();
            }
    }
    for (ControlArray<FxLabel>* rotulos : {&objetos.fxlblSom, &objetos.fxLblLacuna, &objetos.ObjetoVirtual})
        rotulos->forEachLive([](FxLabel* l) { l->update(); });
    for (int j = 1; j <= c.intQtdScrollBox; ++j)
        if (ScrollBox* caixa = objetos.ScrollBox1.at(j))
            caixa->RefreshObjSom();
}

// Reserves a slot and loads the shape of the same number, leaving place and stacking to the
// caller. With slots 1 and 3 in use the count is 2; counting up would pick 3, still taken, whereas
// the search picks 2. When no slot is free it returns nullptr and the counter stays as it was.
FxShape* frmExercicios::carregaSombra(const QString& nome, const QString& indice)
{
    // A shadow takes the first free slot and the shape of that number: counting up from the
    // number of shadows would load a shape still in use once an earlier one had gone.
    for (int k = 1; k <= kMaxSombras; ++k)
        if (objetos.vetSombras[k].NomeObjeto.isEmpty() && !objetos.Sombra.exists(k)) {
            // The counter rises here, so callers must not add to it again.
            ++objetos.contadores().intQtdSombra;
            objetos.vetSombras[k] = {nome, indice};
            return objetos.Sombra.Load(k);
        }
    return nullptr;
}

// Rebuilds the shadow table: the question's entries are set aside, everything is cleared, and the
// question's shadows are made again from their live controls. The shadows of the other objects
// follow from rsObjetos, and only when origem is "FormLoad".
void frmExercicios::OrdenarSombras(int, const QString& origem)
{
    // The question's shadows stay while the question does; the others are made again.
    std::array<EntradaSombra, kMaxSombras + 1> daQuestao{};
    // Has to run before the clearing loop, which empties the entries it copies.
    for (int k = 1; k <= kMaxSombras; ++k)
        if (ehNivelQuestao(objetos.vetSombras[k].NomeObjeto))
            daQuestao[k] = objetos.vetSombras[k];
    for (int k = 1; k <= kMaxSombras; ++k) {
        EntradaSombra& e = objetos.vetSombras[k];
        if (e.NomeObjeto.isEmpty())
            continue;
        if (objetos.Sombra.exists(k))
            objetos.Sombra.Unload(k);
        // The floor of 0 keeps the count valid if it was reset while table entries remained.
        objetos.contadores().intQtdSombra = std::max(0, objetos.contadores().intQtdSombra - 1);
        e = {};
    }
    // Slots are handed out afresh, so a shadow that was in slot 4 may return in slot 1. Code must
    // find a shadow by the object's name and index, not by a remembered slot.
    for (int k = 1; k <= kMaxSombras; ++k) {
        const EntradaSombra& e = daQuestao[k];
        if (e.NomeObjeto.isEmpty())
            continue;
        const ControlArrayBase* itens = objetos.colecao(e.NomeObjeto);
        // An object that is no longer loaded gives null, and its shadow is then not made again.
        auto* ext = itens ? qobject_cast<ExtenderControl*>(itens->element(e.IndiceObjeto.toInt())) : nullptr;
        if (!ext)
            continue;
        FxShape* sombra = carregaSombra(e.NomeObjeto, e.IndiceObjeto);
        if (!sombra)
            continue;
        // The shadow has the object's size and is shifted 120 units right and down: an object at
        // 600, 900 gets its shadow at 720, 1020. The live control is measured, as it may no longer
        // stand where its row says.
        sombra->Move(ext->Left() + 120, ext->Top() + 120, ext->Width(), ext->Height());
        sombra->show();
        sombra->lower();
    }
    // With any other origin the work ends here, leaving the question's shadows as the ones
    // present.
    if (origem != u"FormLoad")
        return;
    db::Recordset& rs = *app_.bd.rsObjetos;
    if (!temLinhas(rs))
        return;
    // This walks the shared recordset itself and leaves it past the last row. A caller that needs
    // a current row in rsObjetos has to position it again.
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
        const QString nome = rs.text("NomeObjeto");
        // The question's shadows were made above from the controls; taking their rows too would
        // give them a second one.
        if (!rs.boolValue("Sombra") || ehNivelQuestao(nome))
            continue;
        FxShape* sombra = carregaSombra(nome, QString::number(rs.intValue("IndiceObjeto")));
        if (!sombra)
            continue;
        // Placed from the row, with the same 120-unit shift, so the object's control need not be
        // loaded yet.
        sombra->Move(rs.intValue("PosicaoEsquerda") + 120, rs.intValue("PosicaoSuperior") + 120,
                     rs.intValue("Largura"), rs.intValue("Altura"));
        sombra->lower();
    }
}

// Raises the screen's objects one after another in the order of their rows, so the last one raised
// ends in front. Number labels follow their items, and the gaps and dashed items are raised once
// more at the end.
void frmExercicios::OrdenaZObjetosTela()
{
    const int tela = app_.bd.intTelaAtual;
    static const QString nivelQuestao = QStringLiteral(
        "SELECT NomeObjeto, IndiceObjeto FROM Objetos WHERE CodTela = ? AND ((NomeObjeto = 'EnunciadoQuestao')"
        " OR (NomeObjeto = 'TxtIlustrQuestao') OR (NomeObjeto = 'ImagemQuestao')) ORDER BY OrdemTela DESC");
    // Rows for the form are left out as they name no item, and ScrollBox1 so that a box is not
    // raised over the items.
    static const QString demais = QStringLiteral(
        "SELECT NomeObjeto, IndiceObjeto FROM Objetos WHERE CodTela = ? AND NomeObjeto <> 'EnunciadoQuestao'"
        " AND NomeObjeto <> 'ImagemQuestao' AND NomeObjeto <> 'TxtIlustrQuestao' AND NomeObjeto <> 'FORM'"
        " AND NomeObjeto <> 'FrmMontador' AND NomeObjeto <> 'ScrollBox1' ORDER BY OrdemTela DESC");
    // Rows come from the back to the front: the smallest OrdemTela ends on top, and the
    // exercise-level objects over the question's.
    for (const QString& sql : {nivelQuestao, demais}) {
        auto rs = app_.bd.dbLivro->OpenDynaset(sql, {tela});
        for (; !rs->Eof(); rs->MoveNext()) {
            const QString nome = rs->text("NomeObjeto");
            const int i = rs->intValue("IndiceObjeto");
            // A row whose name is not in the registry is passed over.
            const ControlArrayBase* itens = objetos.colecao(nome);
            if (!itens)
                continue;
            paraFrente(itens->element(i));
            // The item's number label follows it to the front.
            if (const QString rotulo = rotuloNumero(nome); !rotulo.isEmpty())
                if (auto* n = static_cast<FxRText*>(objetos.colecao(rotulo)->element(i)); n && !n->Caption().isEmpty())
                    n->raise();
        }
    }
    // Comes after the rows, so gaps end over the other items whatever their OrdemTela; the dashed
    // items, raised next, end over the gaps.
    for (int i = 1; i <= objetos.contadores().intQtdConteudoResposta; ++i)
        paraFrente(objetos.ConteudoResposta.at(i));
    for (int i = 1; i <= objetos.contadores().intQtdTracejado; ++i)
        paraFrente(objetos.Tracejado.at(i));
}

// Settles one object against the frames and lines around it, and sends the shadows of those lines
// to the back. An object that is not loaded leaves the stack unchanged.
void frmExercicios::OrdenaLinhasObjeto(const QString& nome, int indice)
{
    const ControlArrayBase* itens = objetos.colecao(nome);
    QWidget* o = itens ? itens->element(indice) : nullptr;
    if (!o)
        return;
    // geometry() is relative to the parent widget, so the contact tests mean something only
    // between controls that share a parent.
    const QRect ro = o->geometry();
    // Just the question's statement has its number handled here; for other names the pointer stays
    // null and the test below skips it.
    FxRText* numero = nome == u"EnunciadoQuestao" ? objetos.NumeroQuestao.at(indice) : nullptr;
    for (int k = 1; k <= objetos.contadores().intQtdLinha; ++k) {
        pel::Linha* linha = objetos.Linha.at(k);
        if (!linha)
            continue;
        // An opaque frame touching the object goes behind it; a transparent one is never moved.
        if (!linha->TRANSPARENT() && tocam(ro, linha->geometry())) {
            linha->lower();
            // Lowering a frame changes what is visible, so a refresh is noted as pending instead
            // of being done for each line.
            m.blnRefreshPendente = true;
        }
        // Tested apart from the object itself: the number may touch a line that the statement does
        // not, and a transparent line counts here too.
        if (numero && !numero->Caption().isEmpty() && tocam(numero->geometry(), linha->geometry()))
            numero->raise();
        const QString k_ = QString::number(k);
        // The table keeps indexes as text, hence the comparison with k_. The shadow is sent back
        // after its frame may have been lowered, which puts it behind that frame.
        for (int j = 1; j <= kMaxSombras; ++j)
            if (objetos.vetSombras[j].NomeObjeto == u"Linha" && objetos.vetSombras[j].IndiceObjeto == k_)
                paraTras(objetos.Sombra.at(j));
    }
    // Dashed items are drawn over the illustrative text, so those touching it come forward again.
    if (nome == u"TxtIlustrQuestao")
        for (int i = 1; i <= objetos.contadores().intQtdTracejado; ++i)
            if (pel::Tracejado* t = objetos.Tracejado.at(i); t && tocam(ro, t->geometry()))
                t->raise();
}

// Brings the gaps forward first and then the marks that are visible and have a caption. Unlike
// ordenaMarca it lowers nothing, so a mark without a caption keeps its place.
void frmExercicios::ZOrderLinhaCheck()
{
    QPointer<frmExercicios> vivo(this);
    for (int i = 1; i <= objetos.ConteudoResposta.UBound(); ++i)
        paraFrente(objetos.ConteudoResposta.at(i));
    doEvents();
    // The window may have gone during doEvents, so the null test stands before any member is used.
    // The screen number is not compared; the marks are read afterwards for whichever screen is
    // current.
    if (vivo.isNull() || strFormAtivo() != formAtivo())
        return;
    const QSet<QPair<QString, int>> comAcerto = objetosComAcerto(app_.bd.intTelaAtual);
    for (int i = 1; i <= objetos.ConteudoResposta.UBound(); ++i)
        if (ObjCheck* marca = objetos.Check.at(i); marca && comAcerto.contains({QStringLiteral("ConteudoResposta"), i})
                                            && marca->isVisible() && !marca->Caption().isEmpty())
            marca->raise();
    // The dashed items' marks are taken by visibility and caption alone, without asking the rows.
    for (int i = 1; i <= objetos.Check1.UBound(); ++i)
        if (ObjCheck* marca = objetos.Check1.at(i); marca && marca->isVisible() && !marca->Caption().isEmpty())
            marca->raise();
}

// Puts the marks in front of or behind their items without raising the items themselves. For the
// gaps the rows decide which marks count; for the dashed items each loaded mark is placed.
void frmExercicios::ColocaChecksTela()
{
    // Without an element besides the first there is nothing to place, and the query is saved.
    if (objetos.Check.count() > 1) {
        const QSet<QPair<QString, int>> comAcerto = objetosComAcerto(app_.bd.intTelaAtual);
        for (int n = 1; n <= objetos.ConteudoResposta.UBound(); ++n)
            if (comAcerto.contains({QStringLiteral("ConteudoResposta"), n}))
                if (ObjCheck* marca = objetos.Check.at(n)) {
                    ordenaMarca(marca);
                    if (!marca->Caption().isEmpty())
                        marca->Refresh();
                }
    }
    if (objetos.Check1.count() > 1)
        for (int n = 1; n <= objetos.Tracejado.UBound(); ++n)
            ordenaMarca(objetos.Check1.at(n));
}

void frmExercicios::AtualizaTransparenciaControle(FxLabel* rotulo)
{
    if (rotulo)
        rotulo->setTRANSPARENT(true);
}

// forEachLive passes over the collection's loaded labels, so gaps in the numbering need no test
// here.
void frmExercicios::AtualizaTransparenciaColecao(ControlArray<FxLabel>& rotulos)
{
    rotulos.forEachLive([this](FxLabel* l) { AtualizaTransparenciaControle(l); });
}

// ---------------------------------------------------------------- scroll-box placement

int frmExercicios::QtdObjetosScroll(const QString& nome, int tela, int caixa, int indice)
{
    // The box's name is compared without case, as the lesson databases spell it both ways.
    auto rs = app_.bd.dbLivro->OpenDynaset(
        QStringLiteral("SELECT NomeObjetoPai, NomeObjetoFilho, IndiceObjetoFilho FROM ObjContemObj"
                       " WHERE CodTelaPai = ? AND IndiceObjetoPai = ? AND CodTelaFilho = ?"),
        {tela, caixa, tela});
    // An indice of 0 counts every object of that name in the box. If box 1 holds TrueFalse 1 and 2
    // and Linha 1, "TrueFalse" gives 2 with indice 0 and 1 with indice 2.
    int total = 0;
    for (; !rs->Eof(); rs->MoveNext())
        if (rs->text("NomeObjetoPai").compare(u"ScrollBox1", Qt::CaseInsensitive) == 0
            && rs->text("NomeObjetoFilho").compare(nome, Qt::CaseInsensitive) == 0
            && (indice == 0 || rs->intValue("IndiceObjetoFilho") == indice))
            ++total;
    return total;
}

// Moves a question's text or picture into place inside the scroll box that holds it on the current
// screen, using the position stored for the screen it came from. If the control, the link, the box
// or the stored row is absent, it stays where it is.
void frmExercicios::ResetPosObjScroll(const QString& arrayName, qint16 intIndice)
{
    // Only the question's illustrative text and picture have a screen of their own to come from.
    qint16 telaGuardada = 0;
    if (arrayName == u"TxtIlustrQuestao")
        telaGuardada = NumeroTelaTxtIlustrQuestao;
    else if (arrayName == u"ImagemQuestao")
        telaGuardada = NumeroTelaImagemQuestaoValor;
    else
        return;
    const ControlArrayBase* itens = objetos.colecao(arrayName);
    auto* o = itens ? qobject_cast<ExtenderControl*>(itens->element(intIndice)) : nullptr;
    if (!o)
        return;
    const int tela = app_.bd.intTelaAtual;
    // Parent and child are both sought on the current screen; the names are compared in the loop
    // so that case does not matter.
    auto seguro = app_.bd.dbLivro->OpenDynaset(
        QStringLiteral("SELECT NomeObjetoPai, IndiceObjetoPai, NomeObjetoFilho FROM ObjContemObj"
                       " WHERE CodTelaPai = ? AND CodTelaFilho = ? AND IndiceObjetoFilho = ?"),
        {tela, tela, int(intIndice)});
    // The break leaves the recordset on the matching row, from which the box's index is read
    // below. Reaching the end means that no box holds the object.
    for (; !seguro->Eof(); seguro->MoveNext())
        if (seguro->text("NomeObjetoPai").compare(u"ScrollBox1", Qt::CaseInsensitive) == 0
            && seguro->text("NomeObjetoFilho").compare(arrayName, Qt::CaseInsensitive) == 0)
            break;
    if (seguro->Eof())
        return; // not held here: it keeps its place
    ScrollBox* caixa = objetos.ScrollBox1.at(seguro->intValue("IndiceObjetoPai"));
    if (!caixa)
        return;
    auto linha = app_.bd.dbLivro->OpenDynaset(
        QStringLiteral("SELECT PosicaoEsquerda, PosicaoSuperior FROM Objetos WHERE CodTela = ? AND NomeObjeto = ?"
                       " AND IndiceObjeto = ?"),
        {int(telaGuardada), arrayName, int(intIndice)});
    if (linha->Eof())
        return;
    // Turns a position on the surface into one inside the box by taking away the box's corner: a
    // stored left of 3000 with the box at 1200 becomes 1800. The size is kept from the control,
    // not read from the row.
    o->Move(linha->intValue("PosicaoEsquerda") - caixa->Left(), linha->intValue("PosicaoSuperior") - caixa->Top(),
            o->Width(), o->Height());
}

} // namespace pel
