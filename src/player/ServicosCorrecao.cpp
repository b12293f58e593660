// What the exercise player gives its correction object besides the score and the messages:
// the text matcher that judges every answer against the lesson's options, the typed-answer
// status table, the section's last question, the window's pointer, scroll areas and number
// labels, and the waits of a correction.
#include "base/Error.h"
#include "base/Wait.h"
#include "core/App.h"
#include "core/PlainBox.h"
#include "core/TextUtilities.h"
#include "core/WindowUtilities.h"
#include "correction/Correcao.h"
#include "database/Database.h"
#include "items/LateBound.h"
#include "player/frmExercicios.h"

namespace pel {

QString TrocaQuebraLinha(const QString& texto)
{
    return TiraQuebrasLinha(texto, 0);
}

// Joins the bracketed parts, brackets kept, and drops what lies between them: "a [b] c [d]" gives
// "[b][d]". Text without a complete pair comes back whole, so an option written without brackets
// is compared in full.
QString ExtraiColchetes(const QString& texto)
{
    QString partes;
    for (qsizetype inicio = texto.indexOf(u'['); inicio >= 0; inicio = texto.indexOf(u'[', inicio)) {
        const qsizetype fim = texto.indexOf(u']', inicio);
        if (fim < 0)
            break; // an opened bracket without its end has no part
        partes += texto.mid(inicio, fim - inicio + 1);
        inicio = fim + 1;
    }
    return partes.isEmpty() ? texto : partes;
}

// Returns 0 at the first row whose option equals the answer and -1 when none does. A match leaves
// the recordset on that row; a search without one runs it to the end.
qint16 frmExercicios::NoMatch(db::Recordset& Tabela, const QString& Campo, const QString& Conteudo,
                              bool blnInicioFrase)
{
    const EstadoCorrecao& s = estadoCorrecao;
    // The current control array is told by its address, and a gap line takes precedence over the
    // correction mode below.
    const bool linhaLacunas = s.objControleAtual == &objetos.Tracejado;
    const QWidget* lacuna = linhaLacunas ? objetos.Tracejado.at(s.intIndiceObjeto) : nullptr;
    const bool comNome = lacuna && getMember(lacuna, QStringLiteral("NameFlag")).toBool();
    const QString& modo = s.strModoCorrecaoAtual;
    const QString tipo = telas.currentSectionKind();
    const bool primeiraMaiuscula = blnInicioFrase && (tipo == u"PT" || tipo == u"PL");
    try {
        for (Tabela.MoveFirst(); !Tabela.Eof(); Tabela.MoveNext()) {
            QString valor = Tabela.text(Campo);
            bool igual;
            if (linhaLacunas) {
                // With NameFlag set, both sides go through VerificaConteudo; otherwise the
                // bracketed parts of both are compared.
                igual = comNome ? clsCorrecao->VerificaConteudo(valor) == clsCorrecao->VerificaConteudo(Conteudo)
                                : ExtraiColchetes(valor) == ExtraiColchetes(Conteudo);
            } else if (modo == u"BP" || modo == u"DD") {
                // Only the option gets its capital, so at a sentence start the option "the"
                // becomes "The" and the answer "the" no longer equals it. The empty check protects
                // valor[0].
                if (primeiraMaiuscula && !valor.isEmpty())
                    valor[0] = valor[0].toUpper();
                igual = ExtraiColchetes(TrocaQuebraLinha(valor)) == TrocaQuebraLinha(Conteudo);
            } else if (modo == u"MS") {
                // Here the answer is compared exactly as given, its line breaks included; the
                // neighbouring branches pass it through TrocaQuebraLinha first.
                igual = ExtraiColchetes(TrocaQuebraLinha(valor)) == Conteudo;
            } else {
                igual = ExtraiColchetes(TrocaQuebraLinha(valor)) == TrocaQuebraLinha(Conteudo);
            }
            if (igual)
                return 0;
        }
        return -1;
    } catch (const Error& e) {
        // This error number counts as no match without the log line and message box that other
        // errors get.
        if (e.number() == 3021)
            return -1;
        // A failed lookup never judges an answer right: it counts as no match.
        qWarning().noquote() << "answer matching failed, counted as no match:" << e.number() << e.text();
        showPlainBox(e.text(), QStringLiteral("KELU Program"), QMessageBox::Warning);
        return -1;
    }
}

void frmExercicios::setNumberLabelEnabled(int index, bool enabled)
{
    if (FxRText* r = objetos.NumeroME.at(index))
        r->setEnabled(enabled);
}

bool frmExercicios::lacunaComPalavraErrada(int indiceObjeto) const
{
    for (int i = 1; i <= kMaxSombras; ++i)
        if (m.vetLabelsDD[i][0] == indiceObjeto)
            return true;
    return false;
}

void frmExercicios::setModoEscritaVisible(bool visible)
{
    ctlModoEscrita->setVisible(visible);
}

void frmExercicios::setScrollBoxesEnabled(bool enabled)
{
    // Starts at 1, so element 0 keeps its state; numbers without an element are skipped.
    for (int i = 1; i <= objetos.ScrollBox1.UBound(); ++i)
        if (ScrollBox* caixa = objetos.ScrollBox1.at(i))
            caixa->setEnabled(enabled);
}

void frmExercicios::setMousePointer(int pointer)
{
    // 11 shows the wait cursor; any other value drops the window's own cursor, and it shows its
    // parent's again.
    if (pointer == 11)
        setCursor(Qt::WaitCursor);
    else
        unsetCursor();
}

void frmExercicios::focoCommand1()
{
    focusPlayerCommand1();
}

void frmExercicios::LiberaCursor()
{
    // The pel:: prefix picks the free function; without it this method would call itself without
    // end.
    pel::LiberaCursor();
}

qint32 frmExercicios::EnableWindow(bool enable)
{
    // Read before setEnabled changes it: the result tells the earlier state, 1 if the window was
    // disabled, 0 if not.
    const bool estavaDesabilitada = !isEnabled();
    setEnabled(enable);
    return estavaDesabilitada ? 1 : 0;
}

void frmExercicios::DoEvents()
{
    doEvents();
}

void frmExercicios::Pausa(int ms)
{
    pauseMs(ms);
}

void frmExercicios::TimeInterval(float seconds)
{
    // Seconds become whole milliseconds, the fraction cut off: 0.25 gives 250.
    waitMs(int(seconds * 1000));
}

} // namespace pel
