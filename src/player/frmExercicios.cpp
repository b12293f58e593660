#include "player/frmExercicios.h"

#include "printing/GravarObjetosImp.h"

#include "base/Error.h"
#include "base/Text.h"
#include "base/Twips.h"
#include "base/Wait.h"
#include "core/App.h"
#include "core/WindowUtilities.h"
#include "correction/Correcao.h"
#include "database/Database.h"
#include "items/ItemFont.h"
#include "items/LateBound.h"
#include "menu/ModAtividade.h"
#include "platform/Instance.h"
#include "player/Numeracao.h"
#include "base/Numbers.h"
#include "platform/Shutdown.h"
#include "widgets/RichLabel.h"

#include <QDebug>

namespace pel {

namespace {

const QString kFrmMontador = QStringLiteral("FrmMontador");
const QString kForm = QStringLiteral("Form");
const QString kMensagem = QStringLiteral("Mensagem");

// The six text collections, and the question-level names that stay while the question does.
bool ehTexto(const QString& nome)
{
    static const QStringList textos = {"EnunciadoQuestao", "TxtIlustrQuestao", "EnunciadoBloco",
                                       "TxtIlustrBloco",   "TextoExercicio",   "TxtIlustrExercicio"};
    return textos.contains(nome);
}
bool ehNivelQuestao(const QString& nome)
{
    return nome == u"EnunciadoQuestao" || nome == u"TxtIlustrQuestao" || nome == u"ImagemQuestao";
}
bool ehFigura(const QString& nome)
{
    return nome == u"ImagemQuestao" || nome == u"ImagemBloco" || nome == u"ImagemExercicio";
}
bool ehItem(const QString& nome)
{
    static const QStringList itens = {"TrueFalse", "OrdenacaoOrigem", "OrdenacaoDestino",
                                      "DragDropOrigem", "Tracejado", "OrdenacaoSimples"};
    return itens.contains(nome);
}

const char* const kChave[] = {"CodLicao",   "CodSecao",     "TipoSecao",   "CodQuestao",
                              "CodBloco",   "CodExercicio", "CodResposta", "CodOpcao"};

// The first n key columns of the current row.
QVariantList chave(const db::Recordset& rs, int n)
{
    QVariantList k;
    for (int i = 0; i < n; ++i)
        k << rs.value(QLatin1String(kChave[i]));
    return k;
}

// Seeks with "=" on the index; whether a row was found.
bool busca(db::Recordset& rs, const char* indice, const QVariantList& k)
{
    rs.setIndex(QLatin1String(indice));
    rs.Seek(QStringLiteral("="), k);
    return !rs.NoMatch();
}

bool nulo(const db::Recordset& rs, const char* campo)
{
    return rs.value(QLatin1String(campo)).isNull();
}
quint32 cor(const db::Recordset& rs, const char* campo)
{
    return quint32(rs.value(QLatin1String(campo)).toLongLong());
}
quint32 corFundo(const db::Recordset& rs)
{
    return nulo(rs, "CorFundo") ? 0x00FFFFFFu : cor(rs, "CorFundo");
}
// Whether the recordset stands on a row (a seek that found nothing leaves it on none).
bool temLinha(const db::Recordset* rs)
{
    return rs && !rs->NoMatch() && !rs->Eof() && !rs->Bof();
}

void poe(QWidget* w, const char* membro, const QVariant& valor)
{
    setMember(w, QLatin1String(membro), valor);
}
QVariant le(QWidget* w, const char* membro)
{
    return getMember(w, QLatin1String(membro));
}

// The key members CodLicao to the given one, from a content or link row.
void poeChave(QWidget* w, const db::Recordset& rs, int n)
{
    for (int i = 0; i < n; ++i)
        poe(w, kChave[i], rs.value(QLatin1String(kChave[i])));
}

} // namespace

// ---------------------------------------------------------------- construction

frmExercicios::frmExercicios() : frmExercicios(App::current(), App::current().abertura)
{
    Form_Load();
}

frmExercicios::frmExercicios(App& app, AberturaSecao& abertura, QWidget* parent)
    : QWidget(parent), app_(app), abertura_(abertura)
{
    construirControles();
    registrarColecoes();
    vigiaBarra = new VigiaBarra(*this);
}

frmExercicios::~frmExercicios()
{
    // The toolbar's watcher goes first: the controls it watches send events while they go.
    delete vigiaBarra;
}

void frmExercicios::construirControles()
{
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(twipsToPixels(QSize(12000, 9000)));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, toQColor(0x00FFFFFFu));
    setPalette(pal);

    auto imagem = [this](int l, int t, int w, int h) {
        auto* i = new FxImage(this);
        i->Move(l, t, w, h);
        return i;
    };
    auto rotulo = [this](int l, int t, int w, int h) {
        auto* r = new FxLabel(this);
        r->Move(l, t, w, h);
        return r;
    };
    imgFundo_ = imagem(0, 0, 12000, 9000);
    imgFundo_->setTRANSPARENT(true);
    imgFundo_->lower();
    fxLblAtv = new FxLabel(imgFundo_);
    fxLblAtv->Move(450, 60, 11115, 400);
    fxlblMensagem = rotulo(450, 8220, 11115, 555);
    fxImgTampao = imagem(570, 7005, 1650, 840);
    fxImgTampao->hide();
    lblVersaoBeta = new QLabel(fxImgTampao);
    lblVersaoBeta->setObjectName(QStringLiteral("lblVersaoBeta"));
    lblVersaoBeta->setStyleSheet(QStringLiteral("color: red"));
    lblVersaoBeta->hide();
    fxImgTampaoVFI = imagem(2220, 7005, 795, 840);
    fxImgTampaoVFI->hide();
    fximgTampaoAudio = imagem(6750, 7005, 690, 840);
    fximgTampaoAudio->hide();
    fxImgTampaoMEC = imagem(7800, 0, 1950, 480);
    fxImgTampaoMEC->hide();
    ctlModoEscrita = new pel::ctlModoEscrita(this);
    ctlModoEscrita->Move(8250, 0, 1500, 480);
    ctlModoEscrita->hide();
    Image1 = imagem(9060, 6030, 900, 900);
    fxlblPtsSecao = rotulo(0, 0, 1500, 300);
    fxlblTotPtsSec = rotulo(0, 300, 1500, 300);
    fxlblPerc = rotulo(0, 600, 1500, 300);
    fxlblTotPerc = rotulo(0, 900, 1500, 300);
    for (FxLabel* l : {fxlblPtsSecao, fxlblTotPtsSec, fxlblPerc, fxlblTotPerc})
        l->hide();
    frmSliderEQ = imagem(7500, 7005, 2400, 840);
    frmSliderEQ->hide();
    SliderEQ = new ctlSliderEQ(this);
    SliderEQ->hide();

    Numero = new QLabel(QStringLiteral("Numero"), this);
    QFont arial(QStringLiteral("Arial"));
    arial.setPointSize(12);
    arial.setBold(true);
    Numero->setFont(arial);
    Numero->adjustSize();
    Numero->hide();
    rtfMsg = new RichLabel(this);
    rtfMsg->hide();

    Command1 = new QPushButton(QStringLiteral("A"), this);
    Command1->move(0, twipsToPixels(-1000));
    Command1->setFocusPolicy(Qt::ClickFocus);
    VoltaPagina = new QPushButton(this);
    VoltaPagina->setToolTip(QStringLiteral("Voltar Tela"));
    VoltaPagina->hide();
    AvancaPagina = new QPushButton(this);
    AvancaPagina->setToolTip(QStringLiteral("Avancar Tela"));
    AvancaPagina->hide();
    Fechar = new QPushButton(this);
    Fechar->setToolTip(QStringLiteral("Tela Principal"));
    Fechar->move(twipsToPixels(1000), twipsToPixels(-1000));
    Organize = new QPushButton(this);
    Organize->hide();

    // The toolbar's 23 pictures and state labels are there from the start; the state labels are
    // never shown.
    for (int i = 1; i <= 22; ++i) {
        ImageButtonExercicios.Load(i);
        ButtonBarraExercicios.Load(i);
    }
    // Their pictures and places come with the toolbar's own routine (CarregaFigurasBarra).

    // Timers: their intervals, all off.
    const std::pair<Timer*, int> timers[] = {{&TimerPT, 1000},      {&TimerTempoPT, 1000}, {&tmrColocaFoco, 250},
                                             {&tmrSomEnunciado, 300}, {&tmrAudioFI, 100},  {&tmrSliderEQ, 1},
                                             {&tmrMsgEst, 2000},    {&tmrAlt, 300},        {&Timer1, 200}};
    for (const auto& [timer, interval] : timers) {
        timer->setEnabled(false);
        timer->setInterval(interval);
    }
}

void frmExercicios::registrarColecoes()
{
    auto registra = [this](auto& colecao) {
        colecoes_[colecao.name()] = &colecao;
        carregadores_[colecao.name()] = [&colecao](int i) -> QWidget* { return colecao.Load(i); };
        descarregadores_[colecao.name()] = [&colecao](int i) { colecao.Unload(i); };
    };
    registra(EnunciadoQuestao);
    registra(TxtIlustrQuestao);
    registra(ImagemQuestao);
    registra(EnunciadoBloco);
    registra(TxtIlustrBloco);
    registra(ImagemBloco);
    registra(TextoExercicio);
    registra(TxtIlustrExercicio);
    registra(ImagemExercicio);
    registra(ConteudoResposta);
    registra(TrueFalse);
    registra(OrdenacaoOrigem);
    registra(OrdenacaoDestino);
    registra(MultiplaEscolha);
    registra(OrdenacaoSimples);
    registra(DragDropOrigem);
    registra(Check);
    registra(Tracejado);
    registra(Check1);
    registra(Linha);
    registra(ScrollBox1);
    registra(Sombra);
    registra(NumeroQuestao);
    registra(NumeroBloco);
    registra(NumeroExercicio);
    registra(NumeroDD);
    registra(NumeroME);
    registra(NumeroOrdOrigem);
    registra(NumeroOrdSimples);
    registra(NumeroTrueFalse);
    registra(LabelDD);
    registra(fxLblLacuna);
    registra(fxlblSom);
    registra(ObjetoVirtual);
    registra(ImageButtonExercicios);
    registra(ButtonBarraExercicios);
}

ControlArrayBase* frmExercicios::colecao(const QString& nome) const
{
    const auto it = colecoes_.find(nome);
    return it == colecoes_.end() ? nullptr : it->second;
}

QWidget* frmExercicios::carregaElemento(const QString& nome, int indice)
{
    return carregadores_.at(nome)(indice);
}

void frmExercicios::descarrega(const QString& nome, int indice)
{
    descarregadores_.at(nome)(indice);
}

int* frmExercicios::contador(const QString& nome)
{
    ContadoresTela& c = m.contadores;
    static const std::map<QString, int ContadoresTela::*> campos = {
        {"EnunciadoQuestao", &ContadoresTela::intQtdEnunciadoQuestao},
        {"TxtIlustrQuestao", &ContadoresTela::intQtdTxtIlustrQuestao},
        {"ImagemQuestao", &ContadoresTela::intQtdImagemQuestao},
        {"EnunciadoBloco", &ContadoresTela::intQtdEnunciadoBloco},
        {"TxtIlustrBloco", &ContadoresTela::intQtdTxtIlustrBloco},
        {"ImagemBloco", &ContadoresTela::intQtdImagemBloco},
        {"TextoExercicio", &ContadoresTela::intQtdTextoExercicio},
        {"TxtIlustrExercicio", &ContadoresTela::intQtdTxtIlustrExercicio},
        {"ImagemExercicio", &ContadoresTela::intQtdImagemExercicio},
        {"ConteudoResposta", &ContadoresTela::intQtdConteudoResposta},
        {"TrueFalse", &ContadoresTela::intQtdTrueFalse},
        {"OrdenacaoOrigem", &ContadoresTela::intQtdOrdenacaoOrigem},
        {"OrdenacaoDestino", &ContadoresTela::intQtdOrdenacaoDestino},
        {"OrdenacaoSimples", &ContadoresTela::intQtdOrdenacaoSimples},
        {"DragDropOrigem", &ContadoresTela::intQtdDragDropOrigem},
        {"Tracejado", &ContadoresTela::intQtdTracejado},
        {"Linha", &ContadoresTela::intQtdLinha},
        {"ScrollBox1", &ContadoresTela::intQtdScrollBox},
        {"Mensagem", &ContadoresTela::intQtdMensagem},
        {"Sombra", &ContadoresTela::intQtdSombra},
    };
    if (nome == u"MultiplaEscolha")
        return &estadoCorrecao.intQtdMultiplaEscolha;
    const auto it = campos.find(nome);
    return it == campos.end() ? nullptr : &(c.*(it->second));
}

// ---------------------------------------------------------------- queries on the screen objects

ConsultaObjetos frmExercicios::consultaObjetosQuestao(int tela)
{
    return {QStringLiteral("SELECT * FROM Objetos WHERE ((CodTela = ?) AND ((NomeObjeto = 'EnunciadoQuestao')"
                           " OR (NomeObjeto = 'TxtIlustrQuestao') OR (NomeObjeto = 'ImagemQuestao')))"
                           " Order by OrdemTela DESC"),
            {tela}};
}
ConsultaObjetos frmExercicios::consultaObjetosTela(int tela)
{
    return {QStringLiteral("SELECT * FROM Objetos WHERE CodTela = ? AND NomeObjeto <> 'ScrollBox1'"
                           " ORDER BY OrdemTela DESC"),
            {tela}};
}
ConsultaObjetos frmExercicios::consultaScrollBoxes(int tela)
{
    return {QStringLiteral("SELECT * FROM Objetos WHERE CodTela = ? AND NomeObjeto = 'ScrollBox1'"
                           " ORDER BY OrdemTela DESC"),
            {tela}};
}
ConsultaObjetos frmExercicios::consultaTodosObjetos(int tela)
{
    return {QStringLiteral("SELECT * FROM Objetos WHERE CodTela = ? ORDER BY OrdemTela DESC"), {tela}};
}

void frmExercicios::AbreObjetos(const QString& sql, const QVariantList& params)
{
    m.strSQLObjetos = sql;
    m.strSQLObjetosParametros = params;
    app_.bd.rsObjetos = app_.bd.dbLivro->OpenDynaset(sql, params);
}

// Opens one pass's query and builds it when it has rows.
static bool temLinhas(const db::Recordset& rs)
{
    return !(rs.Eof() && rs.Bof());
}

void frmExercicios::carregaTela(int tela, bool passoQuestao)
{
    const ConsultaObjetos passos[] = {consultaObjetosTela(tela), consultaScrollBoxes(tela)};
    if (passoQuestao) {
        const ConsultaObjetos q = consultaObjetosQuestao(tela);
        AbreObjetos(q.sql, q.params);
        if (temLinhas(*app_.bd.rsObjetos))
            CarregarObjetos();
        return;
    }
    for (const ConsultaObjetos& c : passos) {
        QPointer<frmExercicios> vivo(this);
        AbreObjetos(c.sql, c.params);
        if (temLinhas(*app_.bd.rsObjetos))
            CarregarObjetos();
        if (!vivo)
            return;
    }
    const ConsultaObjetos todos = consultaTodosObjetos(tela);
    AbreObjetos(todos.sql, todos.params);
}

// ---------------------------------------------------------------- the load

// A redo of the wrong answers starts on the first wrong screen; any other opening clears the
// student's redo mark of the section.
void frmExercicios::aplicaRefazErro(bool temSecaoAluno)
{
    ModBD& bd = app_.bd;
    blnRefazErro = abertura_.blnEscolheuRefazErro;
    if (!blnRefazErro && temSecaoAluno) {
        bd.rsSecoesAluno->Edit();
        bd.rsSecoesAluno->setValue(QStringLiteral("RefazErro"), false);
        bd.rsSecoesAluno->Update();
    }
    if (blnRefazErro)
        bd.intTelaAtual = qint16(PrimeiraTelaErrada());
}

// The window's colour from the screen's 'FrmMontador' row; white without one.
void frmExercicios::aplicaCorTela()
{
    auto montador = app_.bd.dbLivro->OpenDynaset(
        QStringLiteral("SELECT * FROM Objetos WHERE CodTela = ? AND NomeObjeto = 'FrmMontador' AND IndiceObjeto = 1"),
        {app_.bd.intTelaAtual});
    QPalette pal = palette();
    pal.setColor(QPalette::Window, toQColor(montador->Eof() ? 0x00FFFFFFu : cor(*montador, "CorFundo")));
    setPalette(pal);
}

void frmExercicios::Form_Load()
{
    ModBD& bd = app_.bd;
    ModGeral& g = app_.geral;

    estadoCorrecao.vetQuestoesIP = {0};
    Command1->setFocusPolicy(Qt::ClickFocus);
    for (int botao : {18, 19, 20})
        TrataBtnEQ(false, botao);
    SliderEQ->setEnabled(false);
    MontaSliderEQ();
    SliderEQ->raise();
    blnLoadExercicio = true;
    m.blnTelaRecemCarregada = true;
    m.blnCorrigiuLacuna = false;
    if (anotherInstanceRunning(QStringLiteral("Pelmarin")))
        endProgram();
    sngPtsSecao = 0;
    intLicaoTitulo = 0;
    intSecaoTitulo = 0;
    if (g.blnSSBAtivo)
        return;

    clsCorrecao = std::make_unique<Correcao>(app_, *this);
    intQtdObjetoVirtual = 0;
    fxlblSom[0]->setCaption(QString());
    ObjetoVirtual[0]->setCaption(QString());
    MapeiaTelasQuestoes(bd.rsSecoes->value("CodLicao"), bd.rsSecoes->value("CodSecao"),
                        bd.rsSecoes->value("TipoSecao"));
    // Background picture, tooltips, toolbar and cover pictures: the toolbar's own routine.
    CarregaFigurasBarra();
    if (g.blnPlacaSom)
        g.blnAudioLigado = EnableSom();
    if (g.strProjeto != u"Kandrilo")
        Image1->hide();
    CentralizaForm(this, 0);
    g.strFormAtivo = formAtivo();
    ScrollBox1[0]->AuthorMode = false;
    PathImagemLivroEx = g.PathConteudo + QStringLiteral("\\IMAGEM\\LIVRO\\");

    const QVariantList secao = chave(*bd.rsSecoes, 3);
    bool temSecaoAluno = busca(*bd.rsSecoesAluno, "PrimaryKey", secao);
    aplicaRefazErro(temSecaoAluno);

    aplicaCorTela();

    InitVar();

    if (abertura_.blnRetomandoAtividade) {
        const QString tipo = bd.rsSecoes->text("TipoSecao");
        abertura_.MenuAtual = tipo == u"PL" || tipo == u"PM" ? QStringLiteral("Licoes") : QStringLiteral("Secoes");
        const int q = bd.rsQuestoes->intValue("CodQuestao");
        const int primeira = q >= 0 && q < m.vetPrimeiraTelaQuestao.size() ? m.vetPrimeiraTelaQuestao[q] : 0;
        if (primeira != bd.intTelaAtual) {
            const qint16 atual = bd.intTelaAtual;
            bd.intTelaAtual = qint16(primeira);
            const ConsultaObjetos c = consultaObjetosQuestao(primeira);
            AbreObjetos(c.sql, c.params);
            if (temLinhas(*bd.rsObjetos)) {
                CarregarObjetos();
                VisibleOn(QStringLiteral("Questao"));
            }
            bd.intTelaAtual = atual;
        }
    }

    carregaTela(bd.intTelaAtual, false);

    m.intLicaoAtual = qint16(bd.rsQuestoes->intValue("CodLicao"));
    m.intSecaoAtual = qint16(bd.rsQuestoes->intValue("CodSecao"));
    m.strTipoSecaoAtual = bd.rsQuestoes->text("TipoSecao");
    m.intQuestaoAtual = qint16(bd.rsQuestoes->intValue("CodQuestao"));
    AvancaSSB = false;
    GoToSSB = false;
    AllAnswersChecked = true;
    CheckAgain = true;
    blnTelaNova = false;
    clsCorrecao->CheckNumberDD = 0;

    busca(*bd.rsLicoes, "PrimaryKey", {m.intLicaoAtual});
    if (!bd.rsSecoesAluno->Eof())
        busca(*bd.rsSecoesAluno, "PrimaryKey", secao);
    m.nExerc = 0;
    if (bd.rsIdentificacao && temLinhas(*bd.rsIdentificacao))
        bd.rsIdentificacao->MoveFirst();

    if (temLinhas(*bd.rsObjetos)) {
        OrdenarSombras(bd.intTelaAtual, QStringLiteral("FormLoad"));
        if (bd.rsObjetos->Eof()) {
            const ConsultaObjetos c = consultaTodosObjetos(bd.intTelaAtual);
            AbreObjetos(c.sql, c.params);
        }
    }
    QPointer<frmExercicios> vivo(this);
    doEvents();
    if (!vivo)
        return;

    m.intPrimeiraTela = CarregaTelasQuestoes();
    intUltimaQuestao = UltimaQuestaoSecao();
    VisibleOn(QStringLiteral("FormLoad"));
    MontaSliderEQDisable();
    EnableButtons();
    setToolbarButtonEnabled(1, false);
    const QString tipoSecao = bd.rsSecoes->text("TipoSecao");
    const bool provaOuLivre = tipoSecao == u"PT" || tipoSecao == u"PL";
    if (!provaOuLivre)
        setToolbarButtonEnabled(3, false);
    if (abertura_.blnRetomandoAtividade) {
        setToolbarButtonEnabled(1, EnablePrevious());
        abertura_.blnRetomandoAtividade = false;
    } else {
        m.intPrimeiraTela = bd.intTelaAtual;
    }

    // A screen that shows only question-level objects lets the student go on at once.
    QVariantList questao = chave(*bd.rsQuestoes, 4);
    busca(*bd.rsQuestoesPreenchemObjetos, "Index4", questao + QVariantList{bd.intTelaAtual});
    if (BuscaPreenchemObjetos(app_, questao[0].toInt(), questao[1].toInt(), questao[2].toString(),
                              questao[3].toInt(), bd.intTelaAtual)) {
        if (g.strIdiomaLivro == u"ESP") {
            setToolbarButtonEnabled(21, false);
            setToolbarButtonEnabled(22, false);
        }
        setToolbarButtonEnabled(4, true);
        if (tipoSecao == u"IP" && temLinha(bd.rsQuestoesPreenchemObjetos.get())) {
            const QVariantList q = chave(*bd.rsQuestoesPreenchemObjetos, 4);
            const bool achou = busca(*bd.rsOpcoes, "Index3", q);
            const qint16 cod = qint16(q[3].toInt());
            QList<qint16>& ip = estadoCorrecao.vetQuestoesIP;
            bool ja = false;
            for (int i = int(ip.size()) - 1; i >= 1; --i)
                ja = ja || ip[i] == cod;
            if (!ja)
                ip << cod;
            if (achou)
                QuestaoDesvio = qint16(bd.rsOpcoes->intValue("Caminho"));
        }
    }

    m.intSecaoSSB = m.intSecaoAtual;
    m.blnSSBSecaoNova = true;
    LimitaCursor(0, 0, 0, 0, formAtivo());
    if (provaOuLivre) {
        setToolbarButtonEnabled(2, VerifyConteudo());
        MostraRespostasCertas();
    } else {
        setToolbarButtonEnabled(2, false);
    }
    CarregarTabIndex();
    const QString tipoQuestao = bd.rsQuestoes->text("TipoQuestao");
    if ((tipoQuestao == u"OR" || tipoQuestao == u"AC") && g.strIdiomaLivro == u"ESP") {
        setToolbarButtonEnabled(21, false);
        setToolbarButtonEnabled(22, false);
    }
    if (g.strIdiomaLivro == u"ING") {
        ButtonBarraExercicios[21]->hide();
        ButtonBarraExercicios[22]->hide();
    }
    if (abertura_.blnPrimeiraPassagem) {
        setToolbarButtonEnabled(10, false);
        setToolbarButtonEnabled(12, false);
    }
    setToolbarButtonEnabled(8, true);
    TempClickBarra = 0;
    if (blnSliderEQ) {
        frmSliderEQ->lower();
        frmSliderEQ->repaint();
        SliderEQ->setEnabled(false);
        MontaSliderEQ();
    }
    AjustaLinhaMensagem();
    MostraVersaoBeta(this);
    blnLoadExercicio = false;
    ArmaDescargaMenu();
}

void frmExercicios::ExecutaFormLoad(qint16& pintTelaAnt)
{
    ModBD& bd = app_.bd;
    ModGeral& g = app_.geral;

    // The screen shown before goes, with what its canvases held.
    const qint16 atual = bd.intTelaAtual;
    bd.intTelaAtual = pintTelaAnt;
    const ConsultaObjetos anterior = consultaTodosObjetos(pintTelaAnt);
    AbreObjetos(anterior.sql, anterior.params);
    ScrollBox1[0]->SpreadReleaseControls(pintTelaAnt);
    for (db::Recordset& rs = *bd.rsObjetos; !rs.Eof(); rs.MoveNext())
        LimparTela(QStringLiteral("AvancaPagina"));
    MudouQuestao = true;
    LimparObjetosQuestao();
    for (int i = ScrollBox1.count() - 1; i >= 1; --i)
        if (ScrollBox1.exists(i))
            ScrollBox1.Unload(i);
    for (int i = LabelDD.count() - 1; i >= 1; --i)
        if (LabelDD.exists(i))
            LabelDD.Unload(i);
    estadoCorrecao.vetQuestoesIP = {0};
    bd.intTelaAtual = atual;

    m.blnTelaRecemCarregada = true;
    m.blnCorrigiuLacuna = false;
    sngPtsSecao = 0;
    intLicaoTitulo = 0;
    intSecaoTitulo = 0;
    intQtdObjetoVirtual = 0;
    MapeiaTelasQuestoes(bd.rsSecoes->value("CodLicao"), bd.rsSecoes->value("CodSecao"),
                        bd.rsSecoes->value("TipoSecao"));
    if (g.blnPlacaSom)
        g.blnAudioLigado = true;
    if (g.strProjeto != u"Kandrilo")
        Image1->hide();

    const QVariantList secao = chave(*bd.rsSecoes, 3);
    const bool temSecaoAluno = busca(*bd.rsSecoesAluno, "PrimaryKey", secao);
    const QString tipoSecao = bd.rsSecoes->text("TipoSecao");
    abertura_.blnPrimeiraPassagem = (tipoSecao == u"FI" || tipoSecao == u"IP") && !temSecaoAluno;
    aplicaRefazErro(temSecaoAluno);
    aplicaCorTela();
    InitVar();
    carregaTela(bd.intTelaAtual, false);
    m.intLicaoAtual = qint16(bd.rsQuestoes->intValue("CodLicao"));
    m.intSecaoAtual = qint16(bd.rsQuestoes->intValue("CodSecao"));
    m.strTipoSecaoAtual = bd.rsQuestoes->text("TipoSecao");
    m.intQuestaoAtual = qint16(bd.rsQuestoes->intValue("CodQuestao"));
    AvancaSSB = false;
    GoToSSB = false;
    AllAnswersChecked = true;
    CheckAgain = true;
    blnTelaNova = false;
    if (clsCorrecao)
        clsCorrecao->CheckNumberDD = 0;
    busca(*bd.rsLicoes, "PrimaryKey", {m.intLicaoAtual});
    if (!bd.rsSecoesAluno->Eof())
        busca(*bd.rsSecoesAluno, "PrimaryKey", secao);
    m.nExerc = 0;
    if (temLinhas(*bd.rsObjetos)) {
        OrdenarSombras(bd.intTelaAtual, QStringLiteral("FormLoad"));
        if (bd.rsObjetos->Eof()) {
            const ConsultaObjetos c = consultaTodosObjetos(bd.intTelaAtual);
            AbreObjetos(c.sql, c.params);
        }
    }
    QPointer<frmExercicios> vivo(this);
    doEvents();
    if (!vivo)
        return;
    m.intPrimeiraTela = CarregaTelasQuestoes();
    intUltimaQuestao = UltimaQuestaoSecao();
    VisibleOn(QStringLiteral("FormLoad"));
    SliderEQ->show();
    SliderEQ->raise();
    EnableButtons();
    setToolbarButtonEnabled(1, false);
    setToolbarButtonEnabled(3, false);
    RegistraAtividade();
    m.intPrimeiraTela = bd.intTelaAtual;
    m.intSecaoSSB = m.intSecaoAtual;
    m.blnSSBSecaoNova = true;
    blnLoadExercicio = false;
}

// ---------------------------------------------------------------- the screen builder

void frmExercicios::ObtemObjetoTela(const QString& nome)
{
    static const QStringList nomes = {
        "EnunciadoQuestao", "TxtIlustrQuestao", "ImagemQuestao",   "EnunciadoBloco",  "TxtIlustrBloco",
        "ImagemBloco",      "TextoExercicio",   "TxtIlustrExercicio", "ImagemExercicio", "ConteudoResposta",
        "TrueFalse",        "OrdenacaoOrigem",  "OrdenacaoDestino", "MultiplaEscolha", "OrdenacaoSimples",
        "DragDropOrigem",   "Check",            "Tracejado",        "Check1",          "Linha",
        "ScrollBox1"};
    estadoCorrecao.objControleAtual = nullptr;
    if (nomes.contains(nome)) // compared exactly, as the collections are named
        estadoCorrecao.objControleAtual = colecao(nome);
}

void frmExercicios::CarregarObjetos()
{
    db::Recordset& rs = *app_.bd.rsObjetos;
    estadoCorrecao.Action.clear();
    m.strPosicaoScroll.clear();
    m.blnMontandoTela = true;
    // The flag goes with the build even when a row fails: left set it would keep the toolbar
    // deaf for the rest of the section.
    QPointer<frmExercicios> vivo(this);
    struct Fim {
        QPointer<frmExercicios>& w;
        ~Fim()
        {
            if (w)
                w->m.blnMontandoTela = false;
        }
    } fim{vivo};

    while (!rs.Eof()) {
        const QString nome = rs.text("NomeObjeto");
        ObtemObjetoTela(nome);
        estadoCorrecao.intIndiceObjeto = rs.intValue("IndiceObjeto");
        strConteudoObjeto.clear();
        const bool semControle = nome == kForm || nome == kMensagem || nome == kFrmMontador;
        if (!semControle && !estadoCorrecao.objControleAtual) {
            // Content outside the known collections: the row is skipped, the rest of the screen built.
            qWarning("Objetos: screen %d has a row of unknown collection '%s'", int(app_.bd.intTelaAtual),
                     qPrintable(nome));
        } else {
            contaEPreenche(nome);
            if (!semControle) {
                constroiControle(nome);
                if (!vivo)
                    return;
            }
        }
        if (rs.boolValue("ObjetoVirtual"))
            TrataObjetoVirtual(nome, false, 0);
        rs.MoveNext();
    }
    if (app_.bd.rsQuestoes->boolValue("IndicaLivre"))
        for (int i = 1; i <= m.contadores.intQtdConteudoResposta; ++i)
            if (auto* caixa = ConteudoResposta.at(i))
                poe(caixa, "Livre", true);
    if (fxlblSom.count() > 1)
        ZOrderLinhaCheck();
}

void frmExercicios::contaEPreenche(const QString& nome)
{
    if (int* c = contador(nome))
        ++*c;
    if (nome == u"MultiplaEscolha" || nome == u"DragDropOrigem" || nome == u"Tracejado")
        buscaOpcao(nome);
    if (nome == u"Check" || nome == u"Check1" || nome == u"Linha" || nome == u"ScrollBox1" || nome == kForm ||
        nome == kMensagem || nome == kFrmMontador || nome == u"MultiplaEscolha" || nome == u"DragDropOrigem")
        return;
    PreencheConteudo(nome);
}

void frmExercicios::buscaOpcao(const QString& nome)
{
    ModBD& bd = app_.bd;
    modoOpcao_.clear();
    opcaoEncontrada_ = false;
    db::Recordset& link = *bd.rsOpcoesPreenchemObjetos;
    busca(link, "Index2", {bd.intTelaAtual, nome, estadoCorrecao.intIndiceObjeto});
    if (nome == u"Tracejado")
        return; // the link stays current for the gap filler
    // A missing link is content the builder cannot build: reading its key raises 3021.
    busca(*bd.rsBlocos, "PrimaryKey", chave(link, 5));
    if (nome == u"MultiplaEscolha")
        busca(*bd.rsExercicios, "PrimaryKey", chave(link, 6));
    const QString tipoBloco = bd.rsBlocos->text("TipoBloco");
    modoOpcao_ = tipoBloco == u"NT" ? bd.rsQuestoes->text("TipoQuestao") : tipoBloco;
    if (nome == u"DragDropOrigem" && modoOpcao_ == u"BM") {
        opcaoEncontrada_ = busca(*bd.rsPalavrasAssociadas, "PrimaryKey", chave(link, 8));
        if (opcaoEncontrada_)
            strConteudoObjeto = bd.rsPalavrasAssociadas->text("ConteudoOpcao");
    } else {
        opcaoEncontrada_ = busca(*bd.rsOpcoes, "PrimaryKey", chave(link, 8));
        if (opcaoEncontrada_)
            strConteudoObjeto = bd.rsOpcoes->text("ConteudoOpcao");
    }
}

void frmExercicios::constroiControle(const QString& nome)
{
    ModBD& bd = app_.bd;
    db::Recordset& rs = *bd.rsObjetos;
    const int indice = estadoCorrecao.intIndiceObjeto;
    QWidget* w = carregaElemento(nome, indice);
    if (ehTexto(nome))
        poe(w, "TabStop", false);
    PreencheExemplo();
    poe(w, "Top", rs.intValue("PosicaoSuperior"));
    poe(w, "Left", rs.intValue("PosicaoEsquerda"));
    poe(w, "Height", rs.intValue("Altura") + (nome == u"ConteudoResposta" ? 60 : 0));
    poe(w, "Width", rs.intValue("Largura"));
    if (nome != u"Linha" && nome != u"Check" && nome != u"Check1")
        poe(w, "BackColor", corFundo(rs));
    if (hasMember(w, QStringLiteral("DiretorioIcones")))
        poe(w, "DiretorioIcones", app_.geral.PathIcones);
    if (nome == u"ConteudoResposta")
        ligaCaixaResposta(w);

    if (nome == u"ScrollBox1") {
        auto* caixa = ScrollBox1[indice];
        caixa->SpreadFormScrollNum();
        caixa->setBackColor(corFundo(rs));
        caixa->setForeColor(cor(rs, "CorLetra"));
        caixa->AuthorMode = false;
    } else if (ehTexto(nome) || nome == u"ConteudoResposta") {
        ajustaTextoOuCaixa(nome, w);
    } else if (ehFigura(nome)) {
        ajustaFigura(nome, w);
    } else if (ehItem(nome)) {
        ajustaItem(nome, w);
    } else if (nome == u"MultiplaEscolha") {
        ajustaEscolha(w);
    } else if (nome == u"Check" || nome == u"Check1") {
        QObject* fonte = le(w, "Font").value<QObject*>();
        fonte->setProperty("Name", QStringLiteral("CheckDORV"));
        fonte->setProperty("Size", rs.doubleValue("TamanhoLetra"));
        poe(w, "ForeColor", cor(rs, "CorLetra"));
        poe(w, "Caption", QString());
    } else if (nome == u"Linha") {
        auto* linha = Linha[indice];
        linha->setOrientation(qint16(rs.intValue("TipoDesenho")));
        linha->setForeColor(cor(rs, "CorFundo"));
        if (!nulo(rs, "CorBorda"))
            linha->setBorderColor(cor(rs, "CorBorda"));
        linha->setThickness(qint16(rs.intValue("LarguraBorda")));
        linha->setTRANSPARENT(rs.boolValue("Transparencia"));
        linha->AuthorMode = false;
    }
    if (ehFigura(nome))
        static_cast<FxImage*>(w)->Refresh();
    colocaSombra(nome);

    w->raise();
    QPointer<frmExercicios> vivo(this);
    doEvents();
    if (!vivo)
        return;
}

void frmExercicios::ligaCaixaResposta(QWidget* w)
{
    ModBD& bd = app_.bd;
    db::Recordset& rs = *bd.rsObjetos;
    poe(w, "TemCheck", rs.boolValue("Acerto"));
    poeChave(w, *bd.rsRespostasPreenchemObjetos, 7);
    const QString modo = estadoCorrecao.strModoCorrecaoAtual;
    poe(w, "ModoCorrecao", modo);
    poe(w, "Livre", bd.rsExercicios->boolValue("IndicaLivre"));
    if (modo == u"MS")
        poe(w, "ModoOperacao", 3);
    else if (modo == u"BM" || modo == u"EL")
        poe(w, "ModoOperacao", 2);
    else if (modo == u"BP" || modo == u"DD")
        poe(w, "ModoOperacao", 1);
    const bool fi = bd.rsSecoes->text("TipoSecao") == u"FI";
    poe(w, "PontuacaoMaxima", fi ? 1.0f : float(bd.rsRespostas->doubleValue("MaxPontosResposta")));
    poe(w, "InicioFrase", bd.rsRespostas->boolValue("InicioFrase"));
    if (modo == u"MS")
        poe(w, "Tag", le(w, "Tag").toString() + QStringLiteral("MS"));
}

void frmExercicios::ajustaTextoOuCaixa(const QString& nome, QWidget* w)
{
    ModBD& bd = app_.bd;
    db::Recordset& rs = *bd.rsObjetos;
    const bool caixa = nome == u"ConteudoResposta";
    if (!caixa)
        poe(w, "Locked", true);
    if (nome == u"EnunciadoQuestao") {
        numera(QStringLiteral("NumeroQuestao"), nome, bd.rsQuestoes.get(), QStringLiteral("CodQuestao"), false);
        sliderEnunciado(bd.rsQuestoes.get(), QStringLiteral("AudioEnunciado"), false);
    } else if (nome == u"EnunciadoBloco") {
        numera(QStringLiteral("NumeroBloco"), nome, bd.rsBlocos.get(), QStringLiteral("CodBloco"), false);
    } else if (nome == u"TextoExercicio") {
        numera(QStringLiteral("NumeroExercicio"), nome, bd.rsExercicios.get(), QStringLiteral("CodExercicio"), false);
        poeChave(w, *bd.rsExercicios, 6);
        if (bd.rsSecoes->text("TipoSecao") == u"FI") {
            AudioTextoExercicio(estadoCorrecao.intIndiceObjeto);
            db::Recordset& exAluno = *bd.rsExerciciosAluno;
            bool habilitado = exAluno.Eof() || exAluno.NoMatch();
            if (!habilitado)
                habilitado = !bd.rsSecoesAluno->boolValue("Fechado") && !exAluno.boolValue("Corrigido");
            poe(w, "AudioHabilitado", habilitado);
        }
    } else if (nome == u"TxtIlustrQuestao") {
        sliderEnunciado(bd.rsTextoIlustQuestao.get(), QStringLiteral("AudioTextoIlustrativo"), true);
    } else if (nome == u"TxtIlustrExercicio") {
        poeChave(w, *bd.rsExercicios, 6);
        const QString audio = trimBlanks(bd.rsExercicios->text("AudioTextoIlustrativo"));
        if (!audio.isEmpty())
            poe(w, "ArquivoAudio", app_.geral.PathSomEx + bd.rsExercicios->text("AudioTextoIlustrativo"));
    }
    poe(w, "BackColor", corFundo(rs));
    if (caixa)
        poe(w, "Text", QString());
    poe(w, "BorderStyle", rs.intValue("EstiloBorda"));
    if (caixa) {
        const int largura = le(w, "Width").toInt();
        poe(w, "RightMargin", le(w, "BorderStyle").toInt() == 1 ? largura - 50 : largura);
        QObject* fonte = le(w, "Font").value<QObject*>();
        fonte->setProperty("Bold", rs.boolValue("Negrito"));
        fonte->setProperty("Italic", rs.boolValue("Italico"));
        fonte->setProperty("Strikethrough", rs.boolValue("Riscado"));
        fonte->setProperty("Underline", rs.boolValue("Sublinhado"));
        if (!nulo(rs, "TamanhoLetra"))
            fonte->setProperty("Size", rs.doubleValue("TamanhoLetra"));
        if (!nulo(rs, "TipoLetra"))
            fonte->setProperty("Name", rs.text("TipoLetra"));
        // Typing starts in that font and in blue.
        poe(w, "Text", QStringLiteral("a"));
        poe(w, "ForeColor", quint32(0x00FF0000u));
        poe(w, "Text", QString());
        poe(w, "TabIndex", rs.intValue("OrdemTabulacao"));
    } else {
        poe(w, "SelStart", 0);
        poe(w, "SelLength", le(w, "Text").toString().size());
        poe(w, "SelRTF", strConteudoObjeto);
    }
    poe(w, "MaxLength", rs.intValue("QtdCaracteres"));
    if (caixa)
        poe(w, "Enabled", ExercicioLivre(chave(*bd.rsRespostasPreenchemObjetos, 6)));
    else
        poe(w, "Enabled", false);
}

void frmExercicios::ajustaFigura(const QString& nome, QWidget* w)
{
    db::Recordset& rs = *app_.bd.rsObjetos;
    auto* figura = static_cast<FxImage*>(w);
    const int indice = estadoCorrecao.intIndiceObjeto;
    figura->setEnabled(false);
    figura->setTRANSPARENT(rs.boolValue("Transparencia"));
    if (!nulo(rs, "CorTransparencia"))
        figura->setTransparentColor(cor(rs, "CorTransparencia"));
    if (!nulo(rs, "LarguraBorda"))
        figura->setBorderWidth(qint16(rs.intValue("LarguraBorda")));
    if (nome == u"ImagemQuestao") {
        CarregaImagemQuestao(indice);
        sliderEnunciado(app_.bd.rsImagensQuestoes.get(), QStringLiteral("AudioImagem"), false);
    } else if (nome == u"ImagemBloco") {
        CarregaImagemBloco(indice);
    } else {
        CarregaImagemExercicio(nome, indice);
    }
    if (!nulo(rs, "CorBorda"))
        figura->setBorderColor(cor(rs, "CorBorda"));
}

void frmExercicios::ajustaItem(const QString& nome, QWidget* w)
{
    ModBD& bd = app_.bd;
    db::Recordset& rs = *bd.rsObjetos;
    const int indice = estadoCorrecao.intIndiceObjeto;
    poe(w, "BackColor", corFundo(rs));
    QObject* fonte = le(w, "Font").value<QObject*>();
    fonte->setProperty("Bold", rs.boolValue("Negrito"));
    fonte->setProperty("Italic", rs.boolValue("Italico"));
    fonte->setProperty("Strikethrough", rs.boolValue("Riscado"));
    fonte->setProperty("Underline", rs.boolValue("Sublinhado"));
    fonte->setProperty("Size", rs.doubleValue("TamanhoLetra"));
    fonte->setProperty("Name", rs.text("TipoLetra"));
    poe(w, "ForeColor", cor(rs, "CorLetra"));
    poe(w, "Texto", strConteudoObjeto);
    poe(w, "AuthorMode", false);

    db::Recordset& resposta = *bd.rsRespostasPreenchemObjetos;
    if (nome == u"DragDropOrigem") {
        poe(w, "ModoCorrecao", modoOpcao_);
        if (modoOpcao_ != u"BM") {
            numera(QStringLiteral("NumeroDD"), nome, opcaoEncontrada_ ? bd.rsOpcoes.get() : nullptr,
                   QStringLiteral("CodOpcao"), true);
        } else {
            poe(w, "Corrigido", true);
            numera(QStringLiteral("NumeroDD"), nome, opcaoEncontrada_ ? bd.rsPalavrasAssociadas.get() : nullptr,
                   QStringLiteral("CodOpcao"), true);
            const bool usado = clsCorrecao->JaFoiUsado(le(w, "Texto").toString(), modoOpcao_);
            callMember(w, QStringLiteral("RiscaObjeto"), {usado});
        }
    } else if (nome == u"OrdenacaoOrigem") {
        numera(QStringLiteral("NumeroOrdOrigem"), nome, bd.rsExercicios.get(), QStringLiteral("CodExercicio"), false);
        CarregaImagemExercicio(nome, indice);
        poeChave(w, *bd.rsExercicios, 6);
        poe(w, "Tag", bd.rsExercicios->text("CodExercicio"));
    } else if (nome == u"OrdenacaoSimples") {
        poeChave(w, resposta, 7);
        poe(w, "PontuacaoMaxima", float(bd.rsRespostas->doubleValue("MaxPontosResposta")));
        poe(w, "ModoOperacao", 2);
        poe(w, "ModoCorrecao", estadoCorrecao.strModoCorrecaoAtual);
        numera(QStringLiteral("NumeroOrdSimples"), nome, bd.rsExercicios.get(), QStringLiteral("CodExercicio"), false);
        CarregaImagemExercicio(nome, indice);
    } else if (nome == u"TrueFalse") {
        poeChave(w, resposta, 7);
        poe(w, "ModoCorrecao", estadoCorrecao.strModoCorrecaoAtual);
        poe(w, "Options", strOpcoesPossiveis);
        poe(w, "RightAnsw", trimBlanks(bd.rsOpcoes->text("ConteudoOpcao")) == u"T");
        numera(QStringLiteral("NumeroTrueFalse"), nome, bd.rsExercicios.get(), QStringLiteral("CodExercicio"), false);
        CarregaImagemExercicio(nome, indice);
    } else if (nome == u"OrdenacaoDestino") {
        poeChave(w, resposta, 7);
        poe(w, "ModoCorrecao", QStringLiteral("AC"));
        poe(w, "Width", rs.intValue("Largura"));
        if (!nulo(rs, "AlinhamentoLacuna"))
            callMember(w, QStringLiteral("AlinhaLacuna"), {qint16(rs.intValue("AlinhamentoLacuna"))});
        CarregaImagemExercicio(nome, indice);
        if (temLinha(bd.rsOpcoes.get()))
            poe(w, "TagOpcaoCorreta", bd.rsOpcoes->text("ConteudoOpcao"));
    } else if (nome == u"Tracejado") {
        poe(w, "TabIndex", rs.intValue("OrdemTabulacao"));
        poe(w, "ModoCorrecao", estadoCorrecao.strModoCorrecaoAtual);
        poe(w, "PontuacaoMaxima", sngPontuacaoTracejado);
        for (int i = 2; i <= 10; ++i)
            setMember(w, QStringLiteral("Texto%1").arg(i, 2, 10, QLatin1Char('0')), strTextoOpcao[i]);
        poeChave(w, resposta, 7);
        if (!nulo(rs, "Alinhamento"))
            poe(w, "Alignment", rs.intValue("Alinhamento"));
    }
}

void frmExercicios::ajustaEscolha(QWidget* w)
{
    ModBD& bd = app_.bd;
    db::Recordset& rs = *bd.rsObjetos;
    db::Recordset& link = *bd.rsOpcoesPreenchemObjetos;
    const int indice = estadoCorrecao.intIndiceObjeto;
    poe(w, "Livre", bd.rsQuestoes->boolValue("IndicaLivre") || bd.rsExercicios->boolValue("IndicaLivre"));
    poeChave(w, link, 8);
    poe(w, "ModoCorrecao", modoOpcao_);
    poe(w, "BackColor", corFundo(rs));
    QObject* fonte = le(w, "Font").value<QObject*>();
    fonte->setProperty("Bold", rs.boolValue("Negrito"));
    fonte->setProperty("Italic", rs.boolValue("Italico"));
    fonte->setProperty("Strikethrough", rs.boolValue("Riscado"));
    fonte->setProperty("Underline", rs.boolValue("Sublinhado"));
    fonte->setProperty("Size", rs.doubleValue("TamanhoLetra"));
    fonte->setProperty("Name", rs.text("TipoLetra"));
    poe(w, "ForeColor", cor(rs, "CorLetra"));
    poe(w, "Texto", strConteudoObjeto);
    poe(w, "RightAnsw", link.intValue("CodOpcao"));
    poe(w, "Group", link.intValue("CodExercicio"));
    poe(w, "ExercicioGroup", link.intValue("CodExercicio"));
    poe(w, "RespostaGroup", link.intValue("CodResposta"));
    poe(w, "AuthorMode", false);
    poe(w, "ClickMode", nulo(rs, "ClickMode") ? 0 : rs.intValue("ClickMode"));
    CarregaImagemExercicio(QStringLiteral("MultiplaEscolha"), indice);
    numera(QStringLiteral("NumeroME"), QStringLiteral("MultiplaEscolha"), opcaoEncontrada_ ? bd.rsOpcoes.get() : nullptr,
           QStringLiteral("CodOpcao"), true);
    if (opcaoEncontrada_) {
        const QString audio = bd.rsOpcoes->text("AudioOpcao");
        const QString tipo = bd.rsSecoes->text("TipoSecao");
        if (!trimBlanks(audio).isEmpty() &&
            (tipo == u"PT" || tipo == u"PL" || GravaRespostaSemCorrecao(QStringLiteral("MultiplaEscolha"), indice)))
            poe(w, "Tag", audio);
    }
}

void frmExercicios::numera(const QString& rotulo, const QString& nomeItem, db::Recordset* fonte,
                           const QString& campoNumero, bool faltaPermitida)
{
    const int indice = estadoCorrecao.intIndiceObjeto;
    auto* label = static_cast<FxRText*>(carregaElemento(rotulo, indice));
    QString texto;
    if (fonte && temLinha(fonte)) {
        // Without the SinalMascara column the sign is empty, which the numbering reads as ".".
        const QString sinal = fonte->fieldNames().contains(QStringLiteral("SinalMascara"), Qt::CaseInsensitive)
                                  ? fonte->text("SinalMascara")
                                  : QString();
        texto = FormataMascara(fonte->text(campoNumero), fonte->text("Mascara"), sinal);
    } else if (faltaPermitida) {
        texto = QStringLiteral(" "); // an option without its row: a blank number, still placed
    } else {
        pel::raise(3021, QStringLiteral("No current record"));
    }
    Numero->setText(texto);
    Numero->adjustSize();
    FormataNumero(nomeItem);
    PosicionaNumeracao();
    label->setEnabled(rotulo == u"NumeroME");
}

// ---------------------------------------------------------------- item numbering

QString frmExercicios::FormataMascara(const QString& numero, const QString& mascara, const QString& sinal) const
{
    return pel::FormataMascara(numero, mascara, sinal, app_.geral.strFormAtivo);
}

namespace {

const std::map<QString, QString>& rotulosNumero()
{
    static const std::map<QString, QString> rotulos = {
        {"EnunciadoQuestao", "NumeroQuestao"},  {"EnunciadoBloco", "NumeroBloco"},
        {"TextoExercicio", "NumeroExercicio"},  {"DragDropOrigem", "NumeroDD"},
        {"MultiplaEscolha", "NumeroME"},        {"OrdenacaoOrigem", "NumeroOrdOrigem"},
        {"OrdenacaoSimples", "NumeroOrdSimples"}, {"TrueFalse", "NumeroTrueFalse"}};
    return rotulos;
}

// The auto-sized measuring label's size in twips.
QSize medida(QLabel* numero)
{
    numero->adjustSize();
    return pixelsToTwips(numero->size());
}

} // namespace

QWidget* frmExercicios::elementoAtual() const
{
    const ControlArrayBase* c = estadoCorrecao.objControleAtual;
    return c ? c->element(estadoCorrecao.intIndiceObjeto) : nullptr;
}

void frmExercicios::FormataNumero(const QString& Objeto)
{
    db::Recordset& rs = *app_.bd.rsObjetos;
    QFont fonte(rs.text("TipoLetra"));
    fonte.setPointSizeF(rs.doubleValue("TamanhoLetra") > 0 ? rs.doubleValue("TamanhoLetra") : 12.0);
    fonte.setBold(rs.boolValue("Negrito"));
    fonte.setUnderline(rs.boolValue("Sublinhado"));
    fonte.setItalic(rs.boolValue("Italico"));
    fonte.setStrikeOut(rs.boolValue("Riscado"));
    Numero->setFont(fonte);

    const auto it = rotulosNumero().find(Objeto);
    if (it == rotulosNumero().end())
        return;
    auto* label = static_cast<FxRText*>(colecao(it->second)->element(estadoCorrecao.intIndiceObjeto));
    if (!label)
        return;
    label->setCaption(Numero->text());
    const QSize texto = medida(Numero);
    if (Objeto == u"TextoExercicio" || Objeto == u"MultiplaEscolha") {
        // Exercise and option numbers keep the width of "w." in the item's font, so that the
        // texts beside them line up whatever the number.
        label->setAutoSize(false);
        label->setHeight(texto.height());
        Numero->setText(QStringLiteral("w."));
        label->setWidth(medida(Numero).width());
    } else {
        label->Move(label->Left(), label->Top(), texto.width(), texto.height());
    }
    label->setFont(fonte);
    label->setFontSize(fonte.pointSizeF());
    label->setForeColor(quint32(rs.value(QStringLiteral("CorNumero")).toLongLong()));
}

void frmExercicios::PosicionaNumeracao()
{
    QWidget* item = elementoAtual();
    if (!item)
        return;
    const QString nome = item->objectName();
    const auto it = rotulosNumero().find(nome);
    if (it == rotulosNumero().end())
        return;
    auto* label = static_cast<FxRText*>(colecao(it->second)->element(estadoCorrecao.intIndiceObjeto));
    if (!label)
        return;
    const int L = le(item, "Left").toInt();
    const int T = le(item, "Top").toInt();
    const double s = Numero->font().pointSizeF();
    int W = label->Width();
    if (nome == u"EnunciadoQuestao" || nome == u"EnunciadoBloco" || nome == u"DragDropOrigem") {
        label->Move(L - W - 105, T);
    } else if (nome == u"TextoExercicio") {
        if (s > 10 && s < 12)
            W = 265;
        else if (s < 10)
            W = 269;
        const QString numero = trimBlanks(label->Caption());
        if (!numero.isEmpty() && isNumeric(numero)) {
            const double n = val(numero);
            if ((s == 12 && n > 9) || (s == 11 && n > 19))
                W = 330;
        }
        label->Move(L - W - 105, T, W);
    } else if (nome == u"MultiplaEscolha") {
        QFont f = Numero->font();
        f.setPointSizeF(label->FontSize());
        Numero->setFont(f);
        Numero->setText(QStringLiteral("w."));
        label->setAutoSize(false);
        W = medida(Numero).width();
        label->setAlignment(0);
        label->setTextX(-5);
        label->Move(L - W - 65, T + 30, W);
    } else if (nome == u"OrdenacaoOrigem") {
        label->Move(L - W - 105, T + 20);
        if (s < 12)
            label->setWidth(W + 10);
    } else if (nome == u"TrueFalse") {
        if (s < 12)
            W += 10;
        label->Move(L - W - 105, T + 120, W);
    } else if (nome == u"OrdenacaoSimples") {
        label->Move(L - W - 105, T + 120);
    }
}

void frmExercicios::sliderEnunciado(db::Recordset* fonte, const QString& campoAudio, bool ilustrativo)
{
    if (blnSliderEQ)
        return;
    frmSliderEQ->setTag(QString());
    if (ilustrativo) {
        m.lngMaxSlider = 0;
        m.blnAudiosTextoTocando = false;
    }
    const bool marcado = fonte && temLinha(fonte) && fonte->boolValue("IndicaSlider");
    if (!marcado) {
        if (ilustrativo) {
            frmSliderEQ->hide();
            SliderEQ->hide();
        }
        frmSliderEQ->setTag(QString());
        SliderEQ->setEnabled(false);
        blnSliderEQ = false;
        return;
    }
    blnSliderEQ = true;
    MontaSliderEQ();
    const QString audio = trimBlanks(fonte->text(campoAudio));
    if (!audio.isEmpty())
        frmSliderEQ->setTag(app_.geral.PathSomEx + audio);
    SliderEQ->setEnabled(!frmSliderEQ->Tag().isEmpty());
}

void frmExercicios::colocaSombra(const QString& nome)
{
    db::Recordset& rs = *app_.bd.rsObjetos;
    if (!rs.boolValue("Sombra"))
        return;
    const int n = ++m.contadores.intQtdSombra;
    auto* sombra = Sombra.Load(n);
    m.vetSombras[n] = {nome, QString::number(rs.intValue("IndiceObjeto"))};
    sombra->Move(rs.intValue("PosicaoEsquerda") + 120, rs.intValue("PosicaoSuperior") + 120, rs.intValue("Largura"),
                 rs.intValue("Altura"));
}

void frmExercicios::TrataObjetoVirtual(const QString& nome, bool questao, int indice)
{
    if (questao || nome != u"TxtIlustrExercicio")
        return;
    db::Recordset& ex = *app_.bd.rsExercicios;
    if (!temLinha(&ex) || trimBlanks(ex.text("AudioTextoIlustrativo")).isEmpty())
        return;
    db::Recordset& rs = *app_.bd.rsObjetos;
    auto* virtualObj = ObjetoVirtual.Load(++intQtdObjetoVirtual);
    virtualObj->Move(rs.intValue("PosicaoEsquerda"), rs.intValue("PosicaoSuperior"), rs.intValue("Largura"),
                     rs.intValue("Altura"));
    virtualObj->setCaption(QString());
    virtualObj->setTag(ex.text("AudioTextoIlustrativo"));
    virtualObj->raise();
    virtualObj->setEnabled(true);
    virtualObj->show();
}

// ---------------------------------------------------------------- content fillers

namespace {

// The screen object of the current rsObjetos row: CodTela, NomeObjeto, IndiceObjeto.
QVariantList objetoDaLinha(const db::Recordset& rs)
{
    return {rs.value(QStringLiteral("CodTela")), rs.value(QStringLiteral("NomeObjeto")),
            rs.value(QStringLiteral("IndiceObjeto"))};
}

// The text of a content column; a content row that is missing gives the empty text, so that
// the object still shows (empty), as a missing question does.
QString textoDe(const db::Recordset& rs, bool achou, const char* campo)
{
    return achou ? rs.text(QLatin1String(campo)) : QString();
}

// The student table is searched whenever it holds rows: a seek that missed for one exercise
// leaves it at its end, and must not keep the next exercises from being found.
bool temLinhas(const db::Recordset* rs)
{
    return rs && !(rs->Eof() && rs->Bof());
}

// Both rows belong to the same answer (lesson to answer; text compared without case).
bool mesmaResposta(const db::Recordset& a, const db::Recordset& b)
{
    for (int i = 0; i < 7; ++i) {
        const QString campo = QLatin1String(kChave[i]);
        if (i == 2) {
            if (trimBlanks(a.text(campo)).compare(trimBlanks(b.text(campo)), Qt::CaseInsensitive) != 0)
                return false;
        } else if (a.intValue(campo) != b.intValue(campo)) {
            return false;
        }
    }
    return true;
}

// Leaves a recordset on no row, so that what reads it next finds none instead of a row of
// another object.
void semLinha(db::Recordset& rs)
{
    if (!rs.Eof()) {
        rs.MoveLast();
        rs.MoveNext();
    }
}

} // namespace

void frmExercicios::PreencheConteudo(const QString& nome)
{
    if (nome == u"EnunciadoQuestao")
        PreencheEnunciadoQuestao();
    else if (nome == u"TxtIlustrQuestao")
        PreencheTxtIlustrQuestao();
    else if (nome == u"EnunciadoBloco")
        PreencheEnunciadoBloco();
    else if (nome == u"TxtIlustrBloco")
        PreencheTxtIlustrBloco();
    else if (nome == u"TextoExercicio")
        PreencheTextoExercicio();
    else if (nome == u"TxtIlustrExercicio")
        PreencheTxtIlustrExercicio();
    else if (nome == u"OrdenacaoOrigem")
        PreencheOrdenacaoOrigem();
    else if (nome == u"ConteudoResposta" || nome == u"TrueFalse" || nome == u"OrdenacaoSimples" ||
             nome == u"OrdenacaoDestino")
        PreencheObjetoResposta();
    else if (nome == u"Tracejado")
        PreencheTracejado();
    // Pictures find their rows when they are loaded (CarregaImagem...).
}

void frmExercicios::PreencheEnunciadoQuestao()
{
    ModBD& bd = app_.bd;
    db::Recordset& link = *bd.rsQuestoesPreenchemObjetos;
    busca(link, "Index2", objetoDaLinha(*bd.rsObjetos));
    if (!busca(*bd.rsQuestoes, "PrimaryKey", chave(link, 4)))
        return;
    strConteudoObjeto = bd.rsQuestoes->text("Enunciado");
}

void frmExercicios::PreencheTxtIlustrQuestao()
{
    ModBD& bd = app_.bd;
    db::Recordset& texto = *bd.rsTextoIlustQuestao;
    busca(texto, "Index3", objetoDaLinha(*bd.rsObjetos));
    if (busca(*bd.rsQuestoes, "PrimaryKey", chave(texto, 4)))
        strConteudoObjeto = texto.text("TextoIlustrativo");
    NumeroTelaTxtIlustrQuestao = qint16(bd.rsObjetos->intValue("CodTela"));
}

void frmExercicios::PreencheEnunciadoBloco()
{
    ModBD& bd = app_.bd;
    db::Recordset& link = *bd.rsBlocosPreenchemObjetos;
    QVariantList objeto = objetoDaLinha(*bd.rsObjetos);
    objeto[0] = bd.intTelaAtual;
    busca(link, "Index3", objeto);
    const bool achou = busca(*bd.rsBlocos, "PrimaryKey", chave(link, 5));
    strConteudoObjeto = textoDe(*bd.rsBlocos, achou, "Enunciado");
}

void frmExercicios::PreencheTxtIlustrBloco()
{
    ModBD& bd = app_.bd;
    db::Recordset& link = *bd.rsBlocosPreenchemObjetos;
    busca(link, "Index3", objetoDaLinha(*bd.rsObjetos));
    const bool achou = busca(*bd.rsBlocos, "PrimaryKey", chave(link, 5));
    strConteudoObjeto = textoDe(*bd.rsBlocos, achou, "TextoIlustrativo");
}

void frmExercicios::PreencheTextoExercicio()
{
    ModBD& bd = app_.bd;
    db::Recordset& link = *bd.rsExerciciosPreenchemObjetos;
    busca(link, "Index3", objetoDaLinha(*bd.rsObjetos));
    const QVariantList exercicio = chave(link, 6);
    const bool achou = busca(*bd.rsExercicios, "PrimaryKey", exercicio);
    if (temLinhas(bd.rsExerciciosAluno.get()))
        busca(*bd.rsExerciciosAluno, "PrimaryKey", exercicio);
    strConteudoObjeto = textoDe(*bd.rsExercicios, achou, "TextoExercicio");
}

void frmExercicios::PreencheTxtIlustrExercicio()
{
    ModBD& bd = app_.bd;
    db::Recordset& link = *bd.rsExerciciosPreenchemObjetos;
    busca(link, "Index3", objetoDaLinha(*bd.rsObjetos));
    const bool achou = busca(*bd.rsExercicios, "PrimaryKey", chave(link, 6));
    strConteudoObjeto = textoDe(*bd.rsExercicios, achou, "TextoIlustrativo");
}

void frmExercicios::PreencheOrdenacaoOrigem()
{
    // An ordering source shows its exercise's illustrative text, not the exercise text.
    PreencheTxtIlustrExercicio();
}

// The item's correction mode: the question's type under a block of type "NT", else the block's.
static QString modoCorrecao(const ModBD& bd)
{
    const QString tipoBloco = bd.rsBlocos->text("TipoBloco");
    return tipoBloco == u"NT" ? bd.rsQuestoes->text("TipoQuestao") : tipoBloco;
}

void frmExercicios::PreencheObjetoResposta()
{
    ModBD& bd = app_.bd;
    db::Recordset& rs = *bd.rsObjetos;
    db::Recordset& link = *bd.rsRespostasPreenchemObjetos;
    busca(link, "Index2", objetoDaLinha(rs));
    const QVariantList resposta = chave(link, 7);
    const QVariantList exercicio = resposta.mid(0, 6);
    const bool temExercicio = busca(*bd.rsExercicios, "PrimaryKey", exercicio);
    busca(*bd.rsBlocos, "PrimaryKey", resposta.mid(0, 5));
    if (temLinhas(bd.rsExerciciosAluno.get()))
        busca(*bd.rsExerciciosAluno, "PrimaryKey", exercicio);
    const QString nome = rs.text("NomeObjeto");
    if (nome != u"ConteudoResposta") {
        if (temExercicio)
            strConteudoObjeto = bd.rsExercicios->text("TextoExercicio");
        busca(*bd.rsOpcoes, "Index1", resposta);
    }
    // A missing answer leaves the option letters of the item before.
    if (busca(*bd.rsRespostas, "PrimaryKey", resposta) && nome == u"TrueFalse")
        strOpcoesPossiveis = bd.rsRespostas->text("OpcoesPossiveis");
    estadoCorrecao.strModoCorrecaoAtual = modoCorrecao(bd);
}

void frmExercicios::PreencheTracejado()
{
    ModBD& bd = app_.bd;
    db::Recordset& link = *bd.rsRespostasPreenchemObjetos;
    busca(link, "Index2", objetoDaLinha(*bd.rsObjetos));
    const QVariantList chaveLink = chave(link, 7);
    db::Recordset& resposta = *bd.rsRespostas;
    const bool temResposta = busca(resposta, "PrimaryKey", chaveLink);
    busca(*bd.rsBlocos, "PrimaryKey", chaveLink.mid(0, 5));
    estadoCorrecao.strModoCorrecaoAtual = modoCorrecao(bd);
    sngPontuacaoTracejado = temResposta ? float(resposta.doubleValue("MaxPontosResposta")) : 0.0f;
    strConteudoObjeto.clear();
    for (int i = 2; i <= 10; ++i)
        strTextoOpcao[i].clear();
    // Without its answer the gap line has no options: ten empty texts.
    if (!temResposta)
        return;
    db::Recordset& opcoes = *bd.rsOpcoes;
    if (!busca(opcoes, "Index1", chave(resposta, 7)))
        return;
    for (; !opcoes.Eof() && mesmaResposta(opcoes, resposta); opcoes.MoveNext()) {
        const QVariant conteudo = opcoes.value(QStringLiteral("ConteudoOpcao"));
        if (conteudo.isNull() || conteudo.toString() == u"ERROR ERROR")
            continue;
        const int cod = opcoes.intValue("CodOpcao");
        if (cod == 1)
            strConteudoObjeto = conteudo.toString();
        else if (cod >= 2 && cod <= 10)
            strTextoOpcao[cod] = conteudo.toString();
    }
}

// ---------------------------------------------------------------- picture loaders

void frmExercicios::CarregaImagemQuestao(int indice)
{
    ModBD& bd = app_.bd;
    if (FxImage* figura = ImagemQuestao.at(indice))
        figura->setEnabled(false);
    const int tela = bd.rsObjetos->intValue("CodTela");
    db::Recordset& link = *bd.rsQuestoesPreenchemObjetos;
    db::Recordset& imagens = *bd.rsImagensQuestoes;
    if (busca(link, "Index2", {tela, QStringLiteral("ImagemQuestao"), indice})) {
        const QVariantList questao = chave(link, 4);
        busca(*bd.rsQuestoes, "PrimaryKey", questao);
        if (busca(imagens, "PrimaryKey", questao + QVariantList{tela, indice}))
            if (QWidget* w = elementoAtual())
                poe(w, "Filename", PathImagemLivroEx + imagens.text("NomeImagem"));
    } else {
        // A picture without its link shows nothing, and lends no statement audio.
        semLinha(imagens);
    }
    NumeroTelaImagemQuestaoValor = qint16(tela);
}

void frmExercicios::CarregaImagemBloco(int indice)
{
    ModBD& bd = app_.bd;
    if (FxImage* figura = ImagemBloco.at(indice))
        figura->setEnabled(false);
    const int tela = bd.rsObjetos->intValue("CodTela");
    db::Recordset& link = *bd.rsBlocosPreenchemObjetos;
    if (!busca(link, "Index3", {tela, QStringLiteral("ImagemBloco"), indice}))
        return;
    const QVariantList bloco = chave(link, 5);
    busca(*bd.rsBlocos, "PrimaryKey", bloco);
    db::Recordset& imagens = *bd.rsImagensBlocos;
    if (busca(imagens, "PrimaryKey", bloco + QVariantList{tela, indice}))
        if (QWidget* w = elementoAtual())
            poe(w, "Filename", PathImagemLivroEx + imagens.text("NomeImagem"));
}

void frmExercicios::CarregaImagemExercicio(const QString& nome, int indice)
{
    ModBD& bd = app_.bd;
    if (nome == u"ImagemExercicio")
        if (FxImage* figura = ImagemExercicio.at(indice))
            figura->setEnabled(false);
    const int tela = bd.rsObjetos->intValue("CodTela");
    db::Recordset* link = nullptr;
    const char* indice3 = "Index2";
    if (nome == u"ImagemExercicio" || nome == u"OrdenacaoOrigem") {
        link = bd.rsExerciciosPreenchemObjetos.get();
        indice3 = "Index3";
    } else if (nome == u"MultiplaEscolha") {
        link = bd.rsOpcoesPreenchemObjetos.get();
    } else if (nome == u"TrueFalse" || nome == u"OrdenacaoDestino" || nome == u"OrdenacaoSimples") {
        link = bd.rsRespostasPreenchemObjetos.get();
    } else {
        return;
    }
    if (!busca(*link, indice3, {tela, nome, indice}))
        return;
    const QVariantList exercicio = chave(*link, 6);
    busca(*bd.rsExercicios, "PrimaryKey", exercicio);
    db::Recordset& imagens = *bd.rsImagensExercicios;
    if (!busca(imagens, "PrimaryKey", exercicio + QVariantList{tela, indice, nome}))
        return;
    QWidget* w = elementoAtual();
    if (!w)
        return;
    const QString arquivo = PathImagemLivroEx + imagens.text("NomeImagem");
    const QString alvo = w->objectName();
    if (alvo == u"ImagemExercicio")
        poe(w, "Filename", arquivo);
    else if (alvo == u"TrueFalse" || alvo == u"OrdenacaoOrigem" || alvo == u"OrdenacaoDestino" ||
             alvo == u"OrdenacaoSimples" || alvo == u"MultiplaEscolha")
        poe(w, "Image", arquivo);
}

int frmExercicios::CarregaTelasQuestoes()
{
    return app_.bd.intTelaAtual;
}

int frmExercicios::PrimeiraTelaErrada()
{
    return app_.bd.intTelaAtual;
}

// ---------------------------------------------------------------- view refresh

namespace {

void paraFrente(QWidget* w)
{
    if (w)
        w->raise();
}

} // namespace

bool frmExercicios::telaBloqueada() const
{
    // A first passage through a branching section shows every screen but its first locked.
    return abertura_.blnPrimeiraPassagem && app_.bd.intTelaAtual != m.intPrimeiraTela;
}

void frmExercicios::mostraSombraDaLinha()
{
    db::Recordset& rs = *app_.bd.rsObjetos;
    if (!rs.boolValue("Sombra"))
        return;
    const QString nome = rs.text("NomeObjeto");
    const QString indice = QString::number(rs.intValue("IndiceObjeto"));
    for (int k = 1; k <= kMaxSombras; ++k) {
        const EntradaSombra& e = m.vetSombras[k];
        if (e.NomeObjeto == nome && e.IndiceObjeto == indice) {
            if (FxShape* sombra = Sombra.at(k)) {
                sombra->show();
                sombra->raise();
            }
            return;
        }
    }
    // A shadowed row without its slot has no shadow to show.
}

void frmExercicios::margensENumeros(const QString& origem, QWidget* w)
{
    db::Recordset& rs = *app_.bd.rsObjetos;
    const QString nome = w->objectName();
    const int i = estadoCorrecao.intIndiceObjeto;
    auto mostraNumero = [&](const QString& rotulo) {
        if (FxRText* n = static_cast<FxRText*>(colecao(rotulo)->element(i)); n && !n->Caption().isEmpty()) {
            n->show();
            n->raise();
        }
    };
    if (ehTexto(nome))
        poe(w, "RightMargin", le(w, "Width"));
    if (nome == u"EnunciadoQuestao") {
        if (!rs.boolValue("ObjetoVirtual"))
            mostraNumero(QStringLiteral("NumeroQuestao"));
    } else if (nome == u"TextoExercicio") {
        mostraNumero(QStringLiteral("NumeroExercicio"));
    } else if (nome == u"EnunciadoBloco") {
        mostraNumero(QStringLiteral("NumeroBloco"));
    } else if (nome == u"DragDropOrigem") {
        mostraNumero(QStringLiteral("NumeroDD"));
    } else if (nome == u"OrdenacaoOrigem") {
        mostraNumero(QStringLiteral("NumeroOrdOrigem"));
    } else if (nome == u"OrdenacaoSimples") {
        mostraNumero(QStringLiteral("NumeroOrdSimples"));
    } else if (nome == u"TrueFalse") {
        mostraNumero(QStringLiteral("NumeroTrueFalse"));
    } else if (nome == u"MultiplaEscolha") {
        if (FxRText* n = NumeroME.at(i); n && !n->Caption().isEmpty()) {
            if (origem == u"Avanca" || origem == u"Volta")
                w->raise();
            n->raise();
            n->repaint();
            n->show();
        }
    } else if (nome == u"ConteudoResposta") {
        const QString texto = le(w, "Text").toString();
        if (!trimBlanks(texto).isEmpty())
            poe(w, "MaxLength", origem == u"FormLoad" ? texto.size() : trimBlanks(texto).size());
        else
            poe(w, "MaxLength", rs.intValue("QtdCaracteres"));
    }
}

void frmExercicios::restauraRespostas(bool temSecaoAluno)
{
    db::Recordset& rs = *app_.bd.rsObjetos;
    if (temSecaoAluno) {
        const QString tipo = app_.bd.rsSecoes->text("TipoSecao");
        if (tipo == u"PT" || tipo == u"PL")
            CarregaRespostaAluno(estadoCorrecao.objControleAtual, estadoCorrecao.intIndiceObjeto);
        else
            CarregaRespostaObjeto(estadoCorrecao.objControleAtual, estadoCorrecao.intIndiceObjeto);
    }
    PreencheExemplo();
    ObtemObjetoTela(rs.text("NomeObjeto"));
    estadoCorrecao.intIndiceObjeto = rs.intValue("IndiceObjeto");
}

void frmExercicios::visibilidade(const QString& origem, QWidget* w)
{
    ModBD& bd = app_.bd;
    db::Recordset& rs = *bd.rsObjetos;
    if (w->objectName() != u"DragDropOrigem") {
        poe(w, "Visible", !rs.boolValue("ObjetoVirtual"));
        return;
    }
    const QString tipoQuestao = bd.rsQuestoes->text("TipoQuestao");
    bool banco = false;
    if (origem == u"FormLoad") {
        banco = le(w, "ModoCorrecao").toString() == u"BP";
    } else {
        const QString tipoBloco = bd.rsBlocos->text("TipoBloco");
        if (tipoBloco == u"BP" || (tipoBloco == u"NT" && tipoQuestao == u"BP")) {
            banco = true;
        } else if (tipoBloco == u"NT") {
            if (tipoQuestao == u"DD")
                poe(w, "Visible", true);
            return; // other question types leave the word as it is
        }
    }
    if (banco)
        poe(w, "Visible", !clsCorrecao->JaFoiUsado(le(w, "Texto").toString(), tipoQuestao));
    else
        poe(w, "Visible", !rs.boolValue("ObjetoVirtual"));
}

void frmExercicios::ordem(QWidget* w)
{
    const QString nome = w->objectName();
    if (nome == u"Check" || nome == u"Check1") {
        if (le(w, "Caption").toString().isEmpty())
            w->lower();
        else
            w->raise();
        w->repaint();
        return;
    }
    mostraSombraDaLinha();
    w->raise();
}

void frmExercicios::botaoSomKandrilo()
{
    if (app_.geral.strProjeto == u"Kandrilo" && !app_.geral.blnAudioLigado)
        paraFrente(ImageButtonExercicios.at(5));
}

void frmExercicios::VisibleOn(const QString& origem)
{
    ModBD& bd = app_.bd;
    ModGeral& g = app_.geral;
    QPointer<frmExercicios> vivo(this);
    // Stops quietly when a yield closed the player. The score board rebuilds the player while
    // it is itself the active screen, so the refresh goes on under another active screen; only
    // its last steps (audio, log, message) wait for the player to be the one shown.
    auto segue = [&] {
        doEvents();
        return !vivo.isNull();
    };
    const bool formLoad = origem == u"FormLoad";
    const bool navegacao = origem == u"Avanca" || origem == u"Volta";
    const bool questao = origem == u"Questao";

    // 1. Preparation.
    const QString atividade = ColocaAtv();
    if (temLinha(bd.rsBlocos.get()) && temLinha(bd.rsQuestoes.get()))
        estadoCorrecao.strModoCorrecaoAtual = modoCorrecao(bd);
    if (!segue())
        return;
    blnAudioExercicio = false;
    m.blnAudiosTextoTocando = false;
    blnAudioRespostaTocando = false;
    db::Recordset& rs = *bd.rsObjetos;
    if (rs.Eof() && !rs.Bof())
        rs.MoveFirst();
    if (estadoCorrecao.sngPontosCorretos != 0)
        ColocaPercent(estadoCorrecao.sngPontosCorretos, 0);
    for (int i = 1; i < ScrollBox1.count(); ++i)
        if (ScrollBox* caixa = ScrollBox1.at(i)) {
            caixa->LeConteudo(bd.intTelaAtual);
            caixa->ReCaptureControls();
        }
    AbreTabelasAluno(app_);
    intCodQuestaoCorrigida = 0;
    bool temSecaoAluno = false;
    if (temLinhas(bd.rsSecoesAluno.get()))
        temSecaoAluno = busca(*bd.rsSecoesAluno, "PrimaryKey", chave(*bd.rsSecoes, 3));
    const bool bloqueada = telaBloqueada();

    // 2. The rows.
    static const QStringList semControle = {"Form", "Mensagem", "FrmMontador"};
    static const QStringList nivelQuestao = {"ImagemQuestao", "TxtIlustrQuestao", "EnunciadoQuestao"};
    for (; !rs.Eof(); rs.MoveNext()) {
        const QString nome = rs.text("NomeObjeto");
        if (semControle.contains(nome) || (!questao && nome == u"ScrollBox1") ||
            (navegacao && nivelQuestao.contains(nome)))
            continue;
        ObtemObjetoTela(nome);
        estadoCorrecao.intIndiceObjeto = rs.intValue("IndiceObjeto");
        QWidget* w = elementoAtual();
        if (!w)
            continue; // a row whose control the builder skipped
        if (questao) {
            if (nome == u"EnunciadoQuestao" || nome == u"TxtIlustrQuestao")
                margensENumeros(origem, w);
            if (QtdObjetosScroll(nome, bd.intTelaAtual, 1, estadoCorrecao.intIndiceObjeto) == 0)
                visibilidade(origem, w);
            mostraSombraDaLinha();
            w->raise();
            if (!segue())
                return;
            botaoSomKandrilo();
            continue;
        }
        margensENumeros(origem, w);
        restauraRespostas(temSecaoAluno);
        w = elementoAtual();
        if (!w)
            continue;
        visibilidade(origem, w);
        if (!segue())
            return;
        ordem(w);
        if (!segue())
            return;
        if (formLoad)
            botaoSomKandrilo();
    }
    if (formLoad)
        OrdenaZObjetosTela();
    if (!questao) {
        // The scroll boxes last, over what they hold.
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
            if (rs.text("NomeObjeto") != u"ScrollBox1")
                continue;
            ObtemObjetoTela(QStringLiteral("ScrollBox1"));
            estadoCorrecao.intIndiceObjeto = rs.intValue("IndiceObjeto");
            QWidget* w = elementoAtual();
            if (!w)
                continue;
            mostraSombraDaLinha();
            visibilidade(origem, w);
            w->raise();
            if (!segue())
                return;
            if (navegacao)
                botaoSomKandrilo();
        }
    }

    // 3. Frames and question numbers.
    for (int i = 1; i < EnunciadoQuestao.count(); ++i)
        OrdenaLinhasObjeto(QStringLiteral("EnunciadoQuestao"), i);
    for (int i = 1; i < EnunciadoQuestao.count(); ++i)
        if (FxRText* n = NumeroQuestao.at(i); n && n->Visible())
            n->raise();
    for (int i = 1; i <= m.contadores.intQtdTxtIlustrQuestao; ++i)
        OrdenaLinhasObjeto(QStringLiteral("TxtIlustrQuestao"), i);
    for (int i = 1; i <= m.contadores.intQtdImagemQuestao; ++i)
        OrdenaLinhasObjeto(QStringLiteral("ImagemQuestao"), i);

    // 4. Items, locked view and the words in use.
    const ContadoresTela& c = m.contadores;
    const QString modo = estadoCorrecao.strModoCorrecaoAtual;
    QList<bool> livre(c.intQtdDragDropOrigem + 1, true); // word-use marks, from 1
    if (modo == u"BP") {
        for (int f = 1; f <= c.intQtdConteudoResposta; ++f) {
            pel::ConteudoResposta* lacuna = ConteudoResposta.at(f);
            if (!lacuna)
                continue;
            for (int i = 1; i <= c.intQtdDragDropOrigem; ++i)
                if (pel::DragDropOrigem* d = DragDropOrigem.at(i);
                    d && d->Texto().compare(lacuna->Text(), Qt::CaseInsensitive) == 0) {
                    livre[i] = false;
                    break;
                }
            if (bloqueada && !lacuna->Corrigido())
                lacuna->setEnabled(false);
        }
    }
    for (int i = 1; i <= c.intQtdTracejado; ++i)
        if (pel::Tracejado* t = Tracejado.at(i)) {
            t->raise();
            if (bloqueada) {
                t->setEnabled(false);
                poe(t, "Corrigido", true);
            }
        }
    for (int i = 1; i <= c.intQtdDragDropOrigem; ++i) {
        pel::DragDropOrigem* d = DragDropOrigem.at(i);
        if (!d)
            continue;
        if (d->TipoSecao() == u"PT" || d->TipoSecao() == u"PL")
            break; // a timed test keeps its words as they are
        if (modo == u"BM") {
            poe(d, "Corrigido", true);
            d->show();
            continue;
        }
        if (modo == u"DD")
            d->raise();
        poe(d, "Corrigido", bloqueada || !livre[i]);
    }
    for (int i = 1; i <= c.intQtdTextoExercicio; ++i)
        if (FxRText* n = NumeroExercicio.at(i))
            n->repaint();
    auto repinta = [](ControlArray<FxRText>& numeros, int ate) {
        for (int i = 1; i <= ate; ++i)
            if (FxRText* n = numeros.at(i); n && !n->Caption().isEmpty())
                n->repaint();
    };
    repinta(NumeroBloco, c.intQtdEnunciadoBloco);
    repinta(NumeroDD, c.intQtdDragDropOrigem);
    repinta(NumeroME, estadoCorrecao.intQtdMultiplaEscolha);
    repinta(NumeroTrueFalse, c.intQtdTrueFalse);
    repinta(NumeroOrdOrigem, c.intQtdOrdenacaoOrigem);
    repinta(NumeroOrdSimples, c.intQtdOrdenacaoSimples);
    if (c.intQtdTrueFalse > 0)
        for (int i = 1; i < fxlblSom.count(); ++i)
            paraFrente(fxlblSom.at(i));
    for (int i = 1; i <= estadoCorrecao.intQtdMultiplaEscolha; ++i)
        if (pel::MultiplaEscolha* me = MultiplaEscolha.at(i)) {
            if (me->isVisible()) {
                me->hide();
                me->show();
            }
            if (bloqueada)
                poe(me, "Checked", true);
        }
    if (bloqueada) {
        for (int i = 1; i <= c.intQtdOrdenacaoSimples; ++i)
            if (QWidget* w = OrdenacaoSimples.at(i))
                poe(w, "Checked", true);
        for (int i = 1; i <= c.intQtdTrueFalse; ++i)
            if (QWidget* w = TrueFalse.at(i))
                poe(w, "Corrigido", true);
        for (int i = 1; i <= c.intQtdOrdenacaoOrigem; ++i)
            if (QWidget* w = OrdenacaoOrigem.at(i))
                poe(w, "Corrigido", true);
    }
    for (int i = 1; i < Check1.count(); ++i)
        if (ObjCheck* k = Check1.at(i); k && !k->Caption().isEmpty())
            k->raise();
    if (c.intQtdDragDropOrigem > 0) {
        for (int i = 1; i < LabelDD.count(); ++i)
            paraFrente(LabelDD.at(i));
        // Every word is done once each gap that takes a mark has its mark.
        bool todas = false;
        auto linhas = bd.dbLivro->OpenDynaset(
            QStringLiteral("SELECT IndiceObjeto FROM Objetos WHERE CodTela = ? AND NomeObjeto = 'ConteudoResposta'"
                           " AND Acerto <> 0"),
            {bd.intTelaAtual});
        for (; !linhas->Eof(); linhas->MoveNext()) {
            const ObjCheck* k = Check.at(linhas->intValue("IndiceObjeto"));
            if (!k || k->Caption().isEmpty()) {
                todas = false;
                break;
            }
            todas = true;
        }
        if (todas)
            for (int i = 1; i <= c.intQtdDragDropOrigem; ++i)
                if (QWidget* d = DragDropOrigem.at(i))
                    poe(d, "Corrigido", true);
    }
    if (c.intQtdTracejado > 0)
        for (int i = 1; i < fxlblSom.count(); ++i)
            if (FxLabel* l = fxlblSom.at(i)) {
                l->raise();
                l->repaint();
            }
    if (c.intQtdScrollBox > 0)
        if (ScrollBox* caixa = ScrollBox1.at(1))
            poe(caixa, "strPropScroll", m.strPosicaoScroll);
    if (!segue())
        return;
    for (int f = 1; f <= c.intQtdConteudoResposta; ++f) {
        pel::ConteudoResposta* lacuna = ConteudoResposta.at(f);
        if (!lacuna)
            continue;
        if (bloqueada) {
            lacuna->setEnabled(false);
        } else if (!lacuna->Text().isEmpty()) {
            RefreshObjetos();
            break;
        }
    }
    for (int i = 1; i <= c.intQtdTextoExercicio; ++i)
        if (ScrollBox1.count() > 1 && ScrollBox1[0]->SpreadCapturado(QStringLiteral("TextoExercicio"), qint16(i)) != 0)
            if (QWidget* t = TextoExercicio.at(i))
                t->lower();
    if (formLoad)
        AtualizaBarraExercicios();
    m.vetPosicaoDD.resize(std::max<qsizetype>(m.vetPosicaoDD.size(), c.intQtdDragDropOrigem + 1));
    for (int i = 1; i <= c.intQtdDragDropOrigem; ++i)
        if (pel::DragDropOrigem* d = DragDropOrigem.at(i))
            m.vetPosicaoDD[i] = {int(d->Left()), int(d->Top())};
    botaoSomKandrilo();

    // 5. Gap labels and the erase button.
    const QString tipoSecao = bd.rsSecoes->text("TipoSecao");
    const bool prova = tipoSecao == u"PT" || tipoSecao == u"PL";
    auto lacunaComTexto = [&] {
        for (int i = 1; i < ConteudoResposta.count(); ++i)
            if (pel::ConteudoResposta* l = ConteudoResposta.at(i);
                l && !l->Corrigido() && !trimBlanks(l->Text()).isEmpty())
                return true;
        return false;
    };
    if (modo == u"BP" || modo == u"DD") {
        for (int u = 1; u < fxLblLacuna.count(); ++u) {
            FxLabel* rotulo = fxLblLacuna.at(u);
            if (!rotulo)
                continue;
            rotulo->setCaption(QString());
            const pel::ConteudoResposta* lacuna = ConteudoResposta.at(u);
            const quint32 cor = lacuna ? lacuna->SelColor().toUInt() : 0;
            if (cor != 0x000000FFu && cor != 0x00008000u) {
                rotulo->raise();
                rotulo->show();
            } else {
                rotulo->hide();
            }
        }
        for (int i = 1; i <= c.intQtdDragDropOrigem; ++i) {
            pel::DragDropOrigem* d = DragDropOrigem.at(i);
            if (!d)
                continue;
            if (!d->Corrigido()) {
                d->ResetColor();
                break;
            }
            d->setForeColor(0x00808000u);
            d->setBackColor(0x00FFFFFFu);
        }
        if (!segue())
            return;
        if (!prova) {
            setToolbarButtonEnabled(2, false);
        } else if (blnProcessandoTecla()) {
            setToolbarButtonEnabled(2, false);
            setToolbarButtonEnabled(2, lacunaComTexto());
        }
    } else if (modo == u"EL") {
        setToolbarButtonEnabled(2, false);
        setToolbarButtonEnabled(2, lacunaComTexto());
    }

    // 6. Selection, virtual objects and marks.
    if (!segue())
        return;
    if (!bloqueada)
        SelecionaObjResposta();
    if (!questao)
        CarregaObjVirtuaisQuestao();
    ProximaOrigemNaoCorrigida();
    ColocaChecksTela();
    if (!segue())
        return;
    if (!questao)
        TrataObjetosAudio();
    if (!TelaCompleta(bd.intTelaAtual) || modo == u"MS")
        ZOrderLinhaCheck();
    blnLoadTelaFlag = false;
    estadoCorrecao.blnExibindoGabarito = false;
    fxLblAtv->setCaption(atividade + QStringLiteral(" - ") + bd.rsQuestoes->text("CodQuestao") + QStringLiteral("/") +
                         QString::number(intUltimaQuestao));

    // 7. Audio lists, activity log and message: only while the player is the screen shown.
    if (g.strFormAtivo != formAtivo() && !SSBAvancando())
        return;
    imgFundo_->lower();
    if (!prova && g.blnAudioLigado)
        CarregaVetAudTxt();
    else
        setToolbarButtonEnabled(6, false);
    if (!g.blnAudioLigado) {
        setToolbarButtonEnabled(7, false);
    } else if (!questao) {
        if (!prova && !TemExToCheck())
            CarregaVetAudResp();
        else
            setToolbarButtonEnabled(7, false);
    }
    if (m.blnPalavrasFIAberta)
        FechaPalavrasFI();
    if (!bloqueada) {
        QString nomeSecao = bd.rsSecoes->text("NomeSecao");
        if (nomeSecao.isEmpty())
            nomeSecao = QStringLiteral(" ");
        pel::RegistraAtividade(app_, qint16(bd.rsSecoes->intValue("CodLicao")), QStringLiteral("EX"),
                               qint16(bd.rsSecoes->intValue("CodSecao")), tipoSecao, nomeSecao,
                               qint16(bd.rsQuestoes->intValue("CodQuestao")), bd.intTelaAtual, 0, 0);
    }
    ExibeMsgCorrecao();
    SliderEQ->show();
    SliderEQ->raise();
    MontaSliderEQDisable();
}

// ---------------------------------------------------------------- resets and take-down

void frmExercicios::zeraContadores(bool nivelQuestao)
{
    ContadoresTela& c = m.contadores;
    const ContadoresTela guardados = c;
    c = ContadoresTela{};
    estadoCorrecao.intQtdMultiplaEscolha = 0;
    if (!nivelQuestao) {
        c.intQtdEnunciadoQuestao = guardados.intQtdEnunciadoQuestao;
        c.intQtdTxtIlustrQuestao = guardados.intQtdTxtIlustrQuestao;
        c.intQtdImagemQuestao = guardados.intQtdImagemQuestao;
        c.intQtdSombra = guardados.intQtdSombra;
    }
}

// What both resets clear: the screen's tables, the correction's running state and the counters
// (those of the question level only with pblnQuestao).
void frmExercicios::reiniciaTela(bool pblnQuestao)
{
    m.nExerc = 0;
    for (int i = 2; i <= 10; ++i)
        strTextoOpcao[i] = QStringLiteral(" ");
    for (int i = 1; i <= m.contadores.intQtdDragDropOrigem && i < m.vetPosicaoDD.size(); ++i)
        m.vetPosicaoDD[i] = {0, 0};
    estadoCorrecao.intDDSelecionado = 0;
    zeraContadores(pblnQuestao);
    m.vetLabelsDD = {};
    m.vetStatusCorrecao = {};
    estadoCorrecao.strModoCorrecaoAtual.clear();
    AllAnswersChecked = true;
    CheckAgain = false;
    blnTelaNova = true;
    blnSaindoParaMenu = false;
    CameFrom.clear();
    estadoCorrecao.Aborted = false;
    estadoCorrecao.Corrigindo = false;
    CorrigiuTrac = false;
    blnArrastoIniciado = false;
    m.vetOrigemCorrigida = {false};
    if (blnLoadExercicio)
        intContLblSom = 0;
    blnAudioRespostaTocando = false;
    if (clsCorrecao)
        clsCorrecao->intNumChances = 0;
    estadoCorrecao.blnNaoColocaFoco = false;
}

void frmExercicios::InitVarTela()
{
    reiniciaTela(false);
    TempClickBarra = 0;
    estadoCorrecao.OldPreenchido = false;
    vetAudiosResposta = {QString()};
    frmSliderEQ->setTag(QString());
}

void frmExercicios::InitVar()
{
    reiniciaTela(true);
    DontUpdateCameFrom = false;
    estadoCorrecao.blnCorrigindo = false;
    blnSliderEQ = false;
    m.blnErroTotal = false;
    m.blnCorrigiuLacuna = false;
    if (MudouSecao)
        m.blnTocaEnunciado = true;
    MediaStop();
    m.blnPosicaoSliderGuardada = false;
    m.blnAudioPausado = false;
    ColocaMsg(QString(), false);
    if (app_.bd.rsSecoes && temLinha(app_.bd.rsSecoes.get()) && app_.bd.rsSecoes->text("TipoSecao") == u"FI") {
        // An "FI" section keeps its answer-audio list.
    } else {
        vetAudiosResposta = {QString()};
    }
}

void frmExercicios::LimparTela(const QString&)
{
    db::Recordset& rs = *app_.bd.rsObjetos;
    ctlModoEscrita->hide();
    setToolbarButtonEnabled(17, false);

    const QString nome = rs.text("NomeObjeto");
    const int i = rs.intValue("IndiceObjeto");
    static const std::map<QString, QString> numeros = {
        {"EnunciadoBloco", "NumeroBloco"},     {"TextoExercicio", "NumeroExercicio"},
        {"TrueFalse", "NumeroTrueFalse"},      {"OrdenacaoOrigem", "NumeroOrdOrigem"},
        {"DragDropOrigem", "NumeroDD"},        {"OrdenacaoSimples", "NumeroOrdSimples"},
        {"MultiplaEscolha", "NumeroME"}};
    static const QStringList sozinhos = {"ImagemBloco",     "TxtIlustrBloco", "ImagemExercicio",
                                         "TxtIlustrExercicio", "OrdenacaoDestino", "Linha"};
    if (const auto it = numeros.find(nome); it != numeros.end()) {
        descarrega(nome, i);
        descarrega(it->second, i);
    } else if (sozinhos.contains(nome)) {
        descarrega(nome, i);
    } else if (nome == u"ConteudoResposta") {
        ConteudoResposta.Unload(i);
        if (fxLblLacuna.count() > 1)
            fxLblLacuna.Unload(i);
        if (rs.boolValue("Acerto"))
            Check.Unload(i);
    } else if (nome == u"Tracejado") {
        Tracejado[i]->UnSet();
        Tracejado.Unload(i);
        if (rs.boolValue("Acerto"))
            Check1.Unload(i);
    } else if (nome == u"ScrollBox1") {
        ScrollBox1[0]->DecreaseFormScrollNum();
        ScrollBox1[i]->ReleaseControls();
        ScrollBox1[i]->EsvaziaVetor();
        ScrollBox1.Unload(i);
    }

    if (rs.boolValue("Sombra") && !ehNivelQuestao(nome)) {
        const QString indice = QString::number(i);
        for (int k = 1; k <= kMaxSombras; ++k) {
            EntradaSombra& e = m.vetSombras[k];
            if (e.NomeObjeto == nome && e.IndiceObjeto == indice) {
                Sombra.Unload(k);
                --m.contadores.intQtdSombra;
                e = {};
                break;
            }
        }
    }

    for (int k = 1; k <= intContLblSom; ++k)
        if (fxlblSom.exists(k))
            fxlblSom.Unload(k);
    for (int k = 1; k <= intQtdObjetoVirtual; ++k)
        if (ObjetoVirtual.exists(k))
            ObjetoVirtual.Unload(k);
    intContLblSom = 0;
    intQtdObjetoVirtual = 0;
}

void frmExercicios::LimparObjetosQuestao()
{
    if (!MudouQuestao)
        return;
    for (int i = EnunciadoQuestao.UBound(); i >= 1; --i) {
        if (EnunciadoQuestao.exists(i))
            EnunciadoQuestao.Unload(i);
        if (NumeroQuestao.exists(i))
            NumeroQuestao.Unload(i);
    }
    for (int i = TxtIlustrQuestao.UBound(); i >= 1; --i)
        if (TxtIlustrQuestao.exists(i))
            TxtIlustrQuestao.Unload(i);
    for (int i = ImagemQuestao.UBound(); i >= 1; --i)
        if (ImagemQuestao.exists(i))
            ImagemQuestao.Unload(i);
    m.contadores.intQtdEnunciadoQuestao = 0;
    m.contadores.intQtdTxtIlustrQuestao = 0;
    m.contadores.intQtdImagemQuestao = 0;
    for (int k = 1; k <= kMaxSombras; ++k) {
        EntradaSombra& e = m.vetSombras[k];
        if (e.NomeObjeto.isEmpty() || e.IndiceObjeto.isEmpty() || !ehNivelQuestao(e.NomeObjeto))
            continue;
        // An entry whose shadow is already gone (340) is passed over.
        if (Sombra.exists(k))
            Sombra.Unload(k);
        e = {};
    }
}

// ---------------------------------------------------------------- host services

QString frmExercicios::strFormAtivo() const
{
    return app_.geral.strFormAtivo;
}
OleColor frmExercicios::screenForeColor() const
{
    return fromQColor(palette().color(QPalette::WindowText));
}
void frmExercicios::setNavegacaoAtiva(bool running)
{
    estadoCorrecao.blnNavegacaoAtiva = running;
}
void frmExercicios::stopSharedPlayer()
{
    MediaStop();
}
void frmExercicios::MontaSliderEQDisable()
{
    for (int b : {18, 19, 20})
        setToolbarButtonEnabled(b, false);
    SliderEQ->setEnabled(false);
    MontaSliderEQ();
    AtualizaBarraExercicios();
    tmrSliderEQ.setEnabled(false);
}
void frmExercicios::TocaAudio(const QString&) {}
void frmExercicios::clickPendingToolbarButton() {}

int frmExercicios::arrayCount(const QString& arrayName) const
{
    const ControlArrayBase* c = colecao(arrayName);
    return c ? c->count() : 0;
}
QWidget* frmExercicios::arrayElement(const QString& arrayName, int index) const
{
    const ControlArrayBase* c = colecao(arrayName);
    return c ? c->element(index) : nullptr;
}
QString frmExercicios::numberLabelCaption(int index) const
{
    const FxRText* r = NumeroME.at(index);
    return r ? r->Caption() : QString();
}
bool frmExercicios::numberLabelVisible(int index) const
{
    const FxRText* r = NumeroME.at(index);
    return r && r->Visible();
}
void frmExercicios::setNumberLabelColor(int index, OleColor color)
{
    if (FxRText* r = NumeroME.at(index))
        r->setForeColor(color);
}

void frmExercicios::InterrompeAudio() {}
bool frmExercicios::toolbarButtonEnabled(int index) const
{
    const FxLabel* b = ButtonBarraExercicios.at(index);
    return b && b->isEnabled();
}
void frmExercicios::stopSliderTimer()
{
    tmrSliderEQ.setEnabled(false);
}
void frmExercicios::disableSliderEQ()
{
    SliderEQ->setEnabled(false);
}
void frmExercicios::clearTeclaCorrecao() {}
void frmExercicios::focusPlayerButton()
{
    focusPlayerCommand1();
}
QString frmExercicios::currentSectionKind() const
{
    const auto& rs = app_.bd.rsSecoes;
    return rs && temLinha(rs.get()) ? rs->text("TipoSecao") : QString();
}

QString frmExercicios::studentName() const
{
    const auto& rs = app_.bd.rsIdentificacaoAluno;
    return rs && temLinha(rs.get()) ? rs->text("NomeAluno") : QString();
}
int frmExercicios::recordedOptionNumber() const
{
    return 0;
}
void frmExercicios::focusPlayerCommand1()
{
    if (Command1->isEnabled() && isVisible())
        Command1->setFocus();
}
void frmExercicios::SetFocusObj() {}

bool frmExercicios::TodasOpVisiveis() const
{
    for (int i = 1; i < DragDropOrigem.count(); ++i)
        if (const auto* w = DragDropOrigem.at(i); w && !w->Visible())
            return false;
    return true;
}
qint16 frmExercicios::SpreadCapturado(const QString& nome, int indice) const
{
    return ScrollBox1[0]->SpreadCapturado(nome, qint16(indice));
}

void frmExercicios::setToolbarButtonEnabled(int button, bool enabled)
{
    if (FxLabel* b = ButtonBarraExercicios.at(button))
        b->setEnabled(enabled);
}

void frmExercicios::GravarObjetosImp(qint16 CodPagObj, const QString& NomeObjImp, qint16 IndiceObjImp)
{
    pel::GravarObjetosImp(app_, CodPagObj, NomeObjImp, IndiceObjImp);
}

} // namespace pel
