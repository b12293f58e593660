// The exercise player's load and screen builder on screens of the sample course, the take-down
// of a screen and the resets between screens.
#include "player/PlayerFixture.h"
#include "player/AudioExercicio.h"

#include "base/Error.h"
#include "base/Twips.h"
#include "base/Colors.h"
#include "items/LateBound.h"
#include "items/ConteudoResposta.h"

#include <QDir>
#include <QFileInfo>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>

#include <map>

namespace pel::test {
namespace {

bool semControle(const QString& nome)
{
    return nome == u"Form" || nome == u"FrmMontador" || nome == u"Mensagem";
}

// The number label each numbered collection gets.
const std::map<QString, QString> kNumeros = {
    {"EnunciadoQuestao", "NumeroQuestao"}, {"EnunciadoBloco", "NumeroBloco"},   {"TextoExercicio", "NumeroExercicio"},
    {"DragDropOrigem", "NumeroDD"},        {"MultiplaEscolha", "NumeroME"},     {"OrdenacaoOrigem", "NumeroOrdOrigem"},
    {"OrdenacaoSimples", "NumeroOrdSimples"}, {"TrueFalse", "NumeroTrueFalse"}};

const QStringList kSeDimensionam = {"TrueFalse", "MultiplaEscolha", "Tracejado", "OrdenacaoSimples",
                                   "OrdenacaoOrigem", "DragDropOrigem", "Check", "Check1"};

class ScreenBuilderTest : public PlayerFixture, public ::testing::WithParamInterface<TelaAmostra> {};

// One control per row, of the row's collection and element, placed and sized from its twips;
// counted per collection, with a number label where the collection has one; stacked so that
// the lowest OrdemTela is on top.
TEST_P(ScreenBuilderTest, LoadBuildsOneControlPerRow)
{
    const TelaAmostra t = GetParam();
    frmExercicios* p = abre(t);
    ASSERT_TRUE(p->clsCorrecao);
    EXPECT_EQ(app.geral.strFormAtivo, QStringLiteral("FrmExercicios"));
    EXPECT_FALSE(p->emCarga());
    EXPECT_FALSE(p->m.blnMontandoTela);

    std::map<QString, int> porColecao;
    QList<int> pilhaQuestao, pilha; // stack places of the question's objects and of the others
    auto rs = linhas(t.tela);
    int mensagens = 0;
    for (; !rs->Eof(); rs->MoveNext()) {
        const QString nome = rs->text("NomeObjeto");
        const int i = rs->intValue("IndiceObjeto");
        if (nome == u"Mensagem")
            ++mensagens;
        if (semControle(nome)) {
            EXPECT_EQ(p->objetos.colecao(nome), nullptr);
            continue;
        }
        ++porColecao[nome];
        ControlArrayBase* c = p->objetos.colecao(nome);
        ASSERT_NE(c, nullptr) << nome.toStdString();
        QWidget* w = c->element(i);
        ASSERT_NE(w, nullptr) << nome.toStdString() << " " << i;
        EXPECT_EQ(w->objectName(), nome);
        EXPECT_EQ(w->property("Index").toInt(), i);
        const int altura = rs->intValue("Altura") + (nome == u"ConteudoResposta" ? 60 : 0);
        EXPECT_EQ(getMember(w, "Top").toInt(), rs->intValue("PosicaoSuperior")) << nome.toStdString();
        EXPECT_EQ(getMember(w, "Left").toInt(), rs->intValue("PosicaoEsquerda")) << nome.toStdString();
        EXPECT_EQ(w->pos(), twipsToPixels(QPoint(rs->intValue("PosicaoEsquerda"), rs->intValue("PosicaoSuperior"))))
            << nome.toStdString();
        // The items and the marks size themselves to their text once filled; the others keep
        // the size the row gives.
        if (!kSeDimensionam.contains(nome)) {
            EXPECT_EQ(getMember(w, "Width").toInt(), rs->intValue("Largura")) << nome.toStdString();
            EXPECT_EQ(getMember(w, "Height").toInt(), altura) << nome.toStdString();
            EXPECT_EQ(w->size(), twipsToPixels(QSize(rs->intValue("Largura"), altura))) << nome.toStdString();
        }
        // The view refresh sends a mark without its sign behind its item and brings the gaps
        // and gap lines to the front.
        static const QStringList aParte = {"Check", "Check1", "Tracejado", "ConteudoResposta", "ScrollBox1"};
        static const QStringList daQuestao = {"EnunciadoQuestao", "TxtIlustrQuestao", "ImagemQuestao"};
        if (!aParte.contains(nome))
            (daQuestao.contains(nome) ? pilhaQuestao : pilha) << int(p->children().indexOf(w));
        if (const auto n = kNumeros.find(nome); n != kNumeros.end()) {
            EXPECT_NE(p->objetos.colecao(n->second)->element(i), nullptr) << n->second.toStdString();
        }
    }
    ASSERT_FALSE(porColecao.empty());
    for (const auto& [nome, linhasDoNome] : porColecao) {
        EXPECT_EQ(p->objetos.colecao(nome)->count() - 1, linhasDoNome) << nome.toStdString();
        if (const int* contador = p->objetos.contador(nome)) {
            EXPECT_EQ(*contador, linhasDoNome) << nome.toStdString();
        }
    }
    EXPECT_EQ(p->objetos.contadores().intQtdMensagem, mensagens);
    // Rows come highest rank first and each is brought to the front: the smallest rank ends on
    // top, and the exercise's objects over the question's.
    for (const QList<int>& lista : {pilhaQuestao, pilha})
        for (int k = 1; k < lista.size(); ++k)
            EXPECT_LT(lista[k - 1], lista[k]) << "row " << k;
    if (!pilhaQuestao.isEmpty() && !pilha.isEmpty()) {
        EXPECT_LT(*std::max_element(pilhaQuestao.begin(), pilhaQuestao.end()),
                  *std::min_element(pilha.begin(), pilha.end()));
    }
    // The screen's own colour.
    EXPECT_EQ(fromQColor(p->palette().color(QPalette::Window)), 0x00E6F5FAu);
    // The load leaves rsObjetos on the whole screen's rows.
    EXPECT_EQ(p->m.strSQLObjetos, frmExercicios::consultaTodosObjetos(t.tela).sql);

    const QString pasta = qEnvironmentVariable("PEL_PLAYER_PNG", tmp.path());
    EXPECT_TRUE(salvaFigura(QDir(pasta).filePath(QStringLiteral("player-%1.png").arg(t.tela))));
}

INSTANTIATE_TEST_SUITE_P(Amostra, ScreenBuilderTest,
                         ::testing::Values(TelaAmostra{1, 1, "OT", 1, 111}, TelaAmostra{1, 1, "OT", 2, 112},
                                           TelaAmostra{1, 3, "FI", 1, 131}, TelaAmostra{2, 1, "OT", 1, 211}),
                         [](const auto& info) { return "Tela" + std::to_string(info.param.tela); });

using PlayerTest = PlayerFixture;

TEST_F(PlayerTest, ObtemObjetoTelaFindsTheCollectionOrNothing)
{
    frmExercicios* p = abre({1, 1, "OT", 1, 111});
    p->ObtemObjetoTela(QStringLiteral("TrueFalse"));
    EXPECT_EQ(p->estadoCorrecao.objControleAtual, &p->objetos.TrueFalse);
    p->ObtemObjetoTela(QStringLiteral("ScrollBox1"));
    EXPECT_EQ(p->estadoCorrecao.objControleAtual, &p->objetos.ScrollBox1);
    for (const char* nome : {"Sombra", "truefalse", "FrmMontador", ""}) {
        p->ObtemObjetoTela(QString::fromLatin1(nome));
        EXPECT_EQ(p->estadoCorrecao.objControleAtual, nullptr) << nome;
    }
}

// The statement picture's shadow lies 120 twips right of and below it, with its size.
TEST_F(PlayerTest, ShadowFollowsItsObject)
{
    frmExercicios* p = abre({1, 1, "OT", 1, 111});
    ASSERT_EQ(p->objetos.contadores().intQtdSombra, 1);
    EXPECT_EQ(p->objetos.vetSombras[1].NomeObjeto, QStringLiteral("ImagemQuestao"));
    EXPECT_EQ(p->objetos.vetSombras[1].IndiceObjeto, QStringLiteral("1"));
    FxShape* sombra = p->objetos.Sombra[1];
    FxImage* figura = p->objetos.ImagemQuestao[1];
    EXPECT_EQ(sombra->Left(), figura->Left() + 120);
    EXPECT_EQ(sombra->Top(), figura->Top() + 120);
    EXPECT_EQ(sombra->Width(), figura->Width());
    EXPECT_EQ(sombra->Height(), figura->Height());
}

// What the builder wires into the items: keys, modes, the answer and the frame's look.
TEST_F(PlayerTest, ItemsAreWiredFromTheirRows)
{
    frmExercicios* p = abre({1, 1, "OT", 1, 111});
    pel::TrueFalse* segundo = p->objetos.TrueFalse[2];
    EXPECT_EQ(segundo->CodLicao(), 1);
    EXPECT_EQ(segundo->CodQuestao(), 1);
    EXPECT_EQ(segundo->CodExercicio(), 2);
    EXPECT_EQ(segundo->CodResposta(), 1);
    EXPECT_EQ(segundo->TipoSecao(), QStringLiteral("OT"));
    EXPECT_EQ(getMember(segundo, "Options").toString(), QStringLiteral("T,F"));
    EXPECT_FALSE(getMember(segundo, "RightAnsw").toBool()); // "Tom is a teacher." is false
    EXPECT_TRUE(getMember(p->objetos.TrueFalse[1], "RightAnsw").toBool());
    EXPECT_FALSE(segundo->AuthorMode());
    EXPECT_FALSE(p->objetos.NumeroTrueFalse[2]->isEnabled());
    pel::Linha* moldura = p->objetos.Linha[1];
    EXPECT_EQ(moldura->ForeColor(), 0x00996633u);
    EXPECT_EQ(moldura->Thickness(), 2);
    EXPECT_TRUE(moldura->TRANSPARENT());
    EXPECT_FALSE(moldura->AuthorMode);
}

TEST_F(PlayerTest, OptionsTakeTheirTextAndGroup)
{
    frmExercicios* p = abre({1, 1, "OT", 2, 112});
    ASSERT_EQ(p->objetos.MultiplaEscolha.count(), 4);
    pel::MultiplaEscolha* opcao = p->objetos.MultiplaEscolha[2];
    EXPECT_EQ(opcao->Texto(), QStringLiteral("I'm ten."));
    EXPECT_EQ(getMember(opcao, "RightAnsw").toInt(), 2);
    EXPECT_EQ(getMember(opcao, "CodOpcao").toInt(), 2);
    EXPECT_EQ(getMember(opcao, "ExercicioGroup").toInt(), 1);
    EXPECT_EQ(opcao->ModoCorrecao(), QStringLiteral("MS"));
    EXPECT_TRUE(p->objetos.NumeroME[2]->isEnabled());
}

// The take-down unloads what the screen's rows created and leaves the question's objects
// while the question does not change; the next screen of the question is built beside them.
// The answer boxes as the build leaves them, in each mode their block's kind gives: empty, and
// what comes into them next comes in blue, except in the locked boxes that take words (click or
// drop mode, 1), whose change handler writes the build's trial text back in black, the colour
// those words are shown in.
TEST_F(PlayerTest, BuiltAnswerBoxesAreEmptyInTheColourOfTheirMode)
{
    const struct {
        const char* bloco;
        int modo;
        bool trancada;
        quint32 cor;
    } casos[] = {{"DD", 1, true, 0x00000000u}, {"BP", 1, true, 0x00000000u}, {"EL", 2, false, 0x00FF0000u},
                 {"BM", 2, false, 0x00FF0000u}, {"MS", 3, true, 0x00FF0000u}};
    for (const auto& caso : casos) {
        lesson(QStringLiteral("UPDATE Blocos SET TipoBloco = '%1' WHERE CodLicao = 2 AND CodSecao = 5").arg(caso.bloco));
        frmExercicios* p = abre({2, 5, "OT", 1, 251});
        ASSERT_GT(p->objetos.contadores().intQtdConteudoResposta, 0);
        for (int i = 1; i <= p->objetos.contadores().intQtdConteudoResposta; ++i) {
            pel::ConteudoResposta* caixa = p->objetos.ConteudoResposta[i];
            const std::string onde = std::string(caso.bloco) + " box " + std::to_string(i);
            EXPECT_EQ(caixa->ModoOperacao(), caso.modo) << onde;
            EXPECT_EQ(caixa->Locked(), caso.trancada) << onde;
            EXPECT_TRUE(caixa->Text().isEmpty()) << onde;
            EXPECT_EQ(caixa->SelColor(), QVariant(caso.cor)) << onde;
            const QTextBlock bloco = caixa->lacuna()->document()->firstBlock();
            EXPECT_EQ(fromQColor(bloco.charFormat().foreground().color()), caso.cor) << onde;
        }
    }
}

TEST_F(PlayerTest, TakeDownKeepsQuestionObjectsWhileTheQuestionStays)
{
    // A second screen of lesson 1's first question: a frame and an answer box with its mark.
    lesson("INSERT INTO Objetos (CodTela, NomeObjeto, IndiceObjeto, OrdemTela, PosicaoEsquerda, PosicaoSuperior,"
           " Altura, Largura, CorFundo, TipoDesenho, LarguraBorda, Transparencia, Sombra) VALUES"
           " (119, 'Linha', 1, 5, 600, 2400, 3000, 9000, 255, 4, 1, -1, 0)");
    lesson("INSERT INTO Objetos (CodTela, NomeObjeto, IndiceObjeto, OrdemTela, PosicaoEsquerda, PosicaoSuperior,"
           " Altura, Largura, CorLetra, Acerto, EstiloBorda, QtdCaracteres, OrdemTabulacao, Sombra, TipoLetra,"
           " TamanhoLetra, Negrito, Italico, Sublinhado, Riscado) VALUES"
           " (119, 'ConteudoResposta', 1, 2, 900, 2600, 450, 5000, 0, -1, 1, 40, 1, -1, 'Arial', 12, 0, 0, 0, 0)");
    lesson("INSERT INTO Objetos (CodTela, NomeObjeto, IndiceObjeto, OrdemTela, PosicaoEsquerda, PosicaoSuperior,"
           " Altura, Largura, CorLetra, TamanhoLetra) VALUES (119, 'Check', 1, 1, 6000, 2600, 450, 450, 32768, 16)");
    lesson("INSERT INTO RespostasPreenchemObjetos (CodLicao, CodSecao, TipoSecao, CodQuestao, CodBloco, CodExercicio,"
           " CodResposta, CodTela, NomeObjeto, IndiceObjeto) VALUES (1, 1, 'OT', 1, 1, 1, 1, 119, 'ConteudoResposta', 1)");

    frmExercicios* p = abre({1, 1, "OT", 1, 111});
    ASSERT_EQ(p->objetos.TrueFalse.count(), 4);
    desmonta(111);
    p->passos.setMudouQuestao(false);
    p->LimparObjetosQuestao();
    p->InitVarTela();

    for (const char* nome : {"TrueFalse", "NumeroTrueFalse", "Linha", "Check", "ConteudoResposta"})
        EXPECT_EQ(p->objetos.colecao(QString::fromLatin1(nome))->count(), 1) << nome;
    EXPECT_EQ(p->objetos.EnunciadoQuestao.count(), 2);
    EXPECT_EQ(p->objetos.NumeroQuestao.count(), 2);
    EXPECT_EQ(p->objetos.TxtIlustrQuestao.count(), 2);
    EXPECT_EQ(p->objetos.ImagemQuestao.count(), 2);
    EXPECT_TRUE(p->objetos.Sombra.exists(1)); // the picture's shadow stays with the picture
    EXPECT_EQ(p->objetos.contadores().intQtdEnunciadoQuestao, 1);
    EXPECT_EQ(p->objetos.contadores().intQtdSombra, 1);
    EXPECT_EQ(p->objetos.contadores().intQtdTrueFalse, 0);

    // Passes 2 and 3 of the next screen.
    app.bd.intTelaAtual = 119;
    for (const ConsultaObjetos& c : {frmExercicios::consultaObjetosTela(119), frmExercicios::consultaScrollBoxes(119)}) {
        p->AbreObjetos(c.sql, c.params);
        if (!app.bd.rsObjetos->Eof())
            p->CarregarObjetos();
    }
    EXPECT_EQ(p->objetos.EnunciadoQuestao.count(), 2);
    EXPECT_EQ(p->objetos.Linha.count(), 2);
    pel::ConteudoResposta* caixa = p->objetos.ConteudoResposta[1];
    EXPECT_EQ(caixa->Height(), 450 + 60);
    EXPECT_EQ(caixa->BackColor(), 0x00FFFFFFu); // no CorFundo: white
    EXPECT_TRUE(getMember(caixa, "TemCheck").toBool());
    EXPECT_EQ(caixa->CodExercicio(), 1);
    EXPECT_EQ(caixa->CodResposta(), 1);
    EXPECT_EQ(getMember(caixa, "RightMargin").toInt(), 5000 - 50);
    EXPECT_EQ(getMember(caixa, "MaxLength").toInt(), 40);
    EXPECT_EQ(getMember(p->objetos.Check[1], "Font").value<QObject*>()->property("Name").toString(),
              QStringLiteral("CheckDORV"));
    // The box's shadow takes the next slot, with the row's height.
    ASSERT_EQ(p->objetos.contadores().intQtdSombra, 2);
    EXPECT_EQ(p->objetos.vetSombras[2].NomeObjeto, QStringLiteral("ConteudoResposta"));
    EXPECT_EQ(p->objetos.Sombra[2]->Height(), 450);

    // Leaving the screen takes the box with its mark and its shadow, not the picture's shadow.
    desmonta(119);
    EXPECT_EQ(p->objetos.ConteudoResposta.count(), 1);
    EXPECT_EQ(p->objetos.Check.count(), 1);
    EXPECT_FALSE(p->objetos.Sombra.exists(2));
    EXPECT_TRUE(p->objetos.Sombra.exists(1));
    EXPECT_EQ(p->objetos.contadores().intQtdSombra, 1);
    EXPECT_TRUE(p->objetos.vetSombras[2].NomeObjeto.isEmpty());

    // A new question takes the question's objects and their shadows.
    p->passos.setMudouQuestao(true);
    p->LimparObjetosQuestao();
    EXPECT_EQ(p->objetos.EnunciadoQuestao.count(), 1);
    EXPECT_EQ(p->objetos.NumeroQuestao.count(), 1);
    EXPECT_EQ(p->objetos.TxtIlustrQuestao.count(), 1);
    EXPECT_EQ(p->objetos.ImagemQuestao.count(), 1);
    EXPECT_FALSE(p->objetos.Sombra.exists(1));
    EXPECT_TRUE(p->objetos.vetSombras[1].NomeObjeto.isEmpty());
    EXPECT_EQ(p->objetos.contadores().intQtdEnunciadoQuestao, 0);
}

// The gaps' marks go with their gaps; a question-level row unloads nothing.
TEST_F(PlayerTest, TakeDownOfGapsTakesTheirMarks)
{
    frmExercicios* p = abre({1, 3, "FI", 1, 131});
    ASSERT_EQ(p->objetos.Tracejado.count(), 3);
    ASSERT_EQ(p->objetos.Check1.count(), 3);
    desmonta(131);
    EXPECT_EQ(p->objetos.Tracejado.count(), 1);
    EXPECT_EQ(p->objetos.Check1.count(), 1);
    EXPECT_EQ(p->objetos.EnunciadoQuestao.count(), 2);
}

// The per-screen reset keeps the question's counters and the shadows; the per-question reset
// zeroes every counter.
TEST_F(PlayerTest, ResetsBringCountersBack)
{
    frmExercicios* p = abre({1, 1, "OT", 1, 111});
    ContadoresTela& c = p->objetos.contadores();
    ASSERT_EQ(c.intQtdTrueFalse, 3);
    ASSERT_EQ(c.intQtdLinha, 1);
    ASSERT_EQ(c.intQtdMensagem, 1);
    p->estadoCorrecao.intQtdMultiplaEscolha = 2;
    p->estadoCorrecao.strModoCorrecaoAtual = QStringLiteral("TF");
    p->audio().blnSliderEQ = true;
    p->estadoCorrecao.TempClickBarra = true;

    p->InitVarTela();
    EXPECT_EQ(c.intQtdTrueFalse, 0);
    EXPECT_EQ(c.intQtdLinha, 0);
    EXPECT_EQ(c.intQtdMensagem, 0);
    EXPECT_EQ(p->estadoCorrecao.intQtdMultiplaEscolha, 0);
    EXPECT_EQ(c.intQtdEnunciadoQuestao, 1);
    EXPECT_EQ(c.intQtdTxtIlustrQuestao, 1);
    EXPECT_EQ(c.intQtdImagemQuestao, 1);
    EXPECT_EQ(c.intQtdSombra, 1);
    EXPECT_TRUE(p->estadoCorrecao.strModoCorrecaoAtual.isEmpty());
    EXPECT_TRUE(p->audio().blnSliderEQ); // kept per screen
    EXPECT_FALSE(p->estadoCorrecao.TempClickBarra);
    EXPECT_EQ(p->strTextoOpcao[2], QStringLiteral(" "));

    p->estadoCorrecao.TempClickBarra = true;
    p->InitVar();
    EXPECT_EQ(c.intQtdEnunciadoQuestao, 0);
    EXPECT_EQ(c.intQtdTxtIlustrQuestao, 0);
    EXPECT_EQ(c.intQtdImagemQuestao, 0);
    EXPECT_EQ(c.intQtdSombra, 0);
    EXPECT_FALSE(p->audio().blnSliderEQ);
    EXPECT_TRUE(p->estadoCorrecao.TempClickBarra); // kept per question
}

// A row of a collection the screen does not have is skipped; the rest of the screen is built,
// and a row that fails leaves the toolbar usable again.
TEST_F(PlayerTest, BuilderSkipsUnknownRowsAndAlwaysEndsItsBuild)
{
    lesson("INSERT INTO Objetos (CodTela, NomeObjeto, IndiceObjeto, OrdemTela, PosicaoEsquerda, PosicaoSuperior,"
           " Altura, Largura) VALUES (111, 'Desconhecido', 1, 50, 0, 0, 100, 100)");
    frmExercicios* p = abre({1, 1, "OT", 1, 111});
    EXPECT_EQ(p->objetos.TrueFalse.count(), 4);

    // A block statement without its link row cannot be numbered: the build stops at it.
    lesson("INSERT INTO Objetos (CodTela, NomeObjeto, IndiceObjeto, OrdemTela, PosicaoEsquerda, PosicaoSuperior,"
           " Altura, Largura) VALUES (118, 'EnunciadoBloco', 1, 1, 0, 0, 100, 100)");
    app.bd.intTelaAtual = 118;
    const ConsultaObjetos c = frmExercicios::consultaObjetosTela(118);
    p->AbreObjetos(c.sql, c.params);
    EXPECT_THROW(p->CarregarObjetos(), Error);
    EXPECT_FALSE(p->m.blnMontandoTela);
}

// The load on a screen after the statement's screen, while resuming, builds the question's
// objects of the first screen first.
TEST_F(PlayerTest, ResumeBuildsTheQuestionObjectsOfItsFirstScreen)
{
    lesson("INSERT INTO Objetos (CodTela, NomeObjeto, IndiceObjeto, OrdemTela, PosicaoEsquerda, PosicaoSuperior,"
           " Altura, Largura, CorFundo, TipoDesenho, LarguraBorda, Transparencia) VALUES"
           " (119, 'Linha', 1, 5, 600, 2400, 3000, 9000, 255, 4, 1, -1)");

    // The section's map of first screens gives the first question's, 111.
    abertura.blnRetomandoAtividade = true;
    AbreTabelasLivro(app);
    AbreTabelasAluno(app);
    app.bd.rsSecoes->MoveFirst();
    app.bd.rsQuestoes->MoveFirst();
    app.bd.intTelaAtual = 119;
    player = std::make_unique<frmExercicios>(app, abertura);
    player->Form_Load();
    EXPECT_EQ(player->objetos.EnunciadoQuestao.count(), 2);
    EXPECT_EQ(player->objetos.ImagemQuestao.count(), 2);
    EXPECT_EQ(player->objetos.Linha.count(), 2);
    EXPECT_EQ(player->objetos.TrueFalse.count(), 1);
    EXPECT_EQ(abertura.MenuAtual, QStringLiteral("Secoes"));
    EXPECT_FALSE(abertura.blnRetomandoAtividade);
    EXPECT_EQ(app.bd.intTelaAtual, 119);
}

// Resuming a branching section on the second screen of a question: the path the student took
// is walked again, and the question's statement comes from its first screen.
TEST_F(PlayerTest, ResumeOfABranchingSectionWalksThePathAndBuildsTheStatement)
{
    // Question 2's statement stays on screen 122; its item moves to a second screen, 129.
    separaTela(122, 129);
    // The student went from question 1 to question 2 by the first option.
    app.bd.dbAluno->Execute("INSERT INTO Secoes (CodLicao, CodSecao, TipoSecao) VALUES (1, 2, 'IP')");
    app.bd.dbAluno->Execute("INSERT INTO Respostas (CodLicao, CodSecao, TipoSecao, CodQuestao, CodBloco, CodExercicio,"
                            " CodResposta, CertoErrado) VALUES (1, 2, 'IP', 1, 1, 1, 1, -1)");
    app.bd.dbAluno->Execute("INSERT INTO Opcoes (CodLicao, CodSecao, TipoSecao, CodQuestao, CodBloco, CodExercicio,"
                            " CodResposta, CodOpcao, ConteudoOpcao, StatusOpcao, Caminho)"
                            " VALUES (1, 2, 'IP', 1, 1, 1, 1, 1, 'The park', -1, 2)");

    abertura.blnRetomandoAtividade = true;
    frmExercicios* p = abre({1, 2, "IP", 2, 129});
    EXPECT_EQ(p->estadoCorrecao.vetQuestoesIP, (QList<qint16>{0, 1, 2}));
    EXPECT_FALSE(p->passos.blnRecalculaCaminho());
    EXPECT_EQ(p->objetos.EnunciadoQuestao.count(), 2);
    EXPECT_EQ(p->objetos.NumeroQuestao.count(), 2);
    EXPECT_EQ(p->objetos.TrueFalse.count(), 2);
    EXPECT_EQ(app.bd.intTelaAtual, 129);
}

} // namespace
} // namespace pel::test
