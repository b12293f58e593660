#pragma once
// The advanced scale settings of the calibration wizard: the printer's two scale factors, each
// edited as four digits (the factor times 1000, 1300 to 1400), written to the calibration file.
#include <QDialog>
#include <QString>

class QLineEdit;
class QPushButton;

namespace pel {

class frmWiz;

// Every character equal to nChar (trimmed; one character) replaced by nChar2.
QString ChangeString(const QString& nString, const QString& nChar, const QString& nChar2);
// "1350" gives "1.350": the first character, a point and the next three.
QString FormataValor(const QString& nValor);
// A factor as four digits: 1.338 gives "1338", 1.35 "1350", 0 "0000".
QString FatorEmDigitos(float fator);

class FrmAdvanced : public QDialog {
    Q_OBJECT
public:
    explicit FrmAdvanced(frmWiz& wiz, QWidget* parent = nullptr);

    QLineEdit* MultX;
    QLineEdit* MultY;
    QPushButton* OkBtn;
    QPushButton* CancelBtn;
    bool blnPreenchendo = false;
    QString strMultXInicial, strMultYInicial;

    void OkBtn_Click();
    // Leave; true when the window closes.
    bool CancelBtn_Click();

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    // Save's shared part; true when written.
    bool salva();
    void saiDaCaixa(QLineEdit* caixa);
    int mensagem(int numero, int imagem, int botoes);

    frmWiz& wiz_;
    bool fechando_ = false;
};

} // namespace pel
