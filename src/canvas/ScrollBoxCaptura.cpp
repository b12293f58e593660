// The scrolling canvas's capture and release of the screen objects it holds, the area tests
// that decide them, and the saved scroll position.
#include "canvas/ScrollBox.h"

#include "canvas/ScrollBoxComum.h"
#include "base/Error.h"
#include "base/Format.h"
#include "base/Numbers.h"
#include "base/Wait.h"
#include "core/App.h"
#include "items/LateBound.h"
#include "items/RotuloSom.h"
#include "widgets/FxControls.h"

namespace pel {

using namespace scrollbox;

namespace {

// Question-level objects: their place is saved with the scroll position.
bool questionLevel(const QString& name)
{
    return name == u"EnunciadoQuestao" || name == u"TxtIlustrQuestao" || name == u"ImagemQuestao";
}

// Members of a screen object, whatever its kind.
double numberOf(const QWidget* object, const char* member)
{
    // The member is read by name at run time, and a value that does not convert to a number comes
    // back as 0.
    return getMember(object, QString::fromLatin1(member)).toDouble();
}
void moveObject(QWidget* object, double left, double top)
{
    callMember(object, QStringLiteral("Move"), {QVariant(toLong32(left)), QVariant(toLong32(top))});
}
QString nameOf(const QWidget* object)
{
    return getMember(object, QStringLiteral("Name")).toString();
}
int indexOf(const QWidget* object)
{
    return getMember(object, QStringLiteral("Index")).toInt();
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Capture and release

void ScrollBox::captureOne(QWidget* object)
{
    // Window first, then place: the sum takes Left and Top as still being screen places. With the
    // canvas at Left 1000, an object at 1500 goes to 1500 - 1000 - 15 = 485. It records nothing;
    // the caller keeps the lists.
    scrollwindows::SetParent(object, this);
    moveObject(object, numberOf(object, "Left") - Left() - 15, numberOf(object, "Top") - Top() - 15);
}

// The exact inverse of captureOne(): 1000 + 485 + 15 gives back 1500. Call it just for an object
// whose place is relative to this canvas, or the offset is added to a screen place.
void ScrollBox::releaseOne(QWidget* object)
{
    scrollwindows::SetParent(object, screenWindow());
    moveObject(object, Left() + numberOf(object, "Left") + 15, Top() + numberOf(object, "Top") + 15);
}

// Captures the members that are not captured yet, so it can run again after new rows are added.
// Rows named LinhaResposta and rows whose object does not exist are passed over and stay in the
// member list.
void ScrollBox::CaptureControls()
{
    auto db = App::current().bd.dbLivro;
    if (!db)
        pel::raise(91, QStringLiteral("Object variable or With block variable not set"));
    auto imagens = db->OpenDynaset(QStringLiteral("SELECT * FROM ImagensQuestoes"));
    auto textos = db->OpenDynaset(QStringLiteral("SELECT * FROM TextoIlustQuestao"));
    ScrollBoxHost* h = host();
    for (int i = 1; i < members_.size(); ++i) {
        const Row row = members_[i];
        // A second capture would subtract the canvas's place twice.
        if (hasRowText(captured_, row.first, row.second))
            continue;
        SetObject(row.first);
        if (row.first == LinhaResposta)
            continue;
        const int index = int(val(row.second));
        QWidget* object = element(index);
        if (!object)
            continue; // the screen has no such object
        const QString name = nameOf(object);
        bool placed = false;
        // A question text or picture that does not move with the slider keeps its stored place.
        auto fixedPlace = [&](db::Recordset& rs, qint16 tela, const char* key) {
            // Looks up the object's row for its question screen. When the row exists and
            // IndicaSlider is false, the host sets the place and placed stops the usual conversion
            // below; in the other cases the object is converted like the rest.
            rs.FindFirst(QStringLiteral("CodTela = ? AND %1 = ?").arg(QLatin1String(key)), {int(tela), index});
            if (!rs.NoMatch() && !rs.boolValue(QStringLiteral("IndicaSlider")) && h) {
                h->ResetPosObjScroll(current_, qint16(index));
                placed = true;
            }
        };
        if (name == u"TxtIlustrQuestao")
            fixedPlace(*textos, h ? h->NumeroTelaTxtIlutrQuestao() : 0, "CodObjeto");
        else if (name == u"ImagemQuestao")
            fixedPlace(*imagens, h ? h->NumeroTelaImagemQuestao() : 0, "CodImagem");
        // The place is converted while the object is still in its old window, whereas captureOne()
        // changes the window first. Both use the same sum.
        if (!placed)
            moveObject(object, numberOf(object, "Left") - Left() - 15, numberOf(object, "Top") - Top() - 15);
        scrollwindows::SetParent(object, this);
        captured_.append(Row(name, QString::number(indexOf(object))));
        object->raise();
        if (name == u"OrdenacaoOrigem" || name == u"OrdenacaoDestino")
            object->repaint();
        object->lower();
        object->show();
    }
    // The loop has sent each object to the back in turn, so the stacking by kind has to be rebuilt
    // once they are all in.
    OrdenaZ();
    imagens->Close();
    textos->Close();
}

// Puts the captured objects back into this canvas's window without moving them: their Left and Top
// are already relative to the canvas. Neither list changes.
void ScrollBox::ReCaptureControls()
{
    for (int i = 1; i < captured_.size(); ++i) {
        SetObject(captured_[i].first);
        QWidget* object = element(int(val(captured_[i].second)));
        if (!object)
            continue;
        scrollwindows::SetParent(object, this);
        object->lower();
        object->show();
    }
    OrdenaZ();
}

// Gives the captured members back to the screen at their screen places. The member list is kept,
// so a later CaptureControls() can take the same objects again.
void ScrollBox::ReleaseControls()
{
    static const QSet<QString> staysHidden = {"EnunciadoQuestao", "TxtIlustrQuestao", "ImagemQuestao",
                                              "TextoExercicio", "TxtIlustrExercicio", "ImagemExercicio"};
    for (int i = 1; i < members_.size(); ++i) {
        const Row row = members_[i];
        if (!hasRowText(captured_, row.first, row.second))
            continue;
        SetObject(row.first);
        QWidget* object = element(int(val(row.second)));
        if (!object)
            continue;
        // Hidden before the change of window and place, so that neither step shows. The kinds in
        // staysHidden are left that way.
        object->hide();
        releaseOne(object);
        if (!staysHidden.contains(row.first))
            object->show();
    }
    captured_ = placeholderList();
}

// The screen number is ignored. The count is this object's own FormScrollNum, so it has to run on
// element 0, and it expects the live canvases at indexes 1 to that count.
void ScrollBox::SpreadReleaseControls(qint16)
{
    for (int i = 1; i <= FormScrollNum; ++i)
        if (ScrollBox* c = canvas(i))
            c->ReleaseControls();
}

// Captures one object at once, without looking for an existing row, so the caller must know it is
// not captured yet. The member list is not touched; AutoCapturaLibera() calls CatchMe() first for
// that.
void ScrollBox::CaptureMe(const QString& Nome, qint16 Indice)
{
    captured_.append(Row(Nome, QString::number(Indice)));
    SetObject(Nome);
    QWidget* object = requireElement(Indice);
    captureOne(object);
    object->lower();
    OrdenaZ();
}

// Appends without looking for an existing row, so a repeated call leaves duplicates; PoeNoVetor()
// is the variant that checks.
void ScrollBox::CatchMe(const QString& Nome, qint16 Indice)
{
    if (Nome != LinhaResposta)
        members_.append(Row(Nome, QString::number(Indice)));
}

void ScrollBox::PoeNoVetor(const QString& Nome, qint16 Indice)
{
    // findRow() gives 0 for an absent object, which is never a real row because row 0 is the
    // placeholder.
    if (findRow(members_, Nome, Indice) == 0)
        members_.append(Row(Nome, QString::number(Indice)));
}

// The object is moved back whether or not a captured row was found, so callers test Capturado()
// first. The member row stays until TiraMeDoVetor() or TiraDoVetor() removes it.
void ScrollBox::ReleaseMe(const QString& Nome, qint16 Indice)
{
    if (const int row = findRow(captured_, Nome, Indice))
        captured_.removeAt(row);
    SetObject(Nome);
    releaseOne(requireElement(Indice));
}

void ScrollBox::TiraMeDoVetor(const QString& Nome, qint16 Indice)
{
    if (const int row = findRow(members_, Nome, Indice))
        members_.removeAt(row);
}

// Drops every row of the object, duplicates included, where TiraMeDoVetor() removes at most one.
// Indexes are compared as numbers, not as text.
void ScrollBox::TiraDoVetor(const QString& Nome, qint16 Indice)
{
    scratch_ = placeholderList();
    for (int i = 1; i < members_.size(); ++i)
        if (!(members_[i].first == Nome && val(members_[i].second) == Indice))
            scratch_.append(members_[i]);
    members_ = scratch_;
    scratch_ = placeholderList();
}

// The captured list stays as it is. ReleaseControls() walks the member list, so objects to be
// given back must be released before this is called.
void ScrollBox::EsvaziaVetor()
{
    members_ = placeholderList();
}

bool ScrollBox::Capturado(const QString& Nome, qint16 Indice)
{
    return findRow(captured_, Nome, Indice) != 0;
}

bool ScrollBox::TaNaScroll(const QString& Nome, qint16 Indice)
{
    return findRow(members_, Nome, Indice) != 0;
}

// Gives the lowest index of a canvas holding the object, or 0. It goes by the array's upper bound
// and not by FormScrollNum, so it does not depend on which canvas it is called on.
qint16 ScrollBox::SpreadCapturado(const QString& Nome, qint16 Indice)
{
    ScrollBoxHost* h = host();
    const int last = h ? h->colecoes().arrayUBound(QStringLiteral("ScrollBox1")) : 0;
    for (int i = 1; i <= last; ++i)
        if (ScrollBox* c = canvas(i); c && c->Capturado(Nome, Indice))
            return qint16(i);
    return 0;
}

qint16 ScrollBox::SpreadTaNaScroll(const QString& Nome, qint16 Indice)
{
    for (int i = 1; i <= FormScrollNum; ++i)
        if (ScrollBox* c = canvas(i); c && c->TaNaScroll(Nome, Indice))
            return qint16(i);
    return 0;
}

// Counts on the registry whichever canvas is called; DecreaseFormScrollNum() lowers the count of
// the object it is called on, so that one must be element 0.
void ScrollBox::SpreadFormScrollNum()
{
    registry()->FormScrollNum++;
}

void ScrollBox::DecreaseFormScrollNum()
{
    FormScrollNum--;
}

// Each lower() sends an object behind all its siblings, so the kinds of a later pass end up behind
// those of an earlier one: a Check stays in front of an ImagemQuestao, which stays in front of an
// EnunciadoQuestao. Captured kinds named in no pass are not lowered and so remain in front.
void ScrollBox::OrdenaZ()
{
    static const QList<QSet<QString>> passes = {
        {"OrdenacaoDestino"}, {"Check"}, {"Check1"}, {"ConteudoResposta"}, {"Tracejado"}, {"MultiplaEscolha"},
        {"NumeroME"}, {"ImagemExercicio"}, {"ImagemBloco"}, {"ImagemQuestao"},
        {"EnunciadoQuestao", "TxtIlustrQuestao", "EnunciadoBloco", "TxtIlustrBloco", "TextoExercicio",
         "TxtIlustrExercicio", "TrueFalse", "OrdenacaoOrigem", "OrdenacaoDestino", "Opcao", "OrdenacaoSimples",
         "DragDropOrigem", "Pontuacao", "Pontuacao1", "Mensagem", "Linha", "ScrollBox1", "NumeroQuestao",
         "NumeroExercicio", "NumeroBloco", "NumeroDD", "NumeroOrdOrigem", "NumeroTrueFalse", "NumeroOrdSimples"},
    };
    ScrollBoxHost* h = host();
    if (!h)
        return;
    for (const QSet<QString>& kinds : passes)
        for (int i = int(captured_.size()) - 1; i >= 1; --i)
            if (kinds.contains(captured_[i].first))
                if (QWidget* object = h->colecoes().arrayElement(captured_[i].first, int(val(captured_[i].second))))
                    object->lower();
}

bool ScrollBox::childOfACanvas(QWidget* object, int upTo) const
{
    // The parent is taken from the window handle, or from the Qt parent when the object has no
    // handle of its own.
    const int self = scrollwindows::handleOf(object);
    const int parent = self ? scrollwindows::GetParent(self) : scrollwindows::handleOf(object->parentWidget());
    if (parent == 0)
        return false;
    for (int i = 1; i <= upTo; ++i)
        if (ScrollBox* c = canvas(i); c && c->hwnd() == parent)
            return true;
    return false;
}

// Restores the window of an object that a canvas already lists as captured; it neither captures
// nor moves anything. The kinds matched by byList go straight to the captured lists, while the
// others must at present be children of some canvas.
void ScrollBox::GaranteCaptura(const QString& Nome, qint16 Indice)
{
    const bool byList = Nome.contains(u"Imagem") || Nome.contains(u"Check") || Nome.contains(u"Numero")
                        || Nome.contains(u"fxlblSom") || Nome.contains(u"fxLblLacuna") || Nome == LinhaResposta
                        || Nome == u"Sombra";
    if (!byList) {
        SetObject(Nome);
        if (!childOfACanvas(requireElement(Indice), FormScrollNum))
            return;
    }
    const int n = registry()->FormScrollNum;
    for (int i = 1; i <= n; ++i) {
        ScrollBox* c = canvas(i);
        if (!c || !c->Capturado(Nome, Indice))
            continue;
        SetObject(Nome);
        scrollwindows::SetParent(requireElement(Indice), c);
        c->OrdenaZ();
        return;
    }
}

// Outside author mode, settles an object after it has moved. A captured one is released if too
// little of it is still in view, and the call ends there either way, so it is not captured again
// at once. A free one is captured when it lies wholly inside a canvas.
void ScrollBox::AutoCapturaLibera(const QString& Nome, qint16 Indice)
{
    if (AuthorMode)
        return;
    for (int i = 1; i <= FormScrollNum; ++i) {
        ScrollBox* c = canvas(i);
        if (!c || !c->Capturado(Nome, Indice))
            continue;
        if (c->AreaTestPorDentro(Nome, Indice) == 0) {
            c->ReleaseMe(Nome, Indice);
            c->TiraMeDoVetor(Nome, Indice);
        }
        return;
    }
    for (int i = 1; i <= FormScrollNum; ++i) {
        ScrollBox* c = canvas(i);
        if (!c)
            continue;
        if (const qint16 k = c->AreaTestPorFora(Nome, Indice))
            if (ScrollBox* target = canvas(k)) {
                target->CatchMe(Nome, Indice);
                target->CaptureMe(Nome, Indice);
            }
    }
}

// Puts a free object in the member list of the canvas with the highest ZAxis that contains it. The
// capture itself is left to CaptureControls(). With ZAxis 2, 5 and 5 the second canvas wins; a
// ZAxis of 0 or less is never chosen.
void ScrollBox::CatchObject(const QString& Nome, qint16 Indice, bool)
{
    SetObject(Nome);
    if (childOfACanvas(requireElement(Indice), FormScrollNum))
        return;
    ScrollBox* chosen = nullptr;
    for (int i = 1; i <= FormScrollNum; ++i) {
        ScrollBox* c = canvas(i);
        if (!c || c->Capturado(Nome, Indice))
            continue;
        // AreaTest() must stay first in the condition: it also removes the object from that
        // canvas's member list, so that only the chosen canvas lists it afterwards.
        if (c->AreaTest(Nome, Indice) != 0 && c->ZAxis > (chosen ? chosen->ZAxis : 0))
            chosen = c;
    }
    if (chosen)
        chosen->PoeNoVetor(Nome, Indice);
}

// Compares screen places, so the object must not be captured. Touching an edge counts as outside:
// with Left 1000 and Width 4000, an object at 1001 may be at most 3998 wide.
bool ScrollBox::inside(QWidget* object) const
{
    const double t = numberOf(object, "Top"), l = numberOf(object, "Left");
    const double w = numberOf(object, "Width"), hgt = numberOf(object, "Height");
    return t > Top() && t + hgt < Top() + Height() && l > Left() && l + w < Left() + Width();
}

qint16 ScrollBox::AreaTestPorFora(const QString& Nome, qint16 Indice)
{
    SetObject(Nome);
    return inside(requireElement(Indice)) ? qint16(Index()) : qint16(0);
}

qint16 ScrollBox::AreaTest(const QString& Nome, qint16 Indice)
{
    const qint16 result = AreaTestPorFora(Nome, Indice);
    TiraDoVetor(Nome, Indice);
    return result;
}

// For a captured object, whose place is relative to the canvas. It gives 0 once less than a third
// of the object shows past any edge: with Height 3000, a bottom mask of 300 and an object 600
// high, Top above 2500 or below -400 is out.
qint16 ScrollBox::AreaTestPorDentro(const QString& Nome, qint16 Indice)
{
    SetObject(Nome);
    QWidget* object = requireElement(Indice);
    // What the shown masks hide at the bottom and at the right.
    double b = 0, c = 0;
    if (direction_ == 1 || direction_ == 3)
        c = mascaraVertical_->Width();
    if (direction_ == 2 || direction_ == 3)
        b = mascaraHorizontal_->Height();
    const double t = numberOf(object, "Top"), l = numberOf(object, "Left");
    const double w = numberOf(object, "Width"), hgt = numberOf(object, "Height");
    if (t > Height() - b - hgt / 3 || l > Width() - c - w / 3 || t + hgt < hgt / 3 || l + w < w / 3)
        return 0;
    return qint16(Index());
}

void ScrollBox::AtualizaLabelSom(const QString& pstrNomeObj, qint16 pintIndiceObj, const QString& pstrAudioObj,
                                 bool pblnRefazEx)
{
    // The sound labels are the screen's; the canvas rewrites the one it holds over that object.
    ScrollBoxHost* h = host();
    if (!h)
        return;
    // Searches the captured list alone and stops at the first label that belongs to the object.
    for (int i = 1; i < captured_.size(); ++i) {
        if (captured_[i].first != u"fxlblSom")
            continue;
        auto* rotulo = qobject_cast<FxLabel*>(h->colecoes().arrayElement(captured_[i].first, int(val(captured_[i].second))));
        if (rotuloDoObjeto(rotulo, pstrNomeObj, pintIndiceObj)) {
            escreveRotuloSom(rotulo, pstrNomeObj, pintIndiceObj, pstrAudioObj, pblnRefazEx,
                             App::current().geral.PathIcones);
            return;
        }
    }
}

void ScrollBox::RefreshObjSom()
{
    doEvents();
}

// ---------------------------------------------------------------------------------------------
// The saved position

QString ScrollBox::GuardaPosicao()
{
    // Stays empty unless strObjScroll names an existing question-level object; the sixth field is
    // written even then, because PosicionaScroll() requires six.
    QString top;
    if (questionLevel(strObjScroll))
        if (ScrollBoxHost* h = host())
            if (QWidget* object = h->colecoes().arrayElement(strObjScroll, intIndiceObj))
                top = numberText(numberOf(object, "Top"), QLocale(), true);
    const QLocale loc;
    // The field order is shared with PosicionaScroll(): SliderVerticalTop, slider top, outline
    // top, AreaTop, AreaBottom, object top. The horizontal position is not part of it.
    strPropScroll = QStringList{numberText(SliderVerticalTop, loc, true),
                                numberText(sliderVertical_->Top(), loc, true),
                                numberText(sliderVerticalBorda_->Top(), loc, true), QString::number(AreaTop),
                                QString::number(AreaBottom), top}
                        .join(QLatin1Char('#'));
    return strPropScroll;
}

void ScrollBox::PosicionaScroll()
{
    if (strPropScroll.isEmpty())
        return;
    const QStringList f = strPropScroll.split(QLatin1Char('#'));
    // Checked before anything is assigned, so a short text leaves the canvas unchanged.
    if (f.size() < 6)
        pel::raise(9, QStringLiteral("Subscript out of range"));
    SliderVerticalTop = textToSingle(f[0]);
    sliderVertical_->setTop(textToSingle(f[1]));
    sliderVerticalBorda_->setTop(textToSingle(f[2]));
    AreaTop = toLong32(textToDouble(f[3]));
    AreaBottom = toLong32(textToDouble(f[4]));
    // The text does not name its object, so strObjScroll and intIndiceObj must be the same as when
    // it was saved.
    if (questionLevel(strObjScroll) && !f[5].isEmpty()) {
        SetObject(strObjScroll);
        setMember(requireElement(intIndiceObj), QStringLiteral("Top"), toLong32(textToDouble(f[5])));
    }
    ControlsStatus();
}

} // namespace pel
