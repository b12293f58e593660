// The back step and the redo of the wrong exercises through the real windows: a student goes
// forward through a section and back again with the toolbar, and a student who reopens a section
// to redo the wrong exercises is taken only to the screens that hold them, until none is left.
#include "common/StudentSession.h"

#include "base/Wait.h"
#include "core/ModMsg.h"
#include "items/MultiplaEscolha.h"
#include "items/ObjetoTexto.h"
#include "items/TrueFalse.h"
#include "player/frmExercicios.h"
#include "scoreboard/frmSSB.h"

#include <QLineEdit>

namespace pel::test {
namespace backstep {

enum : int { Anterior = 1, Apagar = 2, Corrigir = 3, Proximo = 4 };

class BackStepTest : public StudentSession {
protected:
    bool botao(int i) const { return player()->toolbarButtonEnabled(i); }
    int tela() const { return app->bd.intTelaAtual; }
    QString enunciado() const
    {
        const auto textos = elementos(player()->objetos.EnunciadoQuestao);
        return textos.isEmpty() ? QString() : textos.first()->Text();
    }
    // Presses a toolbar button and waits until the step it starts has ended.
    void passo(int indice)
    {
        ASSERT_TRUE(botao(indice)) << "button " << indice << " is off on screen " << tela();
        botaoBarra(indice);
        ASSERT_TRUE(waitUntil([&] { return !player()->blnNavegando() && !player()->barra.blnBarraOcupada; }, 5000));
    }
    // A statement run on the student's database (a section left as a student left it).
    void aluno(const QString& sql, const QVariantList& valores = {}) { app->bd.dbAluno->Execute(sql, valores); }
    // A section the student finished, reopened from the menu to redo only its wrong exercises.
    frmExercicios* refazSecao(int licao, int secao)
    {
        escolheLicao(licao);
        escolheGrupo("Exercises");
        respostas_->actions << BoxAnswerer::choose(3);
        frmExercicios* p = escolheSecao(secao);
        EXPECT_TRUE(p) << caixasMostradas().join(" | ").toStdString();
        if (p) {
            EXPECT_TRUE(p->telas.blnRefazErro());
            EXPECT_TRUE(waitUntil([&] { return !p->blnNavegando(); }, 3000));
        }
        return p;
    }
    // Every row of the student's answers and sections, to see that a step writes nothing.
    QList<QVariantMap> tudoDoAluno() const
    {
        return linhasAluno("SELECT * FROM Respostas ORDER BY CodLicao, CodSecao, CodQuestao, CodExercicio") +
               linhasAluno("SELECT CodLicao, CodSecao, Fechado, RefazErro, PontosSecao FROM Secoes ORDER BY CodLicao,"
                           " CodSecao");
    }
};

// Lesson 3's last section: question 1 over screens 361 and 1361, question 2 only a statement on
// 362, question 3 over 363 and 1363. Back retraces the road screen by screen, each with its
// question's statement brought from its own screen, and stops on the section's first screen.
TEST_F(BackStepTest, ForwardAndBackThroughASection)
{
    frmExercicios* p = abreSecao(3, "Exercises", 6);
    ASSERT_TRUE(p);
    ASSERT_EQ(tela(), 361);
    EXPECT_FALSE(botao(Anterior)) << "nothing before the section's first screen";

    for (int destino : {1361, 362, 363, 1363}) {
        passo(Proximo);
        ASSERT_EQ(tela(), destino);
    }
    const auto antes = tudoDoAluno();

    struct Volta {
        int tela, questao, itens;
        const char* enunciado;
    };
    const Volta voltas[] = {{363, 3, 1, "Mark T or F."},
                            {362, 2, 0, "Read this first"},
                            {1361, 1, 1, "Read and mark T or F."},
                            {361, 1, 2, "Read and mark T or F."}};
    for (const Volta& v : voltas) {
        SCOPED_TRACE(v.tela);
        passo(Anterior);
        ASSERT_EQ(tela(), v.tela);
        EXPECT_EQ(app->bd.rsQuestoes->intValue("CodQuestao"), v.questao);
        EXPECT_EQ(elementos(p->objetos.TrueFalse).size(), v.itens);
        EXPECT_TRUE(enunciado().contains(v.enunciado)) << enunciado().toStdString();
        EXPECT_EQ(elementos(p->objetos.EnunciadoQuestao).size(), 1) << "one statement, the question's own";
        EXPECT_TRUE(botao(Proximo));
        EXPECT_FALSE(botao(Corrigir));
        EXPECT_EQ(app->bd.rsSecoes->intValue("CodSecao"), 6);
    }
    EXPECT_FALSE(botao(Anterior)) << "back on the section's first screen";
    EXPECT_EQ(tudoDoAluno(), antes) << "the back step writes nothing";

    // And forward again from there: the road is the same.
    passo(Proximo);
    EXPECT_EQ(tela(), 1361);
    EXPECT_TRUE(botao(Anterior));
}

// A student answered lesson 3's last section: one answer wrong on 1361, one partly right on 1363,
// the rest right. Reopened to redo the wrong exercises, the player starts on 1361, next goes to
// 1363 and no further, previous back to 1361 and no further; redone right, the redo ends there.
TEST_F(BackStepTest, RedoingTheWrongExercisesVisitsOnlyTheirScreens)
{
    ASSERT_TRUE(entra());
    aluno("INSERT INTO Licoes (CodLicao) VALUES (3)");
    aluno("INSERT INTO Secoes (CodLicao, CodSecao, TipoSecao, NomeSecao, Fechado, Impresso, RefazErro)"
          " VALUES (3, 6, 'OT', 'Step by step', 0, 0, 0)");
    struct Resposta {
        int questao, exercicio;
        const char* letra;
        bool certo, parcial;
    } const respostas[] = {{1, 1, "T", true, false},  {1, 2, "F", true, false}, {1, 3, "F", false, false},
                           {3, 1, "T", true, false},  {3, 2, "F", true, true}};
    // Eight points an answer in this section.
    for (const Resposta& r : respostas)
        aluno("INSERT INTO Respostas (CodLicao, CodSecao, TipoSecao, CodQuestao, CodBloco, CodExercicio, CodResposta,"
              " ConteudoResposta1, CertoErrado, AcertoParcial, PontosResposta) VALUES (3, 6, 'OT', ?, 1, ?, 1, ?, ?, ?, ?)",
              {r.questao, r.exercicio, QString::fromLatin1(r.letra), r.certo, r.parcial, r.certo ? (r.parcial ? 4.0 : 8.0) : 0.0});

    frmExercicios* p = refazSecao(3, 6);
    ASSERT_TRUE(p && p->telas.blnRefazErro());
    EXPECT_EQ(tela(), 1361);
    const auto antes = tudoDoAluno();
    EXPECT_FALSE(botao(Anterior)) << "nothing wrong before";
    EXPECT_TRUE(botao(Proximo));

    passo(Proximo);
    EXPECT_EQ(tela(), 1363) << "past the right screens 362 and 363";
    EXPECT_EQ(app->bd.rsQuestoes->intValue("CodQuestao"), 3);
    EXPECT_TRUE(enunciado().contains("Mark T or F.")) << enunciado().toStdString();
    EXPECT_EQ(elementos(p->objetos.TrueFalse).size(), 1);
    EXPECT_FALSE(botao(Proximo)) << "nothing more to redo: the road ends";
    EXPECT_TRUE(botao(Anterior));
    EXPECT_FALSE(p->blnNavegando());

    passo(Anterior);
    EXPECT_EQ(tela(), 1361);
    EXPECT_EQ(app->bd.rsQuestoes->intValue("CodQuestao"), 1);
    EXPECT_TRUE(enunciado().contains("Read and mark T or F.")) << enunciado().toStdString();
    EXPECT_FALSE(botao(Anterior));
    EXPECT_TRUE(botao(Proximo));
    EXPECT_EQ(tudoDoAluno(), antes) << "moving between the screens writes nothing";

    // The redo itself: each wrong answer taken back (a double click, confirmed) and given right.
    // The last one leaves no answer wrong: message 131 on the message line, the student's redo
    // over, and nothing further to redo either way; the score board is what follows.
    const auto refaz = [&](const char* letra) {
        const auto itens = elementos(p->objetos.TrueFalse);
        ASSERT_EQ(itens.size(), 1);
        respondeCaixa(1);
        clicaDuplo(itens[0]->answerBox());
        digita(itens[0], QString::fromLatin1(letra));
        EXPECT_TRUE(itens[0]->Corrigido()) << "the item on the question's later screen is corrected as typed";
    };
    refaz("t");
    const QString m131 = TextoMensagem(*app, 131, CatalogoSistema);
    ASSERT_FALSE(m131.isEmpty());
    EXPECT_NE(p->fxlblMensagem->Caption(), m131) << "one answer is still wrong";
    EXPECT_TRUE(botao(Proximo));
    passo(Proximo);
    ASSERT_EQ(tela(), 1363);
    refaz("f");
    EXPECT_EQ(p->fxlblMensagem->Caption(), m131);
    const auto secao = linhasAluno("SELECT RefazErro, PontosSecao FROM Secoes WHERE CodLicao = 3 AND CodSecao = 6");
    ASSERT_EQ(secao.size(), 1);
    EXPECT_EQ(secao[0]["RefazErro"].toInt(), 0);
    EXPECT_EQ(secao[0]["PontosSecao"].toDouble(), 40.0) << "every answer of the section right";
    EXPECT_FALSE(botao(Proximo));
    EXPECT_FALSE(botao(Anterior));
    ASSERT_TRUE(botao(12));
    botaoBarra(12);
    EXPECT_TRUE(waitUntil([&] { return placar() && placar()->isVisible() && app->geral.blnSSBAtivo; }, 5000));
}

// Lesson 4's scroll box section done, its exercises corrected, with the second and sixth words and
// the third bank word wrong. Reopened to redo the wrong exercises, next goes from 421 to the
// question's later screen 1421 (its statement built from 421) and on to the bank's screen 422,
// each step without a failure.
TEST_F(BackStepTest, RedoingMovesOntoAQuestionsLaterScreenWithoutAFailure)
{
    ASSERT_TRUE(entra());
    aluno("INSERT INTO Licoes (CodLicao) VALUES (4)");
    aluno("INSERT INTO Secoes (CodLicao, CodSecao, TipoSecao, NomeSecao, Fechado, Impresso, RefazErro)"
          " VALUES (4, 2, 'OT', 'Scroll and answer', -1, 0, 0)");
    // As a student left it: the second word wrong, the fourth partly right, the sixth copied
    // wrong after its tries, the bank's second partly right and third wrong; every exercise
    // corrected.
    struct Resposta {
        int questao, exercicio;
        const char *primeira, *copia;
        bool certo, parcial, copiou;
        double pontos;
        const char* gabarito;
    } const respostas[] = {
        {1, 1, "aunt", nullptr, true, false, false, 7, "aunt"},
        {1, 2, "bruther", nullptr, false, false, false, 0, "brother"},
        {1, 3, "cousin", nullptr, true, false, false, 7, "cousin"},
        {1, 4, "grandpa", "grandfather", true, true, true, 2.1, "grandfather"},
        {1, 5, "niece", nullptr, true, false, false, 7, "niece"},
        {1, 6, "nefew", "nephu", false, false, true, 0, "nephew"},
        {2, 1, "mother", nullptr, true, false, false, 7, "mother"},
        {2, 2, "teacher", "father", true, true, false, 4.9, "father"},
        {2, 3, "teacher", nullptr, false, false, false, 0, "sister"},
        {2, 4, "cousin", nullptr, true, false, false, 7, "cousin"}};
    const auto texto = [](const char* t) { return t ? QVariant(QString::fromLatin1(t)) : QVariant(); };
    for (const Resposta& r : respostas) {
        aluno("INSERT INTO Exercicios (CodLicao, CodSecao, TipoSecao, CodQuestao, CodBloco, CodExercicio, IndicaExemplo,"
              " IndicaLivre, Corrigido) VALUES (4, 2, 'OT', ?, 1, ?, 0, 0, -1)",
              {r.questao, r.exercicio});
        aluno("INSERT INTO Respostas (CodLicao, CodSecao, TipoSecao, CodQuestao, CodBloco, CodExercicio, CodResposta,"
              " ConteudoResposta1, ConteudoResposta2, CertoErrado, AcertoParcial, Copiou, PontosResposta, Gabarito)"
              " VALUES (4, 2, 'OT', ?, 1, ?, 1, ?, ?, ?, ?, ?, ?, ?)",
              {r.questao, r.exercicio, texto(r.primeira), texto(r.copia), r.certo, r.parcial, r.copiou, r.pontos,
               texto(r.gabarito)});
    }

    frmExercicios* p = refazSecao(4, 2);
    ASSERT_TRUE(p && p->telas.blnRefazErro());
    ASSERT_EQ(tela(), 421);
    const qsizetype caixas = caixasMostradas().size();

    struct Passo {
        int tela, questao;
    };
    for (const Passo& d : {Passo{1421, 1}, Passo{422, 2}}) {
        SCOPED_TRACE(d.tela);
        passo(Proximo);
        EXPECT_EQ(caixasMostradas().size(), caixas) << caixasMostradas().join(" | ").toStdString();
        EXPECT_EQ(tela(), d.tela);
        EXPECT_EQ(app->bd.rsQuestoes->intValue("CodQuestao"), d.questao);
        EXPECT_FALSE(p->blnNavegando());
    }
}

// Lesson 1's first section finished with one letter and the choice wrong, reopened to redo the
// wrong exercises: the letter redone right, then the choice, the last wrong answer. The redo ends
// on the choice's screen with message 131 on the message line.
TEST_F(BackStepTest, ARedoEndedByAChoiceShowsItsEndOnTheMessageLine)
{
    frmExercicios* p = abreSecao(1, "Exercises", 1);
    ASSERT_TRUE(p);
    const QList<TrueFalse*> letras = elementos(p->objetos.TrueFalse);
    ASSERT_EQ(letras.size(), 3);
    for (TrueFalse* item : letras)
        digita(item, "t"); // Tom is no teacher: wrong
    passo(Proximo);
    for (const char* errada : {"I'm ten.", "I'm from Brazil."}) {
        MultiplaEscolha* opcao = nullptr;
        for (MultiplaEscolha* o : elementos(p->objetos.MultiplaEscolha))
            if (o->Texto() == QLatin1String(errada))
                opcao = o;
        ASSERT_TRUE(opcao) << errada;
        clicaOpcao(opcao);
        ASSERT_TRUE(waitUntil([&] { return opcao->Corrigido() && !p->estadoCorrecao.blnCorrigindo(); }, 3000));
    }
    botaoBarra(13); // the menu
    ASSERT_TRUE(waitUntil([&] { return !player(); }, 5000));

    respostas_->actions << BoxAnswerer::choose(3);
    p = escolheSecao(1);
    ASSERT_TRUE(p) << caixasMostradas().join(" | ").toStdString();
    ASSERT_TRUE(p->telas.blnRefazErro());
    ASSERT_TRUE(waitUntil([&] { return !p->blnNavegando(); }, 3000));
    TrueFalse* tom = p->objetos.TrueFalse[2];
    ASSERT_TRUE(tom);
    respondeCaixa(1);
    clicaDuplo(tom->answerBox());
    digita(tom, "f");
    ASSERT_TRUE(tom->Corrigido());
    passo(Proximo);

    MultiplaEscolha* errada = nullptr;
    MultiplaEscolha* certa = nullptr;
    for (MultiplaEscolha* o : elementos(p->objetos.MultiplaEscolha)) {
        if (o->Texto() == u"I'm ten.")
            errada = o;
        if (o->Texto() == u"I'm fine, thanks.")
            certa = o;
    }
    ASSERT_TRUE(errada && certa);
    respondeCaixa(1);
    clicaDuplo(errada);
    ASSERT_FALSE(certa->Corrigido()) << "the choice is open again";
    clicaOpcao(certa);
    ASSERT_TRUE(waitUntil([&] { return certa->Corrigido() && !p->estadoCorrecao.blnCorrigindo(); }, 3000));
    const auto secao = linhasAluno("SELECT RefazErro, PontosSecao FROM Secoes WHERE CodLicao = 1 AND CodSecao = 1");
    ASSERT_EQ(secao.size(), 1);
    EXPECT_EQ(secao[0]["RefazErro"].toInt(), 0);
    EXPECT_EQ(p->fxlblTotPtsSec->Caption(), "40.00 / 40.00");
    EXPECT_EQ(p->fxlblMensagem->Caption(), TextoMensagem(*app, 131, CatalogoSistema));
}

} // namespace backstep
} // namespace pel::test
