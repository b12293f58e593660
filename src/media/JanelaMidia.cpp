/*
 * Runs what the media windows share: the state and pictures of the play bar, the wait for a sound
 * to end, the quit question and the return to the menu. A button's state lives in its entry of
 * estadosBarra_; habilita changes it, and the picture methods read it back through botaoHabilitado
 * before they touch a button. carregaFigurasBarra must have filled the picture arrays first.
 * Methods that use the window after yielding to the event loop hold a QPointer to it, since it may
 * be destroyed meanwhile.
 */
#include "media/JanelaMidia.h"

#include "base/Wait.h"
#include "core/DORVMediaControl.h"
#include "core/App.h"
#include "core/ModMsg.h"
#include "core/MostraMensagem.h"
#include "core/WindowUtilities.h"
#include "core/FormRegistry.h"
#include "media/MemoriaLivre.h"
#include "media/MenuMidias.h"

namespace pel {

JanelaMidia::JanelaMidia() : app_(App::current())
{
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
}

JanelaMidia::~JanelaMidia()
{
    tmrLoad.setEnabled(false);
    devolveMemoriaLivre();
}

bool JanelaMidia::botaoHabilitado(int index) const
{
    return estadosBarra_[index]->Enabled();
}

void JanelaMidia::habilita(int index, bool valor)
{
    estadosBarra_[index]->setEnabledFlag(valor);
}

void JanelaMidia::habilitaBarra(bool valor)
{
    for (int i = 0; i < kBotoesBarraMidia; ++i)
        habilita(i, valor);
}

void JanelaMidia::pintaBotao(int index, int ponteiro)
{
    FxImage* b = botoesBarra_[index];
    if (botaoHabilitado(index)) {
        b->clearPicture();
        // A button drawn on the bar itself goes beneath the bar's other controls.
        if (b->parentWidget() == barra_)
            b->lower();
        else
            b->stackUnder(barra_);
        b->setMousePointer(ponteiro);
    } else {
        // Buttons count from 0 and pictures from 1: button 0 takes DisabPic[1].
        b->setPicture(DisabPic[index + 1]);
        b->show();
        b->raise();
        b->setMousePointer(1);
    }
}

void JanelaMidia::escondeBotoesBarra(bool pausado)
{
    for (int i = 0; i < kBotoesBarraMidia; ++i) {
        // A disabled button is passed over because its disabled picture has to stay above the bar.
        if (!botaoHabilitado(i) || (i == 2 && pausado))
            continue;
        FxImage* b = botoesBarra_[i];
        b->hide();
        b->stackUnder(barra_);
        b->clearPicture();
    }
}

bool JanelaMidia::realcaBotaoBarra(bool pausado, int ponteiro)
{
    const int k = barra_->HotSpotIndex();
    // Off the regions the index is -1; the upper bound keeps a larger region number in the map
    // from reaching past the arrays.
    if (k < 0 || k >= kBotoesBarraMidia || !botaoHabilitado(k)) {
        escondeBotoesBarra(pausado);
        return false;
    }
    if (!(k == 2 && pausado)) {
        FxImage* b = botoesBarra_[k];
        b->setMousePointer(ponteiro);
        // With the pointer on stop (k = 3), paused gives UpButton[7] and playing gives
        // UpButton[4].
        b->setPicture(k == 3 && pausado ? UpButton[7] : UpButton[k + 1]);
        b->show();
        b->raise();
    }
    return true;
}

void JanelaMidia::pressionaBotao(int index, bool pausado)
{
    if (!botaoHabilitado(index))
        return;
    botoesBarra_[index]->setPicture(index == 2 && pausado ? UpButton[3] : DownButton[index + 1]);
    doEvents();
}

void JanelaMidia::soltaBotao(int index, bool pausado)
{
    if (!botaoHabilitado(index))
        return;
    // Pause (index 2) released with pausado false stays on DownButton[3]; with pausado true it
    // gets UpButton[3].
    botoesBarra_[index]->setPicture(index == 2 && !pausado ? DownButton[3] : UpButton[index + 1]);
    doEvents();
}

void JanelaMidia::carregaFigurasBarra(const QString& pastaBarra, const QString& pastaBotoes)
{
    for (int i = 0; i < kBotoesBarraMidia; ++i)
        carregaFigurasBotao((i < 4 ? pastaBarra : pastaBotoes) + kNomesBotoesBarra[i], UpButton[i + 1],
                            DownButton[i + 1], DisabPic[i + 1]);
}

void JanelaMidia::alternaPausa(DORVMediaControl& player, bool& pausado, Timer& acompanha)
{
    if (pausado) {
        player.MediaPlay();
        acompanha.setEnabled(true);
    } else {
        habilita(1, false);
        player.MediaPause();
    }
    // Flipped last, so the branches above judge the state before the press.
    pausado = !pausado;
}

DORVMediaControl& JanelaMidia::mc() const
{
    return playerDaJanela(app_, const_cast<JanelaMidia*>(this), proprio_);
}

void JanelaMidia::tocaAteOFim(DORVMediaControl& player, const std::function<bool()>& interrompido)
{
    const QPointer<JanelaMidia> self(this);
    const QPointer<DORVMediaControl> p(&player);
    player.MediaPlay();
    const auto interrompe = [&] { return interrompido && interrompido(); };
    // The pointers are tested first, so interrompe runs only while both the window and the player
    // live.
    waitUntil([&] { return !self || !p || p->MediaState() != 2 || interrompe(); }, -1, 5);
    if (self && p && interrompe())
        p->MediaStop();
}

void JanelaMidia::Form_Resize()
{
    TituloAoRedimensionar(app_, this);
}

bool JanelaMidia::confirmaSaida()
{
    const QPointer<JanelaMidia> self(this);
    // The window may be destroyed while the question is up, hence the pointer taken before it.
    MostraMensagem(app_, QStringLiteral("173"), 4, 10, 1, 1);
    if (!self)
        return false;
    if (app_.mensagem.intRespostaMsg != 1) {
        // The modal box disabled this window and leaves enabling it again to the window.
        setEnabled(true);
        return false;
    }
    return true;
}

void JanelaMidia::voltaAoMenu()
{
    const QPointer<JanelaMidia> self(this);
    app_.geral.strFormAtivo = QStringLiteral("FrmMenu");
    doEvents();
    if (QWidget* menu = janelaMenu(app_))
        menu->show();
    // The events above may have unloaded the window already, and objectName() would then read a
    // destroyed object.
    if (self)
        app_.forms.unload(objectName());
}

QString JanelaMidia::textoSistema(int numero)
{
    return TextoMensagem(app_, numero, CatalogoSistema);
}

} // namespace pel
