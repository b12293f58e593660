// Printing through the real windows: a student who answered a section opens the print window
// from the menu, chooses the lesson, the section and two pages and prints them to PDF; an
// uncalibrated printer asks first and its wizard's measurements move the next printout.
#include "ImpressaoSessaoFixture.h"

namespace pel::test {
namespace {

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
    ASSERT_TRUE(waitUntil([&] { return QDir(pdf).entryList({"*.pdf"}).size() == 2; }, kEspera))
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
    ASSERT_TRUE(waitUntil([&] { return (wiz = app->forms.find<frmWiz>()) && wiz->isVisible(); }, kEspera));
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
    ASSERT_TRUE(waitUntil([&] { return QDir(pdf).entryList({"*.pdf"}).size() == 5; }, kEspera))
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
    EXPECT_TRUE(waitUntil([&] { return QApplication::activeWindow() == wiz; }, kEspera));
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

// A calibrated printer's Advanced button, pointed at and clicked: its question answered Yes, its
// settings window closed again. The button goes back to its drawing at rest, the pointer being
// elsewhere by then, and does not stay lit as if the pointer still stood on it.
TEST_F(ImpressaoSessaoTest, TheWizardsAdvancedButtonIsAtRestAgainAfterItsWindowCloses)
{
    entra();
    tmp.write("c/WINDOWS/KELUPri2.ini", QStringLiteral("[%1]\r\nX=0\r\nY=0\r\nMultX=1.338\r\nMultY=1.338\r\n")
                                              .arg(QString::fromLatin1(kImpressora))
                                              .toUtf8());
    frmImpressao* janela = abreImpressao();
    ASSERT_TRUE(janela);
    frmWiz* wiz = abreAssistente(janela);
    ASSERT_TRUE(wiz);
    ASSERT_TRUE(wiz->botaoHabilitado(0)) << "the printer is calibrated";
    QRect lugar;
    for (const HotSpotMap::Area& a : wiz->mapaFundo.areas())
        if (a.id == u"AVANCADO")
            lugar = a.rect;
    ASSERT_FALSE(lugar.isEmpty());
    const auto desenho = [&] { return wiz->grab(lugar).toImage(); };
    const QImage repouso = desenho();

    const QPoint botao = levaPonteiro(wiz, lugar.center());
    ASSERT_NE(desenho(), repouso) << "no look under the pointer";
    respondeCaixa(1);
    bool avancadas = false;
    whenUp<FrmAdvanced>([&](FrmAdvanced& a) {
        avancadas = true;
        QTest::mouseClick(a.CancelBtn, Qt::LeftButton);
    });
    QTest::mouseClick(wiz->windowHandle(), Qt::LeftButton, {}, botao);
    ASSERT_TRUE(avancadas) << caixasMostradas().join(" | ").toStdString();
    ASSERT_TRUE(waitUntil([&] { return !app->mensagem.blnMensagemAberta && wiz->isEnabled(); }, kEspera));
    EXPECT_EQ(desenho(), repouso) << "the button stays lit";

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

} // namespace
} // namespace pel::test
