// Every screen of the sample course in the real exercise window: each section opened from the
// menu as a student opens it, then each further screen of the section loaded in the window on
// that screen (the toolbar's next command still hands over). On every screen no built control
// (shown, or hidden until the correction shows it) covers the toolbar, the activity title or the
// status line, nor the section's score panel, and none lies over another's text, picture or answer
// box; over the course every item kind, text and picture collection is shown.
#include "common/StudentSession.h"

#include "base/Twips.h"
#include "base/Wait.h"
#include "database/Database.h"
#include "items/ControlArray.h"
#include "menu/frmMenu.h"
#include "player/BarraExercicios.h"
#include "player/frmExercicios.h"
#include "widgets/FxControls.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QSet>
#include <QTextEdit>

namespace pel::test {
namespace {

using CourseWalkTest = StudentSession;

struct Secao {
    int licao = 0, secao = 0;
    QString tipo, nome;
    QList<std::pair<int, int>> telas; // (question, screen), in screen order
};

// The screen collections whose built elements a student sees, with their number labels and shadows.
const QStringList kColecoes = {
    "EnunciadoQuestao", "TxtIlustrQuestao", "ImagemQuestao",   "EnunciadoBloco",  "TxtIlustrBloco",
    "ImagemBloco",      "TextoExercicio",   "TxtIlustrExercicio", "ImagemExercicio", "ConteudoResposta",
    "TrueFalse",        "OrdenacaoOrigem",  "OrdenacaoDestino", "MultiplaEscolha", "OrdenacaoSimples",
    "DragDropOrigem",   "Check",            "Tracejado",        "Check1",          "Linha",
    "ScrollBox1",       "Sombra",           "NumeroQuestao",    "NumeroBloco",     "NumeroExercicio",
    "NumeroTrueFalse",  "NumeroOrdOrigem",  "NumeroOrdSimples", "NumeroME",        "NumeroDD"};

// What the course must show somewhere: every answer item, and the texts, pictures and frames
// that go with them; and the marks, which wait hidden for the correction.
const QStringList kMostrados = {
    "TrueFalse",      "MultiplaEscolha",  "OrdenacaoSimples", "OrdenacaoOrigem",  "OrdenacaoDestino",
    "DragDropOrigem", "ConteudoResposta", "Tracejado",        "EnunciadoQuestao", "TxtIlustrQuestao",
    "ImagemQuestao",  "EnunciadoBloco",   "ImagemBloco",      "TextoExercicio",   "ImagemExercicio",
    "Linha"};
const QStringList kMarcas = {"Check", "Check1"};
// Items that show a text of their own.
const QStringList kComTexto = {"TrueFalse",        "MultiplaEscolha", "OrdenacaoSimples",
                               "OrdenacaoOrigem", "OrdenacaoDestino", "DragDropOrigem"};

// The toolbar's pictures, the activity title, the status line and the score panel, in pixels of
// the window.
QList<std::pair<QString, QRect>> areasReservadas(const frmExercicios& p)
{
    QList<std::pair<QString, QRect>> areas;
    for (const BotaoBarra& b : tabelaBotoesBarra())
        areas.push_back({QString::fromLatin1(b.stem),
                         QRect(twipsToPixels(b.left), twipsToPixels(b.top), twipsToPixels(b.width),
                               twipsToPixels(b.height))});
    areas.push_back({"activity title", p.fxLblAtv->geometry()});
    areas.push_back({"status line", p.fxlblMensagem->geometry()});
    // The section's score panel, shown once an answer is corrected.
    areas.push_back({"points title", p.fxlblPtsSecao->geometry()});
    areas.push_back({"points", p.fxlblTotPtsSec->geometry()});
    areas.push_back({"percentage title", p.fxlblPerc->geometry()});
    areas.push_back({"percentage", p.fxlblTotPerc->geometry()});
    return areas;
}

// A built element shown on the screen, in pixels of the window.
struct Elemento {
    QString nome;
    int indice = 0;
    const QWidget* w = nullptr;

    std::string descricao() const { return QStringLiteral("%1(%2)").arg(nome).arg(indice).toStdString(); }
};

QRect lugar(const QWidget* w, const QWidget& janela) { return QRect(w->mapTo(&janela, QPoint(0, 0)), w->size()); }

// What of an element the student must see: its texts, pictures and answer boxes, or the whole
// element when it is not made of such parts; of a frame, its edges.
QList<QRect> partesVistas(const Elemento& e, const QWidget& janela)
{
    const QRect r = lugar(e.w, janela);
    if (e.nome == u"Linha") {
        const int b = 3;
        return {QRect(r.left(), r.top(), r.width(), b), QRect(r.left(), r.bottom() - b + 1, r.width(), b),
                QRect(r.left(), r.top(), b, r.height()), QRect(r.right() - b + 1, r.top(), b, r.height())};
    }
    QList<QRect> partes;
    for (const QWidget* c : e.w->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!c->isVisibleTo(e.w))
            continue;
        const auto* rotulo = qobject_cast<const QLabel*>(c);
        if (rotulo ? !rotulo->text().isEmpty() || !rotulo->pixmap().isNull()
                   : qobject_cast<const QLineEdit*>(c) || qobject_cast<const QTextEdit*>(c))
            partes << lugar(c, janela);
    }
    if (partes.isEmpty())
        partes << r;
    return partes;
}

// Where an element hides what lies under it: all of it when it paints its background, else only
// what it shows.
QList<QRect> cobertura(const Elemento& e, const QWidget& janela)
{
    return e.w->autoFillBackground() ? QList<QRect>{lugar(e.w, janela)} : partesVistas(e, janela);
}

// Of two elements of the same parent, the later child is stacked over the earlier.
bool estaSobre(const QWidget* a, const QWidget* b)
{
    const QObjectList& irmaos = a->parentWidget()->children();
    return irmaos.indexOf(a) > irmaos.indexOf(b);
}

class Percurso {
public:
    explicit Percurso(App& app) : app_(app) {}

    QList<Secao> secoes() const
    {
        QList<Secao> lista;
        auto rs = app_.bd.dbLivro->OpenDynaset(QStringLiteral("SELECT * FROM Secoes ORDER BY CodLicao, CodSecao"));
        for (; !rs->Eof(); rs->MoveNext()) {
            Secao s{rs->intValue("CodLicao"), rs->intValue("CodSecao"), rs->text("TipoSecao"), rs->text("NomeSecao")};
            auto telas = app_.bd.dbLivro->OpenDynaset(
                QStringLiteral("SELECT DISTINCT CodQuestao, CodTela FROM QuestoesPreenchemObjetos"
                               " WHERE CodLicao = ? AND CodSecao = ? AND TipoSecao = ? ORDER BY CodTela"),
                {s.licao, s.secao, s.tipo});
            for (; !telas->Eof(); telas->MoveNext())
                s.telas.push_back({telas->intValue("CodQuestao"), telas->intValue("CodTela")});
            lista << s;
        }
        return lista;
    }

    // Checks the screen shown: what it holds, and that nothing of it lies on the reserved areas.
    void confere(const frmExercicios& p, int tela)
    {
        const auto reservadas = areasReservadas(p);
        int mostrados = 0;
        QList<Elemento> visiveis;
        for (const QString& nome : kColecoes) {
            const ControlArrayBase* colecao = p.objetos.colecao(nome);
            if (!colecao)
                continue;
            for (int i = 1; i <= colecao->UBound(); ++i) {
                const QWidget* w = colecao->element(i);
                if (!w)
                    continue;
                // Marks are built hidden and shown by the correction: where they stand counts too.
                construidos_.insert(nome);
                if (w->isVisibleTo(&p)) {
                    ++mostrados;
                    visiveis.push_back({nome, i, w});
                    vistos_.insert(nome);
                    if (kComTexto.contains(nome))
                        EXPECT_FALSE(w->property("Texto").toString().trimmed().isEmpty())
                            << "screen " << tela << ": " << nome.toStdString() << "(" << i << ") shows no text";
                }
                const QRect r(w->mapTo(&p, QPoint(0, 0)), w->size());
                for (const auto& [area, lugar] : reservadas)
                    EXPECT_FALSE(r.intersects(lugar))
                        << "screen " << tela << ": " << nome.toStdString() << "(" << i << ") at " << r.x() << ","
                        << r.y() << " " << r.width() << "x" << r.height() << " covers " << area.toStdString();
            }
        }
        EXPECT_GT(mostrados, 0) << "screen " << tela << " shows nothing";
        confereSobreposicoes(p, tela, visiveis);
        // An English book has no inverted marks: their cover lies over their buttons.
        if (App::current().geral.strIdiomaLivro == u"ING") {
            const QObjectList& ordem = p.children();
            EXPECT_TRUE(p.fxImgTampao->isVisibleTo(&p)) << "screen " << tela << ": the inverted marks are not covered";
            for (int i : {21, 22})
                EXPECT_GT(ordem.indexOf(p.fxImgTampao), ordem.indexOf(p.ImageButtonExercicios.at(i)))
                    << "screen " << tela << ": button " << i << " lies over its cover";
        }
        telasVistas_ << tela;
    }

    const QSet<QString>& vistos() const { return vistos_; }
    const QSet<QString>& construidos() const { return construidos_; }
    const QList<int>& telasVistas() const { return telasVistas_; }

private:
    // No element lies over what another shows: a taller item over the row under it, an option over
    // the frame around its question. A shadow lies under its picture by design, and a scroll box's
    // rows are checked among themselves.
    static void confereSobreposicoes(const frmExercicios& p, int tela, const QList<Elemento>& visiveis)
    {
        for (const Elemento& baixo : visiveis) {
            if (baixo.nome == u"Sombra" || baixo.nome == u"ScrollBox1")
                continue;
            const QList<QRect> vistas = partesVistas(baixo, p);
            for (const Elemento& cima : visiveis) {
                if (cima.w == baixo.w || cima.nome == u"ScrollBox1" || cima.w->parentWidget() != baixo.w->parentWidget()
                    || !estaSobre(cima.w, baixo.w))
                    continue;
                for (const QRect& c : cobertura(cima, p))
                    for (const QRect& v : vistas)
                        EXPECT_FALSE(c.intersects(v))
                            << "screen " << tela << ": " << cima.descricao() << " at " << c.x() << "," << c.y() << " "
                            << c.width() << "x" << c.height() << " lies over what " << baixo.descricao()
                            << " shows at " << v.x() << "," << v.y() << " " << v.width() << "x" << v.height();
            }
        }
    }

    App& app_;
    QSet<QString> vistos_;
    QSet<QString> construidos_;
    QList<int> telasVistas_;
};

TEST_F(CourseWalkTest, EveryScreenKeepsClearOfTheToolbarAndTheCourseShowsEveryItemKind)
{
    ASSERT_TRUE(entra());
    Percurso percurso(*app);
    const QList<Secao> secoes = percurso.secoes();
    QList<int> telas;
    for (const Secao& s : secoes)
        for (const auto& [questao, tela] : s.telas)
            telas << tela;

    QSet<QString> tipos;
    for (const Secao& s : secoes) {
        SCOPED_TRACE(QStringLiteral("lesson %1 section %2 (%3)").arg(s.licao).arg(s.secao).arg(s.tipo).toStdString());
        tipos.insert(s.tipo);
        ASSERT_FALSE(s.telas.isEmpty());
        if (&s != &secoes.first()) {
            // A new session on a new C: drive for each section, as the toolbar cannot take the
            // student back to the menu yet.
            TearDown();
            ASSERT_TRUE(QDir(tmp.file(QStringLiteral("c"))).removeRecursively());
            SetUp();
            ASSERT_TRUE(entra());
        }
        // The section from the menu, where a student finds it.
        if (s.tipo == u"PL" || s.tipo == u"PM") {
            // A practice test: its written part.
            clicaMenu(itemMenu(1, s.nome));
            escolheGrupo(QStringLiteral("Practice Test"));
        } else {
            escolheLicao(s.licao);
            escolheGrupo(s.tipo == u"FI" ? QStringLiteral("Listen and complete") : QStringLiteral("Exercises"));
            escolheSecao(s.secao);
        }
        ASSERT_TRUE(waitUntil([this] { return player() && player()->isVisible(); }, 20000))
            << caixasMostradas().join(" | ").toStdString() << " / " << caixasSimples.join(" | ").toStdString()
            << " / column 1: " << colunaMenu(1).join(", ").toStdString();
        ASSERT_EQ(app->bd.intTelaAtual, s.telas.first().second);
        percurso.confere(*player(), app->bd.intTelaAtual);

        // Every further screen in the window loaded on it.
        for (qsizetype t = 1; t < s.telas.size(); ++t) {
            const auto [questao, tela] = s.telas[t];
            app->bd.rsQuestoes->setIndex(QStringLiteral("PrimaryKey"));
            app->bd.rsQuestoes->Seek(QStringLiteral("="), {s.licao, s.secao, s.tipo, questao});
            ASSERT_FALSE(app->bd.rsQuestoes->NoMatch());
            app->bd.intTelaAtual = qint16(tela);
            frmExercicios* p = app->forms.adopt(new frmExercicios(*app, app->abertura));
            p->Form_Load();
            // The section opening's covers, which this load outside the menu does not get.
            p->MostraTampoes();
            p->show();
            ASSERT_TRUE(waitUntil([&] { return player() == p && p->isVisible(); }, 20000));
            ASSERT_EQ(app->bd.intTelaAtual, tela);
            percurso.confere(*p, tela);
        }
    }

    EXPECT_EQ(percurso.telasVistas(), telas);
    for (const QString& nome : kMostrados)
        EXPECT_TRUE(percurso.vistos().contains(nome)) << nome.toStdString() << " is shown on no screen";
    for (const QString& nome : kMarcas)
        EXPECT_TRUE(percurso.construidos().contains(nome)) << nome.toStdString() << " is built on no screen";
    for (const char* tipo : {"OT", "IP", "FI", "PT", "PL", "PM", "PS"})
        EXPECT_TRUE(tipos.contains(QString::fromLatin1(tipo))) << "no section of kind " << tipo;
}

} // namespace
} // namespace pel::test
