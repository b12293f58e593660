#pragma once
// The picture over a button drawn on a printing window's background: pressed with the left
// button it shows its pressed picture, released over it its pointer-over picture and the click,
// and asked for a tip it shows the button's hint (enabled buttons only).
#include <QPixmap>
#include <QString>

#include <functional>

class QEvent;

namespace pel {

class FxImage;

struct BotaoFigura {
    FxImage* figura;
    bool habilitado;
    const QPixmap& sobre;
    const QPixmap& pressionado;
    const QString& dica;
};

// Handles a press, release or tip event of the button's picture; false for any other event.
// The click runs for a release over the picture.
bool TrataEventoBotao(const BotaoFigura& botao, QEvent* event, const std::function<void()>& clique);

} // namespace pel
