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
    Q_PROPERTY(qint16 RightAnsw READ RightAnsw WRITE setRightAnsw)
    Q_PROPERTY(quint32 LabelColor READ ForeColor WRITE setLabelColor)

public:
    explicit OrdenacaoDestino(QWidget* parent = nullptr);

    QString TagOpcaoCorreta() const { return tagOpcaoCorreta_; }
    void setTagOpcaoCorreta(const QString& v) { tagOpcaoCorreta_ = v; }
    qint16 AlinhamentoLacuna() const { return alinhamentoLacuna_; }
    void setAlinhamentoLacuna(qint16 v) { alinhamentoLacuna_ = v; }
    Q_INVOKABLE void AlinhaLacuna(qint16 pintAlinhamento);

    // The answer as a number through the numbering mask. Without a lesson exercise
    // recordset, 91; without a current row in it, the engine's 3021.
    qint16 RightAnsw() const;
    void setRightAnsw(qint16 n);
    void setLabelColor(quint32 color);

    void setModoOperacao(int mode) override;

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

    // Inner elements and looks, for the host's tests and tools.
    QLabel* answerBox() const { return label2_; }
    QRect answerBoxTwips() const { return l2_; }

protected:
    void mouseOn(QWidget* element, QMouseEvent* event) override;
    // Only a box aligned right takes its width from the text.
    void fitWidthToText() override;

private:
    void setAnswerText(const QString& text);
    // The box rewritten from its own number, in the colour given.
    void rewriteAnswer(OleColor color);
    void markDone();
    // The mark at that offset from the student's answer.
    void showMarkBesideAnswer(const QString& caption, int dTop, int dLeft);
    void clickActions();
    void hover();
    void relayout() override;

    QLabel* label2_;
    QRect l2_{505, 165, 285, 285};
    QString tagOpcaoCorreta_;
    qint16 alinhamentoLacuna_ = 0;
};

} // namespace pel
