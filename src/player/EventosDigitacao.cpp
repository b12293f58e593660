// The typed-answer events of the exercise player: the answer boxes (ConteudoResposta) and the
// gap lines (Tracejado). Enter corrects an answer outside tests and free exercises; leaving a box
// of a test or a free exercise records it uncorrected (or erases it when left empty).
#include "base/Error.h"
#include "core/App.h"
#include "core/ModMsg.h"
#include "core/TrataErro.h"
#include "correction/Correcao.h"
#include "items/LateBound.h"
#include "player/LeituraJogador.h"
#include "player/frmExercicios.h"

#include <QPointer>

namespace pel {

namespace {

constexpr quint32 kBranco = 0xFFFFFF;
constexpr quint32 kAzul = 0xFF0000;
constexpr short kTab = 9;
constexpr short kEnter = 13;
constexpr short kEspaco = 32;

bool ehProva(const QString& tipoSecao)
{
    return tipoSecao == u"PT" || tipoSecao == u"PL";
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
    if (s.blnCorrigindo || app_.geral.strFormAtivo != formAtivo())
        return;
    auto* caixa = ConteudoResposta.at(Index); // none while it is being unloaded
    if (!caixa)
        return;
    ObtemObjetoTela(QStringLiteral("ConteudoResposta"));
    s.intIndiceObjeto = Index;
    const bool aberta = caixa->Enabled() && !caixa->Locked();
    const bool prova = ehProva(caixa->TipoSecao());
    const bool grava = aberta ? (caixa->Livre() || prova)
                              : (prova && !caixa->Corrigido() && caixa->ModoCorrecao() == u"BP");
    // A failure to record is the student's lost answer: it is reported, and the focus moves on.
    try {
        if (grava && GravaRespostaSemCorrecao(QStringLiteral("ConteudoResposta"), Index, true, true)) {
            const QString texto = caixa->Text();
            if (!texto.isEmpty()) {
                s.strRespostaDigitada = texto;
                s.TextoResposta = texto;
                s.PontosResposta = 0;
                WriteDatabase(QStringLiteral("Wrong"), QStringLiteral(" "), false, false);
            } else {
                EraseFromBDAluno(&ConteudoResposta, Index, 0);
            }
        }
    } catch (const Error& erro) {
        TrataErro(app_, erro);
    }
    if (aberta && s.blnCopiaMS)
        caixa->setBackColor(kBranco);
}

void frmExercicios::ConteudoResposta_KeyDown(int Index, short& KeyCode, short& Shift)
{
    auto* caixa = ConteudoResposta[Index];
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
    blnAltEnter = false;
    if (KeyCode == kEnter) {
        blnAltEnter = Shift == 4;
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
    if (m.contadores.intQtdConteudoResposta == 1 && m.contadores.intQtdTrueFalse == 0) {
        KeyCode = 0;
        return;
    }
    bool outraAberta = false;
    for (int j = 1; j <= ConteudoResposta.UBound() && !outraAberta; ++j) {
        auto* outra = ConteudoResposta[j];
        if (j == Index || !outra || !outra->Enabled())
            continue;
        const QVariant sel = outra->SelColor();
        outraAberta = (outra->BackColor() == kBranco && sel == QVariant(kBranco)) || sel == QVariant(kAzul);
    }
    bool todosVFCorrigidos = true;
    for (int j = 1; j <= TrueFalse.UBound(); ++j)
        if (auto* vf = TrueFalse[j]; vf && !vf->Corrigido())
            todosVFCorrigidos = false;
    if (!outraAberta && todosVFCorrigidos)
        KeyCode = 0;
}

void frmExercicios::ConteudoResposta_KeyPress(int Index, short& KeyAscii)
{
    EstadoCorrecao& s = estadoCorrecao;
    if (s.blnCorrigindo) {
        KeyAscii = 0;
        return;
    }
    auto* caixa = ConteudoResposta[Index];
    if (!caixa)
        return;
    if (mediaState() != 0) {
        InterrompeAudio();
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
            if (caixa->ModoCorrecao() != u"MS") {
                setToolbarButtonEnabled(2, false);
                setToolbarButtonEnabled(3, false);
                s.blnStatusAnt = toolbarButtonEnabled(1);
                s.blnStatusPrx = toolbarButtonEnabled(4);
                for (int b : {13, 9, 11, 14})
                    setToolbarButtonEnabled(b, false);
                BotoesNavegacao(false);
                AtualizaBarraExercicios();
                s.blnCorrigindo = true;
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
    auto* caixa = ConteudoResposta[Index];
    if (!caixa)
        return;
    barra.blnTabNaLacuna = KeyCode == kTab && estadoCorrecao.strModoCorrecaoAtual != u"BM";
    if (blnAltEnter) {
        blnAltEnter = false;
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
    if (KeyCode == kEnter && le(caixa, "Height").toInt() <= 630)
        caixa->setText(TiraEnters(caixa->Text()));
}

// A box's text changed by the student (typed, or a word dropped into it): the stored answer of a
// test or free box follows its filled state, the toolbar follows what waits, and a word dropped
// into a drag-and-drop box outside the tests is corrected at once. Each step goes on when one
// before it fails.
void frmExercicios::ConteudoResposta_Change(int Index)
{
    EstadoCorrecao& s = estadoCorrecao;
    auto* caixa = ConteudoResposta[Index];
    if (!caixa || blnAltEnter)
        return;
    ++mudancasLacuna_;
    if (caixa->Text() == u" ") {
        caixa->setText(QString());
        return;
    }
    if (s.Action != u"Type")
        return;
    QPointer<frmExercicios> vivo(this);
    QPointer<pel::ConteudoResposta> viva(caixa);
    const QString modo = caixa->ModoCorrecao();
    const bool provaSecao = ehProva(currentSectionKind());
    const bool preenchida = !caixa->Text().isEmpty();
    if (preenchida != s.OldPreenchido) {
        s.OldPreenchido = preenchida;
        ExecutaComTrataErro(app_, [&] {
            if (GravaRespostaSemCorrecao(QStringLiteral("ConteudoResposta"), Index, false, true)) {
                if (ehProva(caixa->TipoSecao())) {
                    if (modo != u"BP") {
                        s.strRespostaDigitada = caixa->Text();
                        s.TextoResposta = caixa->Text();
                        if (preenchida) {
                            s.PontosResposta = 0;
                            WriteDatabase(QStringLiteral("Wrong"), QStringLiteral(" "), false, false);
                        } else {
                            EraseFromBDAluno(&ConteudoResposta, Index, 0);
                        }
                    }
                    setToolbarButtonEnabled(2, VerifyConteudo());
                    setToolbarButtonEnabled(3, EnableCheckPTPL());
                    setToolbarButtonEnabled(10, EnablePNF());
                } else {
                    if (!caixa->Livre())
                        setToolbarButtonEnabled(12, true);
                    setToolbarButtonEnabled(3, false);
                    setToolbarButtonEnabled(2, VerifyConteudo());
                }
            } else if (!VerifyAnswers()) {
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
            } else {
                setToolbarButtonEnabled(2, false);
                setToolbarButtonEnabled(3, false);
                if (!s.blnCorrigindo) {
                    HabilitaBotoesRespostas();
                    setToolbarButtonEnabled(9, EnableRTS());
                }
            }
        });
        if (!vivo || !viva)
            return;
        AtualizaBarraExercicios();
    }
    if (!provaSecao) {
        // The correction rewrites the box it corrects: that change starts no second correction.
        if (modo == u"DD" && !s.blnCorrigindo && !viva->Corrigido() && !viva->Text().trimmed().isEmpty()) {
            ObtemObjetoTela(QStringLiteral("ConteudoResposta"));
            s.intIndiceObjeto = Index;
            ExecutaComTrataErro(app_, [&] { clsCorrecao->CorrigeRespostas(); });
        }
        return;
    }
    if (modo == u"BP") {
        ExecutaComTrataErro(app_, [&] { GravaPalavraTeste(Index); });
        if (!vivo || !viva)
            return;
    }
    setToolbarButtonEnabled(9, EnableRTS());
    setToolbarButtonEnabled(3, EnableCheckPTPL());
    AtualizaBarraExercicios();
}

// ---------------------------------------------------------------- gap lines

void frmExercicios::Tracejado_KeyDown(int Index, short& KeyCode, short& Shift)
{
    EstadoCorrecao& s = estadoCorrecao;
    auto* linha = Tracejado[Index];
    if (!linha)
        return;
    if (mediaState() != 1)
        InterrompeAudio();
    if (s.blnCorrigindo || linha->Corrigido()) {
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
    if (linha->StripBrackets(linha->GetRightAnsw()).isEmpty() || linha->GetEmptyBoxes())
        return;
    QPointer<frmExercicios> vivo(this);
    QPointer<pel::Tracejado> viva(linha);
    s.blnCorrigindo = true;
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
    auto* linha = Tracejado[Index];
    if (!linha)
        return;
    if (mediaState() == 2)
        InterrompeAudio();
    if (blnProcessandoTecla() || s.Action != u"Type")
        return;
    QPointer<pel::Tracejado> viva(linha);
    DoEvents();
    if (!viva || viva->Corrigido())
        return;
    if (!s.blnCorrigindo) {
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
            for (int j = 1; j <= Tracejado.UBound(); ++j)
                if (auto* t = Tracejado[j]; t && !t->Corrigido() && !t->GetEmptyBoxes())
                    todas = false;
            if (todas)
                setToolbarButtonEnabled(3, false);
        }
    } else {
        if (!prova)
            setToolbarButtonEnabled(10, EnablePNF());
        bool outraChance = false;
        for (int j = 1; j <= Tracejado.UBound(); ++j)
            if (auto* t = Tracejado[j]; t && !t->Corrigido() && t->ChanceCorrecao() > 1)
                outraChance = true;
        setToolbarButtonEnabled(12, !outraChance);
        setToolbarButtonEnabled(2, false);
        setToolbarButtonEnabled(3, false);
    }
    AtualizaBarraExercicios();
}

} // namespace pel
