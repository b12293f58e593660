#pragma once
// The exercise player's toolbar: the table of its 23 buttons (picture stem, place, tooltip),
// the picture lists its buttons are drawn from, the toolbar's flags, and the watcher that takes
// the pointer and the keyboard on the player's behalf.
//
// Each button i is a picture ImageButtonExercicios(i) over an invisible state label
// ButtonBarraExercicios(i), whose Enabled is the button's state. The enabled look is part of
// the window's background "Tla_Ecc.jpg": an enabled button at rest shows no picture of its own.
#include "widgets/CliqueRetido.h"
#include "widgets/HotSpotMap.h"

#include <QList>
#include <QObject>
#include <QPixmap>
#include <QPoint>
#include <QString>
#include <QStringList>

#include <array>
#include <memory>

class QWidget;

namespace pel {

class FxImage;
class frmExercicios;

// One button of the toolbar: its picture stem and its picture's place in twips.
struct BotaoBarra {
    const char* stem;
    int left, top, width, height;
};
inline constexpr int kBotoesBarra = 23;
const std::array<BotaoBarra, kBotoesBarra>& tabelaBotoesBarra();

// The MsgSistema number of a button's tooltip for the book language; 0 for none.
int mensagemDicaBotao(int botao, const QString& strIdiomaLivro, bool blnLivroTemFI);

// A picture of an image list: its file (a Windows path) and the picture read from it when the
// list was filled (none when the file was missing or unreadable). It stands for its path where a
// text is expected.
struct FiguraLista {
    QString arquivo;
    QPixmap imagem;
    operator const QString&() const { return arquivo; }
};

// An image list: picture i (from 1) is entry i - 1; an index outside the list gives no picture.
// Its pictures are read once, when the list is filled: the toolbar is redrawn several times in
// each correction.
struct ListaImagens {
    QList<FiguraLista> figuras;
    void preenche(const QStringList& arquivos);
    FiguraLista figura(int i) const { return i >= 1 && i <= figuras.size() ? figuras[i - 1] : FiguraLista(); }
    int count() const { return int(figuras.size()); }
};

// The toolbar's state, held by the player window.
struct EstadoBarra {
    ListaImagens UpButton, DownButton, DisabPic, NMButton;
    HotSpotMap mapaFundo; // "Tla_Ecc.hsp" of the background picture
    bool mapaCarregado = false;
    QString strTituloAtividade;

    bool blnBotaoPressionado = false; // a toolbar picture is held down
    bool blnFocoPorBotao = false;     // the focus moved because of a toolbar picture
    // The toolbar shows a mouse-over look that the pointer's restore must undo. Shared with the
    // section opening, which clears it.
    bool blnRestauraBarra = false;
    bool blnTabNaLacuna = false; // the last key released in a typed gap was Tab

    // The hot spot under the pointer as the background last reported it; -1 for none.
    int hotSpotAtual = -1;
    // The tooltip's offsets of its last pop-up, in pixels.
    int ExtraOffX = 0;
    int ExtraOffY = 0;

    // The dispatcher's guards. A previous or next-screen command runs (a further click is
    // dropped); a click put off while a correction ran, and its button, replayed once.
    bool blnBarraOcupada = false;
    bool blnBotaoPendente = false;
    int intBotaoPendente = 0;
    bool blnApagandoRespostas = false;  // the erase command runs
    bool blnImpressaoDaSecao = false;   // the print command took the section to the workbook
    bool blnCliqueForaDaLacuna = false; // the last click went to the toolbar or a choice item

    // The commands the dispatcher ran past its guards, in order.
    QList<int> comandosDespachados;
};

// The looks of a toolbar picture. The pointer styles are the picture control's: 99 its own
// (custom) pointer, 1 the arrow; the style is kept in the picture's "MousePointer" property.
void ponteiroFigura(QWidget* figura, int estilo);
// Shows a picture file (a Windows path; empty for none). A file that is missing or unreadable
// leaves the picture empty: a toolbar without one of its pictures stays usable.
void poeFigura(FxImage* figura, const QString& arquivo);
void poeFigura(FxImage* figura, const FiguraLista& lida);
// At rest and enabled: no picture, behind the background, custom pointer, enabled.
void aparenciaHabilitada(FxImage* figura);
// A picture of its own in front of the background (disabled look: arrow pointer).
void aparenciaFigura(FxImage* figura, const FiguraLista& lida, int estilo);

// Watches the toolbar's pictures, the background and the covers for the pointer, and the whole
// window for keys (the window sees every key before the focused control).
class VigiaBarra : public QObject {
    Q_OBJECT

public:
    explicit VigiaBarra(frmExercicios& janela);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The index of a toolbar picture, -1 for another widget.
    int indiceFigura(const QObject* w) const;
    // The background, a cover or a toolbar picture: the widgets whose pointer moves drive the looks.
    bool parteDaBarra(const QObject* w) const;
    frmExercicios& janela_;
    // The key event looked at last (its type, time and key), so that one travelling up the
    // parents is looked at once.
    const QEvent* ultimaTecla_ = nullptr;
    QList<quint64> ultimaMarca_;
    // Clicks on the window while a modal box holds it disabled.
    CliqueRetido cliqueRetido_;
};

// The keystroke sender: presses and releases virtual keys through the platform's keyboard,
// which delivers them as key events to the program's focused widget.
class Egg {
public:
    Egg();
    void KeyDown(qint32 vk);
    void KeyUp(qint32 vk);
    // The virtual key, Shift/Ctrl/Alt flags (bits 8 to 10) and scan code of a character; -1 for
    // a character no key types.
    short teclaDoCaractere(QChar c) const;
    int codigoVarredura(int vk) const;

private:
    struct EntradaCaractere {
        short vk = -1;
        int scan = 0;
    };
    std::array<EntradaCaractere, 256> caracteres_{};
    std::array<int, 256> varreduras_{};
    bool construida_ = false;
};

// Types a keystroke text in the usual notation: "+", "^" and "%" hold Shift, Ctrl and Alt for
// the next group; names in braces ("{ENTER}", "{F12}", "{NUMPAD0}") or "~" for Enter, with a
// repeat count after a blank ("{TAB 3}"); any other character, or a brace group that names no
// key, types itself ("(" and ")" too).
void VbSendKeys(const QString& texto);

} // namespace pel
