// The exercise player's construction: its fixed controls and the load that builds a section's
// current screen.
#include "player/frmExercicios.h"
#include "player/AudioExercicio.h"

#include "player/LinhasObjetos.h"
#include "base/Twips.h"
#include "base/Wait.h"
#include "core/App.h"
#include "core/WindowUtilities.h"
#include "correction/Correcao.h"
#include "player/MenuJogador.h"
#include "player/PrimeiraPassagem.h"
#include "player/SonsCorrecao.h"
#include "player/SondaJogador.h"
#include "player/VigiaInvariantes.h"
#include "platform/Instance.h"
#include "platform/Shutdown.h"
#include "scoreboard/ModCaminhos.h"
#include "scoreboard/ModSSB.h"
#include "scoreboard/frmSSB.h"
#include "widgets/RichLabel.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEvent>
#include <QScopeGuard>
#include <QToolTip>

namespace pel {

using namespace linhas;

// ---------------------------------------------------------------- construction

frmExercicios::frmExercicios() : frmExercicios(App::current(), App::current().abertura)
{
    Form_Load();
}

frmExercicios::frmExercicios(App& app, AberturaSecao& abertura, QWidget* parent)
    : QWidget(parent),
      focoDesligado(*this, app.mensagem.blnMensagemAberta),
      pontuacao(app, estadoCorrecao, telas,
                {[this] { return telas.blnRefazErro(); }, [this](const QString& texto) { ColocaMsg(texto, false); },
                 [this] { setToolbarButtonEnabled(14, EnablePrint()); }}),
      // The clock keeps its state in the run's opening state, where the board and the menu read it.
      relogio(app, app.abertura, *this, [this] { return clsCorrecao ? int(clsCorrecao->VerificaPontosSecao()) : 0; }),
      objetosVirtuais(app.bd, objetos,
                      {[this](const QString& nome, QWidget* rotulo) { ligaEventosItem(nome, rotulo); },
                       [this](const QString& nome, int indice, const QString& audio) {
                           sons_->CarregaSomObjeto(nome, indice, audio, false, false);
                       }}),
      respostasGuardadas(app, estadoCorrecao, objetos, telas, clsCorrecao, *this),
      borracha(app.bd),
      aparencia(app.bd, estadoCorrecao, objetos, clsCorrecao),
      entrada(app.bd.intTelaAtual, [this](pel::ConteudoResposta& caixa) { gravaLacunaDigitada(caixa); }),
      app_(app), abertura_(abertura)
{
    construirControles();
    objetos.registra(ImageButtonExercicios);
    objetos.registra(ButtonBarraExercicios);
    vigiaBarra = new VigiaBarra(*this);
    ligaTimersServicos();
    ligaAudio();
    registraSondaJogador({this, &ButtonBarraExercicios, &objetos, &estadoCorrecao, &telas, &m, audio_, &barra,
                          [this] { return telas.blnRefazErro(); }, [this] { return telas.blnModoVisualizacao(); },
                          [this] { return blnLoadTela(); }, [this] { return blnNavegando(); },
                          [this] { return blnSaindoParaMenu(); }});
    if (VigiaInvariantes::modo() != VigiaInvariantes::Modo::Desligado)
        new VigiaInvariantes({this, [this] { return livreParaConferir(); }, [this] { return invariantesQuebradas(); },
                              [this] { return lugarDoAluno(); }},
                             this);
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget* antes, QWidget* agora) { focoDesligado.guardaFocoDesligado(antes, agora); });
}

frmExercicios::~frmExercicios()
{
    // The toolbar's watcher goes first: the controls it watches send events while they go.
    delete vigiaBarra;
    esqueceJogadorSSB();
}

void frmExercicios::construirControles()
{
    // The player draws its own title and buttons: no frame of the desktop's beside them.
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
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
    // The line spans the title strip, over the minimise and writing-mode buttons: the pointer
    // goes through it to the background, whose hot spots bring those buttons up to be clicked.
    fxLblAtv->setAttribute(Qt::WA_TransparentForMouseEvents);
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
    // The section's score panel on the right, hidden until the score is shown.
    fxlblPtsSecao = rotulo(10020, 720, 1665, 855);
    fxlblTotPtsSec = rotulo(10170, 1590, 1425, 345);
    fxlblPerc = rotulo(10050, 1980, 1665, 645);
    fxlblTotPerc = rotulo(10410, 2640, 975, 375);
    pontuacao.ligaRotulos(fxlblPtsSecao, fxlblTotPtsSec, fxlblPerc, fxlblTotPerc);
    for (FxLabel* l : {fxlblPtsSecao, fxlblTotPtsSec, fxlblPerc, fxlblTotPerc})
        l->hide();
    // The floating audio panel, over the screen's bottom right until the student drags it by its
    // grip: the grip, then pictures like play, pause and stop.
    frmSliderEQ = imagem(7200, 6600, 2220, 315);
    frmSliderEQ->hide();
    takesPointer(frmSliderEQ);
    const QRect botoesPainel[] = {{60, 15, 270, 270}, {510, 75, 210, 165}, {795, 75, 255, 165}, {1125, 75, 210, 165}};
    for (size_t i = 0; i < fxSldEQBtn.size(); ++i) {
        auto* botao = new FxImage(frmSliderEQ);
        const QRect& r = botoesPainel[i];
        botao->Move(r.x(), r.y(), r.width(), r.height());
        takesPointer(botao);
        fxSldEQBtn[i] = botao;
    }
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
    // Only a click handler for the leave commands: never in the Tab cycle, which goes round the
    // screen's answer boxes instead of stopping on a button out of sight.
    Fechar->setFocusPolicy(Qt::NoFocus);
    Organize = new QPushButton(this);
    Organize->hide();

    // The toolbar's 23 pictures and state labels are there from the start; the state labels are
    // never shown.
    for (int i = 1; i <= 22; ++i) {
        ImageButtonExercicios.Load(i);
        ButtonBarraExercicios.Load(i);
    }
    // Their pictures and places come with the toolbar's own routine (CarregaFigurasBarra). The
    // writing-mode button waits, with its indicator, for a gap that takes the focus.
    setToolbarButtonEnabled(17, false);

    // Timers: their intervals, all off.
    const std::pair<Timer*, int> timers[] = {{&tmrColocaFoco, 250},
                                             {&tmrMsgEst, 2000},    {&tmrAlt, 300},        {&Timer1, 200}};
    for (const auto& [timer, interval] : timers) {
        timer->setEnabled(false);
        timer->setInterval(interval);
    }
    connect(&Timer1, &Timer::tick, this, &frmExercicios::Timer1_Timer);
}

// ---------------------------------------------------------------- the load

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
    registraJogadorSSB();
    Command1->setFocusPolicy(Qt::ClickFocus);
    for (int botao : {18, 19, 20})
        TrataBtnEQ(false, botao);
    SliderEQ->setEnabledFlag(false);
    MontaSliderEQ();
    SliderEQ->raise();
    // Until the load is done the window is hidden yet holds its screen: the menu's sweep of a
    // left-over player must not take it then.
    emCarga_ = true;
    QPointer<frmExercicios> carregando(this);
    const auto fimCarga = qScopeGuard([&] {
        if (carregando)
            emCarga_ = false;
    });
    m.blnTelaRecemCarregada = true;
    m.blnCorrigiuLacuna = false;
    if (anotherInstanceRunning(QStringLiteral("Pelmarin")))
        endProgram();
    estadoCorrecao.sngPtsSecao = 0;
    intLicaoTitulo = 0;
    intSecaoTitulo = 0;
    if (g.blnSSBAtivo)
        return;

    clsCorrecao = std::make_unique<Correcao>(app_, *this);
    objetosVirtuais.DescarregaObjetosVirtuais();
    objetos.fxlblSom[0]->setCaption(QString());
    objetos.ObjetoVirtual[0]->setCaption(QString());
    telas.MapeiaTelasQuestoes(bd.rsSecoes->value("CodLicao"), bd.rsSecoes->value("CodSecao"),
                        bd.rsSecoes->value("TipoSecao"));
    // Background picture, tooltips, toolbar and cover pictures: the toolbar's own routine.
    CarregaFigurasBarra();
    if (g.blnPlacaSom)
        g.blnAudioLigado = EnableSom();
    if (g.strProjeto != u"Kandrilo")
        Image1->hide();
    CentralizaForm(this, 0);
    g.strFormAtivo = formAtivo();
    objetos.ScrollBox1[0]->AuthorMode = false;
    PathImagemLivroEx = g.PathConteudo + QStringLiteral("\\IMAGEM\\LIVRO\\");

    const QVariantList secao = chave(*bd.rsSecoes, 3);
    bool temSecaoAluno = busca(*bd.rsSecoesAluno, "PrimaryKey", secao);
    const qint16 telaAbertura = bd.intTelaAtual;
    telas.aplicaRefazErro(abertura_.blnEscolheuRefazErro, temSecaoAluno);

    aplicaCorTela();

    InitVar();

    if (abertura_.blnRetomandoAtividade) {
        const QString tipo = bd.rsSecoes->text("TipoSecao");
        abertura_.MenuAtual = tipo == u"PL" || tipo == u"PM" ? QStringLiteral("Licoes") : QStringLiteral("Secoes");
        if (tipo == u"IP") {
            // The questions the student passed on the way to the logged screen: the way back
            // and the score follow them.
            passos.blnRecalculaCaminho() = true;
            ModCaminhos(app_).PercorreCaminhos(estadoCorrecao.vetQuestoesIP, passos.blnRecalculaCaminho());
        }
        const int q = bd.rsQuestoes->intValue("CodQuestao");
        const int primeira = q >= 0 && q < telas.vetPrimeiraTelaQuestao().size() ? telas.vetPrimeiraTelaQuestao()[q] : 0;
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

    tomaQuestaoAtual();
    AvancaSSB = false;
    GoToSSB = false;
    aparencia.setBlnTelaNova(false);
    clsCorrecao->CheckNumberDD = 0;

    busca(*bd.rsLicoes, "PrimaryKey", {telas.intLicaoAtual()});
    if (!bd.rsSecoesAluno->Eof())
        busca(*bd.rsSecoesAluno, "PrimaryKey", secao);
    telas.setNExerc(0);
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

    telas.setIntPrimeiraTela(CarregaTelasQuestoes());
    telas.guardaUltimaQuestao();
    VisibleOn(QStringLiteral("FormLoad"));
    audio().MontaSliderEQDisable();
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
        telas.setIntPrimeiraTela(telaAbertura);
    }

    concluiCarga(false);
    AjustaLinhaMensagem();
    MostraVersaoBeta(this);
    ArmaDescargaMenu();
}

// The end of the load, which the rebuild for the score board repeats: what a screen without
// items allows, the eraser, the tab order, the special-character and first-passage buttons, and
// the statement's audio bar. The rebuild keeps the bar enabled.
void frmExercicios::concluiCarga(bool reconstrucao)
{
    ModBD& bd = app_.bd;
    ModGeral& g = app_.geral;
    const QString tipoSecao = bd.rsSecoes->text("TipoSecao");
    const bool provaOuLivre = tipoSecao == u"PT" || tipoSecao == u"PL";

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
                estadoCorrecao.QuestaoDesvio = qint16(bd.rsOpcoes->intValue("Caminho"));
        }
    }

    // The score board keeps each section code's figures between showings, whichever lesson they
    // came from: the next board after a load recomputes every row.
    ModSSB& ssb = moduloSSB(app_);
    ssb.intSecaoTabela = telas.intSecaoAtual();
    ssb.blnRecalculaTabela = true;
    LimitaCursor(0, 0, 0, 0, formAtivo());
    setToolbarButtonEnabled(2, provaOuLivre && VerifyConteudo());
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
    estadoCorrecao.TempClickBarra = false;
    if (audio_->blnSliderEQ) {
        frmSliderEQ->lower();
        frmSliderEQ->repaint();
        if (!reconstrucao)
            SliderEQ->setEnabledFlag(false);
        MontaSliderEQ();
    }
}

void tomaPrimeiraPassagem(AberturaSecao& abertura, const QString& tipoSecao, bool temSecaoAluno)
{
    abertura.blnPrimeiraPassagem = (tipoSecao == u"FI" || tipoSecao == u"IP") && !temSecaoAluno;
}

void frmExercicios::descarregaTela(const QString& BotaoClicado)
{
    for (db::Recordset& rs = *app_.bd.rsObjetos; !rs.Eof(); rs.MoveNext())
        LimparTela(BotaoClicado);
    LimparObjetosQuestao();
    objetos.ScrollBox1.UnloadAll();
    objetos.LabelDD.UnloadAll();
}

void frmExercicios::ExecutaFormLoad(qint16& pintTelaAnt)
{
    ModBD& bd = app_.bd;
    ModGeral& g = app_.geral;

    // The screen shown before goes, with what its canvases held.
    const qint16 atual = bd.intTelaAtual;
    passos.setMudouQuestao(true);
    desmontaTela(pintTelaAnt);
    estadoCorrecao.vetQuestoesIP = {0};
    bd.intTelaAtual = atual;

    m.blnTelaRecemCarregada = true;
    m.blnCorrigiuLacuna = false;
    estadoCorrecao.sngPtsSecao = 0;
    intLicaoTitulo = 0;
    intSecaoTitulo = 0;
    objetosVirtuais.DescarregaObjetosVirtuais();
    telas.MapeiaTelasQuestoes(bd.rsSecoes->value("CodLicao"), bd.rsSecoes->value("CodSecao"),
                        bd.rsSecoes->value("TipoSecao"));
    if (g.blnPlacaSom)
        g.blnAudioLigado = true;
    if (g.strProjeto != u"Kandrilo")
        Image1->hide();

    const QVariantList secao = chave(*bd.rsSecoes, 3);
    const bool temSecaoAluno = busca(*bd.rsSecoesAluno, "PrimaryKey", secao);
    const QString tipoSecao = bd.rsSecoes->text("TipoSecao");
    tomaPrimeiraPassagem(abertura_, tipoSecao, temSecaoAluno);
    const qint16 telaAbertura = bd.intTelaAtual;
    telas.aplicaRefazErro(abertura_.blnEscolheuRefazErro, temSecaoAluno);
    // The section opens as a new window opens it: the question left, if it was only to be
    // looked at, says nothing of this section's.
    telas.setBlnModoVisualizacao(false);
    aplicaCorTela();
    InitVar();
    carregaTela(bd.intTelaAtual, false);
    tomaQuestaoAtual();
    AvancaSSB = false;
    GoToSSB = false;
    aparencia.setBlnTelaNova(false);
    if (clsCorrecao)
        clsCorrecao->CheckNumberDD = 0;
    busca(*bd.rsLicoes, "PrimaryKey", {telas.intLicaoAtual()});
    if (!bd.rsSecoesAluno->Eof())
        busca(*bd.rsSecoesAluno, "PrimaryKey", secao);
    telas.setNExerc(0);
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
    telas.setIntPrimeiraTela(CarregaTelasQuestoes());
    telas.guardaUltimaQuestao();
    VisibleOn(QStringLiteral("FormLoad"));
    SliderEQ->show();
    SliderEQ->raise();
    EnableButtons();
    setToolbarButtonEnabled(1, false);
    setToolbarButtonEnabled(3, false);
    RegistraAtividade();
    telas.setIntPrimeiraTela(telaAbertura);
    concluiCarga(true);
    MostraVersaoBeta(this);
}

// A hidden copy of the player left from before still holds its screen: the menu's sweep unloads it.
void frmExercicios::ArmaDescargaMenu()
{
    if (auto* menu = dynamic_cast<MenuJogador*>(app_.forms.find(QStringLiteral("frmMenu"))))
        menu->IniciaDescargaExercicios();
}

// ---------------------------------------------------------------- window events

int frmExercicios::topoBarraExercicios() const
{
    // The toolbar's row starts where the bottom cover picture lies, shown or not.
    return pixelsToTwips(fxImgTampao->y());
}

int frmExercicios::topoBotoesBarra() const
{
    int topo = fxImgTampao->y();
    for (int i = 0; i <= ImageButtonExercicios.UBound(); ++i)
        if (const FxImage* botao = ImageButtonExercicios.exists(i) ? ImageButtonExercicios.at(i) : nullptr;
            botao && botao->isVisible())
            topo = std::min(topo, botao->y());
    return pixelsToTwips(topo);
}

void frmExercicios::closeEvent(QCloseEvent* event)
{
    // The desktop's close leaves as the menu button does, so that the section is left as it
    // always is (its state decided, a timed test's time stored, the menu's icons redrawn), never
    // by a plain hide that would leave the program with no window on screen. While a box is up,
    // the score board covers the screen or the menu button is off, the student answers that first.
    event->ignore();
    if (!isVisible() || !isEnabled() || app_.geral.blnSSBAtivo || descargaPedida_ || !toolbarButtonEnabled(13))
        return;
    descargaPedida_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            QPointer<frmExercicios> vivo(this);
            ImageButtonExercicios_Click(13);
            // A leave that stopped on the way (a key to show first) may be asked for again.
            if (vivo)
                descargaPedida_ = false;
        },
        Qt::QueuedConnection);
}

void frmExercicios::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange)
        Form_Resize();
    else if (event->type() == QEvent::EnabledChange && isEnabled())
        focoDesligado.devolveFocoDesligado();
}

void frmExercicios::Form_Resize()
{
    if (isMinimized()) {
        app_.geral.strTituloJanela = QStringLiteral("KELU VELM 5.0");
        setWindowTitle(app_.geral.strTituloJanela);
        DoEvents();
        return;
    }
    if (!windowTitle().isEmpty())
        setWindowTitle(QString());
    CentralizaForm(this, 1);
    if (isMaximized() || isFullScreen())
        return;
    if (redimensionamentos_ > 3) {
        redimensionamentos_ = 0;
        if (!m.blnTelaRecemCarregada) {
            m.blnTelaRecemCarregada = true;
            Timer1.setInterval(10);
            Timer1.setEnabled(true);
        }
        AtualizaBarraExercicios();
    } else {
        ++redimensionamentos_;
    }
}

// Its tick only ends it.
void frmExercicios::Timer1_Timer()
{
    Timer1.setEnabled(false);
}

void frmExercicios::mousePressEvent(QMouseEvent* event)
{
    // A click on the empty background stops the sound that plays.
    audio_->InterrompeAudio();
    QWidget::mousePressEvent(event);
}

void frmExercicios::Form_Unload()
{
    ModGeral& g = app_.geral;
    QToolTip::hideText();
    for (EntradaSombra& sombra : objetos.vetSombras)
        sombra = {};
    if (app_.mensagem.blnMensagemAberta)
        app_.forms.unload(QStringLiteral("frmMensagem"));
    ObtemObjetoTela(QString());
    app_.forms.unload(QStringLiteral("frmPalavrasFI"));
    // A board standing over this player answers through it: it goes with it, however the player
    // is left, rather than stay up with buttons that reach no one.
    if (app_.forms.find<frmSSB>() && !moduloSSB(app_).blnExerciciosFechados) {
        app_.forms.unload(frmSSB::formName());
        g.blnSSBAtivo = false;
    }
    Timer1.setEnabled(false);
    estadoCorrecao.blnNavegacaoAtiva = false;
    // The pointer may still be held to this window from its load or a drag.
    pel::LiberaCursor();
    if (QWidget* menu = app_.forms.find(QStringLiteral("frmMenu"))) {
        // The section's opening switched the menu off; it comes back ready for the next choice.
        if (auto* menuJogador = dynamic_cast<MenuJogador*>(menu))
            menuJogador->HabilitaJanelasMenu(true);
        menu->show();
        menu->raise();
        menu->activateWindow();
    }
    g.strFormAtivo = QStringLiteral("FrmMenu");
    qInfo().noquote() << "player: the exercise window is unloaded; the lesson menu comes back";
    app_.forms.unload(formName());
    ArmaDescargaMenu();
}

} // namespace pel
