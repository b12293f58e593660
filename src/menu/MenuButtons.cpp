// The menu's eight buttons, and what the save module and the message box ask of the menu.
#include "menu/frmMenu.h"

#include "base/Error.h"
#include "base/Text.h"
#include "core/App.h"
#include "core/CriaMenu.h"
#include "core/Help.h"
#include "core/ModBD.h"
#include "core/ModMsg.h"
#include "core/WindowUtilities.h"
#include "core/frmCaixa.h"
#include "printing/ModImpressao.h"
#include "widgets/FxControls.h"
#include "platform/AnimationPlayer.h"
#include "platform/Shutdown.h"

#include <QDebug>
#include <QPointer>

namespace pel {

namespace {

const QString kFormAtivo = QStringLiteral("FrmMenu");

// A Yes/No question of the system catalogue, asked over the menu; true on Yes.
bool pergunta(App& app, int numero)
{
    MostraMensagem(app, QString::number(numero), 4, 10, CatalogoSistema, 1);
    return app.mensagem.intRespostaMsg == 1;
}

} // namespace

// ---- Buttons ---------------------------------------------------------------------------------

void frmMenu::btnMenu_Click(int index)
{
    switch (index) {
    case 1:
        MostraAjuda(this, app_.ajuda.strArquivoAjuda, QStringLiteral("BEMVINDO"));
        return;
    case 2:
        AbreImpressao();
        return;
    case 3:
        save->SalvarTrabalho();
        return;
    case 4:
        save->RestaurarTrabalho();
        return;
    case 5:
    case 8:
        sair();
        return;
    case 6:
        setWindowState(windowState() | Qt::WindowMinimized);
        return;
    case 7:
        trocaAluno();
        return;
    default:
        return;
    }
}

frmImpressao* frmMenu::AbreImpressao()
{
    // The print window's load may ask first (no printer), with the menu still on the screen and
    // the print window not yet there for the box to hold: the menu takes no button meanwhile, or a
    // change of student would close the student's file under the load waiting for that answer.
    const bool habilitado = isEnabled();
    setEnabled(false);
    auto* janela = app_.forms.adopt(new frmImpressao(app_, this));
    setEnabled(habilitado);
    janela->raise();
    CentralizaForm(janela, 1);
    janela->show();
    hide();
    return janela;
}

void frmMenu::RecolheColunasMenu()
{
    RecolheSegundaColuna();
    RecolheTerceiraColuna();
    LimpaSubMenu();
}

void frmMenu::MostraMenu()
{
    setEnabled(true);
    show();
}

namespace {

// The first bold item of a column, 0 when none.
template <std::size_t N>
int itemNegrito(const std::array<FxLabel*, N>& coluna)
{
    for (int i = 1; i < int(N); ++i)
        if (coluna[i] && coluna[i]->FontBold())
            return i;
    return 0;
}

} // namespace

int frmMenu::LicaoSelecionadaMenu()
{
    const int i = itemNegrito(FXColuna01);
    if (i == 0)
        return 0;
    const QString tag = FXColuna01[i]->Tag();
    if (tag == u"Li")
        return TrataItem(FXColuna01[i]->Caption());
    if (tag.startsWith(u"PT"))
        return tag.section(u'/', 1, 1).toInt();
    return app_.menu.vetItensMenu.value(i).licaoSecao.section(u'/', 0, 0).toInt();
}

int frmMenu::SecaoSelecionadaMenu()
{
    if (const int i = itemNegrito(FXColuna03); i != 0) {
        const QString tag = FXColuna03[i]->Tag();
        return tag.contains(u"EX") ? tag.section(u'/', -1).toInt() : 0;
    }
    // A test item of column 2 or 1: its row of the item table, past column 1's items.
    int posicao = itemNegrito(FXColuna02);
    if (posicao != 0) {
        for (int i = 1; i < int(FXColuna01.size()) && FXColuna01[i] && !FXColuna01[i]->Caption().isEmpty(); ++i)
            ++posicao;
    } else {
        posicao = itemNegrito(FXColuna01);
    }
    return app_.menu.vetItensMenu.value(posicao).licaoSecao.section(u'/', 1, 1).toInt();
}

void frmMenu::sair()
{
    ModGeral& g = app_.geral;
    const QPointer<frmMenu> self(this);
    if (g.blnModoSupervisor) {
        g.strFormAtivo = kFormAtivo;
        if (pergunta(app_, 103)) {
            // The supervisor opens another student's files through the identification box.
            auto* caixa = app_.forms.find<frmCaixa>();
            if (!caixa)
                caixa = app_.forms.load<frmCaixa>();
            caixa->ArquivosSupervisor();
            if (!self)
                return;
            if (g.blnSupervisorReplay) {
                LimpaSubMenu();
                RecolheSegundaColuna();
                if (!self)
                    return;
                LimpaMenu();
                MontaMenu();
                return;
            }
        }
        if (!self)
            return;
    }
    if (!pergunta(app_, 173))
        return;
    FechaTabelasLivro(app_);
    FechaTabelasAluno(app_);
    FechaAjuda(this);
    endProgram();
}

void frmMenu::trocaAluno()
{
    ModMenu& m = app_.menu;
    app_.geral.strFormAtivo = kFormAtivo;
    if (!pergunta(app_, 103))
        return;
    m.dteTempoGasto = QTime(0, 0);
    m.CodLicaoAtual = 0;
    m.intNumeroItem = 0;
    FechaTabelasAluno(app_);
    FechaTabelasLivro(app_);
    // Every window goes, this one too (deleteLater: this handler finishes first); the help
    // windows the student opened go with it, as they would with the window that owns them.
    FechaAjuda(this);
    app_.forms.unloadAll();
    app_.geral.blnMenuCarregado = true;
    reiniciaPrograma(app_);
}

// ---- The save module's host ------------------------------------------------------------------

void frmMenu::HabilitaJanelasMenu(bool habilita)
{
    for (int i = 1; i < int(FXColuna01.size()); ++i)
        FXColuna01[i]->setEnabled(habilita);
    for (int i = 1; i < int(FXColuna02.size()); ++i)
        FXColuna02[i]->setEnabled(habilita);
    for (int i = 1; i < int(FXColuna03.size()); ++i)
        FXColuna03[i]->setEnabled(habilita);
    for (int i = 1; i < int(btnMenu.size()); ++i)
        btnMenu[i]->setEnabled(habilita);
    setEnabled(habilita);
}

void frmMenu::HabilitaBotoesMenu(bool habilita)
{
    for (int i = 1; i < int(btnMenu.size()); ++i)
        btnMenu[i]->setEnabled(habilita);
}

void frmMenu::setMousePointerMenu(int pointer)
{
    switch (pointer) {
    case 11:
        setCursor(Qt::WaitCursor);
        break;
    case 1:
        setCursor(Qt::ArrowCursor);
        break;
    default:
        unsetCursor();
        break;
    }
}

void frmMenu::LimpaColunasMenu()
{
    const QPointer<frmMenu> self(this);
    for (int i = 1; i < int(FXColuna01.size()); ++i) {
        FXColuna01[i]->setEffectSpeed(10);
        FXColuna01[i]->setBackColor(kCorColuna01);
        FXColuna01[i]->setEffect(0);
    }
    LimpaSecoes();
    if (!self)
        return;
    Flash->GotoFrame(kQuadroColuna02Aberta);
    LimpaSubMenu();
    Flash->GotoFrame(kQuadroInicial);
    LimpaMenu();
    app_.menu.intPosicao01 = 0;
}

void frmMenu::ReconstroiMenu()
{
    app_.menu.intColuna = 1;
    CriaMenu(app_);
    CriaLicoes();
    app_.menu.CodLicaoAtual = 0;
}

// ---- The message box's services --------------------------------------------------------------

QList<ItemColunaMenu> frmMenu::itensColuna01() const
{
    QList<ItemColunaMenu> itens;
    for (int i = 1; i < int(FXColuna01.size()); ++i)
        itens << ItemColunaMenu{FXColuna01[i]->Caption(), FXColuna01[i]->Tag()};
    return itens;
}

QList<QPair<QString, QString>> frmMenu::vetItensSubMenu() const
{
    QList<QPair<QString, QString>> itens;
    for (const ItemMenu& item : app_.menu.vetItensMenu)
        if (!item.licaoSecao.isEmpty())
            itens << qMakePair(item.texto, item.licaoSecao);
    return itens;
}

void frmMenu::setStrTexto(const QString& text) { app_.menu.strTexto = text; }

QString frmMenu::strLicaoSecaoPTPL() const { return app_.menu.strLicaoSecaoPTPL; }

void frmMenu::setStrLicaoSecaoPTPL(const QString& licaoSecao)
{
    app_.menu.strLicaoSecaoPTPL = licaoSecao;
    app_.menu.varSplit = licaoSecao.split(QLatin1Char('/'));
}

int frmMenu::TrataItem(const QString& caption)
{
    TrataItem(caption, 0);
    return app_.menu.intNumeroItem;
}

QStringList frmMenu::impressoras() const { return ImpressorasDisponiveis(); }

QString frmMenu::impressoraAtual() const { return PrintPRO1.PrinterName(); }

void frmMenu::ListaArquivosSalvos() { save->ListaArquivosSalvos(); }

QString frmMenu::NomeSecao(int licao, int secao) const
{
    auto rs = app_.bd.dbLivro->OpenDynaset(
        QStringLiteral("SELECT NomeSecao FROM Secoes WHERE CodLicao = ? AND CodSecao = ?"), {licao, secao});
    return rs->Eof() ? QString() : rs->text(QStringLiteral("NomeSecao"));
}

bool frmMenu::SecaoPorNome(const QString& nome, QString& licao, QString& secao) const
{
    auto rs = app_.bd.dbLivro->OpenDynaset(
        QStringLiteral("SELECT CodLicao, CodSecao FROM Secoes WHERE NomeSecao = ?"), {nome});
    if (rs->Eof())
        return false;
    licao = QString::number(rs->intValue(QStringLiteral("CodLicao")));
    secao = QString::number(rs->intValue(QStringLiteral("CodSecao")));
    return true;
}

} // namespace pel
