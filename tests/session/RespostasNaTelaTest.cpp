// What a student sees of the answers after a check, through the real windows: a wrong word
// dropped into a word-bank gap rises struck through beside it, and the box's wrong mark is red; an
// ordering block slides into order; after the last wrong try of a choice with follow-up boxes the
// student is asked to copy the right option (message 202) and the copy earns 30 %; an example
// exercise shows its answer closed; the encouragement box closes by itself.
#include "session/SessaoQuestoes.h"

#include "base/Wait.h"
#include "canvas/ObjCheck.h"
#include "core/ModMsg.h"
#include "correction/Correcao.h"
#include "items/ConteudoResposta.h"
#include "items/DragDropOrigem.h"
#include "items/ItemFont.h"
#include "items/MultiplaEscolha.h"
#include "items/OrdenacaoSimples.h"
#include "items/MarkGlyph.h"
#include "items/Tracejado.h"
#include "items/TrueFalse.h"
#include "player/frmExercicios.h"

#include <QLineEdit>
#include <QTest>
#include <QtGlobal>

namespace pel::test {
namespace {

class RespostasNaTelaTest : public SessaoQuestoes {
protected:
    // The check button, as the student presses it.
    void confere(frmExercicios* p)
    {
        ASSERT_TRUE(p->toolbarButtonEnabled(3)) << "the check button is off";
        botaoBarra(3);
        EXPECT_TRUE(waitUntil([&] { return !p->estadoCorrecao.blnCorrigindo(); }, 5000));
    }

    // Enter in the box the student typed into: its check.
    void enter(frmExercicios* p, ConteudoResposta* caixa)
    {
        QTest::keyClick(caixa->lacuna(), Qt::Key_Return);
        EXPECT_TRUE(waitUntil([&] { return !p->estadoCorrecao.blnCorrigindo(); }, 5000));
    }

    // Clicks an option and has it checked, as the check button runs the correction.
    void escolhe(frmExercicios* p, int opcao)
    {
        clicaOpcao(p->objetos.MultiplaEscolha[opcao]);
        p->clsCorrecao->CorrigeRespostas();
    }

    QVariantMap respostaAluno(int questao)
    {
        const QList<QVariantMap> linhas = linhasAluno(
            "SELECT * FROM Respostas WHERE CodLicao = 4 AND CodSecao = 1 AND CodQuestao = ?", {questao});
        return linhas.size() == 1 ? linhas[0] : QVariantMap{};
    }

    QString sistema(int numero) { return TextoMensagem(*app, numero, CatalogoSistema); }

    // "Your morning:" answered wrong twice: its right option waits for a copy over three boxes.
    frmExercicios* copiaEmTresPartes()
    {
        frmExercicios* p = abreSecao(4, "Exercises", 1);
        p = p ? vaiParaQuestao(p, 2) : nullptr;
        if (!p)
            return nullptr;
        escolhe(p, 2);
        escolhe(p, 3);
        return p;
    }
};

bool riscado(MovLabel* r)
{
    auto* f = qobject_cast<ItemFont*>(r->fontObject());
    return f && f->strikethrough();
}

TEST_F(RespostasNaTelaTest, AWrongWordRisesStruckThroughBesideItsGapAndASecondOneBesideTheFirst)
{
    frmExercicios* p = abreSecao(2, "Exercises", 5);
    ASSERT_TRUE(p);
    ConteudoResposta* caixa = p->objetos.ConteudoResposta[1]; // "This is my ___.": mother
    const int repouso = caixa->Top() - caixa->Height() - 30;

    arrasta(palavraDoBanco(p, "teacher"), caixa);
    ASSERT_TRUE(waitUntil([&] { return p->objetos.LabelDD.count() == 2 && p->objetos.LabelDD.at(1)->Top() == repouso; }, 15000))
        << "labels: " << p->objetos.LabelDD.count() << " top " << (p->objetos.LabelDD.count() > 1 ? p->objetos.LabelDD.at(1)->Top() : -1)
        << " rest " << repouso;
    MovLabel* primeiro = p->objetos.LabelDD.at(1);
    EXPECT_TRUE(primeiro->isVisible());
    EXPECT_EQ(primeiro->Texto(), "teacher");
    EXPECT_TRUE(riscado(primeiro));
    EXPECT_EQ(primeiro->Left(), caixa->Left() - 10);
    EXPECT_EQ(primeiro->Tag(), "ConteudoResposta\\1");
    EXPECT_TRUE(caixa->Text().isEmpty()) << caixa->Text().toStdString() << " corrigido " << caixa->Corrigido()
                                         << " modo " << caixa->ModoOperacao() << " | "
                                         << caixasMostradas().join(" | ").toStdString();
    EXPECT_EQ(p->m.vetLabelsDD[1][0], 1);
    EXPECT_EQ(p->m.vetLabelsDD[1][1], 1);

    arrasta(palavraDoBanco(p, "student"), caixa); // the last try: the box then shows its key
    ASSERT_TRUE(waitUntil([&] { return p->objetos.LabelDD.count() == 3 && p->objetos.LabelDD.at(2)->Top() == repouso; }, 15000))
        << "labels: " << p->objetos.LabelDD.count();
    MovLabel* segundo = p->objetos.LabelDD.at(2);
    EXPECT_EQ(segundo->Texto(), "student");
    EXPECT_TRUE(waitUntil([&] { return caixa->Corrigido(); }, 5000));
    EXPECT_EQ(caixa->Text(), "mother");
    EXPECT_TRUE(riscado(segundo));
    // The first slid left to make room; the second stands 60 twips right of it.
    EXPECT_LT(primeiro->Left(), caixa->Left() - 10);
    EXPECT_EQ(segundo->Left(), primeiro->Left() + primeiro->Width() + 60);
    EXPECT_EQ(p->m.vetLabelsDD[1][2], 2);
    // The box's wrong mark, in the red of every item's own marks, not in the green of a right answer.
    ASSERT_TRUE(p->objetos.Check.exists(1));
    EXPECT_TRUE(waitUntil([&] { return p->objetos.Check[1]->Caption() == u"C"; }, 5000)) << p->objetos.Check[1]->Caption().toStdString();
    EXPECT_EQ(p->objetos.Check[1]->ForeColor(), 0x000000FFu) << std::hex << p->objetos.Check[1]->ForeColor();
}

TEST_F(RespostasNaTelaTest, TheWrongWordsComeBackBesideTheirGapWhenTheSectionIsOpenedAgain)
{
    frmExercicios* p = abreSecao(2, "Exercises", 5);
    ASSERT_TRUE(p);
    ConteudoResposta* caixa = p->objetos.ConteudoResposta[1];
    arrasta(palavraDoBanco(p, "teacher"), caixa);
    ASSERT_TRUE(waitUntil([&] { return p->objetos.LabelDD.count() == 2; }, 15000));
    arrasta(palavraDoBanco(p, "student"), caixa);
    ASSERT_TRUE(waitUntil([&] { return caixa->Corrigido() && p->objetos.LabelDD.count() == 3; }, 15000));

    botaoBarra(13); // back to the menu
    ASSERT_TRUE(waitUntil([&] { return !player(); }, 5000));
    escolheLicao(2);
    escolheGrupo("Exercises");
    p = escolheSecao(5);
    ASSERT_TRUE(p);
    // Both wrong words of the closed gap come back struck through at rest, in the order tried.
    ASSERT_TRUE(waitUntil([&] {
        return p->objetos.LabelDD.count() == 3 && p->objetos.LabelDD.at(1)->isVisible() && p->objetos.LabelDD.at(2)->isVisible();
    }, 15000)) << "labels: " << p->objetos.LabelDD.count();
    caixa = p->objetos.ConteudoResposta[1];
    const char* tentativas[] = {"teacher", "student"};
    for (int i = 1; i <= 2; ++i) {
        MovLabel* r = p->objetos.LabelDD.at(i);
        EXPECT_EQ(r->Texto().toStdString(), tentativas[i - 1]);
        EXPECT_TRUE(riscado(r));
        EXPECT_EQ(r->Top(), caixa->Top() - caixa->Height() - 30);
    }
    EXPECT_LT(p->objetos.LabelDD.at(1)->Left(), p->objetos.LabelDD.at(2)->Left());
    EXPECT_EQ(caixa->Text(), "mother");
}

TEST_F(RespostasNaTelaTest, AnOrderingBlockSlidesIntoItsRightOrderOnceCorrected)
{
    ASSERT_TRUE(entra());
    escolheLicao(1);
    escolheGrupo("Exercises");
    frmExercicios* p = escolheSecao(5); // "Put the dialogue in order."
    ASSERT_TRUE(p);
    ASSERT_EQ(p->objetos.OrdenacaoSimples.count(), 4);
    QList<int> topos;
    for (int i = 1; i <= 3; ++i)
        topos << p->objetos.OrdenacaoSimples[i]->Top();
    // "Nice to meet you" 3, "Hello! I'm Tom." 1, "Hi, Tom! I'm Anna." 2: the student's numbers.
    const int numeros[] = {3, 1, 2};
    for (int i = 1; i <= 3; ++i) {
        QLineEdit* numero = p->objetos.OrdenacaoSimples[i]->answerBox();
        clica(numero);
        QTest::keyClicks(numero, QString::number(numeros[i - 1]));
    }
    for (int i = 1; i <= 3; ++i)
        ASSERT_EQ(p->objetos.OrdenacaoSimples[i]->Answer(), numeros[i - 1]) << "item " << i;
    confere(p);
    ASSERT_TRUE(waitUntil([&] { return !p->estadoCorrecao.TempClickBarra; }, 10000));
    EXPECT_EQ(p->objetos.OrdenacaoSimples[2]->Top(), topos[0]);
    EXPECT_EQ(p->objetos.OrdenacaoSimples[3]->Top(), topos[1]);
    EXPECT_EQ(p->objetos.OrdenacaoSimples[1]->Top(), topos[2]);
    EXPECT_FALSE(p->toolbarButtonEnabled(2));
    EXPECT_FALSE(p->toolbarButtonEnabled(3));
}

TEST_F(RespostasNaTelaTest, TheLastWrongTryAsksForACopyOfTheRightOptionWhichEarnsThirtyPercent)
{
    frmExercicios* p = abreSecao(4, "Exercises", 1);
    ASSERT_TRUE(p);
    ASSERT_EQ(p->objetos.MultiplaEscolha[2]->Texto(), "are");
    ConteudoResposta* caixa = p->objetos.ConteudoResposta[1];

    escolhe(p, 2); // "are": wrong, one try left
    EXPECT_FALSE(caixa->CopiaResposta());
    const qsizetype antes = caixasMostradas().size();
    escolhe(p, 3); // "am": wrong at the last try
    ASSERT_TRUE(waitUntil([&] { return caixasMostradas().size() > antes; }, 3000));
    EXPECT_TRUE(caixasMostradas().last().contains(sistema(202))) << caixasMostradas().last().toStdString();
    EXPECT_TRUE(caixa->CopiaResposta());
    EXPECT_EQ(caixa->ModoOperacao(), 2);
    EXPECT_EQ(caixa->Tag(), "is");
    EXPECT_EQ(caixa->MaxLength(), 3); // the longest option
    EXPECT_TRUE(p->estadoCorrecao.blnCopiaMS);
    // Every option closed; the right one without a mark.
    for (MultiplaEscolha* o : elementos(p->objetos.MultiplaEscolha))
        EXPECT_EQ(o->Tag(), "C") << o->Texto().toStdString();

    digita(caixa, "is");
    enter(p, caixa);
    const QVariantMap r = respostaAluno(1);
    ASSERT_FALSE(r.isEmpty());
    EXPECT_NE(r["Copiou"].toInt(), 0);
    EXPECT_NE(r["AcertoParcial"].toInt(), 0);
    EXPECT_FLOAT_EQ(r["PontosResposta"].toFloat(), 3.0f); // of the answer's ten
    EXPECT_EQ(caixa->Text(), "is");
    EXPECT_TRUE(caixa->Corrigido());
    EXPECT_EQ(caixa->ResultadoCorrecao(), 1);
    EXPECT_FLOAT_EQ(p->estadoCorrecao.sngPontosCorretos, 3.0f);
    EXPECT_EQ(p->clsCorrecao->intNumChances, 0);
    EXPECT_FALSE(p->estadoCorrecao.blnCorrecaoEmCurso);
    EXPECT_FALSE(p->estadoCorrecao.blnCorrigindo());
    EXPECT_FALSE(app->mensagem.blnMensagemAberta);
}

TEST_F(RespostasNaTelaTest, ACopyOverThreeBoxesIsJoinedAtTheSeparatorAndEarnsThirtyPercent)
{
    frmExercicios* p = abreSecao(4, "Exercises", 1);
    ASSERT_TRUE(p);
    p = vaiParaQuestao(p, 2);
    ASSERT_TRUE(p);
    ASSERT_EQ(p->objetos.ConteudoResposta.count(), 4);
    escolhe(p, 2);
    escolhe(p, 3);
    ASSERT_TRUE(p->estadoCorrecao.blnCopiaMS);
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(p->objetos.ConteudoResposta[i]->MaxLength(), 8) << "box " << i; // "I get up"
    const char* copia[] = {"I get up", "I wash", "I eat"};
    for (int i = 1; i <= 3; ++i)
        digita(p->objetos.ConteudoResposta[i], copia[i - 1]);
    EXPECT_EQ(p->MontaRespParticionada(4, 1, "OT", 2, 1, 1, 1, "I get up - I wash - I eat"), "I get up - I wash - I eat");
    p->clsCorrecao->CorrigeRespostas(); // as the check button runs it
    const QVariantMap r = respostaAluno(2);
    ASSERT_FALSE(r.isEmpty());
    EXPECT_FLOAT_EQ(r["PontosResposta"].toFloat(), 3.0f); // of the answer's ten
    EXPECT_NE(r["AcertoParcial"].toInt(), 0);
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(p->objetos.ConteudoResposta[i]->Text(), copia[i - 1]);
        EXPECT_TRUE(p->objetos.ConteudoResposta[i]->Corrigido());
    }
}

TEST_F(RespostasNaTelaTest, EnterInAPartOfACopyMovesToTheNextEmptyPartAndTheLastOneChecksTheWholeCopy)
{
    frmExercicios* p = copiaEmTresPartes();
    ASSERT_TRUE(p);
    ASSERT_TRUE(p->estadoCorrecao.blnCopiaMS);
    ConteudoResposta* caixas[] = {nullptr, p->objetos.ConteudoResposta[1], p->objetos.ConteudoResposta[2], p->objetos.ConteudoResposta[3]};
    auto focada = [&](int i) {
        return waitUntil([&] { return p->window()->focusWidget() == caixas[i]->lacuna(); }, 3000);
    };
    auto aindaAberta = [&] {
        for (int i = 1; i <= 3; ++i)
            EXPECT_FALSE(caixas[i]->Corrigido()) << "box " << i << " was corrected half typed";
        EXPECT_EQ(respostaAluno(2)["Copiou"].toInt(), 0);
    };

    digita(caixas[1], "I get up");
    enter(p, caixas[1]);
    EXPECT_TRUE(focada(2)) << "the second part did not take the focus";
    EXPECT_EQ(caixas[1]->Text(), "I get up");
    aindaAberta();
    // The student skips the second part: Enter in the third goes back to the one still empty.
    digita(caixas[3], "I eat");
    enter(p, caixas[3]);
    EXPECT_TRUE(focada(2));
    aindaAberta();

    QTest::keyClicks(caixas[2]->lacuna(), "I wash");
    enter(p, caixas[2]);
    const QVariantMap r = respostaAluno(2);
    ASSERT_FALSE(r.isEmpty());
    EXPECT_NE(r["Copiou"].toInt(), 0);
    EXPECT_FLOAT_EQ(r["PontosResposta"].toFloat(), 3.0f); // of the answer's ten
    for (int i = 1; i <= 3; ++i)
        EXPECT_TRUE(caixas[i]->Corrigido()) << "box " << i;
}

TEST_F(RespostasNaTelaTest, AWrongCopyTypedPartByPartIsRecordedWhole)
{
    frmExercicios* p = copiaEmTresPartes();
    ASSERT_TRUE(p);
    const char* copia[] = {"I get up", "I wash", "I ate"};
    for (int i = 1; i <= 3; ++i) {
        digita(p->objetos.ConteudoResposta[i], copia[i - 1]);
        enter(p, p->objetos.ConteudoResposta[i]);
    }
    const QVariantMap r = respostaAluno(2);
    ASSERT_FALSE(r.isEmpty());
    EXPECT_EQ(r["ConteudoResposta1"].toString(), "I get up - I wash - I ate");
    EXPECT_NE(r["Copiou"].toInt(), 0);
    EXPECT_FLOAT_EQ(r["PontosResposta"].toFloat(), 0.0f);
}

TEST_F(RespostasNaTelaTest, AFailedCopyScoresNothingAndShowsTheRightOptionInTheBox)
{
    frmExercicios* p = abreSecao(4, "Exercises", 1);
    ASSERT_TRUE(p);
    escolhe(p, 2);
    escolhe(p, 3);
    ConteudoResposta* caixa = p->objetos.ConteudoResposta[1];
    digita(caixa, "am");
    enter(p, caixa);
    const QVariantMap r = respostaAluno(1);
    ASSERT_FALSE(r.isEmpty());
    EXPECT_FLOAT_EQ(r["PontosResposta"].toFloat(), 0.0f);
    EXPECT_NE(r["Copiou"].toInt(), 0); // the box held a text
    EXPECT_EQ(caixa->Text(), "is");
    EXPECT_EQ(caixa->ResultadoCorrecao(), 2);
    EXPECT_FALSE(p->estadoCorrecao.blnCorrecaoEmCurso);
    EXPECT_EQ(p->clsCorrecao->intNumChances, 0);
}

TEST_F(RespostasNaTelaTest, ACopiedChoiceComesBackWithTheRightOptionInItsBoxWhenTheSectionIsOpenedAgain)
{
    frmExercicios* p = abreSecao(4, "Exercises", 1);
    ASSERT_TRUE(p);
    escolhe(p, 2);
    escolhe(p, 3);
    digita(p->objetos.ConteudoResposta[1], "is");
    p->clsCorrecao->CorrigeRespostas();
    ASSERT_FALSE(respostaAluno(1).isEmpty());

    botaoBarra(13);
    ASSERT_TRUE(waitUntil([&] { return !player(); }, 5000));
    escolheLicao(4);
    escolheGrupo("Exercises");
    p = escolheSecao(1);
    ASSERT_TRUE(p);
    ConteudoResposta* caixa = p->objetos.ConteudoResposta[1];
    EXPECT_TRUE(waitUntil([&] { return caixa->Text() == "is"; }, 5000)) << caixa->Text().toStdString();
    EXPECT_TRUE(caixa->Corrigido());
}

TEST_F(RespostasNaTelaTest, TheLastWrongTryWithoutAFollowUpBoxClosesTheChoiceWithItsMarks)
{
    ASSERT_TRUE(entra());
    escolheLicao(1);
    escolheGrupo("Exercises");
    frmExercicios* p = escolheSecao(1);
    ASSERT_TRUE(p);
    p = vaiParaQuestao(p, 2); // "How are you?": "I'm fine, thanks." is right
    ASSERT_TRUE(p);
    escolhe(p, 2);
    escolhe(p, 3);
    for (int o = 1; o <= 3; ++o) {
        EXPECT_EQ(p->objetos.MultiplaEscolha[o]->Tag(), "C") << o;
        EXPECT_TRUE(p->objetos.MultiplaEscolha[o]->Corrigido()) << o;
    }
    EXPECT_EQ(p->objetos.MultiplaEscolha[3]->markLabel()->caption(), "C");
    EXPECT_FALSE(p->objetos.MultiplaEscolha[1]->markLabel()->isVisible()); // the right option: no mark
    EXPECT_EQ(p->clsCorrecao->intNumChances, 0);
    EXPECT_FALSE(p->estadoCorrecao.blnCorrecaoEmCurso);
}

TEST_F(RespostasNaTelaTest, GapLinesAreLockedWhileOneIsTypedAndCorrectedOnesKeepTheirState)
{
    frmExercicios* p = abreSecao(2, "Listen and complete", 3);
    ASSERT_TRUE(p);
    ASSERT_EQ(p->objetos.contadores().intQtdTracejado, 2);
    Tracejado* um = p->objetos.Tracejado[1];
    Tracejado* dois = p->objetos.Tracejado[2];
    // The gap line's own interface: what the lines call.
    auto trava = [p](bool pStat, int pInd) { static_cast<TracejadoCorrecaoHost&>(*p).LockLacunasTrac(pStat, pInd); };
    trava(true, 2);
    EXPECT_FALSE(um->isEnabled());
    EXPECT_TRUE(dois->isEnabled());
    trava(false, 2);
    EXPECT_TRUE(um->isEnabled());
    // During a correction only the line being corrected changes; a corrected line is left alone.
    p->estadoCorrecao.blnCorrecaoEmCurso = true;
    p->estadoCorrecao.intIndiceObjeto = 2;
    trava(true, 0);
    EXPECT_TRUE(um->isEnabled());
    EXPECT_FALSE(dois->isEnabled());
    p->estadoCorrecao.blnCorrecaoEmCurso = false;
    dois->setCorrigido(true);
    trava(false, 0);
    EXPECT_FALSE(dois->isEnabled());
    EXPECT_TRUE(um->isEnabled());
}

TEST_F(RespostasNaTelaTest, AnExampleExerciseShowsItsAnswerClosedAndTheOtherStaysOpen)
{
    frmExercicios* p = abreSecao(4, "Exercises", 1);
    ASSERT_TRUE(p);
    p = vaiParaQuestao(p, 3);
    ASSERT_TRUE(p);
    TrueFalse* exemplo = p->objetos.TrueFalse[1];
    TrueFalse* outro = p->objetos.TrueFalse[2];
    EXPECT_EQ(exemplo->Default(), "T");
    EXPECT_TRUE(exemplo->Corrigido());
    EXPECT_TRUE(outro->Default().isEmpty());
    EXPECT_FALSE(outro->Corrigido());
}

// A double click on the example offers no retry: no question is asked, and had the student said
// yes, the example keeps its answer closed all the same; the other item is answered as usual.
TEST_F(RespostasNaTelaTest, AnExampleIsNeverRedone)
{
    frmExercicios* p = abreSecao(4, "Exercises", 1);
    ASSERT_TRUE(p);
    p = vaiParaQuestao(p, 3);
    ASSERT_TRUE(p);
    TrueFalse* exemplo = p->objetos.TrueFalse[1];
    const qsizetype caixas = caixasMostradas().size();
    respondeCaixa(1);
    clicaDuplo(exemplo->answerBox());
    doEvents();
    EXPECT_EQ(caixasMostradas().size(), caixas) << caixasMostradas().join(" | ").toStdString();
    EXPECT_EQ(exemplo->Default(), "T");
    EXPECT_TRUE(exemplo->Corrigido());

    // The restart of the section in place passes its objects through the erase: the example stays.
    p->ApagaResposta(app->bd.intTelaAtual, QStringLiteral("TrueFalse"), 1);
    EXPECT_EQ(exemplo->Default(), "T");
    EXPECT_TRUE(exemplo->Corrigido());
}

TEST_F(RespostasNaTelaTest, BadSplitInputGivesASoundResultAndALogLine)
{
    frmExercicios* p = abreSecao(4, "Exercises", 1);
    ASSERT_TRUE(p);
    p = vaiParaQuestao(p, 2);
    ASSERT_TRUE(p);
    static QStringList avisos;
    avisos.clear();
    const QtMessageHandler antes = qInstallMessageHandler([](QtMsgType tipo, const QMessageLogContext&, const QString& m) {
        if (tipo == QtWarningMsg)
            avisos << m;
    });
    for (int i = 1; i <= 3; ++i)
        p->objetos.ConteudoResposta[i]->setText(QStringLiteral("w%1").arg(i));
    // An option without a separator over three boxes: one blank between them.
    const QString junto = p->MontaRespParticionada(4, 1, "OT", 2, 1, 1, 1, "no separator");
    // A stored key with fewer stretches than the answer's boxes: the third gets nothing.
    p->ObtemObjetoTela("ConteudoResposta");
    const QString terceiro = p->aparencia.TrechoGabaritoLacuna("I get up___I wash", 3);
    const QString segundo = p->aparencia.TrechoGabaritoLacuna("I get up___I wash", 2);
    qInstallMessageHandler(antes);
    EXPECT_EQ(junto, "w1 w2 w3");
    EXPECT_EQ(terceiro, "");
    EXPECT_EQ(segundo, "I wash");
    ASSERT_EQ(avisos.size(), 2) << avisos.join(" | ").toStdString();
    EXPECT_TRUE(avisos[0].contains("no separator"));
    EXPECT_TRUE(avisos[1].contains("no stretch"));
}

TEST_F(RespostasNaTelaTest, TheEncouragementBoxClosesByItself)
{
    ASSERT_TRUE(entra());
    escolheLicao(1);
    escolheGrupo("Exercises");
    frmExercicios* p = escolheSecao(2); // a branching section: a right first try is encouraged
    ASSERT_TRUE(p);
    respostas_->actions << [](frmMensagem&) {}; // the student leaves the box alone
    const qsizetype antes = caixasMostradas().size();
    clicaOpcao(p->objetos.MultiplaEscolha[1]);
    p->clsCorrecao->CorrigeRespostas();
    ASSERT_TRUE(waitUntil([&] { return caixasMostradas().size() > antes; }, 3000));
    EXPECT_TRUE(caixasMostradas().last().contains("Well done!"));
    EXPECT_TRUE(waitUntil([&] { return !app->mensagem.blnMensagemAberta; }, 6000)) << "the box stays up";
    EXPECT_FALSE(p->tmrMsgEst.enabled());
}

} // namespace
} // namespace pel::test
