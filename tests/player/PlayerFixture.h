#pragma once
// The exercise player on the sample course: the course's lesson database written by the course
// generator's own code into a temporary drive C:, an empty student database beside it, the
// shared tables open, and the player loaded offscreen on a chosen section, question and screen.
#include "common/TempDir.h"

#include "ExercisePictures.h"
#include "LessonContent.h"
#include "MessageContent.h"
#include "core/ModMsg.h"
#include "core/App.h"
#include "core/LessonDatabaseFormat.h"
#include "core/ModBD.h"
#include "core/ModMsg.h"
#include "core/StudentDatabaseFormat.h"
#include "database/Database.h"
#include "items/IconFile.h"
#include "platform/Drives.h"
#include "player/frmExercicios.h"

#include <QImage>
#include <QPixmap>
#include <gtest/gtest.h>

#include <memory>

namespace pel::test {

// One screen of the sample course: its section and question, and its number.
struct TelaAmostra {
    int licao, secao;
    const char* tipo;
    int questao;
    int tela;
};

class PlayerFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        QImage picture(32, 32, QImage::Format_ARGB32);
        picture.fill(Qt::darkBlue);
        for (const char* name : {"som.ico", "click.ico", "erase.ico"})
            tmp.write(QStringLiteral("c/ICONES/") + name, iconFileBytes(picture));
        tmp.write("c/ICONES/write.cur", cursorFileBytes(picture, QPoint(2, 30)));
        DriveTable::instance().configure(QStringLiteral("C=%1").arg(tmp.file("c")));
        app.geral.PathIcones = QStringLiteral("C:\\ICONES\\");
        app.geral.PathSomEx = QStringLiteral("C:\\SOM\\LIVRO\\EX\\");
        app.geral.PathConteudo = QStringLiteral("C:");
        app.geral.strIdiomaLivro = QStringLiteral("ING");

        // The book's pictures that the sample screens show: the question pictures as the book's
        // media paint them, and the exercise pictures.
        tmp.mkdir(QStringLiteral("c/IMAGEM/LIVRO"));
        for (int licao = 1; licao <= 3; ++licao) {
            QImage questao(400, 300, QImage::Format_RGB32);
            questao.fill(QColor(0xC8, 0xDC, 0xF0));
            questao.save(tmp.file(QStringLiteral("c/IMAGEM/LIVRO/L%1S1Q1.jpg").arg(licao)), "JPG");
        }
        mkcourse::writeExercisePictures(tmp.file("c"));

        const QString senha = app.settings.lessonDatabasePassword;
        const QString arquivo = mkcourse::writeSampleLessonDatabase(tmp.file("c"), senha);
        db::OpenOptions livro;
        livro.password = senha;
        app.bd.dbLivro = db::Database::open(tmp.file("c/" + arquivo), livro);
        app.bd.dbAluno = db::Database::create(tmp.file("c/Aluno.mdb"));
        createStudentDatabase(*app.bd.dbAluno);
    }

    void TearDown() override
    {
        player.reset();
        app.bd.rsObjetos.reset();
    }

    // The message database beside the course and its system and book catalogues in English.
    void abreCatalogoMensagens()
    {
        mkcourse::writeMessageDatabase(tmp.file("c/BancoMsg.Mdb"));
        app.bd.dbMensagens = db::Database::open(tmp.file("c/BancoMsg.Mdb"));
        AbreCatalogo(app.msg, *app.bd.dbMensagens, QStringLiteral("ING"), QStringLiteral("ING"));
    }

    // Rows added to the lesson database before the tables are opened.
    void lesson(const QString& sql, const QVariantList& params = {}) { app.bd.dbLivro->Execute(sql, params); }

    // Splits a screen in two: everything but the question's statement and the window's colour
    // row moves, with the links that name it, to another screen.
    void separaTela(int tela, int nova)
    {
        lesson(QStringLiteral("UPDATE Objetos SET CodTela = ? WHERE CodTela = ? AND NomeObjeto <> 'EnunciadoQuestao'"
                              " AND NomeObjeto <> 'FrmMontador'"),
               {nova, tela});
        for (const char* tabela : {"BlocosPreenchemObjetos", "ExerciciosPreenchemObjetos", "RespostasPreenchemObjetos",
                                   "OpcoesPreenchemObjetos"})
            lesson(QStringLiteral("UPDATE %1 SET CodTela = ? WHERE CodTela = ?").arg(QLatin1String(tabela)),
                   {nova, tela});
    }

    // Opens the tables and positions the section, the question and the screen.
    void posiciona(const TelaAmostra& t)
    {
        AbreTabelasLivro(app);
        AbreTabelasAluno(app);
        const QVariantList secao = {t.licao, t.secao, QString::fromLatin1(t.tipo)};
        app.bd.rsSecoes->setIndex(QStringLiteral("PrimaryKey"));
        app.bd.rsSecoes->Seek(QStringLiteral("="), secao);
        app.bd.rsQuestoes->setIndex(QStringLiteral("PrimaryKey"));
        app.bd.rsQuestoes->Seek(QStringLiteral("="), secao + QVariantList{t.questao});
        app.bd.intTelaAtual = qint16(t.tela);
    }

    // Positions the section and the question and loads the player on the screen.
    frmExercicios* abre(const TelaAmostra& t)
    {
        posiciona(t);
        player = std::make_unique<frmExercicios>(app, abertura);
        player->Form_Load();
        return player.get();
    }

    // The player (or a subclass) on that section, question and screen, built but not loaded: for
    // the routines that read the databases only.
    template <class Janela = frmExercicios>
    Janela* constroi(const TelaAmostra& t)
    {
        posiciona(t);
        auto* janela = new Janela(app, abertura);
        player.reset(janela);
        return janela;
    }

    // The screen's Objetos rows, in the builder's order.
    std::unique_ptr<db::Recordset> linhas(int tela)
    {
        const ConsultaObjetos c = frmExercicios::consultaTodosObjetos(tela);
        return app.bd.dbLivro->OpenDynaset(c.sql, c.params);
    }

    // Takes the screen down row by row, as the page navigation does.
    void desmonta(int tela)
    {
        const ConsultaObjetos c = frmExercicios::consultaTodosObjetos(tela);
        player->AbreObjetos(c.sql, c.params);
        for (db::Recordset& rs = *app.bd.rsObjetos; !rs.Eof(); rs.MoveNext())
            player->LimparTela(QStringLiteral("AvancaPagina"));
    }

    // The answer key (L..R) of the item shown by that screen control, from the lesson links.
    QVariantList chave(int tela, const char* nome, int indice)
    {
        const bool opcao = qstrcmp(nome, "MultiplaEscolha") == 0;
        auto rs = app.bd.dbLivro->OpenDynaset(
            QStringLiteral("SELECT * FROM %1 WHERE CodTela = ? AND NomeObjeto = ? AND IndiceObjeto = ?")
                .arg(opcao ? "OpcoesPreenchemObjetos" : "RespostasPreenchemObjetos"),
            {tela, QString::fromLatin1(nome), indice});
        EXPECT_FALSE(rs->Eof()) << nome << indice;
        QVariantList k;
        for (const char* c : {"CodLicao", "CodSecao", "TipoSecao", "CodQuestao", "CodBloco", "CodExercicio",
                              "CodResposta"})
            k << rs->value(QLatin1String(c));
        return k;
    }

    // The player as a student would see it, saved as a PNG.
    bool salvaFigura(const QString& arquivo)
    {
        player->show();
        return player->grab().save(arquivo, "PNG");
    }

    TempDir tmp;
    App app;
    AberturaSecao abertura;
    std::unique_ptr<frmExercicios> player;
};

} // namespace pel::test
