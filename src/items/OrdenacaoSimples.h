#pragma once
// One item of an ordering exercise: the item text (with an optional picture)
// beside a small framed number box into which the student types the item's
// place in the order, one or two digits. Left of the box are the places of the
// correction mark and of the student's number once it is marked wrong.
#include "items/BoxedItem.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace pel {

class MarkLabel;

class OrdenacaoSimples : public BoxedItem {
    Q_OBJECT
    Q_CLASSINFO("Members",
                "Checked:v AuthorMode:v MenuVisible:v MaxPoints:v RightAnsw:v Answer:v Font:v "
                "ArquivoAudio:rw AudioHabilitado:rw CodLicao:rw CodSecao:rw TipoSecao:rw CodQuestao:rw CodBloco:rw "
                "CodExercicio:rw CodResposta:rw Corrigido:rw DiretorioIcones:rw IndiceScroll:rw Livre:rw "
                "ModoCorrecao:rw ModoOperacao:rw PlayOrder:rw PontuacaoMaxima:rw RefazResposta:rw "
                "ResultadoCorrecao:rw Clear:op Label3V:r FormataPlay:op hwnd:r ShowFont:op InvertLabelColor:op "
                "ResetColor:op Texto:r CheckRight:op CheckWrong:op CheckExample:op CheckNull:op Texto:w "
                "InvertColor:op VerifySame:op Locked:rw ForeColor:rw BackColor:rw Image:rw Default:rw SetFocos:op "
                "ShowLimits:rw WriteOption:op")
    Q_PROPERTY(bool Checked READ Corrigido WRITE setCorrigido)
    Q_PROPERTY(qint16 MaxPoints READ MaxPoints WRITE setMaxPoints)
    Q_PROPERTY(qint16 RightAnsw READ RightAnsw WRITE setRightAnsw)
    Q_PROPERTY(qint16 Answer READ Answer WRITE setAnswer)
    Q_PROPERTY(bool Label3V READ Label3V)
    Q_PROPERTY(bool Locked READ Locked WRITE setLocked)
    Q_PROPERTY(QString Default READ Default WRITE setDefault)

public:
    explicit OrdenacaoSimples(QWidget* parent = nullptr);

    // A loaded element takes the template's saved text.
    void readProperties(const OrdenacaoSimples& from);

    qint16 MaxPoints() const { return maxPoints_; }
    void setMaxPoints(qint16 v) { maxPoints_ = v; }
    qint16 RightAnsw() const { return rightAnsw_; }
    void setRightAnsw(qint16 v) { rightAnsw_ = v; }
    qint16 Answer() const { return answer_; }
    void setAnswer(qint16 v) { answer_ = v; }
    bool Label3V() const;
    bool Locked() const;
    void setLocked(bool locked);
    QString Default() const;
    void setDefault(const QString& value);

    QString Texto() const override;
    void setTexto(const QString& text) override;
    quint32 BackColor() const override { return label1Back_; }
    void setModoOperacao(int mode) override;
    void setResultadoCorrecao(int result) override;
    void setArquivoAudio(const QString& path) override;
    void setAudioHabilitado(bool on) override;

    void Clear() override;
    void ResetColor() override;
    void InvertColor() override;
    void InvertLabelColor() override;
    void CheckRight() override;
    void CheckWrong() override;
    void CheckNull() override;
    void CheckExample() override;
    void WriteOption(const QString& Temp) override;
    void SetFocos() override;
    Q_INVOKABLE void FormataPlay();

    // Inner elements and looks, for the host's tests and tools.
    QLabel* itemLabel() const { return label1_; }
    QLineEdit* numberBox() const { return text1_; }
    QWidget* tabTarget() const override;
    QPushButton* focusParking() const { return command1_; }
    MarkLabel* markLabel() const { return label3_; }
    QLabel* studentNumberLabel() const { return label4_; }
    QLabel* pictureBox() const { return picture1_; }
    OleColor numberColor() const { return boxFore_; }
    OleColor itemForeColor() const { return label1Fore_; }
    OleColor itemBackColor() const { return label1Back_; }
    OleColor controlBackColor() const { return surfaceColor(); }
    OleColor studentNumberColor() const { return label4Fore_; }
    QRect numberBoxTwips() const { return t1_; }
    QRect frameTwips() const { return s1_; }
    QRect markTwips() const { return l3_; }
    QRect itemTwips() const { return l1_; }

signals:
    void KeyDown(int Index, short& KeyCode, short& Shift);
    void Change(int Index);

protected:
    void mouseOn(QWidget* element, QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // The number box's key filter on a typed character; true when the key was handled here.
    bool filterKey(int ascii);
    void numberChanged();
    void skipLockedBoxes();
    void clickActions();
    void parkFocus();
    void clearSelection();
    // Number box, item text and control take the icon (the plain arrow for "").
    void setBoxTextAndControl(const QString& icon);
    void showMark(const QString& caption, int top);
    void relayout() override;
    // The element of the host's array at that index, or nullptr.
    OrdenacaoSimples* sibling(int index) const;

    QLineEdit* text1_;
    QPushButton* command1_;
    QRect t1_{720, 120, 345, 285}, c1_{825, 195, 150, 150}, l4_{255, 120, 285, 285}, l3_{2055, 15, 495, 360},
        s1_{660, 60, 480, 405};
    qint16 maxPoints_ = 0, rightAnsw_ = 0, answer_ = 0;
    bool laying_ = false;
};

} // namespace pel
