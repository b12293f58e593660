// The answers given by a click: an option of a choice, an ordering source put into a target box
// or taken back from it; and the erase and check buttons after a true-or-false letter. A test's or
// free item's answer is stored at once without a mark; an ordinary option is corrected at once; an
// ordering waits for the check button once every required source is placed.
#include "player/frmExercicios.h"

#include "base/Colors.h"
#include "base/TiposSecao.h"
#include "core/App.h"
#include "core/WindowUtilities.h"
#include "correction/Correcao.h"
#include "player/AudioExercicio.h"
#include "player/LeituraJogador.h"
#include "player/LinhasObjetos.h"

#include <QPointer>

namespace pel {

using namespace linhas;

namespace {

constexpr quint32 kCianoClaro = 0xFFFFC0;

// A yes/no column; Null reads as no.
bool sim(const db::Recordset& rs, const char* campo)
{
    return rs.value(QLatin1String(campo)).toBool();
}

// Clears a flag on every way out of a handler, unless the window went meanwhile.
class Desarma {
public:
    Desarma(QPointer<frmExercicios> vivo, bool& flag) : vivo_(std::move(vivo)), flag_(flag) {}
    ~Desarma()
    {
        if (vivo_)
            flag_ = false;
    }
    Desarma(const Desarma&) = delete;
    Desarma& operator=(const Desarma&) = delete;

private:
    QPointer<frmExercicios> vivo_;
    bool& flag_;
};

} // namespace

void frmExercicios::ligaEventosEscolha(const QString& nome, QWidget* w)
{
    QObject* ctx = &eventosItens;
    if (nome == u"MultiplaEscolha") {
        connect(static_cast<pel::MultiplaEscolha*>(w), &ItemControl::Click, ctx,
                [this](int i) { MultiplaEscolha_Click(i); });
    } else if (nome == u"OrdenacaoDestino") {
        connect(static_cast<pel::OrdenacaoDestino*>(w), &ItemControl::Click, ctx,
                [this](int i) { OrdenacaoDestino_Click(i); });
    } else if (nome == u"OrdenacaoOrigem") {
        connect(static_cast<pel::OrdenacaoOrigem*>(w), &ItemControl::MouseUp, ctx,
                [this](int i, short, short, float, float) { OrdenacaoOrigem_MouseUp(i); });
    }
}

// ---------------------------------------------------------------- an option of a choice

void frmExercicios::MultiplaEscolha_Click(int Index)
{
    pel::MultiplaEscolha* opcao = objetos.MultiplaEscolha.at(Index);
    if (!opcao)
        return;
    EstadoCorrecao& s = estadoCorrecao;
    ModBD& bd = app_.bd;
    QPointer<frmExercicios> vivo(this);
    QPointer<pel::MultiplaEscolha> viva(opcao);
    const int tela = bd.intTelaAtual;
    auto segue = [&] { return vivo && viva && app_.bd.intTelaAtual == tela; };

    s.intIndiceObjeto = Index;
    m.intIndiceUltimoFoco = 0;
    if (audio().MediaState() == 2)
        audio_->InterrompeAudio();

    // The option's own sound first, to its end. The mark is up from the start of the sound: a
    // second option click while this one's sound plays or its choice is handled is ignored.
    const bool comAudio = opcao->Tag().toUpper().contains(QStringLiteral(".MP3"));
    if (comAudio && blnTocandoAudioOpcao_)
        return;
    blnTocandoAudioOpcao_ = true;
    Desarma desarma(vivo, blnTocandoAudioOpcao_);
    if (comAudio) {
        LimitaCursor(0, 0, 0, 0, formAtivo());
        s.blnNavegacaoAtiva = false;
        audio_->TocaAudio(app_.geral.PathSomEx + opcao->Tag());
        if (!vivo)
            return;
        LiberaCursor();
        if (!segue())
            return;
    }

    if (busca(*bd.rsOpcoesPreenchemObjetos, "Index2", {tela, QStringLiteral("MultiplaEscolha"), Index}))
        busca(*bd.rsBlocos, "PrimaryKey", chave(*bd.rsOpcoesPreenchemObjetos, 5));

    if (GravaRespostaSemCorrecao(QStringLiteral("MultiplaEscolha"), Index, true, true)) {
        // A test's or free option: the choice is stored as given.
        setToolbarButtonEnabled(2, false);
        if (VerifyAnswers()) {
            for (int i = 1; i <= objetos.MultiplaEscolha.UBound(); ++i)
                if (pel::MultiplaEscolha* o = objetos.MultiplaEscolha.at(i); o && o->BackColor() == kAzul) {
                    setToolbarButtonEnabled(2, true);
                    break;
                }
            if (viva->BackColor() != kAzul) {
                // The click took the choice back: its stored answer goes.
                ObtemObjetoTela(QStringLiteral("MultiplaEscolha"));
                busca(*bd.rsRespostasPreenchemObjetos, "Index3",
                      {viva->CodLicao(), viva->CodSecao(), viva->TipoSecao(), viva->CodQuestao(), viva->CodBloco(),
                       viva->CodExercicio(), viva->CodResposta()});
                borracha.EraseFromBDAluno(&objetos.MultiplaEscolha, Index, 0);
                if (!segue())
                    return;
            }
            if (!toolbarButtonEnabled(2))
                HabilitaBotoesRespostas();
        } else {
            setToolbarButtonEnabled(2, true);
        }
        setToolbarButtonEnabled(9, EnableRTS());
        setToolbarButtonEnabled(14, EnablePrint());
    } else {
        BotoesNavegacao(false);
        if (VerifyAnswers()) {
            setToolbarButtonEnabled(12, !telas.blnModoVisualizacao());
            setToolbarButtonEnabled(10, !telas.blnModoVisualizacao());
            setToolbarButtonEnabled(2, false);
            setToolbarButtonEnabled(3, false);
            HabilitaBotoesRespostas();
        } else {
            for (int b : {13, 10, 12, 11, 14, 5})
                setToolbarButtonEnabled(b, false);
            // The number takes its plain colour while the choice is corrected.
            setNumberLabelColor(Index, 0);
            ObtemObjetoTela(QStringLiteral("MultiplaEscolha"));
            s.intIndiceObjeto = Index;
            clsCorrecao->CorrigeRespostas();
            // The correction may take the option down (the copy of the right option rebuilds the
            // screen's answers): the toolbar still comes back while the screen stays.
            if (!vivo || app_.bd.intTelaAtual != tela)
                return;
            // The choice done (right, or its last try used): the toolbar the correction took away,
            // the way on included, comes back; with tries left the student chooses again first.
            if (clsCorrecao->intNumChances == 0 && !s.blnCorrigindo()) {
                setToolbarButtonEnabled(13, true);
                setToolbarButtonEnabled(12, !telas.blnModoVisualizacao());
                setToolbarButtonEnabled(1, EnablePrevious());
                setToolbarButtonEnabled(4, EnableNext());
            }
        }
    }

    m.intIndiceUltimoFoco = 0;
    if (app_.geral.strIdiomaLivro == u"ESP") {
        setToolbarButtonEnabled(21, false);
        setToolbarButtonEnabled(22, false);
    }
    const bool prova = ehProva(telas.currentSectionKind());
    if (!prova) {
        setToolbarButtonEnabled(21, false);
        setToolbarButtonEnabled(22, false);
        setToolbarButtonEnabled(2, EnableEraser());
        LocalizaTelaPendente();
        if (!vivo)
            return;
        const bool semChances = clsCorrecao->intNumChances == 0;
        if (intTelaPendente != 0 && intTelaPendente != bd.intTelaAtual && (semChances || s.blnCopiaMS)) {
            setToolbarButtonEnabled(10, true);
            if (!semChances) {
                setToolbarButtonEnabled(11, false);
                setToolbarButtonEnabled(9, false);
            } else {
                setToolbarButtonEnabled(11, toolbarButtonEnabled(1));
            }
        } else {
            setToolbarButtonEnabled(10, false);
        }
    } else {
        setToolbarButtonEnabled(9, EnableRTS());
        int ignorado = 0;
        setToolbarButtonEnabled(10, HabilitaBotaoPNF(ignorado));
        setToolbarButtonEnabled(3, EnableCheckPTPL());
    }
    barra.blnCliqueForaDaLacuna = true;
    AtualizaBarraExercicios();
    if (viva && !viva->Livre() && !ehProva(viva->TipoSecao())) {
        tmrColocaFoco.setInterval(100);
        tmrColocaFoco.setEnabled(true);
    }
}

// ---------------------------------------------------------------- an ordering target box

void frmExercicios::OrdenacaoDestino_Click(int Index)
{
    pel::OrdenacaoDestino* caixa = objetos.OrdenacaoDestino.at(Index);
    EstadoCorrecao& s = estadoCorrecao;
    if (!caixa || s.Corrigindo || caixa->Corrigido())
        return;
    ModBD& bd = app_.bd;
    QPointer<frmExercicios> vivo(this);
    QPointer<pel::OrdenacaoDestino> viva(caixa);
    const bool prova = ehProva(telas.currentSectionKind());
    const int qtdOrigens = objetos.contadores().intQtdOrdenacaoOrigem;
    const int qtdDestinos = objetos.contadores().intQtdOrdenacaoDestino;

    MediaStop();
    for (int b : {3, 12, 10})
        setToolbarButtonEnabled(b, false);
    setToolbarButtonEnabled(10, !telas.blnModoVisualizacao());
    setToolbarButtonEnabled(12, !telas.blnModoVisualizacao());

    for (int i = 1; i <= objetos.OrdenacaoOrigem.UBound(); ++i)
        if (pel::OrdenacaoOrigem* o = objetos.OrdenacaoOrigem.at(i); o && o->BackColor() == kCianoClaro && !o->Corrigido()) {
            if (!prova) {
                setToolbarButtonEnabled(12, false);
                setToolbarButtonEnabled(10, false);
            }
            setToolbarButtonEnabled(2, true);
            break;
        }
    bool algumaOcupada = false;
    for (int i = 1; i <= qtdDestinos; ++i)
        if (pel::OrdenacaoDestino* d = objetos.OrdenacaoDestino.at(i); d && d->RightAnsw() != 0 && !d->Corrigido()) {
            algumaOcupada = true;
            if (!prova) {
                setToolbarButtonEnabled(12, false);
                setToolbarButtonEnabled(10, false);
            }
            break;
        }
    if (qtdDestinos < qtdOrigens && algumaOcupada)
        setToolbarButtonEnabled(2, true);

    auto marcaOrigem = [this](int i, bool colocada) {
        if (i >= m.vetOrigemCorrigida.size())
            m.vetOrigemCorrigida.resize(i + 1);
        m.vetOrigemCorrigida[i] = colocada;
    };
    // The item the box held goes back to the sources.
    if (caixa->RightAnsw() != 0 && linhas::temLinha(bd.rsBlocos.get())) {
        QVariantList k = chave(*bd.rsBlocos, 5);
        k << caixa->RightAnsw();
        if (busca(*bd.rsExerciciosPreenchemObjetos, "Index2", k)) {
            const int i = bd.rsExerciciosPreenchemObjetos->intValue("IndiceObjeto");
            if (pel::OrdenacaoOrigem* o = objetos.OrdenacaoOrigem.at(i); o && !o->Corrigido()) {
                o->ResetColor();
                marcaOrigem(i, false);
            }
        }
    }
    // The chosen source leaves the box it sat in.
    for (int i = 1; i <= qtdDestinos; ++i)
        if (pel::OrdenacaoDestino* d = objetos.OrdenacaoDestino.at(i);
            d && selecao.intExercicioOrigem() != 0 && d->RightAnsw() == selecao.intExercicioOrigem()) {
            d->setRightAnsw(0);
            if (prova)
                borracha.EraseFromBDAluno(&objetos.OrdenacaoDestino, i, 0);
            if (!vivo || !viva)
                return;
        }
    if (selecao.intExercicioOrigem() != 0) {
        if (pel::OrdenacaoOrigem* o = objetos.OrdenacaoOrigem.at(selecao.intIndiceOrigem()))
            o->ResetColor();
    } else {
        for (int i = 1; i <= objetos.OrdenacaoOrigem.UBound(); ++i)
            if (pel::OrdenacaoOrigem* o = objetos.OrdenacaoOrigem.at(i); o && o->CodExercicio() == caixa->RightAnsw()) {
                selecao.setIndiceOrigem(i);
                o->ResetColor();
                break;
            }
    }
    caixa->setRightAnsw(qint16(selecao.intExercicioOrigem()));
    marcaOrigem(selecao.intIndiceOrigem(), caixa->RightAnsw() != 0);
    if (pel::OrdenacaoOrigem* o = objetos.OrdenacaoOrigem.at(selecao.intIndiceOrigem()); o && caixa->RightAnsw() != 0)
        o->SelectItem();

    // Every required source is placed when no more are left over than there are sources beyond
    // the boxes.
    int soltas = 0;
    for (int i = 1; i <= qtdOrigens; ++i) {
        pel::OrdenacaoOrigem* o = objetos.OrdenacaoOrigem.at(i);
        const bool colocada = i < m.vetOrigemCorrigida.size() && m.vetOrigemCorrigida[i];
        if (o && !colocada && !o->Corrigido())
            ++soltas;
    }
    const bool todasColocadas = soltas <= std::max(0, qtdOrigens - qtdDestinos);

    if (!GravaRespostaSemCorrecao(QStringLiteral("OrdenacaoDestino"), Index, true, true) && caixa->RightAnsw() == 0)
        borracha.EraseFromBDAluno(&objetos.OrdenacaoDestino, Index, 0);
    if (!vivo || !viva)
        return;
    m.intIndiceUltimoFoco = 0;
    if (app_.geral.strIdiomaLivro == u"ESP") {
        setToolbarButtonEnabled(21, false);
        setToolbarButtonEnabled(22, false);
    }
    if (todasColocadas) {
        selecao.soltaOrigem();
        if (!GravaRespostaSemCorrecao(QStringLiteral("OrdenacaoDestino"), Index, true, true))
            setToolbarButtonEnabled(3, true);
        s.correcoes.encerra();
    }
    LiberaCursor();
    DoEvents();
    if (!vivo)
        return;

    // A step or close that waited for this exercise goes on.
    if (todasColocadas) {
        if (barra.blnBotaoPendente) {
            barra.blnBotaoPendente = false;
            ButtonBarraExercicios_Click(barra.intBotaoPendente);
            return;
        }
        const QString veioDe = CameFrom();
        if (veioDe == u"avanca" || veioDe == u"volta" || veioDe == u"fechar") {
            continuaNavegacaoPendente();
            return;
        }
    }
    if (app_.geral.strFormAtivo == formAtivo())
        AtualizaBarraExercicios();
}

// ---------------------------------------------------------------- an ordering source taken back

void frmExercicios::OrdenacaoOrigem_MouseUp(int Index)
{
    pel::OrdenacaoOrigem* origem = objetos.OrdenacaoOrigem.at(Index);
    if (!origem)
        return;
    const bool prova = ehProva(telas.currentSectionKind());
    const int qtdOrigens = objetos.contadores().intQtdOrdenacaoOrigem;
    const int qtdDestinos = objetos.contadores().intQtdOrdenacaoDestino;
    auto ocupadaAberta = [](const pel::OrdenacaoDestino* d) { return d->RightAnsw() != 0 && !d->Corrigido(); };
    QPointer<frmExercicios> vivo(this);
    {
        origem->ResetColor();
        const qint16 numero = qint16(origem->Tag().toInt());
        const int ultima = qtdOrigens == qtdDestinos ? objetos.OrdenacaoOrigem.UBound() : objetos.OrdenacaoDestino.UBound();
        // The box this source fills, and every empty one, are emptied; a box another source fills
        // keeps its look. The pale cyan look marks the item being chosen: on a filled box it would
        // stay until the correction, and the retry would take the box for one not open.
        for (int i = 1; i <= ultima; ++i) {
            pel::OrdenacaoDestino* d = objetos.OrdenacaoDestino.at(i);
            if (!d || (d->RightAnsw() != numero && d->RightAnsw() != 0))
                continue;
            borracha.EraseFromBDAluno(&objetos.OrdenacaoDestino, i, 0);
            if (!vivo)
                return;
            d->setRightAnsw(0);
            d->ResetColor();
        }
        for (int i = 1; i <= objetos.OrdenacaoOrigem.UBound(); ++i)
            if (pel::OrdenacaoOrigem* o = objetos.OrdenacaoOrigem.at(i))
                o->setVisibleFlag(true);

        setToolbarButtonEnabled(12, true);
        setToolbarButtonEnabled(10, !telas.blnModoVisualizacao());
        setToolbarButtonEnabled(2, false);
        setToolbarButtonEnabled(3, false);

        const bool livre = sim(*app_.bd.rsQuestoes, "IndicaLivre");
        if (qtdOrigens == qtdDestinos) {
            for (int i = 1; i <= qtdDestinos; ++i)
                if (pel::OrdenacaoDestino* d = objetos.OrdenacaoDestino.at(i); d && ocupadaAberta(d)) {
                    setToolbarButtonEnabled(2, true);
                    if (!livre && !prova) {
                        setToolbarButtonEnabled(12, false);
                        setToolbarButtonEnabled(10, false);
                        break;
                    }
                }
        } else {
            for (int i = 1; i <= qtdDestinos; ++i)
                if (pel::OrdenacaoDestino* d = objetos.OrdenacaoDestino.at(i); d && ocupadaAberta(d)) {
                    setToolbarButtonEnabled(2, true);
                    setToolbarButtonEnabled(3, true);
                    setToolbarButtonEnabled(12, false);
                    setToolbarButtonEnabled(10, false);
                }
        }

        // The check button: every box filled when there are as many boxes as sources; every
        // source placed when there are fewer; every box filled when there are more sources.
        if (qtdOrigens == qtdDestinos) {
            for (int i = 1; i <= qtdDestinos; ++i) {
                pel::OrdenacaoDestino* d = objetos.OrdenacaoDestino.at(i);
                if (!d)
                    continue;
                if (d->RightAnsw() == 0 || d->Corrigido()) {
                    setToolbarButtonEnabled(3, false);
                    break;
                }
                if (!prova)
                    setToolbarButtonEnabled(3, true);
            }
        } else if (qtdOrigens < qtdDestinos) {
            setToolbarButtonEnabled(3, !prova);
            if (!prova)
                for (int i = 1; i <= qtdOrigens; ++i)
                    if (pel::OrdenacaoOrigem* o = objetos.OrdenacaoOrigem.at(i); o && !o->Corrigido() && o->ForeColor() != kVerde)
                        setToolbarButtonEnabled(3, false);
        } else {
            setToolbarButtonEnabled(3, true);
            if (!prova)
                for (int i = 1; i <= qtdDestinos; ++i)
                    if (pel::OrdenacaoDestino* d = objetos.OrdenacaoDestino.at(i); d && d->RightAnsw() == 0 && !d->Corrigido())
                        setToolbarButtonEnabled(3, false);
        }
        m.intIndiceUltimoFoco = 0;
        if (app_.geral.strIdiomaLivro == u"ESP") {
            setToolbarButtonEnabled(21, false);
            setToolbarButtonEnabled(22, false);
        }
        LiberaCursor();
        AtualizaBarraExercicios();
    }
    setToolbarButtonEnabled(12, true);
    if (!telas.blnModoVisualizacao())
        setToolbarButtonEnabled(10, EnablePNF());
    for (int i = 1; i <= qtdDestinos; ++i)
        if (pel::OrdenacaoDestino* d = objetos.OrdenacaoDestino.at(i); d && ocupadaAberta(d)) {
            setToolbarButtonEnabled(12, false);
            setToolbarButtonEnabled(10, false);
            break;
        }
}

// ---------------------------------------------------------------- erase and check after a letter

void frmExercicios::HabilitaApagaVerifica()
{
    ModBD& bd = app_.bd;
    setToolbarButtonEnabled(2, false);
    setToolbarButtonEnabled(3, false);
    const int tela = bd.intTelaAtual;
    // An item with an answer enables the eraser; an open one of an exercise that is corrected
    // enables the check button, unless the question is free.
    auto item = [&](db::Recordset& link, const QString& nome, int i, bool aberto) {
        setToolbarButtonEnabled(2, true);
        if (busca(link, "Index2", {tela, nome, i})) {
            busca(*bd.rsBlocos, "PrimaryKey", chave(link, 5));
            busca(*bd.rsExercicios, "PrimaryKey", chave(link, 6));
        }
        if (sim(*bd.rsQuestoes, "IndicaLivre"))
            setToolbarButtonEnabled(3, false);
        else if (!(temLinha(bd.rsExercicios.get()) && sim(*bd.rsExercicios, "IndicaLivre")) && aberto)
            setToolbarButtonEnabled(3, true);
        return toolbarButtonEnabled(2) && toolbarButtonEnabled(3);
    };
    for (int i = 1; i <= objetos.contadores().intQtdConteudoResposta; ++i)
        if (pel::ConteudoResposta* g = objetos.ConteudoResposta.at(i); g && !g->Text().isEmpty())
            if (item(*bd.rsRespostasPreenchemObjetos, QStringLiteral("ConteudoResposta"), i, g->isEnabled()))
                return;
    for (int i = 1; i <= objetos.contadores().intQtdTrueFalse; ++i)
        if (pel::TrueFalse* t = objetos.TrueFalse.at(i); t && !t->Default().isEmpty() && !t->Corrigido())
            if (item(*bd.rsRespostasPreenchemObjetos, QStringLiteral("TrueFalse"), i, true))
                return;
    for (int i = 1; i <= objetos.MultiplaEscolha.UBound(); ++i)
        if (pel::MultiplaEscolha* o = objetos.MultiplaEscolha.at(i); o && o->BackColor() == kVerde && !o->Corrigido())
            if (item(*bd.rsOpcoesPreenchemObjetos, QStringLiteral("MultiplaEscolha"), i, true))
                return;
}

} // namespace pel
