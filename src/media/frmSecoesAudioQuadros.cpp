// The frames of situation ("ST") sections: a strip of frame buttons under the picture that
// follows the playing position from one timed word group to the next, and jumps playback to
// a frame's start when clicked. The end of a section is found from the word groups' times,
// and the next situation of the lesson then starts by itself.
#include "media/frmSecoesAudio.h"

#include "base/Error.h"
#include "base/Numbers.h"
#include "base/Text.h"
#include "base/Twips.h"
#include "base/Wait.h"
#include "core/DORVMediaControl.h"
#include "canvas/ctlSlider.h"
#include "core/App.h"
#include "core/ModMsg.h"
#include "database/Database.h"
#include "widgets/FxControls.h"
#include "media/MenuMidias.h"

#include <QDebug>

namespace pel {

namespace {

constexpr int kAvanco = 82;

// The three values go in the order of the placeholders in the queries below. The section code's
// column is a parameter because the lesson's list calls it CodSecaoAudio while Quadros calls it
// CodSecAudio.
QVariantList chaveSecao(const db::Recordset& rs, const char* codigo)
{
    return {rs.value(QStringLiteral("CodLicao")), rs.value(QString::fromLatin1(codigo)),
            rs.value(QStringLiteral("TipoSecaoAudio"))};
}

} // namespace

// A frame button takes picture 1 (normal) or 2 (highlighted).
void frmSecoesAudio::quadroFigura(int n, int figura)
{
    if (!fxlblQuadro.exists(n) || !fxImgQuadro.exists(n))
        return;
    fxlblQuadro[n]->setPicture(ImgLstQuadros[figura]);
    fxImgQuadro[n]->setPicture(ImgLstQuadros[figura]);
    fxlblQuadro[n]->repaint();
}

// Rebuilds the strip for the row rsLista_ is on. It lets events run, so the window can be gone on
// return and callers test for that. It leaves rsGrupos_ holding the whole section, so a caller
// that follows playback narrows it with AbreGruposQuadro.
void frmSecoesAudio::MontaQuadros()
{
    if (saiu())
        return;
    const QPointer<frmSecoesAudio> self(this);
    MenuMidias* menu = menuMidias(app_);
    const bool retomando = menu && menu->RetomandoAtividade();
    // While an activity is being resumed, a frame number already set is kept for SelecionaQuadro
    // to move to. In the other cases the strip starts at frame 1.
    if (!(retomando && intCodQuadroAtual != 0))
        intCodQuadroAtual = 1;

    fxlblFundoQuadros->setTRANSPARENT(false);
    fxlblFundoQuadros->setBackColor(rgb(151, 156, 176));
    fxlblFundoQuadros->setBackColor2(rgb(205, 207, 216));
    fxlblPicture->setCaption(textoLivro(117));
    fxlblPicture->show();

    for (int i = fxlblQuadro.UBound(); i >= 1; --i)
        if (fxlblQuadro.exists(i))
            fxlblQuadro.Unload(i);
    for (int i = fxImgQuadro.UBound(); i >= 1; --i)
        if (fxImgQuadro.exists(i))
            fxImgQuadro.Unload(i);

    rsQuadros_ = app_.bd.dbLivro->OpenDynaset(
        QStringLiteral("SELECT * FROM Quadros WHERE CodLicao = ? AND CodSecAudio = ? AND TipoSecaoAudio = ? "
                       "ORDER BY CodQuadro"),
        chaveSecao(*rsLista_, "CodSecaoAudio"));
    int quantos = 0;
    while (!rsQuadros_->Eof()) {
        if (saiu())
            break;
        const int n = rsQuadros_->intValue(QStringLiteral("CodQuadro"));
        AbreGruposSecao();
        FxLabel* legenda = fxlblQuadro.Load(n);
        FxImage* figura = fxImgQuadro.Load(n);
        connect(legenda, &FxLabel::Click, this, [this, n] { Quadro_Click(n, false); });
        connect(figura, &FxImage::Click, this, [this, n] { Quadro_Click(n, true); });
        connect(figura, &FxImage::MouseMove, this, [figura](Qt::MouseButtons, const QPoint&) {
            figura->setMousePointer(figura->HotSpotName().isEmpty() ? 0 : 20);
        });
        // The caption lies over the picture, so its pointer moves are handed on; otherwise the
        // picture's hot spot test would miss them.
        connect(legenda, &FxLabel::MouseMove, this,
                [legenda, figura](Qt::MouseButtons, const QPoint& pos) { forwardMouseMove(legenda, pos, figura); });
        const QString titulo = rsQuadros_->text(QStringLiteral("TituloQuadro"));
        legenda->setCaption(trimBlanks(titulo).isEmpty() ? QString::number(n) : titulo);
        // Frame 1 is lit even on a resume. SelecionaQuadro counts on this when it puts frame 1
        // back to normal before lighting the resumed one.
        quadroFigura(n, n == 1 ? 2 : 1);
        doEvents();
        // Events have just run and may have destroyed the window, so self is tested before saiu(),
        // which needs a live object.
        if (!self || saiu())
            return;
        figura->setHotSpotFile(P() + QStringLiteral("TLA_FDO\\IMG_FDO\\Quadro.hsp"));
        if (rsGrupos_ && !(rsGrupos_->Eof() && rsGrupos_->Bof())) {
            // The start of the frame's first word group is kept as text in the caption's tag,
            // where Quadro_Click reads the time to seek to.
            rsGrupos_->FindFirst(QStringLiteral("CodQuadro = ? AND CodWordGroup = 1"), {n});
            if (!rsGrupos_->NoMatch())
                legenda->setTag(rsGrupos_->text(QStringLiteral("Start")));
        }
        ++quantos;
        rsQuadros_->MoveNext();
    }

    PosicionaQuadros();
    if (quantos > 0 && fxImgQuadro.exists(1)) {
        const FxImage* primeiro = fxImgQuadro[1];
        // Sized from frame 1 on the footing that the frames are equally wide, and only after
        // PosicionaQuadros has placed it. Three frames 1000 wide give 3270: a margin of 130 on the
        // left and 140 on the right.
        fxlblFundoQuadros->Move(primeiro->Left() - 130, primeiro->Top() - 130, primeiro->Width() * quantos + 270,
                                primeiro->Height() + 270);
        fxlblFundoQuadros->show();
        // The loop ended past the last row; the callers need a current frame again.
        rsQuadros_->MoveFirst();
    }
    // The order matters: the window's picture is lowered last and so ends beneath the strip's
    // background. The captions are likewise raised after the pictures, to stay readable on top.
    fxlblFundoQuadros->lower();
    fxImgFundo->lower();
    fxImgQuadro.forEachLive([](FxImage* f) { f->raise(); });
    fxlblQuadro.forEachLive([](FxLabel* l) { l->raise(); });
}

// Centres the strip and sets the pictures edge to edge. In a window 12000 twips wide with pictures
// totalling 3000, the first starts at (12000 - 3000) / 2 = 4500. Missing frame numbers take no
// room.
void frmSecoesAudio::PosicionaQuadros()
{
    int largura = 0;
    fxImgQuadro.forEachLive([&](FxImage* f) { largura += f->Width(); });
    int x = toLong32((pixelsToTwips(width()) - double(largura)) / 2);
    for (int i = 1; i <= fxImgQuadro.UBound(); ++i) {
        if (!fxImgQuadro.exists(i) || !fxlblQuadro.exists(i))
            continue;
        FxImage* f = fxImgQuadro[i];
        FxLabel* l = fxlblQuadro[i];
        f->setLeft(x);
        l->setLeft(x + 60);
        f->show();
        l->show();
        x = f->Left() + f->Width();
    }
}

// Opens the word groups of the whole section, in frame order, so that MudaQuadros can look a time
// up across frames. Without a current frame row rsGrupos_ stays as it was.
void frmSecoesAudio::AbreGruposSecao()
{
    if (saiu() || !rsQuadros_ || rsQuadros_->Eof() || rsQuadros_->Bof())
        return;
    rsGrupos_ = app_.bd.dbLivro->OpenDynaset(
        QStringLiteral("SELECT * FROM WordGroup WHERE CodLicao = ? AND CodSecAudio = ? AND TipoSecaoAudio = ? "
                       "ORDER BY CodQuadro, CodWordGroup"),
        chaveSecao(*rsQuadros_, "CodSecAudio"));
}

// Narrows the groups to the current frame, so that in passoQuadros running past the last group
// means the frame is over.
void frmSecoesAudio::AbreGruposQuadro()
{
    if (!rsQuadros_ || rsQuadros_->Eof() || rsQuadros_->Bof())
        return;
    rsGrupos_ = app_.bd.dbLivro->OpenDynaset(
        QStringLiteral("SELECT * FROM WordGroup WHERE CodLicao = ? AND CodSecAudio = ? AND TipoSecaoAudio = ? "
                       "AND CodQuadro = ? ORDER BY CodWordGroup"),
        chaveSecao(*rsQuadros_, "CodSecAudio") + QVariantList{rsQuadros_->value(QStringLiteral("CodQuadro"))});
}

// Brings the highlight into line with the row rsQuadros_ is on. It returns early when that frame
// is already current, without reopening the groups, which is why callers run AbreGruposQuadro
// themselves first.
void frmSecoesAudio::SelecionaQuadro()
{
    if (!rsQuadros_ || rsQuadros_->Eof() || rsQuadros_->Bof())
        return;
    const int atual = rsQuadros_->intValue(QStringLiteral("CodQuadro"));
    if (intCodQuadroAtual == 0 || intCodQuadroAtual == atual)
        return;
    MenuMidias* menu = menuMidias(app_);
    if (menu && menu->RetomandoAtividade()) {
        // On a resume the direction is reversed: the kept frame number wins and the record set is
        // moved to it.
        quadroFigura(1, 1);
        rsQuadros_->FindFirst(QStringLiteral("CodQuadro = ?"), {intCodQuadroAtual});
    } else {
        quadroFigura(intCodQuadroAtual, 1);
        intCodQuadroAtual = qint16(atual);
    }
    quadroFigura(intCodQuadroAtual, 2);
    AbreGruposQuadro();
}

void frmSecoesAudio::VoltaPrimeiroQuadro()
{
    if (!rsQuadros_ || (rsQuadros_->Eof() && rsQuadros_->Bof()))
        return;
    rsQuadros_->MoveFirst();
    AbreGruposQuadro();
    SelecionaQuadro();
}

void frmSecoesAudio::MudaQuadros()
{
    if (!rsQuadros_ || rsQuadros_->Eof())
        return;
    const QPointer<frmSecoesAudio> self(this);
    AbreGruposSecao();
    if (!rsGrupos_)
        return;
    // The last group already started is the one playing: with starts at 0, 4000 and 9000, position
    // 5000 finds the group of 4000. No match means the position lies before the first group.
    rsGrupos_->FindLast(QStringLiteral("Start <= ?"), {mc().MediaPosition()});
    doEvents();
    if (!self || rsGrupos_->NoMatch() || saiu())
        return;
    const int quadro = rsGrupos_->intValue(QStringLiteral("CodQuadro"));
    if (quadro != intCodQuadroAtual) {
        // The frame row moves first, because both calls below read it.
        rsQuadros_->FindFirst(QStringLiteral("CodQuadro = ?"), {quadro});
        AbreGruposQuadro();
        SelecionaQuadro();
    }
}

// The frame step of the follow timer: the current word group has ended when the bar has reached
// its end, or when the audio stopped by itself before it.
void frmSecoesAudio::passoQuadros(int estado)
{
    const QPointer<frmSecoesAudio> self(this);
    doEvents();
    if (!self || saiu() || !rsGrupos_ || rsGrupos_->Eof() || rsGrupos_->Bof())
        return;
    // Len is compared with the bar's value, so it serves as an end position and not as a duration.
    // A Len of 5000 counts as reached from 4948 on.
    const int fim = rsGrupos_->intValue(QStringLiteral("Len")) - 52;
    const int valor = valorSlider();
    // In the second case a bar still at 0 is left out, so audio that has not begun does not count
    // as ended, and neither does a stop by button 3.
    const bool terminou = valor >= fim || (ultimoBotao_ != 3 && valor != 0 && valor < fim && estado == 0);
    if (!terminou)
        return;
    // One step per call, from the innermost level outwards: next group, else next frame, else next
    // situation.
    rsGrupos_->MoveNext();
    if (!rsGrupos_->Eof())
        return;
    rsQuadros_->MoveNext();
    if (!rsQuadros_->Eof()) {
        AbreGruposQuadro();
        SelecionaQuadro();
        return;
    }
    proximaSituacao();
}

// The last word group of the section has ended: the next situation of the lesson starts at its
// frame 1 after a pause; after the last one the window stops once the audio has.
void frmSecoesAudio::proximaSituacao()
{
    const QPointer<frmSecoesAudio> self(this);
    rsLista_->MoveNext();
    valorSlider(0);
    if (rsLista_->Eof()) {
        // Back onto the last row, so that the list keeps a current situation after the end.
        rsLista_->MovePrevious();
        return;
    }
    // Buttons 2 and 3 stay disabled until the new audio is loaded, since events run several times
    // in between.
    habilita(2, false);
    habilita(3, false);
    AtualizaBarra();
    habilita(4, temProxima());
    MontaQuadros();
    if (!self)
        return;
    AbreGruposQuadro();
    SelecionaQuadro();
    MontaTituloSecao();
    doEvents();
    if (!self || saiu())
        return;
    moveRealceMenu(+1);
    intCodQuadroAtual = 1;
    pauseMs(1000);
    if (!self)
        return;
    doEvents();
    if (!self || saiu())
        return;
    CarregaAudio(true);
    if (!self)
        return;
    pausado_ = false;
    habilita(2, true);
    habilita(3, true);
    habilita(0, true);
    AtualizaBarra();
}

void frmSecoesAudio::Quadro_Click(int n, bool pelaFigura)
{
    try {
        // A click on the picture counts only on its hot spot, while one on the caption counts
        // anywhere.
        if (pelaFigura && (!fxImgQuadro.exists(n) || fxImgQuadro[n]->HotSpotName().isEmpty()))
            return;
        if (!rsQuadros_ || !fxlblQuadro.exists(n))
            return;
        rsQuadros_->FindFirst(QStringLiteral("CodQuadro = ?"), {n});
        if (!rsQuadros_->NoMatch())
            SelecionaQuadro();
        DORVMediaControl& player = mc();
        player.setMediaPosition(toLong32(val(fxlblQuadro[n]->Tag())));
        // The bar follows the position the player reports, not the one asked for. A reported 5000
        // shows as 5082, while 0 stays 0.
        const int posicao = player.MediaPosition();
        valorSlider(posicao != 0 ? posicao + kAvanco : 0);
    } catch (const Error& e) {
        qWarning().noquote() << "frmSecoesAudio: frame" << n << e.number() << e.text();
    }
}

} // namespace pel
