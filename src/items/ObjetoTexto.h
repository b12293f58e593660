#pragma once
// A read-only rich-text block of an exercise screen: a statement or an
// illustrative text of a question, block or exercise. It holds no answer.
// Once its exercise is corrected (Corrigido, set by the answer-audio routine)
// a click plays the text's sound, a moment after the click has been handled.
//
// This header also declares what the text block and the free answer box ask
// of the exercise player beyond ItemHost.
#include "base/Timer.h"
#include "core/PosicaoAluno.h"
#include "items/ItemControl.h"

#include <QVariant>

#include <optional>

class QPushButton;
class QTextDocument;

namespace pel {

class RichLabel;
class SomItens;

// The exercise player's services that the text block and the free answer box use besides
// ItemHost's. The player implements it on the same window as ItemHost; without it the
// controls leave these steps out.
class TextItemHost {
public:
    virtual ~TextItemHost() = default;

    // The player's sound (the same as ItemHost's).
    virtual SomItens& somItens() = 0;
    // The player's toolbar: whether a button is enabled, and a click on it.
    virtual bool toolbarButtonEnabled(int index) const = 0;
    virtual void ButtonBarraExercicios_Click(int index) = 0;
    // Clears the shared flag blnTeclaCorrecao (a correction started by F10).
    virtual void clearTeclaCorrecao() = 0;
    // Gives the focus to the player's own hidden button Command1.
    virtual void focusPlayerButton() = 0;
    // Where the student is: the kind of section.
    virtual const PosicaoAluno& posicaoAluno() const = 0;
};

// The text item host of a widget: the nearest parent that implements it, or nullptr.
TextItemHost* findTextItemHost(const QWidget* widget);

// What a click that plays a text item's own sound does first, in two steps that the caller may
// stop between: the sound playing is interrupted and a pressed toolbar button 20 let go; then
// the statement slider and its timer are switched off, and the page navigation with them. Each
// call into the player may yield and the screen may go meanwhile: false when the item is gone.
bool interruptSoundForClick(ItemControl* item);
bool quietSliderForClick(ItemControl* item);

// Whole-text operations shared by the rich-text controls. Positions are document positions.
namespace richtext {
// A colour value as callers give it: a number, or a text read as a number ("&HFF0000");
// an empty value is 0.
OleColor colorFrom(const QVariant& value);
// The one colour of the characters from..to, nullopt when they are of several colours. An
// empty range gives the colour new text would take there. Text without a colour of its own
// counts as black.
std::optional<OleColor> rangeColor(const QTextDocument& doc, int from, int to);
// The one colour of the whole text as a value, empty when it is of several colours.
QVariant wholeColorValue(const QTextDocument& doc);
// Gives the whole document the colour (also the colour new text takes in an empty paragraph).
void colorAll(QTextDocument& doc, OleColor color);
} // namespace richtext

class ObjetoTexto : public ItemControl {
    Q_OBJECT
    Q_CLASSINFO("Members",
                "Locked:rw ArquivoAudio:rw AudioHabilitado:rw BackColor:r BorderStyle:rw Corrigido:rw Enabled:rw "
                "ForeColor:rw MaxLength:rw SelAlignment:rw SelRTF:rw SelLength:rw SelStart:rw RightMargin:rw "
                "Font:r IndicaSlider:rw IndiceScroll:rw DiretorioIcones:r ObjetoVirtual:rw PlayOrder:rw "
                "DiretorioIcones:w RefazExercicio:rw Text:rw TextRTF:w TextRTF:r BackColor:w hwnd:r CodLicao:rw "
                "CodSecao:rw TipoSecao:rw CodQuestao:rw CodBloco:rw CodExercicio:rw")
    Q_PROPERTY(bool Locked READ Locked WRITE setLocked)
    Q_PROPERTY(int BorderStyle READ BorderStyle WRITE setBorderStyle)
    Q_PROPERTY(QVariant ForeColor READ foreColorValue WRITE setForeColorValue)
    Q_PROPERTY(int MaxLength READ MaxLength WRITE setMaxLength)
    Q_PROPERTY(int SelAlignment READ SelAlignment WRITE setSelAlignment)
    Q_PROPERTY(QString SelRTF READ SelRTF WRITE setSelRTF)
    Q_PROPERTY(int SelLength READ SelLength WRITE setSelLength)
    Q_PROPERTY(int SelStart READ SelStart WRITE setSelStart)
    Q_PROPERTY(int RightMargin READ RightMargin WRITE setRightMargin)
    Q_PROPERTY(bool IndicaSlider READ IndicaSlider WRITE setIndicaSlider)
    Q_PROPERTY(bool ObjetoVirtual READ ObjetoVirtual WRITE setObjetoVirtual)
    Q_PROPERTY(bool RefazExercicio READ RefazExercicio WRITE setRefazExercicio)
    Q_PROPERTY(QString Text READ Text WRITE setText)
    Q_PROPERTY(QString TextRTF READ TextRTF WRITE setTextRTF)

public:
    explicit ObjetoTexto(QWidget* parent = nullptr);

    // A loaded element takes the template's saved text.
    void readProperties(const ObjetoTexto& from);

    bool Locked() const { return locked_; }
    void setLocked(bool locked) { locked_ = locked; }
    int BorderStyle() const { return borderStyle_; }
    void setBorderStyle(int style);
    bool Enabled() const override { return enabled_; }
    void setEnabledFlag(bool enabled) override { enabled_ = enabled; }
    QVariant foreColorValue() const;
    void setForeColorValue(const QVariant& color);
    int MaxLength() const { return maxLength_; }
    void setMaxLength(int length) { maxLength_ = length; }
    int SelAlignment() const;
    void setSelAlignment(int alignment);
    QString SelRTF() const;
    void setSelRTF(const QString& rtf);
    int SelLength() const;
    void setSelLength(int length);
    int SelStart() const;
    void setSelStart(int start);
    int RightMargin() const;
    void setRightMargin(int twips);
    bool IndicaSlider() const { return indicaSlider_; }
    void setIndicaSlider(bool on) { indicaSlider_ = on; }
    bool ObjetoVirtual() const { return objetoVirtual_; }
    void setObjetoVirtual(bool on) { objetoVirtual_ = on; }
    bool RefazExercicio() const { return refazExercicio_; }
    void setRefazExercicio(bool on);
    QString Text() const;
    void setText(const QString& text);
    QString TextRTF() const;
    void setTextRTF(const QString& rtf);

    quint32 BackColor() const override;
    void setBackColor(quint32 color) override;
    quint32 ForeColor() const override;
    void setForeColor(quint32 color) override;
    void setAudioHabilitado(bool on) override;

    // Inner elements, for the host's tests and tools.
    RichLabel* textBox() const { return texto_; }
    QPushButton* focusParking() const { return command1_; }
    const Timer& soundTimer() const { return tmrTocaAudio_; }

protected:
    void mouseOn(QWidget* element, QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void clickActions();
    void playClickedSound();
    void setPointers(const QString& icon);

    RichLabel* texto_;
    QPushButton* command1_;
    Timer tmrTocaAudio_;
    bool locked_ = false;
    bool enabled_ = true;
    bool indicaSlider_ = false;
    bool objetoVirtual_ = false;
    bool refazExercicio_ = false;
    bool playOnClick_ = false;
    bool afterDblClick_ = false;
    int borderStyle_ = 0;
    int maxLength_ = 0;
};

} // namespace pel
