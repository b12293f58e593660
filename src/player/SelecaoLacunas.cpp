// The look of the answer boxes as the student works: which gap takes the typing next, the gaps
// of a text inverted while its audio plays, a typed gap inverted while the correction points at
// it, the screen's tab order, and the marked ordering items laid out again.
#include "player/frmExercicios.h"
#include "player/SonsCorrecao.h"

#include "base/Colors.h"
#include "player/LinhasObjetos.h"
#include "player/ValorGuardado.h"
#include "base/Wait.h"
#include "core/App.h"

#include <QPointer>
#include <QTextCursor>
#include <QTextEdit>

#include <optional>

namespace pel {

using namespace linhas;

namespace {

// A screen's typed and chosen item, in its tab order, as the lesson file gives it.
struct ItemTabulacao {
    QString nome;
    int indice = 0, ordem = 0;
};

// The order of the screen shown, read again only when the screen or the file's data changed:
// every correction places the focus, which sets the order again.
const QList<ItemTabulacao>& ordemTabulacao(const std::shared_ptr<db::Database>& banco, int tela)
{
    // Only the main thread places the focus.
    static ValorGuardado<int, QList<ItemTabulacao>> guardada;
    return guardada.valor(banco, tela, [&] {
        auto rs = banco->OpenDynaset(
            QStringLiteral("SELECT NomeObjeto, IndiceObjeto, OrdemTabulacao FROM Objetos WHERE CodTela = ? AND ("
                           "NomeObjeto = 'ConteudoResposta' OR NomeObjeto = 'Tracejado' OR "
                           "NomeObjeto = 'OrdenacaoSimples' OR NomeObjeto = 'OrdenacaoDestino' OR "
                           "NomeObjeto = 'TrueFalse') ORDER BY OrdemTabulacao"),
            {tela});
        QList<ItemTabulacao> itens;
        for (; !rs->Eof(); rs->MoveNext())
            itens.append({rs->text("NomeObjeto"), rs->intValue("IndiceObjeto"), rs->intValue("OrdemTabulacao")});
        return itens;
    });
}

// The gap's selection colour as a number; none when it holds several.
std::optional<quint32> corSelecao(const pel::ConteudoResposta* lacuna)
{
    const QVariant cor = lacuna->SelColor();
    if (!cor.isValid() || cor.isNull())
        return std::nullopt;
    return quint32(cor.toLongLong());
}

void poeAzul(pel::ConteudoResposta* lacuna)
{
    if (corSelecao(lacuna) != kAzul)
        lacuna->setSelColor(QVariant(kAzul));
}

bool mesmoExercicio(const ItemControl* a, const ItemControl* b)
{
    return a->CodLicao() == b->CodLicao() && a->CodSecao() == b->CodSecao() && a->TipoSecao() == b->TipoSecao()
        && a->CodQuestao() == b->CodQuestao() && a->CodBloco() == b->CodBloco()
        && a->CodExercicio() == b->CodExercicio();
}

} // namespace

void frmExercicios::TrataHighLightLacuna(int index)
{
    pel::ConteudoResposta* nomeada = objetos.ConteudoResposta.at(index);
    if (!nomeada)
        return;
    const int tela = app_.bd.intTelaAtual;
    if (nomeada->Livre()) {
        // A free gap: every gap still being typed goes back to white, the named one, when
        // empty, to the highlight.
        for (int i = 1; i <= objetos.ConteudoResposta.UBound(); ++i) {
            pel::ConteudoResposta* lacuna = objetos.ConteudoResposta.at(i);
            if (!lacuna)
                continue;
            const auto sel = corSelecao(lacuna);
            if (sel == kVerde || sel == kVermelho || sel == 0u)
                continue;
            if (i != index)
                lacuna->setBackColor(kBranco);
            else if (lacuna->Text().isEmpty())
                lacuna->setBackColor(kVerdeClaro);
            poeAzul(lacuna);
        }
        return;
    }
    QPointer<frmExercicios> vivo(this);
    for (int i = 1; i <= objetos.ConteudoResposta.UBound(); ++i) {
        if (vivo.isNull() || app_.bd.intTelaAtual != tela || strFormAtivo() != formAtivo())
            return;
        pel::ConteudoResposta* lacuna = objetos.ConteudoResposta.at(i);
        if (!lacuna || lacuna->Corrigido())
            continue;
        if (i != index || !lacuna->Text().isEmpty()) {
            lacuna->setBackColor(kBranco);
        } else {
            lacuna->setBackColor(kVerdeClaro);
            lacuna->SetFocos();
            lacuna->raise();
        }
        poeAzul(lacuna);
        doEvents();
    }
}

void frmExercicios::SelecionaLacunasFI(int indiceTexto, bool selecionar)
{
    estadoCorrecao.Action.clear();
    const pel::ObjetoTexto* texto = objetos.TextoExercicio.at(indiceTexto);
    if (!texto)
        return;
    bool primeira = true;
    pel::ConteudoResposta* lembrada = nullptr;
    for (int i = 1; i <= objetos.contadores().intQtdConteudoResposta; ++i) {
        pel::ConteudoResposta* lacuna = objetos.ConteudoResposta.at(i);
        if (!lacuna || lacuna->Corrigido())
            continue;
        const bool doTexto = mesmoExercicio(lacuna, texto);
        if (selecionar && doTexto) {
            lacuna->setBackColor(kAzul);
            lacuna->setForeColor(kBranco);
            if (primeira) {
                primeira = false;
                lacuna->SetFocos();
                doEvents();
            }
            continue;
        }
        lacuna->setBackColor(kBranco);
        lacuna->setForeColor(kAzul);
        if (!selecionar && doTexto && lacuna->CodResposta() < 999
            && (!lembrada || lacuna->CodResposta() < lembrada->CodResposta()))
            lembrada = lacuna;
    }
    if (selecionar || !lembrada)
        return;
    if (Command1->isEnabled() && isVisible())
        Command1->setFocus();
    lembrada->SetFocos();
    lembrada->setSelStart(int(lembrada->Text().size()));
}

void frmExercicios::SelecionaObjResposta()
{
    ModBD& bd = app_.bd;
    if (bd.intTelaAtual == 0 || (objetos.contadores().intQtdConteudoResposta == 0 && objetos.contadores().intQtdTracejado == 0))
        return;
    const QString modo = estadoCorrecao.strModoCorrecaoAtual;
    auto rs = bd.dbLivro->OpenDynaset(
        QStringLiteral("SELECT NomeObjeto, IndiceObjeto, OrdemTabulacao FROM Objetos WHERE CodTela = ?"
                       " AND (NomeObjeto = 'ConteudoResposta' OR NomeObjeto = 'Tracejado') ORDER BY OrdemTabulacao"),
        {bd.intTelaAtual});
    for (; !rs->Eof(); rs->MoveNext()) {
        if (rs->text("NomeObjeto") != u"ConteudoResposta")
            continue;
        pel::ConteudoResposta* lacuna = objetos.ConteudoResposta.at(rs->intValue("IndiceObjeto"));
        if (!lacuna)
            continue;
        lacuna->setTabIndex(rs->intValue("OrdemTabulacao"));
        // In a word bank the gap waits for a word; the others show where the typing goes.
        if (modo != u"BP" && lacuna->Enabled() && !lacuna->Livre() && lacuna->Text().trimmed().isEmpty()) {
            lacuna->setBackColor(kVerdeClaro);
            entrada.setLacunaRealcada(rs->intValue("IndiceObjeto"));
            break;
        }
    }
    if (modo == u"BP" || modo == u"DD")
        for (int i = 1; i <= objetos.DragDropOrigem.UBound(); ++i)
            if (pel::DragDropOrigem* d = objetos.DragDropOrigem.at(i); d && !d->isHidden() && d->BackColor() == kVerde) {
                d->setBackColor(kBranco);
                d->setForeColor(0);
            }
}

void frmExercicios::MudaCorConteudoResposta(int nIndObj, bool Inverso)
{
    const QString modo = estadoCorrecao.strModoCorrecaoAtual;
    if (modo == u"BP" || modo == u"DD") {
        // The empty gap under a carried word.
        pel::ConteudoResposta* lacuna = objetos.ConteudoResposta.at(nIndObj);
        if (lacuna && lacuna->Text().trimmed().isEmpty() && !estadoCorrecao.TextoResposta.isEmpty()) {
            lacuna->setBackColor(kVerdeClaro);
            entrada.setLacunaRealcada(nIndObj);
        }
        return;
    }
    if (modo != u"EL" && modo != u"BM")
        return;
    ControlArrayBase* atual = estadoCorrecao.objControleAtual;
    if (!atual || atual->name() != u"ConteudoResposta")
        return;
    pel::ConteudoResposta* lacuna = objetos.ConteudoResposta.at(nIndObj);
    if (!lacuna)
        return;
    if (lacuna->Text().isEmpty()) {
        if (strCorFundoSalva.isEmpty())
            return;
        if (lacuna->BackColor() != kVerde)
            lacuna->setSelColor(QVariant(kAzul));
        else
            lacuna->setBackColor(quint32(strCorFundoSalva.toLongLong()));
        return;
    }
    if (lacuna->BackColor() == kVerde) {
        lacuna->setText(QString());
        lacuna->update();
    }
    // The strike goes off the whole text; the caret and selection stay where the student types.
    const QTextCursor onde = lacuna->lacuna()->textCursor();
    lacuna->RiscaTexto(false);
    lacuna->lacuna()->setTextCursor(onde);
    if (Inverso) {
        lacuna->setText(QString());
        strCorFundoSalva = QString::number(lacuna->BackColor());
        lacuna->setSelColor(QVariant(kBranco));
        lacuna->setBackColor(kVerde);
    } else {
        if (lacuna->BackColor() != kVerde)
            return;
        lacuna->setText(QString());
        lacuna->setSelColor(QVariant(kAzul));
        lacuna->setBackColor(quint32(strCorFundoSalva.toLongLong()));
    }
    // The gap's text as the correction keeps it, written in the new colour.
    if (nIndObj >= 1 && nIndObj < int(estadoCorrecao.vetStatusCorrecao[2].size()))
        lacuna->setSelText(estadoCorrecao.vetStatusCorrecao[2][nIndObj]);
}

void frmExercicios::CarregarTabIndex()
{
    ModBD& bd = app_.bd;
    if (bd.intTelaAtual == 0)
        return;
    // The keyboard's own Tab order follows the same sequence, through the boxes the student types
    // into: an item is only their frame and never takes the focus itself.
    QWidget* anterior = nullptr;
    for (const ItemTabulacao& linha : ordemTabulacao(bd.dbLivro, bd.intTelaAtual)) {
        const ControlArrayBase* itens = objetos.colecao(linha.nome);
        if (!itens || itens->count() <= 1)
            continue;
        auto* item = qobject_cast<ItemControl*>(itens->element(linha.indice));
        if (!item)
            continue;
        item->setTabIndex(linha.ordem);
        QWidget* caixa = item->tabTarget();
        if (!caixa)
            continue;
        if (anterior)
            QWidget::setTabOrder(anterior, caixa);
        anterior = caixa;
    }
}

void frmExercicios::OrganizaColunas()
{
    ModBD& bd = app_.bd;
    const ContadoresTela& c = objetos.contadores();
    const bool temSecaoAluno = temLinha(bd.rsSecoesAluno.get());
    bool arruma = false;
    if (c.intQtdOrdenacaoDestino != 0 && temSecaoAluno) {
        for (int i = 1; i <= c.intQtdOrdenacaoDestino; ++i) {
            pel::OrdenacaoDestino* alvo = objetos.OrdenacaoDestino.at(i);
            if (!alvo)
                continue;
            if (alvo->Label3V() || alvo->Corrigido()) {
                arruma = true;
            } else if (c.intQtdOrdenacaoOrigem == c.intQtdOrdenacaoDestino) {
                arruma = false;
                break;
            }
        }
    }
    if (arruma) {
        Organize_Click();
        const QString nome = QStringLiteral("fxlblSom");
        for (int j = 1; j <= objetos.fxlblSom.UBound(); ++j) {
            FxLabel* rotulo = objetos.fxlblSom.at(j);
            if (!rotulo)
                continue;
            AtualizaTransparenciaControle(rotulo);
            rotulo->show();
            for (int k = 1; k <= objetos.ScrollBox1.UBound(); ++k)
                if (ScrollBox* caixa = objetos.ScrollBox1.at(k); caixa && caixa->Capturado(nome, qint16(j)))
                    caixa->GaranteCaptura(nome, qint16(j));
        }
        sons_->intContLblSom = std::max(0, objetos.fxlblSom.count() - 1);
    } else if (temSecaoAluno && c.intQtdOrdenacaoSimples > 0) {
        bool todosMarcados = true;
        for (int i = 1; i <= c.intQtdOrdenacaoSimples; ++i)
            if (pel::OrdenacaoSimples* o = objetos.OrdenacaoSimples.at(i); !o || !o->Label3V())
                todosMarcados = false;
        if (todosMarcados) {
            Organize_Click();
            arruma = true;
        }
    }
    // The keyboard is parked once the items were laid out as answered; a screen that still waits
    // for its numbers keeps it in the box the focus placement chose.
    if (arruma && Command1->isEnabled() && isVisible())
        Command1->setFocus();
}

} // namespace pel
