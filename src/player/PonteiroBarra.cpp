// The pointer on the exercise player's toolbar: the click that hands a button's index on to the
// command dispatcher behind its guards, the pressed and released pictures, the mouse-over looks
// driven by the background's hot spots, the covers, the tooltip text and the help topic; and the
// watcher that turns the widgets' events into these handlers.
#include "player/BarraExercicios.h"

#include "base/Colors.h"
#include "base/Error.h"
#include "base/FilterGuard.h"
#include "base/Twips.h"
#include "base/Wait.h"
#include "core/App.h"
#include "core/TrataErro.h"
#include "database/Database.h"
#include "items/LateBound.h"
#include "player/SaidaParaMenu.h"
#include "player/frmExercicios.h"

#include "player/AudioExercicio.h"
#include "platform/Pointer.h"

#include <QApplication>
#include <QCursor>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>
#include <QToolTip>

#include <algorithm>
#include <optional>

namespace pel {

namespace {

// Shows a tip with its corner at a point of the screen near the pointer. The toolkit would put it
// below and right of the point, past the pointer's picture, which for a point above the pointer
// lays the tip over the pointer: the pointer then leaves the window for the tip, and the tip goes
// at once. Kept on the screen, and below the pointer's picture where the screen's edge pushes it
// back over the pointer.
void mostraDicaEm(const QPoint& canto, const QPoint& ponteiro, const QString& texto, QWidget* dono)
{
    QToolTip::showText(canto, texto, dono);
    const QRect figuraPonteiro(ponteiro, QSize(16, 20));
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!w->inherits("QTipLabel") || !w->isVisible())
            continue;
        QPoint p = canto;
        if (const QScreen* tela = QGuiApplication::screenAt(ponteiro)) {
            const QRect area = tela->geometry();
            p.setX(std::clamp(p.x(), area.left(), std::max(area.left(), area.right() + 1 - w->width())));
            if (QRect(p, w->size()).intersects(figuraPonteiro))
                p.setY(figuraPonteiro.bottom() + 1);
            p.setY(std::clamp(p.y(), area.top(), std::max(area.top(), area.bottom() + 1 - w->height())));
        }
        w->move(p);
    }
}

template <class F>
void ignoraErro(F&& f)
{
    try {
        f();
    } catch (const Error&) {
    }
}

// Every walked button whose state label is enabled back at rest, but the one given: the audio
// button while audio is off shows its own picture in front, every other loses its picture and
// goes behind the background.
void repousaBotoes(frmExercicios& j, int exceto)
{
    const ModGeral& g = App::current().geral;
    const int ultimo = g.strIdiomaLivro == u"ING" ? 20 : 22;
    for (int i = 0; i <= ultimo; ++i) {
        if (i == exceto || !j.toolbarButtonEnabled(i))
            continue;
        FxImage* figura = j.ImageButtonExercicios.at(i);
        if (i == 5 && !g.blnAudioLigado)
            aparenciaFigura(figura, j.barra.NMButton.figura(1), 99);
        else
            aparenciaHabilitada(figura);
    }
}

// A command that failed on its way (the disc taken out while a screen or the board loads): the
// student is told why, and the toolbar is given back for the screen that still stands, so the
// step can be tried again once the disc is back, or the menu reached.
void retomaBarra(frmExercicios& j, const Error& erro)
{
    qWarning().noquote() << "toolbar command failed:" << erro.what();
    const QPointer<frmExercicios> vivo(&j);
    TrataErro(App::current(), erro);
    if (!vivo)
        return;
    j.barra.blnBarraOcupada = false;
    j.barra.blnBotaoPendente = false;
    j.estadoCorrecao.TempClickBarra = false;
    // The toolbar's rules read the cursors the failed command may have left off their rows: a
    // second failure here stays inside this handler, which would otherwise end the program.
    ignoraErro([&] {
        j.EnableButtons();
        j.AtualizaBarraExercicios();
    });
    j.LiberaCursor();
    j.setMousePointer(1);
}

} // namespace

int frmExercicios::hotSpotFundo(const QPoint& pos) const
{
    // The background fills the window at its picture's own size, so its pixels are the picture's.
    bool ok = false;
    const int id = barra.mapaFundo.hotSpotAt(pos).toInt(&ok);
    return ok ? id : -1;
}

// ---------------------------------------------------------------- click, press, release

void frmExercicios::ImageButtonExercicios_Click(int index)
{
    ModGeral& g = app_.geral;
    if ((estadoCorrecao.TempClickBarra && passos.blnNavegando()) || !toolbarButtonEnabled(index) || m.blnMontandoTela)
        return;
    estadoCorrecao.TempClickBarra = true;
    // The Menu command's leave starts with the click: the yield below already belongs to it.
    std::optional<SaidaParaMenu> saida;
    if (index == 13)
        saida.emplace(*this);
    if (!strMsgEstimulo.isEmpty() && app_.mensagem.blnMensagemAberta)
        app_.mensagem.intRespostaMsg = 1;
    QPointer<frmExercicios> vivo(this);
    doEvents();
    if (!vivo)
        return;
    if (index == 12)
        setToolbarButtonEnabled(13, false);
    estadoCorrecao.blnCheckClicado = index == 3;
    ButtonBarraExercicios_Click(index);
    if (!vivo)
        return;
    estadoCorrecao.blnCheckClicado = false;
    if (g.strFormAtivo == formAtivo()) {
        if (index == 12)
            setToolbarButtonEnabled(13, true);
        if (index != 21 && index != 22)
            SetFocusObj();
    }
    if (!vivo || estadoCorrecao.blnCorrigindo())
        return;
    if (g.strFormAtivo == formAtivo()) {
        const int ultimo = g.strIdiomaLivro == u"ING" ? 20 : 22;
        if (index <= ultimo && toolbarButtonEnabled(index)) {
            FxImage* figura = ImageButtonExercicios.at(index);
            ponteiroFigura(figura, 99);
            const QPoint ponteiro = figura->mapFromGlobal(QCursor::pos());
            ImageButtonExercicios_MouseMove(index, 0, 0, ponteiro.x(), ponteiro.y());
        }
    }
    if (vivo && m.blnTelaRecemCarregada)
        m.blnTelaRecemCarregada = false;
}

void frmExercicios::ImageButtonExercicios_MouseDown(int index, int, int, int, int)
{
    if (estadoCorrecao.TempClickBarra || !toolbarButtonEnabled(index))
        return;
    barra.blnBotaoPressionado = true;
    FxImage* figura = ImageButtonExercicios.at(index);
    if (index == 5 && !app_.geral.blnAudioLigado) {
        if (app_.geral.blnPlacaSom)
            poeFigura(figura, barra.DownButton.figura(barra.DownButton.count()));
        return;
    }
    poeFigura(figura, barra.DownButton.figura(index + 1));
}

void frmExercicios::ImageButtonExercicios_MouseUp(int index, int, int, int, int)
{
    if (estadoCorrecao.TempClickBarra || !toolbarButtonEnabled(index))
        return;
    barra.blnBotaoPressionado = false;
    FxImage* figura = ImageButtonExercicios.at(index);
    if (index == 5 && !app_.geral.blnAudioLigado) {
        if (app_.geral.blnPlacaSom)
            poeFigura(figura, barra.UpButton.figura(barra.UpButton.count()));
    } else {
        poeFigura(figura, barra.UpButton.figura(index + 1));
    }
    barra.blnFocoPorBotao = true;
}

// ---------------------------------------------------------------- pointer moves

// The picture hands the move on to the background, which works the toolbar's look out for the
// pointer's real place (the old forwarded message carried no usable one).
void frmExercicios::ImageButtonExercicios_MouseMove(int index, int, int, int x, int y)
{
    ignoraErro([&] {
        for (int i = 1; i <= objetos.MultiplaEscolha.UBound(); ++i)
            if (pel::MultiplaEscolha* op = objetos.MultiplaEscolha.at(i);
                op && !getMember(op, QStringLiteral("Checked")).toBool() && op->BackColor() != kAzul)
                op->ResetColor();
    });
    barra.blnRestauraBarra = true;
    FxImage* figura = ImageButtonExercicios.at(index);
    const QPoint pos = mapBetween(figura, imgFundo_, QPoint(x, y)).value_or(QPoint(x, y));
    fxImgFundo_MouseMove(0, 0, pos.x(), pos.y());
}

void frmExercicios::fxImgFundo_MouseMove(int, int, int x, int y)
{
    ModGeral& g = app_.geral;
    if (g.strFormAtivo == u"FrmMenu")
        return;
    // The pointer left the floating panel's buttons for the window: they go back to rest.
    if (frmSliderEQ->isVisible())
        ignoraErro([&] { audio_->aparenciaPainel(-1); });
    ignoraErro([&] {
        for (int i = 1; i <= objetos.MultiplaEscolha.UBound(); ++i) {
            pel::MultiplaEscolha* op = objetos.MultiplaEscolha.at(i);
            if (!op || op->BackColor() == kAzul || getMember(op, QStringLiteral("Corrigido")).toBool())
                continue;
            op->ResetColor();
            if (FxRText* numero = objetos.NumeroME.at(i); numero && numero->ForeColor() != 0)
                numero->setForeColor(0);
        }
    });
    int a = 0;
    ignoraErro([&] { a = hotSpotFundo(QPoint(x, y)); });
    barra.hotSpotAtual = a;
    if (a != -1) {
        if (!toolbarButtonEnabled(a)) {
            RestauraCoresMouse();
            return;
        }
        // A pointer that went straight from one button to the next crossed no background: the
        // button it left goes back to rest here.
        repousaBotoes(*this, a);
        FxImage* figura = ImageButtonExercicios.at(a);
        if (a != 5 || g.blnAudioLigado)
            aparenciaFigura(figura, barra.UpButton.figura(a + 1), 99);
        else if (g.blnPlacaSom)
            aparenciaFigura(figura, barra.UpButton.figura(barra.UpButton.count()), 99);
        QPointer<frmExercicios> vivo(this);
        doEvents();
        if (!vivo)
            return;
        barra.blnRestauraBarra = true;
    } else {
        repousaBotoes(*this, -1);
        barra.blnRestauraBarra = false;
        RestauraCoresMouse();
    }
    if (g.strFormAtivo == formAtivo()) {
        if (g.strIdiomaLivro == u"ING")
            fxImgTampao->raise();
        if (!app_.menu.blnLivroTemFI)
            fxImgTampaoVFI->raise();
    }
}

// Both covers put every enabled picture back to rest, the audio button too.
void frmExercicios::fxImgTampao_MouseMove()
{
    const int ultimo = app_.geral.strIdiomaLivro == u"ING" ? 20 : 22;
    for (int i = 0; i <= ultimo; ++i)
        if (toolbarButtonEnabled(i))
            aparenciaHabilitada(ImageButtonExercicios.at(i));
    barra.blnRestauraBarra = false;
}

void frmExercicios::fxImgTampaoVFI_MouseMove()
{
    fxImgTampao_MouseMove();
}

void frmExercicios::RestauraCoresMouse()
{
    ModGeral& g = app_.geral;
    const QString modo = estadoCorrecao.strModoCorrecaoAtual;
    ignoraErro([&] {
        for (int i = 1; i <= objetos.OrdenacaoOrigem.UBound(); ++i) {
            pel::OrdenacaoOrigem* o = objetos.OrdenacaoOrigem.at(i);
            const bool corrigida = i < m.vetOrigemCorrigida.size() && m.vetOrigemCorrigida[i];
            if (o && !corrigida && o->BackColor() != 0x00FFFFC0u && modo != u"AC")
                o->ResetColor();
        }
    });
    ignoraErro([&] {
        for (int i = 1; i <= objetos.OrdenacaoDestino.UBound(); ++i)
            if (pel::OrdenacaoDestino* d = objetos.OrdenacaoDestino.at(i); d && d->BackColor() != 0x00FFFFC0u)
                d->ResetColor();
    });
    ignoraErro([&] {
        for (int i = 1; i <= objetos.DragDropOrigem.UBound(); ++i)
            if (pel::DragDropOrigem* d = objetos.DragDropOrigem.at(i); d && d->BackColor() != kAzul && !d->Corrigido())
                d->ResetColor();
    });
    ignoraErro([&] {
        for (int i = 1; i <= objetos.MultiplaEscolha.UBound(); ++i)
            if (pel::MultiplaEscolha* op = objetos.MultiplaEscolha.at(i);
                op && !getMember(op, QStringLiteral("Checked")).toBool() && op->ForeColor() == kAzul)
                setMember(op, QStringLiteral("ForeColor"), 0);
    });
    if (barra.blnRestauraBarra) {
        const int ultimo = ButtonBarraExercicios.count() - 1 - (g.strIdiomaLivro == u"ING" ? 2 : 0);
        for (int n = 0; n <= ultimo; ++n) {
            if (!toolbarButtonEnabled(n))
                continue;
            FxImage* figura = ImageButtonExercicios.at(n);
            if (n == 5 && !g.blnAudioLigado)
                poeFigura(figura, barra.NMButton.figura(1));
            else
                poeFigura(figura, QString());
        }
        barra.blnRestauraBarra = false;
    }
    unsetCursor();
}

// ---------------------------------------------------------------- tooltip and help topic

void frmExercicios::HintBarra_Popup(QString& texto, int x, int y)
{
    if (barra.mapaFundo.isEmpty())
        return;
    if (x > 600 || y > 400)
        return;
    const int a = barra.hotSpotAtual;
    barra.ExtraOffX = x < 51 ? 32 - x : 32 - 40;
    switch (a) {
    case 15: barra.ExtraOffY = 20 - y; break;
    case 16: barra.ExtraOffY = 30 - y; break;
    case 17: barra.ExtraOffY = 60 - y; break;
    default: barra.ExtraOffY = -y - 22; break;
    }
    if (a != -1)
        texto = a < kBotoesBarra ? vetDicasBotoes[size_t(a)] : QString();
}

QString frmExercicios::TopicoAjuda()
{
    ModBD& bd = app_.bd;
    QString topico = QStringLiteral("0A");
    try {
        ControlArrayBase* colecao = estadoCorrecao.objControleAtual;
        if (!colecao)
            return topico;
        const QString nome = colecao->name();
        db::Recordset* ligacao = nullptr;
        if (nome == u"OrdenacaoOrigem") {
            ligacao = bd.rsExerciciosPreenchemObjetos.get();
            ligacao->setIndex(QStringLiteral("Index3"));
        } else if (nome == u"ConteudoResposta" || nome == u"Tracejado" || nome == u"TrueFalse"
                   || nome == u"OrdenacaoSimples" || nome == u"OrdenacaoDestino") {
            ligacao = bd.rsRespostasPreenchemObjetos.get();
            ligacao->setIndex(QStringLiteral("Index2"));
        } else if (nome == u"MultiplaEscolha" || nome == u"DragDropOrigem") {
            ligacao = bd.rsOpcoesPreenchemObjetos.get();
            ligacao->setIndex(QStringLiteral("Index2"));
        } else {
            return topico;
        }
        ligacao->Seek(QStringLiteral("="), {bd.intTelaAtual, nome, estadoCorrecao.intIndiceObjeto});
        if (ligacao->NoMatch())
            return topico;
        db::Recordset& bloco = *bd.rsBlocos;
        bloco.setIndex(QStringLiteral("PrimaryKey"));
        QVariantList chave;
        for (const char* c : {"CodLicao", "CodSecao", "TipoSecao", "CodQuestao", "CodBloco"})
            chave << ligacao->value(QLatin1String(c));
        bloco.Seek(QStringLiteral("="), chave);
        auto me = [](QString t) { return t == u"MS" ? QStringLiteral("ME") : t; };
        const QString q = me(bd.rsQuestoes->text(QStringLiteral("TipoQuestao")));
        const QString b = me(bloco.text(QStringLiteral("TipoBloco"))); // 3021 without the block
        topico = b == u"NT" ? q : b;
    } catch (const Error&) {
    }
    return topico;
}

// ---------------------------------------------------------------- the watcher

VigiaBarra::VigiaBarra(frmExercicios& janela) : QObject(&janela), janela_(janela)
{
    for (int i = 0; i < janela.ImageButtonExercicios.count(); ++i)
        if (QWidget* f = janela.ImageButtonExercicios.element(i)) {
            f->installEventFilter(this);
            f->setMouseTracking(true);
        }
    for (QWidget* w : {static_cast<QWidget*>(janela.fxImgFundo()), static_cast<QWidget*>(janela.fxImgTampao),
                       static_cast<QWidget*>(janela.fxImgTampaoVFI)}) {
        w->installEventFilter(this);
        w->setMouseTracking(true);
    }
    janela.Command1->installEventFilter(this);
    QObject::connect(janela.Command1, &QPushButton::clicked, this, [this] {
        try {
            janela_.Command1_Click();
        } catch (const std::exception& e) {
            qWarning().noquote() << "Command1:" << e.what();
        }
    });
    QObject::connect(&janela.tmrAlt, &Timer::tick, this, [this] {
        try {
            janela_.tmrAlt_Timer();
        } catch (const std::exception& e) {
            qWarning().noquote() << "tmrAlt:" << e.what();
        }
    });
    // The window sees every key before the focused control.
    qApp->installEventFilter(this);
}

namespace {

int shiftDe(Qt::KeyboardModifiers mods)
{
    return (mods & Qt::ShiftModifier ? 1 : 0) | (mods & Qt::ControlModifier ? 2 : 0) | (mods & Qt::AltModifier ? 4 : 0);
}

int botaoDe(Qt::MouseButton b)
{
    return b == Qt::LeftButton ? 1 : b == Qt::RightButton ? 2 : b == Qt::MiddleButton ? 4 : 0;
}

// The old virtual-key code of a Qt key; 0 for the keys the player does not look at.
int codigoTecla(int key)
{
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return 112 + (key - Qt::Key_F1);
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return 9;
    default: return 0;
    }
}

} // namespace

int VigiaBarra::indiceFigura(const QObject* w) const
{
    for (int i = 0; w && i < janela_.ImageButtonExercicios.count(); ++i)
        if (janela_.ImageButtonExercicios.at(i) == w)
            return i;
    return -1;
}

bool VigiaBarra::parteDaBarra(const QObject* w) const
{
    return w && (w == janela_.fxImgFundo() || w == janela_.fxImgTampao || w == janela_.fxImgTampaoVFI
                 || indiceFigura(w) >= 0);
}

bool VigiaBarra::eventFilter(QObject* watched, QEvent* event)
{
    return takenOrGone(watched, [&]() -> bool {
        frmExercicios& j = janela_;
        // A click on a toolbar picture is taken even when its command fails: let through, the same
        // event would reach this filter again (installed on the application and on the picture) and
        // run the command twice.
        bool clique = false;
        try {
            const QEvent::Type t = event->type();
            if (cliqueRetido_.retem(janela_, watched, event))
                return true;
            if (t == QEvent::KeyPress || t == QEvent::KeyRelease) {
                auto* w = qobject_cast<QWidget*>(watched);
                auto* k = static_cast<QKeyEvent*>(event);
                if (!w || (w != &j && !j.isAncestorOf(w)) || k->isAutoRepeat())
                    return false;
                // A key travels up the parents it is not taken by; it is looked at once.
                const QList<quint64> marca = {quint64(t), k->timestamp(), quint64(k->key())};
                if (event == ultimaTecla_ && marca == ultimaMarca_)
                    return false;
                ultimaTecla_ = event;
                ultimaMarca_ = marca;
                int codigo = codigoTecla(k->key());
                if (codigo == 0 && t == QEvent::KeyRelease) {
                    // Other keys still end a drag's guard and re-enable the menu picture.
                    int qualquer = -1;
                    j.Form_KeyUp(qualquer, shiftDe(k->modifiers()));
                    return qualquer == 0;
                }
                if (codigo == 0)
                    return false;
                if (t == QEvent::KeyPress) {
                    j.Form_KeyDown(codigo, shiftDe(k->modifiers()));
                    if (codigo != 0 && w == j.Command1)
                        j.Command1_KeyDown(codigo, shiftDe(k->modifiers()));
                } else {
                    j.Form_KeyUp(codigo, shiftDe(k->modifiers()));
                }
                return codigo == 0;
            }
            if (watched == j.Command1) {
                if (t == QEvent::FocusIn)
                    j.Command1_GotFocus();
                else if (t == QEvent::KeyPress) {
                    // Every key but Enter is swallowed.
                    int codigo = codigoTecla(static_cast<QKeyEvent*>(event)->key());
                    return codigo != 13;
                }
                return false;
            }

            if (t == QEvent::Leave && parteDaBarra(watched)) {
                // The pointer went on to an item, another window or off the window: the move that took
                // it there reached no part of the toolbar, so the looks are put to rest here.
                if (!parteDaBarra(QApplication::widgetAt(QCursor::pos())))
                    j.fxImgFundo_MouseMove(0, 0, -1, -1);
                return false;
            }
            // The filter sees every event of the application: only the pointer's and the tip's need
            // the picture's number.
            const bool doPonteiro = t == QEvent::MouseButtonPress || t == QEvent::MouseButtonRelease
                                    || t == QEvent::MouseMove || t == QEvent::ToolTip;
            auto* w = qobject_cast<QWidget*>(watched);
            const int indice = doPonteiro ? indiceFigura(watched) : -1;
            if (indice >= 0) {
                auto* m = dynamic_cast<QMouseEvent*>(event);
                const QPoint p = t == QEvent::MouseButtonPress || t == QEvent::MouseButtonRelease || t == QEvent::MouseMove
                                     ? m->position().toPoint()
                                     : QPoint();
                switch (t) {
                case QEvent::MouseButtonPress:
                    clique = true;
                    j.ImageButtonExercicios_MouseDown(indice, botaoDe(m->button()), shiftDe(m->modifiers()), p.x(), p.y());
                    return true;
                case QEvent::MouseButtonRelease: {
                    clique = true;
                    j.ImageButtonExercicios_MouseUp(indice, botaoDe(m->button()), shiftDe(m->modifiers()), p.x(), p.y());
                    if (m->button() == Qt::LeftButton && w->rect().contains(p))
                        j.ImageButtonExercicios_Click(indice);
                    return true;
                }
                case QEvent::MouseMove:
                    j.ImageButtonExercicios_MouseMove(indice, botaoDe(m->button()), shiftDe(m->modifiers()), p.x(), p.y());
                    return false;
                case QEvent::ToolTip: {
                    const auto fundo = mapBetween(w, j.fxImgFundo(), static_cast<QHelpEvent*>(event)->pos());
                    if (!fundo)
                        return false;
                    QHelpEvent reenviado(QEvent::ToolTip, *fundo, static_cast<QHelpEvent*>(event)->globalPos());
                    return eventFilter(j.fxImgFundo(), &reenviado);
                }
                default: return false;
                }
            }
            if (watched == j.fxImgFundo()) {
                if (t == QEvent::MouseMove) {
                    const QPoint p = static_cast<QMouseEvent*>(event)->position().toPoint();
                    j.fxImgFundo_MouseMove(0, 0, p.x(), p.y());
                } else if (t == QEvent::ToolTip) {
                    // The tip belongs to the button under the pointer: its place is given within it.
                    auto* h = static_cast<QHelpEvent*>(event);
                    const int a = j.hotSpotFundo(h->pos());
                    j.barra.hotSpotAtual = a;
                    QPoint local = h->pos();
                    for (const HotSpotMap::Area& area : j.barra.mapaFundo.areas())
                        if (area.id == QString::number(a))
                            local -= area.rect.topLeft();
                    QString texto;
                    j.HintBarra_Popup(texto, local.x(), local.y());
                    if (texto.isEmpty())
                        QToolTip::hideText();
                    else
                        mostraDicaEm(h->globalPos() + QPoint(j.barra.ExtraOffX, j.barra.ExtraOffY), h->globalPos(), texto,
                                     j.fxImgFundo());
                    return true;
                }
                return false;
            }
            if ((watched == j.fxImgTampao || watched == j.fxImgTampaoVFI) && t == QEvent::MouseMove) {
                j.fxImgTampao_MouseMove();
                return false;
            }
        } catch (const Error& e) {
            retomaBarra(j, e);
        } catch (const std::exception& e) {
            qWarning().noquote() << "toolbar:" << e.what();
        }
        return clique;
    });
}

} // namespace pel
