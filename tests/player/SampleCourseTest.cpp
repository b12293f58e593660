// The sample course's lesson database as the player reads it: every screen numbers the elements of
// each of its control arrays 1..n, since the player's loops over a screen's boxes run from 1 to the
// number of elements loaded, and every content link names an element its screen has.
#include "LessonContent.h"
#include "common/TempDir.h"
#include "core/LessonDatabaseFormat.h"
#include "database/Database.h"

#include <gtest/gtest.h>

#include <QMap>
#include <QSet>

#include <algorithm>

namespace pel::test {
namespace {

class SampleCourseTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const QString senha = QString::fromLatin1(kLessonDatabasePasswordDefault);
        const QString arquivo = mkcourse::writeSampleLessonDatabase(tmp.path(), senha);
        db::OpenOptions opcoes;
        opcoes.password = senha;
        livro = db::Database::open(tmp.file(arquivo), opcoes);
    }

    // "screen name" -> the element indices of that array on that screen.
    QMap<QString, QList<int>> elementos(const QString& tabela, const QString& tela, const QString& nome,
                                        const QString& indice)
    {
        QMap<QString, QList<int>> porTela;
        auto rs = livro->OpenDynaset(QStringLiteral("SELECT %1, %2, %3 FROM %4").arg(tela, nome, indice, tabela));
        for (; !rs->Eof(); rs->MoveNext())
            porTela[QStringLiteral("%1 %2").arg(rs->intValue(tela)).arg(rs->text(nome))] << rs->intValue(indice);
        return porTela;
    }

    TempDir tmp;
    std::shared_ptr<db::Database> livro;
};

TEST_F(SampleCourseTest, EveryScreenNumbersTheElementsOfEachArrayFromOne)
{
    const auto porTela = elementos("Objetos", "CodTela", "NomeObjeto", "IndiceObjeto");
    ASSERT_GT(porTela.size(), 100);
    for (auto it = porTela.begin(); it != porTela.end(); ++it) {
        QList<int> indices = it.value();
        std::sort(indices.begin(), indices.end());
        QList<int> esperados;
        for (int i = 1; i <= indices.size(); ++i)
            esperados << i;
        EXPECT_EQ(indices, esperados) << it.key().toStdString();
    }
}

TEST_F(SampleCourseTest, EveryContentLinkNamesAnElementOfItsScreen)
{
    const auto objetos = elementos("Objetos", "CodTela", "NomeObjeto", "IndiceObjeto");
    for (const char* ligacao : {"QuestoesPreenchemObjetos", "BlocosPreenchemObjetos", "ExerciciosPreenchemObjetos",
                                "RespostasPreenchemObjetos", "OpcoesPreenchemObjetos"}) {
        SCOPED_TRACE(ligacao);
        const auto ligados = elementos(QString::fromLatin1(ligacao), "CodTela", "NomeObjeto", "IndiceObjeto");
        ASSERT_FALSE(ligados.isEmpty());
        for (auto it = ligados.begin(); it != ligados.end(); ++it)
            for (int indice : it.value())
                EXPECT_TRUE(objetos.value(it.key()).contains(indice)) << it.key().toStdString() << " " << indice;
    }
}

} // namespace
} // namespace pel::test
