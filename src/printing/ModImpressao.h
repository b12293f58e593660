#pragma once
// The state of the workbook printing module (Module3): the printer's calibration, the page's
// adjustment, the printing recordsets of the current page, the page queries and the line
// positions of the text layout; and what the printing asks of the windows around it.
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace pel::db {
class Recordset;
}

namespace pel {

class App;
class PrintPRO;
struct ModImpressao;

// What the page printer asks of the windows around it. The defaults go through the program's
// message box and window registry; tests replace them.
class ServicosImpressao {
public:
    virtual ~ServicosImpressao() = default;
    // MostraMensagem with a text already filled in; returns intRespostaMsg. The print window
    // is disabled while a box is up and enabled again afterwards.
    virtual int mensagem(App& app, const QString& texto, int tipoCaixa, int tamanhoFonte, int catalogo, int modal);
    // The menu window's MousePointer (11 hourglass, 1 arrow).
    virtual void ponteiroMenu(App& app, int pointer);
    // Lets pending window events run between the rows of a page.
    virtual void DoEvents();
    // The calibration check's Yes: the print window disabled, the calibration wizard (frmWiz)
    // shown modeless over it and active; the wizard enables the print window again.
    virtual void abreAssistenteCalibracao(App& app);
};

// The procedures of the print object list that other parts of the printing fill in; each takes
// the page number as trimmed text. Empty: nothing is printed for that part.
using ImpressoraObjetos = std::function<void(App& app, ModImpressao& m, const QString& codPagina)>;

struct ModImpressao {
    ModImpressao();
    ~ModImpressao();

    // The menu window's printing control; set by the menu when it loads.
    PrintPRO* PrintPRO1 = nullptr;
    // The windows' services; nullptr uses the defaults.
    ServicosImpressao* servicos = nullptr;
    ServicosImpressao& host();

    // Calibration of the printer, reloaded for every page.
    float sngDeslocX = 0;
    float sngDeslocY = 0;
    float sngMultX = 1;
    float sngMultY = 1;
    bool blnAbriuAssistente = false;
    // The page's own adjustment (its 'Ajuste' row), in printer twips.
    int intAjusteEsquerda = 0;
    int intAjusteSuperior = 0;

    bool blnImprimiuAlgo = false;
    bool blnPaginaImpressa = false;
    qint32 lngXGirado = 0;
    qint32 lngYGirado = 0;

    // The printing recordsets of the page (AbreRecordsetsImpressao), closed by ImprimePagina.
    std::unique_ptr<db::Recordset> rsSecoesImp;
    std::unique_ptr<db::Recordset> rsIdentificacaoImp;
    std::unique_ptr<db::Recordset> rsQuestoesImp;
    std::unique_ptr<db::Recordset> rsBlocosImp;
    std::unique_ptr<db::Recordset> rsExerciciosImp;
    std::unique_ptr<db::Recordset> rsRespostasImp;
    std::unique_ptr<db::Recordset> rsAjusteImp;
    // The page query an object printer walks; DesenhaMarca and OpcaoTemFormato read its row.
    std::unique_ptr<db::Recordset> rsImpressao;
    std::unique_ptr<db::Recordset> rsMascaras;

    // The five query heads of the page (MontaConsultasImpressao).
    QString strSQLOpcoes, strSQLRespostas, strSQLSecoes, strSQLIdentificacao, strSQLTodo;

    // The button language of the simple message box (1 English, 2 Portuguese, 3 Spanish).
    int intIdiomaMessage = 0;

    // Text layout: where the next line of the current answer begins.
    int intPosLinha = 1;
    int intPosLinhaIP = 1;

    // The identification and section-summary printers, built apart and plugged in here.
    ImpressoraObjetos ImprimeCamposIdentificacao;
    ImpressoraObjetos ImprimeResumoSecao;
    ImpressoraObjetos ImprimeIdentificacao;

private:
    std::unique_ptr<ServicosImpressao> defaultServicos_;
};

// The printer that writes PDF files into the student's data folder; offered beside the system's
// printers, and chosen when the system has none.
inline constexpr char kImpressoraPdf[] = "PDF";
// The printers the change-printer box lists: the system's, then the PDF printer.
QStringList ImpressorasDisponiveis();
// Selects a printer of that list on the menu's printing control.
void SelecionaImpressora(App& app, const QString& nome);
void SelecionaImpressoraPdf(App& app);

} // namespace pel
