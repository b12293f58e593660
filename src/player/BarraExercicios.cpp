// The exercise player's toolbar pictures and status line: the button table, the pictures the
// load reads, the redraw of every button from its state label, the activity title, the message
// line, the writing-mode indicator and the free-answer rule. The commands are DespachoBarra.cpp's.
#include "player/BarraExercicios.h"

#include "base/Colors.h"
#include "base/Error.h"
#include "base/Text.h"
#include "base/Wait.h"
#include "core/App.h"
#include "database/Database.h"
#include "platform/Paths.h"
#include "platform/Pointer.h"
#include "player/AudioExercicio.h"
#include "player/EmpilhamentoBarra.h"
#include "player/LeituraJogador.h"
#include "player/MensagemGuardada.h"
#include "player/frmExercicios.h"
#include "widgets/PictureFile.h"

#include <QDebug>
#include <QPointer>

namespace pel {

namespace {

// Runs one step of the redraw: error 91 (an object not set) lets the redraw go on, any other
// error ends it.
template <class F>
bool passo(F&& f)
{
    try {
        f();
        return true;
    } catch (const Error& e) {
        return e.number() == 91;
    }
}

} // namespace

const std::array<BotaoBarra, kBotoesBarra>& tabelaBotoesBarra()
{
    static const std::array<BotaoBarra, kBotoesBarra> tabela = {{
        {"VFI", 2220, 7005, 825, 840},   {"Ant", 3165, 7005, 1050, 840},  {"Bor", 4200, 7005, 720, 840},
        {"Chk", 4905, 7005, 720, 840},   {"Prx", 5610, 7005, 1020, 840},  {"AudOn", 6750, 7005, 780, 840},
        {"AudTx", 7575, 7005, 780, 840}, {"AudRe", 8385, 7005, 780, 840}, {"Hlp", 10185, 3255, 1440, 600},
        {"RTS", 10185, 3960, 1440, 600}, {"PNF", 10185, 4560, 1440, 600}, {"RIS", 10185, 5130, 1440, 600},
        {"SSB", 10185, 5850, 1440, 600}, {"Mnu", 10185, 6450, 1440, 600}, {"Imp", 10185, 7200, 1440, 600},
        {"Mnz", 11220, 0, 360, 300},     {"SaiX", 11580, 0, 360, 300},    {"MEC", 7845, 0, 405, 495},
        {"Pla", 6915, 7830, 255, 210},   {"Pse", 7320, 7830, 255, 210},   {"Stp", 7740, 7830, 255, 210},
        {"Itr", 570, 7005, 825, 840},    {"Ecm", 1395, 7005, 825, 840},
    }};
    return tabela;
}

int mensagemDicaBotao(int botao, const QString& strIdiomaLivro, bool blnLivroTemFI)
{
    static const int numeros[kBotoesBarra] = {0,   147, 150, 151, 153, 154, 199, 200, 140, 155, 148, 157,
                                              149, 152, 141, 145, 144, 203, 161, 162, 163, 0,   0};
    if (botao < 0 || botao >= kBotoesBarra)
        return 0;
    if (botao == 0)
        return blnLivroTemFI ? (strIdiomaLivro == u"ING" ? 158 : 210) : 0;
    if (botao == 21 || botao == 22)
        return strIdiomaLivro == u"ESP" ? 143 + botao : 0; // 164 and 165
    return numeros[botao];
}

void ponteiroFigura(QWidget* figura, int estilo)
{
    if (!figura)
        return;
    if (auto* controle = qobject_cast<FxControl*>(figura))
        controle->setMousePointer(estilo);
    else
        figura->setProperty("MousePointer", estilo);
    // The picture control's own pointer is a pointing hand.
    setCursorShape(figura, estilo == 99 ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void poeFigura(FxImage* figura, const QString& arquivo)
{
    if (!figura || figura->Picture() == arquivo)
        return;
    try {
        figura->setPicture(arquivo);
    } catch (const Error& e) {
        qWarning().noquote() << "toolbar picture not shown:" << arquivo << e.what();
        figura->setPicture(QString());
    }
}

void poeFigura(FxImage* figura, const FiguraLista& lida)
{
    if (!figura || figura->Picture() == lida.arquivo)
        return;
    // A picture the list could not read is tried again, and reported, as any other file.
    if (lida.imagem.isNull())
        poeFigura(figura, lida.arquivo);
    else
        figura->setPicture(lida.arquivo, lida.imagem);
}

void ListaImagens::preenche(const QStringList& arquivos)
{
    figuras.clear();
    for (const QString& arquivo : arquivos) {
        QPixmap imagem;
        try {
            imagem = loadPictureFile(arquivo);
        } catch (const Error&) {
            // Left empty: showing it reports the file.
        }
        figuras.append({arquivo, imagem});
    }
}

void aparenciaHabilitada(FxImage* figura)
{
    if (!figura)
        return;
    // A look put to rest under a still pointer gives the background the pointer's move, which
    // shows the button's raised look again and lets the next click reach it.
    const bool comFigura = !figura->Picture().isEmpty();
    poeFigura(figura, QString());
    desceNaBarra(figura);
    ponteiroFigura(figura, 99);
    figura->setEnabled(true);
    if (comFigura)
        pointerStillOver(figura);
}

void aparenciaFigura(FxImage* figura, const FiguraLista& lida, int estilo)
{
    if (!figura)
        return;
    poeFigura(figura, lida);
    sobeNaBarra(figura);
    ponteiroFigura(figura, estilo);
}

// ---------------------------------------------------------------- the load's pictures

void frmExercicios::CarregaFigurasBarra()
{
    ModGeral& g = app_.geral;
    const QString pasta = g.PathTlaEcc;
    auto arquivo = [&](const QString& nome) { return pasta + nome; };

    try {
        ctlModoEscrita->setImagemFundo(arquivo(QStringLiteral("FundoMEC.jpg")));
    } catch (const Error& e) {
        qWarning().noquote() << "writing-mode picture not shown:" << e.what();
    }
    poeFigura(fxImgTampaoMEC, arquivo(QStringLiteral("Tam_Esc.jpg")));

    // The background and its hot spots.
    imgFundo_->setTRANSPARENT(false);
    poeFigura(imgFundo_, arquivo(QStringLiteral("Tla_Ecc.jpg")));
    barra.mapaFundo = HotSpotMap();
    try {
        const QString mapa = arquivo(QStringLiteral("Tla_Ecc.hsp"));
        if (fileExists(mapa))
            barra.mapaFundo = HotSpotMap::load(toHostPath(mapa));
    } catch (const Error& e) {
        qWarning().noquote() << "toolbar hot spots not read:" << e.what();
    }
    barra.mapaCarregado = !barra.mapaFundo.isEmpty();

    // Tooltips.
    for (int i = 0; i < kBotoesBarra; ++i) {
        vetDicasBotoes[size_t(i)].clear();
        const int numero = mensagemDicaBotao(i, g.strIdiomaLivro, app_.menu.blnLivroTemFI);
        QString texto;
        if (numero != 0 && mensagem(app_.msg.rsMsgSistema.get(), numero, texto))
            vetDicasBotoes[size_t(i)] = texto;
    }

    // The picture lists: picture i + 1 belongs to button i, picture 24 is the audio-off stem.
    barra.NMButton.preenche({arquivo(QStringLiteral("AudOf_NM.jpg"))});
    auto lista = [&](const char* sufixo) {
        QStringList figuras;
        for (const BotaoBarra& b : tabelaBotoesBarra())
            figuras << arquivo(QString::fromLatin1(b.stem) + QLatin1String(sufixo));
        figuras << arquivo(QStringLiteral("AudOf") + QLatin1String(sufixo));
        return figuras;
    };
    barra.DownButton.preenche(lista("_MC.jpg"));
    barra.UpButton.preenche(lista("_MM.jpg"));
    barra.DisabPic.preenche(lista("_DS.jpg"));

    // The floating audio panel: its frame and grip, and its buttons' normal and mouse-over pictures.
    poeFigura(frmSliderEQ, arquivo(QStringLiteral("SldEQ_Fnd.jpg")));
    poeFigura(fxSldEQBtn[0], arquivo(QStringLiteral("SldEQ_Alc.jpg")));
    auto botoesPainel = [&](const char* sufixo) {
        QStringList figuras;
        for (int i = 1; i <= 3; ++i)
            figuras << arquivo(QStringLiteral("SldEQ%1%2.jpg").arg(i).arg(QLatin1String(sufixo)));
        return figuras;
    };
    ImgLstBarEqNM.preenche(botoesPainel("NM"));
    ImgLstBarEqMM.preenche(botoesPainel("MM"));
    for (int i = 1; i <= 3; ++i)
        poeFigura(fxSldEQBtn[size_t(i)], ImgLstBarEqNM.figura(i));
    poeFigura(fxImgTampao, arquivo(QStringLiteral("Tam_Car.jpg")));
    poeFigura(fximgTampaoAudio, arquivo(QStringLiteral("Tam_Som.jpg")));
    poeFigura(fxImgTampaoVFI, arquivo(QStringLiteral("Tam_VFI.jpg")));

    // The pictures' places; an empty picture lets the background show.
    for (int i = 0; i < kBotoesBarra; ++i) {
        const BotaoBarra& b = tabelaBotoesBarra()[size_t(i)];
        if (FxImage* f = ImageButtonExercicios.at(i)) {
            f->Move(b.left, b.top, b.width, b.height);
            f->setTRANSPARENT(true);
            f->setMouseTracking(true);
            // The vocabulary button is there only in a book with vocabulary (else its cover
            // stands over it); a hidden picture would leave the pointer's click to the background.
            if (i > 0 || app_.menu.blnLivroTemFI)
                f->show();
        }
        if (FxLabel* l = ButtonBarraExercicios.at(i)) {
            l->Move(b.left, b.top, b.width, b.height);
            l->hide();
        }
    }
}

// ---------------------------------------------------------------- the redraw

void frmExercicios::MostraTampoes()
{
    const auto mostra = [](FxImage* tampao, bool cobre) {
        if (!cobre)
            return;
        tampao->show();
        tampao->raise();
    };
    mostra(fximgTampaoAudio, !app_.menu.blnLivroTemAudio);
    mostra(fxImgTampao, app_.geral.strIdiomaLivro == u"ING");
    mostra(fxImgTampaoVFI, !app_.menu.blnLivroTemFI);
}

void frmExercicios::AtualizaBarraExercicios()
{
    ModGeral& g = app_.geral;
    EmpilhamentoAdiado empilhamento;
    auto desenha = [&](int i) {
        FxLabel* estado = ButtonBarraExercicios.at(i);
        FxImage* figura = ImageButtonExercicios.at(i);
        if (!estado || !figura)
            pel::raise(91);
        const bool habilitado = toolbarButtonEnabled(i);
        if (i == 5) {
            if (habilitado && g.blnAudioLigado) {
                aparenciaHabilitada(figura);
            } else if (habilitado) {
                aparenciaFigura(figura, barra.NMButton.figura(1), 99);
                figura->setEnabled(true);
            } else {
                const bool desligado = !g.blnPlacaSom || !g.blnAudioLigado || !EnableSom();
                aparenciaFigura(figura, desligado ? barra.DisabPic.figura(barra.DisabPic.count()) : barra.DisabPic.figura(6),
                                1);
            }
            return;
        }
        if (i == 0 && !habilitado && !app_.menu.blnLivroTemFI)
            return;
        if (habilitado)
            aparenciaHabilitada(figura);
        else
            aparenciaFigura(figura, barra.DisabPic.figura(i + 1), 1);
    };

    if (g.strIdiomaLivro == u"ESP") {
        for (int i : {21, 22})
            if (!passo([&] { desenha(i); }))
                return;
    }
    if (g.strFormAtivo != formAtivo())
        return;
    const int ultimo = ButtonBarraExercicios.count() - 3;
    for (int i = 0; i <= ultimo; ++i)
        if (!passo([&] { desenha(i); }))
            return;
    if (g.strIdiomaLivro == u"ING")
        sobeNaBarra(fxImgTampao);
    if (!app_.menu.blnLivroTemFI)
        sobeNaBarra(fxImgTampaoVFI);
    lblVersaoBeta->setVisible(g.blnVersaoBeta);
}

// ---------------------------------------------------------------- the statement slider

// The slider stands on the toolbar to the right of the audio bar's buttons, with the pictures of
// its state; until then it is a bare control at the window's corner, over the activity title.
void frmExercicios::MontaSliderEQ()
{
    const QString pasta = app_.geral.PathTlaEcc;
    const bool habilitado = SliderEQ->Enabled();
    auto figura = [&](void (ctlSlider::*poe)(const QString&), const char* arquivo) {
        try {
            (SliderEQ->*poe)(pasta + QLatin1String(arquivo));
        } catch (const Error& e) {
            qWarning().noquote() << "slider picture not shown:" << arquivo << e.what();
        }
    };
    figura(&ctlSlider::setPicture, habilitado ? "SldfndNM.jpg" : "SldfndDS.jpg");
    const FxImage* tocar = ImageButtonExercicios.at(18);
    const FxImage* parar = ImageButtonExercicios.at(20);
    SliderEQ->Move(parar->Left() + parar->Width() + 90, tocar->Top(), 1065, tocar->Height());
    SliderEQ->setShadow(false);
    SliderEQ->setBarLeft(60);
    SliderEQ->setBarHeight(30);
    SliderEQ->setBarWidth(SliderEQ->Width() - 150);
    figura(&ctlSlider::setLeverPicture, habilitado ? "Sld_pon.jpg" : "Sld_ponD.jpg");
    SliderEQ->setMinValue(1);
    SliderEQ->setInterval(100);
    // A range kept from a paused statement belongs to the audio bar's pause; a fresh bar runs
    // over 1000 steps from the start.
    SliderEQ->setMaxValue(1000);
    SliderEQ->setValue(0);
    SliderEQ->setForeColor(0x00404040u);
    SliderEQ->setBackColor(0x8000000Fu);
    SliderEQ->setBarColor(0);
    SliderEQ->setTRANSPARENT(false);
    SliderEQ->raise();
    SliderEQ->show();
    SliderEQ->Refresh();
}

// ---------------------------------------------------------------- title and message lines

QString frmExercicios::ColocaAtv()
{
    db::Recordset& secao = *app_.bd.rsSecoes;
    const int licao = secao.intValue(QStringLiteral("CodLicao"));
    const int codSecao = secao.intValue(QStringLiteral("CodSecao"));
    if (licao == intLicaoTitulo && codSecao == intSecaoTitulo)
        return barra.strTituloAtividade;
    intLicaoTitulo = licao;
    intSecaoTitulo = codSecao;
    fxLblAtv->setCaption(QString());
    barra.strTituloAtividade.clear();

    db::Recordset* livro = app_.msg.rsMsgLivro.get();
    auto parte = [&](int numero, const QString& antes, const QString& depois) {
        QString texto;
        return mensagem(livro, numero, texto) ? antes + texto + depois : QString();
    };
    const QString tipo = secao.text(QStringLiteral("TipoSecao"));
    const QString nome = secao.text(QStringLiteral("NomeSecao"));
    QString titulo;
    if (tipo == u"IP" || tipo == u"OT" || tipo == u"PT" || tipo == u"PS") {
        titulo = parte(56, QString(), QStringLiteral(" ") + QString::number(licao))
                 + parte(59, QStringLiteral(" - "), QStringLiteral(" ") + QString::number(codSecao));
    } else if (tipo == u"PL" || tipo == u"PM" || tipo == u"WP") {
        titulo = trimBlanks(nome).isEmpty() ? parte(tipo == u"WP" ? 114 : 72, QString(), QString()) : nome;
    } else if (tipo == u"FI") {
        titulo = parte(56, QString(), QStringLiteral(" ") + QString::number(licao))
                 + parte(143, QStringLiteral(" - "), QString());
    }
    barra.strTituloAtividade = titulo;
    QPointer<frmExercicios> vivo(this);
    doEvents();
    if (!vivo)
        return titulo;
    fxLblAtv->setCaption(barra.strTituloAtividade);
    return barra.strTituloAtividade;
}

void frmExercicios::ColocaMsg(QString pstrMsg, bool)
{
    fxlblMensagem->setCaption(pstrMsg);
}

// The message line's fixed look: red text on a light green ground, opaque.
void frmExercicios::AjustaLinhaMensagem()
{
    fxlblMensagem->setTRANSPARENT(false);
    fxlblMensagem->setBackColor(rgb(197, 255, 231));
    fxlblMensagem->setForeColor(rgb(255, 0, 0));
}

// ---------------------------------------------------------------- writing-mode indicator

void frmExercicios::AtualizaModoEscrita(bool pblnOverwrite, bool pblnPisca)
{
    QPointer<frmExercicios> vivo(this);
    if (pblnPisca && !waitsSkipped()) {
        for (int vez = 0; vez < 3; ++vez) {
            ctlModoEscrita->HighLight(true);
            const bool tocando = audio().MediaState() == 2;
            if (!tocando) {
                doEvents();
                waitMs(100);
                if (!vivo)
                    return;
            }
            ctlModoEscrita->HighLight(false);
            if (tocando)
                break;
            doEvents();
            waitMs(100);
            if (!vivo)
                return;
        }
    }
    QString texto;
    // Without the message the indicator keeps the text it had. Only the main thread shows it.
    static MensagemGuardada legendas;
    if (legendas.mensagem(app_.msg.rsMsgSistema.get(), pblnOverwrite ? 205 : 204, app_.bd.intTelaAtual, texto))
        ctlModoEscrita->setCaption(texto);
    ctlModoEscrita->show();
    setToolbarButtonEnabled(17, true);
    aparenciaHabilitada(ImageButtonExercicios.at(17));
}

// ---------------------------------------------------------------- free answer items

bool frmExercicios::ExercicioLivre(const QVariantList& chave)
{
    ModBD& bd = app_.bd;
    db::Recordset& questao = *bd.rsQuestoes;
    const QString tipoQuestao = questao.text(QStringLiteral("TipoQuestao"));
    if (questao.boolValue(QStringLiteral("IndicaLivre")) || tipoQuestao == u"EL" || tipoQuestao == u"BM")
        return true;
    db::Recordset& bloco = *bd.rsBlocos;
    bloco.setIndex(QStringLiteral("PrimaryKey"));
    bloco.Seek(QStringLiteral("="), chave.mid(0, 5));
    db::Recordset& exercicio = *bd.rsExercicios;
    exercicio.setIndex(QStringLiteral("PrimaryKey"));
    exercicio.Seek(QStringLiteral("="), chave.mid(0, 6));
    if (naLinha(bloco)) {
        const QString tipoBloco = bloco.text(QStringLiteral("TipoBloco"));
        if (tipoBloco == u"BM" || tipoBloco == u"EL")
            return true;
    }
    // An answer whose exercise row is missing cannot be free.
    return naLinha(exercicio) && exercicio.boolValue(QStringLiteral("IndicaLivre"));
}

} // namespace pel
