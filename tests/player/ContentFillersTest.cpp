// What the sample screens show once built: the texts, options, gaps and pictures the fillers and
// loaders find, and the numbers written in each mask beside their items; then the view refresh.
#include "player/PlayerFixture.h"

#include "base/Error.h"
#include "base/Twips.h"
#include "items/LateBound.h"
#include "player/Numeracao.h"
#include "widgets/RichLabel.h"

#include <QFontMetrics>
#include <QTextDocument>

namespace pel::test {
namespace {

using FillersTest = PlayerFixture;

QString textoDe(QWidget* w)
{
    return getMember(w, "Text").toString().trimmed();
}

// The masks, the sign after the number, and the screens that write no number for an unknown mask.
TEST(NumeracaoTest, MasksWriteTheNumberAndItsSign)
{
    struct Caso {
        const char* numero;
        const char* mascara;
        const char* sinal;
        const char* tela;
        const char* esperado;
    };
    const Caso casos[] = {
        {"1", "arabico", "", "FrmExercicios", "1."},      {"12", "arabico", ")", "FrmExercicios", "12)"},
        {"3", "romano", ")", "FrmExercicios", "III)"},    {"4", "romano", "", "FrmExercicios", "IV."},
        {"9", "romano", "", "FrmExercicios", "IX."},      {"14", "romano", "-", "FrmExercicios", "XIV-"},
        {"19", "romano", "", "FrmExercicios", "XIX."},    {"24", "romano", "", "FrmExercicios", "XXIV."},
        {"30", "romano", "", "FrmExercicios", "XXX."},    {"31", "romano", "", "FrmExercicios", "31."},
        {"2", "alfaminusc", "", "FrmExercicios", "b."},   {"26", "alfaminusc", ")", "FrmExercicios", "z)"},
        {"27", "alfaminusc", "", "FrmExercicios", "{."},  {"2", "alfamaiusc", ")", "FrmExercicios", "B)"},
        {"27", "alfamaiusc", "", "FrmExercicios", "[."},  {"7", "assinalador", ")", "FrmExercicios", "X"},
        {"5", "", "", "FrmExercicios", ""},               {"5", " ", ".", "FrmSSB", ""},
        {"5", "Arabico", ".", "FrmExercicios", ""},       {"5", "", ")", "FrmImpressao", "5"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(FormataMascara(c.numero, c.mascara, c.sinal, c.tela), QString::fromLatin1(c.esperado))
            << c.numero << " " << c.mascara << " " << c.tela;
    EXPECT_EQ(FormataMascaraExercicio("4", "arabico"), QStringLiteral("4."));
    EXPECT_EQ(FormataMascaraExercicio("4", ""), QStringLiteral("4"));
    EXPECT_EQ(FormataMascaraExercicio("2", "alfamaiusc"), QStringLiteral("B."));
}

// Lesson 1's true-or-false screen: statement and text of the question, the picture beside them,
// and each statement numbered left of its box.
TEST_F(FillersTest, TrueFalseScreenShowsItsTextsNumbersAndPicture)
{
    frmExercicios* p = abre({1, 1, "OT", 1, 111});
    EXPECT_EQ(textoDe(p->objetos.EnunciadoQuestao[1]), QStringLiteral("Listen and mark T (true) or F (false)."));
    EXPECT_EQ(textoDe(p->objetos.TxtIlustrQuestao[1]), QStringLiteral("Look at the picture and listen."));
    EXPECT_EQ(p->NumeroTelaTxtIlustrQuestao, 111);
    EXPECT_EQ(p->objetos.NumeroQuestao[1]->Caption(), QStringLiteral("1."));
    EXPECT_EQ(p->objetos.NumeroQuestao[1]->Top(), p->objetos.EnunciadoQuestao[1]->Top());
    EXPECT_EQ(p->objetos.NumeroQuestao[1]->Left(), 600 - p->objetos.NumeroQuestao[1]->Width() - 105);
    EXPECT_EQ(p->objetos.NumeroQuestao[1]->ForeColor(), 0x00800000u);

    const char* frases[] = {"Anna is a student.", "Tom is a teacher.", "They are at school."};
    for (int i = 1; i <= 3; ++i) {
        pel::TrueFalse* item = p->objetos.TrueFalse[i];
        EXPECT_EQ(item->Texto(), QString::fromLatin1(frases[i - 1]));
        FxRText* numero = p->objetos.NumeroTrueFalse[i];
        EXPECT_EQ(numero->Caption(), QStringLiteral("%1.").arg(i));
        EXPECT_EQ(numero->Top(), item->Top() + 120);
        EXPECT_EQ(numero->Left(), item->Left() - numero->Width() - 105);
        EXPECT_TRUE(numero->Visible());
    }
    EXPECT_EQ(p->estadoCorrecao.strModoCorrecaoAtual, QStringLiteral("TF"));

    FxImage* figura = p->objetos.ImagemQuestao[1];
    EXPECT_EQ(figura->Filename(), QStringLiteral("C:\\IMAGEM\\LIVRO\\L1S1Q1.jpg"));
    EXPECT_FALSE(figura->pixmap().isNull());
    EXPECT_FALSE(figura->isEnabled());
    EXPECT_EQ(p->NumeroTelaImagemQuestao(), 111);
}

// Lesson 1's choice screen: block statement "a)", the exercise "1." in the width of "w.", the
// options "a)" to "c)" and the exercise's own picture.
TEST_F(FillersTest, ChoiceScreenShowsBlockExerciseOptionsAndPicture)
{
    frmExercicios* p = abre({1, 1, "OT", 2, 112});
    EXPECT_EQ(textoDe(p->objetos.EnunciadoQuestao[1]), QStringLiteral("Choose the right answer."));
    EXPECT_EQ(textoDe(p->objetos.EnunciadoBloco[1]), QStringLiteral("Click on the right option."));
    EXPECT_EQ(p->objetos.NumeroBloco[1]->Caption(), QStringLiteral("a)"));
    EXPECT_EQ(textoDe(p->objetos.TextoExercicio[1]), QStringLiteral("How are you?"));
    EXPECT_EQ(p->objetos.NumeroExercicio[1]->Caption(), QStringLiteral("1."));

    QFont arial(QStringLiteral("Arial"));
    arial.setPointSizeF(12);
    const int larguraW = pixelsToTwips(QFontMetrics(arial).horizontalAdvance(QStringLiteral("w.")));
    FxRText* nEx = p->objetos.NumeroExercicio[1];
    EXPECT_NEAR(nEx->Width(), larguraW, 30); // the width of "w." in the item's font
    EXPECT_EQ(nEx->Left(), 900 - nEx->Width() - 105);

    const char* letras[] = {"a)", "b)", "c)"};
    for (int i = 1; i <= 3; ++i) {
        FxRText* n = p->objetos.NumeroME[i];
        EXPECT_EQ(n->Caption(), QString::fromLatin1(letras[i - 1]));
        EXPECT_EQ(n->Top(), p->objetos.MultiplaEscolha[i]->Top() + 30);
        EXPECT_EQ(n->Left(), p->objetos.MultiplaEscolha[i]->Left() - n->Width() - 65);
        EXPECT_EQ(n->TextX(), -5);
        EXPECT_TRUE(n->Visible());
    }
    FxImage* figura = p->objetos.ImagemExercicio[1];
    EXPECT_EQ(figura->Filename(), QStringLiteral("C:\\IMAGEM\\LIVRO\\L1S1Q2E1.jpg"));
    EXPECT_FALSE(figura->pixmap().isNull());
    EXPECT_FALSE(figura->isEnabled());
}

// Lesson 2: capital letters on the block, a block picture, and an item that shows a picture.
TEST_F(FillersTest, BlockPictureAndItemPicture)
{
    frmExercicios* p = abre({2, 1, "OT", 1, 211});
    EXPECT_EQ(p->objetos.NumeroBloco[1]->Caption(), QStringLiteral("A)"));
    EXPECT_EQ(p->objetos.ImagemBloco[1]->Filename(), QStringLiteral("C:\\IMAGEM\\LIVRO\\L2S1Q1B1.jpg"));
    EXPECT_FALSE(p->objetos.ImagemBloco[1]->pixmap().isNull());
    EXPECT_EQ(p->estadoCorrecao.strModoCorrecaoAtual, QStringLiteral("MS"));
    player.reset();

    p = abre({2, 1, "OT", 2, 212});
    EXPECT_EQ(p->objetos.TrueFalse[1]->Image(), QStringLiteral("C:\\IMAGEM\\LIVRO\\L2S1Q2E1.jpg"));
    EXPECT_TRUE(p->objetos.TrueFalse[2]->Image().isEmpty()); // another index of the same array: its own row
}

// Lesson 3's questions are numbered in Roman numerals.
TEST_F(FillersTest, RomanQuestionNumbers)
{
    EXPECT_EQ(abre({3, 1, "OT", 1, 311})->objetos.NumeroQuestao[1]->Caption(), QStringLiteral("I."));
    player.reset();
    EXPECT_EQ(abre({3, 1, "OT", 2, 312})->objetos.NumeroQuestao[1]->Caption(), QStringLiteral("II."));
}

// The gap lines take their answer's options; the gap screen's mode comes from its block.
TEST_F(FillersTest, GapLinesTakeTheirOptions)
{
    frmExercicios* p = abre({1, 3, "FI", 1, 131});
    EXPECT_EQ(p->objetos.Tracejado[1]->Texto(), QStringLiteral("My [name] is Anna."));
    EXPECT_EQ(p->objetos.Tracejado[2]->Texto(), QStringLiteral("I [am] a student."));
    EXPECT_EQ(p->objetos.Tracejado[1]->ModoCorrecao(), QStringLiteral("EL"));
    EXPECT_FLOAT_EQ(getMember(p->objetos.Tracejado[1], "PontuacaoMaxima").toFloat(), 1.0f);
    for (int slot = 2; slot <= 10; ++slot)
        EXPECT_TRUE(p->strTextoOpcao[slot].isEmpty()) << slot;
}

// Opens rsObjetos on one row of a screen, as the builder stands on it.
void naLinha(PlayerFixture& f, frmExercicios* p, int tela, const char* nome, int indice)
{
    p->AbreObjetos(QStringLiteral("SELECT * FROM Objetos WHERE CodTela = ? AND NomeObjeto = ? AND IndiceObjeto = ?"),
                   {tela, QString::fromLatin1(nome), indice});
    p->strConteudoObjeto.clear();
    p->ObtemObjetoTela(QString::fromLatin1(nome));
    p->estadoCorrecao.intIndiceObjeto = indice;
    (void)f;
}

// A gap line's options by number: 1, 2 and 4 fill Texto, Texto02 and Texto04; a marker, a Null
// text and a number past 10 are not shown; the next answer's options end the walk.
TEST_F(FillersTest, GapFillerSlotsAndWalk)
{
    // Answer 1 of exercise 1 on screen 131: option 1 is "My [name] is Anna." already.
    const QString op = QStringLiteral(
        "INSERT INTO Opcoes (CodLicao, CodSecao, TipoSecao, CodQuestao, CodBloco, CodExercicio, CodResposta,"
        " CodOpcao, ConteudoOpcao) VALUES (1, 3, 'FI', 1, 1, 1, ?, ?, ?)");
    lesson(op, {1, 2, "second"});
    lesson(op, {1, 4, "fourth"});
    lesson(op, {1, 3, "ERROR ERROR"});
    lesson(op, {1, 5, QVariant()});
    lesson(op, {1, 11, "eleventh"});
    lesson(op, {2, 6, "of the next answer"});
    frmExercicios* p = abre({1, 3, "FI", 1, 131});
    naLinha(*this, p, 131, "Tracejado", 1);
    p->PreencheTracejado();
    EXPECT_EQ(p->strConteudoObjeto, QStringLiteral("My [name] is Anna."));
    EXPECT_EQ(p->strTextoOpcao[2], QStringLiteral("second"));
    EXPECT_EQ(p->strTextoOpcao[4], QStringLiteral("fourth"));
    for (int slot : {3, 5, 6, 7, 8, 9, 10})
        EXPECT_TRUE(p->strTextoOpcao[slot].isEmpty()) << slot;

    // Without its answer row the line gets empty texts and no points.
    lesson("DELETE FROM Respostas WHERE CodLicao = 1 AND CodSecao = 3 AND CodExercicio = 1");
    AbreTabelasLivro(app);
    naLinha(*this, p, 131, "Tracejado", 1);
    p->PreencheTracejado();
    EXPECT_TRUE(p->strConteudoObjeto.isEmpty());
    EXPECT_TRUE(p->strTextoOpcao[2].isEmpty());
    EXPECT_EQ(p->sngPontuacaoTracejado, 0.0f);
}

// The mode of an answer item under a block of type "NT" is the type of the question current in
// rsQuestoes; a missing answer row keeps the option letters of the item before; an answer box
// does not move the options.
TEST_F(FillersTest, AnswerFillerModeLettersAndOptions)
{
    frmExercicios* p = abre({1, 1, "OT", 1, 111});
    lesson("UPDATE Blocos SET TipoBloco = 'NT' WHERE CodLicao = 1 AND CodSecao = 1 AND CodQuestao = 1");
    AbreTabelasLivro(app);
    app.bd.rsQuestoes->setIndex(QStringLiteral("PrimaryKey"));
    app.bd.rsQuestoes->Seek(QStringLiteral("="), {1, 1, QStringLiteral("OT"), 2}); // an "MS" question
    naLinha(*this, p, 111, "TrueFalse", 2);
    p->PreencheObjetoResposta();
    EXPECT_EQ(p->estadoCorrecao.strModoCorrecaoAtual, QStringLiteral("MS"));
    EXPECT_EQ(p->strConteudoObjeto, QStringLiteral("Tom is a teacher."));
    EXPECT_EQ(p->strOpcoesPossiveis, QStringLiteral("T,F"));
    EXPECT_EQ(app.bd.rsOpcoes->text("ConteudoOpcao"), QStringLiteral("F")); // the answer's first option

    lesson("DELETE FROM Respostas WHERE CodLicao = 1 AND CodSecao = 1 AND CodQuestao = 1 AND CodExercicio = 3");
    AbreTabelasLivro(app);
    p->strOpcoesPossiveis = QStringLiteral("V,F");
    naLinha(*this, p, 111, "TrueFalse", 3);
    p->PreencheObjetoResposta();
    EXPECT_EQ(p->strOpcoesPossiveis, QStringLiteral("V,F"));
    EXPECT_EQ(p->strConteudoObjeto, QStringLiteral("They are at school."));

    // An answer box leaves the text empty and the options where they were.
    lesson("INSERT INTO Objetos (CodTela, NomeObjeto, IndiceObjeto, OrdemTela) VALUES (111, 'ConteudoResposta', 1, 40)");
    lesson("INSERT INTO RespostasPreenchemObjetos (CodLicao, CodSecao, TipoSecao, CodQuestao, CodBloco, CodExercicio,"
           " CodResposta, CodTela, NomeObjeto, IndiceObjeto) VALUES (1, 1, 'OT', 1, 1, 1, 1, 111, 'ConteudoResposta', 1)");
    AbreTabelasLivro(app);
    app.bd.rsOpcoes->MoveLast();
    const QByteArray antes = app.bd.rsOpcoes->Bookmark();
    naLinha(*this, p, 111, "ConteudoResposta", 1);
    p->PreencheObjetoResposta();
    EXPECT_TRUE(p->strConteudoObjeto.isEmpty());
    EXPECT_EQ(app.bd.rsOpcoes->Bookmark(), antes);
    EXPECT_EQ(app.bd.rsRespostasPreenchemObjetos->intValue("CodExercicio"), 1);
}

// Null texts show empty objects; a question's illustrative text whose question is gone shows
// nothing but still names its screen; an ordering source shows the exercise's illustrative text.
TEST_F(FillersTest, TextFillerEdgeCases)
{
    frmExercicios* p = abre({1, 1, "OT", 2, 112});
    lesson("UPDATE Blocos SET Enunciado = NULL WHERE CodLicao = 1 AND CodSecao = 1 AND CodQuestao = 2");
    lesson("UPDATE Exercicios SET TextoIlustrativo = 'Put them in order.' WHERE CodLicao = 1 AND CodSecao = 1"
           " AND CodQuestao = 2 AND CodExercicio = 1");
    lesson("INSERT INTO Objetos (CodTela, NomeObjeto, IndiceObjeto, OrdemTela) VALUES (112, 'OrdenacaoOrigem', 1, 40)");
    lesson("INSERT INTO ExerciciosPreenchemObjetos (CodLicao, CodSecao, TipoSecao, CodQuestao, CodBloco, CodExercicio,"
           " CodTela, NomeObjeto, IndiceObjeto) VALUES (1, 1, 'OT', 2, 1, 1, 112, 'OrdenacaoOrigem', 1)");
    lesson("UPDATE TextoIlustQuestao SET CodQuestao = 9 WHERE CodTela = 111");
    lesson("UPDATE Objetos SET CodTela = 112 WHERE CodTela = 111 AND NomeObjeto = 'TxtIlustrQuestao'");
    lesson("UPDATE TextoIlustQuestao SET CodTela = 112 WHERE CodTela = 111");
    AbreTabelasLivro(app);
    app.bd.intTelaAtual = 112;

    naLinha(*this, p, 112, "EnunciadoBloco", 1);
    p->strConteudoObjeto = QStringLiteral("stale");
    p->PreencheEnunciadoBloco();
    EXPECT_TRUE(p->strConteudoObjeto.isEmpty());

    naLinha(*this, p, 112, "OrdenacaoOrigem", 1);
    p->PreencheOrdenacaoOrigem();
    EXPECT_EQ(p->strConteudoObjeto, QStringLiteral("Put them in order."));
    EXPECT_EQ(app.bd.rsExercicios->intValue("CodExercicio"), 1);

    p->NumeroTelaTxtIlustrQuestao = 0;
    naLinha(*this, p, 112, "TxtIlustrQuestao", 1);
    p->PreencheTxtIlustrQuestao();
    EXPECT_TRUE(p->strConteudoObjeto.isEmpty());
    EXPECT_EQ(p->NumeroTelaTxtIlustrQuestao, 112);
}

// A picture whose file is not on the disc leaves its control empty without stopping the
// screen; a picture without its row is disabled and shows nothing.
TEST_F(FillersTest, MissingPictureFileAndMissingPictureRow)
{
    lesson("UPDATE ImagensExercicios SET NomeImagem = 'NOPE.jpg' WHERE CodTela = 112");
    lesson("INSERT INTO Objetos (CodTela, NomeObjeto, IndiceObjeto, OrdemTela, PosicaoEsquerda, PosicaoSuperior,"
           " Altura, Largura) VALUES (112, 'ImagemExercicio', 2, 41, 8400, 4500, 1000, 1000)");
    lesson("INSERT INTO ExerciciosPreenchemObjetos (CodLicao, CodSecao, TipoSecao, CodQuestao, CodBloco, CodExercicio,"
           " CodTela, NomeObjeto, IndiceObjeto) VALUES (1, 1, 'OT', 2, 1, 1, 112, 'ImagemExercicio', 2)");
    frmExercicios* p = abre({1, 1, "OT", 2, 112});
    FxImage* semArquivo = p->objetos.ImagemExercicio[1];
    EXPECT_EQ(semArquivo->Filename(), QStringLiteral("C:\\IMAGEM\\LIVRO\\NOPE.jpg"));
    EXPECT_TRUE(semArquivo->pixmap().isNull());
    FxImage* semLinha = p->objetos.ImagemExercicio[2];
    EXPECT_TRUE(semLinha->Filename().isEmpty());
    EXPECT_FALSE(semLinha->isEnabled());
    // The rest of the screen is built.
    EXPECT_EQ(p->objetos.MultiplaEscolha.count(), 4);
}

// Exercise numbers: the width of "w." at 10 and 12 points up to 9, 330 twips from 10 on at 12
// and from 20 on at 11 points, 265 at 11 up to 19, 269 below 10 points.
TEST_F(FillersTest, ExerciseNumberWidths)
{
    frmExercicios* p = abre({1, 1, "OT", 2, 112});
    struct Caso {
        int tamanho;
        int numero;
        int largura; // 0: the width of "w."
    };
    const Caso casos[] = {{12, 9, 0}, {12, 10, 330}, {11, 19, 265}, {11, 20, 330}, {10, 30, 0}, {9, 3, 269},
                          {14, 40, 0}};
    for (const Caso& c : casos) {
        lesson("UPDATE Objetos SET TamanhoLetra = ? WHERE CodTela = 112 AND NomeObjeto = 'TextoExercicio'", {c.tamanho});
        lesson("UPDATE Exercicios SET CodExercicio = ? WHERE CodLicao = 1 AND CodSecao = 1 AND CodQuestao = 2",
               {c.numero});
        lesson("UPDATE ExerciciosPreenchemObjetos SET CodExercicio = ? WHERE CodTela = 112", {c.numero});
        AbreTabelasLivro(app);
        p->objetos.TextoExercicio.Unload(1);
        p->objetos.NumeroExercicio.Unload(1);
        naLinha(*this, p, 112, "TextoExercicio", 1);
        p->CarregarObjetos();
        FxRText* n = p->objetos.NumeroExercicio[1];
        EXPECT_EQ(n->Caption(), QStringLiteral("%1.").arg(c.numero));
        QFont f(QStringLiteral("Arial"));
        f.setPointSizeF(c.tamanho);
        const int esperado =
            c.largura ? c.largura : pixelsToTwips(QFontMetrics(f).horizontalAdvance(QStringLiteral("w.")));
        EXPECT_NEAR(n->Width(), esperado, c.largura ? 0 : 30) << c.tamanho << " " << c.numero;
        EXPECT_EQ(n->Left(), 900 - n->Width() - 105);
    }
}

// An option without its row shows a blank number, still sized and placed.
TEST_F(FillersTest, OptionWithoutRowGetsABlankNumber)
{
    lesson("DELETE FROM Opcoes WHERE CodLicao = 1 AND CodSecao = 1 AND CodQuestao = 2 AND CodOpcao = 3");
    frmExercicios* p = abre({1, 1, "OT", 2, 112});
    FxRText* n = p->objetos.NumeroME[3];
    EXPECT_EQ(n->Caption(), QStringLiteral(" "));
    EXPECT_GT(n->Width(), 0);
    EXPECT_EQ(n->Left(), p->objetos.MultiplaEscolha[3]->Left() - n->Width() - 65);
}

} // namespace
} // namespace pel::test
