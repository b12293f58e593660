// The page rebuild of a screen of the question already shown, the rebuild for the score board,
// and what a shown screen adds for its question: the virtual labels and the next source to place.
#include "player/PlayerFixture.h"

#include "items/LateBound.h"

namespace pel::test {
namespace pagerebuild {

const TelaAmostra kVF = {1, 1, "OT", 1, 111};          // a statement with its picture, three true-or-false items
const TelaAmostra kPalavras = {2, 5, "OT", 1, 251};    // dragged words into boxes
const TelaAmostra kAssociacao = {1, 5, "OT", 2, 152};  // matching sources and targets
const QString kQ1 = QStringLiteral(" WHERE CodLicao = 1 AND CodSecao = 1 AND CodQuestao = 1");

class PageRebuildTest : public PlayerFixture {
protected:
    // What page forward does on the next screen of the same question: the screen's own controls
    // go, the question's stay, and the page rebuild builds the screen's rows.
    void paginaDaMesmaQuestao(int tela, const QString& posicaoScroll = {})
    {
        desmonta(tela);
        player->InitVarTela();
        player->m.strPosicaoScroll = posicaoScroll;
        for (const ConsultaObjetos& c :
             {frmExercicios::consultaObjetosTela(tela), frmExercicios::consultaScrollBoxes(tela)}) {
            player->AbreObjetos(c.sql, c.params);
            if (!(app.bd.rsObjetos->Eof() && app.bd.rsObjetos->Bof()))
                player->CarregarObjs();
        }
    }
    int sombrasDe(const QString& nome) const
    {
        int n = 0;
        for (const EntradaSombra& e : player->objetos.vetSombras)
            n += e.NomeObjeto == nome ? 1 : 0;
        return n;
    }
    static int pilha(QWidget* w) { return w->parentWidget()->children().indexOf(w); }
};

// The question's statement, number, picture and shadow are the question's build: the page
// rebuild leaves them, counts none of them again, and keeps the single question number on top.
// A row with no control of its own still casts its shadow; the saved scroll place stays.
TEST_F(PageRebuildTest, QuestionObjectsStayAndTheScreenIsBuiltAgain)
{
    lesson("UPDATE Objetos SET Sombra = -1 WHERE CodTela = 111 AND NomeObjeto = 'EnunciadoQuestao'");
    lesson("INSERT INTO Objetos (CodTela, NomeObjeto, IndiceObjeto, OrdemTela, PosicaoEsquerda, PosicaoSuperior,"
           " Altura, Largura, Sombra) VALUES (111, 'Mensagem', 9, 60, 300, 300, 600, 2000, -1)");
    frmExercicios* p = abre(kVF);
    ObjetoTexto* enunciado = p->objetos.EnunciadoQuestao[1];
    FxRText* numero = p->objetos.NumeroQuestao[1];
    ASSERT_EQ(sombrasDe(QStringLiteral("EnunciadoQuestao")), 1);

    paginaDaMesmaQuestao(111, QStringLiteral("1;240"));
    EXPECT_EQ(p->objetos.EnunciadoQuestao.count(), 2);
    EXPECT_EQ(p->objetos.EnunciadoQuestao[1], enunciado);
    EXPECT_EQ(p->objetos.NumeroQuestao[1], numero);
    EXPECT_EQ(p->objetos.contadores().intQtdEnunciadoQuestao, 1);
    EXPECT_EQ(p->objetos.contadores().intQtdImagemQuestao, 1);
    EXPECT_EQ(sombrasDe(QStringLiteral("EnunciadoQuestao")), 1);
    EXPECT_EQ(sombrasDe(QStringLiteral("Mensagem")), 1);
    EXPECT_EQ(p->objetos.contadores().intQtdMensagem,
              app.bd.dbLivro
                  ->OpenDynaset(QStringLiteral("SELECT * FROM Objetos WHERE CodTela = 111 AND NomeObjeto = 'Mensagem'"))
                  ->RecordCount());
    EXPECT_EQ(p->m.strPosicaoScroll, QStringLiteral("1;240"));
    EXPECT_FALSE(p->m.blnMontandoTela);

    ASSERT_EQ(p->objetos.TrueFalse.count(), 4);
    EXPECT_EQ(p->objetos.contadores().intQtdTrueFalse, 3);
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(getMember(p->objetos.TrueFalse[i], QStringLiteral("CodExercicio")).toInt(), i);
        EXPECT_GT(pilha(numero), pilha(p->objetos.TrueFalse[i])) << i;
    }

    // A build by the screen builder starts from an empty scroll place.
    const ConsultaObjetos c = frmExercicios::consultaScrollBoxes(111);
    p->AbreObjetos(c.sql, c.params);
    p->m.strPosicaoScroll = QStringLiteral("1;240");
    p->CarregarObjetos();
    EXPECT_TRUE(p->m.strPosicaoScroll.isEmpty());
}

// Only the page rebuild gives a dragged word the key of the exercise row current when it is built.
TEST_F(PageRebuildTest, DraggedWordsTakeTheCurrentExerciseKey)
{
    frmExercicios* p = abre(kPalavras);
    ASSERT_GT(p->objetos.DragDropOrigem.count(), 1);
    EXPECT_EQ(getMember(p->objetos.DragDropOrigem[1], QStringLiteral("CodLicao")).toInt(), 0);

    paginaDaMesmaQuestao(251);
    for (int i = 1; i < p->objetos.DragDropOrigem.count(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(getMember(p->objetos.DragDropOrigem[i], QStringLiteral("CodLicao")).toInt(), 2);
        EXPECT_EQ(getMember(p->objetos.DragDropOrigem[i], QStringLiteral("CodSecao")).toInt(), 5);
        EXPECT_EQ(getMember(p->objetos.DragDropOrigem[i], QStringLiteral("TipoSecao")).toString(), QStringLiteral("OT"));
        EXPECT_EQ(getMember(p->objetos.DragDropOrigem[i], QStringLiteral("CodQuestao")).toInt(), 1);
        EXPECT_GT(getMember(p->objetos.DragDropOrigem[i], QStringLiteral("CodExercicio")).toInt(), 0);
    }
}

// The score board's rebuild takes the old screen down, builds the new one, and does what the
// load does at its end: here a branching question's screen that shows nothing but the question
// lets the student go on and joins the path. The screen becomes the student's last activity.
TEST_F(PageRebuildTest, RebuildForTheScoreBoardEndsAsTheLoadAndLogsTheScreen)
{
    // The branching section's first screen keeps its statement only; its choice moves to 129.
    separaTela(121, 129);
    frmExercicios* p = abre(kVF);
    ASSERT_EQ(p->objetos.TrueFalse.count(), 4);

    const QVariantList questao = {1, 2, QStringLiteral("IP"), 1};
    app.bd.rsSecoes->Seek(QStringLiteral("="), questao.mid(0, 3));
    app.bd.rsQuestoes->Seek(QStringLiteral("="), questao);
    app.bd.intTelaAtual = 121;
    p->setToolbarButtonEnabled(4, false);
    p->setToolbarButtonEnabled(8, false);
    qint16 anterior = 111;
    p->ExecutaFormLoad(anterior);

    EXPECT_EQ(p->objetos.TrueFalse.count(), 1);
    EXPECT_EQ(p->objetos.MultiplaEscolha.count(), 1);
    EXPECT_EQ(p->objetos.EnunciadoQuestao.count(), 2);
    EXPECT_EQ(p->telas.intPrimeiraTela(), 121);
    EXPECT_EQ(p->telas.intUltimaQuestao(), 3);
    EXPECT_TRUE(p->ButtonBarraExercicios[4]->isEnabled());
    EXPECT_TRUE(p->ButtonBarraExercicios[8]->isEnabled());
    EXPECT_FALSE(p->ButtonBarraExercicios[2]->isEnabled());
    EXPECT_EQ(p->estadoCorrecao.vetQuestoesIP, (QList<qint16>{0, 1}));
    EXPECT_EQ(p->estadoCorrecao.QuestaoDesvio, 2);
    EXPECT_FALSE(p->emCarga());

    const auto log = app.bd.dbAluno->OpenDynaset(QStringLiteral("SELECT * FROM Exercicio_Executado"));
    ASSERT_EQ(log->RecordCount(), 1);
    EXPECT_EQ(log->intValue(QStringLiteral("CodTela")), 121);
    EXPECT_EQ(log->intValue(QStringLiteral("CodQuestao")), 1);
    EXPECT_EQ(log->text(QStringLiteral("TipoSecao")), QStringLiteral("IP"));
}

// A statement that asks for a virtual object gets a clickable label over it carrying its audio,
// on every screen of its question, from the row of the screen it was built on; without audio,
// no label.
TEST_F(PageRebuildTest, QuestionStatementGetsItsVirtualLabel)
{
    lesson("UPDATE Objetos SET ObjetoVirtual = -1 WHERE CodTela = 111 AND NomeObjeto = 'EnunciadoQuestao'");
    const auto linha = app.bd.dbLivro->OpenDynaset(QStringLiteral(
        "SELECT * FROM Objetos WHERE CodTela = 111 AND NomeObjeto = 'EnunciadoQuestao' AND IndiceObjeto = 1"));
    frmExercicios* p = abre(kVF);
    ASSERT_EQ(p->objetos.ObjetoVirtual.count(), 2);
    FxLabel* rotulo = p->objetos.ObjetoVirtual[1];
    EXPECT_EQ(rotulo->Tag(), app.bd.rsQuestoes->text(QStringLiteral("AudioEnunciado")));
    EXPECT_EQ(rotulo->Left(), linha->intValue(QStringLiteral("PosicaoEsquerda")));
    EXPECT_EQ(rotulo->Top(), linha->intValue(QStringLiteral("PosicaoSuperior")));
    EXPECT_EQ(rotulo->Width(), linha->intValue(QStringLiteral("Largura")));
    EXPECT_TRUE(rotulo->isEnabled());

    // A later screen of the question (its own rows: a line) gets the statement's label too.
    lesson("INSERT INTO Objetos (CodTela, NomeObjeto, IndiceObjeto, OrdemTela, PosicaoEsquerda, PosicaoSuperior,"
           " Altura, Largura, CorFundo, TipoDesenho, LarguraBorda, Transparencia) VALUES"
           " (119, 'Linha', 1, 5, 600, 2400, 3000, 9000, 255, 4, 1, -1)");
    abertura.blnRetomandoAtividade = true;
    frmExercicios* q = abre({1, 1, "OT", 1, 119});
    ASSERT_EQ(q->objetos.ObjetoVirtual.count(), 2);
    EXPECT_EQ(q->objetos.ObjetoVirtual[1]->Top(), linha->intValue(QStringLiteral("PosicaoSuperior")));

    lesson("UPDATE Questoes SET AudioEnunciado = NULL" + kQ1);
    EXPECT_EQ(abre(kVF)->objetos.ObjetoVirtual.count(), 1);
}

// The virtual labels loaded are those the screen counts: a label unloaded behind the count's back,
// or loaded past it, is reported; the take-down unloads what is counted.
TEST_F(PageRebuildTest, VirtualLabelsLoadedAreThoseCounted)
{
    lesson("UPDATE Objetos SET ObjetoVirtual = -1 WHERE CodTela = 111 AND NomeObjeto = 'EnunciadoQuestao'");
    frmExercicios* p = abre(kVF);
    ASSERT_EQ(p->objetosVirtuais.intQtdObjetoVirtual(), 1);
    EXPECT_EQ(p->objetosVirtuais.invariantesQuebradas(), QStringList());

    p->objetos.ObjetoVirtual.Unload(1);
    p->objetos.ObjetoVirtual.Load(2);
    EXPECT_EQ(p->objetosVirtuais.invariantesQuebradas(),
              QStringList({QStringLiteral("virtual label 1 is counted but not loaded"),
                           QStringLiteral("virtual label 2 is loaded but not counted")}));

    p->objetos.ObjetoVirtual.Unload(2);
    p->objetos.ObjetoVirtual.Load(1);
    p->objetosVirtuais.DescarregaObjetosVirtuais();
    EXPECT_FALSE(p->objetos.ObjetoVirtual.exists(1));
    EXPECT_EQ(p->objetosVirtuais.intQtdObjetoVirtual(), 0);
    EXPECT_EQ(p->objetosVirtuais.invariantesQuebradas(), QStringList());
}

// The next matching source to place is the first not corrected and not selected.
TEST_F(PageRebuildTest, NextSourceToPlace)
{
    frmExercicios* p = abre(kAssociacao);
    ASSERT_GE(p->objetos.OrdenacaoOrigem.count(), 4);
    const auto proxima = [&] {
        const int i = p->ProximaOrigemNaoCorrigida();
        return std::pair{i, i == 0 ? 0 : getMember(p->objetos.OrdenacaoOrigem[i], QStringLiteral("Tag")).toInt()};
    };
    for (int i = 1; i < p->objetos.OrdenacaoOrigem.count(); ++i) {
        p->objetos.OrdenacaoOrigem[i]->setCorrigido(false);
        p->objetos.OrdenacaoOrigem[i]->setBackColor(0x00FFFFFFu);
    }
    const int tag1 = getMember(p->objetos.OrdenacaoOrigem[1], QStringLiteral("Tag")).toInt();
    const int tag2 = getMember(p->objetos.OrdenacaoOrigem[2], QStringLiteral("Tag")).toInt();
    p->estadoCorrecao.strModoCorrecaoAtual = QStringLiteral("AC");
    EXPECT_EQ(proxima(), (std::pair{1, tag1}));
    EXPECT_FALSE(p->m.vetOrigemCorrigida.value(1));
    p->objetos.OrdenacaoOrigem[1]->setCorrigido(true);
    EXPECT_EQ(proxima(), (std::pair{2, tag2}));
    p->objetos.OrdenacaoOrigem[2]->setBackColor(0x00FFFFC0u);
    EXPECT_EQ(proxima().first, 3);
    // Outside matching the chosen source is marked as placed.
    p->estadoCorrecao.strModoCorrecaoAtual = QStringLiteral("OR");
    EXPECT_EQ(proxima().first, 3);
    EXPECT_TRUE(p->m.vetOrigemCorrigida.value(3));
}

} // namespace pagerebuild
} // namespace pel::test
