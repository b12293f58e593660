#pragma once
// One true-or-false statement: the statement (with an optional picture above
// it), a one-letter answer box to its left, and left of the box the place of
// the correction mark and of the student's wrong letter. The two answer
// letters are the first and the last character of Options; the first stands
// for true.
#include "items/EntryItem.h"

class QLabel;
class QLineEdit;

namespace pel {

class TrueFalse : public EntryItem {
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
    Q_PROPERTY(QVariant FundoCaixa READ FundoCaixa WRITE setFundoCaixa)

public:
    explicit TrueFalse(QWidget* parent = nullptr);

    bool RightAnsw() const { return rightAnsw_; }
    void setRightAnsw(bool first) { rightAnsw_ = first; }
    QString Options() const { return options_; }
    void setOptions(const QString& options) { options_ = options; }
    void setDefault(const QString& answer) override;
    QVariant FundoCaixa() const { return boxBack_; }
    void setFundoCaixa(const QVariant& color);

    quint32 BackColor() const override { return surfaceColor(); }
    void setModoOperacao(int mode) override;
    void setCorrigido(bool corrected) override;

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

protected:
    void mouseOn(QWidget* element, QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool filterKey(int ascii) override;
    // A locked box never keeps the focus once the screen has its items.
    void boxFocused() override;

private:
    void clickActions();
    void lockCorrected();
    void relayout() override;
    // The top of the mark: above the box by an amount that goes with the font size.
    int markTop() const;

    bool rightAnsw_ = false;
    QString options_;
};

} // namespace pel
