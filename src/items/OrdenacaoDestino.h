#pragma once
// The target side of a matching exercise: an item text, optionally with a
// picture, beside a small framed answer box. The host writes the number of
// the source the student paired with it into the box through RightAnsw; the
// box shows it in the exercise's numbering mask (digits, upper-case or
// lower-case letters), read from the current row of the lesson's exercise
// recordset each time the number is converted.
#include "items/BoxedItem.h"

class QLabel;

namespace pel {

class MarkLabel;

class OrdenacaoDestino : public BoxedItem {
    Q_OBJECT
    Q_CLASSINFO("Members",
                "AuthorMode:v MenuVisible:v Font:v TagOpcaoCorreta:v "
                "AlinhaLacuna:op AlinhamentoLacuna:rw Livre:rw FormataPlay:op Label3V:r hwnd:r ShowFont:op "
                "InvertLabelColor:op ResetColor:op Texto:r CheckRight:op Clear:op CheckWrong:op CheckNull:op "
                "CheckExample:op Texto:w InvertColor:op VerifySame:op RightAnsw:rw BackColor:rw ForeColor:rw "
                "LabelColor:w Image:rw ShowLimits:rw WriteOption:op Refresh:op Corrigido:rw ArquivoAudio:rw "
                "AudioHabilitado:rw CodBloco:rw CodExercicio:rw CodLicao:rw CodQuestao:rw CodResposta:rw "
                "CodSecao:rw DiretorioIcones:rw IndiceScroll:rw PlayOrder:rw ModoOperacao:rw ResultadoCorrecao:rw "
                "TipoSecao:rw RefazResposta:rw ModoCorrecao:rw")
    Q_PROPERTY(QString TagOpcaoCorreta READ TagOpcaoCorreta WRITE setTagOpcaoCorreta)
    Q_PROPERTY(qint16 AlinhamentoLacuna READ AlinhamentoLacuna WRITE setAlinhamentoLacuna)
    Q_PROPERTY(bool Label3V READ Label3V)
    Q_PROPERTY(qint16 RightAnsw READ RightAnsw WRITE setRightAnsw)
    Q_PROPERTY(quint32 LabelColor READ ForeColor WRITE setLabelColor)

public:
    explicit OrdenacaoDestino(QWidget* parent = nullptr);

    // A loaded element takes the template's saved text and picture.
    void readProperties(const OrdenacaoDestino& from);

    QString TagOpcaoCorreta() const { return tagOpcaoCorreta_; }
    void setTagOpcaoCorreta(const QString& v) { tagOpcaoCorreta_ = v; }
    qint16 AlinhamentoLacuna() const { return alinhamentoLacuna_; }
    void setAlinhamentoLacuna(qint16 v) { alinhamentoLacuna_ = v; }
    Q_INVOKABLE void AlinhaLacuna(qint16 pintAlinhamento);
    bool Label3V() const;

    // The answer as a number through the numbering mask. Without a lesson exercise
    // recordset, 91; without a current row in it, the engine's 3021.
    qint16 RightAnsw() const;
    void setRightAnsw(qint16 n);
    void setLabelColor(quint32 color);

    QString Texto() const override;
    void setTexto(const QString& text) override;
    quint32 BackColor() const override { return label1Back_; }
    void setModoOperacao(int mode) override;
    void setResultadoCorrecao(int result) override;

    void Clear() override;
    void ResetColor() override;
    void InvertColor() override;
    void InvertLabelColor() override;
    void CheckRight() override;
    // Shows the right option in the box and, beside it, the student's answer of the current
    // row of the student's answer recordset (91 without that recordset, 3021 without a row).
    void CheckWrong() override;
    void CheckNull() override;
    void CheckExample() override;
    void WriteOption(const QString& Temp) override;
    void Refresh() override;
    Q_INVOKABLE void FormataPlay();

    // Inner elements and looks, for the host's tests and tools.
    QLabel* itemLabel() const { return label1_; }
    QLabel* answerBox() const { return label2_; }
    MarkLabel* markLabel() const { return label3_; }
    QLabel* studentAnswerLabel() const { return label4_; }
    QLabel* pictureBox() const { return picture1_; }
    OleColor answerColor() const { return boxFore_; }
    OleColor itemForeColor() const { return label1Fore_; }
    OleColor itemBackColor() const { return label1Back_; }
    OleColor studentAnswerColor() const { return label4Fore_; }
    OleColor controlBackColor() const { return surfaceColor(); }
    QRect itemTwips() const { return l1_; }
    QRect answerBoxTwips() const { return l2_; }
    QRect frameTwips() const { return s1_; }
    QRect markTwips() const { return l3_; }
    QRect studentAnswerTwips() const { return l4_; }

signals:
    void Change(int Index);

protected:
    void mouseOn(QWidget* element, QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void setAnswerText(const QString& text);
    // The box rewritten from its own number, in the colour given.
    void rewriteAnswer(OleColor color);
    void markDone();
    void showMark(const QString& caption, int dTop, int dLeft);
    void clickActions();
    void hover();
    void relayout() override;

    QLabel* label2_;
    QRect l2_{505, 165, 285, 285}, l3_{1845, 75, 495, 360}, l4_{90, 120, 285, 360}, s1_{420, 135, 465, 345};
    QString tagOpcaoCorreta_;
    qint16 alinhamentoLacuna_ = 0;
    bool laying_ = false;
};

} // namespace pel
