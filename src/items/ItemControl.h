#pragma once
// The common item interface: what every exercise item control answers to,
// typed for C++ callers and by name (LateBound.h) for callers that hold an
// item as array name and index. The base keeps the shared stored values, the
// pointers, and the mouse and focus events; the extender members the host
// window gives every element (place and size in twips, Visible, Index, ...)
// are those of every hosted control.
//
// The operations and properties that not every kind carries raise 438 here;
// each control overrides the ones its kind has and lists its members, in its
// member order, in the class info "Members" (see LateBound.h), which is what
// callers by name are held to.
//
// Events carry the element's index first. Colours are 0x00BBGGRR values.
#include "base/Colors.h"
#include "items/ItemHost.h"
#include "widgets/ExtenderControl.h"

#include <QHash>
#include <QPointer>
#include <QRect>
#include <QVariant>
#include <QWidget>

#include <functional>

class QLabel;
class QKeyEvent;
class QMouseEvent;

namespace pel {

class ItemFont;

// Colours of the items, as the course data stores them.
namespace itemcolor {
inline constexpr OleColor Black = 0x00000000u;
inline constexpr OleColor White = 0x00FFFFFFu;
inline constexpr OleColor Green = 0x00008000u;
inline constexpr OleColor Orange = 0x000080FFu;
inline constexpr OleColor Red = 0x000000FFu;
inline constexpr OleColor Blue = 0x00FF0000u;
inline constexpr OleColor PaleCyan = 0x00FFFFC0u;
inline constexpr OleColor LightGreen = 0x00C0FFC0u;
} // namespace itemcolor

// The pointer icon files, under each item's DiretorioIcones.
namespace itemicon {
inline const QString Sound = QStringLiteral("som.ico");
inline const QString Click = QStringLiteral("click.ico");
inline const QString Write = QStringLiteral("write.cur");
inline const QString Erase = QStringLiteral("erase.ico");
} // namespace itemicon

// Mouse buttons and shift keys as the events give them.
short mouseButtonOf(Qt::MouseButtons buttons);
short shiftStateOf(Qt::KeyboardModifiers modifiers);

// The old key code of a key (letters and digits as their upper-case codes, 13 Enter, 36 Home, ...).
short keyCodeOf(int qtKey);
// The character code a key event types (8 Backspace, 13 Enter, 27 Escape), -1 when it types none.
int keyAsciiOf(const QKeyEvent* event);

// Colours of a label or entry box in every state (a disabled item keeps its look).
void setWidgetColors(QWidget* widget, OleColor fore, OleColor back, bool opaque);
// Gives the widget the palette as its own; a widget that has it as its own already is left as
// it is, without the work of resolving it again (a screen's build sets most colours twice).
void setOwnPalette(QWidget* widget, const QPalette& palette);

class ItemControl : public ExtenderControl {
    Q_OBJECT
    // Extender members beyond those of every hosted control.
    Q_PROPERTY(bool TabStop READ TabStop WRITE setTabStop)
    Q_PROPERTY(int TabIndex READ TabIndex WRITE setTabIndex)

    // Shared members.
    Q_PROPERTY(qint16 CodLicao READ CodLicao WRITE setCodLicao)
    Q_PROPERTY(qint16 CodSecao READ CodSecao WRITE setCodSecao)
    Q_PROPERTY(qint16 CodQuestao READ CodQuestao WRITE setCodQuestao)
    Q_PROPERTY(qint16 CodBloco READ CodBloco WRITE setCodBloco)
    Q_PROPERTY(qint16 CodExercicio READ CodExercicio WRITE setCodExercicio)
    Q_PROPERTY(qint16 CodResposta READ CodResposta WRITE setCodResposta)
    Q_PROPERTY(QString TipoSecao READ TipoSecao WRITE setTipoSecao)
    Q_PROPERTY(QString ModoCorrecao READ ModoCorrecao WRITE setModoCorrecao)
    Q_PROPERTY(int ModoOperacao READ ModoOperacao WRITE setModoOperacao)
    Q_PROPERTY(bool Livre READ Livre WRITE setLivre)
    Q_PROPERTY(bool Corrigido READ Corrigido WRITE setCorrigido)
    Q_PROPERTY(bool Corrigindo READ Corrigindo WRITE setCorrigindo)
    Q_PROPERTY(int ResultadoCorrecao READ ResultadoCorrecao WRITE setResultadoCorrecao)
    Q_PROPERTY(bool RefazResposta READ RefazResposta WRITE setRefazResposta)
    Q_PROPERTY(qint16 ChanceCorrecao READ ChanceCorrecao WRITE setChanceCorrecao)
    Q_PROPERTY(float PontuacaoMaxima READ PontuacaoMaxima WRITE setPontuacaoMaxima)
    Q_PROPERTY(QString ArquivoAudio READ ArquivoAudio WRITE setArquivoAudio)
    Q_PROPERTY(bool AudioHabilitado READ AudioHabilitado WRITE setAudioHabilitado)
    Q_PROPERTY(qint16 PlayOrder READ PlayOrder WRITE setPlayOrder)
    Q_PROPERTY(QString DiretorioIcones READ DiretorioIcones WRITE setDiretorioIcones)
    Q_PROPERTY(qint16 IndiceScroll READ IndiceScroll WRITE setIndiceScroll)
    Q_PROPERTY(QString Texto READ Texto WRITE setTexto)
    Q_PROPERTY(QString Image READ Image WRITE setImage)
    Q_PROPERTY(quint32 BackColor READ BackColor WRITE setBackColor)
    Q_PROPERTY(quint32 ForeColor READ ForeColor WRITE setForeColor)
    Q_PROPERTY(QObject* Font READ fontObject WRITE setFontObject)
    Q_PROPERTY(bool AuthorMode READ AuthorMode WRITE setAuthorMode)
    Q_PROPERTY(bool MenuVisible READ MenuVisible WRITE setMenuVisible)
    Q_PROPERTY(bool ShowLimits READ ShowLimits WRITE setShowLimits)

public:
    explicit ItemControl(QWidget* parent = nullptr);
    ~ItemControl() override;

    // What a loaded element takes from its array's template: place and size; it is not
    // created fresh, so its authoring mode is off.
    void readProperties(const ItemControl& from);

    // The item control whose hwnd is given, or nullptr.
    static ItemControl* fromHandle(int hwnd);

    ItemHost* host() const { return findItemHost(this); }

    bool TabStop() const { return tabStop_; }
    virtual void setTabStop(bool on) { tabStop_ = on; }
    int TabIndex() const { return tabIndex_; }
    void setTabIndex(int index) { tabIndex_ = index; }
    // The element that takes the typing, which the window's Tab order goes through (the item
    // itself never holds the focus); none for an item the student does not type into.
    virtual QWidget* tabTarget() const { return nullptr; }
    Q_INVOKABLE void SetFocus() { setFocus(); }

    // The shared content key and stored values.
    qint16 CodLicao() const { return codLicao_; }
    qint16 CodSecao() const { return codSecao_; }
    qint16 CodQuestao() const { return codQuestao_; }
    qint16 CodBloco() const { return codBloco_; }
    qint16 CodExercicio() const { return codExercicio_; }
    qint16 CodResposta() const { return codResposta_; }
    void setCodLicao(qint16 v) { codLicao_ = v; }
    void setCodSecao(qint16 v) { codSecao_ = v; }
    void setCodQuestao(qint16 v) { codQuestao_ = v; }
    void setCodBloco(qint16 v) { codBloco_ = v; }
    void setCodExercicio(qint16 v) { codExercicio_ = v; }
    void setCodResposta(qint16 v) { codResposta_ = v; }
    QString TipoSecao() const { return tipoSecao_; }
    void setTipoSecao(const QString& v) { tipoSecao_ = v; }
    QString ModoCorrecao() const { return modoCorrecao_; }
    void setModoCorrecao(const QString& v) { modoCorrecao_ = v; }
    bool Livre() const { return livre_; }
    void setLivre(bool v) { livre_ = v; }
    bool Corrigindo() const { return corrigindo_; }
    void setCorrigindo(bool v) { corrigindo_ = v; }
    bool RefazResposta() const { return refazResposta_; }
    void setRefazResposta(bool v) { refazResposta_ = v; }
    qint16 ChanceCorrecao() const { return chanceCorrecao_; }
    void setChanceCorrecao(qint16 v) { chanceCorrecao_ = v; }
    float PontuacaoMaxima() const { return pontuacaoMaxima_; }
    void setPontuacaoMaxima(float v) { pontuacaoMaxima_ = v; }
    qint16 PlayOrder() const { return playOrder_; }
    void setPlayOrder(qint16 v) { playOrder_ = v; }
    QString DiretorioIcones() const { return diretorioIcones_; }
    void setDiretorioIcones(const QString& v) { diretorioIcones_ = v; }
    qint16 IndiceScroll() const { return indiceScroll_; }
    void setIndiceScroll(qint16 v) { indiceScroll_ = v; }
    bool AuthorMode() const { return authorMode_; }
    void setAuthorMode(bool v) { authorMode_ = v; }
    bool MenuVisible() const { return menuVisible_; }
    void setMenuVisible(bool v) { menuVisible_ = v; }
    bool ShowLimits() const { return showLimits_; }
    void setShowLimits(bool v) { showLimits_ = v; }

    // Members whose effect depends on the control.
    int ModoOperacao() const { return modoOperacao_; }
    virtual void setModoOperacao(int mode);
    virtual bool Corrigido() const { return corrigido_; }
    virtual void setCorrigido(bool v) { corrigido_ = v; }
    int ResultadoCorrecao() const { return resultadoCorrecao_; }
    virtual void setResultadoCorrecao(int result);
    QString ArquivoAudio() const { return arquivoAudio_; }
    // On the kinds whose sound follows their file, the sound is on exactly when the file is found.
    void setArquivoAudio(const QString& path);
    bool AudioHabilitado() const { return audioHabilitado_; }
    virtual void setAudioHabilitado(bool on) { audioHabilitado_ = on; }
    virtual QString Texto() const;
    virtual void setTexto(const QString& text);
    virtual QString Image() const;
    virtual void setImage(const QString& path);
    virtual quint32 BackColor() const;
    virtual void setBackColor(quint32 color);
    virtual quint32 ForeColor() const;
    virtual void setForeColor(quint32 color);

    // The font object of the item's text.
    ItemFont* font() const { return font_; }
    QObject* fontObject() const;
    void setFontObject(QObject* font);

    // Operations; a kind without one raises 438.
    Q_INVOKABLE virtual void Clear();
    Q_INVOKABLE virtual void ResetColor();
    Q_INVOKABLE virtual void InvertColor();
    Q_INVOKABLE virtual void InvertLabelColor();
    Q_INVOKABLE virtual void CheckRight();
    Q_INVOKABLE virtual void CheckWrong();
    Q_INVOKABLE virtual void CheckNull();
    Q_INVOKABLE virtual void CheckExample();
    Q_INVOKABLE virtual void WriteOption(const QString& Temp);
    Q_INVOKABLE virtual void SetFocos();
    // Authoring only: nothing to do while the program runs.
    Q_INVOKABLE void ShowFont() {}
    Q_INVOKABLE void VerifySame(qint16 CtlTag) {}

    // The pointer icon file shown over an inner element (the control itself when none is
    // given), without its folder; empty for the plain arrow.
    QString pointerIcon(const QWidget* element = nullptr) const;

signals:
    void MouseDown(int Index, short Button, short Shift, float X, float Y);
    void MouseMove(int Index, short Button, short Shift, float X, float Y);
    void MouseUp(int Index, short Button, short Shift, float X, float Y);
    void Click(int Index);
    void DblClick(int Index);
    void GotFocus(int Index);
    void LostFocus(int Index);

protected:
    // Mouse events of the control's surface (element == this) and of the inner elements
    // given to watchMouse. The default raises nothing.
    virtual void mouseOn(QWidget* element, QMouseEvent* event) {}
    void watchMouse(QWidget* element);
    // The label that shows the item's text: it takes the item's font, now and on each change of
    // the font, after which `refit` lays the item out again; its mouse events are the item's.
    void takeTextLabel(QLabel* label, std::function<void()> refit);
    // Raises the mouse event that matches the event's type, in twips of the element.
    void raiseMouse(QWidget* element, QMouseEvent* event);
    // Whether the event is the left button let go over the element: a click on it.
    static bool isLeftClick(const QWidget* element, const QMouseEvent* event);

    // The pointer of an element: an icon from DiretorioIcones, or the plain arrow for "".
    void setPointer(QWidget* element, const QString& icon);

    // The control's own back colour (its surface).
    OleColor surfaceColor() const { return surface_; }
    void setSurfaceColor(OleColor color);

    // Places an inner element in twips.
    static void placeTwips(QWidget* element, const QRect& twips);
    // The size a label takes to show its text in its font, in twips.
    static QSize labelSizeTwips(const QLabel* label);

    // Whether the exercise player is the active screen.
    bool exerciseScreenActive() const;
    // The active screen as the host says, empty without a host.
    QString activeScreen() const;

    // A picture file given as a Windows path; an empty picture when it cannot be read.
    static QPixmap loadPicture(const QString& winPath);
    // Shows the picture of a path in a picture box (hidden for an empty path) and takes its
    // size; a picture that cannot be read leaves the box in its place, empty.
    static void showPicture(QLabel* box, QRect& twips, const QString& winPath);

    // Whether a sound file exists at a Windows path (an empty path names none).
    static bool audioFileExists(const QString& winPath);
    // Takes the item's sound on only when its file exists, and gives the pointer that tells it:
    // the sound icon, else the eraser while the answer may be redone, else the arrow ("").
    QString enableAudioIfFound(bool on);

    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

    // Stored values the controls change directly.
    int modoOperacao_ = 0;
    bool corrigido_ = false;
    int resultadoCorrecao_ = 0;
    QString arquivoAudio_;
    bool audioHabilitado_ = false;
    // Set by the kinds whose sound follows their file (see setArquivoAudio).
    bool somSegueArquivo_ = false;
    bool authorMode_ = true;
    bool menuVisible_ = true;
    ItemFont* font_ = nullptr;

private:
    void focusMoved(QWidget* old, QWidget* now);

    bool tabStop_ = true;
    int tabIndex_ = 0;
    qint16 codLicao_ = 0, codSecao_ = 0, codQuestao_ = 0, codBloco_ = 0, codExercicio_ = 0, codResposta_ = 0;
    QString tipoSecao_, modoCorrecao_, diretorioIcones_;
    bool livre_ = false, corrigindo_ = false, refazResposta_ = false, showLimits_ = false;
    qint16 chanceCorrecao_ = 0, playOrder_ = 0, indiceScroll_ = 0;
    float pontuacaoMaxima_ = 0;
    OleColor surface_ = itemcolor::White;
    QHash<const QWidget*, QString> pointers_;
};

} // namespace pel
