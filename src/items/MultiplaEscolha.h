/*
 * Keeps an option's state in two layers: resting colours for the whole option, and in each Line
 * the colours and font marks in force now. Public setters and the correction operations change
 * that state, and private helpers carry it to the labels. What counts as chosen depends on the
 * look: line background in Normal, the shape flag or the underline in the others, with selColor_
 * as their reported colour.
 */
#pragma once
// One option of a multiple-choice question: its text in one or more lines,
// optionally a picture, and the mark place after the text. The options of one
// answer (same ExercicioGroup and RespostaGroup) form a group in which choosing
// one option deselects the others. An option counts as chosen while its
// BackColor reads blue.
#include "items/MarkedItem.h"

#include <QList>

class QLabel;

namespace pel {

class MultiplaEscolha : public MarkedItem {
    Q_OBJECT
    Q_CLASSINFO("Members",
                "Group:v ExercicioGroup:v RespostaGroup:v Checked:v MaxPoints:v ClickMode:v AuthorMode:v "
                "MenuVisible:v Font:v "
                "ArquivoAudio:rw AudioHabilitado:rw ChanceCorrecao:rw CodLicao:rw CodSecao:rw TipoSecao:rw "
                "CodOpcao:rw CodQuestao:rw CodBloco:rw CodExercicio:rw CodResposta:rw Corrigido:rw Corrigindo:rw "
                "DiretorioIcones:rw IndiceScroll:rw Livre:rw ModoCorrecao:rw PlayOrder:rw PontuacaoMaxima:rw "
                "RefazResposta:rw ResultadoCorrecao:r ModoOperacao:rw ResultadoCorrecao:w Clear:op ClearCircle:op "
                "ClearUnderline:op Image:rw hwnd:r InvertLabelColor:op ClicaME:op SelecionaME:op ResetColor:op "
                "ShowFont:op MouseIcon:r Texto:r CheckRight:op CheckWrong:op CheckNull:op Texto:w InvertColor:op "
                "VerifySame:op RightAnsw:rw ForeColor:rw BackColor:rw ShowLimits:rw Label3V:r")
    Q_PROPERTY(qint16 Group READ Group WRITE setGroup)
    Q_PROPERTY(qint16 ExercicioGroup READ ExercicioGroup WRITE setExercicioGroup)
    Q_PROPERTY(qint16 RespostaGroup READ RespostaGroup WRITE setRespostaGroup)
    Q_PROPERTY(bool Checked READ Corrigido WRITE setCorrigido)
    Q_PROPERTY(qint16 MaxPoints READ MaxPoints WRITE setMaxPoints)
    Q_PROPERTY(qint16 ClickMode READ ClickMode WRITE setClickMode)
    Q_PROPERTY(qint16 CodOpcao READ CodOpcao WRITE setCodOpcao)
    Q_PROPERTY(qint16 RightAnsw READ RightAnsw WRITE setRightAnsw)
    Q_PROPERTY(QString MouseIcon READ MouseIcon)

public:
    // The selection looks.
    enum Look : qint16 { Normal = 0, Elipse = 1, Retangulo = 2, Sublinhado = 3 };

    explicit MultiplaEscolha(QWidget* parent = nullptr);

    // Stored for its readers only; group() compares ExercicioGroup and RespostaGroup, not this
    // number.
    qint16 Group() const { return group_; }
    void setGroup(qint16 v) { group_ = v; }
    qint16 ExercicioGroup() const { return exercicioGroup_; }
    void setExercicioGroup(qint16 v) { exercicioGroup_ = v; }
    qint16 RespostaGroup() const { return respostaGroup_; }
    void setRespostaGroup(qint16 v) { respostaGroup_ = v; }
    qint16 MaxPoints() const { return maxPoints_; }
    void setMaxPoints(qint16 v) { maxPoints_ = v; }
    qint16 ClickMode() const { return clickMode_; }
    // Lays the option out again, because the ellipse look centres the content and the others start
    // from the left.
    void setClickMode(qint16 look);
    qint16 CodOpcao() const { return codOpcao_; }
    void setCodOpcao(qint16 v) { codOpcao_ = v; }
    qint16 RightAnsw() const;
    void setRightAnsw(qint16 letter);
    QString MouseIcon() const;

    // Gives the text as it was set, with its line breaks and any NTC_, which may differ from what
    // the labels show.
    QString Texto() const override { return texto_; }
    void setTexto(const QString& text) override;
    quint32 BackColor() const override;
    void setBackColor(quint32 color) override;
    quint32 ForeColor() const override;
    void setForeColor(quint32 color) override;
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
    Q_INVOKABLE void ClearCircle();
    Q_INVOKABLE void ClearUnderline();
    Q_INVOKABLE void ClicaME();
    Q_INVOKABLE void SelecionaME();

    // Inner elements and looks, for the host's tests and tools.
    int lineCount() const { return int(lines_.size()); }
    // k counts from 0 and must be below lineCount(), as for the other accessors that take k.
    QLabel* line(int k) const { return lines_.at(k).label; }
    QRect lineTwips(int k) const { return lines_.at(k).rect; }
    OleColor lineForeColor(int k) const { return lines_.at(k).fore; }
    OleColor lineBackColor(int k) const { return lines_.at(k).back; }
    bool lineUnderlined(int k) const { return lines_.at(k).underline; }
    bool lineStruck(int k) const { return lines_.at(k).strike; }
    bool shapeVisible() const { return circleVisible_; }
    OleColor shapeColor() const { return circleColor_; }
    // Holds a rectangle even while no shape is visible, so ask shapeVisible() first.
    QRect shapeTwips() const { return circle_; }
    QLabel* letterLabel() const { return label2_; }

protected:
    void mouseOn(QWidget* element, QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // What one text line shows now. Copying a Line copies the pointer and not the label, and
    // dropping one from the list does not delete the label: buildLines does that itself.
    struct Line {
        QLabel* label = nullptr;
        // In twips, relative to the control; placeTwips turns it into the label's geometry.
        QRect rect;
        OleColor fore = itemcolor::Black;
        OleColor back = itemcolor::White;
        bool underline = false;
        bool strike = false;
    };

    void buildLines(const QString& text);
    // The reference is good only until lines_ next grows or shrinks.
    Line& addLine(const QString& text, int top);
    void applyLine(Line& line);
    void setLines(OleColor fore, OleColor back);
    void setLinesFore(OleColor fore);
    void setLinesUnderline(bool on);
    void relayout() override;
    // fromLine is true for a mouse click on a text line, which then also releases a waiting
    // toolbar click; ClicaME passes false.
    void click(bool fromLine);
    void selectByLook();
    void hover();
    // The other options of this option's group, from the host's array.
    QList<MultiplaEscolha*> group() const;
    // All options in the host's array except this one, whatever their group; hover needs this
    // wider set.
    QList<MultiplaEscolha*> otherOptions() const;
    void deselectInGroup();
    void markLines(OleColor color, bool shapeShown);
    void showMark(const QString& caption);
    void setNumberLabelColor(OleColor color);
    bool pointerIsCustom() const { return controlCustom_; }
    void setAllPointers(const QString& icon);

    // Holds at least one line once the constructor has run, and code that calls front() depends on
    // it.
    QList<Line> lines_;
    QLabel* label2_;
    QRect l2_{540, 135, 285, 285};
    // The first layout, run from the constructor, replaces these starting numbers.
    QRect circle_{420, 150, 1005, 285};
    // More than a drawing flag: in looks 1 and 2 a click reads it to tell whether the option is
    // chosen.
    bool circleVisible_ = false;
    OleColor circleColor_ = itemcolor::Blue;
    bool circleOval_ = true;
    // The resting text colour that ResetColor restores. setForeColor and setResultadoCorrecao
    // change it; hovering and choosing do not.
    OleColor foreColor_ = itemcolor::Black;
    // What BackColor reports in looks other than Normal. It marks the choice and is not painted.
    OleColor selColor_ = itemcolor::White;
    QString texto_;
    // clickMode_ is a plain number and may hold a value outside Look, so switches on it need a
    // default.
    qint16 group_ = 0, exercicioGroup_ = 0, respostaGroup_ = 0, maxPoints_ = 0, clickMode_ = 0, codOpcao_ = 0;
    // The control's own pointer: the icon the mode chose, shown while the pointer is custom.
    QString controlIcon_;
    // hover clears it over a marked or corrected option; setAllPointers, or hover over an open
    // option, sets it again.
    bool controlCustom_ = true;
};

} // namespace pel
