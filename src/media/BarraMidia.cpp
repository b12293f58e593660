/*
 * Builds and updates the parts that media windows share: pictures, captions, seek bar, player,
 * play-bar and title-bar buttons. The functions keep no changing state; buttons, pictures, tips
 * and timers live in the calling window and are passed in. Title buttons must be created before
 * their tip is attached, and are then shown and hidden as the window asks.
 */
#include "media/BarraMidia.h"

#include "canvas/ctlSlider.h"
#include "core/DORVMediaControl.h"
#include "core/App.h"
#include "core/ModMsg.h"
#include "database/Database.h"
#include "platform/Paths.h"
#include "widgets/PictureFile.h"

namespace pel {

FxImage* figuraMidia(QWidget* pai, const QString& nome)
{
    auto* figura = new FxImage(pai);
    figura->setObjectName(nome);
    comoFiguraMidia(figura);
    return figura;
}

// Gives the setup to a picture that already exists; figuraMidia uses it for those it creates.
void comoFiguraMidia(FxImage* figura)
{
    figura->setStretch(false);
    figura->setTRANSPARENT(true);
    takesPointer(figura);
}

FxLabel* legendaMidia(QWidget* pai, const QString& nome)
{
    auto* legenda = new FxLabel(pai);
    legenda->setObjectName(nome);
    comoLegendaMidia(legenda);
    return legenda;
}

void comoLegendaMidia(FxLabel* legenda)
{
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPointSizeF(9);
    legenda->setFont(f);
    legenda->setUseMnemonic(true);
    legenda->setWordWrap(true);
    takesPointer(legenda);
}

void preparaTimers(Timer& carga, Timer& acompanha)
{
    carga.setInterval(1000);
    carga.setEnabled(false);
    acompanha.setInterval(1);
    acompanha.setEnabled(false);
}

void preparaSlider(ctlSlider* s, int esquerda, int largura, const QString& alavanca, const char* janela)
{
    s->setShadow(false);
    s->setBarHeight(50);
    s->setBarLeft(esquerda);
    s->setBarWidth(largura);
    // A lever picture that raises an Error is logged and the rest of the setup still runs.
    ignoraErro(janela, [&] { s->setLeverPicture(alavanca); });
    s->setMinValue(1);
    s->setInterval(300);
    s->setForeColor(0xFF0000);
    s->setBackColor(0);
    s->setTRANSPARENT(false);
    // Zero lies below the minimum of 1 set above; should the slider raise an Error for it, the
    // setup goes on.
    ignoraErro(janela, [&] { s->setValue(0); });
    s->setEnabledFlag(false);
    s->setBarColor(0);
    s->raise();
}

DORVMediaControl& playerDaJanela(App& app, QWidget* janela, QPointer<DORVMediaControl>& proprio)
{
    // Tested on each call, so the menu's player is preferred even when the window has already made
    // its own.
    if (app.menu.objMediaControl)
        return *app.menu.objMediaControl;
    // A QPointer turns null when its object is destroyed, so a later call makes a new player
    // instead of using a dead one.
    if (!proprio) {
        proprio = new DORVMediaControl(janela);
        proprio->hide();
    }
    return *proprio;
}

bool arquivoExiste(const QString& winPath)
{
    try {
        return fileExists(winPath);
    } catch (const Error&) {
        return false;
    }
}

void dicaSobreBarra(VDTTip* dica, FxImage* barra, const QString* textos, int quantos, QString& texto, int x, int y)
{
    if (barra->HotSpotName().isEmpty() || x > 600)
        return;
    // Near the left edge the offset cancels x, so the tip keeps to one place: x 10 gives 22 and x
    // 50 gives -18, both adding up to 32. From x 51 on it follows the pointer by 2.
    dica->ExtraOffX = x < 51 ? 32 - x : 2;
    // Cancels y too: with y 10 the offset is -32, and the sum is -22 for any y.
    dica->ExtraOffY = -y - 22;
    const int k = barra->HotSpotIndex();
    // An index outside the texts leaves texto as it came, though the offsets are already set.
    if (k >= 0 && k < quantos)
        texto = textos[k];
}

bool temVizinha(db::Recordset* rs, bool seguinte)
{
    if (!rs || rs->Eof() || rs->Bof())
        return false;
    // The probe really moves the list, possibly past its end, so the row is remembered here and
    // restored before returning.
    const QByteArray aqui = rs->Bookmark();
    if (seguinte)
        rs->MoveNext();
    else
        rs->MovePrevious();
    const bool existe = seguinte ? !rs->Eof() : !rs->Bof();
    rs->setBookmark(aqui);
    return existe;
}

// The position is the button's index throughout, so the menu button is 5, the number fechaPeloMenu
// uses.
const std::array<QString, kBotoesBarraMidia> kNomesBotoesBarra = {QStringLiteral("Ant"), QStringLiteral("Pla"),
                                                             QStringLiteral("Pse"), QStringLiteral("Stp"),
                                                             QStringLiteral("Prx"), QStringLiteral("Mnu")};

void carregaFigurasBotao(const QString& base, QPixmap& up, QPixmap& down, QPixmap& desabilitado)
{
    up = loadPictureOrNone(base + QStringLiteral("_MM.jpg"));
    down = loadPictureOrNone(base + QStringLiteral("_MC.jpg"));
    desabilitado = loadPictureOrNone(base + QStringLiteral("_DS.jpg"));
}

void carregaDicasBarra(App& app, std::array<QString, kBotoesBarraMidia>& dicas)
{
    // Message numbers in the order of kNomesBotoesBarra: index 0, "Ant", takes 166 and index 5,
    // "Mnu", takes 152. Reordering one list means reordering the other.
    const std::array<int, kBotoesBarraMidia> mensagens = {166, 161, 162, 163, 167, 152};
    for (int i = 0; i < kBotoesBarraMidia; ++i)
        dicas[i] = TextoMensagem(app, mensagens[i], CatalogoSistema);
}

void criaBotoesTitulo(QWidget* pai, std::array<FxImage*, 2>& botoes)
{
    for (int i = 0; i < 2; ++i) {
        botoes[i] = figuraMidia(pai, QStringLiteral("fxImgBtnBMnz"));
        // Both buttons share one object name, so the index tells them apart.
        botoes[i]->setIndex(i);
        // The step equals the width, so the buttons touch: the first starts at 11220, the second
        // at 11580.
        botoes[i]->Move(11220 + i * 360, 0, 360, 300);
        botoes[i]->hide();
    }
}

VDTTip* dicaTitulo(QWidget* janela, FxImage* titulo, const std::array<FxImage*, 2>& botoes)
{
    auto* dica = new VDTTip(janela);
    dica->attach(titulo);
    for (FxImage* b : botoes)
        dica->attach(b);
    return dica;
}

void carregaFigurasTitulo(const QString& pasta, std::array<QPixmap, 3>& up, std::array<QPixmap, 3>& down)
{
    // Pictures use slots 1 and 2 and slot 0 is left untouched, while buttons and tips count from
    // 0: button 0 goes with picture 1 and tip 0.
    up[1] = loadPictureOrNone(pasta + QStringLiteral("BAR_MNZ\\MNZ_MM.jpg"));
    down[1] = loadPictureOrNone(pasta + QStringLiteral("BAR_MNZ\\MNZ_MC.jpg"));
    up[2] = loadPictureOrNone(pasta + QStringLiteral("BAR_MNZ\\SAIX_MM.jpg"));
    down[2] = loadPictureOrNone(pasta + QStringLiteral("BAR_MNZ\\SAIX_MC.jpg"));
}

void carregaDicasTitulo(App& app, std::array<QString, 2>& dicas)
{
    dicas[0] = TextoMensagem(app, 145, CatalogoSistema);
    dicas[1] = TextoMensagem(app, 144, CatalogoSistema);
}

void mostraBotaoTitulo(FxImage* botao, const QPixmap& figura)
{
    botao->setPicture(figura);
    // Raised before it is shown, so it never appears beneath the title picture.
    botao->raise();
    botao->show();
}

void escondeBotoesTitulo(const std::array<FxImage*, 2>& botoes)
{
    for (FxImage* b : botoes) {
        b->hide();
        // The pointer shape is kept by the button, so hiding alone would leave the old one for its
        // next showing.
        b->setMousePointer(1);
    }
}

} // namespace pel
