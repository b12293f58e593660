#pragma once
// The calibration wizard: it prints a test page with two short reference lines, lets the student
// enter on two millimetre rulers how far the printed lines lie from their places, prints a second
// page with the lines moved by those distances, asks whether each now falls right, and on success
// stores both offsets (and the default scale factors) as the printer's calibration. Shown
// modeless over the disabled print window, which it enables again on every way out.
#include "printing/Calibracao.h"
#include "widgets/CliqueRetido.h"
#include "widgets/FxControls.h"
#include "widgets/HotSpotMap.h"

#include <QPixmap>
#include <QString>
#include <QWidget>

#include <array>
#include <memory>

class QRadioButton;
class QTextEdit;
class QLabel;

namespace pel::db {
class Database;
class Recordset;
} // namespace pel::db

namespace pel {

class App;
class PrintPRO;
class Slider;

// Texto with the first occurrence of the one-character Caracter replaced by Trecho.
QString InsereDado(const QString& Texto, const QString& Caracter, const QString& Trecho);

class frmWiz : public QWidget {
    Q_OBJECT
public:
    static QString formName() { return QStringLiteral("frmWiz"); }
    static constexpr int kBotoes = 4;

    frmWiz();
    explicit frmWiz(App& app, QWidget* parent = nullptr);
    ~frmWiz() override;

    // ---- Public operations ----
    qint32 WriteIni(const QString& Section, const QString& KeyX, const QString& KeyY, qint16 ValueX, qint16 ValueY);
    bool CheckPrinter();
    QString TextoCaption;
    ArquivoCalibracao arquivo;

    App& app() const { return app_; }
    // A text of the calibration catalogue in the message language; "" when missing.
    QString textoCalib(int numero) const;
    // The printer being calibrated (the printing control's name).
    QString impressora() const;
    PrintPRO* PrintPRO1() const;
    // Whether the catalogue is open (it is closed on every way out).
    bool catalogoAberto() const { return dbMsgCalib_ != nullptr; }

    // ---- Steps ----
    int intPasso = 0;
    bool blnVerticalOk = true;
    bool blnHorizontalOk = true;
    void ProximoPasso();
    void PassoAnterior();
    void CancelaAssistente();
    void AbreAvancado();
    // The enabled buttons back to rest: their pointer-over pictures hidden.
    void repousaBotoes();
    bool ImprimeTeste1();
    bool ImprimeTeste2();
    // The measured offsets in printer twips: 0.4725 of the rulers' values, on the 15-twip grid.
    qint16 deslocamentoX() const;
    qint16 deslocamentoY() const;

    void HabilitaBotaoCal(int indice, bool habilitado);
    bool botaoHabilitado(int indice) const { return btnCal_[indice]; }
    void btnCal_Click(int indice);

    // ---- Controls ----
    FxImage* fxImgFundo;
    std::array<FxImage*, kBotoes> fximgBtnCal{};
    std::array<QPixmap, kBotoes> ImgLstMMBtn, imgLstMCBtn, ImgLstDSBtn;
    std::array<QString, kBotoes> dicas;
    HotSpotMap mapaFundo;
    QTextEdit* rtfInstrucoes;
    QTextEdit* rtfInstrucoes2;
    QWidget* Folha;
    QLabel* Title;
    QTextEdit *Instruction1, *Instruction2, *Instruction3;
    Slider *AjusteHor, *AjusteVer, *TesteHor, *TesteVer;
    QRadioButton *optSim, *optNao, *optFinalizar, *optRefazer;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void montaControles();
    void Form_Load();
    void abreCatalogo();
    void MostraPasso(int passo);
    void mostraTexto(QTextEdit* caixa, int numero);
    // A note (the tip of steps 6 to 8) at its place, as tall as its text needs.
    void colocaNota(QTextEdit* caixa, const QRect& lugar);
    void MostraOcupado();
    void MostraLivre();
    bool imprimeLinhas(const QString& documento, double xv1, double yv1, double xv2, double yv2, double xh1, double yh1,
                       double xh2, double yh2);
    // A box of the program (MostraMensagem) with the wizard disabled while it is up.
    int mensagem(const QString& texto, int tipo, int catalogo);
    // Closes the catalogue, enables the print window and unloads the wizard.
    void fecha();

    App& app_;
    std::unique_ptr<PrintPRO> proprio_;
    std::shared_ptr<db::Database> dbMsgCalib_;
    std::array<bool, kBotoes> btnCal_{};
    CliqueRetido cliqueRetido_;
};

} // namespace pel
