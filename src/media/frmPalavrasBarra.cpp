// The word list player's play bar and title buttons: each bar button is a picture over the bar
// that shows nothing while the button is enabled and at rest (the bar's own picture shows
// through), and its pointer-over, pressed or disabled picture otherwise; and what each does.
#include "media/frmPalavras.h"

#include "base/Error.h"
#include "base/Wait.h"
#include "core/DORVMediaControl.h"
#include "core/App.h"
#include "core/Help.h"
#include "core/ModBD.h"
#include "database/Database.h"
#include "media/BarraMidia.h"
#include "platform/Shutdown.h"

#include <QDebug>
#include <QMouseEvent>

namespace pel {

// Called after a handler has changed the enabled states or the pause flag, so one pass brings the
// pictures of the whole bar into line with them.
void frmPalavras::AtualizaBotoesPalavras()
{
    for (int i = 0; i < kBotoesBarraMidia; ++i) {
        FxImage* b = ImageButtonAudio[i];
        // An enabled button at rest shows nothing, so repainting the pause button while paused
        // would take away the pressed look that marks the pause.
        if (i == 2 && blnAudioPaused && botaoHabilitado(2)) {
            b->raise(); // keeps its pressed picture
            continue;
        }
        pintaBotao(i, 99);
    }
}

void frmPalavras::FrmBarraAudio_MouseMove()
{
    // The result is kept so that later pointer moves over the background know whether there is a
    // highlight to take down.
    blnDestaque_ = realcaBotaoBarra(blnAudioPaused, 99);
}

void frmPalavras::fxImgTlaPal_MouseMove()
{
    const int k = fxImgTlaPal->HotSpotIndex();
    // Hot spots count from 0 and the pictures from 1: hot spot 0 lights button 0 with
    // UpBtnsBarMnz[1].
    if (k == 0 || k == 1) {
        blnDestaque_ = true;
        fxImgBtnBMnz[k]->setMousePointer(99);
        mostraBotaoTitulo(fxImgBtnBMnz[k], UpBtnsBarMnz[k + 1]);
        return;
    }
    // Off the title's hot spots the pointer is over the window's own background.
    if (blnDestaque_)
        escondeBotoesBarra(blnAudioPaused);
    blnDestaque_ = false;
    escondeBotoesTitulo(fxImgBtnBMnz);
}

void frmPalavras::fxImgFundo_MouseMove()
{
    if (!blnDestaque_)
        return;
    escondeBotoesTitulo(fxImgBtnBMnz);
    blnDestaque_ = false;
}

void frmPalavras::mouseMoveEvent(QMouseEvent* event)
{
    QWidget::mouseMoveEvent(event);
    // Moves arrive in a stream; with nothing highlighted there is no picture to hide.
    if (!blnDestaque_)
        return;
    escondeBotoesTitulo(fxImgBtnBMnz);
    escondeBotoesBarra(blnAudioPaused);
    blnDestaque_ = false;
}

void frmPalavras::ImageButtonAudio_MouseDown(int index, Qt::MouseButton)
{
    pressionaBotao(index, blnAudioPaused);
}

void frmPalavras::ImageButtonAudio_MouseUp(int index, Qt::MouseButton)
{
    soltaBotao(index, blnAudioPaused);
}

void frmPalavras::ImageButtonAudio_Click(int index)
{
    if (!botaoHabilitado(index))
        return;
    // doEvents and the play calls can run other handlers that destroy this window, so self is
    // tested after them before a member is touched again.
    const QPointer<frmPalavras> self(this);
    try {
        DORVMediaControl& player = mc();
        switch (index) {
        case 1: // the screen again
            habilita(0, false);
            habilita(4, false);
            AtualizaBotoesPalavras();
            doEvents();
            if (!self)
                return;
            // Cleared before playing, because a stop flag left over from earlier would end the
            // gaps between words at once.
            blnAudioStopped = false;
            if (rsPalavrasTela_)
                rsPalavrasTela_->MoveFirst();
            // Playing goes on from the current row, hence the rewind just before; the resume
            // branch below relies on the same rule to continue midway.
            TocaTodasPalavras();
            return;
        case 2: {
            doEvents();
            if (!self)
                return;
            // One button serves both ways: the first click pauses, the next resumes. Previous and
            // next are open during the pause and shut again on resuming.
            blnAudioPaused = !blnAudioPaused;
            if (blnAudioPaused) {
                VerificaSequencia();
            } else {
                habilita(4, false);
                habilita(0, false);
                icones(true);
            }
            AtualizaBotoesPalavras();
            doEvents();
            if (!self)
                return;
            blnRetomando_ = true;
            if (!blnAudioPaused) {
                // Resuming: the paused word to its end, then the rest of the screen.
                // A player that let its file go has nothing left to play.
                bool resta = false;
                // Asking a player without a file for its position can throw. Caught here, the
                // error leaves resta false and the screen still goes on; the outer handler would
                // abandon the resume. At 1200 of 3000 the word is finished, at 3000 of 3000 it is
                // skipped.
                try {
                    resta = player.MediaPosition() != player.MediaLength();
                } catch (const Error&) {
                }
                if (resta && rsPalavrasTela_ && !rsPalavrasTela_->Eof())
                    TocaPalavra(rsPalavrasTela_->intValue(QStringLiteral("IndiceObjeto")));
                else
                    blnRetomando_ = false; // paused in the gap: the next word is not the one resumed
                if (!self)
                    return;
                if (rsPalavrasTela_ && !rsPalavrasTela_->Eof())
                    FormatarPalavra(qint16(rsPalavrasTela_->intValue(QStringLiteral("IndiceObjeto"))),
                                    QStringLiteral("Normal"));
                // The student may have gone back to the menu while the word was playing; the
                // active-window name tells, and nothing more may be played.
                if (app_.geral.strFormAtivo == u"FrmMenu")
                    return;
                // Steps past the word just finished: paused in word 3 of 5, the resume ends word 3
                // and then plays 4 and 5. A word played alone ends here.
                if (blnPlayAll) {
                    if (rsPalavrasTela_ && !rsPalavrasTela_->Eof())
                        rsPalavrasTela_->MoveNext();
                    TocaTodasPalavras();
                    if (!self || app_.geral.strFormAtivo == u"FrmMenu")
                        return;
                    AtualizaBotoesPalavras();
                }
            } else if (player.MediaState() == 2) {
                // While paused, play again and the word icons are disabled, leaving resume, stop
                // and the screen changes to choose from.
                habilita(1, false);
                player.MediaPause();
                icones(false);
                ImageButtonAudio[2]->setPicture(DownButton[3]);
                doEvents();
                if (!self)
                    return;
                AtualizaBotoesPalavras();
            }
            AtualizaBotoesPalavras();
            doEvents();
            return;
        }
        case 3:
            // The flags change before the player stops, so an interrupted wait that polls them
            // finds the stop already recorded. The row is not moved, as it names the word whose
            // playing colours must be removed.
            blnAudioPaused = false;
            blnAudioStopped = true;
            blnPlayAll = false;
            habilita(1, true);
            habilita(2, false);
            habilita(3, false);
            player.MediaStop();
            if (rsPalavrasTela_ && !rsPalavrasTela_->Eof())
                FormatarPalavra(qint16(rsPalavrasTela_->intValue(QStringLiteral("IndiceObjeto"))),
                                QStringLiteral("Normal"));
            AtualizaBotoesPalavras();
            icones(true);
            return;
        case 0:
        case 4:
            // Button 4 passes true for the next screen, button 0 false for the previous one.
            trocaTela(index == 4);
            return;
        case 5:
            player.MediaStop();
            blnAudioPaused = false;
            voltaAoMenu();
            return;
        default:
            return;
        }
    } catch (const Error& e) {
        // A failed command is logged and the window stays open.
        qWarning().noquote() << "frmPalavras: command" << index << e.number() << e.text();
    }
}

void frmPalavras::fxImgBtnBMnz_MouseDown(int index)
{
    mostraBotaoTitulo(fxImgBtnBMnz[index], DownBtnsBarMnz[index + 1]);
}

void frmPalavras::fxImgBtnBMnz_MouseUp(int index)
{
    mostraBotaoTitulo(fxImgBtnBMnz[index], UpBtnsBarMnz[index + 1]);
}

void frmPalavras::fxImgBtnBMnz_Click(int index)
{
    // Shows the pressed picture again, since the release before the click has put back the
    // pointer-over one.
    fxImgBtnBMnz_MouseDown(index);
    if (index == 0) {
        showMinimized();
        return;
    }
    try {
        // A refusal leaves before anything is closed. After a yes, the book and student tables and
        // the help are closed before the program ends; an error on the way is logged and the
        // program keeps running.
        if (!confirmaSaida())
            return;
        FechaTabelasLivro(app_);
        FechaTabelasAluno(app_);
        FechaAjuda(this);
    } catch (const Error& e) {
        qWarning().noquote() << "frmPalavras: exit:" << e.number() << e.text();
        return;
    }
    endProgram();
}

// The tip of a play-bar button: above the pointer, near the button's left edge.
void frmPalavras::HintBarra_Popup(QString& texto, int x, int y)
{
    dicaSobreBarra(HintBarra, FrmBarraAudio, vetHintBarra.data(), int(vetHintBarra.size()), texto, x, y);
}

void frmPalavras::HintBarraMnz_Popup(QString& texto, int x, int y)
{
    dicaSobreBarra(HintBarraMnz, fxImgTlaPal, vetHintTitulo.data(), int(vetHintTitulo.size()), texto, x, y);
}

void frmPalavras::closeEvent(QCloseEvent* event)
{
    fechaPeloMenu(this, event);
}

} // namespace pel
