// The copy of print objects into the student's database: the recorded object, its page and the
// page's fixed objects on the first recording; only the object afterwards; the printed mark reset;
// objects, pages and links the lesson lacks; another book's links.
#include "PrintingFixture.h"

#include "printing/GravarObjetosImp.h"

using namespace pel;
using namespace pel::test;

namespace {

class GravarObjetos : public PrintingFixture {
protected:
    // Page 3 of the workbook: two answer fields, two "ToDo" fields, the student's name and class
    // for this book, and a field of another book.
    void SetUp() override
    {
        PrintingFixture::SetUp();
        lesson("INSERT INTO Paginas (CodPagina, ImagemPagina, TipoImagem) VALUES (3, 'PAG03.jpg', 'JPG')");
        printObject(3, "Resposta", 1, 1500, 3500, 600, 300, 10, 20, 1, "Padrao");
        printObject(3, "Resposta", 2, 1500, 4000, 600);
        printObject(3, "ToDo", 1, 1200, 8000, 6000);
        printObject(3, "ToDo", 2, 1200, 8500, 6000);
        printObject(3, "NomeAluno", 1, 1200, 700, 5000);
        printObject(3, "Turma", 1, 1200, 1100, 5000);
        printObject(3, "Outra", 1, 1200, 1500, 5000);
        identificationLink("KE", "01", 3, "NomeAluno");
        identificationLink("KE", "01", 3, "Turma");
        identificationLink("KE", "02", 3, "Outra");
        identificationLink("XX", "01", 3, "Outra");
    }
    void identificationLink(const QString& obra, const QString& livro, int page, const QString& name)
    {
        lesson("INSERT INTO IdentificacaoForneceImpressao (Obra, Livro, CodPagina, NomeObjeto, IndiceObjeto, "
               "CampoRelacao, IdiomaLivro) VALUES (?, ?, ?, ?, 1, ?, 'ING')",
               {obra, livro, page, name, name});
    }
    QStringList studentObjects()
    {
        QStringList r;
        auto rs = app.bd.dbAluno->OpenDynaset(
            "SELECT CodPagina, NomeObjeto, IndiceObjeto FROM ObjetosImpressao ORDER BY CodPagina, NomeObjeto, IndiceObjeto");
        for (; !rs->Eof(); rs->MoveNext())
            r << QStringLiteral("%1 %2 %3").arg(rs->intValue("CodPagina")).arg(rs->text("NomeObjeto")).arg(rs->intValue("IndiceObjeto"));
        return r;
    }
    QStringList studentLinks()
    {
        QStringList r;
        auto rs = app.bd.dbAluno->OpenDynaset(
            "SELECT Obra, Livro, NomeObjeto, CampoRelacao FROM IdentificacaoForneceImpressao ORDER BY NomeObjeto");
        for (; !rs->Eof(); rs->MoveNext())
            r << rs->text("Obra") + "/" + rs->text("Livro") + " " + rs->text("NomeObjeto") + " " + rs->text("CampoRelacao");
        return r;
    }
};

TEST_F(GravarObjetos, FirstRecordingBringsPageObjectToDoFieldsAndIdentification)
{
    open();
    GravarObjetosImp(app, 3, "Resposta", 1);

    EXPECT_EQ(studentObjects(), (QStringList{"3 NomeAluno 1", "3 Resposta 1", "3 ToDo 1", "3 ToDo 2", "3 Turma 1"}));
    EXPECT_EQ(studentLinks(), (QStringList{"KE/01 NomeAluno NomeAluno", "KE/01 Turma Turma"}));
    EXPECT_EQ(studentValue("SELECT ImagemPagina FROM Paginas WHERE CodPagina = 3").toString(), "PAG03.jpg");
    EXPECT_EQ(studentValue("SELECT TipoImagem FROM Paginas WHERE CodPagina = 3").toString(), "JPG");
    // The copy is the lesson row, column by column.
    auto rs = app.bd.dbAluno->OpenDynaset("SELECT * FROM ObjetosImpressao WHERE NomeObjeto = 'Resposta'");
    EXPECT_EQ(rs->intValue("PosicaoEsquerda"), 1500);
    EXPECT_EQ(rs->intValue("PosicaoSuperior"), 3500);
    EXPECT_EQ(rs->intValue("Largura"), 600);
    EXPECT_EQ(rs->intValue("Altura"), 300);
    EXPECT_EQ(rs->intValue("MaxLen"), 20);
    EXPECT_EQ(rs->intValue("TamanhoLetra"), 10);
    EXPECT_EQ(rs->text("TipoLetra"), "Arial");
    EXPECT_EQ(rs->text("Tipo"), "Padrao");

    // A second recording on the page brings only its own object.
    GravarObjetosImp(app, 3, "Resposta", 2);
    EXPECT_EQ(studentObjects().size(), 6);
    EXPECT_TRUE(studentObjects().contains("3 Resposta 2"));
    EXPECT_EQ(studentLinks().size(), 2);
    EXPECT_EQ(studentCount("Paginas"), 1);
}

TEST_F(GravarObjetos, RecordingOnAPrintedPageMarksItToPrintAgain)
{
    open();
    GravarObjetosImp(app, 3, "Resposta", 1);
    student("UPDATE Paginas SET Impressa = ? WHERE CodPagina = 3", {true});

    // The object is already in the student's database: the page is reset all the same.
    GravarObjetosImp(app, 3, "Resposta", 1);
    EXPECT_FALSE(studentValue("SELECT Impressa FROM Paginas WHERE CodPagina = 3").toBool());

    // An object the lesson does not hold copies nothing but resets the page too.
    student("UPDATE Paginas SET Impressa = ? WHERE CodPagina = 3", {true});
    GravarObjetosImp(app, 3, "Resposta", 9);
    EXPECT_FALSE(studentValue("SELECT Impressa FROM Paginas WHERE CodPagina = 3").toBool());
    EXPECT_FALSE(studentObjects().contains("3 Resposta 9"));
}

TEST_F(GravarObjetos, PagesAndObjectsTheLessonLacks)
{
    open();
    // A page neither database holds changes nothing, not even with a known object name.
    GravarObjetosImp(app, 7, "Resposta", 1);
    EXPECT_EQ(studentCount("Paginas"), 0);
    EXPECT_EQ(studentCount("ObjetosImpressao"), 0);

    // An unknown object on a known page still brings the page and its fixed objects.
    GravarObjetosImp(app, 3, "Nada", 1);
    EXPECT_EQ(studentCount("Paginas"), 1);
    EXPECT_EQ(studentObjects(), (QStringList{"3 NomeAluno 1", "3 ToDo 1", "3 ToDo 2", "3 Turma 1"}));
}

TEST_F(GravarObjetos, IdentificationLinksCopiedOncePerPage)
{
    // A link whose object the lesson lacks is copied without an object.
    identificationLink("KE", "01", 3, "Escola");
    open();
    GravarObjetosImp(app, 3, "Resposta", 1);
    EXPECT_TRUE(studentLinks().contains("KE/01 Escola Escola"));
    EXPECT_FALSE(studentObjects().contains("3 Escola 1"));

    // Once the page's first link is there, later missing links are not added again.
    student("DELETE FROM IdentificacaoForneceImpressao WHERE NomeObjeto = 'Turma'");
    GravarObjetosImp(app, 3, "Resposta", 2);
    EXPECT_FALSE(studentLinks().contains("KE/01 Turma Turma"));
}

TEST_F(GravarObjetos, InsideTheRecordersTransaction)
{
    // The recorder runs each answer in a transaction of its own; the copy nests inside it.
    lesson("INSERT INTO Paginas (CodPagina, ImagemPagina) VALUES (1, 'PAG01.jpg')");
    printObject(1, "Opcao", 2, 1500, 6500, 300);
    identificationLink("KE", "01", 1, "NomeAluno");
    printObject(1, "NomeAluno", 1, 1200, 700, 5000);
    open();
    app.bd.wsAluno->BeginTrans(); // the recorder's own transaction around an answer
    GravarObjetosImp(app, 1, "Opcao", 2);
    app.bd.wsAluno->CommitTrans();
    EXPECT_EQ(studentObjects(), (QStringList{"1 NomeAluno 1", "1 Opcao 2"}));
}

} // namespace
