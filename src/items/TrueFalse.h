#pragma once
// One true-or-false statement: the statement (with an optional picture above
// it), a one-letter answer box to its left, and left of the box the place of
// the correction mark and of the student's wrong letter. The two answer
// letters are the first and the last character of Options; the first stands
// for true.
#include "items/BoxedItem.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace pel {

class MarkLabel;

class TrueFalse : public BoxedItem {
    Q_OBJECT
    Q_CLASSINFO("Members",
                "AuthorMode:v RightAnsw:v Font:v Options:v MenuVisible:v "
                "Clear:op hwnd:r PlayOrder:r ShowFont:op InvertLabelColor:op Livre:rw ResetColor:op Texto:r "
                "CheckRight:op CheckWrong:op CheckNull:op CheckExample:op EraseAnswer:op Texto:w InvertColor:op "
                "VerifySame:op Locked:rw ForeColor:rw BackColor:rw Image:rw Default:rw ShowLimits:rw WriteOption:op "
                "FundoCaixa:w Corrigido:rw PontuacaoMaxima:rw ArquivoAudio:rw TipoSecao:rw IndiceScroll:rw "
                "PlayOrder:w AudioHabilitado:rw ResultadoCorrecao:rw SetFocos:op CodBloco:rw CodExercicio:rw "
                "CodLicao:rw CodQuestao:rw CodResposta:rw CodSecao:rw ModoOperacao:rw DiretorioIcones:r "
                "ModoCorrecao:rw DiretorioIcones:w RefazResposta:rw")
    Q_PROPERTY(bool RightAnsw READ RightAnsw WRITE setRightAnsw)
    Q_PROPERTY(QString Options READ Options WRITE setOptions)
    Q_PROPERTY(bool Locked READ Locked WRITE setLocked)
    Q_PROPERTY(QString Default READ Default WRITE setDefault)
    Q_PROPERTY(QVariant FundoCaixa READ FundoCaixa WRITE setFundoCaixa)

public:
    explicit TrueFalse(QWidget* parent = nullptr);

    // A loaded element takes the template's saved statement and picture.
    void readProperties(const TrueFalse& from);

    bool RightAnsw() const { return rightAnsw_; }
    void setRightAnsw(bool first) { rightAnsw_ = first; }
    QString Options() const { return options_; }
    void setOptions(const QString& options) { options_ = options; }
    bool Locked() const;
    void setLocked(bool locked);
    QString Default() const;
    void setDefault(const QString& answer);
    QVariant FundoCaixa() const { return boxBack_; }
    void setFundoCaixa(const QVariant& color);

    QString Texto() const override { return texto_; }
    void setTexto(const QString& text) override;
    quint32 BackColor() const override { return surfaceColor(); }
    void setModoOperacao(int mode) override;
    void setCorrigido(bool corrected) override;
    void setResultadoCorrecao(int result) override;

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
    Q_INVOKABLE void EraseAnswer();

    // The letter the item holds as right: the first of Options when RightAnsw, else the last.
    QString rightLetter() const;

    // Inner elements, for the host's tests and tools.
    QLabel* statementLabel() const { return label1_; }
    QLineEdit* answerBox() const { return text1_; }
    QWidget* tabTarget() const override;
    MarkLabel* markLabel() const { return label3_; }
    QLabel* wrongLetterLabel() const { return label4_; }
    QLabel* pictureBox() const { return picture1_; }
    QPushButton* focusParking() const { return command1_; }
    OleColor answerColor() const { return boxFore_; }
    OleColor statementBackColor() const { return label1Back_; }
    OleColor statementForeColor() const { return label1Fore_; }
    QRect answerBoxTwips() const { return t1_; }
    QRect markTwips() const { return l3_; }

signals:
    void KeyDown(int Index, short& KeyCode, short& Shift);
    void Change(int Index);

protected:
    void mouseOn(QWidget* element, QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // Runs the key filter on a typed character; true when the key was handled here.
    bool filterKey(int ascii);
    void clickActions();
    void parkFocus();
    void lockCorrected();
    void relayout() override;
    void showMark(const QString& caption, int left);
    int markOffset() const;

    QLineEdit* text1_;
    QPushButton* command1_;
    QRect t1_{720, 90, 345, 285}, s1_{660, 30, 480, 405}, c1_{720, 375, 150, 150}, l3_{2085, 0, 495, 360},
        l4_{255, 60, 285, 285};
    bool rightAnsw_ = false;
    QString options_;
    QString texto_;
};

} // namespace pel
