#pragma once
// The printer calibration file KELUPri2.ini in the Windows folder: one section per printer, named
// by the printing control's printer name ("#" kept), with the offsets "X" and "Y" in twips and the
// scale factors "MultX", "MultY" and, for the "Kandrilo" edition, "MultXPE", "MultYPE". Values are
// written with a point and read with a point whatever the locale.
#include <QString>

#include <functional>

namespace pel {

class App;
struct ModImpressao;

inline constexpr char kArquivoCalibracao[] = "KELUPri2.ini";

// The calibration file's Windows path: the Windows folder (as a 35-character buffer held it)
// and "\KELUPri2.ini".
QString caminhoCalibracao(int tamanhoBuffer = 35);

// The section of a printer in the file: its name with "]" and line breaks made "_".
QString secaoCalibracao(const QString& impressora);

// Whether the factor pair of the "Kandrilo" edition is in use: that project, and a book code
// that does not begin with "SE" in any case.
bool usaFatoresPE(const App& app);

// A printer's name as messages show it: its first "#" taken out.
QString NomeExibicaoImpressora(const QString& impressora);

// The numeric value of a calibration text: a point is the decimal mark, reading stops at the
// first character that cannot continue the number, an empty text is 0.
float valorCalibracao(const QString& texto);

// A scale factor's value: as valorCalibracao, but an absent key is 1 (no scaling) rather than
// 0, which would put every printed place onto the offset.
float fatorCalibracao(const QString& texto);

// Whether the file has a section of that name with something in it (what the old section read
// put in its buffer).
bool temSecaoCalibracao(const QString& secao);

// Loads the calibration of the menu's printer into the module's offsets and factors (0, 0, 1, 1
// when it has none), or asks to calibrate it (message 19) and opens the wizard on Yes, which
// sets blnAbriuAssistente. A failure while reading shows message 79 and keeps what was read.
void CalibraImpressora(App& app, ModImpressao& m);

// The file procedures of the calibration wizard, with the wizard's two form variables.
struct ArquivoCalibracao {
    QString strArquivoIni; // the file's path once known
    QString strDirWindows; // the Windows folder
    // The wizard's printer name (the section WriteIni writes).
    QString impressora;
    // The replace question of WriteIni (message 1 of the calibration catalogue, "@" filled with
    // the display name): returns the button pressed, 1 for Yes. Unset: replaces without asking.
    std::function<int(const QString& nomeExibicao)> confirmaSubstituicao;

    void GetWindows();
    // True when the file exists; reads ChaveX and ChaveY of Secao (AchouChave when ChaveX was
    // found). An empty Secao reads nothing.
    bool VerificaIni(App& app, const QString& Secao, const QString& ChaveX, const QString& ChaveY, float& ValorX,
                     float& ValorY, bool& AchouChave);
    // Writes the offsets and resets both factor pairs: 1 when written, 0 when the student kept
    // the old calibration, -1 when the file could not be written (it is then unchanged).
    qint32 WriteIni(App& app, const QString& Section, const QString& KeyX, const QString& KeyY, qint16 ValueX,
                    qint16 ValueY);
    // Writes a factor pair under the keys the edition uses; false when the file could not be
    // written (it is then unchanged).
    bool AlteraIni(App& app, const QString& Secao, const QString& ValX, const QString& ValY);
};

} // namespace pel
