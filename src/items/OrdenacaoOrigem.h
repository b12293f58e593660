#pragma once
// The source side of a matching exercise: a text, optionally with a picture,
// that the student selects by clicking before clicking the target it belongs
// to (OrdenacaoDestino). The source's number is its Tag, which the host
// writes into the target's answer box. A target recognises the selected
// source by its look: text back pale cyan with a text colour other than black.
#include "items/ItemControl.h"

class QLabel;

namespace pel {

class OrdenacaoOrigem : public ItemControl {
    Q_OBJECT
    Q_CLASSINFO("Members",
                "CursorX:v CursorY:v MenuVisible:v AuthorMode:v Font:v "
                "RefazExercicio:w RefazExercicio:r Clear:op FormataPlay:op CheckExample:op hwnd:r ShowFont:op "
                "Sun:op InvertLabelColor:op ResetColor:op Texto:rw InvertColor:op VerifySame:op Image:rw "
                "BackColor:r SelectItem:op BackColor:w ForeColor:rw ShowLimits:rw Corrigido:rw ArquivoAudio:rw "
                "AudioHabilitado:rw CodBloco:rw CodExercicio:rw CodLicao:rw CodQuestao:rw CodResposta:rw "
                "CodSecao:rw DiretorioIcones:rw IndiceScroll:rw PlayOrder:rw ModoOperacao:rw ResultadoCorrecao:rw "
                "TipoSecao:rw")
    Q_PROPERTY(qint32 CursorX READ CursorX WRITE setCursorX)
    Q_PROPERTY(qint32 CursorY READ CursorY WRITE setCursorY)
    Q_PROPERTY(bool RefazExercicio READ RefazExercicio WRITE setRefazExercicio)

public:
    explicit OrdenacaoOrigem(QWidget* parent = nullptr);

    // A loaded element takes the template's saved text and picture.
    void readProperties(const OrdenacaoOrigem& from);

    qint32 CursorX() const { return cursorX_; }
    void setCursorX(qint32 v) { cursorX_ = v; }
    qint32 CursorY() const { return cursorY_; }
    void setCursorY(qint32 v) { cursorY_ = v; }
    bool RefazExercicio() const { return refazExercicio_; }
    void setRefazExercicio(bool v) { refazExercicio_ = v; }

    QString Texto() const override;
    void setTexto(const QString& text) override;
    QString Image() const override { return image_; }
    void setImage(const QString& path) override;
    quint32 BackColor() const override { return label1Back_; }
    void setBackColor(quint32 color) override;
    quint32 ForeColor() const override { return label1Fore_; }
    void setForeColor(quint32 color) override;
    void setModoOperacao(int mode) override;
    void setResultadoCorrecao(int result) override;

    void Clear() override;
    void ResetColor() override;
    void InvertColor() override;
    void InvertLabelColor() override;
    void CheckExample() override;
    Q_INVOKABLE void FormataPlay();
    Q_INVOKABLE void SelectItem();
    // Authoring only: nothing to do while the program runs.
    Q_INVOKABLE void Sun(qint16 nTopI, qint16 nTopF, qint16 nLeftI, qint16 nLeftF) {}

    // Inner elements and looks, for the host's tests and tools.
    QLabel* itemLabel() const { return label1_; }
    QLabel* numberLabel() const { return label2_; }
    QLabel* pictureBox() const { return picture1_; }
    OleColor itemForeColor() const { return label1Fore_; }
    OleColor itemBackColor() const { return label1Back_; }
    OleColor controlBackColor() const { return surfaceColor(); }
    QRect itemTwips() const { return l1_; }

protected:
    void mouseOn(QWidget* element, QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void look(OleColor fore, OleColor back, OleColor control);
    void applyColors();
    // The control's pointer: the plain arrow once corrected, else its own icon.
    void controlPointer();
    void setPartPointers(const QString& icon);
    void relayout();

    QLabel* label1_;
    QLabel* label2_;
    QLabel* picture1_;
    QRect l1_{15, 15, 0, 0}, l2_{15, 15, 195, 270}, p1_{30, 15, 705, 270};
    OleColor label1Fore_ = itemcolor::Black, label1Back_ = itemcolor::White;
    OleColor label2Fore_ = itemcolor::Black, label2Back_ = itemcolor::White;
    OleColor normalBack_ = itemcolor::White;
    qint32 cursorX_ = 0, cursorY_ = 0;
    bool refazExercicio_ = false;
    QString image_;
    // The icon the mode gave the control, shown while it is not corrected.
    QString controlIcon_;
    bool laying_ = false;
};

} // namespace pel
