// The shared column mechanics (caption breaks, the trailing number of a caption, the item looks)
// and the progress icons against a real student database with Secoes rows.
#include "frmMenuFixture.h"

#include "core/ModBD.h"

using namespace pel;
using pel::test::MenuFixture;

namespace {

class MenuColumnsTest : public MenuFixture {};

TEST_F(MenuColumnsTest, CaptionsBreakAfterTheirFirstOrSecondSpaceByLengthAndColumn)
{
    frmMenu* menu = abreMenu();
    struct Caso {
        int coluna;
        const char* texto;
        bool pt;
        const char* mostrado;
    };
    const Caso casos[] = {
        {1, "Review of units one + two", false, "Review \rof units one + two"}, // 25 characters
        {1, "Review of units one + tw", false, "Review of units one + tw"},    // 24 characters
        {1, "Abcdefghijklmnopqrstuvwxyz", false, "Abcdefghijklmnopqrstuvwxyz"}, // no space: never broken
        {2, "Listen and complete", false, "Listen \rand complete"},            // 15 to 24 in column 2
        {2, "The written test", true, "The written \rtest"},                   // practice test: second space
        {2, "Two words", false, "Two words"},                                   // 14 or fewer
        {2, "Review of units one + two", true, "Review \rof units one + two"},   // long: first space
        {3, "Section number twelve", false, "Section number twelve"},
        {3, "Section number twenty-five", false, "Section \rnumber twenty-five"},
    };
    int linha = 40;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        menu->ColocaTexto(QString::fromUtf8(c.texto), linha, 9, c.coluna, 5, QStringLiteral("1/2"), false, c.pt);
        EXPECT_EQ(menu->itemColuna(c.coluna, 9)->Caption(), QString::fromUtf8(c.mostrado));
        EXPECT_EQ(menu->itemColuna(c.coluna, 9)->Effect(), 99);
        const ItemMenu& item = app->menu.vetItensMenu[linha];
        EXPECT_EQ(item.texto, QString::fromUtf8(c.texto));
        EXPECT_EQ(item.coluna, QStringLiteral("0%1").arg(c.coluna));
        EXPECT_EQ(item.posicao, "09");
        EXPECT_EQ(item.licaoSecao, "1/2");
        EXPECT_EQ(menu->Flash->TCurrentFrame(QStringLiteral("iconcol0%1_09").arg(c.coluna)), 5);
    }
    // Field 4 keeps what it held when no lesson and section are given.
    menu->ColocaTexto(QStringLiteral("Other"), linha, 9, 3, 3, QString(), false, false);
    EXPECT_EQ(app->menu.vetItensMenu[linha].licaoSecao, "1/2");
}

TEST_F(MenuColumnsTest, TrataItemTakesTheTrailingNumberOfACaption)
{
    frmMenu* menu = abreMenu();
    ModMenu& m = app->menu;
    struct Caso {
        const char* menuAtual;
        const char* texto;
        int licaoDada;
        const char* titulo;
        int numero, licao, secao;
    };
    const Caso casos[] = {
        {"Licoes", "Lesson 12*", 0, "Lesson", 12, 12, 7},
        {"Licoes", "Lesson 2", 5, "Lesson", 2, 5, 7},
        {"Secoes", "Section 3", 0, "Section", 3, 9, 3},
        {"Secoes", "Exercises of the day", 0, "Exercises of the day", 0, 9, 7},
        {"Licoes", "Exercises", 0, "Exercises", -1, 9, 7}, // no space: only the title changes
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        m.MenuAtual = QString::fromUtf8(c.menuAtual);
        m.CodLicaoAtual = 9;
        m.CodSecaoAtual = 7;
        m.intNumeroItem = -1;
        menu->TrataItem(QString::fromUtf8(c.texto), c.licaoDada);
        EXPECT_EQ(menu->strTituloItem, QString::fromUtf8(c.titulo));
        EXPECT_EQ(m.intNumeroItem, c.numero);
        EXPECT_EQ(m.CodLicaoAtual, c.licao);
        EXPECT_EQ(m.CodSecaoAtual, c.secao);
    }
}

TEST_F(MenuColumnsTest, HoverKeepsTheHighlightAndClearsWhenThePointerLeaves)
{
    frmMenu* menu = abreMenu();
    menu->FormataItem(1, 1, true);
    menu->RealcaItem(1, 1);
    EXPECT_EQ(menu->FXColuna01[1]->BackColor(), frmMenu::kCorRealce);
    EXPECT_EQ(menu->FXColuna01[1]->Effect(), 20);
    menu->RealcaItem(2, 1);
    EXPECT_EQ(menu->FXColuna01[2]->BackColor(), frmMenu::kCorHover);
    EXPECT_EQ(menu->FXColuna01[2]->Effect(), 20);
    EXPECT_EQ(menu->FXColuna01[1]->BackColor(), frmMenu::kCorRealce);
    EXPECT_EQ(menu->FXColuna01[1]->Effect(), 99);
    // An empty slot takes no hover look.
    menu->RealcaItem(20, 1);
    EXPECT_EQ(menu->FXColuna01[20]->BackColor(), frmMenu::kCorColuna01);
    EXPECT_EQ(menu->FXColuna01[2]->BackColor(), frmMenu::kCorColuna01);
    menu->RealcaItem(0, 0);
    EXPECT_EQ(menu->FXColuna01[1]->BackColor(), frmMenu::kCorRealce);
    menu->FormataItem(1, 1, false);
    EXPECT_EQ(menu->FXColuna01[1]->BackColor(), frmMenu::kCorColuna01);
    EXPECT_FALSE(menu->FXColuna01[1]->FontBold());
    EXPECT_EQ(menu->FXColuna01[1]->FontSize(), 10);
}

TEST_F(MenuColumnsTest, SectionAndLessonIconsFollowTheStudentsRows)
{
    // Lesson 1 of the sample course: sections 1 OT, 2 IP, 3 FI, 4 PT, 5 OT, 6 PL.
    secaoAluno(1, 1, "OT", false, false);
    secaoAluno(1, 2, "IP", true, true);
    secaoAluno(1, 3, "FI", true, false);
    frmMenu* menu = abreMenu();
    EXPECT_EQ(menu->EscolheIconeSecao(1, 1), 4);
    EXPECT_EQ(menu->EscolheIconeSecao(1, 2), 6);
    EXPECT_EQ(menu->EscolheIconeSecao(1, 3), 5);
    EXPECT_EQ(menu->EscolheIconeSecao(1, 4), 3);
    EXPECT_EQ(menu->EscolheIconeLicao(1), 2); // mixed, with a section not started
    EXPECT_EQ(menu->Flash->TCurrentFrame("iconcol01_01"), 2);
    EXPECT_EQ(menu->EscolheIconeLicao(2), 1);  // nothing started
    EXPECT_EQ(menu->EscolheIconeLicao(99), 1); // no section at all

    struct Caso {
        QList<std::pair<bool, bool>> estados; // (Fechado, Impresso) of sections 1 to 6
        int quadro;
    };
    const Caso casos[] = {
        // all finished, some printed
        {{{true, true}, {true, false}, {true, true}, {true, false}, {true, false}, {true, false}}, 6},
        // all finished, none printed
        {{{true, false}, {true, false}, {true, false}, {true, false}, {true, false}, {true, false}}, 5},
        {{{false, false}, {false, false}, {false, false}, {false, false}, {false, false}, {false, false}}, 2},
        // printed and under way
        {{{true, true}, {false, false}, {true, true}, {false, false}, {true, true}, {false, false}}, 6},
    };
    for (const Caso& c : casos) {
        app->bd.dbAluno->Execute("DELETE FROM Secoes WHERE CodLicao = 1");
        const char* tipos[] = {"OT", "IP", "FI", "PT", "OT", "PL"};
        for (int s = 0; s < 6; ++s)
            secaoAluno(1, s + 1, tipos[s], c.estados[s].first, c.estados[s].second);
        EXPECT_EQ(menu->EscolheIconeLicao(1), c.quadro);
    }
    // Printed and under way plus one not started: mixed.
    app->bd.dbAluno->Execute("DELETE FROM Secoes WHERE CodLicao = 1 AND CodSecao = 4");
    EXPECT_EQ(menu->EscolheIconeLicao(1), 2);

    // A lesson whose only sections are tests: no flag is set.
    app->bd.dbLivro->Execute("DELETE FROM Secoes WHERE CodLicao = 3");
    for (const auto& [secao, tipo] : QList<std::pair<int, QString>>{{1, "PL"}, {2, "PM"}, {3, "WP"}})
        app->bd.dbLivro->Execute("INSERT INTO Secoes (CodLicao, CodSecao, TipoSecao, NomeSecao, MenuLicao) "
                                 "VALUES (3, ?, ?, ?, 0)",
                                 {secao, tipo, "Test " + tipo});
    EXPECT_EQ(menu->EscolheIconeLicao(3), 2);
    // Supervisor mode reads the student's rows alone.
    EXPECT_EQ(menu->EscolheIconeLicaoSupervisor(1), "6");
    EXPECT_EQ(menu->EscolheIconeLicaoSupervisor(3), "1");
}

TEST_F(MenuColumnsTest, AWrittenPracticeTestRefreshesItsTwoIcons)
{
    app->bd.dbLivro->Execute("INSERT INTO Secoes (CodLicao, CodSecao, TipoSecao, NomeSecao, MenuLicao) "
                             "VALUES (2, 8, 'PL', 'Practice test', 0)");
    secaoAluno(2, 8, "PL", true, false);
    frmMenu* menu = abreMenu();
    // The book has a practice-test row: each PL and PM section is one practice-test item under
    // its lesson (the sample course's own lesson 1 PL and lesson 2 PM, and this PL).
    EXPECT_EQ(coluna(menu, 1),
              (QStringList{"Lesson 1|Li", "Practice Test 1|PT/1/Practice Test 1", "Lesson 2|Li",
                           "Practice test|PT/2/Practice test", "Practice Test 2|PT/2/Practice Test 2", "Lesson 3|Li",
                           "Lesson 4|Li", "Videos of the book|VT"}));
    EXPECT_EQ(menu->Flash->TCurrentFrame("iconcol01_04"), 5);

    // Its click lists the listening part (lesson 2's LC audio section 1) and the written part,
    // the lesson's PL section before its PM one.
    clica(menu->FXColuna01[4]);
    EXPECT_EQ(app->menu.TipoSituacaoAtual, "PL");
    EXPECT_EQ(coluna(menu, 2), (QStringList{"Listening|LC/2/1", "Practice Test|PL"}));
    EXPECT_EQ(app->menu.vetItensMenu[app->menu.intPosicao01 + 1].licaoSecao, "2/8");

    ModMenu& m = app->menu;
    m.strPosicao01Clicada = "4";
    m.strPosicao02Clicada = "2";
    secaoAluno(2, 9, "OT", false, false); // no effect on the test's own row
    app->bd.dbAluno->Execute("UPDATE Secoes SET Impresso = -1 WHERE CodLicao = 2 AND CodSecao = 8");
    app->bd.rsSecoes->setIndex("PrimaryKey");
    app->bd.rsSecoes->Seek("=", {2, 8, "PL"});
    menu->AtualizaIconeSecao(2, 8);
    EXPECT_EQ(m.strPosicao01Clicada, "04");
    EXPECT_EQ(menu->Flash->TCurrentFrame("iconcol02_02"), 6);
    EXPECT_EQ(menu->Flash->TCurrentFrame("iconcol01_04"), 6);
    // A section that column 3 does not list stands in slot "01".
    EXPECT_EQ(menu->PegaPosicaoSecao(5), "01");
}

} // namespace
