#pragma once
// The scrolling canvas: a rectangle of the exercise screen that takes a list of the screen's
// other objects into its own window (so that what lies outside it is clipped) and moves them
// together when the student scrolls. Its content may be larger than the rectangle: the virtual
// area runs from AreaTop to AreaBottom and from AreaLeft to AreaRight, in screen twips, and moves
// with the content. Masks along its right and bottom edges hide the content behind them and
// carry the arrows, the bar and the slider of each direction.
//
// On the screen the canvases are the array ScrollBox1; its element 0 is never shown and serves
// as their registry: FormScrollNum counts the live canvases, and the operations whose names
// begin with Spread, and the searches by position, run on it and visit the canvases.
//
// Each canvas keeps two lists of (array name, index as decimal text) with a placeholder row 0:
// the member list (the objects that scroll with it) and the captured list (the objects whose
// windows are at present its children). A captured object's Top and Left are relative to the
// canvas: its place on the screen less the canvas's place and 15 twips.
//
// All places and sizes are in twips; colours are 0x00BBGGRR values.
#include "base/Colors.h"
#include "widgets/ExtenderControl.h"
#include "canvas/ScrollBoxHost.h"

#include <QElapsedTimer>
#include <QList>
#include <QPair>
#include <QPixmap>
#include <QVariant>

class QMouseEvent;

namespace pel {

class Timer;

// One of the canvas's own parts: a mask, an arrow or its shadow, a bar, a slider or its
// outline. Its place is in twips within its container, kept exactly as the layout computes it.
class ScrollBoxPart : public QWidget {
    Q_OBJECT
public:
    enum Kind { Panel, Arrow, Bar, Grip, Outline };
    ScrollBoxPart(Kind kind, const QString& name, QWidget* parent, const QString& glyph = {});

    Kind kind() const { return kind_; }
    // The arrow glyph of the old symbol font: "é" up, "ê" down, "ç" left, "è" right.
    QString glyph() const { return glyph_; }

    double Left() const { return left_; }
    double Top() const { return top_; }
    double Width() const { return width_; }
    double Height() const { return height_; }
    void setLeft(double v) { place(v, top_, width_, height_); }
    void setTop(double v) { place(left_, v, width_, height_); }
    void setWidth(double v) { place(left_, top_, v, height_); }
    void setHeight(double v) { place(left_, top_, width_, v); }
    void place(double left, double top, double width, double height);

    // The part's own Visible flag, whatever its container shows.
    bool shown() const { return shown_; }
    void setShown(bool on);

    OleColor ForeColor() const { return fore_; }
    OleColor BackColor() const { return back_; }
    OleColor BorderColor() const { return border_; }
    void setForeColor(OleColor c);
    void setBackColor(OleColor c);
    void setBorderColor(OleColor c);

    // Whether the part reacts to the mouse.
    bool reacts() const { return reacts_; }
    void setReacts(bool on) { reacts_ = on; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Kind kind_;
    QString glyph_;
    double left_ = 0, top_ = 0, width_ = 0, height_ = 0;
    bool shown_ = false;
    bool reacts_ = true;
    OleColor fore_ = 0, back_ = 0x00FFFFFFu, border_ = 0;
};

class ScrollBox : public ExtenderControl {
    Q_OBJECT
    Q_CLASSINFO("Members",
                "PrimeiraVez:v AuthorMode:v VeloRatioVertical:v VeloRatioHorizontal:v AreaTop:v AreaBottom:v "
                "AreaLeft:v AreaRight:v TopAtual:v LeftAtual:v WidthAtual:v HeightAtual:v SliderVerticalTop:v "
                "ZAxis:v FormScrollNum:v AlturaBarraHor:v LarguraBarraVert:v strPropScroll:v strObjScroll:v "
                "intIndiceObj:v "
                "AtualizaSetas:op RefreshObjSom:op ReiniciaPosicoesObjetos:op GuardaPosicao:op PosicionaScroll:op "
                "Enabled:rw ScrollUp:op ScrollDown:op ScrollLeft:op ScrollRight:op SetObject:op "
                "AutoCapturaLibera:op ReleaseMe:op TiraMeDoVetor:op CatchMe:op CaptureMe:op CaptureControls:op "
                "OrdenaZ:op SpreadCapturado:op Capturado:op GaranteCaptura:op SpreadTaNaScroll:op TaNaScroll:op "
                "ReleaseControls:op SpreadFormScrollNum:op CatchObject:op PoeNoVetor:op TiraDoVetor:op "
                "AreaTest:op AreaTestPorFora:op AreaTestPorDentro:op ControlsStatus:op BackColor:rw ForeColor:rw "
                "Direction:rw LePropriedades:op LeConteudo:op SpreadReleaseControls:op DecreaseFormScrollNum:op "
                "Height:rw Width:rw Refresh:op QuantidadeObjetos:rw AtualizaLabelSom:op EsvaziaVetor:op "
                "ReCaptureControls:op hwnd:r")
    Q_PROPERTY(bool PrimeiraVez MEMBER PrimeiraVez)
    Q_PROPERTY(bool AuthorMode MEMBER AuthorMode)
    Q_PROPERTY(float VeloRatioVertical MEMBER VeloRatioVertical)
    Q_PROPERTY(float VeloRatioHorizontal MEMBER VeloRatioHorizontal)
    Q_PROPERTY(qint32 AreaTop MEMBER AreaTop)
    Q_PROPERTY(qint32 AreaBottom MEMBER AreaBottom)
    Q_PROPERTY(qint32 AreaLeft MEMBER AreaLeft)
    Q_PROPERTY(qint32 AreaRight MEMBER AreaRight)
    Q_PROPERTY(qint32 TopAtual MEMBER TopAtual)
    Q_PROPERTY(qint32 LeftAtual MEMBER LeftAtual)
    Q_PROPERTY(qint32 WidthAtual MEMBER WidthAtual)
    Q_PROPERTY(qint32 HeightAtual MEMBER HeightAtual)
    Q_PROPERTY(float SliderVerticalTop MEMBER SliderVerticalTop)
    Q_PROPERTY(qint16 ZAxis MEMBER ZAxis)
    Q_PROPERTY(qint16 FormScrollNum MEMBER FormScrollNum)
    Q_PROPERTY(qint16 AlturaBarraHor MEMBER AlturaBarraHor)
    Q_PROPERTY(qint16 LarguraBarraVert MEMBER LarguraBarraVert)
    Q_PROPERTY(QString strPropScroll MEMBER strPropScroll)
    Q_PROPERTY(QString strObjScroll MEMBER strObjScroll)
    Q_PROPERTY(qint16 intIndiceObj MEMBER intIndiceObj)
    Q_PROPERTY(bool Enabled READ Enabled WRITE setEnabledFlag)
    Q_PROPERTY(quint32 BackColor READ BackColor WRITE setBackColor)
    Q_PROPERTY(quint32 ForeColor READ ForeColor WRITE setForeColor)
    Q_PROPERTY(qint16 Direction READ Direction WRITE setDirection)
    Q_PROPERTY(qint16 QuantidadeObjetos READ QuantidadeObjetos WRITE setQuantidadeObjetos)

public:
    explicit ScrollBox(QWidget* parent = nullptr);
    ~ScrollBox() override;

    // One row of a list: the control array's name and the element's index as decimal text.
    using Row = QPair<QString, QString>;

    // Public variables, in their order.
    bool PrimeiraVez = false;
    bool AuthorMode = true;
    float VeloRatioVertical = 0;
    float VeloRatioHorizontal = 0;
    qint32 AreaTop = 0, AreaBottom = 0, AreaLeft = 0, AreaRight = 0;
    qint32 TopAtual = 0, LeftAtual = 0, WidthAtual = 0, HeightAtual = 0;
    float SliderVerticalTop = 0;
    qint16 ZAxis = 0;
    qint16 FormScrollNum = 0;
    qint16 AlturaBarraHor = 0;
    qint16 LarguraBarraVert = 0;
    QString strPropScroll;
    QString strObjScroll;
    qint16 intIndiceObj = 0;

    // Scrolling.
    Q_INVOKABLE void AtualizaSetas();
    Q_INVOKABLE void RefreshObjSom();
    Q_INVOKABLE void ReiniciaPosicoesObjetos();
    Q_INVOKABLE void ScrollUp(const QString& Nome, qint16 Indice, qint16 Botao, float Incremento, qint16 Shift = 0);
    Q_INVOKABLE void ScrollDown(const QString& Nome, qint16 Indice, qint16 Botao, float Incremento,
                                qint16 Shift = 0);
    Q_INVOKABLE void ScrollLeft(const QString& Nome, qint16 Indice, qint16 Botao, float Incremento,
                                qint16 Shift = 0);
    Q_INVOKABLE void ScrollRight(const QString& Nome, qint16 Indice, qint16 Botao, float Incremento,
                                 qint16 Shift = 0);

    // The saved position.
    Q_INVOKABLE QString GuardaPosicao();
    Q_INVOKABLE void PosicionaScroll();

    bool Enabled() const override { return enabledFlag_; }
    void setEnabledFlag(bool enabled) override;

    // Selects the screen's control array of that name; a name it does not know leaves the
    // selection as it was.
    Q_INVOKABLE void SetObject(const QString& NomeSet);
    // The selected array's name, empty before any selection.
    QString currentArray() const { return current_; }

    // Capture and the lists.
    Q_INVOKABLE void AutoCapturaLibera(const QString& Nome, qint16 Indice);
    Q_INVOKABLE void ReleaseMe(const QString& Nome, qint16 Indice);
    Q_INVOKABLE void TiraMeDoVetor(const QString& Nome, qint16 Indice);
    Q_INVOKABLE void CatchMe(const QString& Nome, qint16 Indice);
    Q_INVOKABLE void CaptureMe(const QString& Nome, qint16 Indice);
    Q_INVOKABLE void CaptureControls();
    Q_INVOKABLE void OrdenaZ();
    Q_INVOKABLE qint16 SpreadCapturado(const QString& Nome, qint16 Indice);
    Q_INVOKABLE bool Capturado(const QString& Nome, qint16 Indice);
    Q_INVOKABLE void GaranteCaptura(const QString& Nome, qint16 Indice);
    Q_INVOKABLE qint16 SpreadTaNaScroll(const QString& Nome, qint16 Indice);
    Q_INVOKABLE bool TaNaScroll(const QString& Nome, qint16 Indice);
    Q_INVOKABLE void ReleaseControls();
    Q_INVOKABLE void SpreadFormScrollNum();
    Q_INVOKABLE void CatchObject(const QString& Nome, qint16 Indice, bool Down);
    Q_INVOKABLE void PoeNoVetor(const QString& Nome, qint16 Indice);
    Q_INVOKABLE void TiraDoVetor(const QString& Nome, qint16 Indice);
    Q_INVOKABLE qint16 AreaTest(const QString& Nome, qint16 Indice);
    Q_INVOKABLE qint16 AreaTestPorFora(const QString& Nome, qint16 Indice);
    Q_INVOKABLE qint16 AreaTestPorDentro(const QString& Nome, qint16 Indice);
    Q_INVOKABLE void ControlsStatus();

    quint32 BackColor() const { return backColor_; }
    void setBackColor(quint32 color);
    // The stored fore colour; 0 until one is written.
    quint32 ForeColor() const { return foreColor_.isValid() ? foreColor_.toUInt() : 0u; }
    void setForeColor(quint32 color);
    qint16 Direction() const { return direction_; }
    void setDirection(qint16 direction);

    // Set-up from the lesson database.
    Q_INVOKABLE void LePropriedades(qint16 intTela);
    Q_INVOKABLE void LeConteudo(qint16 intTela);
    Q_INVOKABLE void SpreadReleaseControls(qint16 intTela);
    Q_INVOKABLE void DecreaseFormScrollNum();

    qint16 QuantidadeObjetos() const { return qint16(members_.size() - 1); }
    void setQuantidadeObjetos(qint16) {}
    // Rewrites the Tag and pointer of the screen's sound label over that object, when this canvas
    // holds the label.
    Q_INVOKABLE void AtualizaLabelSom(const QString& pstrNomeObj, qint16 pintIndiceObj, const QString& pstrAudioObj,
                                      bool pblnRefazEx);
    Q_INVOKABLE void EsvaziaVetor();
    Q_INVOKABLE void ReCaptureControls();

    // The lists, row 0 the placeholder; for the screen's tools and tests.
    const QList<Row>& memberList() const { return members_; }
    const QList<Row>& capturedList() const { return captured_; }
    // The cumulative scroll offsets.
    qint32 verticalOffset() const { return offsetV_; }
    qint32 horizontalOffset() const { return offsetH_; }
    // The horizontal slider's computed left.
    float sliderHorizontalLeft() const { return sliderHorizontalLeft_; }
    // A part by its name ("MascaraVertical", "PraCima", "BarraVertical", ...), or nullptr.
    ScrollBoxPart* part(const QString& name) const;
    Timer* timer1() const { return timer1_; }

signals:
    // On the canvas's own background.
    void Click(int Index);
    void MouseDown(int Index, short Button, short Shift, float X, float Y);

protected:
    void sizeChanged() override;
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ScrollBoxHost* host() const { return findScrollBoxHost(this); }
    // The registry of the canvases (element 0 of ScrollBox1); this canvas without a screen.
    ScrollBox* registry() const;
    // Canvas i of ScrollBox1, or nullptr.
    ScrollBox* canvas(int index) const;
    // The element of the selected array; nullptr when there is none.
    QWidget* element(int index) const;
    // The same, raising 91 without a selection and 340 for a missing element.
    QWidget* requireElement(int index) const;
    QWidget* screenWindow() const;

    static int findRow(const QList<Row>& list, const QString& name, int index);
    static bool hasRowText(const QList<Row>& list, const QString& name, const QString& indexText);
    static QList<Row> placeholderList();

    void captureOne(QWidget* object);
    void releaseOne(QWidget* object);
    bool childOfACanvas(QWidget* object, int upTo) const;
    bool inside(QWidget* object) const;

    void onTimer();
    void layout();
    void verticalSliderRule();
    void horizontalSliderRule();
    void placeVerticalSlider(double top);
    void placeHorizontalSlider(double left);
    void moveMembers(const QString& nome, int indice, double step, bool vertical);
    void arrowMouse(ScrollBoxPart* arrow, QMouseEvent* event);
    void verticalSliderMouse(QMouseEvent* event);
    void horizontalSliderMouse(QMouseEvent* event);
    void restack();
    void clearHover();
    void showFocused(QWidget* focused);
    void watchPresses();

    ScrollBoxPart *mascaraVertical_, *praCima_, *praBaixo_, *sombraPraCima_, *sombraPraBaixo_, *barraVertical_,
        *sliderVertical_, *sliderVerticalBorda_;
    ScrollBoxPart *mascaraHorizontal_, *praEsquerda_, *praDireita_, *sombraPraEsquerda_, *sombraPraDireita_,
        *barraHorizontal_, *sliderHorizontal_, *sliderHorizontalBorda_;
    ScrollBoxPart* mascaraCanto_;
    Timer* timer1_;

    QList<Row> members_, captured_, scratch_;
    QString current_;
    float sliderHorizontalLeft_ = 0;
    qint32 offsetV_ = 0, offsetH_ = 0;
    bool arrowHeld_ = false, vSliderHeld_ = false, hSliderHeld_ = false;
    qint16 vGrab_ = 0, hGrab_ = 0;
    qint16 rightEdge_ = 0;
    QPointF arrowPlace_[4];
    qint16 direction_ = 0;
    QElapsedTimer lastPress_; // the last press of a button on the canvas's objects
    quint32 backColor_ = 0x00FFFFFFu;
    QVariant foreColor_;
    QVariant saved_[10];
    bool enabledFlag_ = true;
    bool constructing_ = true;
    bool laying_ = false;
};

} // namespace pel
