#include "core/WindowUtilities.h"

#include "base/Numbers.h"
#include "base/Twips.h"
#include "base/Wait.h"
#include "core/App.h"
#include "platform/Pointer.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QWidget>

namespace pel {

namespace {

QSize screenPixels()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().size() : QSize(1024, 768);
}

// Pixels from twips as the old code took them: the nearest whole pixel.
int px(double twips)
{
    return toLong32(twips / TwipsPerPixel);
}

} // namespace

QPoint PosicaoCentralizada(QSize janela, QSize tela)
{
    return {toLong32((tela.width() - janela.width()) / 2.0), toLong32((tela.height() - janela.height()) / 2.0)};
}

void CentralizaForm(QWidget* janela, int tamanho)
{
    if (!janela)
        return;
    QSize size = pixelsToTwips(janela->size());
    if (tamanho != 0)
        size = QSize(12000, 9000);
    const QPoint at = PosicaoCentralizada(size, pixelsToTwips(screenPixels()));
    janela->resize(twipsToPixels(size));
    janela->move(twipsToPixels(at));
}

void LimitaCursor(int top, int left, int right, int bottom, const QString& area)
{
    if (area == u"FrmExercicios" || area == u"FrmBarraExercicios") {
        QWidget* player = App::exists() ? App::current().forms.find(QStringLiteral("frmExercicios")) : nullptr;
        if (!player)
            return;
        const QRect w = pixelsToTwips(QRect(player->pos(), player->size()));
        // The edge between the exercise area and the toolbar: where the player says its toolbar
        // begins, else the window's bottom.
        int edge = w.y() + w.height();
        int buttons = edge;
        if (auto* bar = dynamic_cast<AreaBarraExercicios*>(player)) {
            edge = w.y() + bar->topoBarraExercicios();
            buttons = std::min(edge, w.y() + bar->topoBotoesBarra());
        }
        if (area == u"FrmExercicios") {
            left = px(w.x()) + 10;
            top = px(w.y()) + 10;
            right = px(w.x() + w.width()) - 10;
            bottom = px(edge);
        } else {
            // Every toolbar button stays within reach while a command holds the pointer, or a
            // click on a button of the column would pull it down to the row.
            left = px(w.x());
            top = px(buttons);
            right = px(w.x() + w.width());
            bottom = px(w.y() + w.height());
        }
    }
    clipCursor(QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)));
}

void LiberaCursor()
{
    const QSize screen = screenPixels();
    LimitaCursor(0, 0, screen.width(), screen.height(), QString());
}

void MostraVersaoBeta(QWidget* janela)
{
    if (!janela || !App::exists() || !App::current().geral.blnVersaoBeta)
        return;
    if (auto* label = janela->findChild<QLabel*>(QStringLiteral("lblVersaoBeta"))) {
        label->setText(QStringLiteral("Versão BETA 1"));
        label->show();
    }
}

void TituloAoRedimensionar(App& app, QWidget* janela)
{
    if (!janela->isMinimized()) {
        janela->setWindowTitle(QString());
        CentralizaForm(janela, 1);
    } else {
        janela->setWindowTitle(app.geral.strTituloJanela);
        doEvents();
    }
}

} // namespace pel
