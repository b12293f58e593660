// Erasing answers on a student database made for each case, every row of it compared before and
// after: one answer, the last of an exercise, the last of a section, a timed test's choice, a
// page that two sections print on, a branch path through a remedial question, a path that names
// its own question, a whole section, and a failure half-way that leaves everything as it was. No
// print link, print object or page that prints nothing may be left behind.
#include "PlayerFixture.h"

#include "base/Error.h"
#include "correction/ApagaRespostasSecao.h"
#include "items/LateBound.h"
#include "items/TrueFalse.h"
#include "player/CaminhoOpcoes.h"

#include <QSet>

namespace pel::test {
namespace apagaresposta {

// The toolbar's pictures are not what these tests look at.
class SemFiguras : public frmExercicios {
public:
    using frmExercicios::frmExercicios;

protected:
    void CarregaFigurasBarra() override {}
};

const char* const kTabelas[] = {"Licoes",
                                "Secoes",
                                "Questoes",
                                "Blocos",
                                "Exercicios",
                                "Respostas",
                                "Opcoes",
                                "SecoesFornecemImpressao",
                                "QuestoesFornecemImpressao",
                                "BlocosFornecemImpressao",
                                "ExerciciosFornecemImpressao",
                                "RespostasFornecemImpressao",
                                "OpcoesFornecemImpressao",
                                "LicoesFornecemImpressao",
                                "IdentificacaoForneceImpressao",
                                "ObjetosImpressao",
                                "Paginas"};

using Linhas = QSet<QString>;

class ApagaRespostaTest : public PlayerFixture {
protected:
    frmExercicios* abre(const TelaAmostra& t)
    {
        posiciona(t);
        player = std::make_unique<SemFiguras>(app, abertura);
        player->Form_Load();
        return player.get();
    }

    db::Database& aluno() { return *app.bd.dbAluno; }

    // The values of the query's rows, each row's values joined by blanks.
    QStringList linhasAluno(const QString& sql)
    {
        QStringList out;
        auto rs = aluno().OpenDynaset(sql);
        for (; !rs->Eof(); rs->MoveNext()) {
            QStringList v;
            for (const QString& c : rs->fieldNames())
                v << QString::number(rs->value(c).toInt());
            out << v.join(u' ');
        }
        return out;
    }

    // Every row of the student's tables, each as "Table: column=value ...".
    Linhas foto()
    {
        Linhas linhas;
        for (const char* tabela : kTabelas) {
            auto rs = aluno().OpenDynaset(QStringLiteral("SELECT * FROM %1").arg(QLatin1String(tabela)));
            for (; !rs->Eof(); rs->MoveNext()) {
                QStringList campos;
                // The section's points follow the erase; they are checked on their own.
                for (const QString& c : rs->fieldNames())
                    if (c != u"PontosSecao")
                        campos << c + u'=' + rs->value(c).toString();
                linhas.insert(QLatin1String(tabela) + QStringLiteral(": ") + campos.join(u' '));
            }
        }
        return linhas;
    }

    // The rows of the snapshot of that table whose text holds every one of the fragments.
    static Linhas de(const Linhas& foto, const char* tabela, const QStringList& trechos = {})
    {
        Linhas achadas;
        for (const QString& l : foto) {
            if (!l.startsWith(QLatin1String(tabela) + QStringLiteral(": ")))
                continue;
            bool todas = true;
            for (const QString& t : trechos)
                todas = todas && (u' ' + l + u' ').contains(u' ' + t + u' ');
            if (todas)
                achadas.insert(l);
        }
        return achadas;
    }

    // What no erase may leave: links whose content row is gone, objects no link names that are not
    // a page's fixed objects, pages without objects, objects of pages that print no content row.
    QStringList orfaos()
    {
        QStringList achados;
        const struct {
            const char* conteudo;
            const char* vinculos;
            int n;
        } niveis[] = {{"Secoes", "SecoesFornecemImpressao", 3},         {"Questoes", "QuestoesFornecemImpressao", 4},
                      {"Blocos", "BlocosFornecemImpressao", 5},         {"Exercicios", "ExerciciosFornecemImpressao", 6},
                      {"Respostas", "RespostasFornecemImpressao", 7},   {"Opcoes", "OpcoesFornecemImpressao", 8}};
        const QStringList chave = {"CodLicao",   "CodSecao",     "TipoSecao",   "CodQuestao",
                                   "CodBloco",   "CodExercicio", "CodResposta", "CodOpcao"};
        QStringList vinculos;
        for (const auto& n : niveis) {
            QStringList liga;
            for (int i = 0; i < n.n; ++i)
                liga << QStringLiteral("c.%1 = l.%1").arg(chave[i]);
            auto rs = aluno().OpenDynaset(QStringLiteral("SELECT * FROM %1 l WHERE NOT EXISTS (SELECT 1 FROM %2 c WHERE %3)")
                                              .arg(QLatin1String(n.vinculos), QLatin1String(n.conteudo),
                                                   liga.join(QStringLiteral(" AND "))));
            for (; !rs->Eof(); rs->MoveNext())
                achados << QStringLiteral("%1 link of page %2").arg(QLatin1String(n.vinculos)).arg(rs->intValue("CodPagina"));
            vinculos << QStringLiteral("SELECT CodPagina, NomeObjeto, IndiceObjeto FROM %1").arg(QLatin1String(n.vinculos));
        }
        const QString conteudo = vinculos.join(QStringLiteral(" UNION "));
        auto soltos = aluno().OpenDynaset(
            QStringLiteral("SELECT * FROM ObjetosImpressao o WHERE NomeObjeto NOT IN ('ToDo', 'Ajuste') AND NOT EXISTS "
                           "(SELECT 1 FROM (%1 UNION SELECT CodPagina, NomeObjeto, IndiceObjeto FROM "
                           "IdentificacaoForneceImpressao) v WHERE v.CodPagina = o.CodPagina AND v.NomeObjeto = "
                           "o.NomeObjeto AND v.IndiceObjeto = o.IndiceObjeto)")
                .arg(conteudo));
        for (; !soltos->Eof(); soltos->MoveNext())
            achados << QStringLiteral("object %1 %2 of page %3 named by no link")
                           .arg(soltos->text("NomeObjeto"))
                           .arg(soltos->intValue("IndiceObjeto"))
                           .arg(soltos->intValue("CodPagina"));
        auto paginas = aluno().OpenDynaset(
            QStringLiteral("SELECT CodPagina FROM Paginas p WHERE NOT EXISTS (SELECT 1 FROM (%1) v WHERE v.CodPagina = "
                           "p.CodPagina) UNION SELECT CodPagina FROM ObjetosImpressao o WHERE NOT EXISTS (SELECT 1 FROM "
                           "(%1) v WHERE v.CodPagina = o.CodPagina)")
                .arg(conteudo));
        for (; !paginas->Eof(); paginas->MoveNext())
            achados << QStringLiteral("page %1 prints no content row").arg(paginas->intValue("CodPagina"));
        return achados;
    }

    // An answer as the recorder leaves it: the lesson, section, question, block, exercise and
    // answer rows, and the options taken (text, right, path).
    void grava(const QVariantList& k, const QString& resposta1, bool certo,
               const QList<std::tuple<int, QString, bool, int>>& opcoes = {})
    {
        db::Database& a = aluno();
        a.Execute("INSERT OR IGNORE INTO Licoes (CodLicao) VALUES (?)", k.mid(0, 1));
        a.Execute("INSERT OR IGNORE INTO Secoes (CodLicao, CodSecao, TipoSecao, Fechado, RefazErro) VALUES (?, ?, ?, 0, 0)",
                  k.mid(0, 3));
        a.Execute("INSERT OR IGNORE INTO Questoes (CodLicao, CodSecao, TipoSecao, CodQuestao) VALUES (?, ?, ?, ?)",
                  k.mid(0, 4));
        a.Execute("INSERT OR IGNORE INTO Blocos (CodLicao, CodSecao, TipoSecao, CodQuestao, CodBloco) VALUES (?, ?, ?, ?, ?)",
                  k.mid(0, 5));
        a.Execute("INSERT OR IGNORE INTO Exercicios (CodLicao, CodSecao, TipoSecao, CodQuestao, CodBloco, CodExercicio,"
                  " Corrigido) VALUES (?, ?, ?, ?, ?, ?, 0)",
                  k.mid(0, 6));
        a.Execute("INSERT INTO Respostas (CodLicao, CodSecao, TipoSecao, CodQuestao, CodBloco, CodExercicio, CodResposta,"
                  " ConteudoResposta1, Gabarito, CertoErrado, PontosResposta, AcertoParcial, Copiou)"
                  " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1, 0, 0)",
                  k + QVariantList{resposta1, resposta1, certo ? -1 : 0});
        for (const auto& [cod, texto, status, caminho] : opcoes)
            a.Execute("INSERT INTO Opcoes (CodLicao, CodSecao, TipoSecao, CodQuestao, CodBloco, CodExercicio,"
                      " CodResposta, CodOpcao, ConteudoOpcao, StatusOpcao, Caminho) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                      k + QVariantList{cod, texto, status ? -1 : 0, caminho});
    }

    // A page of the student's workbook with its fixed objects: the student's name and class with
    // their links, a "ToDo" field and the position adjustment.
    void pagina(int codigo)
    {
        db::Database& a = aluno();
        a.Execute("INSERT INTO Paginas (CodPagina, ImagemPagina, Impressa) VALUES (?, 'PAG.jpg', 0)", {codigo});
        for (const char* campo : {"NomeAluno", "Turma"}) {
            objeto(codigo, campo, 1);
            a.Execute("INSERT INTO IdentificacaoForneceImpressao (Obra, Livro, CodPagina, NomeObjeto, IndiceObjeto,"
                      " CampoRelacao) VALUES ('KE', '1', ?, ?, 1, ?)",
                      {codigo, QString::fromLatin1(campo), QString::fromLatin1(campo)});
        }
        objeto(codigo, "ToDo", 1);
        objeto(codigo, "Ajuste", 1);
    }

    void objeto(int codigo, const char* nome, int indice)
    {
        aluno().Execute("INSERT OR IGNORE INTO ObjetosImpressao (CodPagina, NomeObjeto, IndiceObjeto) VALUES (?, ?, ?)",
                        {codigo, QString::fromLatin1(nome), indice});
    }

    // A print link of a content row (its key down to the table's level, the columns below it 0)
    // and the object it fills.
    void imprime(const char* tabela, QVariantList k, int codigo, const char* nome, int indice, int opcao = 0)
    {
        objeto(codigo, nome, indice);
        if (qstrcmp(tabela, "SecoesFornecemImpressao") == 0) {
            aluno().Execute("INSERT INTO SecoesFornecemImpressao (CodLicao, CodSecao, TipoSecao, CodPagina, NomeObjeto,"
                            " IndiceObjeto) VALUES (?, ?, ?, ?, ?, ?)",
                            k.mid(0, 3) + QVariantList{codigo, QString::fromLatin1(nome), indice});
            return;
        }
        const bool deOpcao = qstrcmp(tabela, "OpcoesFornecemImpressao") == 0;
        QVariantList valores = k;
        if (deOpcao)
            valores << opcao;
        aluno().Execute(QStringLiteral("INSERT INTO %1 (CodLicao, CodSecao, TipoSecao, CodQuestao, CodBloco, "
                                       "CodExercicio, CodResposta%2, CodPagina, NomeObjeto, IndiceObjeto, CampoRelacao,"
                                       " Marcador) VALUES (?, ?, ?, ?, ?, ?, ?%3, ?, ?, ?, 'ConteudoResposta1', 0)")
                            .arg(QLatin1String(tabela), deOpcao ? ", CodOpcao" : "", deOpcao ? ", ?" : ""),
                        valores + QVariantList{codigo, QString::fromLatin1(nome), indice});
    }

    // Lesson 1's first section: its three true-or-false answers on page 1, its summary on page 2.
    void secaoComTresRespostas()
    {
        pagina(1);
        pagina(2);
        for (int e = 1; e <= 3; ++e) {
            const QVariantList k = chave(111, "TrueFalse", e);
            grava(k, e == 2 ? "F" : "T", true);
            imprime("RespostasFornecemImpressao", k, 1, "Resposta", e);
        }
        imprime("SecoesFornecemImpressao", {1, 1, "OT"}, 1, "ToDo", 1);
        imprime("SecoesFornecemImpressao", {1, 1, "OT"}, 2, "Resumo", 1);
    }
};

// The last answer of an exercise: its answer and exercise rows and its print link with the object
// it fills go; the exercise's neighbours, the section and the page stay. The item is open again,
// the others keep their answers.
TEST_F(ApagaRespostaTest, OneTrueOrFalseAnswerTakesItsExerciseRowAndItsPrintRowsOnly)
{
    secaoComTresRespostas();
    frmExercicios* p = abre({1, 1, "OT", 1, 111});
    ASSERT_TRUE(p->objetos.TrueFalse[2]->Corrigido());
    const Linhas antes = foto();

    p->ApagaResposta(111, "TrueFalse", 2);

    const Linhas depois = foto();
    const Linhas foram = antes - depois;
    EXPECT_TRUE((depois - antes).isEmpty());
    const Linhas esperadas = de(antes, "Respostas", {"CodExercicio=2"}) + de(antes, "Exercicios", {"CodExercicio=2"}) +
                             de(antes, "RespostasFornecemImpressao", {"CodExercicio=2"}) +
                             de(antes, "ObjetosImpressao", {"CodPagina=1", "NomeObjeto=Resposta", "IndiceObjeto=2"});
    EXPECT_EQ(foram, esperadas) << QStringList(foram.values()).join("\n").toStdString();
    EXPECT_EQ(orfaos(), QStringList());
    EXPECT_FALSE(p->objetos.TrueFalse[2]->Corrigido());
    EXPECT_TRUE(getMember(p->objetos.TrueFalse[2], "Default").toString().isEmpty());
    EXPECT_TRUE(p->objetos.TrueFalse[1]->Corrigido());
    EXPECT_TRUE(p->m.blnTocaEnunciado);
    // The score counts the two answers left, on the screen and in the section's row.
    EXPECT_EQ(p->estadoCorrecao.sngPontosCorretos, 2.0f);
    EXPECT_EQ(linhasAluno("SELECT PontosSecao FROM Secoes"), QStringList({"2"}));
}

// A choice: its answer, its options and every print link of both go with their objects; its
// exercise row stays for the next choice.
TEST_F(ApagaRespostaTest, AChoiceTakesItsOptionsAndTheirPrintRowsAndKeepsItsExercise)
{
    secaoComTresRespostas();
    const QVariantList k = chave(112, "MultiplaEscolha", 2);
    grava(k, "I'm ten.", false, {{2, "I'm ten.", false, 0}});
    imprime("OpcoesFornecemImpressao", k, 1, "Opcao", 2, 2);
    imprime("RespostasFornecemImpressao", k, 1, "Escolha", 1);
    aluno().Execute("UPDATE Exercicios SET Corrigido = -1 WHERE CodQuestao = 2");
    frmExercicios* p = abre({1, 1, "OT", 2, 112});
    const Linhas antes = foto();

    p->ApagaResposta(112, "MultiplaEscolha", 2);

    // The exercise is no longer corrected.
    EXPECT_EQ(linhasAluno("SELECT Corrigido FROM Exercicios WHERE CodQuestao = 2"), QStringList({"0"}));
    aluno().Execute("UPDATE Exercicios SET Corrigido = -1 WHERE CodQuestao = 2");
    const Linhas depois = foto();
    const Linhas esperadas = de(antes, "Respostas", {"CodQuestao=2"}) + de(antes, "Opcoes") +
                             de(antes, "OpcoesFornecemImpressao") + de(antes, "RespostasFornecemImpressao", {"CodQuestao=2"}) +
                             de(antes, "ObjetosImpressao", {"NomeObjeto=Opcao"}) +
                             de(antes, "ObjetosImpressao", {"NomeObjeto=Escolha"});
    EXPECT_EQ(antes - depois, esperadas) << QStringList((antes - depois).values()).join("\n").toStdString();
    EXPECT_TRUE((depois - antes).isEmpty());
    EXPECT_EQ(de(depois, "Exercicios", {"CodQuestao=2"}).size(), 1);
    EXPECT_EQ(orfaos(), QStringList());
    EXPECT_FALSE(p->objetos.MultiplaEscolha[2]->Corrigido());
}

// The section's last answer: every row of the section goes, and with its print links both of its
// pages, fixed objects and all; the lesson row stays.
TEST_F(ApagaRespostaTest, TheLastAnswerOfASectionTakesTheSectionAndItsPages)
{
    pagina(1);
    pagina(2);
    const QVariantList k = chave(111, "TrueFalse", 1);
    grava(k, "T", true);
    imprime("RespostasFornecemImpressao", k, 1, "Resposta", 1);
    imprime("SecoesFornecemImpressao", k, 1, "ToDo", 1);
    imprime("SecoesFornecemImpressao", k, 2, "Resumo", 1);
    // Links the recorder made for the levels above the answer.
    imprime("ExerciciosFornecemImpressao", k, 1, "Exercicio", 1);
    imprime("QuestoesFornecemImpressao", k, 2, "Questao", 1);
    frmExercicios* p = abre({1, 1, "OT", 1, 111});
    const Linhas antes = foto();

    p->ApagaResposta(111, "TrueFalse", 1);

    const Linhas depois = foto();
    EXPECT_EQ(depois, de(antes, "Licoes")) << QStringList(depois.values()).join("\n").toStdString();
    EXPECT_FALSE(p->objetos.TrueFalse[1]->Corrigido());
    EXPECT_FALSE(app.bd.rsSecoesAluno->onRow());
}

// A page that another section prints on keeps its fixed objects and what that section prints; only
// what the erased section alone printed goes. The same when the whole section is erased.
TEST_F(ApagaRespostaTest, APageSharedWithAnotherSectionKeepsItsFixedObjects)
{
    for (const bool secaoInteira : {false, true}) {
        SCOPED_TRACE(secaoInteira ? "the whole section" : "its last answer");
        for (const char* t : kTabelas)
            aluno().Execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        pagina(1);
        pagina(2);
        const QVariantList k = chave(111, "TrueFalse", 1);
        grava(k, "T", true);
        imprime("RespostasFornecemImpressao", k, 1, "Resposta", 1);
        imprime("SecoesFornecemImpressao", k, 2, "Resumo", 1);
        const QVariantList lacuna = {1, 3, "FI", 1, 1, 1, 1};
        grava(lacuna, "My [name] is Anna.", true);
        imprime("RespostasFornecemImpressao", lacuna, 2, "Resposta", 1);
        frmExercicios* p = abre({1, 1, "OT", 1, 111});
        const Linhas antes = foto();

        if (secaoInteira) {
            app.bd.rsSecoesAluno->setIndex("PrimaryKey");
            app.bd.rsSecoesAluno->Seek("=", {1, 1, "OT"});
            ApagaRespostasSecao(app);
        } else {
            p->ApagaResposta(111, "TrueFalse", 1);
        }

        const Linhas depois = foto();
        EXPECT_TRUE((depois - antes).isEmpty());
        // Page 1 went whole; page 2 lost only the summary of the erased section.
        EXPECT_TRUE(de(depois, "Paginas", {"CodPagina=1"}).isEmpty());
        EXPECT_TRUE(de(depois, "ObjetosImpressao", {"CodPagina=1"}).isEmpty());
        EXPECT_TRUE(de(depois, "IdentificacaoForneceImpressao", {"CodPagina=1"}).isEmpty());
        const Linhas pagina2 = de(antes, "Paginas", {"CodPagina=2"}) + de(antes, "ObjetosImpressao", {"CodPagina=2"}) +
                               de(antes, "IdentificacaoForneceImpressao", {"CodPagina=2"});
        EXPECT_EQ(pagina2 - depois, de(antes, "ObjetosImpressao", {"NomeObjeto=Resumo"}));
        EXPECT_EQ(de(depois, "Secoes").size(), 1);
        EXPECT_EQ(de(depois, "Licoes").size(), 1);
        EXPECT_EQ(orfaos(), QStringList());
        player.reset();
    }
}

// A timed test's choice: its answer and options go, with every print link of both (their rows are
// gone, so nothing they print is left).
TEST_F(ApagaRespostaTest, ATimedTestChoiceLeavesNoPrintRowOfItsOptions)
{
    pagina(3);
    const QVariantList k = chave(142, "MultiplaEscolha", 2);
    grava(k, "I'm fine.", false, {{2, "I'm fine.", false, 0}});
    imprime("OpcoesFornecemImpressao", k, 3, "Opcao", 2, 2);
    imprime("RespostasFornecemImpressao", k, 3, "Resposta", 1);
    const QVariantList tf = chave(141, "TrueFalse", 1);
    grava(tf, "F", false);
    imprime("RespostasFornecemImpressao", tf, 3, "Resposta", 2);
    frmExercicios* p = abre({1, 4, "PT", 2, 142});
    const Linhas antes = foto();

    p->ApagaResposta(142, "MultiplaEscolha", 2);

    const Linhas depois = foto();
    const Linhas esperadas = de(antes, "Respostas", {"CodQuestao=2"}) + de(antes, "Opcoes") +
                             de(antes, "OpcoesFornecemImpressao") + de(antes, "RespostasFornecemImpressao", {"CodQuestao=2"}) +
                             de(antes, "ObjetosImpressao", {"NomeObjeto=Opcao"}) +
                             de(antes, "ObjetosImpressao", {"NomeObjeto=Resposta", "IndiceObjeto=1"});
    EXPECT_EQ(antes - depois, esperadas) << QStringList((antes - depois).values()).join("\n").toStdString();
    EXPECT_EQ(orfaos(), QStringList());
}

// The branching section of lesson 3: a wrong choice in question 1 led to the remedial question 2,
// which led on to 3 and 3 to 4. Erasing the choice erases question 2, entered through the wrong
// choice; 3 and 4, entered through the remedial question's right answer, stay.
TEST_F(ApagaRespostaTest, ABranchPathErasesTheRemedialQuestionEnteredThroughTheWrongChoice)
{
    grava({3, 2, "IP", 1, 1, 1, 1}, "A book", false, {{2, "A book", false, 2}});
    grava({3, 2, "IP", 2, 1, 1, 1}, "T", true, {{1, "T", true, 3}});
    grava({3, 2, "IP", 3, 1, 1, 1}, "You play [football] with a ball.", true,
          {{1, "You play [football] with a ball.", true, 4}});
    grava({3, 2, "IP", 4, 1, 1, 1}, "T", true, {{1, "T", true, 3}});
    pagina(1);
    imprime("RespostasFornecemImpressao", {3, 2, "IP", 2, 1, 1, 1}, 1, "Resposta", 1);
    imprime("RespostasFornecemImpressao", {3, 2, "IP", 3, 1, 1, 1}, 1, "Resposta", 2);
    frmExercicios* p = abre({3, 2, "IP", 1, 321});
    const Linhas antes = foto();

    p->ApagaResposta(321, "MultiplaEscolha", 2);

    const Linhas depois = foto();
    EXPECT_TRUE((depois - antes).isEmpty());
    const Linhas esperadas = de(antes, "Respostas", {"CodQuestao=1"}) + de(antes, "Opcoes", {"CodQuestao=1"}) +
                             de(antes, "Respostas", {"CodQuestao=2"}) + de(antes, "Opcoes", {"CodQuestao=2"}) +
                             de(antes, "Exercicios", {"CodQuestao=2"}) + de(antes, "Blocos", {"CodQuestao=2"}) +
                             de(antes, "Questoes", {"CodQuestao=2"}) +
                             de(antes, "RespostasFornecemImpressao", {"CodQuestao=2"}) +
                             de(antes, "ObjetosImpressao", {"NomeObjeto=Resposta", "IndiceObjeto=1"});
    EXPECT_EQ(antes - depois, esperadas) << QStringList((antes - depois).values()).join("\n").toStdString();
    EXPECT_EQ(orfaos(), QStringList());
}

// The walk's judgement on its own: question 2 was entered through the wrong choice of 1, question
// 3 through the right answer of 2. Paths that turn back on themselves end with a log line: a wrong
// option naming its own question deletes nothing, and a judgement going back round a loop of
// questions stops.
TEST_F(ApagaRespostaTest, PathsThatTurnBackOnThemselvesEndTheWalk)
{
    grava({3, 2, "IP", 1, 1, 1, 1}, "A book", false, {{2, "A book", false, 2}});
    grava({3, 2, "IP", 2, 1, 1, 1}, "T", true, {{1, "T", true, 3}});
    abre({3, 2, "IP", 1, 321});
    app.bd.rsExercicios->setIndex("PrimaryKey");
    app.bd.rsExercicios->Seek("=", {3, 2, "IP", 1, 1, 1});
    ASSERT_FALSE(app.bd.rsExercicios->NoMatch());
    EXPECT_TRUE(CaminhoOpcoes(app.bd).PercorreCaminhoOpcoes(2, 1, 1));
    EXPECT_FALSE(CaminhoOpcoes(app.bd).PercorreCaminhoOpcoes(3, 1, 1));

    aluno().Execute("UPDATE Opcoes SET Caminho = 1 WHERE CodQuestao = 1");
    lesson("UPDATE Opcoes SET Caminho = 1 WHERE CodLicao = 3 AND CodSecao = 2 AND CodQuestao = 1");
    const Linhas antes = foto();
    CaminhoOpcoes(app.bd).ApagaCaminhoOpcoes(321, "MultiplaEscolha", 2, false);
    EXPECT_EQ(foto(), antes);

    // Questions 3 and 4 lead to each other, and the student took only their first options.
    aluno().Execute("DELETE FROM Opcoes");
    grava({3, 2, "IP", 3, 1, 1, 1}, "x", true, {{1, "x", true, 4}});
    grava({3, 2, "IP", 4, 1, 1, 1}, "T", true, {{1, "T", true, 3}});
    lesson("UPDATE Opcoes SET Caminho = 0 WHERE CodLicao = 3 AND CodSecao = 2 AND CodQuestao < 3");
    EXPECT_FALSE(CaminhoOpcoes(app.bd).PercorreCaminhoOpcoes(3, 1, 1));
}

// A failure half-way through the cascade (the page cannot go): no row changes, and the screen keeps
// the answer it showed.
TEST_F(ApagaRespostaTest, AFailureHalfWayChangesNothing)
{
    pagina(1);
    const QVariantList k = chave(111, "TrueFalse", 1);
    grava(k, "T", true);
    imprime("RespostasFornecemImpressao", k, 1, "Resposta", 1);
    frmExercicios* p = abre({1, 1, "OT", 1, 111});
    ASSERT_TRUE(p->objetos.TrueFalse[1]->Corrigido());
    aluno().Execute("CREATE TRIGGER naoApaga BEFORE DELETE ON Paginas BEGIN SELECT RAISE(ABORT, 'locked'); END");
    const Linhas antes = foto();

    EXPECT_THROW(p->ApagaResposta(111, "TrueFalse", 1), Error);
    EXPECT_EQ(foto(), antes);
    EXPECT_TRUE(p->objetos.TrueFalse[1]->Corrigido());
    EXPECT_EQ(getMember(p->objetos.TrueFalse[1], "Default").toString(), "T");
}

// An object without a link row, or a picture's text, changes nothing at all.
TEST_F(ApagaRespostaTest, AnObjectWithoutAnAnswerChangesNothing)
{
    secaoComTresRespostas();
    frmExercicios* p = abre({1, 1, "OT", 1, 111});
    p->m.blnTocaEnunciado = false;
    const Linhas antes = foto();
    p->ApagaResposta(111, "EnunciadoQuestao", 1);
    p->ApagaResposta(111, "TrueFalse", 9);
    EXPECT_EQ(foto(), antes);
    EXPECT_FALSE(p->m.blnTocaEnunciado);
    EXPECT_TRUE(p->objetos.TrueFalse[2]->Corrigido());
}

// The mark of a corrected answer: right, partly right (fewer points than the maximum, or the
// partly-right flag) or wrong; a right answer worth nothing in a section listed apart counts as
// worth one point.
TEST_F(ApagaRespostaTest, TheMarkOfACorrectedAnswer)
{
    frmExercicios* p = abre({1, 1, "OT", 1, 111});
    ObjCheck* marca = p->objetos.Check.Load(1);
    const struct {
        const char* secao;
        bool certo;
        float maximo, obtidos;
        bool parcial;
        const char* esperada;
    } casos[] = {
        {"OT", true, 10, 7, false, "B"}, {"OT", true, 10, 10, false, "A"}, {"OT", true, 10, 10, true, "B"},
        {"OT", false, 10, 10, false, "C"}, {"OT", false, 0, 0, false, "C"}, {"OT", true, 0, 1, false, "B"},
        {"FI", true, 0, 1, false, "A"},   {"FI", true, 0, 0, false, "B"},
    };
    for (const auto& c : casos) {
        app.bd.rsSecoes->setIndex("PrimaryKey");
        app.bd.rsSecoes->Seek("=", {1, c.secao == QStringLiteral("FI") ? 3 : 1, QString::fromLatin1(c.secao)});
        p->ColocaCheck(c.certo, QStringLiteral("Check"), 1, c.maximo, c.obtidos, c.parcial);
        EXPECT_EQ(marca->Caption(), QLatin1String(c.esperada))
            << c.secao << " " << c.certo << " " << c.maximo << "/" << c.obtidos << " " << c.parcial;
        EXPECT_TRUE(marca->font().bold());
    }
}

} // namespace apagaresposta
} // namespace pel::test
