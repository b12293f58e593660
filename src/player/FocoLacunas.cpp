// A typed gap taking the focus: the student is sent back, with message 206, to a filled gap of
// another answer that still waits for its correction; otherwise the writing-mode indicator shows
// the gap's insert or overwrite mode, and the gap's section and block rows are made current. A box
// that switched the window off gives the focus back where it stood.
#include "player/frmExercicios.h"

#include "base/Text.h"
#include "core/App.h"
#include "core/ModMsg.h"
#include "database/Database.h"
#include "player/LeituraJogador.h"
#include "player/LinhasObjetos.h"

#include <QPointer>

#include <utility>

namespace pel {

using linhas::busca;
using linhas::chave;

namespace {

bool escrita(const QString& modo)
{
    return modo == u"EL" || modo == u"MS" || modo == u"BM";
}

} // namespace

void frmExercicios::ligaFocoLacuna(const QString& nome, QWidget* w)
{
    auto* item = qobject_cast<ItemControl*>(w);
    if (!item)
        return;
    if (nome == u"Tracejado")
        connect(item, &ItemControl::GotFocus, this, &frmExercicios::Tracejado_GotFocus);
    else if (nome == u"ConteudoResposta")
        connect(item, &ItemControl::GotFocus, this, &frmExercicios::ConteudoResposta_GotFocus);
}

void frmExercicios::ConteudoResposta_GotFocus(int Index)
{
    EstadoCorrecao& e = estadoCorrecao;
    ModBD& bd = app_.bd;
    pel::ConteudoResposta* lacuna = objetos.ConteudoResposta.at(Index);
    if (e.blnNaoColocaFoco || !lacuna || e.blnCorrigindo())
        return;
    const qint16 tela = bd.intTelaAtual;
    const bool caixaAberta = app_.mensagem.blnMensagemAberta;

    // Another answer's gap that waits: this gap is left for it.
    if (!lacuna->AudioHabilitado()) {
        for (int i = 1; i <= objetos.ConteudoResposta.UBound(); ++i) {
            pel::ConteudoResposta* outra = objetos.ConteudoResposta.at(i);
            if (i == Index || !outra)
                continue;
            // A box holding only line breaks or blanks has nothing to correct.
            const bool preenchida = outra->Preenchido() && !trimBlanks(outra->Text()).isEmpty();
            const bool espera = (preenchida && !outra->Corrigido()) || (outra->Corrigindo() && !caixaAberta)
                                || (outra->CopiaResposta() && !caixaAberta);
            const QString tipo = outra->TipoSecao();
            if (!espera || !outra->isEnabled() || outra->Livre() || tipo == u"PT" || tipo == u"PL")
                continue;
            const bool mesmaResposta =
                outra->CodExercicio() == lacuna->CodExercicio() && outra->CodResposta() == lacuna->CodResposta();
            if (mesmaResposta || barra.blnFocoPorBotao)
                return;
            if (escrita(outra->ModoCorrecao()) && !caixaAberta)
                voltaParaLacuna(outra);
            return;
        }
    }

    if (escrita(lacuna->ModoCorrecao()) && !lacuna->Corrigido() && lacuna->isEnabled())
        AtualizaModoEscrita(lacuna->Overwrite(), false);
    if (e.blnCorrigindo())
        return;

    if (busca(*bd.rsRespostasPreenchemObjetos, "Index2", {tela, QStringLiteral("ConteudoResposta"), Index})) {
        if (!secoesAlunoVazia(*bd.rsSecoesAluno))
            busca(*bd.rsSecoesAluno, "PrimaryKey", chave(*bd.rsRespostasPreenchemObjetos, 3));
        busca(*bd.rsBlocos, "PrimaryKey", chave(*bd.rsRespostasPreenchemObjetos, 5));
    }
    e.OldPreenchido = !lacuna->Text().isEmpty();
    m.objUltimoFoco = &objetos.ConteudoResposta;
    m.intIndiceUltimoFoco = Index;

    if (app_.geral.strIdiomaLivro == u"ESP") {
        db::Recordset& aluno = *bd.rsSecoesAluno;
        if (aluno.Eof() && secoesAlunoVazia(aluno)) {
            setToolbarButtonEnabled(21, false);
            setToolbarButtonEnabled(22, false);
        } else if (!naLinha(aluno) || ((aluno.text(QStringLiteral("TipoSecao")) == u"PL"
                                         || aluno.text(QStringLiteral("TipoSecao")) == u"PT")
                                        && !aluno.boolValue(QStringLiteral("Fechado")))) {
            setToolbarButtonEnabled(21, true);
            setToolbarButtonEnabled(22, true);
        } else {
            setToolbarButtonEnabled(21, EnableCarEsp());
            setToolbarButtonEnabled(22, toolbarButtonEnabled(21));
        }
        AtualizaBarraExercicios();
    }
    if (bd.intTelaAtual != tela || lacuna->Locked())
        return;
    const QString modo = lacuna->ModoCorrecao();
    const bool clica = modo == u"BP" || modo == u"DD" || modo == u"MS";
    if (lacuna->isEnabled() && (!clica || (modo == u"MS" && lacuna->CopiaResposta())))
        TrataHighLightLacuna(Index);
}

void frmExercicios::Tracejado_GotFocus(int Index)
{
    ModBD& bd = app_.bd;
    pel::Tracejado* linha = objetos.Tracejado.at(Index);
    if (!linha || estadoCorrecao.blnCorrigindo())
        return;
    if (!linha->AudioHabilitado()) {
        const bool caixaAberta = app_.mensagem.blnMensagemAberta;
        for (int i = 1; i <= objetos.Tracejado.UBound(); ++i) {
            pel::Tracejado* outra = objetos.Tracejado.at(i);
            if (i == Index || !outra)
                continue;
            if ((outra->Preenchido() && !outra->Corrigido()) || (outra->Corrigindo() && !caixaAberta)) {
                if (!caixaAberta)
                    voltaParaLacuna(outra);
                return;
            }
        }
    }
    if (linha->Corrigido())
        return;
    AtualizaModoEscrita(leBool(linha, "Overwrite"), false);
    if (busca(*bd.rsRespostasPreenchemObjetos, "Index2", {bd.intTelaAtual, QStringLiteral("Tracejado"), Index}))
        busca(*bd.rsBlocos, "PrimaryKey", chave(*bd.rsRespostasPreenchemObjetos, 5));
    estadoCorrecao.OldPreenchido = !trimBlanks(linha->StripBrackets(leTexto(linha, "RightAnsw"))).isEmpty();
    if (app_.geral.strIdiomaLivro == u"ESP") {
        setToolbarButtonEnabled(21, true);
        setToolbarButtonEnabled(22, true);
    }
    m.objUltimoFoco = &objetos.Tracejado;
    m.intIndiceUltimoFoco = Index;
}

// The focus goes back to the gap that waits, and message 206 says why; the closed box hands the
// focus back to the window, so the gap takes it again.
void frmExercicios::voltaParaLacuna(QWidget* lacuna)
{
    QPointer<QWidget> pendente(lacuna);
    focaItem(lacuna);
    MostraMensagem(QStringLiteral("206"), 1, 10, CatalogoSistema, true);
    if (pendente)
        focaItem(pendente);
}

// An item takes the focus as a whole: in its first box that takes it.
void frmExercicios::focaItem(QWidget* item)
{
    for (QWidget* w : item->findChildren<QWidget*>())
        if ((w->focusPolicy() & Qt::TabFocus) && w->isVisible() && w->isEnabled()) {
            w->setFocus(Qt::OtherFocusReason);
            return;
        }
    item->setFocus(Qt::OtherFocusReason);
}

} // namespace pel
