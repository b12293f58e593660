#pragma once
// A label that shows rich text (RTF) or plain text: no frame, no scroll bars,
// no input, words wrapped at its width or at its right margin. It keeps the
// rich text box members that the message box and the screens use by name;
// positions (SelStart, SelLength) count in Text, where a paragraph break is
// CR LF.
#include "base/Colors.h"

#include <QTextCursor>
#include <QTextEdit>

namespace pel {

class RichLabel : public QTextEdit {
    Q_OBJECT
    Q_PROPERTY(QString TextRTF READ textRtf WRITE setTextRtf)
    Q_PROPERTY(QString Text READ text WRITE setText)
    Q_PROPERTY(bool Transparent READ isTransparent WRITE setTransparent)
    Q_PROPERTY(int SelStart READ selStart WRITE setSelStart)
    Q_PROPERTY(int SelLength READ selLength WRITE setSelLength)
    Q_PROPERTY(QString SelText READ selText WRITE setSelText)
    Q_PROPERTY(quint32 SelColor READ selColor WRITE setSelColor)
    Q_PROPERTY(int SelAlignment READ selAlignment WRITE setSelAlignment)
    Q_PROPERTY(int RightMargin READ rightMargin WRITE setRightMargin)

public:
    // The old paragraph alignment values.
    enum Alignment { AlignLeft = 0, AlignRight = 1, AlignCenter = 2 };

    explicit RichLabel(QWidget* parent = nullptr);

    QString textRtf() const;
    void setTextRtf(const QString& rtf);
    // The text as plain text; setting it replaces the content (CR LF, CR or LF end a paragraph).
    QString text() const;
    void setText(const QString& text);

    bool isTransparent() const { return transparent_; }
    void setTransparent(bool transparent);

    int selStart() const;
    void setSelStart(int start);
    int selLength() const;
    void setSelLength(int length);
    QString selText() const;
    void setSelText(const QString& text);
    // The colour of the selection's first character (of the character before
    // the caret when nothing is selected); black when it has none of its own.
    OleColor selColor() const;
    void setSelColor(OleColor color);
    int selAlignment() const;
    void setSelAlignment(int alignment);

    // In twips; 0 wraps at the label's width.
    int rightMargin() const { return rightMargin_; }
    void setRightMargin(int twips);

    QSize sizeHint() const override;

private:
    QTextCursor sel_;
    bool transparent_ = false;
    int rightMargin_ = 0;
};

} // namespace pel
