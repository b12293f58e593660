#pragma once
// What the scrolling canvas asks of the exercise screen that holds it, and the
// window handles by which it tells whose child an object's window is.
//
// The canvas finds its screen by walking up its parent widgets to the first
// one that implements ScrollBoxHost. Without one it runs on its own: no array
// is found, and it is its own registry of canvases.
#include "items/ColecoesItens.h"

#include <QString>

class QWidget;

namespace pel {

class ScrollBoxHost {
public:
    virtual ~ScrollBoxHost() = default;

    // The screen's control arrays by name.
    virtual ColecoesItens& colecoes() = 0;

    // The screen's own window, to which released objects go back.
    virtual QWidget* screenWindow() = 0;
    // The screen's background picture (fxImgFundo), kept behind every canvas; may be nullptr.
    virtual QWidget* fxImgFundo() const = 0;

    // The screen's public query text, which the canvas writes and reads back.
    virtual QString SQLConteudo() const = 0;
    virtual void setSQLConteudo(const QString& text) = 0;
    // The screens whose question text and question picture are shown.
    virtual qint16 NumeroTelaTxtIlutrQuestao() const = 0;
    virtual qint16 NumeroTelaImagemQuestao() const = 0;

    // Re-stacks the captured answer boxes, texts and items with their marks after a scroll.
    virtual void RefreshObjetosScroll() = 0;
    // Places a question-level object at its stored place relative to its canvas.
    virtual void ResetPosObjScroll(const QString& arrayName, qint16 intIndice) = 0;
};

// The screen of a widget: the nearest parent that implements ScrollBoxHost, or nullptr.
ScrollBoxHost* findScrollBoxHost(const QWidget* widget);

// Window handles of the screen's controls: the drawing controls (from 0x01000000) and the item
// controls each keep their own table; a handle is looked for in both.
namespace scrollwindows {

// The control whose handle is given, or nullptr.
QWidget* windowFromHandle(int hwnd);
// The handle of a control's window, 0 for a widget that has none.
int handleOf(const QWidget* widget);
// The handle of the window's parent, 0 when the window is unknown or its parent has no handle.
int GetParent(int hwnd);
// Makes the window a child of another, keeping its place in the parent's coordinates and
// whether it was shown.
void SetParent(QWidget* child, QWidget* newParent);

} // namespace scrollwindows

} // namespace pel
