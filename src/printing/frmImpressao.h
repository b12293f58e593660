#pragma once
// The print window: in four numbered steps the student chooses [1] a lesson (or a workbook or
// test row of a lesson), [2] a section, [3] one or more pages, [4] where the page is printed on
// the paper, and prints. Seven picture buttons lie on the background picture (print, help,
// calibrate, change printer, menu, minimise, exit); over each lies a picture that shows its
// pointer-over, pressed or disabled look. Leaving it returns to the menu.
#include "printing/AjustePagina.h"
#include "printing/ListaImpressao.h"
#include "widgets/CliqueRetido.h"
#include "widgets/FxControls.h"
#include "widgets/HotSpotMap.h"

#include <QPixmap>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <array>
#include <functional>

class QLabel;
class QListWidget;
class QListWidgetItem;
class QTextEdit;

namespace pel::db {
class Database;
}

namespace pel {

class App;

// What the print window asks of the lesson menu beneath it.
class MenuImpressao {
public:
    virtual ~MenuImpressao() = default;
    virtual void AtualizaIconeLicao(int pintCodLicao) = 0;
    virtual void AtualizaIconeSecao(int pintCodLicao, int pintCodSecao) = 0;
    // Collapses the second and third columns and clears the sub-menu.
    virtual void RecolheColunasMenu() = 0;
    // Enables and shows the menu again.
    virtual void MostraMenu() = 0;
    // The lesson and the exercise section chosen (drawn bold) in the menu's columns; 0 when none.
    virtual int LicaoSelecionadaMenu() = 0;
    virtual int SecaoSelecionadaMenu() = 0;
};

class frmImpressao : public QWidget {
    Q_OBJECT
public:
    static QString formName() { return QStringLiteral("frmImpressao"); }
    static constexpr int kBotoes = 7;
    // The item data of the three lists.
    enum Papel { PapelNumero = Qt::UserRole, PapelIcone, PapelTag, PapelFantasma };

    frmImpressao();
    frmImpressao(App& app, MenuImpressao* menu, QWidget* parent = nullptr);
    ~frmImpressao() override;

    // ---- Public operations ----
    // "first/last" page of a lesson's (section 0: all its sections') print links; "999/" without any.
    QString RetornaPaginas(int licao, int secao);
    void lstLicoes_Click();
    void lstSecoes_Click();
    void CarregaItemsSecao();
    void CarregaItemsPagina();
    void CarregaPaginasVetor();
    void HabilitaEscala(bool pblnEstado);
    void ExibeCalibragem(bool pStatus);
    void TrataInterface();
    void GhostedItems();
    void ExibeAjuste(int pagina);
    void GravaAjustePagina();
    void ImprimePaginasSelecionadas();
    // Preselection by the player and the score board (message word + two characters).
    void SelecionaItemImpressao(QListWidget* Lista, int CodigoMsg, const QString& Texto, bool blnWorkbook,
                                bool blnTeste);
    // The rows of a section chosen as the student would: a workbook or test section's row of the
    // lesson list, or the lesson's row and then the section's.
    void SelecionaSecao(const QString& tipo, const QString& nomeSecao, int licao, int secao);
    void HabilitaBotao(int indice, bool habilitado);
    bool botaoHabilitado(int indice) const { return BtnImp_[indice]; }
    bool PaginaExiste(int pagina);
    void VoltaMenu();
    // A click on a page row (the list's selection already changed).
    void lstPaginas_ItemClick(QListWidgetItem* item);
    // A click on picture button i.
    void BtnImp_Click(int indice);

    // ---- Controls ----
    FxImage* fxImgFundo;
    std::array<FxImage*, kBotoes> fxImgBtnImp{};
    std::array<QPixmap, kBotoes> ImgLstMMBtn, imgLstMCBtn, ImgLstDSBtn;
    HotSpotMap mapaFundo;
    ListaImpressao* lstLicoes;
    ListaImpressao* lstSecoes;
    ListaImpressao* lstPaginas;
    QLabel *lblTitulo, *Frame1, *Frame2, *Frame3, *Frame4, *lblPaginas, *lblPagina;
    std::array<QLabel*, 4> lblOrientacao{};
    QLabel* lblVersaoBeta;
    AreaAjuste* fundoBotoes;
    QTextEdit* txtEscala;
    QTextEdit* txtAjuste;

    // ---- Form state ----
    bool blnCarregando = false;
    bool blnCarregandoSecoes = false;
    bool blnLimpandoSelecao = false;
    int intLicaoSelecionada = 0;
    int intSecaoSelecionada = 0;
    QList<int> vetPaginas;
    std::array<QString, kBotoes> vetDicas;
    QString strTextoFI;

    // The help opened by the help button; MostraAjuda unless replaced (tests).
    std::function<void(frmImpressao&)> abreAjuda;

    // The icon of a row (1 to 5) and the icon pictures.
    static int icone(const QListWidgetItem* item);
    void defineIcone(QListWidgetItem* item, int icone);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void montaControles();
    void Form_Load();
    // A row chosen as by a click: made current, then the list's click handler.
    void escolheLinha(QListWidgetItem* item);
    void fxImgFundo_MouseMove(const QPoint& pos);
    // The tip of the button under the pointer (a place on the background), enabled or not.
    void fxImgFundo_Dica(const QPoint& pos, const QPoint& global);
    void trocaImpressora();
    void sair();
    QString textoSistema(int numero) const;
    // A book message in a language (bound in the query); "" when missing.
    QString textoLivro(int numero, const QString& idioma) const;
    QString idiomaConteudo() const;
    // The database lessons, sections and pages are listed from.
    db::Database& fonte() const;
    int iconeLicao(int licao);
    int iconeSecao(int licao, int secao);
    int iconePagina(int pagina);
    QListWidgetItem* linhaPagina(int pagina) const;

    App& app_;
    MenuImpressao* menu_;
    std::array<bool, kBotoes> BtnImp_{};
    QString palavraLicao_, palavraSecao_, palavraPagina_;
    CliqueRetido cliqueRetido_;
};

} // namespace pel
