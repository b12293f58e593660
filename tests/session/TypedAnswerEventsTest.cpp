// The typed-answer events of the real exercise player on the sample course: the student's keys
// in a gap line reach the correction and the student's database (Enter corrects at once outside
// tests), keys are ignored while a correction runs, and a filled line that waits for its Enter
// keeps the focus with message 206.
#include "session/SecaoLacunas.h"

#include "base/Wait.h"
#include "canvas/ObjCheck.h"
#include "core/ModMsg.h"
#include "items/Tracejado.h"
#include "player/frmExercicios.h"

#include <QApplication>
#include <QTest>

#include <optional>

namespace pel::test {
namespace {

class TypedAnswerEventsTest : public SecaoLacunas {
protected:
    // The student's rows of exercise e's answer.
    QList<QVariantMap> respostas(int exercicio)
    {
        return linhasAluno("SELECT * FROM Respostas WHERE CodLicao = 2 AND CodSecao = 3 AND TipoSecao = 'FI' "
                           "AND CodQuestao = 1 AND CodBloco = 1 AND CodExercicio = ? AND CodResposta = 1",
                           {exercicio});
    }

    static GapBox* caixa(Tracejado* linha) { return linha->box(linha->gapNumbers().value(0)); }

    // How many boxes shown so far held that message.
    int vezes(const QString& mensagem) const
    {
        int n = 0;
        for (const QString& texto : caixasMostradas())
            n += texto.contains(mensagem) ? 1 : 0;
        return n;
    }

    // Whether the focus of w's window lies in w (the offscreen platform gives no window back its
    // activation once a box has gone).
    static bool focoEm(QWidget* w)
    {
        QWidget* foco = w->window()->focusWidget();
        return foco && (foco == w || w->isAncestorOf(foco));
    }
};

TEST_F(TypedAnswerEventsTest, EnterInAFilledLineCorrectsItAtOnceAndRecordsTheAnswer)
{
    frmExercicios* p = abreLacunas();
    ASSERT_TRUE(p);
    Tracejado* linha = p->objetos.Tracejado[1];
    digita(linha, 1, "is");
    tecla(9); // Tab leaves the box: nothing is stored for an item that is corrected
    EXPECT_TRUE(respostas(1).isEmpty());
    EXPECT_FALSE(linha->Corrigido());

    digita(linha, 1, "");
    ASSERT_TRUE(focoEm(linha));
    tecla(13);
    ASSERT_TRUE(waitUntil([&] { return linha->Corrigido(); }, 3000)) << caixasMostradas().join(" | ").toStdString();
    const QList<QVariantMap> linhas = respostas(1);
    ASSERT_EQ(linhas.size(), 1);
    EXPECT_TRUE(linhas[0].value("CertoErrado").toBool());
    EXPECT_EQ(linhas[0].value("ConteudoResposta1").toString(), "This [is] my father.");
    EXPECT_EQ(p->objetos.Check1[1]->Caption(), "A");
    EXPECT_FALSE(p->estadoCorrecao.blnCorrigindo());
    EXPECT_TRUE(p->m.blnCorrigiuLacuna);
    EXPECT_FALSE(p->objetos.Tracejado[2]->Corrigido());

    // A corrected line takes no more keys.
    tecla('X');
    EXPECT_EQ(caixa(linha)->text(), "is");
}

TEST_F(TypedAnswerEventsTest, EnterInAnEmptyLineCorrectsNothing)
{
    frmExercicios* p = abreLacunas();
    ASSERT_TRUE(p);
    const int antes = int(caixasMostradas().size());
    Tracejado* linha = p->objetos.Tracejado[2];
    digita(linha, 1, "");
    tecla(13);
    doEvents();
    EXPECT_FALSE(linha->Corrigido());
    EXPECT_TRUE(respostas(2).isEmpty());
    EXPECT_EQ(caixasMostradas().size(), antes) << caixasMostradas().join(" | ").toStdString();
}

TEST_F(TypedAnswerEventsTest, KeysWhileACorrectionRunsAreIgnored)
{
    frmExercicios* p = abreLacunas();
    ASSERT_TRUE(p);
    Tracejado* linha = p->objetos.Tracejado[1];
    digita(linha, 1, "");
    auto emCurso = std::make_optional<CorrecaoEmCurso>(p->estadoCorrecao.correcoes);
    for (int codigo : {int('I'), int('S'), 13, 8, 32})
        tecla(codigo);
    EXPECT_TRUE(caixa(linha)->text().isEmpty());
    EXPECT_TRUE(respostas(1).isEmpty());
    EXPECT_FALSE(linha->Corrigido());

    emCurso.reset();
    tecla('I');
    EXPECT_EQ(caixa(linha)->text().toLower(), "i") << "the line takes keys again once the correction ended";
}

TEST_F(TypedAnswerEventsTest, AFilledLineWaitingForItsEnterLocksTheOtherLines)
{
    frmExercicios* p = abreLacunas();
    ASSERT_TRUE(p);
    Tracejado* primeira = p->objetos.Tracejado[1];
    Tracejado* segunda = p->objetos.Tracejado[2];
    digita(primeira, 1, "is");
    // The other line takes no click while this one waits for its Enter.
    EXPECT_FALSE(segunda->isEnabled());
    clica(caixa(segunda));
    EXPECT_TRUE(respostas(1).isEmpty()) << "the waiting answer is not corrected by leaving it";

    // Its Enter then corrects it, and the other line is open again.
    QTest::keyClick(caixa(primeira), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return primeira->Corrigido(); }, 3000));
    EXPECT_TRUE(segunda->isEnabled());
    digita(segunda, 1, "parents");
    EXPECT_EQ(caixa(segunda)->text(), "parents");
}

} // namespace
} // namespace pel::test
