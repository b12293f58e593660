#pragma once
// A small modal message box with a title, a picture, a text, an optional time-out and a choice of
// buttons worded in one of three languages; it answers the pressed button's value (Yes 1, No 2,
// Cancel 4, Ok 8), 0 when it closed by its time-out or by Esc.
#include <QDialog>
#include <QString>

#include <functional>

class QLabel;
class QPushButton;
class QTimer;

namespace pel {

class Message : public QDialog {
    Q_OBJECT
public:
    enum Botao { Yes = 1, No = 2, Cancel = 4, Ok = 8 };

    explicit Message(QWidget* parent = nullptr);

    // Lays the box out and shows it modally; returns Retorno once it closed.
    int Send(const QString& Title, int Image, const QString& MessageText, int Time, int Language, int ButtonsValue);

    QLabel* Label;
    QLabel* Image1;
    QPushButton *YesBtn, *NoBtn, *CancelBtn, *OkBtn;
    QTimer* Timer1;
    int Retorno = 0;

    // The buttons shown, left to right, for a buttons value; none for a value the box does not know.
    static QList<int> BotoesDoValor(int ButtonsValue);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void reject() override;
};

} // namespace pel
