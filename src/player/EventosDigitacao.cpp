// The typed-answer events of the exercise player: the answer boxes (ConteudoResposta) and the
// gap lines (Tracejado). Enter corrects an answer outside tests and free exercises; leaving a box
// of a test or a free exercise records it uncorrected (or erases it when left empty).
#include "base/Error.h"
#include "base/Colors.h"
#include "base/Text.h"
#include "base/TiposSecao.h"
#include "core/App.h"
#include "core/ModMsg.h"
#include "core/TrataErro.h"
#include "correction/Correcao.h"
#include "items/LateBound.h"
#include "player/AudioExercicio.h"
#include "player/LeituraJogador.h"
#include "player/LinhasObjetos.h"
#include "player/frmExercicios.h"

#include <QDebug>
#include <QPointer>
#include <QScopeGuard>
#include <QTimer>

#include <functional>

namespace pel {

using linhas::busca;
using linhas::chave;

namespace {

constexpr short kTab = 9;
constexpr short kEnter = 13;
constexpr short kEspaco = 32;

// Where a running correction stands: the answer control and the content rows of the answer it
// judges. A change the correction raises itself (it empties a word-bank box after a wrong word,
// before recording the try) runs the button cases, which classify the other boxes and move those
// rows; the try would then be recorded over another box's answer. They are put back after it.
class LugarDaCorrecao {
public:
    LugarDaCorrecao(QObject* janela, ModBD& bd, EstadoCorrecao& s, bool guardar)
        : janela_(janela), s_(s), guardar_(guardar)
    {
        if (!guardar_)
            return;
        colecao_ = s.objControleAtual;
        indice_ = s.intIndiceObjeto;
        modo_ = s.strModoCorrecaoAtual;
        for (std::unique_ptr<db::Recordset>* rs :
             {&bd.rsQuestoes, &bd.rsBlocos, &bd.rsExercicios, &bd.rsRespostas, &bd.rsOpcoes,
              &bd.rsRespostasPreenchemObjetos, &bd.rsExerciciosPreenchemObjetos, &bd.rsOpcoesPreenchemObjetos})
            if (*rs && (*rs)->onRow())
                marcas_.push_back({rs, rs->get(), (*rs)->Bookmark()});
    }
    ~LugarDaCorrecao()
    {
        if (!guardar_ || !janela_)
            return; // the window, and the correction with it, is gone
        s_.objControleAtual = colecao_;
        s_.intIndiceObjeto = indice_;
        s_.strModoCorrecaoAtual = modo_;
        for (const Marca& m : marcas_) {
            if (m.lugar->get() != m.rs)
                continue; // opened again meanwhile: its rows are not the ones marked
            try {
                m.rs->setBookmark(m.marca);
            } catch (const Error&) {
                // The row went meanwhile: nothing stands there to go back to.
            }
        }
    }
    LugarDaCorrecao(const LugarDaCorrecao&) = delete;
    LugarDaCorrecao& operator=(const LugarDaCorrecao&) = delete;

private:
    QPointer<QObject> janela_;
    EstadoCorrecao& s_;
    const bool guardar_;
    ControlArrayBase* colecao_ = nullptr;
    int indice_ = 0;
    QString modo_;
    struct Marca {
        std::unique_ptr<db::Recordset>* lugar;
        db::Recordset* rs;
        QByteArray marca;
    };
    QList<Marca> marcas_;
};

// A box that waits for the student's copy of a choice's right option.
bool esperaCopia(pel::ConteudoResposta* caixa)
{
    return caixa->ModoCorrecao() == u"MS" && caixa->CopiaResposta() && !caixa->Corrigido();
}

bool umaLinha(pel::ConteudoResposta* caixa)
{
    return caixa->umaLinha();
}

bool riscada(QWidget* w)
{
    QObject* fonte = qvariant_cast<QObject*>(getMember(w, QStringLiteral("Font")));
    return fonte && fonte->property("Strikethrough").toBool();
}

// A free gap line keeps what the student typed as it stands: no Enter is needed, and the line
// left by Tab, a click elsewhere or a step to another screen keeps it. An emptied line keeps nothing.
void gravaLinhaLivre(frmExercicios& janela, int Index)
{
    pel::Tracejado* linha = janela.objetos.Tracejado.at(Index);
    if (!linha || !linha->Livre() || linha->Corrigido())
        return;
    ExecutaComTrataErro(App::current(), [&] {
        if (janela.GravaRespostaSemCorrecao(QStringLiteral("Tracejado"), Index, true, true)
            && trimBlanks(linha->StripBrackets(linha->GetRightAnsw())).isEmpty())
            janela.borracha.EraseFromBDAluno(&janela.objetos.Tracejado, Index, 0);
    });
}

} // namespace

QString frmExercicios::TiraEnters(const QString& texto)
{
    QString sem = texto;
    sem.remove(QChar(13));
    sem.remove(QChar(10));
    return sem;
}

void frmExercicios::ligaEventosDigitacao(const QString& nome, QWidget* w)
{
    constexpr auto unico = Qt::UniqueConnection;
    if (nome == u"ConteudoResposta") {
        auto* caixa = static_cast<pel::ConteudoResposta*>(w);
        connect(caixa, &ItemControl::LostFocus, this, &frmExercicios::ConteudoResposta_LostFocus, unico);
        connect(caixa, &pel::ConteudoResposta::KeyDown, this, &frmExercicios::ConteudoResposta_KeyDown, unico);
        connect(caixa, &pel::ConteudoResposta::KeyPress, this, &frmExercicios::ConteudoResposta_KeyPress, unico);
        connect(caixa, &pel::ConteudoResposta::KeyUp, this, &frmExercicios::ConteudoResposta_KeyUp, unico);
        connect(caixa, &pel::ConteudoResposta::Change, this, &frmExercicios::ConteudoResposta_Change, unico);
    } else if (nome == u"Tracejado") {
        auto* linha = static_cast<pel::Tracejado*>(w);
        connect(linha, &pel::Tracejado::KeyDown, this, &frmExercicios::Tracejado_KeyDown, unico);
        connect(linha, &pel::Tracejado::Change, this, &frmExercicios::Tracejado_Change, unico);
    }
}

// ---------------------------------------------------------------- shared steps

void frmExercicios::continuaNavegacaoPendente()
{
    const QString veioDe = CameFrom();
    if (veioDe != u"avanca" && veioDe != u"volta" && veioDe != u"fechar")
        return;
    QPointer<frmExercicios> vivo(this);
    if (veioDe == u"fechar" && app_.mensagem.blnMensagemAberta)
        app_.forms.unload(QStringLiteral("frmMensagem"));
    TimeInterval(1);
    // A click during the wait may have changed the navigation that waits.
    if (!vivo || CameFrom() != veioDe)
        return;
    if (veioDe == u"fechar") {
        Fechar_Click();
        return;
    }
    setEnabled(true);
    if (veioDe == u"avanca")
        AvancaPagina_Click();
    else
        VoltaPagina_Click();
}

// ---------------------------------------------------------------- answer boxes

void frmExercicios::ConteudoResposta_LostFocus(int Index)
{
    EstadoCorrecao& s = estadoCorrecao;
    if (s.blnCorrigindo() || app_.geral.strFormAtivo != formAtivo())
        return;
    auto* caixa = objetos.ConteudoResposta.at(Index); // none while it is being unloaded
    if (!caixa)
        return;
    ObtemObjetoTela(QStringLiteral("ConteudoResposta"));
    s.intIndiceObjeto = Index;
    entrada.retomaLacuna(caixa);
    const bool aberta = caixa->Enabled() && !caixa->Locked();
    const bool prova = ehProva(caixa->TipoSecao());
    const bool grava = aberta ? (caixa->Livre() || prova)
                              : (prova && !caixa->Corrigido() && caixa->ModoCorrecao() == u"BP");
    // A failure to record is the student's lost answer: it is reported, and the focus moves on.
    try {
        if (grava && GravaRespostaSemCorrecao(QStringLiteral("ConteudoResposta"), Index, true, true))
            gravaLacunaSemMarca(Index);
    } catch (const Error& erro) {
        TrataErro(app_, erro);
    }
    if (aberta && s.blnCopiaMS)
        caixa->setBackColor(kBranco);
}

void frmExercicios::ConteudoResposta_KeyDown(int Index, short& KeyCode, short& Shift)
{
    auto* caixa = objetos.ConteudoResposta[Index];
    if (!caixa)
        return;
    if (KeyCode == kTab && !GravaRespostaSemCorrecao(QStringLiteral("ConteudoResposta"), Index, false, false)) {
        const QString tag = le(caixa, "Tag").toString();
        if (!tag.contains(QStringLiteral("—")) && !tag.contains(QStringLiteral("...")) && !tag.contains(QStringLiteral(". . ."))) {
            const bool bm = caixa->ModoCorrecao() == u"BM";
            if (!caixa->Text().isEmpty() && !bm)
                KeyCode = 0;
            if (m.blnCorrigiuLacuna) {
                if (!bm || !ProximaLacunaTab(Index, Shift)) {
                    KeyCode = 0;
                    return;
                }
            }
        }
    }
    if (blnProcessandoTecla())
        return;
    entrada.setAltEnter(false);
    if (KeyCode == kEnter) {
        entrada.setAltEnter(Shift == 4);
        estadoCorrecao.Action.clear();
        return;
    }
    ObtemObjetoTela(QStringLiteral("ConteudoResposta"));
    if (caixa->Locked())
        return;
    MudaCorConteudoResposta(Index, false);
    estadoCorrecao.Action = QStringLiteral("Type");
    if (KeyCode == kEspaco && caixa->Text() == u" ") {
        // A blank alone at the start is no answer: it goes again.
        caixa->setText(QString());
        KeyCode = 0;
        return;
    }
    if (KeyCode != kTab)
        return;
    if (objetos.contadores().intQtdConteudoResposta == 1 && objetos.contadores().intQtdTrueFalse == 0) {
        KeyCode = 0;
        return;
    }
    bool outraAberta = false;
    for (int j = 1; j <= objetos.ConteudoResposta.UBound() && !outraAberta; ++j) {
        auto* outra = objetos.ConteudoResposta.at(j);
        if (j == Index || !outra || !outra->Enabled())
            continue;
        const QVariant sel = outra->SelColor();
        outraAberta = (outra->BackColor() == kBranco && sel == QVariant(kBranco)) || sel == QVariant(kAzul);
    }
    bool todosVFCorrigidos = true;
    for (int j = 1; j <= objetos.TrueFalse.UBound(); ++j)
        if (auto* vf = objetos.TrueFalse.at(j); vf && !vf->Corrigido())
            todosVFCorrigidos = false;
    if (!outraAberta && todosVFCorrigidos)
        KeyCode = 0;
}

void frmExercicios::ConteudoResposta_KeyPress(int Index, short& KeyAscii)
{
    EstadoCorrecao& s = estadoCorrecao;
    if (s.blnCorrigindo()) {
        KeyAscii = 0;
        return;
    }
    auto* caixa = objetos.ConteudoResposta[Index];
    if (!caixa)
        return;
    // Enter never reaches a one-line gap as a line break, whatever it does below (an Enter with
    // nothing to correct, as when a message box was up, would otherwise start the answer with
    // one). The player's key-up takes every Enter, so the gap's own clean-up never sees it.
    const bool semQuebra = KeyAscii == kEnter && umaLinha(caixa);
    const auto fim = qScopeGuard([&] {
        if (semQuebra)
            KeyAscii = 0;
    });
    if (audio().MediaState() != 0) {
        audio_->InterrompeAudio();
        DoEvents();
        if (KeyAscii == kTab && caixa->ModoCorrecao() != u"BM") {
            KeyAscii = 0;
            return;
        }
    }
    if (blnProcessandoTecla())
        return;
    caixa->setSelColor(kAzul);
    if (KeyAscii != kEnter) {
        s.Action = QStringLiteral("Type");
    } else {
        if (GravaRespostaSemCorrecao(QStringLiteral("ConteudoResposta"), Index, false, false)) {
            KeyAscii = 0;
            return;
        }
        s.Action.clear();
        QString texto = caixa->Text();
        texto.replace(QChar(13), QChar(32)).replace(QChar(10), QChar(32));
        if (!texto.trimmed().isEmpty()) {
            QPointer<frmExercicios> vivo(this);
            QPointer<pel::ConteudoResposta> viva(caixa);
            ObtemObjetoTela(QStringLiteral("ConteudoResposta"));
            s.intIndiceObjeto = Index;
            const int vazia = esperaCopia(caixa) ? aparencia.CaixaVaziaDaResposta(Index) : 0;
            if (vazia != 0) {
                // A copy split over several boxes is checked whole: checking it now would judge the
                // empty parts as the student's answer. The next empty part waits for the typing.
                pel::ConteudoResposta* proxima = objetos.ConteudoResposta.at(vazia);
                proxima->setBackColor(kVerdeClaro);
                proxima->SetFocos();
                entrada.setEnterPassouParte(true);
                KeyAscii = 0;
                return;
            }
            if (caixa->ModoCorrecao() != u"MS") {
                setToolbarButtonEnabled(2, false);
                setToolbarButtonEnabled(3, false);
                s.blnStatusAnt = toolbarButtonEnabled(1);
                s.blnStatusPrx = toolbarButtonEnabled(4);
                for (int b : {13, 9, 11, 14})
                    setToolbarButtonEnabled(b, false);
                // Its yield over, the navigation redraws the toolbar with all of the above.
                BotoesNavegacao(false);
                const CorrecaoEmCurso emCurso(s.correcoes);
                m.blnCorrigiuLacuna = true;
                s.blnLacunaTodaCorrigida = false;
                clsCorrecao->CorrigeRespostas();
                KeyAscii = 0;
                if (!vivo || app_.geral.strFormAtivo != formAtivo())
                    return;
                const bool espera = viva && !viva->Text().isEmpty() && !viva->Corrigido();
                setToolbarButtonEnabled(2, espera);
                if (espera)
                    setToolbarButtonEnabled(3, !viva->Livre());
                AtualizaBarraExercicios();
                DoEvents();
            } else {
                for (int b : {2, 3, 13, 10, 12, 21, 22, 1, 4})
                    setToolbarButtonEnabled(b, false);
                AtualizaBarraExercicios();
                s.blnLacunaTodaCorrigida = false;
                clsCorrecao->CorrigeRespostas();
                if (!vivo)
                    return;
                RefreshObjetos();
                setToolbarButtonEnabled(13, true);
                setToolbarButtonEnabled(10, intTelaPendente != 0 && intTelaPendente != app_.bd.intTelaAtual);
                setToolbarButtonEnabled(12, true);
                setToolbarButtonEnabled(21, false);
                setToolbarButtonEnabled(22, false);
                setToolbarButtonEnabled(1, EnablePrevious());
                setToolbarButtonEnabled(2, EnableEraser());
                setToolbarButtonEnabled(4, true);
                AtualizaBarraExercicios();
                tmrColocaFoco.setInterval(100);
                tmrColocaFoco.setEnabled(true);
                KeyAscii = 0;
            }
            if (!vivo)
                return;
        }
        if (s.blnLacunaTodaCorrigida) {
            continuaNavegacaoPendente();
            return;
        }
    }
    if (caixa->ModoCorrecao() != u"MS")
        clickPendingToolbarButton();
}

void frmExercicios::ConteudoResposta_KeyUp(int Index, short& KeyCode, short& Shift)
{
    auto* caixa = objetos.ConteudoResposta[Index];
    if (!caixa)
        return;
    barra.blnTabNaLacuna = KeyCode == kTab && estadoCorrecao.strModoCorrecaoAtual != u"BM";
    if (entrada.blnAltEnter()) {
        entrada.setAltEnter(false);
        KeyCode = 0;
        tmrAlt.setEnabled(true);
        return;
    }
    if (caixa->Locked())
        return;
    if (caixa->SelLength() == 2 && caixa->SelText().startsWith(QChar(13)))
        caixa->setSelColor(kAzul);
    if (KeyCode == kEspaco && caixa->Text() == u" ")
        caixa->setText(QString());
    if (KeyCode == kEnter && umaLinha(caixa))
        caixa->setText(TiraEnters(caixa->Text()));
}

// A box's text changed by the student (typed, or a word dropped into it) or by the program: the
// box keeps its colours, a test's or free box's stored answer follows its text, one answer at a
// time stays open in typed exercises, the toolbar follows what waits, and a word dropped into a
// drag-and-drop box outside the tests is corrected at once. Each step goes on when one before it
// fails.
void frmExercicios::ConteudoResposta_Change(int Index)
{
    EstadoCorrecao& s = estadoCorrecao;
    auto* caixa = objetos.ConteudoResposta[Index];
    if (!caixa || entrada.blnAltEnter())
        return;
    entrada.contaMudancaLacuna();
    QPointer<frmExercicios> vivo(this);
    QPointer<pel::ConteudoResposta> viva(caixa);
    auto passo = [&](const std::function<void()>& f) {
        try {
            f();
        } catch (const Error& erro) {
            qWarning().noquote() << "answer box change:" << erro.text();
        }
        return vivo && viva;
    };
    const QString modo = caixa->ModoCorrecao();
    auto comTexto = [&] { return !viva->Text().trimmed().isEmpty(); };

    if (!passo([&] {
            if (audio().MediaState() != 0) {
                if (caixa->TipoSecao() == u"FI" || telas.currentSectionKind() == u"FI")
                    SelecionaLacunasFI(Index, false);
                audio_->InterrompeAudio();
            }
        }))
        return;
    if ((modo == u"EL" || (modo == u"BM" && !s.blnCorrigindo())) && caixa->Enabled() && caixa->BackColor() == kVerdeClaro)
        caixa->setBackColor(kBranco);
    if (blnProcessandoTecla() || s.blnPiscando)
        return;
    if (caixa->Text() == u" ") {
        caixa->setText(QString());
        return;
    }
    if (caixa->Text().isEmpty() && !caixa->Locked() && caixa->SelColor() == QVariant(quint32(0)) && !riscada(caixa)) {
        caixa->setSelColor(kAzul);
    } else if (!caixa->Text().isEmpty() && caixa->Enabled() && caixa->Locked() && caixa->SelColor() == QVariant(kAzul)) {
        // A locked box shows its text in black: rewritten, which raises this change again.
        const QString texto = caixa->Text();
        caixa->setText(QString());
        caixa->setSelColor(quint32(0));
        caixa->setText(texto);
        if (!vivo || !viva)
            return;
    }

    const bool provaSecao = ehProva(telas.currentSectionKind());
    if (s.Action == u"Type") {
        const bool preenchida = !caixa->Text().isEmpty();
        if (preenchida != s.OldPreenchido) {
            s.OldPreenchido = preenchida;
            bool segue = false;
            {
                LugarDaCorrecao lugar(this, app_.bd, s, s.blnCorrecaoEmCurso);
                segue = passo([&] { botoesMudancaLacuna(Index); });
            }
            if (!segue)
                return;
            AtualizaBarraExercicios();
        }
        // Every keystroke of a test's or free box reaches the stored answer a moment after the
        // typing stops, so that no way out of the screen keeps an older answer than the one shown.
        if (preenchida && modo != u"BP")
            passo([&] {
                if (GravaRespostaSemCorrecao(QStringLiteral("ConteudoResposta"), Index, false, true)
                    && (ehProva(viva->TipoSecao()) || viva->Livre()))
                    entrada.agendaGravacaoLacuna(objetos.ConteudoResposta.at(Index));
            });
        if (!vivo || !viva)
            return;
        if (!provaSecao && s.Action == u"Type") {
            // The correction rewrites the box it corrects: that change starts no second correction.
            // A word dropped into a box of either bank is corrected at once, as a clicked one is.
            if (modo == u"DD" || modo == u"BP") {
                if (!s.blnCorrigindo() && !viva->Corrigido() && comTexto()) {
                    ObtemObjetoTela(QStringLiteral("ConteudoResposta"));
                    s.intIndiceObjeto = Index;
                    if (!passo([&] { clsCorrecao->CorrigeRespostas(); }))
                        return;
                }
            } else if (modo == u"EL" || modo == u"MS" || modo == u"MC" || modo == u"BM") {
                if (!s.blnNaoAtualizaBackColor)
                    viva->setBackColor(comTexto() ? kBranco : kVerdeClaro);
                bool umaPorVez = false;
                if (!passo([&] {
                        umaPorVez = (modo == u"EL" || modo == u"BM")
                                    && !GravaRespostaSemCorrecao(QStringLiteral("ConteudoResposta"), Index, false, false)
                                    && !s.blnCorrigindo();
                    }))
                    return;
                if (umaPorVez) {
                    if (comTexto()) {
                        trancaOutrasRespostas(Index, false);
                        if (!s.blnCorrigindo()) {
                            setToolbarButtonEnabled(2, true);
                            setToolbarButtonEnabled(3, true);
                            AtualizaBarraExercicios();
                        }
                    } else if (!s.blnCorrecaoEmCurso) {
                        reabreLacunas();
                    }
                }
            }
        }
    }
    if (!provaSecao) {
        // After an erase, the first typing in a typed box closes the others once.
        if (app_.geral.strFormAtivo == formAtivo() && (modo == u"EL" || modo == u"BM") && borracha.blnEraseAnswers()) {
            bool ordinaria = false;
            if (!passo([&] { ordinaria = !GravaRespostaSemCorrecao(QStringLiteral("ConteudoResposta"), Index, false, false); }))
                return;
            if (ordinaria) {
                borracha.primeiraDigitacaoFeita();
                if (!s.blnCorrigindo()) {
                    if (comTexto())
                        trancaOutrasRespostas(Index, true);
                    else if (!s.blnCorrecaoEmCurso)
                        reabreLacunas();
                }
            }
        }
        return;
    }
    passo([&] { botoesLacunaProva(Index); });
    if (!vivo)
        return;
    setToolbarButtonEnabled(9, EnableRTS());
    setToolbarButtonEnabled(3, EnableCheckPTPL());
    AtualizaBarraExercicios();
}

// The buttons when a box's filled state changed while the student types or drops a word.
void frmExercicios::botoesMudancaLacuna(int Index)
{
    EstadoCorrecao& s = estadoCorrecao;
    auto* caixa = objetos.ConteudoResposta[Index];
    const QString modo = caixa->ModoCorrecao();
    if (GravaRespostaSemCorrecao(QStringLiteral("ConteudoResposta"), Index, false, true)) {
        if (ehProva(caixa->TipoSecao())) {
            if (modo != u"BP")
                gravaLacunaSemMarca(Index);
            setToolbarButtonEnabled(2, VerifyConteudo());
            setToolbarButtonEnabled(3, EnableCheckPTPL());
            setToolbarButtonEnabled(10, EnablePNF());
        } else {
            if (!caixa->Livre())
                setToolbarButtonEnabled(12, true);
            setToolbarButtonEnabled(3, false);
            setToolbarButtonEnabled(2, VerifyConteudo());
            if (caixa->Livre()) {
                if (GravaRespostaSemCorrecao(QStringLiteral("ConteudoResposta"), Index, true, true))
                    gravaLacunaSemMarca(Index);
                bool escolhaEmCorrecao = modo == u"EL" && objetos.MultiplaEscolha.UBound() > 0 && s.blnCorrecaoEmCurso;
                setToolbarButtonEnabled(10, !escolhaEmCorrecao && EnablePNF());
                setToolbarButtonEnabled(9, !escolhaEmCorrecao && EnableRTS());
                setToolbarButtonEnabled(14, EnablePrint());
            }
        }
    } else if (s.blnCopiaMS) {
        setToolbarButtonEnabled(2, false);
        setToolbarButtonEnabled(3, false);
        for (int i = 1; i <= objetos.contadores().intQtdConteudoResposta; ++i)
            if (auto* g = objetos.ConteudoResposta.at(i); g && !g->Text().trimmed().isEmpty()) {
                setToolbarButtonEnabled(2, true);
                setToolbarButtonEnabled(3, true);
                break;
            }
    } else if (modo == u"MS") {
        const bool conteudo = VerifyConteudo();
        setToolbarButtonEnabled(2, conteudo || EnableEraser());
        setToolbarButtonEnabled(3, conteudo);
    } else if (VerifyAnswers()) {
        const bool anda = toolbarButtonEnabled(1) || toolbarButtonEnabled(13) || toolbarButtonEnabled(4);
        setToolbarButtonEnabled(12, anda);
        setToolbarButtonEnabled(10, anda && intTelaPendente != 0 && intTelaPendente != app_.bd.intTelaAtual
                                        && !telas.blnModoVisualizacao());
        setToolbarButtonEnabled(2, false);
        setToolbarButtonEnabled(3, false);
        if (!s.blnCorrecaoEmCurso && !s.blnCorrigindo()) {
            HabilitaBotoesRespostas();
            setToolbarButtonEnabled(9, EnableRTS());
        }
    } else {
        if (!caixa->Corrigido()) {
            setToolbarButtonEnabled(12, false);
            setToolbarButtonEnabled(10, false);
        }
        if (modo == u"BP" || modo == u"DD") {
            for (int b : {2, 3, 13, 4, 15, 16})
                setToolbarButtonEnabled(b, false);
        } else {
            setToolbarButtonEnabled(2, !caixa->Corrigido());
            setToolbarButtonEnabled(3, !caixa->Corrigido());
        }
    }
}

// The buttons and the stored answer of a box of a timed test after a change.
void frmExercicios::botoesLacunaProva(int Index)
{
    EstadoCorrecao& s = estadoCorrecao;
    auto* caixa = objetos.ConteudoResposta[Index];
    const QString modo = caixa->ModoCorrecao();
    const bool comTexto = !caixa->Text().trimmed().isEmpty();
    if (modo == u"BP") {
        GravaRespostaSemCorrecao(QStringLiteral("ConteudoResposta"), Index, false, true);
        if (s.Action != u"Type") {
            ModBD& bd = app_.bd;
            db::Recordset& aluno = *bd.rsSecoesAluno;
            const bool fechada = !linhas::temLinhas(&aluno) || !busca(aluno, "PrimaryKey", chave(*bd.rsSecoes, 3))
                                 || aluno.boolValue(QStringLiteral("Fechado"));
            setToolbarButtonEnabled(2, !fechada && comTexto && !caixa->Corrigido());
        } else if (caixa->Text().isEmpty()) {
            const Borracha::Apagando apagando(borracha);
            borracha.EraseFromBDAluno(&objetos.ConteudoResposta, Index, 0);
        } else {
            if (pel::DragDropOrigem* palavra = objetos.DragDropOrigem.at(s.intDDSelecionado))
                palavra->setVisibleFlag(false);
            s.strRespostaDigitada = caixa->Text();
            s.TextoResposta = caixa->Text();
            s.PontosResposta = 0;
            clsCorrecao->WriteDatabasePT(caixa->Text(), true);
            setToolbarButtonEnabled(2, true);
        }
    } else if (modo == u"EL" && s.Action != u"Type") {
        const bool espera = !caixa->Corrigido() && comTexto;
        setToolbarButtonEnabled(2, espera);
        setToolbarButtonEnabled(3, espera);
    }
}

void frmExercicios::gravaLacunaDigitada(pel::ConteudoResposta& caixa)
{
    // One the correction is working on is not written.
    if (estadoCorrecao.blnCorrigindo())
        return;
    const int Index = caixa.property("Index").toInt();
    if (objetos.ConteudoResposta.at(Index) != &caixa)
        return;
    ExecutaComTrataErro(app_, [&] {
        if (GravaRespostaSemCorrecao(QStringLiteral("ConteudoResposta"), Index, true, true))
            gravaLacunaSemMarca(Index);
    });
}

// The box's text stored as the student's answer without a mark, or its stored answer erased
// when it is empty.
void frmExercicios::gravaLacunaSemMarca(int Index)
{
    EstadoCorrecao& s = estadoCorrecao;
    auto* caixa = objetos.ConteudoResposta[Index];
    if (!caixa)
        return;
    const QString texto = caixa->Text();
    s.strRespostaDigitada = texto;
    s.TextoResposta = texto;
    if (!texto.isEmpty()) {
        s.PontosResposta = 0;
        WriteDatabase(QStringLiteral("Wrong"), QStringLiteral(" "), false, false);
    } else {
        borracha.EraseFromBDAluno(&objetos.ConteudoResposta, Index, 0);
    }
}

// Every box of another answer closed while this one is typed into; with outroExercicio only
// the boxes of another exercise and another answer.
void frmExercicios::trancaOutrasRespostas(int Index, bool outroExercicio)
{
    auto* caixa = objetos.ConteudoResposta[Index];
    for (int j = 1; j <= objetos.ConteudoResposta.UBound(); ++j) {
        auto* outra = objetos.ConteudoResposta.at(j);
        if (j == Index || !outra)
            continue;
        const bool fecha = outroExercicio ? outra->CodExercicio() != caixa->CodExercicio()
                                                && outra->CodResposta() != caixa->CodResposta()
                                          : !mesmaRespostaLacunas(j, Index);
        if (fecha) {
            outra->setEnabledFlag(false);
            outra->setLocked(true);
        }
    }
}

// The boxes open again once the box typed into is empty: every box without a correction mark,
// but, while another answer still holds blue text, the boxes of other answers and that box.
void frmExercicios::reabreLacunas()
{
    auto marcada = [](const pel::ConteudoResposta* g) {
        const quint32 cor = g->SelColor().toUInt();
        return g->SelColor().isValid() && (cor == 255u || cor == 0x80FFu || cor == 0x8000u);
    };
    int azul = 0;
    for (int j = 1; j <= objetos.ConteudoResposta.UBound() && azul == 0; ++j)
        if (auto* g = objetos.ConteudoResposta.at(j); g && !g->Text().trimmed().isEmpty() && g->SelColor() == QVariant(kAzul))
            azul = j;
    for (int j = 1; j <= objetos.ConteudoResposta.UBound(); ++j) {
        auto* g = objetos.ConteudoResposta.at(j);
        if (!g || marcada(g))
            continue;
        if (azul != 0 && (j == azul || !mesmaRespostaLacunas(j, azul)))
            continue;
        g->setEnabledFlag(true);
        g->setLocked(false);
    }
}

// Whether two boxes belong to the same answer: the same question, block, exercise and answer.
bool frmExercicios::mesmaRespostaLacunas(int a, int b) const
{
    const auto* x = objetos.ConteudoResposta.at(a);
    const auto* y = objetos.ConteudoResposta.at(b);
    return x && y && x->CodQuestao() == y->CodQuestao() && x->CodBloco() == y->CodBloco()
           && x->CodExercicio() == y->CodExercicio() && x->CodResposta() == y->CodResposta();
}

// ---------------------------------------------------------------- gap lines

void frmExercicios::Tracejado_KeyDown(int Index, short& KeyCode, short& Shift)
{
    EstadoCorrecao& s = estadoCorrecao;
    auto* linha = objetos.Tracejado[Index];
    if (!linha)
        return;
    if (audio().MediaState() != 1)
        audio_->InterrompeAudio();
    if (s.blnCorrigindo() || linha->Corrigido()) {
        KeyCode = 0;
        return;
    }
    if (blnProcessandoTecla())
        return;
    if (KeyCode != kEnter) {
        if (KeyCode < 112 || KeyCode > 123)
            s.Action = QStringLiteral("Type");
        return;
    }
    s.Action.clear();
    // A free line is never corrected: Enter keeps what was typed as it stands.
    if (linha->Livre()) {
        gravaLinhaLivre(*this, Index);
        return;
    }
    if (linha->StripBrackets(linha->GetRightAnsw()).isEmpty() || linha->GetEmptyBoxes())
        return;
    QPointer<frmExercicios> vivo(this);
    QPointer<pel::Tracejado> viva(linha);
    const CorrecaoEmCurso emCurso(s.correcoes);
    m.blnCorrigiuLacuna = true;
    s.intIndiceObjeto = Index;
    DisableButtons();
    AtualizaBarraExercicios();
    s.strModoCorrecaoAtual = QStringLiteral("EL");
    clsCorrecao->CorrigeRespostas();
    if (!vivo || app_.geral.strFormAtivo != formAtivo())
        return;
    setToolbarButtonEnabled(2, viva && !viva->StripBrackets(viva->GetRightAnsw()).isEmpty() && !viva->Corrigido());
    AtualizaBarraExercicios();
    if (viva && viva->Corrigido())
        continuaNavegacaoPendente();
}

void frmExercicios::Tracejado_Change(int Index)
{
    EstadoCorrecao& s = estadoCorrecao;
    auto* linha = objetos.Tracejado[Index];
    if (!linha)
        return;
    if (audio().MediaState() == 2)
        audio_->InterrompeAudio();
    if (blnProcessandoTecla() || s.Action != u"Type")
        return;
    QPointer<pel::Tracejado> viva(linha);
    DoEvents();
    if (!viva || viva->Corrigido())
        return;
    if (linha->Livre())
        gravaLinhaLivre(*this, Index);
    if (!viva)
        return;
    if (!s.blnCorrigindo()) {
        if (linha->StripBrackets(linha->GetRightAnsw()).isEmpty())
            LockLacunasTrac(false, 0);
        else
            LockLacunasTrac(true, Index);
    }
    const bool prova = ehProva(app_.bd.rsSecoes->text("TipoSecao"));
    if (GravaRespostaSemCorrecao(QStringLiteral("Tracejado"), Index, false, true)) {
        setToolbarButtonEnabled(3, false);
        setToolbarButtonEnabled(2, VerifyConteudo());
    } else if (!VerifyAnswers()) {
        setToolbarButtonEnabled(10, false);
        setToolbarButtonEnabled(12, false);
        setToolbarButtonEnabled(2, true);
        if (!prova && !linha->GetEmptyBoxes()) {
            setToolbarButtonEnabled(3, true);
        } else {
            bool todas = true;
            for (int j = 1; j <= objetos.Tracejado.UBound(); ++j)
                if (auto* t = objetos.Tracejado.at(j); t && !t->Corrigido() && !t->GetEmptyBoxes())
                    todas = false;
            if (todas)
                setToolbarButtonEnabled(3, false);
        }
    } else {
        if (!prova)
            setToolbarButtonEnabled(10, EnablePNF());
        bool outraChance = false;
        for (int j = 1; j <= objetos.Tracejado.UBound(); ++j)
            if (auto* t = objetos.Tracejado.at(j); t && !t->Corrigido() && t->ChanceCorrecao() > 1)
                outraChance = true;
        setToolbarButtonEnabled(12, !outraChance);
        setToolbarButtonEnabled(2, false);
        setToolbarButtonEnabled(3, false);
    }
    AtualizaBarraExercicios();
}

} // namespace pel
