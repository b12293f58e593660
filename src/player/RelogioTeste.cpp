// The clock of a timed test while the student works in the exercise player: each second adds the
// time of this visit to the time already spent, keeps the student's time as text and warns once
// when the section's time limit is passed.
#include "player/frmExercicios.h"

#include "base/Format.h"
#include "core/App.h"
#include "core/ModMsg.h"
#include "core/MostraMensagem.h"
#include "core/TextUtilities.h"
#include "core/WindowUtilities.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>

namespace pel {

void frmExercicios::TimerPT_Timer()
{
    AberturaSecao& ab = app_.abertura;
    if (!ab.blnCronometroAtivo)
        return;
    // Counted in 64 bits: a visit of more than nine hours still adds up.
    const qint64 visita = std::max<qint64>(0, ab.dteInicioTempo.secsTo(agora()));
    const qint64 total = visita + QTime(0, 0).secsTo(app_.menu.dteTempoGasto);
    const QVariant maximo = app_.bd.rsSecoes->value(QStringLiteral("MaxTempoPT"));
    const std::optional<qint64> limite = maximo.isNull() ? std::nullopt : timeValue(maximo.toString());
    // The program has one message box: shown over a question the student is answering, the warning
    // would take its place and its OK would answer the question. It waits for the next tick after it.
    if (!ab.blnMsgTempoPT && limite && total > *limite && !app_.mensagem.blnMensagemAberta) {
        // Set before the box shows: the ticks that run while it is up must not show it again.
        ab.blnMsgTempoPT = true;
        QString texto = SubstituiMarcador(TextoMensagem(app_, 188, CatalogoSistema), QStringLiteral("@"),
                                          formatTime(*limite));
        texto = SubstituiMarcador(texto, QStringLiteral("@"),
                                  TiraNumeros(app_.bd.rsSecoes->text("NomeSecao")).trimmed());
        // The warning comes unasked, mostly while the student types: the box disables the player,
        // which drops its keyboard, so once answered the keys go back where they were.
        const QPointer<frmExercicios> vivo(this);
        const QPointer<QWidget> foco = QApplication::focusWidget();
        pel::MostraMensagem(app_, texto, 1, 10, 1, 1);
        if (!vivo)
            return;
        if (foco && foco->window() == this && foco->isVisible() && foco->isEnabled() && isEnabled()) {
            activateWindow();
            foco->setFocus(Qt::OtherFocusReason);
        }
    }
    strTempoPtAluno = formatTime(total);
}

void frmExercicios::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange)
        Form_Resize();
    else if (event->type() == QEvent::EnabledChange && isEnabled())
        devolveFocoDesligado();
}

void frmExercicios::Form_Resize()
{
    if (isMinimized()) {
        app_.geral.strTituloJanela = QStringLiteral("KELU VELM 5.0");
        setWindowTitle(app_.geral.strTituloJanela);
        DoEvents();
        return;
    }
    if (!windowTitle().isEmpty())
        setWindowTitle(QString());
    CentralizaForm(this, 1);
    if (isMaximized() || isFullScreen())
        return;
    if (redimensionamentos_ > 3) {
        blnJanelaRestaurada = true;
        redimensionamentos_ = 0;
        if (!m.blnTelaRecemCarregada) {
            m.blnTelaRecemCarregada = true;
            Timer1.setInterval(10);
            Timer1.setEnabled(true);
        }
        AtualizaBarraExercicios();
    } else {
        ++redimensionamentos_;
    }
}

// Its tick only ends it.
void frmExercicios::Timer1_Timer()
{
    Timer1.setEnabled(false);
}

void frmExercicios::mousePressEvent(QMouseEvent* event)
{
    // A click on the empty background stops the sound that plays.
    InterrompeAudio();
    QWidget::mousePressEvent(event);
}

} // namespace pel
