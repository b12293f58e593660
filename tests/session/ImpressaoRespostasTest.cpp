// The answers on the printed pages: what the student answered in each kind of item, printed
// through the real windows onto its page, read back from the PDF.
#include "ImpressaoSessaoFixture.h"

namespace pel::test {
namespace {

class ImpressaoRespostasTest : public ImpressaoSessaoTest {};

TEST_F(ImpressaoRespostasTest, ThePlayersPrintCommandOpensTheSectionAndItsPageCarriesTheAnswers)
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

// The player's print command on the section's last screen, the print window's "no printer" box
// answered and Next clicked at once: the player, on its way out, takes no step, so no score board
// opens behind the print window, and none is left when printing is left by its menu button.
TEST_F(ImpressaoRespostasTest, ANextClickedWhileThePrintWindowComesUpLeavesNoBoardBehind)
{
    if (!PrintPRO::printerNames().isEmpty())
        GTEST_SKIP() << "this machine has a printer: the print window asks for none";
    frmExercicios* p = respondeItens();
    ASSERT_TRUE(p);
    botaoBarra(4); // the last screen, its choice still to do
    const int ultima = app->bd.intTelaAtual;
    preparaImpressora();
    menu()->PrintPRO1.SelectPrinter(QString());
    respondeCaixa(1); // the choice still to do: print all the same
    bool semImpressora = false;
    respostas_->actions << [&](frmMensagem& caixa) {
        semImpressora = true;
        BoxAnswerer::press(1)(caixa);
        if (player() && player()->isVisible())
            QTest::mouseClick(player()->windowHandle(), Qt::LeftButton, {},
                              levaPonteiro(player(), player()->ImageButtonExercicios[4]));
        doEvents();
    };
    botaoBarra(14);
    frmImpressao* janela = janelaAberta();
    ASSERT_TRUE(janela);
    ASSERT_TRUE(semImpressora) << caixasMostradas().join(" | ").toStdString();
    EXPECT_FALSE(placar()) << "a board opened behind the print window";
    EXPECT_FALSE(player());
    EXPECT_EQ(app->bd.intTelaAtual, ultima);

    respondeCaixa(1);
    clicaBotao(janela->fxImgFundo, janela->mapaFundo, "4");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(app->forms.find<frmImpressao>());
    EXPECT_FALSE(placar()) << "a board stays behind the menu";
    EXPECT_TRUE(menu()->isVisible());
}

// The player's print command in the gap section, which the section list shows under its own label
// rather than as "Section 3": the print window opens on that row and its page, as in any section.
TEST_F(ImpressaoRespostasTest, ThePlayersPrintCommandInTheGapSectionChoosesItsRowAndPage)
{
    frmExercicios* p = abreSecao(1, "Listen and complete", 3);
    ASSERT_TRUE(p);
    digita(p->objetos.Tracejado[1], 1, "name");
    QWidget* foco = p->window()->focusWidget();
    ASSERT_TRUE(foco);
    QTest::keyClick(foco, Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return p->objetos.Tracejado[1]->Corrigido(); }, 3000));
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
TEST_F(ImpressaoRespostasTest, TheBoardsPrintOpensTheSection)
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
TEST_F(ImpressaoRespostasTest, TheMenuButtonFoldsTheHiddenMenuInOneJumpBeforeItAsks)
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
TEST_F(ImpressaoRespostasTest, WordChoiceTrueOrFalseAndDraggedWordsArePrintedOnTheirPage)
{
    frmExercicios* p = abreSecao(2, "Exercises", 1);
    ASSERT_TRUE(p);
    clicaOpcao(p->objetos.MultiplaEscolha[1]); // grandmother, right
    p = proximaQuestao(p, 2);
    ASSERT_TRUE(p);
    const QList<TrueFalse*> itens = elementos(p->objetos.TrueFalse);
    ASSERT_EQ(itens.size(), 2);
    digita(itens[0], "t");
    digita(itens[1], "t"); // wrong: F
    p->clsCorrecao->CorrigeRespostas();
    fechaJogador(p);

    p = escolheSecao(5);
    ASSERT_TRUE(p);
    ConteudoResposta* caixa = p->objetos.ConteudoResposta[1];
    arrasta(palavraDoBanco(p, "mother"), caixa);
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
TEST_F(ImpressaoRespostasTest, AGapCopiedAfterAWrongTryPrintsTheCopyNotTheWrongTry)
{
    frmExercicios* p = abreSecao(1, "Listen and complete", 3);
    ASSERT_TRUE(p);
    Tracejado* copiada = p->objetos.Tracejado[1];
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
TEST_F(ImpressaoRespostasTest, PageOneMarksTheOptionsInTheirBoxesAndKeepsEachKeyOnItsLineClearOfTheCross)
{
    frmExercicios* p = respondeItens(); // T, T (wrong: F), T
    ASSERT_TRUE(p);
    p = proximaQuestao(p, 2);
    ASSERT_TRUE(p);
    for (const char* texto : {"I'm ten.", "I'm fine, thanks."}) {
        for (MultiplaEscolha* o : elementos(p->objetos.MultiplaEscolha))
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
TEST_F(ImpressaoRespostasTest, WrongOrderingAndMatchingAnswersAreCrossedOutWithinThePageClearOfTheirKeys)
{
    frmExercicios* p = abreSecao(1, "Exercises", 5);
    ASSERT_TRUE(p);
    for (int i = 1; i <= 3; ++i) { // 1, 2, 3 for 3, 1, 2
        QLineEdit* numero = p->objetos.OrdenacaoSimples[i]->answerBox();
        clica(numero);
        QTest::keyClicks(numero, QString::number(i));
    }
    p->clsCorrecao->CorrigeRespostas();
    waitUntil([&] { return !p->estadoCorrecao.TempClickBarra; }, 10000);
    p = proximaQuestao(p, 2);
    ASSERT_TRUE(p);
    const QList<OrdenacaoOrigem*> origens = elementos(p->objetos.OrdenacaoOrigem);
    const QList<OrdenacaoDestino*> destinos = elementos(p->objetos.OrdenacaoDestino);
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
        if (errada) {
            EXPECT_EQ(palavraEm(palavras, 1500, topo).texto, respostas[i]);
        }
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
TEST_F(ImpressaoRespostasTest, AGapLinesKeyPrintsTheWordOfItsGap)
{
    frmExercicios* p = abreSecao(1, "Listen and complete", 3);
    ASSERT_TRUE(p);
    const char* palavrasGap[] = {"name", "am"};
    for (int i = 1; i <= 2; ++i) {
        digita(p->objetos.Tracejado[i], 1, palavrasGap[i - 1]);
        QWidget* foco = p->window()->focusWidget();
        ASSERT_TRUE(foco);
        QTest::keyClick(foco, Qt::Key_Return);
        ASSERT_TRUE(waitUntil([&] { return placar() || p->objetos.Tracejado[i]->Corrigido(); }, 3000)) << i;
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
TEST_F(ImpressaoRespostasTest, AFreeAnswerIsPrintedWholeOverTheLinesOfItsBox)
{
    frmExercicios* p = abreSecao(2, "Exercises", 5);
    ASSERT_TRUE(p);
    p = proximaQuestao(p, 2);
    ASSERT_TRUE(p);
    ConteudoResposta* livre = nullptr;
    for (ConteudoResposta* c : elementos(p->objetos.ConteudoResposta))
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
