// Printing through the real windows: a student who answered a section opens the print window
// from the menu, chooses the lesson, the section and two pages and prints them to PDF; an
// uncalibrated printer asks first and its wizard's measurements move the next printout.
#include "common/StudentSession.h"

#include "base/Wait.h"
#include "correction/Correcao.h"
#include "items/TrueFalse.h"
#include "menu/frmMenu.h"
#include "player/frmExercicios.h"
#include "printing/ModImpressao.h"
#include "printing/Slider.h"
#include "printing/frmBemVindoImp.h"
#include "printing/frmImpressao.h"
#include "printing/frmWiz.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>

namespace pel::test {
namespace {

constexpr const char* kImpressora = "Workbook#2";

// The words of a PDF page with their left edge in points (pdftotext -bbox).
QList<QPair<QString, double>> palavrasPdf(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    p.waitForFinished(20000);
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    QList<QPair<QString, double>> r;
    static const QRegularExpression palavra(QStringLiteral("<word xMin=\"([0-9.]+)\"[^>]*>([^<]*)</word>"));
    for (auto it = palavra.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        r << qMakePair(m.captured(2), m.captured(1).toDouble());
    }
    return r;
}

double esquerdaDe(const QList<QPair<QString, double>>& palavras, const QString& texto)
{
    for (const auto& [p, x] : palavras)
        if (p == texto)
            return x;
    return -1;
}

QString textoPdf(const QList<QPair<QString, double>>& palavras)
{
    QStringList s;
    for (const auto& p : palavras)
        s << p.first;
    return s.join(u' ');
}

class ImpressaoSessaoTest : public StudentSession {
protected:
    void SetUp() override
    {
        StudentSession::SetUp();
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    }

    // Answers the three true-or-false items of lesson 1's first section and checks them.
    void respondeSecao()
    {
        ASSERT_TRUE(entra());
        escolheLicao(1);
        escolheGrupo("Exercises");
        frmExercicios* p = escolheSecao(1);
        ASSERT_TRUE(p);
        const QList<TrueFalse*> itens = elementos(p->TrueFalse);
        ASSERT_EQ(itens.size(), 3);
        for (TrueFalse* t : itens) {
            digita(t, "t");
            p->clsCorrecao->CorrigeRespostas();
        }
        waitUntil([] { return false; }, 300);
        p->close();
        QCoreApplication::sendPostedEvents(p, QEvent::MetaCall);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_TRUE(menu()->isVisible());
        ASSERT_EQ(linhasAluno("SELECT CodResposta FROM Respostas WHERE CodLicao = 1 AND CodSecao = 1").size(), 3)
            << caixasMostradas().join(" | ").toStdString();
        ASSERT_GE(linhasAluno("SELECT CodPagina FROM RespostasFornecemImpressao").size(), 1);
    }

    // The menu's print button; the welcome window is closed with "do not show again".
    frmImpressao* abreImpressao()
    {
        frmMenu* m = menu();
        m->PrintPRO1.SelectPrinter(QString::fromLatin1(kImpressora));
        pdf = tmp.mkdir("pdf");
        m->PrintPRO1.setPdfFolder(pdf);
        bool bemVindo = false;
        QTimer fecha;
        fecha.setInterval(10);
        QObject::connect(&fecha, &QTimer::timeout, [&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* b = qobject_cast<frmBemVindoImp*>(w); b && b->isVisible()) {
                    bemVindo = true;
                    b->chkNaoMostrar->setChecked(true);
                    QTest::mouseClick(b->cmdOK, Qt::LeftButton);
                }
        });
        fecha.start();
        m->btnMenu_Click(2);
        waitUntil([&] { return bemVindo; }, 3000);
        doEvents();
        EXPECT_TRUE(bemVindo);
        return app->forms.find<frmImpressao>();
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

    QString pdf;
};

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
    EXPECT_EQ(QDir(pdf).entryList({"*.pdf"}).size(), 4) << "two test pages";

    // The next printout moves by the calibration: 1200 x 1.338 + 60 twips.
    clicaLinha(janela->lstSecoes, "Section 1");
    clicaLinha(janela->lstPaginas, " Page 1");
    clicaBotao(janela->fxImgFundo, janela->mapaFundo, "0");
    ASSERT_TRUE(waitUntil([&] { return QDir(pdf).entryList({"*.pdf"}).size() == 5; }, 10000))
        << caixasMostradas().join(" | ").toStdString();
    EXPECT_FLOAT_EQ(app->impressao.sngDeslocX, -60);
    EXPECT_FLOAT_EQ(app->impressao.sngMultX, 1.338f);
    const auto calibrada = palavrasPdf(QDir(pdf).filePath("page5.pdf"));
    EXPECT_NEAR(esquerdaDe(calibrada, "ANA"), 1665 / 20.0, 1.5) << textoPdf(calibrada).toStdString();

    // The pages as pictures, kept for a look.
    const QString pasta = qEnvironmentVariable("PEL_PRINT_PNG", QDir::current().filePath("print-artifacts"));
    QDir().mkpath(pasta);
    for (const char* nome : {"page1", "page2", "page5"})
        QProcess::execute("pdftoppm", {"-png", "-r", "50", "-singlefile", QDir(pdf).filePath(QString(nome) + ".pdf"),
                                       QDir(pasta).filePath(QStringLiteral("printed-%1").arg(nome))});
    EXPECT_TRUE(QFile::exists(QDir(pasta).filePath("printed-page1.png")));
}

} // namespace
} // namespace pel::test
