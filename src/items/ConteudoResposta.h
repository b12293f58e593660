#pragma once
// The free answer box: a rich-text box on a baseline, like a gap in a printed
// exercise, in which the student types an answer or in which a dragged or
// chosen word is shown. Most members pass to and from the box; the control
// itself decides the operating modes, the clearing by correction mode, the
// overwrite typing and where the focus may stay.
//
// Positions (SelStart, SelLength) count in Text, where a paragraph break is
// CR LF.
#include "items/ItemControl.h"
#include "items/ObjetoTexto.h"

#include <QVariant>

class QPushButton;
class QTextEdit;
class QTextCursor;

namespace pel {

class ConteudoResposta : public ItemControl {
    Q_OBJECT
    Q_CLASSINFO("Members",
                "LimpaObjeto:op ModoOperacao:w PreencheAleatorio:op Text:r SelColor:r SelAlignment:r ForeColor:r "
                "SelLength:r SelStart:r Text:w SelColor:w SelLength:w ForeColor:w SelStart:w SelAlignment:w "
                "BackColor:rw BorderStyle:rw InicioFrase:rw RightMargin:rw Font:r ModoCorrecao:rw Livre:rw "
                "Corrigido:rw Corrigindo:rw ResultadoCorrecao:rw MaxLength:rw Locked:rw CodLicao:rw CodSecao:rw "
                "TipoSecao:rw CodQuestao:rw CodBloco:rw CodExercicio:rw CodResposta:rw Overwrite:rw "
                "CopiaResposta:rw ArquivoAudio:rw PlayOrder:rw Preenchido:op IndiceScroll:rw PontuacaoMaxima:rw "
                "QtdChances:rw ChanceCorrecao:rw DiretorioIcones:rw Enabled:rw SelText:w SelText:r TextRTF:w "
                "TextRTF:r RiscaTexto:op InverteCores:op RefazResposta:rw AudioHabilitado:rw ModoOperacao:r "
                "TemCheck:rw SetFocos:op VisibleLacuna:op hwnd:r ColocaFoco:rw")
    Q_PROPERTY(QString Text READ Text WRITE setText)
    Q_PROPERTY(QVariant SelColor READ SelColor WRITE setSelColor)
    Q_PROPERTY(int SelAlignment READ SelAlignment WRITE setSelAlignment)
    Q_PROPERTY(QVariant ForeColor READ foreColorValue WRITE setForeColorValue)
    Q_PROPERTY(int SelLength READ SelLength WRITE setSelLength)
    Q_PROPERTY(int SelStart READ SelStart WRITE setSelStart)
    Q_PROPERTY(int BorderStyle READ BorderStyle WRITE setBorderStyle)
    Q_PROPERTY(bool InicioFrase READ InicioFrase WRITE setInicioFrase)
    Q_PROPERTY(int RightMargin READ RightMargin WRITE setRightMargin)
    Q_PROPERTY(int MaxLength READ MaxLength WRITE setMaxLength)
    Q_PROPERTY(bool Locked READ Locked WRITE setLocked)
    Q_PROPERTY(bool Overwrite READ Overwrite WRITE setOverwrite)
    Q_PROPERTY(bool CopiaResposta READ CopiaResposta WRITE setCopiaResposta)
    Q_PROPERTY(qint16 QtdChances READ QtdChances WRITE setQtdChances)
    Q_PROPERTY(qint16 ChanceCorrecao READ ChanceCorrecao WRITE setChanceCorrecao)
    Q_PROPERTY(QString SelText READ SelText WRITE setSelText)
    Q_PROPERTY(QString TextRTF READ TextRTF WRITE setTextRTF)
    Q_PROPERTY(bool TemCheck READ TemCheck WRITE setTemCheck)
    Q_PROPERTY(bool ColocaFoco READ ColocaFoco WRITE setColocaFoco)

public:
    explicit ConteudoResposta(QWidget* parent = nullptr);

    // A loaded element takes the template's saved text and the name of its font.
    void readProperties(const ConteudoResposta& from);

    QString Text() const;
    void setText(const QString& text);
    QString TextRTF() const;
    void setTextRTF(const QString& rtf);
    QString SelText() const;
    void setSelText(const QString& text);
    int SelStart() const;
    void setSelStart(int start);
    int SelLength() const;
    void setSelLength(int length);
    int SelAlignment() const;
    void setSelAlignment(int alignment);
    // Empty when the selection holds several colours.
    QVariant SelColor() const;
    void setSelColor(const QVariant& color);
    // Colours each letter at its start (from 0) and leaves the caret before the last, as SelStart,
    // SelLength 1, SelColor and SelLength 0 for each in turn would: the correction marks the wrong
    // letters so, and the box is laid out once instead of four times a letter.
    void colorLetters(const QList<std::pair<int, OleColor>>& letters);
    // Text, as Text's setter, and its letters coloured, as colorLetters, in one edit: a marked
    // answer is laid out once and raises one Change. Letters past the text are left out; false
    // when none is coloured.
    bool setMarkedText(const QString& text, const QList<std::pair<int, OleColor>>& letters);
    // The colour of the whole text, empty when it holds several.
    QVariant foreColorValue() const;
    void setForeColorValue(const QVariant& color);
    int BorderStyle() const { return borderStyle_; }
    void setBorderStyle(int style);
    int RightMargin() const { return rightMargin_; }
    void setRightMargin(int twips);
    int MaxLength() const { return maxLength_; }
    void setMaxLength(int length) { maxLength_ = std::max(0, length); }
    bool Locked() const;
    void setLocked(bool locked);

    bool InicioFrase() const { return inicioFrase_; }
    void setInicioFrase(bool on) { inicioFrase_ = on; }
    bool Overwrite() const { return overwrite_; }
    void setOverwrite(bool on) { overwrite_ = on; }
    bool CopiaResposta() const { return copiaResposta_; }
    void setCopiaResposta(bool on) { copiaResposta_ = on; }
    qint16 QtdChances() const { return qtdChances_; }
    void setQtdChances(qint16 n) { qtdChances_ = n; }
    // From the second try on, typing overwrites.
    void setChanceCorrecao(qint16 chance);
    bool TemCheck() const { return temCheck_; }
    void setTemCheck(bool on) { temCheck_ = on; }
    bool ColocaFoco() const { return colocaFoco_; }
    void setColocaFoco(bool on) { colocaFoco_ = on; }
    // The stored flag: whether the box may take typing and keep the focus.
    bool Enabled() const override { return enabled_; }
    void setEnabledFlag(bool enabled) override { enabled_ = enabled; }

    quint32 BackColor() const override;
    void setBackColor(quint32 color) override;
    quint32 ForeColor() const override;
    void setForeColor(quint32 color) override;
    void setModoOperacao(int mode) override;
    void setCorrigido(bool corrected) override;
    void setResultadoCorrecao(int result) override;

    Q_INVOKABLE void LimpaObjeto();
    Q_INVOKABLE void PreencheAleatorio();
    Q_INVOKABLE bool Preenchido() const;
    // A box of one line (630 twips high or less) holds no line break: neither Enter nor a paste
    // puts one in it.
    bool umaLinha() const { return Height() <= 630; }
    Q_INVOKABLE void RiscaTexto(bool pblnRisca);
    Q_INVOKABLE void InverteCores(bool pblnInverte);
    Q_INVOKABLE void VisibleLacuna(bool pblnVisible);
    void SetFocos() override;

    // Inner elements, for the host's tests and tools.
    QTextEdit* lacuna() const { return lacuna_; }
    QWidget* tabTarget() const override;
    QPushButton* focusParking() const { return command1_; }
    // The baseline, in twips: from its left end to its right end, at its height.
    QLine baselineTwips() const { return linha_; }

signals:
    void Change(int Index);
    void KeyDown(int Index, short& KeyCode, short& Shift);
    void KeyPress(int Index, short& KeyAscii);
    void KeyUp(int Index, short& KeyCode, short& Shift);

protected:
    void mouseOn(QWidget* element, QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    friend class AnswerBox;

    // The box's own key and mouse events, after (mouse, key release) or instead of (key
    // press) the box's handling.
    void boxKeyPress(QKeyEvent* event);
    void boxKeyUp(QKeyEvent* event);
    void boxMouse(QMouseEvent* event);
    // How many more characters the box takes (MaxLength, with the selection replaced).
    int room() const;

    void clickActions();
    void collapseSelection();
    // The box's pointer icon ("" the plain arrow) and the control's, which shows while the
    // box's pointer is custom.
    void setPointers(const QString& boxIcon, const QString& controlIcon);
    void documentChanged();
    void raiseChange();
    // Colours the whole text and collapses the selection at the start.
    void colorWholeText(OleColor color);
    void keepShapedLines();
    static void checkLetters(const QList<std::pair<int, OleColor>>& letters);
    // Colours each letter through the cursor; the caret's place before the last, 0 for none.
    static int colorEach(QTextCursor& letter, const QList<std::pair<int, OleColor>>& letters);

    // A change of the box made by a member: the document may report several steps, callers
    // see one Change.
    class EditScope {
    public:
        explicit EditScope(ConteudoResposta& owner) : owner_(owner) { ++owner_.editing_; }
        ~EditScope();
        EditScope(const EditScope&) = delete;
        EditScope& operator=(const EditScope&) = delete;

    private:
        ConteudoResposta& owner_;
    };

    QTextEdit* lacuna_;
    QPushButton* command1_;
    QLine linha_{-60, 270, 1860, 270};
    QString controlIcon_;
    OleColor back_ = itemcolor::White;
    OleColor savedBack_ = itemcolor::White;
    int borderStyle_ = 0;
    int rightMargin_ = 0;
    int maxLength_ = 0;
    qint16 qtdChances_ = 0;
    bool enabled_ = true;
    bool inicioFrase_ = false;
    bool overwrite_ = false;
    bool copiaResposta_ = false;
    bool temCheck_ = false;
    bool colocaFoco_ = true;
    bool suppressChange_ = false;
    bool afterDblClick_ = false;
    int editing_ = 0;
    bool changedWhileEditing_ = false;
};

} // namespace pel
