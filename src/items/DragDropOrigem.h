#pragma once
// One word (or short phrase) of a word bank. In correction modes "DD" and "BP"
// the student drags the word with the left button and the exercise player drops
// it into the gap under it; in "BP" a press without a drag chooses the word for
// a click into a gap; in "BM" the words are a bank that takes no presses
// (Corrigido), the used ones struck through. The word moves itself while it is
// dragged; what a drop means is the player's, which hears the mouse events.
#include "core/EstadoCorrecaoCompartilhado.h"
#include "items/ItemControl.h"

class QLabel;

namespace pel {

// What a word of the bank asks of the exercise player beyond the common item host: the
// screen's correction mode and word count, the bank's visibility, the first canvas's capture
// list and a redraw of the window. The word finds it by walking up its parent widgets (the
// canvas that holds it lies inside the player); without one it runs on its own: its own
// ModoCorrecao as the screen's mode, no words counted, every word visible, no canvas.
class DragDropHost {
public:
    virtual ~DragDropHost() = default;

    // The correction's state, whose strModoCorrecaoAtual is the correction mode of the current
    // screen's items ("DD", "BP", "BM", ...).
    virtual EstadoCorrecaoCompartilhado& estado() = 0;
    // The number of DragDropOrigem elements loaded for the screen.
    virtual qint16 intQtdDragDropOrigem() const = 0;
    // True when every DragDropOrigem element loaded is visible.
    virtual bool TodasOpVisiveis() const = 0;
    // SpreadCapturado of the first canvas, ScrollBox1(0): the canvas loaded whose captured list
    // holds the object, else 0.
    virtual qint16 SpreadCapturado(const QString& nome, int indice) const = 0;
    // Redraws the player window.
    virtual void Refresh() = 0;
};

// The nearest parent of a widget that implements DragDropHost, or nullptr.
DragDropHost* findDragDropHost(const QWidget* widget);

class DragDropOrigem : public ItemControl {
    Q_OBJECT
    Q_CLASSINFO("Members",
                "AuthorMode:v MenuVisible:v Font:v "
                "Refresh:op RiscaObjeto:op ShowFont:op Sun:op InvertLabelColor:op ResetColor:op Texto:r "
                "ModoCorrecao:rw Texto:w InvertColor:op VerifySame:op ForeColor:rw BackColor:rw hwnd:r "
                "ShowLimits:rw Corrigido:rw PontuacaoMaxima:rw ArquivoAudio:rw CodBloco:rw CodExercicio:rw "
                "CodLicao:rw CodQuestao:rw CodResposta:rw CodSecao:rw PlayOrder:rw TipoSecao:rw "
                "IndiceScroll:rw DiretorioIcones:rw AudioHabilitado:rw ResultadoCorrecao:rw ModoOperacao:rw")
    // An integer here, unlike on the other items.
    Q_PROPERTY(qint16 PontuacaoMaxima READ PontuacaoMaxima WRITE setPontuacaoMaxima)

public:
    explicit DragDropOrigem(QWidget* parent = nullptr);

    // A loaded element takes the template's saved word.
    void readProperties(const DragDropOrigem& from);

    // The pointer the control shows with no mode set: its own picture (a grabbing hand), not
    // a file of the icon folder. pointerIcon() names it so.
    static inline const QString OwnPointer = QStringLiteral("<own>");

    qint16 PontuacaoMaxima() const { return qint16(ItemControl::PontuacaoMaxima()); }
    void setPontuacaoMaxima(qint16 points) { ItemControl::setPontuacaoMaxima(points); }

    QString Texto() const override;
    void setTexto(const QString& text) override;
    quint32 ForeColor() const override { return wordFore_; }
    void setForeColor(quint32 color) override;
    quint32 BackColor() const override { return wordBack_; }
    void setBackColor(quint32 color) override;
    void setModoOperacao(int mode) override;
    void setResultadoCorrecao(int result) override;

    Q_INVOKABLE void Refresh() override;
    Q_INVOKABLE void RiscaObjeto(bool pblnRisca);
    void ResetColor() override;
    void InvertColor() override;
    void InvertLabelColor() override;
    // Authoring only: nothing to do while the program runs.
    Q_INVOKABLE void Sun(qint16 nTopI, qint16 nTopF, qint16 nLeftI, qint16 nLeftF) {}

    // State and inner elements, for the host's tests and tools.
    bool dragging() const { return dragging_; }
    bool rightPressed() const { return rightPress_; }
    // Where on the screen the pointer was at the word's last mouse event: the host finds there the
    // control a dragged word passes over or is let go on.
    QPoint pointerAt() const { return pointerAt_; }
    QLabel* wordLabel() const { return label1_; }
    OleColor normalForeColor() const { return foreColor_; }
    OleColor normalBackColor() const { return backColor_; }
    OleColor controlBackColor() const { return surfaceColor(); }
    bool struckThrough() const;

protected:
    void mouseOn(QWidget* element, QMouseEvent* event) override;

private:
    void press(QWidget* element, QMouseEvent* event);
    void move(QWidget* element, QMouseEvent* event);
    void release(QWidget* element, QMouseEvent* event);
    void click();
    // Visits the other words of the bank in index order, resetting their colours; false when
    // it stopped at a corrected word.
    bool resetOtherWords();
    QString correctionMode() const;
    void wordLook(OleColor fore, OleColor back);
    void relayout();
    // The pointers as the control keeps them: a pointer is either custom, showing its icon
    // (none shows the arrow), or the arrow.
    void showPointer(QWidget* element, bool custom, const QString& icon);
    void showWordPointer();
    void showControlPointer(bool custom);

    QLabel* label1_;
    QRect l1_{15, 15, 0, 0};
    OleColor wordFore_ = itemcolor::Black, wordBack_ = itemcolor::White;
    // The normal colours, as the setters stored them.
    OleColor foreColor_ = itemcolor::Black, backColor_ = itemcolor::White;
    bool dragging_ = false;
    bool rightPress_ = false;
    bool doubleClicked_ = false;
    QPoint pointerAt_;
    bool wordCustom_ = false;
    QString wordIcon_;
    QString controlIcon_ = OwnPointer;
};

} // namespace pel
