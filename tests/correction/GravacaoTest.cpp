// The recorder of corrected answers on a real lesson database and a real student database made
// from the template and opened as the identification box opens it: the content rows made on
// first need, the answer row of each try, the options and print links, the replacement of a
// recorded key, and an answer that fails half-way.
#include "correction/CorrecaoFixture.h"

#include "core/StudentDatabaseFormat.h"
#include "items/ConteudoResposta.h"
#include "items/DragDropOrigem.h"
#include "items/OrdenacaoDestino.h"
#include "widgets/PrintQString.h"

using namespace pel;
using namespace pel::test;

namespace {

// The player as the recorder sees it. Its copy of print objects writes the page and the object
// into the student's database, as the printing's does, and can be made to fail.
class Player : public CorrecaoPlayer {
public:
    QStringList printed, calls;
    QString failOn; // a print object whose copy fails
    std::shared_ptr<db::Database> aluno;
    QSet<int> wrongWordGaps;

    void GravarObjetosImp(qint16 page, const QString& name, qint16 index) override
    {
        printed << QStringLiteral("%1 %2 %3").arg(page).arg(name).arg(index);
        if (name == failOn)
            raise(3022, QStringLiteral("print object"));
        auto p = aluno->OpenDynaset("SELECT * FROM Paginas WHERE CodPagina = ?", {page});
        if (p->RecordCount() == 0)
            aluno->Execute("INSERT INTO Paginas (CodPagina) VALUES (?)", {page});
        auto o = aluno->OpenDynaset(
            "SELECT * FROM ObjetosImpressao WHERE CodPagina = ? AND NomeObjeto = ? AND IndiceObjeto = ?",
            {page, name, index});
        if (o->RecordCount() == 0)
            aluno->Execute("INSERT INTO ObjetosImpressao (CodPagina, NomeObjeto, IndiceObjeto) VALUES (?, ?, ?)",
                           {page, name, index});
    }
    void CutOption(qint16, qint16, const QString&, qint16, qint16, qint16, qint16 R, const QString& text) override
    {
        calls << QStringLiteral("CutOption %1 %2").arg(R).arg(text);
    }
    void ColocaCheck(bool right, const QString& check, int index, float, float, bool) override
    {
        calls << QStringLiteral("ColocaCheck %1 %2 %3").arg(right).arg(check).arg(index);
    }
    bool lacunaComPalavraErrada(int index) const override { return wrongWordGaps.contains(index); }
    // A close that takes the section for free answers only asks no pass mark (and shows no box).
};

class Gravacao : public CorrecaoFixtureBase<Player, Correcao> {
protected:
    void SetUp() override
    {
        CorrecaoFixtureBase::SetUp();
        // The student file as the identification box opens it: exclusive, through wsAluno.
        const QString path = app.bd.dbAluno->hostPath();
        app.bd.dbAluno->Close();
        app.bd.wsAluno = std::make_shared<db::Workspace>();
        app.bd.dbAluno = app.bd.wsAluno->OpenDatabase(path, {true, false, {}});
        player.aluno = app.bd.dbAluno;
        host.arrays["ConteudoResposta"] = &cr;
        host.arrays["DragDropOrigem"] = &dd;
        host.arrays["OrdenacaoDestino"] = &od;
        app.geral.strNomeAluno = QStringLiteral("ANA MARIA");
    }
    // Both databases emptied, for the next case of a table.
    void reset()
    {
        for (db::Database* d : {app.bd.dbLivro.get(), app.bd.dbAluno.get()})
            for (const QString& table : d->tableNames())
                d->Execute(QStringLiteral("DELETE FROM %1").arg(table));
    }

    // A lesson with one section of one question and one block: exercise 1 (one answer, a
    // right "blue" and a wrong "red", worth 2) and exercise 2 (answer 1, right "yes"), with
    // print links at every level.
    void course(const QString& tipo = "EX", int maxPontosSecao = 0, bool tabela = true)
    {
        tipoSecao = tipo;
        lesson("INSERT INTO Identificacao (Projeto) VALUES ('Curso')", {});
        lesson("INSERT INTO Licoes (CodLicao, TituloLicao) VALUES (1, 'Lesson one')", {});
        lesson("INSERT INTO Secoes (CodLicao, CodSecao, TipoSecao, NomeSecao, MaxPontosSecao, Tabela, Mascara) "
               "VALUES (1, 1, ?, 'Colours', ?, ?, 'sm')",
               {tipo, maxPontosSecao, tabela});
        lesson("INSERT INTO Questoes (CodLicao, CodSecao, TipoSecao, CodQuestao, TipoQuestao, IndicaLivre, Mascara) "
               "VALUES (1, 1, ?, 1, 'QT', 0, 'qm')",
               {tipo});
        lesson("INSERT INTO Blocos (CodLicao, CodSecao, TipoSecao, CodQuestao, CodBloco, TipoBloco, Mascara) "
               "VALUES (1, 1, ?, 1, 1, 'BT', 'bm')",
               {tipo});
        for (int e : {1, 2})
            lesson("INSERT INTO Exercicios (CodLicao, CodSecao, TipoSecao, CodQuestao, CodBloco, CodExercicio, "
                   "IndicaLivre, IndicaExemplo, Mascara) VALUES (1, 1, ?, 1, 1, ?, 0, 0, 'arabico')",
                   {tipo, e});
        answer(1, 1, 2);
        answer(2, 1, 2);
        option(1, 1, 1, "blue", true);
        option(1, 1, 2, "red", false);
        option(2, 1, 1, "yes", true);
        for (const char* name : {"Sec1", "Sec2"})
            lesson("INSERT INTO SecoesFornecemImpressao (CodLicao, CodSecao, TipoSecao, CodPagina, NomeObjeto, "
                   "IndiceObjeto) VALUES (1, 1, ?, 1, ?, 1)",
                   {tipo, name});
        link("QuestoesFornecemImpressao", 0, 0, 1, "Que1");
        link("QuestoesFornecemImpressao", 0, 0, 1, "Que2");
        link("BlocosFornecemImpressao", 0, 0, 1, "Blo");
        link("ExerciciosFornecemImpressao", 1, 0, 1, "Exe");
        link("RespostasFornecemImpressao", 1, 1, 3, "Resp1", "ConteudoResposta1");
        link("RespostasFornecemImpressao", 1, 1, 3, "Resp2", "ConteudoResposta2");
        optionLink(1, 1, 1, 2, "Blue");
        optionLink(1, 1, 2, 2, "Red");
    }
    void link(const char* table, int e, int r, int page, const char* name, const char* campo = "")
    {
        lesson(QStringLiteral("INSERT INTO %1 (CodLicao, CodSecao, TipoSecao, CodQuestao, CodBloco, CodExercicio, "
                              "CodResposta, CodPagina, NomeObjeto, IndiceObjeto, CampoRelacao, Marcador) "
                              "VALUES (1, 1, ?, 1, 1, ?, ?, ?, ?, 1, ?, 0)")
                   .arg(table),
               {tipoSecao, e, r, page, name, campo});
    }
    void optionLink(int e, int r, int o, int page, const char* name)
    {
        lesson("INSERT INTO OpcoesFornecemImpressao (CodLicao, CodSecao, TipoSecao, CodQuestao, CodBloco, "
               "CodExercicio, CodResposta, CodOpcao, CodPagina, NomeObjeto, IndiceObjeto, CampoRelacao, Marcador) "
               "VALUES (1, 1, ?, 1, 1, ?, ?, ?, ?, ?, 1, 'ConteudoOpcao', 0)",
               {tipoSecao, e, r, o, page, name});
    }

    // The lesson cursors where a corrector leaves them: on the answer, its exercise and
    // question, and the option concerned.
    void on(int e, int r, int o)
    {
        ModBD& bd = app.bd;
        bd.rsRespostas->setIndex("PrimaryKey");
        bd.rsRespostas->Seek("=", {1, 1, tipoSecao, 1, 1, e, r});
        bd.rsExercicios->setIndex("PrimaryKey");
        bd.rsExercicios->Seek("=", {1, 1, tipoSecao, 1, 1, e});
        bd.rsQuestoes->setIndex("PrimaryKey");
        bd.rsQuestoes->Seek("=", {1, 1, tipoSecao, 1});
        bd.rsOpcoes->setIndex("PrimaryKey");
        bd.rsOpcoes->Seek("=", {1, 1, tipoSecao, 1, 1, e, r, o});
    }
    // The current control: element i of the array.
    template <class T>
    T* current(ControlArray<T>& array, int i, int e, int r, const QString& modo)
    {
        T* item = array.element(i) ? static_cast<T*>(array.element(i)) : array.Load(i);
        key(item, e, r, modo);
        player.st.objControleAtual = &array;
        player.st.intIndiceObjeto = i;
        return item;
    }
    // The answer typed in an answer box, as the typed-answer corrector leaves it.
    ConteudoResposta* typed(const QString& text)
    {
        ConteudoResposta* box = current(cr, 1, 1, 1, "EL");
        box->setText(text);
        player.st.strRespostaDigitada = text;
        correcao.intCodLicaoNM = 1;
        correcao.intCodSecaoNM = 1;
        correcao.strTipoSecaoNM = tipoSecao;
        correcao.intCodQuestaoNM = 1;
        correcao.intCodBlocoNM = 1;
        correcao.intCodExercicioNM = 1;
        correcao.intCodRespostaNM = 1;
        return box;
    }

    // The rows of a student query, each as its values joined by "|" (Null as "~").
    QStringList student(const QString& sql, const QVariantList& params = {})
    {
        auto rs = app.bd.dbAluno->OpenDynaset(sql, params);
        QStringList out;
        if (rs->RecordCount() == 0)
            return out;
        for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext()) {
            QStringList values;
            for (const QString& f : rs->fieldNames())
                values << (rs->value(f).isNull() ? QStringLiteral("~") : rs->value(f).toString());
            out << values.join('|');
        }
        return out;
    }
    QString answerRow(int e = 1)
    {
        return student("SELECT ConteudoResposta1, ConteudoResposta2, Gabarito, CertoErrado, ROUND(PontosResposta, 4), "
                       "AcertoParcial, Copiou FROM Respostas WHERE CodExercicio = ?",
                       {e})
            .value(0);
    }
    QStringList options()
    {
        return student("SELECT CodExercicio, CodOpcao, ConteudoOpcao, StatusOpcao FROM Opcoes "
                       "ORDER BY CodExercicio, CodOpcao");
    }
    int count(const char* table)
    {
        return student(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).value(0).toInt();
    }

    ControlArray<ConteudoResposta> cr{QStringLiteral("ConteudoResposta"), &host};
    ControlArray<DragDropOrigem> dd{QStringLiteral("DragDropOrigem"), &host};
    ControlArray<OrdenacaoDestino> od{QStringLiteral("OrdenacaoDestino"), &host};
};

// ---- The student's content rows ----

TEST_F(Gravacao, FirstAnswerMakesEveryLevelWithItsLinksAndSecondAnswerOnlyClosesTheExercise)
{
    course();
    open();
    on(1, 1, 1);
    MultiplaEscolha* chosen = current(me, 1, 1, 1, "MS");
    chosen->setTexto("blue");
    player.st.PontosResposta = 2;
    correcao.WriteDatabase("Right", "blue", false);

    EXPECT_EQ(student("SELECT CodLicao, TituloLicao FROM Licoes"), QStringList{"1|Lesson one"});
    // The maximum is the section's gradable answers, not the lesson's 0.
    EXPECT_EQ(student("SELECT NomeSecao, MaxPontosSecao, Mascara, Tabela, Fechado FROM Secoes"),
              QStringList{"Colours|2|sm|-1|0"});
    EXPECT_EQ(student("SELECT TipoQuestao, IndicaLivre, Mascara FROM Questoes"), QStringList{"QT|0|qm"});
    EXPECT_EQ(student("SELECT TipoBloco, Mascara FROM Blocos"), QStringList{"BT|bm"});
    // A choice leaves the exercise's Corrigido to its corrector: the template's default.
    EXPECT_EQ(student("SELECT CodExercicio, IndicaLivre, IndicaExemplo, Mascara, Corrigido FROM Exercicios"),
              QStringList{"1|0|0|arabico|0"});
    EXPECT_EQ(student("SELECT NomeObjeto FROM SecoesFornecemImpressao"), (QStringList{"Sec1", "Sec2"}));
    // Of the question's two links only the first is copied.
    EXPECT_EQ(student("SELECT NomeObjeto, CodPagina, CampoRelacao FROM QuestoesFornecemImpressao"),
              QStringList{"Que1|1|"});
    EXPECT_EQ(count("BlocosFornecemImpressao"), 1);
    EXPECT_EQ(count("ExerciciosFornecemImpressao"), 1);
    // The parents in order, then the chosen option's link; each copy follows its link.
    EXPECT_EQ(player.printed, (QStringList{"1 Sec1 1", "1 Sec2 1", "1 Que1 1", "1 Blo 1", "1 Exe 1", "2 Blue 1"}));

    // A second answer of the screen, on a true/false item: nothing new above it, and its
    // exercise counts as corrected.
    player.printed.clear();
    on(2, 1, 1);
    TrueFalse* item = loadTrueFalse(1);
    current(tf, 1, 2, 1, "TF");
    item->setDefault("V");
    correcao.WriteDatabase("Right", "yes", false);
    EXPECT_EQ(count("Licoes") + count("Secoes") + count("Questoes") + count("Blocos"), 4);
    EXPECT_EQ(count("SecoesFornecemImpressao"), 2);
    EXPECT_EQ(student("SELECT CodExercicio, Corrigido FROM Exercicios"), (QStringList{"1|0", "2|-1"}));
    EXPECT_EQ(player.printed, QStringList{}) << "no section link is copied twice";
    EXPECT_EQ(count("Respostas"), 2);
}

TEST_F(Gravacao, SectionMaximumFollowsLessonValueOrGradableAnswers)
{
    struct Case {
        int maximo;
        QVariant tabela;
        int expected;
    };
    for (const Case& c : {Case{20, false, 20}, Case{20, true, 20}, Case{0, false, 0}, Case{0, QVariant(), 0},
                          Case{0, true, 6}}) {
        reset();
        tipoSecao = "EX";
        lesson("INSERT INTO Secoes (CodLicao, CodSecao, TipoSecao, MaxPontosSecao, Tabela) VALUES (1, 1, 'EX', ?, ?)",
               {c.maximo, c.tabela});
        // Three questions with ten answers: question 2 is free (2 answers), exercise 3 of
        // question 3 is free (1 answer), and exercise 4's freedom is not set (1 answer): six
        // are gradable.
        const int answers[3][4] = {{4, 0, 0, 0}, {2, 0, 0, 0}, {1, 1, 1, 1}};
        for (int q = 1; q <= 3; ++q) {
            lesson("INSERT INTO Questoes (CodLicao, CodSecao, TipoSecao, CodQuestao, IndicaLivre) "
                   "VALUES (1, 1, 'EX', ?, ?)",
                   {q, q == 2});
            for (int e = 1; e <= 4; ++e) {
                if (answers[q - 1][e - 1] == 0)
                    continue;
                lesson("INSERT INTO Exercicios (CodLicao, CodSecao, TipoSecao, CodQuestao, CodBloco, CodExercicio, "
                       "IndicaLivre) VALUES (1, 1, 'EX', ?, 1, ?, ?)",
                       {q, e, e == 4 ? QVariant() : QVariant(e == 3)});
                for (int r = 1; r <= answers[q - 1][e - 1]; ++r)
                    lesson("INSERT INTO Respostas (CodLicao, CodSecao, TipoSecao, CodQuestao, CodBloco, "
                           "CodExercicio, CodResposta) VALUES (1, 1, 'EX', ?, 1, ?, ?)",
                           {q, e, r});
            }
        }
        open();
        EXPECT_EQ(correcao.VerificaPontosSecao(), c.expected) << c.maximo << c.tabela.toString().toStdString();
    }
}

// ---- The answer row ----

TEST_F(Gravacao, RightChoiceRecordsKeyPointsAndItsOptionOnceWithItsLinks)
{
    course();
    open();
    on(1, 1, 1);
    current(me, 1, 1, 1, "MS")->setTexto("blue");
    // Fewer points than the answer's maximum: partly right, and copied.
    player.st.PontosResposta = 1.4f;
    correcao.WriteDatabase("Right", "blue", false, true);
    EXPECT_EQ(answerRow(), "blue|~|blue|-1|1.4|-1|-1");
    EXPECT_EQ(options(), QStringList{"1|1|blue|-1"});
    EXPECT_EQ(student("SELECT CodOpcao, CodPagina, NomeObjeto, CampoRelacao FROM OpcoesFornecemImpressao"),
              QStringList{"1|2|Blue|ConteudoOpcao"});

    // The same answer again adds neither the option nor its link, and keeps the flags.
    player.printed.clear();
    player.st.PontosResposta = 2;
    correcao.WriteDatabase("Right", "blue", false);
    EXPECT_EQ(answerRow(), "blue|~|blue|-1|2|-1|-1");
    EXPECT_EQ(options().size(), 1);
    EXPECT_EQ(count("OpcoesFornecemImpressao"), 1);
    EXPECT_EQ(count("Respostas"), 1);
    EXPECT_EQ(player.printed, QStringList{});
}

TEST_F(Gravacao, BookWithoutTheProjetoColumnRecordsTheRightChoiceAsAnyOther)
{
    // A book made before the edition had its column: it is of the VELM edition, not a failure.
    course();
    lesson("ALTER TABLE Identificacao DROP COLUMN Projeto", {});
    open();
    app.bd.rsIdentificacao->MoveFirst();
    on(1, 1, 1);
    current(me, 1, 1, 1, "MS")->setTexto("blue");
    player.st.PontosResposta = 2;
    correcao.WriteDatabase("Right", "blue", false);
    EXPECT_EQ(answerRow(), "blue|~|blue|-1|2|0|0");
}

TEST_F(Gravacao, WrongChoiceRecordsTheChosenTextAndTheKeyAsOptions)
{
    course();
    open();
    on(1, 1, 2);
    current(me, 1, 1, 1, "MS")->setTexto("red");
    player.st.PontosResposta = 0;
    correcao.WriteDatabase("Wrong", "blue", false);
    // Created with the key it was given; the wrong branch writes no key.
    EXPECT_EQ(answerRow(), "red|~|blue|0|0|0|0");
    EXPECT_EQ(options(), (QStringList{"1|1|blue|-1", "1|2|red|0"}));
    EXPECT_EQ(student("SELECT NomeObjeto FROM OpcoesFornecemImpressao ORDER BY NomeObjeto"),
              (QStringList{"Blue", "Red"}));
    // The first try's answer link, not the second's.
    EXPECT_EQ(student("SELECT NomeObjeto FROM RespostasFornecemImpressao"), QStringList{"Resp1"});
}

TEST_F(Gravacao, KeyWithNamePlaceholderAndLineBreaksIsRecordedWithTheNameAndBlanks)
{
    course();
    lesson("UPDATE Opcoes SET ConteudoOpcao = ? WHERE CodExercicio = 1 AND CodOpcao = 1",
           {"Hi, <    nome    >!\r\nBye"});
    open();
    on(1, 1, 1);
    current(me, 1, 1, 1, "MS");
    player.st.PontosResposta = 2;
    correcao.WriteDatabase("Right", "Hi, <    nome    >!\r\nBye", false);
    EXPECT_EQ(answerRow(), "Hi, <    nome    >!  Bye|~|Hi, Ana Maria!\r\nBye|-1|2|0|0");
    EXPECT_EQ(options().value(0), "1|1|Hi, Ana Maria!  Bye|-1");
    EXPECT_EQ(correcao.VerificaConteudo("<    nome    > and <    nome    >"), "Ana Maria and <    nome    >");
}

TEST_F(Gravacao, PartlyRightDependsOnSectionKindAndPoints)
{
    struct Case {
        const char* tipo;
        float pontos;
        bool parcial;
        QString expected;
    };
    for (const Case& c : {Case{"EX", 2, false, "0"}, Case{"EX", 2, true, "-1"}, Case{"EX", 1, false, "-1"},
                          Case{"PM", 1, true, "0"}, Case{"FI", 1, false, "0"}, Case{"FI", 0.5f, false, "-1"}}) {
        reset();
        course(c.tipo);
        open();
        on(1, 1, 1);
        current(me, 1, 1, 1, "MS");
        player.st.PontosResposta = c.pontos;
        correcao.WriteDatabase("Right", "blue", false, false, c.parcial);
        EXPECT_EQ(student("SELECT AcertoParcial FROM Respostas").value(0), c.expected) << c.tipo << c.pontos;
    }
}

TEST_F(Gravacao, MatchingAnswerIsRecordedThroughTheExerciseMask)
{
    for (const auto& [mask, expected] : std::initializer_list<std::pair<const char*, const char*>>{
             {"alfamaiusc", "C"}, {"alfaminusc", "c"}, {"arabico", "3"}, {"romano", "~"}}) {
        reset();
        course();
        lesson("UPDATE Exercicios SET Mascara = ?", {mask});
        open();
        on(1, 1, 1);
        OrdenacaoDestino* alvo = current(od, 1, 1, 1, "AC");
        alvo->setAuthorMode(false);
        alvo->setRightAnsw(3);
        correcao.WriteDatabase("Wrong", "blue", false);
        EXPECT_EQ(student("SELECT ConteudoResposta1, CertoErrado FROM Respostas").value(0),
                  QStringLiteral("%1|0").arg(expected))
            << mask;
        // A whole-screen mode closes the exercise.
        EXPECT_EQ(student("SELECT Corrigido FROM Exercicios").value(0), "-1");
    }
}

// ---- Typed answers over several tries ----

TEST_F(Gravacao, TypedTriesFillFirstThenSecondColumnThenOnlyTheResult)
{
    course();
    open();
    on(1, 1, 1);
    typed("bleu");
    player.st.PontosResposta = 1;
    correcao.WriteDatabase("Wrong", "blue", true);
    EXPECT_EQ(answerRow(), "bleu|~|blue|0|0|0|0");
    EXPECT_FLOAT_EQ(player.st.PontosResposta, 0);

    typed("blu");
    correcao.WriteDatabase("Wrong", "blue", true);
    EXPECT_EQ(answerRow(), "bleu|blu|blue|0|0|0|0");

    typed("bl");
    player.st.PontosResposta = 1;
    correcao.WriteDatabase("Wrong", "blue", true);
    EXPECT_EQ(answerRow(), "bleu|blu|blue|0|0|0|0");
    EXPECT_EQ(count("Respostas"), 1);
}

TEST_F(Gravacao, TypedTextRecordsTheMatchingLessonOptionThenTheKeyAndTheLinksOfItsTry)
{
    course();
    open();
    on(1, 1, 1);
    // A lesson option's text: that option and the key.
    typed("red");
    correcao.WriteDatabase("Wrong", "blue", false);
    EXPECT_EQ(options(), (QStringList{"1|1|blue|-1", "1|2|red|0"}));
    EXPECT_EQ(student("SELECT NomeObjeto FROM RespostasFornecemImpressao"), QStringList{"Resp1"});
    // The second try fills ConteudoResposta2 and copies that column's link.
    typed("green");
    correcao.WriteDatabase("Wrong", "blue", false);
    EXPECT_EQ(answerRow(), "red|green|blue|0|0|0|0");
    EXPECT_EQ(student("SELECT NomeObjeto FROM RespostasFornecemImpressao ORDER BY NomeObjeto"),
              (QStringList{"Resp1", "Resp2"}));
    EXPECT_EQ(options().size(), 2) << "a text no option has adds nothing";
}

TEST_F(Gravacao, FreeExerciseRecordsTheStudentsTextWithoutKey)
{
    course();
    lesson("UPDATE Exercicios SET IndicaLivre = -1 WHERE CodExercicio = 1", {});
    open();
    on(1, 1, 1);
    ConteudoResposta* box = typed("");
    correcao.WriteDatabase("Wrong", " ", false);
    // The empty box becomes a blank before it is recorded.
    EXPECT_EQ(box->Text(), " ");
    EXPECT_EQ(answerRow(), "|~| |0|0|0|0");
    EXPECT_EQ(options(), QStringList{});
    EXPECT_EQ(student("SELECT NomeObjeto FROM RespostasFornecemImpressao"), QStringList{"Resp1"});
}

TEST_F(Gravacao, TypedGapKeyIsItsRightOptionNumberedOne)
{
    struct Case {
        const char* objeto;
        int first, second; // the right options' numbers, in index order
        QStringList expected;
    };
    for (const Case& c : {Case{"Tracejado", 2, 1, {"1|1|heaven|-1"}}, Case{"ConteudoResposta", 2, 1, {"1|2|sky|-1"}},
                          // No right option numbered 1: the walk stops at the answer's last right one.
                          Case{"Tracejado", 2, 3, {}}}) {
        reset();
        course();
        lesson("DELETE FROM Opcoes WHERE CodExercicio = 1", {});
        option(1, 1, c.first, "sky", true);
        option(1, 1, c.second, "heaven", true);
        option(1, 1, 4, "sea", false);
        lesson("INSERT INTO Objetos (CodTela, NomeObjeto, IndiceObjeto) VALUES (1, ?, 1)", {c.objeto});
        open();
        app.bd.rsObjetos->MoveFirst();
        on(1, 1, 1);
        typed("skies");
        correcao.WriteDatabase("Wrong", "sky", false);
        EXPECT_EQ(options(), c.expected) << c.objeto << c.second;
    }
}

// ---- Word bank and drag and drop ----

TEST_F(Gravacao, WordsDroppedIntoGaps)
{
    course();
    lesson("INSERT INTO RespostasPreenchemObjetos (CodLicao, CodSecao, TipoSecao, CodQuestao, CodBloco, "
           "CodExercicio, CodResposta, CodTela, NomeObjeto, IndiceObjeto) "
           "VALUES (1, 1, 'EX', 1, 1, 1, 1, 1, 'ConteudoResposta', 2)",
           {});
    lesson("UPDATE Respostas SET MaxPontosResposta = 1.235", {});
    open();
    on(1, 1, 1);
    app.bd.rsRespostasPreenchemObjetos->setIndex("Index3");
    app.bd.rsRespostasPreenchemObjetos->Seek("=", {1, 1, "EX", 1, 1, 1, 1});
    ConteudoResposta* gap = current(cr, 2, 1, 1, "DD");

    // A wrong word on a small bank: the key goes into the gap, marked wrong.
    player.st.TextoResposta = "red";
    correcao.WriteDatabase("Wrong", "blue", false);
    EXPECT_EQ(answerRow(), "red|~|blue|0|0|0|0");
    EXPECT_EQ(gap->Text(), "blue");
    EXPECT_EQ(gap->ResultadoCorrecao(), 2);
    EXPECT_EQ(player.calls, QStringList{"ColocaCheck 0 Check 2"});

    // A right one: the next column, the maximum to two decimals, the gap green and closed.
    on(1, 1, 1);
    current(cr, 2, 1, 1, "DD");
    correcao.WriteDatabase("Right", "blue", false);
    EXPECT_EQ(answerRow(), "red|blue|blue|-1|1.24|-1|0");
    EXPECT_EQ(gap->ForeColor(), 0x8000u);
    EXPECT_TRUE(gap->Corrigido());
}

TEST_F(Gravacao, WordBankLastWrongTryShowsTheKeyAndTakesOneWordOutOfTheBank)
{
    course();
    lesson("INSERT INTO RespostasPreenchemObjetos (CodLicao, CodSecao, TipoSecao, CodQuestao, CodBloco, "
           "CodExercicio, CodResposta, CodTela, NomeObjeto, IndiceObjeto) "
           "VALUES (1, 1, 'EX', 1, 1, 1, 1, 1, 'ConteudoResposta', 1)",
           {});
    open();
    on(1, 1, 1);
    app.bd.rsRespostasPreenchemObjetos->setIndex("Index3");
    app.bd.rsRespostasPreenchemObjetos->Seek("=", {1, 1, "EX", 1, 1, 1, 1});
    for (int i = 1; i <= 3; ++i) {
        dd.Load(i)->setTexto(i == 1 ? "red" : "blue");
        dd[i]->setVisible(true);
    }
    ConteudoResposta* gap = current(cr, 1, 1, 1, "BP");
    gap->setInicioFrase(true);
    player.st.TextoResposta = "red";
    correcao.intNumChances = 4;
    player.st.Action = "Type";
    correcao.WriteDatabase("Wrong", "blue", false);
    EXPECT_EQ(answerRow(), "red|~|blue|0|0|0|0");
    EXPECT_EQ(gap->Text(), "Blue");
    EXPECT_EQ(gap->MaxLength(), 4);
    EXPECT_EQ(player.st.Action, "");
    EXPECT_TRUE(dd[1]->isVisibleTo(&host));
    EXPECT_FALSE(dd[2]->isVisibleTo(&host));
    EXPECT_TRUE(dd[3]->isVisibleTo(&host));
}

TEST_F(Gravacao, TimedTestRecordsAWrongWordOnlyAndLeavesARightOneUntouched)
{
    course("PT");
    open();
    on(1, 1, 1);
    current(cr, 1, 1, 1, "BP");
    player.st.TextoResposta = "red";
    correcao.WriteDatabase("Wrong", "blue", false);
    EXPECT_EQ(answerRow(), "red|~|blue|0|0|0|0");
    EXPECT_EQ(options(), QStringList{}) << "a test records no option";
    player.st.TextoResposta = "blue";
    player.st.PontosResposta = 2;
    correcao.WriteDatabase("Right", "blue", false);
    EXPECT_EQ(answerRow(), "red|~|blue|0|0|0|0");
}

// ---- Replacing the recorded key ----

class Replace : public Gravacao {
protected:
    // Answer 1 of exercise 1 with two right alternatives, "blue" (printed on page 2) and
    // "navy" (page 4), recorded once with "blue" as its key.
    void SetUp() override
    {
        Gravacao::SetUp();
        course();
        option(1, 1, 3, "navy", true);
        optionLink(1, 1, 3, 4, "Navy");
        open();
        on(1, 1, 1);
        typed("bleu");
        correcao.WriteDatabase("Wrong", "blue", false);
        ASSERT_EQ(options(), QStringList{"1|1|blue|-1"});
        ASSERT_EQ(student("SELECT CodPagina, NomeObjeto FROM ObjetosImpressao WHERE CodPagina = 2"),
                  QStringList{"2|Blue"});
        player.printed.clear();
    }
    QStringList pages() { return student("SELECT CodPagina FROM Paginas ORDER BY CodPagina"); }
};

TEST_F(Replace, NewAlternativeTakesThePlaceOfTheRecordedKeyWithItsPrintObjectAndPage)
{
    on(1, 1, 1);
    typed("nav");
    correcao.WriteDatabase("Wrong", "navy", true);
    EXPECT_EQ(answerRow(), "bleu|nav|navy|0|0|0|0");
    EXPECT_EQ(options(), QStringList{"1|3|navy|-1"});
    EXPECT_EQ(student("SELECT CodOpcao, NomeObjeto FROM OpcoesFornecemImpressao"), QStringList{"3|Navy"});
    EXPECT_EQ(student("SELECT NomeObjeto FROM ObjetosImpressao WHERE CodPagina IN (2, 4)"), QStringList{"Navy"});
    EXPECT_EQ(pages(), (QStringList{"1", "3", "4"}));
    EXPECT_EQ(player.printed, QStringList{"4 Navy 1"});
}

TEST_F(Replace, SameAlternativeRewritesOnlyTheKeyText)
{
    on(1, 1, 1);
    typed("bl");
    correcao.WriteDatabase("Wrong", "blue", true);
    EXPECT_EQ(answerRow(), "bleu|bl|blue|0|0|0|0");
    EXPECT_EQ(options(), QStringList{"1|1|blue|-1"});
    EXPECT_EQ(count("OpcoesFornecemImpressao"), 1);
    EXPECT_EQ(pages(), (QStringList{"1", "2", "3"}));
}

TEST_F(Replace, PageStillUsedByAnotherLinkStaysAndDeletePageSaysSo)
{
    app.bd.dbAluno->Execute("INSERT INTO RespostasFornecemImpressao (CodLicao, CodSecao, TipoSecao, CodQuestao, "
                            "CodBloco, CodExercicio, CodResposta, CodPagina, NomeObjeto, IndiceObjeto) "
                            "VALUES (1, 1, 'EX', 1, 1, 2, 1, 2, 'Other', 1)");
    EXPECT_FALSE(correcao.DeletePage(2));
    EXPECT_TRUE(correcao.DeletePage(9));
    on(1, 1, 1);
    typed("nav");
    correcao.WriteDatabase("Right", "navy", true);
    EXPECT_EQ(answerRow(), "bleu|navy|navy|-1|0|0|0");
    EXPECT_EQ(pages(), (QStringList{"1", "2", "3", "4"}));
    EXPECT_EQ(options(), QStringList{"1|3|navy|-1"});
}

TEST_F(Replace, AlternativeTheStudentAlreadyHoldsIsNotAddedTwice)
{
    // The student typed "navy" on the first try too: both right options are recorded.
    on(1, 1, 1);
    typed("navy");
    correcao.WriteDatabase("Wrong", "blue", false);
    ASSERT_EQ(options(), (QStringList{"1|1|blue|-1", "1|3|navy|-1"}));
    on(1, 1, 1);
    typed("navi");
    correcao.WriteDatabase("Wrong", "navy", true);
    EXPECT_EQ(options(), QStringList{"1|3|navy|-1"});
    EXPECT_EQ(count("OpcoesFornecemImpressao"), 1);
}

// ---- An answer that fails half-way ----

TEST_F(Gravacao, FailureHalfWayLeavesNoRowOfTheAnswerAndTheNextAnswerIsRecorded)
{
    course();
    open();
    on(1, 1, 2);
    current(me, 1, 1, 1, "MS")->setTexto("red");
    // The print copy of the key's link fails after the parents, the answer, the student's
    // option and their links are written.
    player.failOn = "Blue";
    try {
        correcao.WriteDatabase("Wrong", "blue", false);
        FAIL() << "the failure must reach the corrector";
    } catch (const Error& e) {
        EXPECT_EQ(e.number(), 3022);
    }
    for (const char* table : {"Licoes", "Secoes", "SecoesFornecemImpressao", "Questoes", "QuestoesFornecemImpressao",
                              "Blocos", "Exercicios", "Respostas", "RespostasFornecemImpressao", "Opcoes",
                              "OpcoesFornecemImpressao", "Paginas", "ObjetosImpressao"})
        EXPECT_EQ(count(table), 0) << table;
    EXPECT_EQ(app.bd.dbAluno->transactionDepth(), 0);

    player.failOn.clear();
    on(1, 1, 2);
    correcao.WriteDatabase("Wrong", "blue", false);
    EXPECT_EQ(answerRow(), "red|~|blue|0|0|0|0");
    EXPECT_EQ(count("Secoes"), 1);
}

TEST_F(Replace, FailedReplacementKeepsTheRecordedKeyAndTheFirstTry)
{
    player.failOn = "Navy";
    on(1, 1, 1);
    typed("nav");
    EXPECT_THROW(correcao.WriteDatabase("Wrong", "navy", true), Error);
    EXPECT_EQ(answerRow(), "bleu|~|blue|0|0|0|0");
    EXPECT_EQ(options(), QStringList{"1|1|blue|-1"});
    EXPECT_EQ(student("SELECT NomeObjeto FROM OpcoesFornecemImpressao"), QStringList{"Blue"});
    EXPECT_EQ(pages(), (QStringList{"1", "2", "3"}));
}

} // namespace

// ---- Timed tests: an answer judged at the close and shown on its item ----

class TesteCronometrado : public Gravacao {
protected:
    // The answer of exercise 1 shown by element 1 of the named array on screen 1, the screen shown.
    void naTela(const char* nome, int tela = 1)
    {
        lesson("INSERT INTO RespostasPreenchemObjetos (CodLicao, CodSecao, TipoSecao, CodQuestao, CodBloco, "
               "CodExercicio, CodResposta, CodTela, NomeObjeto, IndiceObjeto) VALUES (1, 1, ?, 1, 1, 1, 1, ?, ?, 1)",
               {tipoSecao, tela, nome});
        lesson("INSERT INTO Objetos (CodTela, NomeObjeto, IndiceObjeto) VALUES (?, ?, 1)", {tela, nome});
    }
    // The student's answer row as the test left it while it ran.
    void dado(const QVariant& conteudo, const QVariant& gabarito = QVariant())
    {
        app.bd.dbAluno->Execute("INSERT INTO Respostas (CodLicao, CodSecao, TipoSecao, CodQuestao, CodBloco, "
                                "CodExercicio, CodResposta, ConteudoResposta1, Gabarito, CertoErrado) "
                                "VALUES (1, 1, ?, 1, 1, 1, 1, ?, ?, 0)",
                                {tipoSecao, conteudo, gabarito});
    }
};

TEST_F(TesteCronometrado, EachModeShowsItsResultOnTheItemOfTheScreenShown)
{
    struct Caso {
        const char* nome;
        const char* modo;
        QVariant conteudo, gabarito;
        const char* linha;    // the answer row after the close
        QString texto;        // the box's text
        quint32 cor;          // the box's colour
        QStringList chamadas; // the marks put
        int modoOperacao;
    };
    const Caso casos[] = {
        {"typed, right", "EL", "blue", {}, "blue|~|blue|-1|2|0|0", "blue", 0, {"ColocaCheck 1 Check 1"}, 0},
        {"typed, wrong: the key shown", "EL", "red", {}, "red|~|blue|0|0|0|0", "blue", 0, {"ColocaCheck 0 Check 1"}, 0},
        {"typed, left empty: the key in green, locked", "EL", {}, {}, "~|~|blue|0|0|0|0", "blue", 0x8000, {}, 3},
        {"word bank, right", "BP", {}, "blue", "blue|~|blue|-1|2|0|0", "", 0x8000, {"ColocaCheck 1 Check 1"}, 3},
        {"word bank, wrong: the key in red", "BP", {}, "red", "red|~|blue|0|0|0|0", "blue", 0xFF,
         {"ColocaCheck 0 Check 1"}, 3},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        reset();
        player.calls.clear();
        course("PT");
        naTela("ConteudoResposta");
        dado(c.conteudo, c.gabarito);
        open();
        on(1, 1, 1);
        ConteudoResposta* box = current(cr, 1, 1, 1, c.modo);
        box->setText(QString());
        box->setForeColor(0);
        box->setModoOperacao(0);
        player.st.strModoCorrecaoAtual = c.modo;
        correcao.WriteDatabasePT(" ", false);
        EXPECT_EQ(answerRow(), c.linha);
        EXPECT_EQ(box->Text(), c.texto);
        if (c.cor)
            EXPECT_EQ(box->ForeColor(), c.cor);
        EXPECT_EQ(player.calls, c.chamadas);
        EXPECT_EQ(box->ModoOperacao(), c.modoOperacao);
        EXPECT_EQ(app.bd.dbAluno->transactionDepth(), 0);
    }
}

TEST_F(TesteCronometrado, WhileTheTestRunsARightAnswerGetsItsPointsButNoMark)
{
    course("PT");
    naTela("ConteudoResposta");
    dado("blue");
    open();
    on(1, 1, 1);
    ConteudoResposta* box = current(cr, 1, 1, 1, "EL");
    box->setText(QString());
    player.st.strModoCorrecaoAtual = "EL";
    correcao.WriteDatabasePT(" ", true);
    EXPECT_EQ(answerRow(), "blue|~|~|0|2|0|0");
    EXPECT_TRUE(player.calls.isEmpty());
    EXPECT_TRUE(box->Text().isEmpty()) << "nothing shown before the close";
}

// An item of another screen or of a free exercise is judged and shows nothing; an answer whose
// lesson has no right option is not judged at all and its row keeps what it was made with.
TEST_F(TesteCronometrado, NothingShownOffTheScreenAndNothingJudgedWithoutAKey)
{
    struct Caso {
        const char* nome;
        int tela;
        bool livre, semChave;
        const char* linha;
        bool semLinha = false; // the student's row is made by the close
    };
    const Caso casos[] = {
        {"another screen", 2, false, false, "red|~|blue|0|0|0|0"},
        {"free exercise", 1, true, false, "red|~|blue|0|0|0|0"},
        {"no right option", 1, false, true, "red|~|~|0|~|0|0"},
        {"no right option, never answered", 1, false, true, "~|~| |0|~|0|0", true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        reset();
        player.calls.clear();
        course("PT");
        naTela("ConteudoResposta", c.tela);
        if (c.livre)
            lesson("UPDATE Exercicios SET IndicaLivre = 1 WHERE CodExercicio = 1", {});
        if (c.semChave)
            lesson("UPDATE Opcoes SET StatusOpcao = 0", {});
        if (!c.semLinha)
            dado("red");
        open();
        on(1, 1, 1);
        ConteudoResposta* box = current(cr, 1, 1, 1, "EL");
        box->setText(QString());
        player.st.strModoCorrecaoAtual = "EL";
        correcao.WriteDatabasePT(" ", false);
        EXPECT_EQ(answerRow(), c.linha);
        EXPECT_TRUE(box->Text().isEmpty());
        EXPECT_TRUE(player.calls.isEmpty());
        EXPECT_EQ(app.bd.dbAluno->transactionDepth(), 0);
        // The edit was given up: the cursor can be moved and edited again.
        app.bd.rsRespostasAluno->MoveFirst();
        EXPECT_NO_THROW(app.bd.rsRespostasAluno->Edit());
        app.bd.rsRespostasAluno->CancelUpdate();
    }
}

// The close walks every answer of the test by its kind: an example is left alone, an answer of
// another screen is judged with nothing shown, a free one is stored with "LIVRE" and never
// judged, and a matching target whose key is a letter gets its number through the exercise mask.
TEST_F(TesteCronometrado, TheCloseCompletesEachAnswerByItsKind)
{
    struct Caso {
        const char* nome;
        const char* preparo; // lesson change, or ""
        int tela;
        const char* objeto;
        QVariant conteudo;
        const char* linha; // exercise 1's row after the close ("" none)
    };
    const Caso casos[] = {
        {"example", "UPDATE Exercicios SET IndicaExemplo = 1 WHERE CodExercicio = 1", 1, "ConteudoResposta", {}, ""},
        {"another screen", "", 2, "ConteudoResposta", "red", "red|~|blue|0|0|0|0"},
        {"free gap", "UPDATE Exercicios SET IndicaLivre = 1 WHERE CodExercicio = 1", 1, "ConteudoResposta", "mine",
         "mine|~|LIVRE|0|0|0|0"},
        {"matching, letter key", "UPDATE Opcoes SET ConteudoOpcao = 'b' WHERE CodExercicio = 1 AND CodOpcao = 1", 1,
         "OrdenacaoDestino", "b", "b|~|b|-1|2|0|0"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        reset();
        player.calls.clear();
        player.posicao.soLivre = true;
        course("PT");
        const bool colunas = qstrcmp(c.objeto, "OrdenacaoDestino") == 0;
        lesson(QStringLiteral("UPDATE Blocos SET TipoBloco = '%1'").arg(colunas ? "AC" : "EL"), {});
        lesson("UPDATE Exercicios SET Mascara = 'alfaminusc'", {});
        if (*c.preparo)
            lesson(c.preparo, {});
        naTela(c.objeto, c.tela);
        if (!c.conteudo.isNull())
            dado(c.conteudo);
        open();
        on(1, 1, 1);
        ConteudoResposta* box = colunas ? nullptr : current(cr, 1, 1, 1, "EL");
        OrdenacaoDestino* destino = colunas ? current(od, 1, 1, 1, "AC") : nullptr;
        if (box)
            box->setText(QString());
        correcao.CompleteSection();
        EXPECT_EQ(answerRow(1), c.linha);
        if (destino)
            EXPECT_EQ(destino->RightAnsw(), 2);
        if (box && c.tela != 1)
            EXPECT_TRUE(box->Text().isEmpty()) << "nothing shown for another screen";
        if (box && qstrcmp(c.nome, "free gap") == 0)
            EXPECT_TRUE(box->Locked());
        EXPECT_EQ(student("SELECT Fechado FROM Secoes"), QStringList{"-1"});
        EXPECT_EQ(app.bd.dbAluno->transactionDepth(), 0);
    }
}
