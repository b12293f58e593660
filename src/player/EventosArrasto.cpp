// Drag and drop on word-bank screens: a word of the bank pressed, moved and let go over a gap
// (the gap takes it through SoltaPalavraNaLacuna, then the word goes back to its place in the
// bank), the window, line figures and scroll boxes the word passes over or is let go on, the
// choice of an ordering source, the pointer over a line figure or a scroll box, and the return
// of every dragged word to the bank.
#include "player/frmExercicios.h"

#include "base/Colors.h"
#include "base/FilterGuard.h"
#include "base/TiposSecao.h"
#include "base/Error.h"
#include "base/Wait.h"
#include "canvas/ScrollBox.h"
#include "core/App.h"
#include "core/MostraMensagem.h"
#include "core/TrataErro.h"
#include "core/WindowUtilities.h"
#include "correction/Correcao.h"
#include "database/Database.h"
#include "items/LateBound.h"
#include "player/AudioExercicio.h"
#include "player/LeituraJogador.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPointer>

#include <functional>
#include <utility>

namespace pel {

namespace {

constexpr quint32 kCianoClaro = 0xFFFFC0;

// Colours compared as their hexadecimal texts, as the old handlers compare them.
bool mesmaCor(quint32 a, quint32 b)
{
    return QString::number(a, 16).compare(QString::number(b, 16), Qt::CaseInsensitive) == 0;
}

// The banks whose words the student drags into gaps.
bool bancoArrastavel(const QString& modo)
{
    return modo == u"DD" || modo == u"BP";
}

// A right-button press and release as the word's window receives them: the word then takes
// the left release that ends the drag for no click of its own.
void cliqueDireito(QWidget* palavra)
{
    const QPointF onde(1, 1);
    const QPointF global = palavra->mapToGlobal(onde);
    QMouseEvent aperta(QEvent::MouseButtonPress, onde, global, Qt::RightButton, Qt::RightButton, Qt::NoModifier);
    QCoreApplication::sendEvent(palavra, &aperta);
    QMouseEvent solta(QEvent::MouseButtonRelease, onde, global, Qt::RightButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(palavra, &solta);
}

// Whether a row of the current screen's objects names that element.
bool telaTemObjeto(App& app, const QString& nome, int indice)
{
    auto rs = app.bd.dbLivro->OpenDynaset(
        QStringLiteral("SELECT CodTela FROM Objetos WHERE NomeObjeto = ? AND IndiceObjeto = ? AND CodTela = ?"),
        {nome, indice, app.bd.intTelaAtual});
    return !rs->Eof();
}

// The widget under a point of a widget (in its coordinates), the topmost as the pointer finds
// it, passing over one widget and what it holds (the dragged control under the pointer).
QWidget* widgetSob(QWidget* pai, QPoint ponto, const QWidget* passa)
{
    const QObjectList& filhos = pai->children();
    for (auto it = filhos.crbegin(); it != filhos.crend(); ++it) {
        auto* w = qobject_cast<QWidget*>(*it);
        if (!w || w == passa || w->isWindow() || w->isHidden() || w->testAttribute(Qt::WA_TransparentForMouseEvents))
            continue;
        const QPoint dentro = ponto - w->pos();
        if (!w->rect().contains(dentro) || (!w->mask().isEmpty() && !w->mask().contains(dentro)))
            continue;
        QWidget* acima = widgetSob(w, dentro, passa);
        return acima ? acima : w;
    }
    return nullptr;
}

// The pointer's moves over a scroll box's own background, which the box raises no event for.
class MovimentoSobreCaixa : public QObject {
public:
    MovimentoSobreCaixa(ScrollBox* caixa, std::function<void(int)> trata) : QObject(caixa), trata_(std::move(trata))
    {
        caixa->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        return takenOrGone(watched, [&]() -> bool {
            if (event->type() == QEvent::MouseMove)
                trata_(static_cast<ScrollBox*>(watched)->Index());
            return false;
        });
    }

private:
    std::function<void(int)> trata_;
};

// Touching edges count as overlapping.
bool sobrepoe(const ExtenderControl& a, const ExtenderControl& b)
{
    return b.Left() <= a.Left() + a.Width() && b.Left() + b.Width() >= a.Left() && b.Top() <= a.Top() + a.Height()
           && b.Top() + b.Height() >= a.Top();
}

} // namespace

void frmExercicios::ligaEventosArrasto(const QString& nome, QWidget* w)
{
    QObject* ctx = &eventosItens;
    if (nome == u"DragDropOrigem") {
        auto* palavra = static_cast<pel::DragDropOrigem*>(w);
        connect(palavra, &ItemControl::MouseDown, ctx,
                [this](int i, short b, short s, float x, float y) { DragDropOrigem_MouseDown(i, b, s, x, y); });
        connect(palavra, &ItemControl::MouseMove, ctx,
                [this](int i, short b, short s, float x, float y) { DragDropOrigem_MouseMove(i, b, s, x, y); });
        connect(palavra, &ItemControl::MouseUp, ctx,
                [this](int i, short b, short s, float x, float y) { DragDropOrigem_MouseUp(i, b, s, x, y); });
    } else if (nome == u"OrdenacaoOrigem") {
        connect(static_cast<pel::OrdenacaoOrigem*>(w), &ItemControl::Click, ctx,
                [this](int i) { OrdenacaoOrigem_Click(i); });
    } else if (nome == u"Linha") {
        connect(static_cast<pel::Linha*>(w), &pel::Linha::MouseMove, ctx,
                [this](int i, short, short, float, float) { Linha_MouseMove(i); });
    } else if (nome == u"ScrollBox1") {
        new MovimentoSobreCaixa(static_cast<ScrollBox*>(w), [this](int i) { ScrollBox1_MouseMove(i); });
    }
}

// ---------------------------------------------------------------- the word of the bank

void frmExercicios::DragDropOrigem_MouseDown(int Index, short Button, short, float, float)
{
    pel::DragDropOrigem* palavra = objetos.DragDropOrigem.at(Index);
    if (!palavra || palavra->Corrigido() || Button == 2)
        return;
    if (estadoCorrecao.strModoCorrecaoAtual == u"DD" && !TodasOpVisiveis())
        return;
    // The press is recorded before the sound is stopped: stopping it lets waiting events in, and
    // a release handled there, before the hold began, left the word held and every key swallowed.
    selecao.iniciaArrasto();
    if (estadoCorrecao.strModoCorrecaoAtual == u"BP")
        estadoCorrecao.TextoResposta = palavra->Texto();
    m.intIndiceUltimoFoco = 0;
    QPointer<frmExercicios> vivo(this);
    if (audio().MediaState() != 1)
        audio_->InterrompeAudio();
    if (vivo && app_.mensagem.blnMensagemAberta)
        app_.forms.unload(QStringLiteral("frmMensagem"));
}

void frmExercicios::DragDropOrigem_MouseMove(int Index, short, short, float, float)
{
    pel::DragDropOrigem* palavra = objetos.DragDropOrigem.at(Index);
    if (!palavra || palavra->Corrigido())
        return;
    // Read before the right-button messages, which the word takes at its own corner.
    const QPoint ponteiro = palavra->pointerAt();
    QPointer<pel::DragDropOrigem> viva(palavra);
    if (selecao.blnArrastoIniciado())
        cliqueDireito(palavra);
    if (viva && selecao.blnArrastoIniciado() && objetos.contadores().intQtdScrollBox > 0)
        // Through the canvases' registry, which visits every live canvas.
        objetos.ScrollBox1[0]->AutoCapturaLibera(QStringLiteral("DragDropOrigem"), qint16(Index));
    if (viva && selecao.blnArrastoIniciado() && bancoArrastavel(estadoCorrecao.strModoCorrecaoAtual))
        arrastoSobre(viva, ponteiro, false);
}

void frmExercicios::DragDropOrigem_MouseUp(int Index, short Button, short, float, float)
{
    const int tela = app_.bd.intTelaAtual;
    pel::DragDropOrigem* palavra = objetos.DragDropOrigem.at(Index);
    if (!palavra || Button == 2)
        return;
    if (palavra->Corrigido()) {
        // The bank is locked while the last word is judged and its sound plays: a word clicked
        // meanwhile is chosen once the judging ends, not lost.
        if (estadoCorrecao.blnCorrigindo() && palavra->Visible())
            selecao.adiaPalavra(Index);
        return;
    }
    EstadoCorrecao& s = estadoCorrecao;
    const bool arrastava = selecao.blnArrastoIniciado();
    const QPoint ponteiro = palavra->pointerAt();
    selecao.terminaArrasto();
    s.Action = QStringLiteral("Type");
    s.intDDSelecionado = Index;
    palavra->setIndiceScroll(SpreadCapturado(QStringLiteral("DragDropOrigem"), Index));

    QPointer<frmExercicios> vivo(this);
    QPointer<pel::DragDropOrigem> viva(palavra);
    const int mudancas = entrada.mudancasLacuna();
    SoltaPalavraNaLacuna(objetos.DragDropOrigem, Index);
    if (!vivo || app_.bd.intTelaAtual != tela || !viva)
        return;
    // A word a box took is used: it stays chosen for a click into a box only when it went nowhere.
    const bool colocada = mudancas != entrada.mudancasLacuna();

    const QString modo = s.strModoCorrecaoAtual;
    // A toolbar click put off while the word was held is the dispatcher's to replay; the word
    // goes back to the bank either way.
    devolvePalavra(Index, modo == u"DD");
    if (VerifyAnswers()) {
        setToolbarButtonEnabled(2, false);
        if (ehProva(telas.currentSectionKind()))
            for (int i = 1; i <= objetos.contadores().intQtdConteudoResposta; ++i)
                if (pel::ConteudoResposta* lacuna = objetos.ConteudoResposta.at(i); lacuna && !lacuna->Text().isEmpty()) {
                    setToolbarButtonEnabled(2, true);
                    break;
                }
    } else {
        setToolbarButtonEnabled(2, true);
        setToolbarButtonEnabled(12, false);
        setToolbarButtonEnabled(10, false);
    }
    if (modo == u"BP") {
        for (int i = 1; i <= objetos.contadores().intQtdDragDropOrigem; ++i)
            if (pel::DragDropOrigem* outra = objetos.DragDropOrigem.at(i);
                outra && i != Index && outra->Visible() && outra->BackColor() == kAzul)
                outra->ResetColor();
        if (colocada)
            s.intDDSelecionado = 0;
        else
            viva->InvertLabelColor();
    } else if (modo == u"DD" && viva->BackColor() == kAzul) {
        viva->ResetColor();
    }
    RefreshObjetos();
    AtualizaBarraExercicios();
    LiberaCursor();
    if (vivo && viva && arrastava && bancoArrastavel(modo) && app_.bd.intTelaAtual == tela)
        arrastoSobre(viva, ponteiro, true);
    if (vivo && modo == u"DD")
        s.intDDSelecionado = 0;
    if (vivo)
        escolhePalavraAdiada();
}

void frmExercicios::escolhePalavraAdiada()
{
    const int Index = selecao.tomaPalavraAdiada();
    pel::DragDropOrigem* palavra = Index != 0 ? objetos.DragDropOrigem.at(Index) : nullptr;
    if (!palavra || palavra->Corrigido() || !palavra->Visible() || estadoCorrecao.blnCorrigindo())
        return;
    DragDropOrigem_MouseDown(Index, 1, 0, 0, 0);
    DragDropOrigem_MouseUp(Index, 1, 0, 0, 0);
}

// The word released from its scroll box and put back at its place in the bank; with mostra it
// stands again, in front.
void frmExercicios::devolvePalavra(int Index, bool mostra)
{
    pel::DragDropOrigem* palavra = objetos.DragDropOrigem.at(Index);
    if (!palavra)
        return;
    if (const qint16 caixa = palavra->IndiceScroll(); caixa != 0) {
        if (ScrollBox* sb = objetos.ScrollBox1.at(caixa)) {
            sb->ReleaseMe(QStringLiteral("DragDropOrigem"), qint16(Index));
            sb->TiraMeDoVetor(QStringLiteral("DragDropOrigem"), qint16(Index));
        }
        palavra->setIndiceScroll(0);
    }
    if (mostra) {
        palavra->setVisibleFlag(true);
        palavra->ZOrder(0);
    }
    if (Index < m.vetPosicaoDD.size())
        palavra->Move(m.vetPosicaoDD[Index][0], m.vetPosicaoDD[Index][1]);
}

void frmExercicios::DevolveDragDrop()
{
    for (int i = 1; i <= objetos.contadores().intQtdDragDropOrigem; ++i) {
        devolvePalavra(i, true);
        if (pel::DragDropOrigem* palavra = objetos.DragDropOrigem.at(i))
            palavra->ResetColor();
    }
}

// ---------------------------------------------------------------- the drop into a gap

void frmExercicios::SoltaPalavraNaLacuna(ControlArray<pel::DragDropOrigem>& Origem, int Index)
{
    const int tela = app_.bd.intTelaAtual;
    pel::DragDropOrigem* palavra = Origem.at(Index);
    if (!palavra)
        return;
    EstadoCorrecao& s = estadoCorrecao;
    QPointer<frmExercicios> vivo(this);
    QPointer<pel::DragDropOrigem> viva(palavra);
    auto segue = [&] { return vivo && viva && app_.bd.intTelaAtual == tela; };
    const qint16 caixaPalavra = SpreadCapturado(palavra->Name(), Index);
    for (int i = 1; i <= objetos.contadores().intQtdConteudoResposta; ++i) {
        pel::ConteudoResposta* lacuna = objetos.ConteudoResposta.at(i);
        if (!lacuna || (caixaPalavra != 0) != (SpreadCapturado(QStringLiteral("ConteudoResposta"), i) != 0))
            continue;
        if (!sobrepoe(*palavra, *lacuna))
            continue;
        DoEvents();
        if (!segue())
            return;
        const ObjCheck* marca = objetos.Check.at(i);
        if ((!marca || marca->Caption().isEmpty()) && le(lacuna, "ModoOperacao").toInt() == 1) {
            lacuna->setSelColor(kAzul);
            lacuna->setMaxLength(int(palavra->Texto().size()));
            if (s.strModoCorrecaoAtual == u"DD")
                palavra->setVisibleFlag(false);
            if (const qint16 sb = palavra->IndiceScroll(); sb != 0) {
                if (ScrollBox* caixa = objetos.ScrollBox1.at(sb)) {
                    caixa->ReleaseMe(palavra->Name(), qint16(Index));
                    caixa->TiraMeDoVetor(palavra->Name(), qint16(Index));
                }
                palavra->setIndiceScroll(0);
            }
            // The recolouring of an empty box passes the box's next change by: the drop's own
            // change is raised here when the box did not raise it.
            const int mudancas = entrada.mudancasLacuna();
            lacuna->setText(palavra->Texto());
            if (!segue())
                return;
            if (mudancas == entrada.mudancasLacuna())
                ConteudoResposta_Change(i);
            if (!segue())
                return;
        }
        const QString modo = s.strModoCorrecaoAtual;
        if (modo != u"BP" && modo != u"DD" && !ehProva(telas.currentSectionKind())) {
            setToolbarButtonEnabled(3, true);
        } else {
            setToolbarButtonEnabled(3, false);
            if (!lacuna->Text().isEmpty()) {
                if (modo != u"DD" && modo != u"BP")
                    setToolbarButtonEnabled(2, true);
                if (GravaRespostaSemCorrecao(QStringLiteral("ConteudoResposta"), i, true, true))
                    DoEvents();
            } else if (GravaRespostaSemCorrecao(QStringLiteral("ConteudoResposta"), i, false, true)) {
                // Only an answer stored as it stands follows its box's text. A box the correction
                // emptied after a wrong word keeps that try in the student's row.
                borracha.EraseFromBDAluno(&objetos.ConteudoResposta, i, 0);
            }
            if (!segue())
                return;
        }
    }
    for (int i = 1; i <= objetos.contadores().intQtdTrueFalse; ++i) {
        pel::TrueFalse* item = objetos.TrueFalse.at(i);
        if (item && telaTemObjeto(app_, QStringLiteral("TrueFalse"), i) && sobrepoe(*palavra, *item)) {
            item->setForeColor(kVerde);
            item->setTexto(palavra->Texto());
        }
    }
}

// ---------------------------------------------------------------- ordering sources and line figures

void frmExercicios::OrdenacaoOrigem_Click(int Index)
{
    pel::OrdenacaoOrigem* origem = objetos.OrdenacaoOrigem.at(Index);
    if (!origem)
        return;
    MediaStop();
    origem->InvertLabelColor();
    for (int i = 1; i < m.vetOrigemCorrigida.size(); ++i) {
        pel::OrdenacaoOrigem* outra = objetos.OrdenacaoOrigem.at(i);
        if (i != Index && outra && !outra->Corrigido() && outra->BackColor() == kCianoClaro) {
            outra->ResetColor();
            break;
        }
    }
    selecao.escolheOrigem(origem->Tag().toInt(), Index);
}

void frmExercicios::Linha_MouseMove(int)
{
    restauraCoresArrasto(kVerde);
}

void frmExercicios::restauraCoresArrasto(quint32 corMarcada)
{
    // Runs with errors ignored: a colour that cannot be read is passed over.
    try {
        for (int i = 1; i <= objetos.OrdenacaoOrigem.UBound(); ++i)
            if (pel::OrdenacaoOrigem* o = objetos.OrdenacaoOrigem.at(i); o && !mesmaCor(o->BackColor(), corMarcada))
                o->ResetColor();
        for (int i = 1; i <= objetos.OrdenacaoDestino.UBound(); ++i)
            if (pel::OrdenacaoDestino* d = objetos.OrdenacaoDestino.at(i); d && !mesmaCor(d->BackColor(), kVerdeClaro))
                d->ResetColor();
        for (int i = 1; i <= objetos.MultiplaEscolha.UBound(); ++i)
            if (pel::MultiplaEscolha* e = objetos.MultiplaEscolha.at(i);
                e && !leBool(e, "Checked") && !mesmaCor(e->BackColor(), kVerdeClaro))
                e->ResetColor();
    } catch (const Error&) {
    }
}

// ---------------------------------------------------------------- what a dragged word passes over

void frmExercicios::arrastoSobre(const QWidget* arrastado, QPoint ponto, bool solta)
{
    const QPoint naJanela = mapFromGlobal(ponto);
    if (!rect().contains(naJanela))
        return;
    // The control is the nearest that holds what lies under the pointer; the window's background
    // picture is the window's own.
    ExtenderControl* controle = nullptr;
    for (QWidget* w = widgetSob(this, naJanela, arrastado); w && w != this && !controle; w = w->parentWidget())
        controle = qobject_cast<ExtenderControl*>(w);
    if (!controle || controle == imgFundo_) {
        solta ? Form_DragDrop() : Form_DragOver();
    } else if (auto* linha = qobject_cast<pel::Linha*>(controle)) {
        solta ? Linha_DragDrop(linha->Index()) : Linha_DragOver(linha->Index());
    } else if (auto* caixa = qobject_cast<ScrollBox*>(controle)) {
        solta ? ScrollBox1_DragDrop(caixa->Index()) : ScrollBox1_DragOver(caixa->Index());
    }
}

void frmExercicios::Form_DragOver()
{
    Linha_DragOver(0); // the targets' colours, as over a line figure
    pel::LimitaCursor(0, 0, 0, 0, QStringLiteral("FrmExercicios"));
}

void frmExercicios::ScrollBox1_DragOver(int)
{
    Form_DragOver();
}

void frmExercicios::Linha_DragOver(int)
{
    for (int i = 1; i <= objetos.OrdenacaoDestino.UBound(); ++i)
        if (pel::OrdenacaoDestino* d = objetos.OrdenacaoDestino.at(i))
            d->ResetColor();
}

void frmExercicios::Form_DragDrop()
{
    soltaArrasto(kVerde);
}

void frmExercicios::Linha_DragDrop(int)
{
    soltaArrasto(kVerde);
}

void frmExercicios::ScrollBox1_DragDrop(int)
{
    soltaArrasto(kVerdeClaro);
}

void frmExercicios::soltaArrasto(quint32 corMarcada)
{
    for (int i = 1; i <= objetos.OrdenacaoOrigem.UBound(); ++i)
        if (pel::OrdenacaoOrigem* o = objetos.OrdenacaoOrigem.at(i)) {
            if (!mesmaCor(o->BackColor(), corMarcada))
                o->ResetColor();
            o->setVisibleFlag(true);
        }
    for (int i = 1; i <= objetos.OrdenacaoDestino.UBound(); ++i)
        if (pel::OrdenacaoDestino* d = objetos.OrdenacaoDestino.at(i)) {
            if (d->RightAnsw() != 0)
                d->InvertLabelColor();
            else
                d->ResetColor();
        }
    LiberaCursor();
}

void frmExercicios::ScrollBox1_MouseMove(int)
{
    restauraCoresArrasto(kVerdeClaro);
}

} // namespace pel
