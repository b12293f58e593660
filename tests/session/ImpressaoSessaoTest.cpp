// Printing through the real windows: a student who answered a section opens the print window
// from the menu, chooses the lesson, the section and two pages and prints them to PDF; an
// uncalibrated printer asks first and its wizard's measurements move the next printout.
#include "common/StudentSession.h"
#include "common/FramesSeen.h"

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

#include <cmath>
#include <functional>

namespace pel::test {
namespace {

constexpr const char* kImpressora = "Workbook#2";

// A word of a PDF page with its box, in twips.
struct Palavra {
    QString texto;
    QRectF caixa;
};

// The words of a PDF page with their boxes (pdftotext -bbox).
QList<Palavra> caixasPdf(const QString& pdf)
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
QList<QPair<QString, double>> palavrasPdf(const QString& pdf)
{
    QList<QPair<QString, double>> r;
    for (const Palavra& p : caixasPdf(pdf))
        r << qMakePair(p.texto, p.caixa.left() / 20);
    return r;
}

double esquerdaDe(const QList<QPair<QString, double>>& palavras, const QString& texto)
{
    for (const auto& [p, x] : palavras)
        if (p == texto)
            return x;
    return -1;
}

// The words whose left edge stands at a place of the page, given in twips.
QStringList palavrasEm(const QList<QPair<QString, double>>& palavras, int twips)
{
    QStringList r;
    for (const auto& [p, x] : palavras)
        if (qAbs(x - twips / 20.0) < 1.5)
            r << p;
    return r;
}

QString textoPdf(const QList<QPair<QString, double>>& palavras)
{
    QStringList s;
    for (const auto& p : palavras)
        s << p.first;
    return s.join(u' ');
}

// The word whose left edge stands at a place of the page, on the line of the page that begins at
// a top (both in twips).
Palavra palavraEm(const QList<Palavra>& palavras, int esquerda, int topo)
{
    for (const Palavra& p : palavras)
        if (qAbs(p.caixa.left() - esquerda) < 30 && p.caixa.center().y() >= topo && p.caixa.center().y() < topo + 500)
            return p;
    return {};
}

// The straight lines drawn on a PDF page (pdftocairo -svg), in twips.
QList<QLineF> linhasPdf(const QString& pdf, const TempDir& tmp)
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
QList<QLineF> linhasEm(const QList<QLineF>& linhas, int topo)
{
    QList<QLineF> r;
    for (const QLineF& l : linhas)
        if (l.center().y() >= topo && l.center().y() < topo + 500)
            r << l;
    return r;
}

// How many of the lines are about that wide.
int largas(const QList<QLineF>& linhas, double largura)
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
        const QList<TrueFalse*> itens = elementos(p->TrueFalse);
        EXPECT_EQ(itens.size(), 3);
        for (TrueFalse* t : itens) {
            digita(t, "t");
            p->clsCorrecao->CorrigeRespostas();
        }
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
            waitUntil([&] { return app->bd.intTelaAtual != antes; }, 5000);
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

    static DragDropOrigem* palavraDD(frmExercicios* p, const QString& texto)
    {
        for (DragDropOrigem* w : elementos(p->DragDropOrigem))
            if (w->Texto() == texto)
                return w;
        ADD_FAILURE() << "no word " << texto.toStdString();
        return nullptr;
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
        waitUntil([&] { return (wiz = app->forms.find<frmWiz>()) && wiz->isVisible(); }, 3000);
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
        waitUntil([&] { return bemVindo; }, 3000);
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
        return waitUntil([&] { return QDir(pdf).entryList({"*.pdf"}).size() == arquivos; }, 10000);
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

// The welcome of the print window: each of its five texts stands whole at the top of its box,
// without scroll bars, dark on a light ground.
TEST_F(ImpressaoSessaoTest, TheWelcomeShowsItsTextsWholeAndReadable)
{
    entra();
    struct Caixa {
        QString texto;
        int altura = 0, alturaTexto = 0, rolagem = 0, fundo = 0, tinta = 255;
        bool barras = false;
    };
    QList<Caixa> caixas;
    olhaBemVindo = [&](frmBemVindoImp& b) {
        for (QTextEdit* t : b.rtfInstrucoes) {
            Caixa c;
            c.texto = t->toPlainText().simplified();
            c.altura = t->viewport()->height();
            // Down to its last line of text (an empty paragraph after it shows nothing).
            for (QTextBlock b = t->document()->firstBlock(); b.isValid(); b = b.next())
                if (!b.text().trimmed().isEmpty())
                    c.alturaTexto = int(std::ceil(t->document()->documentLayout()->blockBoundingRect(b).bottom()));
            c.rolagem = t->verticalScrollBar()->value();
            c.barras = t->verticalScrollBar()->isVisible() || t->horizontalScrollBar()->isVisible();
            const QImage imagem = t->grab().toImage();
            c.fundo = qGray(imagem.pixel(imagem.width() - 2, imagem.height() - 2));
            for (int y = 0; y < imagem.height(); ++y)
                for (int x = 0; x < imagem.width(); ++x)
                    c.tinta = std::min(c.tinta, qGray(imagem.pixel(x, y)));
            caixas << c;
        }
    };
    ASSERT_TRUE(abreImpressao());
    ASSERT_EQ(caixas.size(), 5);
    const int mensagens[5] = {122, 123, 124, 125, 121};
    for (int i = 0; i < 5; ++i) {
        const Caixa& c = caixas[i];
        SCOPED_TRACE(QStringLiteral("rtfInstrucoes(%1): %2").arg(i).arg(c.texto).toStdString());
        EXPECT_EQ(c.texto, rtf::plainText(TextoMensagem(*app, mensagens[i], CatalogoSistema)).simplified());
        EXPECT_LE(c.alturaTexto, c.altura) << "the text is cut";
        EXPECT_EQ(c.rolagem, 0) << "the first line is scrolled away";
        EXPECT_FALSE(c.barras);
        EXPECT_GE(c.fundo, 200) << "a light ground";
        EXPECT_LE(c.tinta, 80) << "dark letters";
    }
}

TEST_F(ImpressaoSessaoTest, TwoPagesGoToPdfAndTheWizardsCalibrationMovesTheNextPrintout)
{
    respondeSecao();
    frmImpressao* janela = abreImpressao();
    ASSERT_TRUE(janela);
    EXPECT_TRUE(janela->isVisible());
    EXPECT_FALSE(menu()->isVisible());
    EXPECT_EQ(linhasAluno("SELECT NaoMostraBVImp FROM Identificacao")[0]["NaoMostraBVImp"].toInt(), -1);

    // [1] the lessons, [2] the sections of lesson 1, [3] its pages.
    QStringList licoes;
    for (int i = 0; i < janela->lstLicoes->count(); ++i)
        licoes << janela->lstLicoes->item(i)->text();
    EXPECT_TRUE(licoes.contains("Lesson 1") && licoes.contains("Lesson 2")) << licoes.join(", ").toStdString();
    clicaLinha(janela->lstLicoes, "Lesson 1");
    ASSERT_TRUE(janela->lstSecoes->isVisible());
    clicaLinha(janela->lstSecoes, "Section 1");
    ASSERT_EQ(janela->lstPaginas->count(), 2);
    EXPECT_EQ(janela->lstPaginas->item(0)->text(), " Page 1");
    EXPECT_EQ(janela->RetornaPaginas(1, 1), "1/2");
    clicaLinha(janela->lstPaginas, " Page 1");
    clicaLinha(janela->lstPaginas, " Page 2");
    EXPECT_EQ(janela->vetPaginas, (QList<int>{1, 2}));
    EXPECT_TRUE(janela->botaoHabilitado(0));
    // Clicking a page never adjusted wrote the guides' place (7 mm: no move) for both.
    EXPECT_EQ(linhasAluno("SELECT CodPagina FROM ObjetosImpressao WHERE NomeObjeto = 'Ajuste'").size(), 2);

    // The printer has no calibration: asked, the student prints as it is (No).
    respondeCaixa(2);
    clicaBotao(janela->fxImgFundo, janela->mapaFundo, "0");
    ASSERT_TRUE(waitUntil([&] { return QDir(pdf).entryList({"*.pdf"}).size() == 2; }, 10000))
        << caixasMostradas().join(" | ").toStdString();
    for (const QVariantMap& p : linhasAluno("SELECT CodPagina, Impressa FROM Paginas WHERE CodPagina <= 2"))
        EXPECT_NE(p["Impressa"].toInt(), 0) << p["CodPagina"].toInt();
    EXPECT_EQ(frmImpressao::icone(janela->lstPaginas->item(0)), 3);
    const auto pagina1 = palavrasPdf(QDir(pdf).filePath("page1.pdf"));
    const auto pagina2 = palavrasPdf(QDir(pdf).filePath("page2.pdf"));
    EXPECT_TRUE(textoPdf(pagina1).contains("ANA")) << textoPdf(pagina1).toStdString();
    EXPECT_TRUE(textoPdf(pagina1).contains("3B"));
    EXPECT_TRUE(textoPdf(pagina1).contains("Homework:")) << "the section's mark";
    EXPECT_TRUE(textoPdf(pagina2).contains("Points in Section")) << textoPdf(pagina2).toStdString();
    // Uncalibrated: the name stands at its page place (1200 twips = 60 pt).
    EXPECT_NEAR(esquerdaDe(pagina1, "ANA"), 60, 1.5);

    // Printing again: the question opens the wizard over the disabled print window.
    clicaLinha(janela->lstSecoes, "Section 1");
    clicaLinha(janela->lstPaginas, " Page 1");
    respondeCaixa(1);
    clicaBotao(janela->fxImgFundo, janela->mapaFundo, "0");
    frmWiz* wiz = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (wiz = app->forms.find<frmWiz>()) && wiz->isVisible(); }, 3000));
    EXPECT_FALSE(janela->isEnabled());
    const auto proximo = [&] { clicaBotao(wiz->fxImgFundo, wiz->mapaFundo, "PROXIMO"); };
    proximo(); // 1
    proximo(); // 2: the first test page
    EXPECT_EQ(wiz->intPasso, 2);
    proximo(); // 3: the vertical line
    wiz->AjusteVer->Selection("Text");
    wiz->AjusteVer->Text1->setText("1,5");
    proximo(); // 4: the horizontal line
    wiz->AjusteHor->Selection("Text");
    wiz->AjusteHor->Text1->setText("-1");
    proximo(); // 5
    proximo(); // 6: the second test page
    proximo(); // 7
    proximo(); // 8: both right: written, last page
    EXPECT_EQ(wiz->intPasso, 9);
    QFile ini(tmp.file("c/WINDOWS/KELUPri2.ini"));
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    const QString calibracao = QString::fromLatin1(ini.readAll());
    EXPECT_TRUE(calibracao.contains("[Workbook#2]")) << calibracao.toStdString();
    EXPECT_TRUE(calibracao.contains("X=-60")) << calibracao.toStdString();
    EXPECT_TRUE(calibracao.contains("Y=90")) << calibracao.toStdString();
    EXPECT_TRUE(calibracao.contains("MultX=1.338"));
    proximo(); // 10: closes
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(app->forms.find<frmWiz>());
    EXPECT_TRUE(janela->isEnabled());
    EXPECT_EQ(QDir(pdf).entryList({"*.pdf"}), (QStringList{"calibration-test1.pdf", "calibration-test2.pdf", "page1.pdf",
                                                           "page2.pdf"}))
        << "two test pages";

    // The next printout moves by the calibration: 1200 x 1.338 + 60 twips; page 1's first printout
    // stays beside it.
    clicaLinha(janela->lstSecoes, "Section 1");
    clicaLinha(janela->lstPaginas, " Page 1");
    clicaBotao(janela->fxImgFundo, janela->mapaFundo, "0");
    ASSERT_TRUE(waitUntil([&] { return QDir(pdf).entryList({"*.pdf"}).size() == 5; }, 10000))
        << caixasMostradas().join(" | ").toStdString();
    EXPECT_FLOAT_EQ(app->impressao.sngDeslocX, -60);
    EXPECT_FLOAT_EQ(app->impressao.sngMultX, 1.338f);
    const auto calibrada = palavrasPdf(QDir(pdf).filePath("page1 (2).pdf"));
    EXPECT_NEAR(esquerdaDe(calibrada, "ANA"), 1665 / 20.0, 1.5) << textoPdf(calibrada).toStdString();

    // The pages as pictures, kept for a look.
    const QString pasta = pastaArtefatos();
    for (const char* nome : {"page1", "page2", "page1 (2)"})
        QProcess::execute("pdftoppm", {"-png", "-r", "50", "-singlefile", QDir(pdf).filePath(QString(nome) + ".pdf"),
                                       QDir(pasta).filePath(QStringLiteral("printed-%1").arg(nome))});
    EXPECT_TRUE(QFile::exists(QDir(pasta).filePath("printed-page1.png")));
}

// A ruler of the calibration wizard as the student sees it: its caption whole inside it, its
// scale's end labels inside the scale, the ruler inside its panel, its marker black.
void olhaRegua(const Slider* regua)
{
    SCOPED_TRACE(regua->objectName().toStdString());
    ASSERT_TRUE(regua->isVisible());
    const QLabel* rotulo = regua->Label1;
    const QRect texto = rotulo->fontMetrics().boundingRect(rotulo->contentsRect(), Qt::TextWordWrap | rotulo->alignment(),
                                                           rotulo->text());
    EXPECT_TRUE(rotulo->contentsRect().contains(texto)) << rotulo->text().toStdString() << " is cut";
    EXPECT_TRUE(regua->rect().contains(rotulo->geometry()));
    EXPECT_TRUE(regua->parentWidget()->rect().contains(regua->geometry())) << "the ruler leaves its panel";
    if (regua->Text1->isVisible()) {
        EXPECT_FALSE(rotulo->geometry().intersects(regua->Text1->geometry()));
    }
    const QStringList fins = {"-10", "0", "+10"};
    for (int i = 0; i < 3; ++i) {
        const QRect r = regua->rotuloEscala(i);
        EXPECT_TRUE(regua->Picture1->rect().contains(r)) << fins[i].toStdString() << " is cut";
    }
    const QImage marca = regua->Marcador->grab().toImage();
    int tinta = 255;
    for (int y = 0; y < marca.height(); ++y)
        for (int x = 0; x < marca.width(); ++x)
            tinta = std::min(tinta, qGray(marca.pixel(x, y)));
    EXPECT_LE(tinta, 60) << "a grey marker";
}

// A note of the wizard: its text stands whole in its box, without scroll bars.
void olhaNota(const QTextEdit* nota)
{
    SCOPED_TRACE(nota->objectName().toStdString());
    ASSERT_TRUE(nota->isVisible());
    EXPECT_FALSE(nota->verticalScrollBar()->isVisible());
    EXPECT_LE(nota->document()->size().height(), nota->viewport()->height() + 0.5) << "the text is cut";
    EXPECT_TRUE(nota->parentWidget()->rect().contains(nota->geometry())) << "the note leaves its panel";
}

// The print window's calibration button: the wizard comes over the disabled print window. On its
// rulers a dragged marker goes as far as the pointer, and a press on the value box gives the box
// to type a measurement in; the rulers and the notes show their words whole.
TEST_F(ImpressaoSessaoTest, TheWizardComesOverThePrintWindowAndItsRulersFollowThePointerAndTakeTypedValues)
{
    entra();
    frmImpressao* janela = abreImpressao();
    ASSERT_TRUE(janela);
    frmWiz* wiz = abreAssistente(janela);
    ASSERT_TRUE(wiz);
    EXPECT_FALSE(janela->isEnabled());
    EXPECT_TRUE(waitUntil([&] { return QApplication::activeWindow() == wiz; }, 3000));
    const auto proximo = [&] { clicaBotao(wiz->fxImgFundo, wiz->mapaFundo, "PROXIMO"); };
    proximo();
    proximo(); // the first test page
    proximo(); // 3: the vertical line
    ASSERT_EQ(wiz->intPasso, 3);
    Slider* vertical = wiz->AjusteVer;
    olhaRegua(vertical);
    const int antes = vertical->posicao();
    arrastaMao(vertical->Marcador, {0, 24});
    EXPECT_EQ(vertical->posicao(), antes + 24);
    EXPECT_EQ(vertical->Text1->text(), "3,00");
    EXPECT_EQ(vertical->Value(), 360);
    // The value box, disabled while the ruler part is active: a press on it opens it for typing.
    ASSERT_FALSE(vertical->Text1->isEnabled());
    clicaNaJanela(vertical->Text1);
    ASSERT_TRUE(vertical->Text1->isEnabled());
    EXPECT_TRUE(vertical->Text1->hasFocus());
    QTest::keyClicks(QApplication::focusWidget(), "25");
    EXPECT_EQ(vertical->Text1->text(), "2,5");
    EXPECT_EQ(vertical->Value(), 300);

    proximo(); // 4: the horizontal line
    Slider* horizontal = wiz->AjusteHor;
    olhaRegua(horizontal);
    arrastaMao(horizontal->Marcador, {-12, 0});
    EXPECT_EQ(horizontal->Text1->text(), "-1,50");
    clicaNaJanela(horizontal->Text1);
    ASSERT_TRUE(horizontal->Text1->hasFocus());
    QTest::keyClicks(QApplication::focusWidget(), "-1");
    EXPECT_EQ(horizontal->Text1->text(), "-1");
    EXPECT_EQ(horizontal->Value(), -120);

    proximo(); // 5
    proximo(); // 6: the second test page, the vertical question
    ASSERT_EQ(wiz->intPasso, 6);
    olhaRegua(wiz->TesteVer);
    olhaNota(wiz->Instruction2);
    QTest::mouseClick(wiz->optNao, Qt::LeftButton);
    proximo(); // 7: the horizontal question
    olhaRegua(wiz->TesteHor);
    olhaNota(wiz->Instruction2);
    olhaNota(wiz->Instruction3);
    proximo(); // 8: the vertical line was wrong: redo or finish
    ASSERT_EQ(wiz->intPasso, 8);
    olhaNota(wiz->rtfInstrucoes2);

    respondeCaixa(1);
    clicaBotao(wiz->fxImgFundo, wiz->mapaFundo, "CANCELAR");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(app->forms.find<frmWiz>());
    EXPECT_TRUE(janela->isEnabled());
}

// The darkest grey of a part of a ruler as drawn: 0 black, 128 the inactive grey, 255 nothing drawn.
int tintaRegua(QWidget* parte, const QRect& area)
{
    const QImage imagem = parte->grab().toImage();
    int tinta = 255;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (imagem.rect().contains(x, y))
                tinta = std::min(tinta, qGray(imagem.pixel(x, y)));
    return tinta;
}

// The wizard's rulers in their two states: with the ruler part active its pointer line, its
// marker's track and its marker are black and its "mm" grey; with the value box active the
// pointer and the track are grey and the "mm" black. A fixed ruler is drawn black.
TEST_F(ImpressaoSessaoTest, TheWizardsRulersDrawPointerTrackAndUnitInTheColoursOfTheirState)
{
    entra();
    frmImpressao* janela = abreImpressao();
    ASSERT_TRUE(janela);
    frmWiz* wiz = abreAssistente(janela);
    ASSERT_TRUE(wiz);
    for (int i = 0; i < 3; ++i)
        clicaBotao(wiz->fxImgFundo, wiz->mapaFundo, "PROXIMO");
    ASSERT_EQ(wiz->intPasso, 3);
    Slider* regua = wiz->AjusteVer;
    struct Cores {
        int ponteiro, trilho, unidade;
    };
    const auto cores = [&](Slider* r) {
        // The pointer across the scale between its ticks and its "0"; the track between the
        // scale's end and its middle, where the marker is not.
        const int y = r->posicao() + 1;
        const QLine trilho = r->linha1();
        const QImage ponteiro = r->Picture1->grab().toImage();
        bool vermelho = false;
        for (int x = 0; x < ponteiro.width(); ++x)
            vermelho = vermelho || (qRed(ponteiro.pixel(x, y)) > 200 && qGreen(ponteiro.pixel(x, y)) < 80);
        EXPECT_FALSE(vermelho) << "a red pointer line";
        return Cores{tintaRegua(r->Picture1, QRect(20, y, 10, 1)),
                     tintaRegua(r, QRect(trilho.x1(), trilho.y1() + 4, 1, 20)),
                     tintaRegua(r->Unit, r->Unit->rect())};
    };
    const Cores ativa = cores(regua);
    EXPECT_LE(ativa.ponteiro, 40);
    EXPECT_LE(ativa.trilho, 40) << "no black track beside the scale";
    EXPECT_NEAR(ativa.unidade, 128, 30) << "the unit is not grey";

    clicaNaJanela(regua->Text1);
    ASSERT_TRUE(regua->Text1->isEnabled());
    const Cores texto = cores(regua);
    EXPECT_NEAR(texto.ponteiro, 128, 30);
    EXPECT_NEAR(texto.trilho, 128, 30) << "no grey track beside the scale";
    EXPECT_LE(texto.unidade, 40);

    for (int i = 0; i < 3; ++i)
        clicaBotao(wiz->fxImgFundo, wiz->mapaFundo, "PROXIMO");
    ASSERT_EQ(wiz->intPasso, 6);
    const Cores fixa = cores(wiz->TesteVer);
    EXPECT_LE(fixa.ponteiro, 40);
    EXPECT_LE(fixa.trilho, 40);

    respondeCaixa(1);
    clicaBotao(wiz->fxImgFundo, wiz->mapaFundo, "CANCELAR");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The page guides of the print window: a dragged mark goes as far as the pointer, and its
// release writes the place of the chosen page.
TEST_F(ImpressaoSessaoTest, ADraggedGuideFollowsThePointerAndItsPlaceIsWritten)
{
    entra();
    frmImpressao* janela = abreImpressao();
    ASSERT_TRUE(janela);
    clicaLinha(janela->lstLicoes, "Lesson 1");
    clicaLinha(janela->lstSecoes, "Section 1");
    clicaLinha(janela->lstPaginas, " Page 1");
    AreaAjuste* area = janela->fundoBotoes;
    ASSERT_EQ(area->TextX->text(), "7,00");
    // 12 pixels are 180 twips: a millimetre on the scale.
    arrastaMao(area->SliderHor, {-12, 0});
    EXPECT_EQ(area->TextX->text(), "8,00");
    arrastaMao(area->SliderVer, {0, 12});
    EXPECT_EQ(area->TextY->text(), "6,00");
    const auto ajuste = linhasAluno("SELECT PosicaoEsquerda, PosicaoSuperior FROM ObjetosImpressao "
                                    "WHERE CodPagina = 1 AND NomeObjeto = 'Ajuste'");
    ASSERT_EQ(ajuste.size(), 1);
    EXPECT_EQ(ajuste[0]["PosicaoEsquerda"].toInt(), 60);
    EXPECT_EQ(ajuste[0]["PosicaoSuperior"].toInt(), -60);
}

// A printout is named after its page: page 2 printed alone goes to page2.pdf, and printed again
// beside it, the first printout kept.
TEST_F(ImpressaoSessaoTest, APrintoutIsNamedAfterItsPage)
{
    respondeSecao();
    frmImpressao* janela = abreImpressao();
    ASSERT_TRUE(janela);
    clicaLinha(janela->lstLicoes, "Lesson 1");
    ASSERT_TRUE(imprimePagina(janela, "Section 1", " Page 2", 1)) << caixasMostradas().join(" | ").toStdString();
    EXPECT_EQ(QDir(pdf).entryList({"*.pdf"}), QStringList{"page2.pdf"});
    EXPECT_TRUE(textoPdf(palavrasPdf(QDir(pdf).filePath("page2.pdf"))).contains("Points in Section"));

    ASSERT_TRUE(imprimePagina(janela, "Section 1", " Page 2", 2)) << caixasMostradas().join(" | ").toStdString();
    EXPECT_EQ(QDir(pdf).entryList({"*.pdf"}), (QStringList{"page2 (2).pdf", "page2.pdf"}));
}

// A page of lesson 1 printed while the menu stands on lesson 2, which the student never began:
// the printout redraws lesson 1's icon, and lesson 2 keeps its own, there and back on the menu.
TEST_F(ImpressaoSessaoTest, APrintedPageRedrawsItsOwnLessonsIconNotTheOneTheMenuChose)
{
    respondeSecao();
    escolheLicao(2);
    frmMenu* m = menu();
    // Column 1: Lesson 1, its preliminary test, Lesson 2.
    const auto icone = [&](int posicao) { return m->Flash->TCurrentFrame(QStringLiteral("iconcol01_0%1").arg(posicao)); };
    ASSERT_EQ(m->FXColuna01[3]->Caption(), "Lesson 2");
    ASSERT_EQ(icone(3), 1) << "not started";
    const int licao1 = m->EscolheIconeLicao(1);
    ASSERT_NE(licao1, 1);

    frmImpressao* janela = abreImpressao();
    ASSERT_TRUE(janela);
    clicaLinha(janela->lstLicoes, "Lesson 1");
    ASSERT_TRUE(imprimePagina(janela, "Section 1", " Page 1", 1)) << caixasMostradas().join(" | ").toStdString();
    EXPECT_EQ(icone(1), licao1);
    EXPECT_EQ(icone(3), 1);

    respondeCaixa(1);
    clicaBotao(janela->fxImgFundo, janela->mapaFundo, "4");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(m->isVisible());
    EXPECT_EQ(icone(1), licao1);
    EXPECT_EQ(icone(3), 1);
}

// The player's print command: after the question about the screen still to do, the print
// window takes the menu's place on the section, with the player gone; the student's answers
// stand on the printed page; leaving, the menu comes back on what it had chosen.
TEST_F(ImpressaoSessaoTest, ThePlayersPrintCommandOpensTheSectionAndItsPageCarriesTheAnswers)
{
    frmExercicios* p = respondeItens();
    ASSERT_TRUE(p);
    const QPointer<frmExercicios> jogador(p);
    preparaImpressora();
    respondeCaixa(1);
    botaoBarra(14);
    frmImpressao* janela = janelaAberta();
    ASSERT_TRUE(janela);
    EXPECT_TRUE(caixasMostradas().join(" ").contains(
        TextoMensagem(*app, 195, CatalogoSistema).section(u'@', 0, 0).trimmed()))
        << caixasMostradas().join(" | ").toStdString();
    EXPECT_FALSE(jogador);
    EXPECT_TRUE(janela->isVisible());
    EXPECT_FALSE(menu()->isVisible());
    EXPECT_EQ(app->geral.strFormAtivo.toLower(), "frmimpressao");
    EXPECT_EQ(janela->pos(), menu()->pos());
    EXPECT_EQ(textoAtual(janela->lstLicoes), "Lesson 1");
    EXPECT_EQ(textoAtual(janela->lstSecoes), "Section 1");
    ASSERT_EQ(janela->lstPaginas->count(), 2);

    clicaLinha(janela->lstPaginas, " Page 1");
    ASSERT_TRUE(imprime(janela, 1)) << caixasMostradas().join(" | ").toStdString();
    const auto pagina = palavrasPdf(QDir(pdf).filePath("page1.pdf"));
    // Each item's key stands in its box (2400 twips from the left: right answers and the key of
    // the wrong one), the wrong try "T" of the second item crossed out in the box before it.
    EXPECT_EQ(palavrasEm(pagina, 2400), (QStringList{"T", "F", "T"})) << textoPdf(pagina).toStdString();
    EXPECT_EQ(palavrasEm(pagina, 1500), (QStringList{"T"})) << textoPdf(pagina).toStdString();
    QProcess::execute("pdftoppm", {"-png", "-r", "50", "-singlefile", QDir(pdf).filePath("page1.pdf"),
                                   QDir(pastaArtefatos()).filePath("printed-from-the-player")});

    // The menu under the window still holds the student's choice; its menu button folds the
    // menu's columns back to the lessons and shows the menu again.
    EXPECT_EQ(menu()->LicaoSelecionadaMenu(), 1);
    EXPECT_EQ(menu()->SecaoSelecionadaMenu(), 1);
    respondeCaixa(1);
    clicaBotao(janela->fxImgFundo, janela->mapaFundo, "4");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(app->forms.find<frmImpressao>());
    EXPECT_TRUE(menu()->isVisible());
    EXPECT_EQ(menu()->LicaoSelecionadaMenu(), 1);
    EXPECT_EQ(menu()->SecaoSelecionadaMenu(), 0);
}

// The player's print command in the gap section, which the section list shows under its own label
// rather than as "Section 3": the print window opens on that row and its page, as in any section.
TEST_F(ImpressaoSessaoTest, ThePlayersPrintCommandInTheGapSectionChoosesItsRowAndPage)
{
    frmExercicios* p = abreSecao(1, "Listen and complete", 3);
    ASSERT_TRUE(p);
    digita(p->Tracejado[1], 1, "name");
    QWidget* foco = p->window()->focusWidget();
    ASSERT_TRUE(foco);
    QTest::keyClick(foco, Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return p->Tracejado[1]->Corrigido(); }, 3000));
    preparaImpressora();
    botaoBarra(14); // the gap still to do: the question's first button prints all the same
    frmImpressao* janela = janelaAberta();
    ASSERT_TRUE(janela) << caixasMostradas().join(" | ").toStdString();
    EXPECT_EQ(textoAtual(janela->lstLicoes), "Lesson 1");
    EXPECT_EQ(textoAtual(janela->lstSecoes), "Text activity");
    EXPECT_EQ(app->menu.CodSecaoAtual, 3);
    ASSERT_EQ(janela->lstPaginas->count(), 1);
    EXPECT_EQ(janela->lstPaginas->item(0)->text(), " Page 2");
    EXPECT_TRUE(janela->lblPaginas->text().endsWith("Text activity")) << janela->lblPaginas->text().toStdString();
}

// The score board's print of an ordinary section: the print window on the section, the board
// and the player gone.
TEST_F(ImpressaoSessaoTest, TheBoardsPrintOpensTheSection)
{
    frmExercicios* p = respondeItens();
    ASSERT_TRUE(p);
    const QPointer<frmExercicios> jogador(p);
    frmImpressao* janela = imprimeDoPlacar(p);
    ASSERT_TRUE(janela);
    EXPECT_FALSE(jogador);
    EXPECT_FALSE(placar());
    EXPECT_FALSE(menu()->isVisible());
    EXPECT_EQ(janela->pos(), menu()->pos());
    EXPECT_EQ(textoAtual(janela->lstLicoes), "Lesson 1");
    EXPECT_EQ(textoAtual(janela->lstSecoes), "Section 1");
    EXPECT_EQ(janela->lstPaginas->count(), 2);
}

// The share of pixels that differ between two pictures of the same size (1 when the sizes differ).
double diferenca(const QImage& a, const QImage& b)
{
    if (a.isNull() || a.size() != b.size())
        return 1;
    const QImage x = a.convertToFormat(QImage::Format_RGB32), y = b.convertToFormat(QImage::Format_RGB32);
    qint64 diferentes = 0;
    for (int l = 0; l < x.height(); ++l)
        for (int c = 0; c < x.width(); ++c)
            if (qAbs(qGray(x.pixel(c, l)) - qGray(y.pixel(c, l))) > 24)
                ++diferentes;
    return double(diferentes) / (qint64(x.width()) * x.height());
}

// The menu button of a print window opened from the board, with the menu's columns still open
// under it: the menu, hidden, folds its columns in one jump, not frame by frame (each frame a seek
// the media engine makes the student wait for) before the question comes; back on the menu the
// student sees the columns folded.
TEST_F(ImpressaoSessaoTest, TheMenuButtonFoldsTheHiddenMenuInOneJumpBeforeItAsks)
{
    entra();
    frmMenu* m = menu();
    AnimationPlayer* filme = m->Flash;
    ASSERT_EQ(filme->CurrentFrame(), 0);
    ASSERT_TRUE(waitUntil([&] { return !filme->currentImage().isNull(); }, 5000));
    const QImage dobrado = filme->currentImage();
    frmExercicios* p = respondeItensNoMenu();
    ASSERT_TRUE(p);
    frmImpressao* janela = imprimeDoPlacar(p);
    ASSERT_TRUE(janela);
    ASSERT_FALSE(m->isVisible());
    const int aberto = filme->CurrentFrame();
    ASSERT_GT(aberto, 1) << "the columns are open under the print window";
    ASSERT_GT(diferenca(filme->currentImage(), dobrado), 0.001) << "open and folded columns look alike";

    FramesSeen vistos(*filme);
    int quadroAoPerguntar = -1;
    respostas_->actions << [&](frmMensagem& caixa) {
        quadroAoPerguntar = filme->CurrentFrame();
        BoxAnswerer::press(1)(caixa);
    };
    clicaBotao(janela->fxImgFundo, janela->mapaFundo, "4");
    vistos.stop();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(quadroAoPerguntar, 0) << "folded before the question";
    for (int q : vistos.quadros)
        EXPECT_TRUE(q == aberto || q == 0) << "a step through frame " << q << " of a hidden menu";

    ASSERT_TRUE(m->isVisible());
    EXPECT_FALSE(app->forms.find<frmImpressao>());
    EXPECT_EQ(filme->CurrentFrame(), 0);
    EXPECT_TRUE(waitUntil([&] { return diferenca(filme->currentImage(), dobrado) < 0.001; }, 5000))
        << "the menu shows its columns folded: " << diferenca(filme->currentImage(), dobrado);
}

// Other item kinds of the sample reach their workbook page: lesson 2's word choice and
// true-or-false items, then a dragged word, each section printed on page 5 with its own answers.
TEST_F(ImpressaoSessaoTest, WordChoiceTrueOrFalseAndDraggedWordsArePrintedOnTheirPage)
{
    frmExercicios* p = abreSecao(2, "Exercises", 1);
    ASSERT_TRUE(p);
    clicaOpcao(p->MultiplaEscolha[1]); // grandmother, right
    p = proximaQuestao(p, 2);
    ASSERT_TRUE(p);
    const QList<TrueFalse*> itens = elementos(p->TrueFalse);
    ASSERT_EQ(itens.size(), 2);
    digita(itens[0], "t");
    digita(itens[1], "t"); // wrong: F
    p->clsCorrecao->CorrigeRespostas();
    fechaJogador(p);

    p = escolheSecao(5);
    ASSERT_TRUE(p);
    ConteudoResposta* caixa = p->ConteudoResposta[1];
    arrasta(palavraDD(p, "mother"), caixa);
    ASSERT_TRUE(waitUntil([&] { return caixa->Corrigido(); }, 3000)) << caixasMostradas().join(" | ").toStdString();
    fechaJogador(p);
    ASSERT_EQ(linhasAluno("SELECT CodResposta FROM Respostas WHERE CodLicao = 2 AND CodSecao = 5").size(), 1)
        << caixasMostradas().join(" | ").toStdString();

    frmImpressao* janela = abreImpressao();
    ASSERT_TRUE(janela);
    clicaLinha(janela->lstLicoes, "Lesson 2");
    int arquivos = 0;
    for (const char* secao : {"Section 1", "Section 5"})
        ASSERT_TRUE(imprimePagina(janela, secao, " Page 5", ++arquivos))
            << secao << ": " << caixasMostradas().join(" | ").toStdString();
    const auto secao1 = palavrasPdf(QDir(pdf).filePath("page5.pdf"));
    const auto secao5 = palavrasPdf(QDir(pdf).filePath("page5 (2).pdf"));
    EXPECT_EQ(palavrasEm(secao1, 2400), (QStringList{"T", "F"})) << textoPdf(secao1).toStdString();
    EXPECT_EQ(palavrasEm(secao1, 1500), (QStringList{"T"})) << textoPdf(secao1).toStdString();
    EXPECT_EQ(palavrasEm(secao5, 4650), (QStringList{"mother"})) << textoPdf(secao5).toStdString();
    for (const char* nome : {"page5", "page5 (2)"})
        QProcess::execute("pdftoppm", {"-png", "-r", "50", "-singlefile", QDir(pdf).filePath(QString(nome) + ".pdf"),
                                       QDir(pastaArtefatos()).filePath(QStringLiteral("printed-lesson2-%1").arg(nome))});
}

// Lesson 1's first gap line, on page 2, answered wrong, its key shown and copied into the gap: the
// page carries the copy the line holds, not the wrong try it replaced.
TEST_F(ImpressaoSessaoTest, AGapCopiedAfterAWrongTryPrintsTheCopyNotTheWrongTry)
{
    frmExercicios* p = abreSecao(1, "Listen and complete", 3);
    ASSERT_TRUE(p);
    Tracejado* copiada = p->Tracejado[1];
    auto corrige = [&](Tracejado* linha, const char* texto) {
        digita(linha, 1, texto);
        QWidget* foco = p->window()->focusWidget();
        ASSERT_TRUE(foco);
        QTest::keyClick(foco, Qt::Key_Return);
        waitUntil([] { return false; }, 300);
    };
    corrige(copiada, "nmae"); // wrong: the key is shown to be copied
    ASSERT_EQ(copiada->ChanceCorrecao(), 3) << caixasMostradas().join(" | ").toStdString();
    corrige(copiada, "name");
    ASSERT_TRUE(waitUntil([&] { return copiada->Corrigido(); }, 3000));
    const auto linha = linhasAluno("SELECT * FROM Respostas WHERE CodLicao = 1 AND CodSecao = 3 AND CodExercicio = 1");
    ASSERT_EQ(linha.size(), 1);
    ASSERT_TRUE(linha[0]["Copiou"].toBool());
    ASSERT_EQ(linha[0]["ConteudoResposta1"].toString(), "My [nmae] is Anna.");
    fechaJogador(p);

    frmImpressao* janela = abreImpressao();
    ASSERT_TRUE(janela);
    clicaLinha(janela->lstLicoes, "Lesson 1");
    ASSERT_TRUE(imprimePagina(janela, "Text activity", " Page 2", 1)) << caixasMostradas().join(" | ").toStdString();
    const auto pagina = palavrasPdf(QDir(pdf).filePath("page2.pdf"));
    EXPECT_EQ(palavrasEm(pagina, 1500), (QStringList{"name"})) << textoPdf(pagina).toStdString();
    EXPECT_FALSE(textoPdf(pagina).contains("nmae")) << textoPdf(pagina).toStdString();
}


// Page 1 of lesson 1's first section: the second true-or-false item answered wrong, and the choice
// tried wrong ("I'm ten.") before right. Each key stands on its answer's line, clear of the large
// cross over a wrong answer; the option tried wrong gets the cross in its box and the large cross,
// the right one the cross in its box alone.
TEST_F(ImpressaoSessaoTest, PageOneMarksTheOptionsInTheirBoxesAndKeepsEachKeyOnItsLineClearOfTheCross)
{
    frmExercicios* p = respondeItens(); // T, T (wrong: F), T
    ASSERT_TRUE(p);
    p = proximaQuestao(p, 2);
    ASSERT_TRUE(p);
    for (const char* texto : {"I'm ten.", "I'm fine, thanks."}) {
        for (MultiplaEscolha* o : elementos(p->MultiplaEscolha))
            if (o->Texto() == texto)
                clicaOpcao(o);
        p->clsCorrecao->CorrigeRespostas();
        waitUntil([] { return false; }, 300);
    }
    ASSERT_EQ(linhasAluno("SELECT CodOpcao FROM Opcoes WHERE CodLicao = 1 AND CodSecao = 1 AND CodQuestao = 2").size(), 2)
        << caixasMostradas().join(" | ").toStdString();
    fechaJogador(p);

    QList<Palavra> palavras;
    QList<QLineF> linhas;
    ASSERT_TRUE(imprimeELe("Lesson 1", "Section 1", 1, palavras, linhas))
        << caixasMostradas().join(" | ").toStdString();

    // The items' lines begin at 3500, 4000 and 4500 twips, each key at 2400; the wrong answer at
    // 1500, crossed out.
    const char* chaves[] = {"T", "F", "T"};
    for (int item = 0; item < 3; ++item)
        EXPECT_EQ(palavraEm(palavras, 2400, 3500 + item * 500).texto, chaves[item]) << "item " << item + 1;
    const Palavra errada = palavraEm(palavras, 1500, 4000), chave = palavraEm(palavras, 2400, 4000);
    EXPECT_EQ(errada.texto, "T");
    // Both centred on the line: the key no more than the answers' 15 twips lower.
    EXPECT_LE(qAbs(chave.caixa.top() - errada.caixa.top()), 15.5) << chave.caixa.top() << " against " << errada.caixa.top();
    const QList<QLineF> cruz = linhasEm(linhas, 4000);
    EXPECT_EQ(cruz.size(), 2) << "the wrong answer's large cross";
    for (const QLineF& l : cruz)
        EXPECT_LT(std::max(l.x1(), l.x2()), chave.caixa.left()) << "the cross runs through the key";
    EXPECT_TRUE(linhasEm(linhas, 3500).isEmpty() && linhasEm(linhas, 4500).isEmpty());

    // The options' boxes, 300 twips wide, on lines from 6000 and 6500: a cross in the box is 300
    // wide, the large cross three boxes.
    const QList<QLineF> certa = linhasEm(linhas, 6000), tentada = linhasEm(linhas, 6500);
    EXPECT_EQ(largas(certa, 300), 2);
    EXPECT_EQ(certa.size(), 2);
    EXPECT_EQ(largas(tentada, 300), 2) << "the option tried wrong has its cross in the box";
    EXPECT_EQ(largas(tentada, 900), 2);
    EXPECT_TRUE(linhasEm(linhas, 7000).isEmpty());
}

// Page 4 of lesson 1's fifth section: the ordering all wrong and two matches wrong. Each wrong
// one-digit answer is crossed out within the page, clear of its key beside it.
TEST_F(ImpressaoSessaoTest, WrongOrderingAndMatchingAnswersAreCrossedOutWithinThePageClearOfTheirKeys)
{
    frmExercicios* p = abreSecao(1, "Exercises", 5);
    ASSERT_TRUE(p);
    for (int i = 1; i <= 3; ++i) { // 1, 2, 3 for 3, 1, 2
        QLineEdit* numero = p->OrdenacaoSimples[i]->numberBox();
        clica(numero);
        QTest::keyClicks(numero, QString::number(i));
    }
    p->clsCorrecao->CorrigeRespostas();
    waitUntil([&] { return !p->estadoCorrecao.TempClickBarra; }, 10000);
    p = proximaQuestao(p, 2);
    ASSERT_TRUE(p);
    const QList<OrdenacaoOrigem*> origens = elementos(p->OrdenacaoOrigem);
    const QList<OrdenacaoDestino*> destinos = elementos(p->OrdenacaoDestino);
    ASSERT_EQ(origens.size(), 3);
    ASSERT_EQ(destinos.size(), 3);
    for (int i = 0; i < 3; ++i) { // 1, 2, 3 for 2, 1, 3
        clica(origens[i]->itemLabel());
        clica(destinos[i]->answerBox());
    }
    p->clsCorrecao->CorrigeRespostas();
    waitUntil([] { return false; }, 300);
    ASSERT_EQ(linhasAluno("SELECT CodResposta FROM Respostas WHERE CodLicao = 1 AND CodSecao = 5 AND "
                          "CertoErrado = 0").size(),
              5)
        << caixasMostradas().join(" | ").toStdString();
    fechaJogador(p);

    QList<Palavra> palavras;
    QList<QLineF> linhas;
    ASSERT_TRUE(imprimeELe("Lesson 1", "Section 5", 4, palavras, linhas))
        << caixasMostradas().join(" | ").toStdString();

    // The answers' lines begin at 2500 twips, 500 apart: the ordering's three, the matching's three.
    const char* respostas[] = {"1", "2", "3", "1", "2"};
    const char* chaves[] = {"3", "1", "2", "2", "1", "3"};
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i + 1);
        const int topo = 2500 + i * 500;
        const bool errada = i < 5;
        if (errada)
            EXPECT_EQ(palavraEm(palavras, 1500, topo).texto, respostas[i]);
        const Palavra chave = palavraEm(palavras, 2400, topo);
        EXPECT_EQ(chave.texto, chaves[i]);
        const QList<QLineF> cruz = linhasEm(linhas, topo);
        EXPECT_EQ(cruz.size(), errada ? 2 : 0);
        for (const QLineF& l : cruz) {
            EXPECT_GE(std::min(l.x1(), l.x2()), 0) << "the cross starts left of the page";
            EXPECT_LT(std::max(l.x1(), l.x2()), chave.caixa.left()) << "the cross runs through the key";
        }
    }
}

// The gap lines of lesson 1's text activity answered right, printed from the score board that
// follows, the section and its page chosen for the student: page 2 prints each line's key as the
// word of its gap.
TEST_F(ImpressaoSessaoTest, AGapLinesKeyPrintsTheWordOfItsGap)
{
    frmExercicios* p = abreSecao(1, "Listen and complete", 3);
    ASSERT_TRUE(p);
    const char* palavrasGap[] = {"name", "am"};
    for (int i = 1; i <= 2; ++i) {
        digita(p->Tracejado[i], 1, palavrasGap[i - 1]);
        QWidget* foco = p->window()->focusWidget();
        ASSERT_TRUE(foco);
        QTest::keyClick(foco, Qt::Key_Return);
        ASSERT_TRUE(waitUntil([&] { return placar() || p->Tracejado[i]->Corrigido(); }, 3000)) << i;
    }
    ASSERT_TRUE(waitUntil([&] { return placar() && placar()->isVisible(); }, 5000)) << "the section is done";

    // The board's print opens on the section's own row, listed apart as "Text activity", and its page.
    frmImpressao* janela = imprimePeloPlacar();
    ASSERT_TRUE(janela);
    EXPECT_EQ(textoAtual(janela->lstLicoes), "Lesson 1");
    EXPECT_EQ(textoAtual(janela->lstSecoes), "Text activity");
    ASSERT_EQ(janela->lstPaginas->count(), 1);
    clicaLinha(janela->lstPaginas, " Page 2");
    ASSERT_TRUE(imprime(janela, 1)) << caixasMostradas().join(" | ").toStdString();
    const auto pagina = palavrasPdf(QDir(pdf).filePath("page2.pdf"));
    EXPECT_EQ(palavrasEm(pagina, 4650), (QStringList{"name", "am"})) << textoPdf(pagina).toStdString();
    EXPECT_FALSE(textoPdf(pagina).contains(u'[')) << textoPdf(pagina).toStdString();
}

// A free answer of two sentences, lesson 2's fifth section: page 5 prints all of it, line under
// line within the page.
TEST_F(ImpressaoSessaoTest, AFreeAnswerIsPrintedWholeOverTheLinesOfItsBox)
{
    frmExercicios* p = abreSecao(2, "Exercises", 5);
    ASSERT_TRUE(p);
    p = proximaQuestao(p, 2);
    ASSERT_TRUE(p);
    ConteudoResposta* livre = nullptr;
    for (ConteudoResposta* c : elementos(p->ConteudoResposta))
        if (c->Livre())
            livre = c;
    ASSERT_TRUE(livre);
    const QString texto = QStringLiteral("We are four in my family. My sister Mary is nine and my brother Tom is "
                                         "twelve years old.");
    digita(livre, texto);
    ASSERT_TRUE(waitUntil(
        [&] {
            return !linhasAluno("SELECT 1 FROM Respostas WHERE CodLicao = 2 AND CodSecao = 5 AND ConteudoResposta1 = ?",
                                {texto})
                        .isEmpty();
        },
        3000));
    fechaJogador(p);

    QList<Palavra> palavras;
    QList<QLineF> linhas;
    ASSERT_TRUE(imprimeELe("Lesson 2", "Section 5", 5, palavras, linhas))
        << caixasMostradas().join(" | ").toStdString();
    // The free text's lines: from 5500 twips down, at the box's left.
    QStringList impresso;
    QList<double> topos;
    for (const Palavra& w : palavras)
        if (w.caixa.top() >= 5400 && w.caixa.left() >= 1450) {
            impresso << w.texto;
            if (topos.isEmpty() || w.caixa.top() > topos.last() + 100)
                topos << w.caixa.top();
            EXPECT_LT(w.caixa.right(), 10262) << w.texto.toStdString() << " runs off the page";
        }
    EXPECT_EQ(impresso.join(u' ').toStdString(), texto.toStdString());
    EXPECT_GE(topos.size(), 3) << "one line under the other";
}

} // namespace
} // namespace pel::test
