#pragma once
// Idioma: the window in which the language of the student program's messages is chosen. The
// choice goes into the key "IdiomaInst" of section "InstalacaoVersao5" of kelu.ini in the system
// folder, read by the student program and the launcher at their next start.
#include <QDialog>
#include <QString>
#include <functional>

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;

namespace pel::language {

QString DiretorioSistema();
// The host-independent path of the INI file: the system folder & "\kelu.ini".
QString arquivoIni();
// The stored code, empty when nothing was read.
QString LeIdiomaInst();

// The texts of a language item ("English", "Español", "Português"); found false for any other text.
struct TextosIdioma {
    bool encontrado = false;
    QString codigo;
    QString titulo;
    QString pergunta;
    QString confirmacao;
};
TextosIdioma textosDoItem(const QString& item);
// The confirmation text of a code, empty for any other code.
QString textoConfirmacao(const QString& codigo);

class frmIdioma : public QDialog {
    Q_OBJECT
public:
    // A box with an OK button, an information or (aviso) a warning; returns when it is answered.
    using Mensagem = std::function<void(const QString& titulo, const QString& texto, bool aviso)>;

    frmIdioma(std::function<bool()> outraCopiaRodando, Mensagem mensagem, QWidget* parent = nullptr);

    // The window's load: ends the program when another copy runs or kelu.ini is missing, else
    // selects the stored language and relabels the window.
    void Form_Load();
    void TraduzTela();
    void cmdAcao_Click();
    // Stores the code and confirms it; a write that fails is told with the system's reason
    // instead, and false returned.
    bool GravaIdiomaInst(const QString& codigo);

    // The code at load, to tell whether the choice changed.
    QString idiomaInicial() const { return strIdiomaInicial; }
    // The combo box's Tag: the code of the language selected.
    QString tag() const;

    QGroupBox* fraIdioma;
    QLabel* lblIdioma;
    QComboBox* cmbIdioma;
    QPushButton* cmdAcao;

public slots:
    // Escape closes nothing: the window has no cancel button.
    void reject() override {}

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    std::function<bool()> outraCopiaRodando_;
    Mensagem mensagem_;
    QString strIdiomaInicial;
    QString strTitulo; // the caption of the last language shown, the confirmation box's title
};

} // namespace pel::language
