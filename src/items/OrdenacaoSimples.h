#pragma once
// One item of an ordering exercise: the item text (with an optional picture)
// beside a small framed number box into which the student types the item's
// place in the order, one or two digits. Left of the box are the places of the
// correction mark and of the student's number once it is marked wrong.
#include "items/EntryItem.h"

class QLabel;
class QLineEdit;

namespace pel {

class OrdenacaoSimples : public EntryItem {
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
    void setDefault(const QString& value) override;

    void setModoOperacao(int mode) override;
    void setResultadoCorrecao(int result) override;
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

protected:
    void mouseOn(QWidget* element, QMouseEvent* event) override;
    // Counts Ctrl with a letter as its control character (Ctrl+V is 22), so that the filter sees
    // pasting and selecting keys as the keys they are.
    int typedCode(const QKeyEvent* key) const override;
    bool filterKey(int ascii) override;
    // The focus passes over locked boxes.
    void boxFocused() override;

private:
    void numberChanged();
    // The right number in the box in that colour, locked, the text in the screen's look.
    void lockRightNumber(OleColor color);
    void clickActions();
    void relayout() override;
    // The element of the host's array at that index, or nullptr.
    OrdenacaoSimples* sibling(int index) const;

    qint16 maxPoints_ = 0, rightAnsw_ = 0, answer_ = 0;
};

} // namespace pel
