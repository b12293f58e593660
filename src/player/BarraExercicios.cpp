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
#include "player/LeituraJogador.h"
#include "player/frmExercicios.h"
#include "widgets/PictureFile.h"

#include <QDebug>
#include <QHash>
#include <QPointer>

#include <algorithm>
#include <vector>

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

// Raising or lowering repaints the picture even when the order it stands in does not change,
// and the toolbar is redrawn several times in each correction: a picture moves in the stacking
// only past the siblings it overlaps, as those are the only ones whose order shows.
bool cobertaDeUmLado(const QWidget* w, const QObjectList& filhos, bool porCima)
{
    const qsizetype i = filhos.indexOf(const_cast<QWidget*>(w));
    const qsizetype de = porCima ? i + 1 : 0, ate = porCima ? filhos.size() : i;
    const QRect lugar = w->geometry();
    for (qsizetype k = de; k < ate; ++k) {
        const QObject* filho = filhos.at(k);
        if (!filho->isWidgetType())
            continue;
        const auto* outro = static_cast<const QWidget*>(filho);
        if (!outro->isWindow() && outro->geometry().intersects(lugar))
            return true;
    }
    return false;
}

void sobeJa(QWidget* w)
{
    const QWidget* pai = w->parentWidget();
    if (!pai || cobertaDeUmLado(w, pai->children(), true))
        w->raise();
}

void desceJa(QWidget* w)
{
    const QWidget* pai = w->parentWidget();
    if (!pai || cobertaDeUmLado(w, pai->children(), false))
        w->lower();
}

// The raises and lowers of one redraw of the toolbar, made at its end. Overlapping pictures raised
// one after the other take turns on top in every redraw, and each turn repaints them, though the
// redraw mostly ends in the order it began with. The moves are made first on a copy of the
// stacking; then only the pictures whose place against an overlapping sibling differs from the
// copy's are moved, which gives what the moves one by one would show.
class EmpilhamentoAdiado {
public:
    EmpilhamentoAdiado() : anterior_(atual_) { atual_ = this; }
    EmpilhamentoAdiado(const EmpilhamentoAdiado&) = delete;
    EmpilhamentoAdiado& operator=(const EmpilhamentoAdiado&) = delete;
    ~EmpilhamentoAdiado()
    {
        atual_ = anterior_;
        aplica();
    }

    // The redraw under way, if any.
    static EmpilhamentoAdiado* atual() { return atual_; }
    void anota(QWidget* w, bool porCima) { movimentos_.append({QPointer<QWidget>(w), porCima}); }

private:
    // A snapshot of a parent's children as the last redraw found them: their order, places and
    // kinds, and which siblings each moved picture overlaps. A window holds hundreds of children
    // and the toolbar is redrawn several times in each correction, mostly over the same children
    // in the same places; the overlaps are worked out again only when a child, its place or its
    // order changed.
    class Retrato {
    public:
        // Whether the parent's children are still those of the snapshot, in the same order and
        // places; if not, it is taken again and the overlaps forgotten.
        void atualiza(const QWidget* pai)
        {
            const QObjectList& filhos = pai->children();
            bool igual = pai == pai_ && filhos.size() == qsizetype(filhos_.size());
            for (qsizetype k = 0; igual && k < filhos.size(); ++k)
                igual = filhos_[size_t(k)] == Filho(filhos.at(k));
            if (igual)
                return;
            pai_ = pai;
            toma(filhos);
            vizinhos_.clear();
        }

        // A raise or lower of the redraw's own: the child goes to the top or the bottom of the
        // snapshot's order, the others keeping theirs.
        void move(const QObject* o, bool porCima)
        {
            const auto achado
                = std::find_if(filhos_.begin(), filhos_.end(), [o](const Filho& f) { return f.objeto == o; });
            if (achado == filhos_.end())
                return;
            if (porCima) {
                std::rotate(achado, achado + 1, filhos_.end());
                lugares_[o] = ++maior_;
            } else {
                std::rotate(filhos_.begin(), achado, achado + 1);
                lugares_[o] = --menor_;
            }
        }

        // A child's place in the order: keys that compare as the places do, from the bottom up.
        qint64 lugar(const QObject* o) const { return lugares_.value(o, -1); }
        qint64 menor() const { return menor_; }
        qint64 maior() const { return maior_; }

        // The siblings the widget overlaps, windows of their own left out as they stack apart.
        const std::vector<const QObject*>& sobrepostos(const QWidget* w)
        {
            auto achado = vizinhos_.find(w);
            if (achado == vizinhos_.end()) {
                std::vector<const QObject*> lista;
                const auto este
                    = std::find_if(filhos_.cbegin(), filhos_.cend(), [w](const Filho& f) { return f.objeto == w; });
                if (este != filhos_.cend())
                    for (const Filho& outro : filhos_)
                        if (outro.sobrepoe && outro.objeto != w && outro.cruza(*este))
                            lista.push_back(outro.objeto);
                achado = vizinhos_.insert(w, std::move(lista));
            }
            return *achado;
        }

    private:
        // A child, and for a widget its rectangle tested as QRect::intersects tests it (a widget's
        // size is never negative), inline: the test runs for every moved picture against every
        // sibling.
        struct Filho {
            const QObject* objeto = nullptr;
            int esquerda = 0, direita = -1, topo = 0, base = -1;
            bool nulo = true;
            bool sobrepoe = false; // a widget that is not a window of its own

            Filho() = default;
            explicit Filho(const QObject* o) : objeto(o)
            {
                if (!o->isWidgetType())
                    return;
                const auto* w = static_cast<const QWidget*>(o);
                const QRect r = w->geometry();
                esquerda = r.left(), direita = r.right(), topo = r.top(), base = r.bottom();
                nulo = r.isNull();
                sobrepoe = !w->isWindow();
            }
            bool operator==(const Filho& f) const
            {
                return objeto == f.objeto && esquerda == f.esquerda && direita == f.direita && topo == f.topo
                    && base == f.base && nulo == f.nulo && sobrepoe == f.sobrepoe;
            }
            bool cruza(const Filho& f) const
            {
                return !nulo && !f.nulo && esquerda <= f.direita && f.esquerda <= direita && topo <= f.base
                    && f.topo <= base;
            }
        };

        void toma(const QObjectList& filhos)
        {
            filhos_.clear();
            filhos_.reserve(size_t(filhos.size()));
            lugares_.clear();
            lugares_.reserve(filhos.size());
            for (qsizetype k = 0; k < filhos.size(); ++k) {
                filhos_.emplace_back(filhos.at(k));
                lugares_.insert(filhos.at(k), k);
            }
            menor_ = 0;
            maior_ = filhos.size() - 1;
        }

        const QWidget* pai_ = nullptr;
        std::vector<Filho> filhos_; // in the order of the parent's children
        QHash<const QObject*, qint64> lugares_;
        qint64 menor_ = 0, maior_ = -1;
        QHash<const QObject*, std::vector<const QObject*>> vizinhos_;
    };

    // The moves of one parent's children, made first on a copy of their stacking: a place key per
    // moved child (past the ends), the others keeping their index, so a move costs nothing and two
    // children compare by keys.
    class Pilha {
    public:
        Pilha(const QWidget* pai, Retrato& retrato) : retrato_(retrato)
        {
            retrato_.atualiza(pai);
            menor_ = retrato_.menor();
            maior_ = retrato_.maior();
        }

        void move(QWidget* w, bool porCima)
        {
            if (!cobertaDeUmLado(w, porCima))
                return;
            subidos_.removeOne(w);
            descidos_.removeOne(w);
            if (porCima) {
                chaves_[w] = ++maior_;
                subidos_.append(w);
            } else {
                chaves_[w] = --menor_;
                descidos_.append(w);
            }
        }

        void aplica()
        {
            // Bottom up for the raised, top down for the lowered: a picture moved puts itself past
            // all its overlapping siblings, and the ones meant to be past it come after.
            for (QWidget* w : subidos_)
                if (foraDeLugar(w))
                    mexe(w, true);
            for (QWidget* w : descidos_)
                if (foraDeLugar(w))
                    mexe(w, false);
        }

    private:
        qint64 chave(const QObject* o) const
        {
            const auto achada = chaves_.constFind(o);
            return achada != chaves_.cend() ? *achada : retrato_.lugar(o);
        }

        bool cobertaDeUmLado(const QWidget* w, bool porCima)
        {
            const qint64 aqui = chave(w);
            for (const QObject* outro : retrato_.sobrepostos(w))
                if ((chave(outro) > aqui) == porCima)
                    return true;
            return false;
        }

        // Whether a sibling overlapping the picture stands on the other side of it than in the
        // copy.
        bool foraDeLugar(const QWidget* w)
        {
            const qint64 aqui = retrato_.lugar(w);
            const qint64 la = chave(w);
            for (const QObject* outro : retrato_.sobrepostos(w))
                if ((retrato_.lugar(outro) > aqui) != (chave(outro) > la))
                    return true;
            return false;
        }

        void mexe(QWidget* w, bool porCima)
        {
            porCima ? w->raise() : w->lower();
            retrato_.move(w, porCima);
        }

        Retrato& retrato_;
        QHash<const QObject*, qint64> chaves_;
        qint64 menor_ = 0, maior_ = 0;
        QList<QWidget*> subidos_;  // raised, from the lowest to the highest
        QList<QWidget*> descidos_; // lowered, from the highest to the lowest
    };

    void aplica()
    {
        // Kept from one redraw to the next; a redraw of another parent takes it over.
        static Retrato retrato;
        QList<QWidget*> pais;
        for (const auto& [w, porCima] : movimentos_) {
            if (!w)
                continue;
            QWidget* pai = w->parentWidget();
            if (!pai)
                porCima ? sobeJa(w) : desceJa(w); // a window of its own
            else if (!pais.contains(pai))
                pais.append(pai);
        }
        for (QWidget* pai : pais) {
            Pilha pilha(pai, retrato);
            for (const auto& [w, porCima] : movimentos_)
                if (w && w->parentWidget() == pai)
                    pilha.move(w.data(), porCima);
            pilha.aplica();
        }
    }

    static inline EmpilhamentoAdiado* atual_ = nullptr;
    EmpilhamentoAdiado* anterior_;
    QList<std::pair<QPointer<QWidget>, bool>> movimentos_;
};

void sobe(QWidget* w)
{
    if (auto* adiado = EmpilhamentoAdiado::atual())
        adiado->anota(w, true);
    else
        sobeJa(w);
}

void desce(QWidget* w)
{
    if (auto* adiado = EmpilhamentoAdiado::atual())
        adiado->anota(w, false);
    else
        desceJa(w);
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
    poeFigura(figura, QString());
    desce(figura);
    ponteiroFigura(figura, 99);
    figura->setEnabled(true);
}

void aparenciaFigura(FxImage* figura, const FiguraLista& lida, int estilo)
{
    if (!figura)
        return;
    poeFigura(figura, lida);
    sobe(figura);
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
        const bool habilitado = estado->isEnabled();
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
        sobe(fxImgTampao);
    if (!app_.menu.blnLivroTemFI)
        sobe(fxImgTampaoVFI);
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
            const bool tocando = mediaState() == 2;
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
    // Without the message the indicator keeps the text it had.
    if (mensagem(app_.msg.rsMsgSistema.get(), pblnOverwrite ? 205 : 204, texto))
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
