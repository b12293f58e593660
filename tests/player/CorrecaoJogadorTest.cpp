// The real exercise player as its correction object's host, on the sample course: an answer
// checked through the window's correction object shows its marks, the section's score labels
// and the guidance line, and is recorded in the student database; the section's score counts
// by points or answers by kind; the matcher and the last question come from the lesson.
#include "player/PlayerFixture.h"

#include "MessageContent.h"
#include "core/ModMsg.h"
#include "core/PlainBox.h"
#include "correction/Correcao.h"
#include "items/MarkGlyph.h"
#include "scoreboard/HostSSB.h"
#include "scoreboard/ModSSB.h"

#include <QTest>

namespace pel::test {

class CorrecaoJogadorTest : public PlayerFixture {
protected:
    void SetUp() override
    {
        PlayerFixture::SetUp();
        abreCatalogoMensagens();
        app.geral.strFormAtivo = frmExercicios::formAtivo();
    }
    // The message of the system catalogue, as the player shows it.
    QString sistema(int numero) { return TextoMensagem(app, numero, CatalogoSistema); }

    std::unique_ptr<db::Recordset> respostaAluno(int questao)
    {
        return app.bd.dbAluno->OpenDynaset(QStringLiteral("SELECT * FROM Respostas WHERE CodLicao = 1 AND "
                                                          "CodSecao = 1 AND TipoSecao = 'OT' AND CodQuestao = ?"),
                                           {questao});
    }
    // The student's answer row of a whole section, written as a recorder would have.
    void respostaGravada(int licao, int secao, const char* tipo, int questao, int exercicio, bool certo,
                         double pontos, const QVariant& conteudo = QStringLiteral("x"))
    {
        app.bd.dbAluno->Execute(
            QStringLiteral("INSERT INTO Respostas (CodLicao, CodSecao, TipoSecao, CodQuestao, CodBloco, CodExercicio,"
                           " CodResposta, CertoErrado, PontosResposta, ConteudoResposta1) VALUES (?, ?, ?, ?, 1, ?,"
                           " 1, ?, ?, ?)"),
            {licao, secao, QString::fromLatin1(tipo), questao, exercicio, certo ? -1 : 0, pontos, conteudo});
    }
};

// The student clicks the right option of the sample's multiple-choice question and the screen is
// checked: the option shows the right mark, the score labels the ten points earned out of the
// section's forty, the line says the screen is done, and the answer is in the student database.
TEST_F(CorrecaoJogadorTest, RightChoiceMarkedScoredAndRecorded)
{
    frmExercicios* p = abre({1, 1, "OT", 2, 112});
    p->show();
    p->ContaRespostas(); // as the section's opening does
    EXPECT_EQ(p->fxlblTotPtsSec->Caption(), QStringLiteral("0.00 / 40.00"));
    EXPECT_FALSE(p->fxlblPerc->isVisible());

    MultiplaEscolha* certa = p->objetos.MultiplaEscolha[1];
    ASSERT_NE(certa, nullptr);
    // The click chooses the option and corrects the choice at once.
    QTest::mouseClick(certa, Qt::LeftButton);

    EXPECT_EQ(certa->markLabel()->caption(), QStringLiteral("A"));
    EXPECT_TRUE(certa->Corrigido());
    EXPECT_EQ(p->fxlblTotPtsSec->Caption(), QStringLiteral("10.00 / 40.00"));
    EXPECT_EQ(p->fxlblTotPerc->Caption(), QStringLiteral("100%"));
    EXPECT_TRUE(p->fxlblPerc->isVisible());
    EXPECT_FALSE(p->fxlblPtsSecao->Caption().isEmpty());
    EXPECT_EQ(p->fxlblMensagem->Caption(), sistema(176));

    auto r = respostaAluno(2);
    ASSERT_FALSE(r->Eof());
    EXPECT_TRUE(r->boolValue("CertoErrado"));
    EXPECT_FLOAT_EQ(float(r->doubleValue("PontosResposta")), 10.0f);
    // The recorder made the student's section row after the score was shown; the next count
    // (the next screen's) stores the section's points in it.
    p->ContaRespostas();
    EXPECT_EQ(p->fxlblTotPtsSec->Caption(), QStringLiteral("10.00 / 40.00"));
    auto secao = app.bd.dbAluno->OpenDynaset(
        QStringLiteral("SELECT PontosSecao FROM Secoes WHERE CodLicao = 1 AND CodSecao = 1 AND TipoSecao = 'OT'"));
    ASSERT_FALSE(secao->Eof());
    EXPECT_FLOAT_EQ(float(secao->doubleValue("PontosSecao")), 10.0f);
}

// A wrong first choice is marked wrong, earns nothing and leaves the question open; the right
// choice then earns the points of a second try.
TEST_F(CorrecaoJogadorTest, WrongChoiceThenRight)
{
    frmExercicios* p = abre({1, 1, "OT", 2, 112});
    p->show();
    p->ContaRespostas();
    MultiplaEscolha* errada = p->objetos.MultiplaEscolha[2];
    QTest::mouseClick(errada, Qt::LeftButton);
    p->clsCorrecao->CorrigeRespostas();
    EXPECT_EQ(errada->markLabel()->caption(), QStringLiteral("C"));
    EXPECT_EQ(p->fxlblTotPtsSec->Caption(), QStringLiteral("0.00 / 40.00"));

    MultiplaEscolha* certa = p->objetos.MultiplaEscolha[1];
    QTest::mouseClick(certa, Qt::LeftButton);
    p->clsCorrecao->CorrigeRespostas();
    EXPECT_EQ(certa->markLabel()->caption(), QStringLiteral("A"));
    EXPECT_EQ(p->fxlblTotPtsSec->Caption(), QStringLiteral("7.00 / 40.00"));
    EXPECT_EQ(p->fxlblTotPerc->Caption(), QStringLiteral("70%"));
}

// The score by section kind and Tabela: points summed, or answers counted one each; a test
// section counts an item left empty on purpose; free questions and examples are not gradable.
TEST_F(CorrecaoJogadorTest, SectionScoreByKind)
{
    // Lesson 1, section 4 (PT): two T/F answers and one choice; section 1 (EX): three T/F, one choice.
    respostaGravada(1, 4, "PT", 1, 1, true, 0.5);
    respostaGravada(1, 4, "PT", 1, 2, false, 0, QVariant()); // left empty
    app.bd.dbAluno->Execute(QStringLiteral("UPDATE Respostas SET Gabarito = '0' WHERE CodExercicio = 2"));
    respostaGravada(1, 1, "OT", 1, 1, true, 10);
    respostaGravada(1, 1, "OT", 1, 2, false, 0);
    respostaGravada(1, 1, "OT", 2, 1, true, 7);

    struct Caso {
        int secao, questao, tela;
        const char* tipo;
        bool tabela;
        const char* pontos;
        bool modoPontos;
    } const casos[] = {
        {1, 1, 111, "OT", false, "17.00 / 40.00", true},
        {1, 1, 111, "OT", true, "17.00 / 40.00", true}, // Tabela counts only in tests
        {4, 1, 141, "PT", false, "0.50 / 3.00", true},
        {4, 1, 141, "PT", true, "2.00 / 3.00", false}, // the empty item keyed "0" counts as right
    };
    for (const Caso& c : casos) {
        lesson(QStringLiteral("UPDATE Secoes SET Tabela = ? WHERE CodLicao = 1 AND CodSecao = ?"),
               {c.tabela ? -1 : 0, c.secao});
        frmExercicios* p = abre({1, c.secao, c.tipo, c.questao, c.tela});
        p->ContaRespostas();
        EXPECT_EQ(p->fxlblTotPtsSec->Caption(), QString::fromLatin1(c.pontos)) << c.tipo << c.tabela;
        EXPECT_EQ(p->estadoCorrecao.blnModoPontos, c.modoPontos) << c.tipo << c.tabela;
        EXPECT_EQ(p->fxlblPtsSecao->Caption(),
                  TextoMensagem(app, c.tabela && c.secao == 4 ? 160 : 154, CatalogoLivro));
    }

    // A free question is not gradable.
    lesson(QStringLiteral("UPDATE Questoes SET IndicaLivre = -1 WHERE CodLicao = 1 AND CodSecao = 1 AND "
                          "CodQuestao = 1"));
    frmExercicios* p = abre({1, 1, "OT", 2, 112});
    p->ContaRespostas();
    EXPECT_FLOAT_EQ(p->pontuacao.sngTotalRespostas(), 10.0f);
}

// The section's gradable total is kept from one count to the next while the lesson stands, and
// follows a change to the lesson's answers.
TEST_F(CorrecaoJogadorTest, GradableTotalFollowsTheLesson)
{
    frmExercicios* p = abre({1, 1, "OT", 2, 112});
    for (int i = 0; i < 2; ++i) {
        p->ContaRespostas();
        EXPECT_FLOAT_EQ(p->pontuacao.sngTotalRespostas(), 40.0f);
    }
    lesson(QStringLiteral("UPDATE Respostas SET MaxPontosResposta = 2 * MaxPontosResposta WHERE CodLicao = 1 AND "
                          "CodSecao = 1 AND TipoSecao = 'OT'"));
    p->ContaRespostas();
    EXPECT_FLOAT_EQ(p->pontuacao.sngTotalRespostas(), 80.0f);
}

// The player's matcher: line breaks as blanks, bracketed parts, a capital first letter in the
// word bank of a test that starts a sentence, the choice text taken as it stands, quotes and
// apostrophes compared as plain text, and the student's name in a gap line that asks for it.
TEST_F(CorrecaoJogadorTest, MatcherRules)
{
    frmExercicios* p = abre({1, 3, "FI", 1, 131});
    ASSERT_TRUE(p->objetos.Tracejado.exists(1));
    app.geral.strNomeAluno = QStringLiteral("ANA");
    app.bd.dbLivro->Execute(QStringLiteral("CREATE TABLE Textos (Texto TEXT)"));
    enum Controle { Outro, Lacuna, LacunaComNome };
    struct Caso {
        const char* modo;
        int secao;
        Controle controle;
        const char* opcao;
        const char* texto;
        bool inicioFrase;
        int resultado;
    } const casos[] = {
        {"EL", 1, Outro, "My\r\nname", "My  name", false, 0},
        {"EL", 1, Outro, "My\r\nname", "My\r\nname", false, 0},
        {"MS", 1, Outro, "My\r\nname", "My\r\nname", false, -1},
        {"MS", 1, Outro, "My\r\nname", "My  name", false, 0},
        {"EL", 1, Outro, "I [am] here", "[am]", false, 0},
        {"EL", 1, Outro, "I am here", "am", false, -1},
        {"BP", 4, Outro, "the park", "The park", true, 0},
        {"BP", 4, Outro, "the park", "the park", true, -1},
        {"BP", 1, Outro, "the park", "The park", true, -1},
        {"EL", 1, Outro, "It's \"me\"", "It's \"me\"", false, 0},
        {"EL", 1, Outro, "It's \"me\"", "It''s \"me\"", false, -1},
        {"EL", 1, Outro, "It's me", "It' OR '1'='1", false, -1},
        {"EL", 3, Lacuna, "My [name] is Anna.", "My [name] is Anna.", false, 0},
        {"EL", 3, Lacuna, "My [name] is Anna.", "[name]", false, 0},
        {"EL", 3, Lacuna, "My [name] is Anna.", "My [nome] is Anna.", false, -1},
        {"EL", 3, LacunaComNome, "I am <    nome    >.", "I am Ana.", false, 0},
        {"EL", 3, LacunaComNome, "I am <    nome    >.", "I am ANA.", false, -1},
        {"EL", 3, Lacuna, "I am <    nome    >.", "I am Ana.", false, -1},
    };
    const char* tipos[] = {"", "OT", "IP", "FI", "PT"};
    for (const Caso& c : casos) {
        app.bd.dbLivro->Execute(QStringLiteral("DELETE FROM Textos"));
        app.bd.dbLivro->Execute(QStringLiteral("INSERT INTO Textos (Texto) VALUES (?)"), {QString::fromLatin1(c.opcao)});
        auto rs = app.bd.dbLivro->OpenDynaset(QStringLiteral("SELECT Texto FROM Textos"));
        app.bd.rsSecoes->setIndex(QStringLiteral("PrimaryKey"));
        app.bd.rsSecoes->Seek(QStringLiteral("="), {1, c.secao, QString::fromLatin1(tipos[c.secao])});
        p->estadoCorrecao.strModoCorrecaoAtual = QString::fromLatin1(c.modo);
        p->estadoCorrecao.objControleAtual = c.controle == Outro ? nullptr : &p->objetos.Tracejado;
        p->estadoCorrecao.intIndiceObjeto = 1;
        p->objetos.Tracejado[1]->setProperty("NameFlag", c.controle == LacunaComNome);
        EXPECT_EQ(p->NoMatch(*rs, QStringLiteral("Texto"), QString::fromLatin1(c.texto), c.inicioFrase), c.resultado)
            << c.modo << " " << c.opcao << " / " << c.texto;
    }
    p->estadoCorrecao.objControleAtual = nullptr;
    auto vazio = app.bd.dbLivro->OpenDynaset(QStringLiteral("SELECT Texto FROM Textos WHERE 0"));
    EXPECT_EQ(p->NoMatch(*vazio, QStringLiteral("Texto"), QStringLiteral("x"), false), -1);

    // A lookup that fails is told, and never makes an answer right.
    QStringList caixas;
    setPlainBoxHandler([&](const QString& texto, const QString&) { caixas << texto; });
    auto rs = app.bd.dbLivro->OpenDynaset(QStringLiteral("SELECT Texto FROM Textos"));
    EXPECT_EQ(p->NoMatch(*rs, QStringLiteral("NoSuchField"), QStringLiteral("It's me"), false), -1);
    setPlainBoxHandler({});
    EXPECT_EQ(caixas.size(), 1);

    // The key's doubled back quotes and apostrophes read as double quotes; one apostrophe stays.
    EXPECT_EQ(Correcao::ChangeToHaspas(QStringLiteral("``Hi,'' she said. It's me.")),
              QStringLiteral("\"Hi,\" she said. It's me."));
    EXPECT_EQ(Correcao::ChangeToHaspas(QStringLiteral("No quotes")), QStringLiteral("No quotes"));
}

// The activity line counts the question against the section's last question.
TEST_F(CorrecaoJogadorTest, ActivityTitleCountsTheSectionsQuestions)
{
    frmExercicios* p = abre({1, 1, "OT", 2, 112});
    EXPECT_EQ(p->telas.UltimaQuestao(), 2);
    EXPECT_TRUE(p->fxLblAtv->Caption().endsWith(QStringLiteral(" - 2/2"))) << p->fxLblAtv->Caption().toStdString();
}

// The score board finds the loaded player in its hand-over, reads its section's points into its
// module and its branch path by reference, and puts it beneath itself; the player leaves the
// hand-over when it goes.
TEST_F(CorrecaoJogadorTest, ServesTheScoreBoardWhileLoaded)
{
    respostaGravada(1, 1, "OT", 1, 1, true, 10);
    frmExercicios* p = abre({1, 1, "OT", 2, 112});
    p->show();
    JogadorSSB* jogador = app.ssb.jogador;
    ASSERT_EQ(jogador, static_cast<JogadorSSB*>(p));

    ModSSB ssb(app);
    ssb.blnModoPontos = false;
    jogador->ContaRespostas(ssb);
    EXPECT_FLOAT_EQ(ssb.sngPontosCorretos, 10.0f);
    EXPECT_FLOAT_EQ(ssb.sngTotalRespostas, 40.0f);
    EXPECT_TRUE(ssb.blnModoPontos);

    jogador->vetQuestoesIP() << 3;
    EXPECT_EQ(p->estadoCorrecao.vetQuestoesIP, (QList<qint16>{0, 3}));
    jogador->blnRecalculaCaminho() = true;
    EXPECT_TRUE(p->passos.blnRecalculaCaminho());
    jogador->relogioTeste().setTimerTempoPTEnabled(true);
    EXPECT_TRUE(p->relogio.timerTempoPT().enabled());

    p->setEnabled(false);
    jogador->OcultaSobSSB();
    EXPECT_TRUE(p->isEnabled());
    EXPECT_FALSE(p->isVisible());

    player.reset();
    EXPECT_EQ(app.ssb.jogador, nullptr);
}

// The focus goes to the open item with the lowest tab index, whatever its place in the array;
// with every item corrected the hidden button keeps it.
TEST_F(CorrecaoJogadorTest, FocusOnTheFirstOpenItemInTabOrder)
{
    const int ordem[] = {0, 3, 2, 5};
    for (int i = 1; i <= 3; ++i)
        lesson(QStringLiteral("UPDATE Objetos SET OrdemTabulacao = ? WHERE CodTela = 111 AND NomeObjeto = 'TrueFalse'"
                              " AND IndiceObjeto = ?"),
               {ordem[i], i});
    frmExercicios* p = abre({1, 1, "OT", 1, 111});
    p->show();
    p->activateWindow();
    p->SetFocusObj();
    EXPECT_EQ(p->estadoCorrecao.objControleAtual, &p->objetos.TrueFalse);
    EXPECT_EQ(p->estadoCorrecao.intIndiceObjeto, 2);

    for (int i = 1; i <= 3; ++i)
        p->objetos.TrueFalse[i]->setCorrigido(true);
    p->estadoCorrecao.objControleAtual = nullptr;
    p->SetFocusObj();
    EXPECT_EQ(p->estadoCorrecao.objControleAtual, nullptr);
    EXPECT_EQ(p->focusWidget(), p->Command1);
}

// The guidance line of an open timed test names the test with the book's message and the
// section number when the book has no practice-test entry.
TEST_F(CorrecaoJogadorTest, GuidanceLineOfAnOpenTimedTest)
{
    frmExercicios* p = abre({1, 4, "PT", 1, 141});
    p->estadoCorrecao.strModoCorrecaoAtual = QStringLiteral("TF");
    app.bd.rsExercicios->setIndex(QStringLiteral("PrimaryKey"));
    app.bd.rsExercicios->Seek(QStringLiteral("="), {1, 4, QStringLiteral("PT"), 1, 1, 1});
    ASSERT_FALSE(app.bd.rsExercicios->NoMatch());
    const QString nome = TextoMensagem(app, 59, CatalogoLivro) + QStringLiteral(" 4");
    app.geral.strIdioma = QStringLiteral("ING");
    p->ExibeMsgCorrecao();
    EXPECT_EQ(p->fxlblMensagem->Caption(), sistema(235).replace("@", nome));
    // A book read in another language than the messages: the name stands in double quotes.
    app.geral.strIdioma = QStringLiteral("POR");
    p->ExibeMsgCorrecao();
    EXPECT_EQ(p->fxlblMensagem->Caption(), sistema(235).replace("@", "\"" + nome + "\""));
}

} // namespace pel::test
