#pragma once
// The print tests' session: a student who answered a section opens the print window from the
// menu and prints pages to PDF; helpers read the words and lines of the PDF back.
#include "common/StudentSession.h"
#include "common/FramesSeen.h"
#include "common/WhenUp.h"

#include "base/Wait.h"
#include "core/ModMsg.h"
#include "correction/Correcao.h"
#include "items/ConteudoResposta.h"
#include "items/DragDropOrigem.h"
#include "items/MultiplaEscolha.h"
#include "items/OrdenacaoDestino.h"
#include "items/OrdenacaoOrigem.h"
#include "items/OrdenacaoSimples.h"
#include "items/Tracejado.h"
#include "items/TrueFalse.h"
#include "menu/frmMenu.h"
#include "platform/AnimationPlayer.h"
#include "player/frmExercicios.h"
#include "scoreboard/frmSSB.h"
#include "printing/ModImpressao.h"
#include "printing/Slider.h"
#include "printing/frmBemVindoImp.h"
#include "printing/frmImpressao.h"
#include "printing/AjustePagina.h"
#include "printing/FrmAdvanced.h"
#include "printing/frmWiz.h"
#include "widgets/Rtf.h"

#include <QAbstractTextDocumentLayout>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRectF>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QTimer>
#include <QTransform>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <functional>

namespace pel::test {


constexpr const char* kImpressora = "Workbook#2";

// A word of a PDF page with its box, in twips.
struct Palavra {
    QString texto;
    QRectF caixa;
};

// The words of a PDF page with their boxes (pdftotext -bbox).
inline QList<Palavra> caixasPdf(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    p.waitForFinished(20000);
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    QList<Palavra> r;
    static const QRegularExpression palavra(QStringLiteral(
        "<word xMin=\"([-0-9.]+)\" yMin=\"([-0-9.]+)\" xMax=\"([-0-9.]+)\" yMax=\"([-0-9.]+)\">([^<]*)</word>"));
    for (auto it = palavra.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        r << Palavra{m.captured(5), QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()) * 20,
                                           QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()) * 20)};
    }
    return r;
}

// The words of a PDF page with their left edge in points.
inline QList<QPair<QString, double>> palavrasPdf(const QString& pdf)
{
    QList<QPair<QString, double>> r;
    for (const Palavra& p : caixasPdf(pdf))
        r << qMakePair(p.texto, p.caixa.left() / 20);
    return r;
}

inline double esquerdaDe(const QList<QPair<QString, double>>& palavras, const QString& texto)
{
    for (const auto& [p, x] : palavras)
        if (p == texto)
            return x;
    return -1;
}

// The words whose left edge stands at a place of the page, given in twips.
inline QStringList palavrasEm(const QList<QPair<QString, double>>& palavras, int twips)
{
    QStringList r;
    for (const auto& [p, x] : palavras)
        if (qAbs(x - twips / 20.0) < 1.5)
            r << p;
    return r;
}

inline QString textoPdf(const QList<QPair<QString, double>>& palavras)
{
    QStringList s;
    for (const auto& p : palavras)
        s << p.first;
    return s.join(u' ');
}

// The word whose left edge stands at a place of the page, on the line of the page that begins at
// a top (both in twips).
inline Palavra palavraEm(const QList<Palavra>& palavras, int esquerda, int topo)
{
    for (const Palavra& p : palavras)
        if (qAbs(p.caixa.left() - esquerda) < 30 && p.caixa.center().y() >= topo && p.caixa.center().y() < topo + 500)
            return p;
    return {};
}

// The straight lines drawn on a PDF page (pdftocairo -svg), in twips.
inline QList<QLineF> linhasPdf(const QString& pdf, const TempDir& tmp)
{
    const QString svg = tmp.file("page.svg");
    QProcess::execute(QStringLiteral("pdftocairo"), {QStringLiteral("-svg"), pdf, svg});
    QFile f(svg);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QString texto = QString::fromUtf8(f.readAll());
    QList<QLineF> r;
    static const QRegularExpression caminho(QStringLiteral(
        "d=\"M ([-0-9.]+) ([-0-9.]+) L ([-0-9.]+) ([-0-9.]+) \"(?: transform=\"matrix\\(([^)]*)\\)\")?"));
    for (auto it = caminho.globalMatch(texto); it.hasNext();) {
        const auto m = it.next();
        QTransform t;
        if (const QStringList c = m.captured(5).split(u','); c.size() == 6)
            t = QTransform(c[0].toDouble(), c[1].toDouble(), c[2].toDouble(), c[3].toDouble(), c[4].toDouble(),
                           c[5].toDouble());
        const QLineF l = t.map(QLineF(m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(),
                                      m.captured(4).toDouble()));
        r << QLineF(l.p1() * 20, l.p2() * 20);
    }
    return r;
}

// The lines whose middle lies on the line of the page that begins at a top (twips).
inline QList<QLineF> linhasEm(const QList<QLineF>& linhas, int topo)
{
    QList<QLineF> r;
    for (const QLineF& l : linhas)
        if (l.center().y() >= topo && l.center().y() < topo + 500)
            r << l;
    return r;
}

// How many of the lines are about that wide.
inline int largas(const QList<QLineF>& linhas, double largura)
{
    int n = 0;
    for (const QLineF& l : linhas)
        n += qAbs(qAbs(l.dx()) - largura) < 20 ? 1 : 0;
    return n;
}

class ImpressaoSessaoTest : public StudentSession {
protected:
    void SetUp() override
    {
        StudentSession::SetUp();
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    }

    // Answers the three true-or-false items of lesson 1's first section and checks them; the
    // player stays on the section.
    frmExercicios* respondeItens()
    {
        entra();
        return respondeItensNoMenu();
    }

    // The same from the menu, the student in.
    frmExercicios* respondeItensNoMenu()
    {
        escolheLicao(1);
        escolheGrupo("Exercises");
        frmExercicios* p = escolheSecao(1);
        if (!p)
            return nullptr;
        const QList<TrueFalse*> itens = elementos(p->objetos.TrueFalse);
        EXPECT_EQ(itens.size(), 3);
        for (TrueFalse* t : itens) {
            digita(t, "t");
            p->clsCorrecao->CorrigeRespostas();
        }
        // The answers are corrected before the player settles; the settling has its own pause.
        EXPECT_TRUE(waitUntil([&] { return std::all_of(itens.begin(), itens.end(), [](TrueFalse* t) { return t->Corrigido(); }); }, kEspera));
        waitUntil([] { return false; }, 300);
        return p;
    }

    // The same, and back to the menu with the player's close.
    void respondeSecao()
    {
        frmExercicios* p = respondeItens();
        ASSERT_TRUE(p);
        fechaJogador(p);
        ASSERT_EQ(linhasAluno("SELECT CodResposta FROM Respostas WHERE CodLicao = 1 AND CodSecao = 1").size(), 3)
            << caixasMostradas().join(" | ").toStdString();
        ASSERT_GE(linhasAluno("SELECT CodPagina FROM RespostasFornecemImpressao").size(), 1);
    }

    // The player's next screen, by the toolbar, until it shows that question.
    frmExercicios* proximaQuestao(frmExercicios* p, int questao)
    {
        for (int passo = 0; p && passo < 5 && app->bd.rsQuestoes->intValue("CodQuestao") != questao; ++passo) {
            const int antes = app->bd.intTelaAtual;
            botaoBarra(4);
            waitUntil([&] { return app->bd.intTelaAtual != antes; }, kEspera);
            p = player();
        }
        EXPECT_EQ(app->bd.rsQuestoes->intValue("CodQuestao"), questao);
        return p;
    }

    // The player's close: the menu comes back.
    void fechaJogador(frmExercicios* p)
    {
        waitUntil([] { return false; }, 300);
        p->close();
        QCoreApplication::sendPostedEvents(p, QEvent::MetaCall);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_TRUE(menu()->isVisible());
    }


    // The menu's printer prints to PDF files; the printing welcome, whenever it comes up, is
    // closed with "do not show again".
    void preparaImpressora()
    {
        frmMenu* m = menu();
        m->PrintPRO1.SelectPrinter(QString::fromLatin1(kImpressora));
        pdf = tmp.mkdir("pdf");
        m->PrintPRO1.setPdfFolder(pdf);
        fechaBemVindo.setInterval(10);
        QObject::connect(&fechaBemVindo, &QTimer::timeout, [this] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* b = qobject_cast<frmBemVindoImp*>(w); b && b->isVisible()) {
                    bemVindo = true;
                    if (olhaBemVindo)
                        olhaBemVindo(*b);
                    b->chkNaoMostrar->setChecked(true);
                    QTest::mouseClick(b->cmdOK, Qt::LeftButton);
                }
        });
        fechaBemVindo.start();
    }

    // The menu's print button.
    frmImpressao* abreImpressao()
    {
        preparaImpressora();
        menu()->btnMenu_Click(2);
        return janelaAberta();
    }

    // The print window's calibration button, and the wizard shown over the window.
    frmWiz* abreAssistente(frmImpressao* janela)
    {
        clicaBotao(janela->fxImgFundo, janela->mapaFundo, "2");
        frmWiz* wiz = nullptr;
        waitUntil([&] { return (wiz = app->forms.find<frmWiz>()) && wiz->isVisible(); }, kEspera);
        return wiz && wiz->isVisible() ? wiz : nullptr;
    }

    // The player on to the score board, and the board's print command.
    frmImpressao* imprimeDoPlacar(frmExercicios* p)
    {
        p->AvancaPagina_Click();
        p->AvancaPagina_Click();
        respondeCaixa(1); // the section's unanswered question: leave it
        return imprimePeloPlacar();
    }

    // The print command of the score board shown.
    frmImpressao* imprimePeloPlacar()
    {
        EXPECT_TRUE(placar() && placar()->isVisible());
        if (!placar())
            return nullptr;
        preparaImpressora();
        placar()->ButtonSSB_Click(6);
        return janelaAberta();
    }

    // The print window once its welcome was closed.
    frmImpressao* janelaAberta()
    {
        waitUntil([&] { return bemVindo; }, kEspera);
        doEvents();
        EXPECT_TRUE(bemVindo);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return app->forms.find<frmImpressao>();
    }

    // Prints the selected pages with the printer left uncalibrated; waits for that many files.
    bool imprime(frmImpressao* janela, int arquivos)
    {
        respondeCaixa(2);
        clicaBotao(janela->fxImgFundo, janela->mapaFundo, "0");
        return waitUntil([&] { return QDir(pdf).entryList({"*.pdf"}).size() == arquivos; }, kEspera);
    }

    // Chooses a section of the chosen lesson and one of its pages and prints it, as imprime.
    bool imprimePagina(frmImpressao* janela, const QString& secao, const QString& pagina, int arquivos)
    {
        clicaLinha(janela->lstSecoes, secao);
        clicaLinha(janela->lstPaginas, pagina);
        return imprime(janela, arquivos);
    }

    // Prints a page of a section of a lesson from the menu's print window and reads it back, its
    // words and its lines; the page is kept as a picture for a look. False when nothing printed.
    bool imprimeELe(const QString& licao, const QString& secao, int pagina, QList<Palavra>& palavras,
                    QList<QLineF>& linhas)
    {
        frmImpressao* janela = abreImpressao();
        if (!janela)
            return false;
        clicaLinha(janela->lstLicoes, licao);
        if (!imprimePagina(janela, secao, QStringLiteral(" Page %1").arg(pagina), 1))
            return false;
        const QString arquivo = QDir(pdf).filePath(QStringLiteral("page%1.pdf").arg(pagina));
        palavras = caixasPdf(arquivo);
        linhas = linhasPdf(arquivo, tmp);
        const QString imagem = QStringLiteral("printed-%1-%2-page%3").arg(licao, secao).arg(pagina);
        QProcess::execute("pdftoppm",
                          {"-png", "-r", "50", "-singlefile", arquivo, QDir(pastaArtefatos()).filePath(imagem)});
        return true;
    }

    // Where the printed pages are kept as pictures, for a look.
    static QString pastaArtefatos()
    {
        const QString pasta = qEnvironmentVariable("PEL_PRINT_PNG", QDir::current().filePath("print-artifacts"));
        QDir().mkpath(pasta);
        return pasta;
    }

    static QString textoAtual(const QListWidget* lista)
    {
        return lista->currentItem() ? lista->currentItem()->text() : QString();
    }

    void clicaLinha(QListWidget* lista, const QString& texto)
    {
        const QList<QListWidgetItem*> itens = lista->findItems(texto, Qt::MatchExactly);
        ASSERT_EQ(itens.size(), 1) << texto.toStdString();
        QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, lista->visualItemRect(itens[0]).center());
    }

    // A button drawn on a window's background: the pointer moves over it, then clicks.
    static void clicaBotao(FxImage* fundo, const HotSpotMap& mapa, const QString& ponto)
    {
        for (const HotSpotMap::Area& a : mapa.areas())
            if (a.id == ponto) {
                QTest::mouseMove(fundo, a.rect.center());
                QWidget* alvo = fundo->parentWidget()->childAt(a.rect.center());
                QTest::mouseClick(alvo, Qt::LeftButton, {}, alvo->mapFrom(fundo->parentWidget(), a.rect.center()));
                return;
            }
        ADD_FAILURE() << "no hot spot " << ponto.toStdString();
    }

    // A hand's drag: pressed on a widget's middle, the pointer goes the distance a pixel at a time
    // and lets go; the window hands every step to the pressed widget, wherever it has moved since.
    static void arrastaMao(QWidget* alvo, const QPoint& distancia)
    {
        QWindow* janela = alvo->window()->windowHandle();
        const QPoint inicio = alvo->mapTo(alvo->window(), alvo->rect().center());
        QTest::mousePress(janela, Qt::LeftButton, {}, inicio);
        const int passos = std::max(std::abs(distancia.x()), std::abs(distancia.y()));
        for (int i = 1; i <= passos; ++i)
            QTest::mouseMove(janela, inicio + QPoint(distancia.x() * i / passos, distancia.y() * i / passos));
        QTest::mouseRelease(janela, Qt::LeftButton, {}, inicio + distancia);
    }

    // A click where a widget stands, through its window: a disabled widget's click goes on to what
    // holds it.
    static void clicaNaJanela(QWidget* alvo)
    {
        QTest::mouseClick(alvo->window()->windowHandle(), Qt::LeftButton, {},
                          alvo->mapTo(alvo->window(), alvo->rect().center()));
    }

    QString pdf;
    QTimer fechaBemVindo;
    bool bemVindo = false;
    std::function<void(frmBemVindoImp&)> olhaBemVindo; // a look at the welcome before it is closed
};

} // namespace pel::test
