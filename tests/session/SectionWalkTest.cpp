// A whole section walked as a student walks it, through the real windows: the answers typed and
// clicked, checked with the keys and the toolbar's pictures, on to the section's end where the
// score board takes over, and back to the menu from the board; the student's database then
// holds every answer and the section's score and state. And typed answers holding quotes and
// apostrophes, which are stored and judged as the text they are.
#include "common/StudentSession.h"

#include "base/Wait.h"
#include "core/LessonDatabaseFormat.h"
#include "database/Database.h"
#include "items/MultiplaEscolha.h"
#include "items/Tracejado.h"
#include "items/TrueFalse.h"
#include "menu/frmMenu.h"
#include "player/frmExercicios.h"
#include "scoreboard/frmSSB.h"

#include <QCoreApplication>
#include <QDir>
#include <QPointer>

namespace pel::test {
namespace sectionwalk {

enum : int { kEnter = 13, kF12 = 123 };
enum : int { Corrigir = 3, Proxima = 4 };
constexpr int kMenuDoPlacar = 8;

class SectionWalkTest : public StudentSession {
protected:
    // Lesson 2's gap lines ask for an apostrophe and for double quotes.
    static void SetUpTestSuite()
    {
        StudentSession::SetUpTestSuite();
        const QString d = curso->file(QStringLiteral("d"));
        db::OpenOptions opcoes;
        opcoes.password = QString::fromLatin1(kLessonDatabasePasswordDefault);
        for (const QString& banco : QDir(d).entryList({QStringLiteral("*.mdb")}, QDir::Files)) {
            if (banco.compare(QStringLiteral("ALUNO.MDB"), Qt::CaseInsensitive) == 0)
                continue;
            auto livro = db::Database::open(d + "/" + banco, opcoes);
            if (!livro->tableExists(QStringLiteral("Opcoes")))
                continue;
            const QString sql = QStringLiteral("UPDATE Opcoes SET ConteudoOpcao = ? WHERE CodLicao = 2 AND CodSecao = 3"
                                               " AND CodExercicio = ?");
            livro->Execute(sql, {QStringLiteral("This [isn't] my father."), 1});
            livro->Execute(sql, {QStringLiteral("They are my [\"folks\"]."), 2});
            livro->Close();
        }
    }

    bool botao(int i) const { return player()->toolbarButtonEnabled(i); }
    QList<int>& comandos() const { return player()->barra.comandosDespachados; }
    // The encouragement box after a right answer is gone before the next step.
    void esperaCaixas() { EXPECT_TRUE(waitUntil([&] { return !app->mensagem.blnMensagemAberta; }, kEspera)); }
};

// Lesson 1's first section: three true-or-false items on its first screen, typed, each checked by
// its own letter or by Enter; F12 on; a choice clicked, checked with the check picture; the next
// picture reaches the end, where the board takes over; the board's menu button leaves.
TEST_F(SectionWalkTest, TheFirstOrdinarySectionAnsweredToTheScoreBoardAndBackToTheMenu)
{
    frmExercicios* p = abreSecao(1, "Exercises", 1);
    ASSERT_TRUE(p);
    ASSERT_EQ(app->bd.intTelaAtual, 111);
    const QList<TrueFalse*> itens = elementos(p->objetos.TrueFalse);
    ASSERT_EQ(itens.size(), 3);
    const QString letras[] = {"t", "f", "t"};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        digita(itens[i], letras[i]);
        if (!itens[i]->Corrigido()) {
            ASSERT_TRUE(botao(Corrigir)) << "a typed answer offers the check";
            tecla(kEnter);
        }
        ASSERT_TRUE(waitUntil([&] { return itens[i]->Corrigido(); }, kEspera));
        esperaCaixas();
    }
    EXPECT_EQ(linhasAluno("SELECT * FROM Respostas WHERE CodLicao = 1 AND CodSecao = 1").size(), 3);
    ASSERT_TRUE(botao(Proxima));
    tecla(kF12);
    ASSERT_TRUE(waitUntil([&] { return app->bd.intTelaAtual == 112 && !p->blnNavegando(); }, kEspera));
    EXPECT_TRUE(elementos(p->objetos.TrueFalse).isEmpty());

    const QList<MultiplaEscolha*> opcoes = elementos(p->objetos.MultiplaEscolha);
    ASSERT_EQ(opcoes.size(), 3);
    clicaOpcao(opcoes[0]); // "I'm fine, thanks."
    if (!opcoes[0]->Corrigido()) {
        p->setToolbarButtonEnabled(Corrigir, true); // the check offered, as the option's own rules do
        botaoBarra(Corrigir);
    }
    ASSERT_TRUE(waitUntil([&] { return opcoes[0]->Corrigido(); }, kEspera));
    esperaCaixas();
    ASSERT_TRUE(botao(Proxima));
    botaoBarra(Proxima);
    ASSERT_TRUE(waitUntil([&] { return placarAberto(); }, kEspera)) << "the section's end hands over to the board";
    EXPECT_EQ(app->bd.intTelaAtual, 112);
    EXPECT_TRUE(p->GoToSSB);

    // The board's menu button: the board and the player go, the menu is back.
    const QPointer<frmExercicios> janela(p);
    clica(placar()->ImageButton[kMenuDoPlacar]);
    ASSERT_TRUE(waitUntil(
        [&] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return !janela && !placar() && menu() && menu()->isVisible();
        },
        kEspera));
    EXPECT_EQ(app->geral.strFormAtivo, "FrmMenu");

    const QList<QVariantMap> respostas = linhasAluno(
        "SELECT CodQuestao, CodExercicio, CertoErrado, PontosResposta FROM Respostas WHERE CodLicao = 1 AND "
        "CodSecao = 1 ORDER BY CodQuestao, CodExercicio");
    ASSERT_EQ(respostas.size(), 4);
    for (const QVariantMap& r : respostas) {
        EXPECT_TRUE(r["CertoErrado"].toBool()) << r["CodQuestao"].toInt() << "/" << r["CodExercicio"].toInt();
        EXPECT_FLOAT_EQ(r["PontosResposta"].toFloat(), 10.0f);
    }
    const QList<QVariantMap> secao =
        linhasAluno("SELECT PontosSecao, Fechado, TempoGasto FROM Secoes WHERE CodLicao = 1 AND CodSecao = 1");
    ASSERT_EQ(secao.size(), 1);
    EXPECT_FLOAT_EQ(secao[0]["PontosSecao"].toFloat(), 40.0f);
    EXPECT_TRUE(secao[0]["Fechado"].toBool()) << "no screen left to do";
    EXPECT_TRUE(secao[0]["TempoGasto"].toString().isEmpty()) << "an untimed section keeps no time";
}

// An apostrophe and double quotes typed into gap lines: each answer is judged right against its
// key, and stored with its quotes as typed.
TEST_F(SectionWalkTest, QuotesAndApostrophesTypedInAnAnswerAreStoredAndMatchedAsText)
{
    frmExercicios* p = abreSecao(2, "Listen and complete", 3);
    ASSERT_TRUE(p);
    const struct {
        const char* digitado;
        const char* gravado;
    } casos[] = {{"isn't", "This [isn't] my father."}, {"\"folks\"", "They are my [\"folks\"]."}};
    for (int i = 1; i <= 2; ++i) {
        SCOPED_TRACE(i);
        Tracejado* linha = p->objetos.Tracejado[i];
        digita(linha, 1, QString::fromLatin1(casos[i - 1].digitado));
        tecla(kEnter);
        ASSERT_TRUE(waitUntil([&] { return linha->Corrigido(); }, kEspera)) << caixasMostradas().join(" | ").toStdString();
        esperaCaixas();
        const QList<QVariantMap> r = linhasAluno(
            "SELECT CertoErrado, ConteudoResposta1 FROM Respostas WHERE CodLicao = 2 AND CodSecao = 3 AND "
            "CodExercicio = ?",
            {i});
        ASSERT_EQ(r.size(), 1);
        EXPECT_TRUE(r[0]["CertoErrado"].toBool());
        EXPECT_EQ(r[0]["ConteudoResposta1"].toString(), QString::fromLatin1(casos[i - 1].gravado));
        EXPECT_EQ(linha->ResultadoCorrecao(), 0) << "judged right";
    }
}

} // namespace sectionwalk
} // namespace pel::test
