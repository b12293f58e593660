// The score board in a student's session and the close of a timed test, through the real
// windows: the board at a section's end with its row and the lesson's totals, a row chosen and
// back into that section, a timed test answered, checked and closed with its result on the
// screen, in the board's test panel and in the student's database.
#include "session/LivroDaSessao.h"

#include "base/Colors.h"
#include "base/Wait.h"
#include "core/ModMsg.h"
#include "correction/Correcao.h"
#include "items/MarkGlyph.h"
#include "items/MultiplaEscolha.h"
#include "items/TrueFalse.h"
#include "menu/frmMenu.h"
#include "platform/AnimationPlayer.h"
#include "platform/Paths.h"
#include "platform/Pointer.h"
#include "platform/Shutdown.h"
#include "player/frmExercicios.h"
#include "printing/frmImpressao.h"
#include "scoreboard/ModSSB.h"
#include "scoreboard/frmSSB.h"

#include <QCoreApplication>
#include <QDir>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QProcess>

#include <algorithm>
#include <memory>

namespace pel::test {
namespace placarsessao {

constexpr int kChecar = 3;
constexpr int kPlacar = 12;

class PlacarSessaoTest : public StudentSession {
protected:
    int tela() const { return app->bd.intTelaAtual; }
    QList<QVariantMap> secaoAluno(int licao, int secao) const
    {
        return linhasAluno("SELECT * FROM Secoes WHERE CodLicao = ? AND CodSecao = ?", {licao, secao});
    }
    QList<QVariantMap> respostas(int licao, int secao) const
    {
        return linhasAluno("SELECT * FROM Respostas WHERE CodLicao = ? AND CodSecao = ? ORDER BY CodQuestao, "
                           "CodExercicio",
                           {licao, secao});
    }
    // The timed test of lesson 1 open with its clock accepted, the clock then held at a known time.
    frmExercicios* abreTeste()
    {
        frmExercicios* p = abreSecao(1, "Exercises", 4);
        if (!p)
            return nullptr;
        EXPECT_EQ(app->menu.TipoSecaoAtual, "PT");
        p->relogio.setTimerPTEnabled(false);
        p->relogio.setTempoTesteAluno(QStringLiteral("00:01:07"));
        return p;
    }
    // The timed test begun (its first item answered), the score button pressed: the board is up.
    frmExercicios* testeComecadoNoPlacar()
    {
        frmExercicios* p = abreTeste();
        if (!p)
            return nullptr;
        digita(p->objetos.TrueFalse[1], "f");
        botaoBarra(kPlacar);
        EXPECT_TRUE(placarAberto());
        return placarAberto() ? p : nullptr;
    }
    // The centre of the board's button `id` in the board's window, which stands where the player
    // stands (the background covers the board from its corner); (-1, -1) with the test failed.
    QPoint botaoDoPlacar(const QString& id) const
    {
        // Held here: a loop over the areas of a temporary map would read them after the map is gone.
        const HotSpotMap mapa = HotSpotMap::load(toHostPath(app->geral.PathTlaSsb + QStringLiteral("TLA_SSB.hsp")));
        for (const HotSpotMap::Area& a : mapa.areas())
            if (a.id == id)
                return a.rect.center();
        ADD_FAILURE() << "no button " << id.toStdString() << " on the board";
        return {-1, -1};
    }
    QPoint botaoMenuDoPlacar() const { return botaoDoPlacar(QStringLiteral("7")); }
    // Lesson 1, section 1 with its items answered and the pointer left still where the board's
    // menu button will come.
    frmExercicios* secaoRespondidaSobOMenu()
    {
        frmExercicios* p = abreSecao(1, "Exercises", 1);
        if (!p)
            return nullptr;
        respondeVerdadeiro(p);
        QTest::mouseMove(p->windowHandle(), botaoMenuDoPlacar());
        doEvents();
        return p;
    }
    // Every true-or-false item of the screen answered True.
    void respondeVerdadeiro(frmExercicios* p)
    {
        for (TrueFalse* item : elementos(p->objetos.TrueFalse))
            digita(item, "T");
    }
    // Lesson 1, section 1 answered True throughout and left at its end: the board opens.
    bool terminaSecao(frmExercicios* p)
    {
        respondeVerdadeiro(p);
        p->AvancaPagina_Click();
        p->AvancaPagina_Click();
        return placarAberto();
    }
    // The check command of a test: message 208 answered Yes.
    void fechaTeste()
    {
        respondeCaixa(1);
        botaoBarra(kChecar);
    }
    // A practice test's written part from the menu, where the lesson list names it; the player,
    // or null.
    frmExercicios* abreProvaPeloMenu(const QString& nome)
    {
        FxLabel* item = itemMenu(1, nome);
        EXPECT_TRUE(item) << colunaMenu(1).join(", ").toStdString();
        if (!item)
            return nullptr;
        clicaMenu(item);
        escolheGrupo(QStringLiteral("Practice Test"));
        waitUntil([this] { return player() && player()->isVisible(); }, 20000);
        return player();
    }
    // The student's rows of a table as another program reads the file while this one holds it
    // open: the dbdump tool, which sees only what is committed. Values as the tool writes them.
    QList<QMap<QString, QString>> lidasDeFora(const QString& tabela) const
    {
        QProcess tool;
        tool.start(QCoreApplication::applicationDirPath() + "/../tools/dbdump/dbdump",
                   {"--password", app->settings.studentDatabasePassword, app->bd.dbAluno->hostPath(), tabela});
        QList<QMap<QString, QString>> linhas;
        if (!tool.waitForFinished(30000) || tool.exitCode() != 0) {
            ADD_FAILURE() << "dbdump: " << tool.readAllStandardError().toStdString();
            return linhas;
        }
        QStringList colunas;
        for (const QString& linha : QString::fromUtf8(tool.readAllStandardOutput()).split(u'\n')) {
            if (linha.startsWith("column "))
                colunas << linha.section(u' ', 1, 1);
            if (!linha.startsWith("row\t"))
                continue;
            const QStringList valores = linha.split(u'\t').mid(1);
            QMap<QString, QString> r;
            for (qsizetype i = 0; i < colunas.size() && i < valores.size(); ++i)
                r.insert(colunas[i], valores[i]);
            linhas << r;
        }
        return linhas;
    }
    // Whether a box showed the refusal to print (message 105) naming the test: the lesson tests
    // of the sample are practice tests, named by the book's message 72.
    bool mostrouRecusa() const
    {
        return std::any_of(caixasMostradas().cbegin(), caixasMostradas().cend(),
                           [this](const QString& texto) { return ehRecusa(texto); });
    }
    bool ehRecusa(const QString& texto) const
    {
        const QString nome = TextoMensagem(*app, 72, CatalogoLivro);
        return texto.simplified().contains(TextoMensagem(*app, 105, CatalogoSistema).replace(u'@', nome).simplified());
    }
};

// Lesson 1, section 1: three true-or-false items (two right, one wrong) and a choice left open.
TEST_F(PlacarSessaoTest, AnOrdinarySectionsEndOpensTheBoardOnItsRowWithTheLessonsTotals)
{
    frmExercicios* p = abreSecao(1, "Exercises", 1);
    ASSERT_TRUE(p);
    respondeVerdadeiro(p);
    p->AvancaPagina_Click();
    ASSERT_EQ(tela(), 112);
    p->AvancaPagina_Click();
    ASSERT_TRUE(placarAberto());
    frmSSB* b = placar();
    EXPECT_FALSE(p->isVisible()) << "the player waits hidden under the board";
    EXPECT_TRUE(b->Tabela->isVisible());
    EXPECT_FALSE(b->TabelaPT->isVisible());

    ModSSB& ssb = moduloSSB(*app);
    ASSERT_EQ(ssb.intLinhaSelecionada, 1);
    EXPECT_EQ(b->NomeSecSSB[1]->property("Tag").toString(), "1");
    EXPECT_TRUE(b->NomeSecSSB[1]->font().bold());
    EXPECT_EQ(b->LblTotPontosSecao[1]->Caption(), "40");
    EXPECT_EQ(b->LblPontosSecCorrect[1]->Caption(), "20");
    EXPECT_EQ(b->LblPontosSecWrong[1]->Caption(), "10");
    EXPECT_EQ(b->LblPontosSecDisponiv[1]->Caption(), "10");
    EXPECT_EQ(b->LblPercSecCorrect[1]->Caption(), TextoPercentualSSB(40, 20));
    // The lesson row adds up the rows of the lesson's ordinary sections.
    double total = 0, certos = 0;
    for (int r = 1; r <= ssb.intQtdLinhasSSB; ++r) {
        total += b->LblTotPontosSecao[r]->Caption().toDouble();
        certos += b->LblPontosSecCorrect[r]->Caption().toDouble();
    }
    EXPECT_EQ(ssb.intQtdLinhasSSB, 3);
    EXPECT_EQ(b->TotalLicao[0]->Caption().toDouble(), total);
    EXPECT_EQ(b->TotalLicao[1]->Caption().toDouble(), certos);
    // The buttons for an open section with a pending screen.
    for (int botao : {1, 2, 3, 4, 6, 7, 8, 10})
        EXPECT_TRUE(b->botaoHabilitado(botao)) << botao;
}

// Every lesson of the course on its board: each ordinary section (no test, no section listed
// apart) has its row, and the lesson row adds them all up to the hundred points of a lesson, so
// that no caption sends missing points to free exercises.
TEST_F(PlacarSessaoTest, EveryOrdinarySectionOfEachLessonHasItsRowOnTheBoard)
{
    ASSERT_TRUE(entra());
    auto licoes = app->bd.dbLivro->OpenDynaset(QStringLiteral("SELECT CodLicao FROM Licoes ORDER BY CodLicao"));
    for (; !licoes->Eof(); licoes->MoveNext()) {
        const int licao = licoes->intValue("CodLicao");
        SCOPED_TRACE(licao);
        QStringList secoes;
        auto rs = app->bd.dbLivro->OpenDynaset(
            QStringLiteral("SELECT CodSecao FROM Secoes WHERE CodLicao = ? AND TipoSecao NOT IN "
                           "('PT', 'PL', 'PS', 'PM', 'WP', 'FI') ORDER BY CodSecao"),
            {licao});
        for (; !rs->Eof(); rs->MoveNext())
            secoes << rs->text("CodSecao");
        ASSERT_FALSE(secoes.isEmpty());

        escolheLicao(licao);
        escolheGrupo("Exercises");
        ASSERT_TRUE(escolheSecao(secoes[0].toInt()));
        botaoBarra(kPlacar);
        ASSERT_TRUE(placarAberto());
        frmSSB* b = placar();
        QStringList linhas;
        double total = 0;
        for (int r = 1; r <= moduloSSB(*app).intQtdLinhasSSB && r <= frmSSB::kLinhas; ++r) {
            linhas << b->NomeSecSSB[r]->property("Tag").toString();
            total += b->LblTotPontosSecao[r]->Caption().toDouble();
        }
        EXPECT_EQ(linhas.join(u' '), secoes.join(u' '));
        EXPECT_EQ(moduloSSB(*app).intQtdLinhasSSB, secoes.size());
        if (secoes.size() > 1) { // one row shows no lesson row
            EXPECT_EQ(b->TotalLicao[0]->Caption().toDouble(), total);
            EXPECT_EQ(b->NomeSecSSB[0]->Caption(), u"Lesson total") << "the sums' row is named for the lesson";
        }
        EXPECT_EQ(total, 100);
        EXPECT_TRUE(b->fxlblLivre->Caption().isEmpty()) << b->fxlblLivre->Caption().toStdString();

        b->ButtonSSB_Click(8);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_TRUE(menu() && menu()->isVisible());
    }
}

// Another row chosen: the hidden player goes to that section's first screen; back shows it.
TEST_F(PlacarSessaoTest, ChoosingAnotherRowAndPressingBackReopensThatSection)
{
    frmExercicios* p = abreSecao(1, "Exercises", 1);
    ASSERT_TRUE(p);
    p->AvancaPagina_Click();
    p->AvancaPagina_Click();
    ASSERT_TRUE(placarAberto());
    frmSSB* b = placar();
    ASSERT_EQ(b->NomeSecSSB[3]->property("Tag").toString(), "5"); // "Order and match"
    const QRect ponteiroLivre = clipCursorRect();

    b->LinhaClick(3);
    b->tmrResume_Timer();
    ASSERT_TRUE(placarAberto()) << "the board stays until back";
    EXPECT_EQ(clipCursorRect(), ponteiroLivre) << "the pointer reaches the board's buttons";
    EXPECT_EQ(moduloSSB(*app).intLinhaSelecionada, 3);
    EXPECT_TRUE(b->NomeSecSSB[3]->font().bold());
    EXPECT_FALSE(b->NomeSecSSB[1]->font().bold());
    EXPECT_EQ(app->bd.rsSecoes->intValue("CodSecao"), 5);
    EXPECT_EQ(tela(), 151);
    EXPECT_FALSE(p->isVisible());
    // Nothing answered in that section: no redo, no pending screen, no print.
    for (int botao : {3, 4, 5, 6})
        EXPECT_FALSE(b->botaoHabilitado(botao)) << botao;
    EXPECT_TRUE(b->botaoHabilitado(7)) << "section 6 follows";

    b->ButtonSSB_Click(2);
    EXPECT_FALSE(placar());
    EXPECT_FALSE(app->geral.blnSSBAtivo);
    EXPECT_TRUE(p->isVisible());
    EXPECT_EQ(app->geral.strFormAtivo, frmExercicios::formAtivo());
    EXPECT_EQ(tela(), 151);
    EXPECT_EQ(p->telas.intSecaoAtual(), 5);
    EXPECT_EQ(app->menu.CodSecaoAtual, 5);
    EXPECT_FALSE(elementos(p->objetos.OrdenacaoSimples).isEmpty()) << "the ordering items of the section's first screen";
}

// Lesson 1, section 1 finished: the board opens on its row. Choosing another row leaves that
// section, so the menu shows it done from then on, whatever way the student takes back to the menu.
TEST_F(PlacarSessaoTest, ChoosingAnotherRowShowsTheSectionLeftDoneInTheMenu)
{
    frmExercicios* p = abreSecao(1, "Exercises", 1);
    ASSERT_TRUE(p);
    frmMenu* m = menu();
    const auto icone = [&] { return m->Flash->TCurrentFrame(QStringLiteral("iconcol03_01")); };
    const int novo = icone();
    respondeVerdadeiro(p);
    p->AvancaPagina_Click();
    clicaOpcao(opcaoDaEscolha(p, "I'm fine, thanks."));
    ASSERT_TRUE(waitUntil([&] { return !p->estadoCorrecao.blnCorrigindo(); }, 3000));
    p->AvancaPagina_Click();
    ASSERT_TRUE(placarAberto());
    const QList<QVariantMap> secao = secaoAluno(1, 1);
    ASSERT_EQ(secao.size(), 1);
    ASSERT_NE(secao[0]["Fechado"].toInt(), 0);
    const int feito = m->EscolheIconeSecao(1, 1);
    ASSERT_NE(feito, novo);

    frmSSB* b = placar();
    ASSERT_EQ(b->NomeSecSSB[2]->property("Tag").toString(), "2");
    b->LinhaClick(2);
    b->tmrResume_Timer();
    EXPECT_EQ(app->bd.rsSecoes->intValue("CodSecao"), 2);
    EXPECT_EQ(icone(), feito);

    // Back into section 2 and a first answer there, then the menu.
    b->ButtonSSB_Click(2);
    ASSERT_FALSE(placar());
    clicaOpcao(opcaoDaEscolha(p, "The park"));
    ASSERT_TRUE(waitUntil([&] { return !p->estadoCorrecao.blnCorrigindo(); }, 3000));
    ASSERT_EQ(secaoAluno(1, 2).size(), 1);
    botaoBarra(13);
    ASSERT_TRUE(waitUntil([&] { return !player(); }, 5000));
    EXPECT_EQ(icone(), feito);
}

// Lesson 1's timed test, not begun when the menu drew it, closed by its own check and left by the
// board's next-section command: back on the menu, its icon shows it finished, as a fresh menu does.
TEST_F(PlacarSessaoTest, ATimedTestClosedByItsCheckAndLeftByTheBoardShowsFinishedInTheMenu)
{
    frmExercicios* p = abreTeste();
    ASSERT_TRUE(p);
    frmMenu* m = menu();
    const QString icone = QStringLiteral("iconcol03_") + m->PegaPosicaoSecao(4);
    respondeVerdadeiro(p);
    fechaTeste();
    const QList<QVariantMap> secao = secaoAluno(1, 4);
    ASSERT_EQ(secao.size(), 1);
    ASSERT_NE(secao[0]["Fechado"].toInt(), 0);
    for (int i = 0; i < 4 && !placarAberto(); ++i)
        p->AvancaPagina_Click();
    ASSERT_TRUE(placarAberto());
    placar()->ButtonSSB_Click(7);
    ASSERT_EQ(app->bd.rsSecoes->intValue("CodSecao"), 5);

    botaoBarra(13);
    ASSERT_TRUE(waitUntil([&] { return !player(); }, 5000));
    const int feito = m->EscolheIconeSecao(1, 4);
    EXPECT_EQ(feito, 5) << "finished, not printed";
    EXPECT_EQ(m->Flash->TCurrentFrame(icone), feito);
}

// The figures of the board's table: each row's section code and five figures, then the lesson row.
QStringList figurasDoPlacar(const frmSSB& b, int linhas)
{
    QStringList figuras;
    for (int r = 1; r <= linhas && r <= frmSSB::kLinhas; ++r)
        figuras << QStringList{b.NomeSecSSB[r]->property("Tag").toString(), b.LblTotPontosSecao[r]->Caption(),
                               b.LblPontosSecCorrect[r]->Caption(), b.LblPontosSecWrong[r]->Caption(),
                               b.LblPontosSecDisponiv[r]->Caption(), b.LblPercSecCorrect[r]->Caption()}
                       .join(u' ');
    figuras << QStringList{QStringLiteral("lesson"), b.TotalLicao[0]->Caption(), b.TotalLicao[1]->Caption(),
                           b.TotalLicao[2]->Caption(), b.TotalLicao[3]->Caption(), b.TotalPercLicao->Caption()}
                   .join(u' ');
    return figuras;
}

// Lesson 2 has sections of the same codes as lesson 1. After boards in lesson 1 and the board's
// menu button, lesson 2's first board shows lesson 2's own figures in every row: those a fresh
// program shows the same student.
TEST_F(PlacarSessaoTest, AnotherLessonsBoardShowsThatLessonsOwnFiguresInEveryRow)
{
    // Lesson 1, section 1: the board from the toolbar, back, then the board at the section's end.
    frmExercicios* p = abreSecao(1, "Exercises", 1);
    ASSERT_TRUE(p);
    respondeVerdadeiro(p);
    botaoBarra(kPlacar);
    ASSERT_TRUE(placarAberto());
    placar()->ButtonSSB_Click(2);
    ASSERT_FALSE(placar());
    p->AvancaPagina_Click();
    p->AvancaPagina_Click();
    ASSERT_TRUE(placarAberto());
    const QStringList licao1 = figurasDoPlacar(*placar(), moduloSSB(*app).intQtdLinhasSSB);
    placar()->ButtonSSB_Click(8);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(menu() && menu()->isVisible());

    // Lesson 2, section 1: its true-or-false items answered (the first time), then the board.
    auto tabelaDaLicao2 = [&](bool responde) {
        escolheLicao(2);
        escolheGrupo("Exercises");
        frmExercicios* jogador = escolheSecao(1);
        if (!jogador)
            return QStringList();
        if (responde) {
            jogador->AvancaPagina_Click();
            for (TrueFalse* item : elementos(jogador->objetos.TrueFalse))
                digita(item, "T");
        }
        botaoBarra(kPlacar);
        if (!placarAberto())
            return QStringList();
        return figurasDoPlacar(*placar(), moduloSSB(*app).intQtdLinhasSSB);
    };
    const QStringList licao2 = tabelaDaLicao2(true);
    ASSERT_EQ(licao2.size(), 4) << licao2.join(" | ").toStdString();
    ASSERT_EQ(linhasAluno("SELECT * FROM Respostas WHERE CodLicao = 2").size(), 2);

    // The same student in a fresh program.
    reinicia();
    respondeCaixa(2); // no return to the last screen
    respondeCaixa(1); // the section started: carry on with it
    ASSERT_TRUE(entra(QStringLiteral("ANA"), QString())) << "the name fills in the class";
    const QStringList nova = tabelaDaLicao2(false);
    ASSERT_EQ(linhasAluno("SELECT * FROM Respostas WHERE CodLicao = 2").size(), 2);
    EXPECT_EQ(licao2.join(" | ").toStdString(), nova.join(" | ").toStdString());
    // Lesson 1's figures in the rows of the other sections differ, or the case would show nothing.
    ASSERT_EQ(licao1.size(), nova.size());
    EXPECT_NE(licao1.mid(1, 2), nova.mid(1, 2)) << licao1.join(" | ").toStdString();
}

// A row without a section (the lesson row below the last) is no choice.
TEST_F(PlacarSessaoTest, ARowWithoutASectionChangesNothing)
{
    frmExercicios* p = abreSecao(1, "Exercises", 1);
    ASSERT_TRUE(p);
    p->AvancaPagina_Click();
    p->AvancaPagina_Click();
    ASSERT_TRUE(placarAberto());
    frmSSB* b = placar();
    b->intLinhaClicada = 5;
    b->blnLinhaClicada = true;
    b->tmrResume_Timer();
    EXPECT_EQ(moduloSSB(*app).intLinhaSelecionada, 1);
    EXPECT_EQ(app->bd.rsSecoes->intValue("CodSecao"), 1);
    EXPECT_EQ(tela(), 112);
    EXPECT_TRUE(placarAberto());
}

// The board's ways out besides back: redo clears the section after message 201 and goes back to
// its first screen; menu closes the player; print warns of the screen still to do; exit asks
// message 173 and ends the program.
TEST_F(PlacarSessaoTest, RedoMenuPrintAndExitFromTheBoard)
{
    auto fimDaSecao = [&] { return terminaSecao(player()); };
    ASSERT_TRUE(abreSecao(1, "Exercises", 1));
    ASSERT_TRUE(fimDaSecao());
    ASSERT_FALSE(respostas(1, 1).isEmpty());

    // Redo, refused: nothing changes; accepted: the section starts again.
    respondeCaixa(2);
    placar()->ButtonSSB_Click(3);
    EXPECT_TRUE(caixasMostradas().last().contains(TextoMensagem(*app, 201, CatalogoSistema).left(20)));
    EXPECT_TRUE(placarAberto());
    EXPECT_FALSE(respostas(1, 1).isEmpty());
    respondeCaixa(1);
    placar()->ButtonSSB_Click(3);
    EXPECT_FALSE(placar());
    EXPECT_TRUE(respostas(1, 1).isEmpty());
    EXPECT_TRUE(player()->isVisible());
    EXPECT_EQ(tela(), 111);

    // Menu: the player goes, the menu is back.
    ASSERT_TRUE(fimDaSecao());
    const QPointer<frmExercicios> jogador(player());
    placar()->ButtonSSB_Click(8);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(jogador);
    EXPECT_FALSE(placar());
    ASSERT_TRUE(menu());
    EXPECT_TRUE(menu()->isVisible());

    // Print with the choice still to do: message 195; refused, the board stays.
    ASSERT_TRUE(escolheSecao(1));
    ASSERT_TRUE(fimDaSecao());
    respondeCaixa(2);
    placar()->ButtonSSB_Click(6);
    EXPECT_TRUE(caixasMostradas().last().contains(TextoMensagem(*app, 195, CatalogoSistema).section(u'@', 0, 0).trimmed()))
        << caixasMostradas().last().toStdString();
    EXPECT_TRUE(placarAberto());

    // Exit: refused, the board stays; accepted, the program ends.
    respondeCaixa(2);
    placar()->ButtonSSB_Click(10);
    EXPECT_TRUE(placarAberto());
    respondeCaixa(1);
    EXPECT_THROW(placar()->ButtonSSB_Click(10), ProgramEnded);
    EXPECT_FALSE(app->bd.dbAluno) << "the student's database is closed";
}

// Redo of the timed test from its board: once the section is cleared the board goes, before the
// time-limit offer, which comes over the test's first screen and not over the erased result.
TEST_F(PlacarSessaoTest, RedoOfATimedTestTakesTheBoardDownBeforeTheTimeLimitOffer)
{
    frmExercicios* p = testeComecadoNoPlacar();
    ASSERT_TRUE(p);
    const QString m191 = TextoMensagem(*app, 191, CatalogoSistema).section(u'@', 0, 0).trimmed();
    bool placarNaOferta = true;
    QString oferta;
    respondeCaixa(1); // redo: yes
    respostas_->actions << [&](frmMensagem& caixa) {
        oferta = caixa.Mensagem->text() + caixa.MensagemRtf->text();
        placarNaOferta = placar() && placar()->isVisible();
        BoxAnswerer::press(1)(caixa);
    };
    placar()->ButtonSSB_Click(3);
    ASSERT_TRUE(oferta.contains(m191)) << oferta.toStdString();
    EXPECT_FALSE(placarNaOferta) << "the board was still up under the time-limit offer";
    EXPECT_FALSE(placar());
    EXPECT_TRUE(respostas(1, 4).isEmpty());
    ASSERT_TRUE(player());
    EXPECT_TRUE(player()->isVisible());
    EXPECT_TRUE(player()->isEnabled());
    EXPECT_EQ(tela(), 141);
}

// Next section on the board of the timed test still to finish: No to leaving it keeps the student
// on the test's board, and the board's back gives the toolbar again; the player's own step at the
// test's end then reaches the board, not the question. With no screen left to do the test is
// closed as it is left.
TEST_F(PlacarSessaoTest, NextSectionRefusedOnAnUnfinishedTestKeepsTheBoardAndTheToolbar)
{
    frmExercicios* p = testeComecadoNoPlacar();
    ASSERT_TRUE(p);
    const QString m71 = TextoMensagem(*app, 71, CatalogoLivro).section(u'@', 0, 0).trimmed();
    const int antesDaSaida = int(caixasMostradas().size());
    respondeCaixa(2);
    placar()->ButtonSSB_Click(7);
    ASSERT_TRUE(caixasMostradas().mid(antesDaSaida).join("|").contains(m71)) << caixasMostradas().join("|").toStdString();
    EXPECT_EQ(app->bd.rsSecoes->intValue("CodSecao"), 4);
    EXPECT_FALSE(respostas(1, 4).isEmpty());
    ASSERT_TRUE(placarAberto()) << "the board did not come back";

    placar()->ButtonSSB_Click(2);
    EXPECT_FALSE(placar());
    p = player();
    ASSERT_TRUE(p && p->isVisible() && p->isEnabled());
    for (int botao : {kChecar, 4, 13})
        EXPECT_TRUE(p->toolbarButtonEnabled(botao)) << botao;

    // Lesson 1, Section 4: Yes to the clock, item 1 "f", Score, OK; Next section, No, OK; Back:
    // screen 1/2; Next: screen 2/2, and only the Next after it the board.
    ASSERT_EQ(tela(), 141);
    const int caixas = int(caixasMostradas().size());
    botaoBarra(4);
    EXPECT_EQ(tela(), 142) << "Next after the refused next section skipped screen 2/2";
    EXPECT_FALSE(placarAberto()) << "Next after the refused next section opened the board";
    if (!placarAberto())
        botaoBarra(4);
    EXPECT_TRUE(placarAberto()) << "the step at the test's end did not reach the board";
    EXPECT_FALSE(caixasMostradas().mid(caixas).join("|").contains(m71)) << caixasMostradas().join("|").toStdString();

    // Every screen done, the test left by next section is closed, without a question.
    ASSERT_TRUE(placar());
    placar()->ButtonSSB_Click(2);
    p = player();
    ASSERT_TRUE(p);
    if (tela() == 142)
        botaoBarra(1);
    ASSERT_EQ(tela(), 141);
    digita(p->objetos.TrueFalse[2], "t");
    botaoBarra(4);
    ASSERT_EQ(tela(), 142);
    pel::MultiplaEscolha* certa = opcaoDaEscolha(p, "My name is Tom.");
    ASSERT_TRUE(certa);
    clicaOpcao(certa);
    botaoBarra(kPlacar);
    ASSERT_TRUE(placarAberto());
    const int antes = int(caixasMostradas().size());
    placar()->ButtonSSB_Click(7);
    EXPECT_FALSE(caixasMostradas().mid(antes).join("|").contains(m71)) << caixasMostradas().join("|").toStdString();
    EXPECT_EQ(app->bd.rsSecoes->intValue("CodSecao"), 5);
    const QList<QVariantMap> secao = secaoAluno(1, 4);
    ASSERT_EQ(secao.size(), 1);
    EXPECT_NE(secao[0]["Fechado"].toInt(), 0) << "the test left with nothing to do stays open";
}

// The board comes up under a still pointer (the student answered the box before it and did not
// move): the pointer stands on the board's menu button, whose picture no move brought up, and the
// first click there is the button's.
TEST_F(PlacarSessaoTest, TheFirstClickOnAButtonOfABoardThatCameUpUnderAStillPointerIsTheButtons)
{
    frmExercicios* p = secaoRespondidaSobOMenu();
    ASSERT_TRUE(p);
    const QPoint menuBotao = botaoMenuDoPlacar();
    p->AvancaPagina_Click();
    p->AvancaPagina_Click();
    ASSERT_TRUE(placarAberto());
    frmSSB* b = placar();
    ASSERT_EQ(b->mapToGlobal(menuBotao), p->mapToGlobal(menuBotao)) << "the board stands where the player stood";
    ASSERT_EQ(b->Fundo->mapTo(b, QPoint(0, 0)), QPoint(0, 0));
    ASSERT_FALSE(b->ImageButton[8]->isVisible());

    const QPointer<frmExercicios> jogador(p);
    QTest::mouseClick(b->windowHandle(), Qt::LeftButton, {}, menuBotao);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(jogador) << "the first click was lost";
    EXPECT_FALSE(placar());
    ASSERT_TRUE(menu());
    EXPECT_TRUE(menu()->isVisible());
}

// Section 1: the three items answered, the pointer left where the board's Menu button comes, F12
// until the board shows, one click without moving. Under a window system a quick click's release
// already waits when its press is handled: both are queued before the board sees the press, and
// the one click still takes the student to the menu.
TEST_F(PlacarSessaoTest, AQuickFirstClickOnABoardThatCameUpUnderAStillPointerIsTheButtons)
{
    frmExercicios* p = secaoRespondidaSobOMenu();
    ASSERT_TRUE(p);
    const QPoint menuBotao = botaoMenuDoPlacar();
    for (int i = 0; i < 4 && !placarAberto(); ++i)
        tecla(123); // F12
    ASSERT_TRUE(placarAberto());
    frmSSB* b = placar();
    ASSERT_FALSE(b->ImageButton[8]->isVisible()) << "no move brought the button's picture up";

    const QPointer<frmExercicios> jogador(p);
    const QPoint global = b->Fundo->mapToGlobal(menuBotao);
    QCoreApplication::postEvent(b->Fundo, new QMouseEvent(QEvent::MouseButtonPress, QPointF(menuBotao), QPointF(global),
                                                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
    QCoreApplication::postEvent(b->Fundo, new QMouseEvent(QEvent::MouseButtonRelease, QPointF(menuBotao),
                                                          QPointF(global), Qt::LeftButton, Qt::NoButton,
                                                          Qt::NoModifier));
    QCoreApplication::sendPostedEvents(b->Fundo);
    ASSERT_TRUE(waitUntil([&] { return !jogador && !placar() && menu() && menu()->isVisible(); }, kEspera))
        << "the first click was lost";
}

// The pointer crossing the board while the redo question is up (the player then the active
// window) must not leave the board deaf: after a No its buttons still light up and answer.
TEST_F(PlacarSessaoTest, AfterRedoIsRefusedThePointerStillReachesTheBoardsButtons)
{
    frmExercicios* p = abreSecao(1, "Exercises", 1);
    ASSERT_TRUE(p);
    ASSERT_TRUE(terminaSecao(p));
    frmSSB* b = placar();

    // Pointer moves reach the board's background as the window system sends them.
    auto passa = [b](QPoint at) {
        QMouseEvent ev(QEvent::MouseMove, at, b->Fundo->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(b->Fundo, &ev);
    };
    auto sobre = [b](int botao) {
        for (const HotSpotMap::Area& a : b->mapaFundo.areas())
            if (a.id == QString::number(botao - 1))
                return a.rect.center();
        ADD_FAILURE() << "no area for button " << botao;
        return QPoint();
    };
    QPoint vazio(-1, -1);
    for (int y = 0; y < b->Fundo->height() && vazio.x() < 0; y += 10)
        for (int x = 0; x < b->Fundo->width() && vazio.x() < 0; x += 10)
            if (b->mapaFundo.hotSpotAt(QPoint(x, y)).isEmpty())
                vazio = QPoint(x, y);
    ASSERT_GE(vazio.x(), 0);

    // On its way to Redo the pointer leaves every other button dark.
    passa(vazio);
    passa(sobre(3));
    ASSERT_TRUE(b->ImageButton[3]->isVisible());
    ASSERT_FALSE(b->ImageButton[8]->isVisible());
    respostas_->actions << [&](frmMensagem& caixa) {
        passa(vazio);
        passa(sobre(5));
        passa(sobre(3));
        BoxAnswerer::press(2)(caixa);
    };
    clica(b->ImageButton[3]);
    ASSERT_TRUE(caixasMostradas().last().contains(TextoMensagem(*app, 201, CatalogoSistema).left(20)));
    ASSERT_TRUE(placarAberto());

    passa(vazio);
    passa(sobre(8));
    ASSERT_TRUE(b->ImageButton[8]->isVisible()) << "the menu button lights up under the pointer";
    const QPointer<frmExercicios> jogador(p);
    clica(b->ImageButton[8]);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(jogador);
    EXPECT_FALSE(placar());
    ASSERT_TRUE(menu());
    EXPECT_TRUE(menu()->isVisible());
}

// The timed test of lesson 1: answers stored as given, then the check closes it.
TEST_F(PlacarSessaoTest, ATimedTestIsRecordedUncorrectedThenClosedWithItsResult)
{
    frmExercicios* p = abreTeste();
    ASSERT_TRUE(p);
    ASSERT_EQ(tela(), 141);
    digita(p->objetos.TrueFalse[1], "f"); // "Hello means goodbye.": F, right
    digita(p->objetos.TrueFalse[2], "f"); // "Hi is a greeting.": T, wrong
    p->AvancaPagina_Click();
    ASSERT_EQ(tela(), 142); // the choice is left unanswered
    const QList<QVariantMap> antes = respostas(1, 4);
    ASSERT_EQ(antes.size(), 2);
    for (const QVariantMap& r : antes)
        EXPECT_EQ(r["CertoErrado"].toInt(), 0) << "stored without a mark while the test runs";

    const QString m208 = TextoMensagem(*app, 208, CatalogoSistema).section(u'@', 0, 0);
    fechaTeste();
    EXPECT_TRUE(caixasMostradas().join("|").contains(m208.trimmed())) << caixasMostradas().join("|").toStdString();

    const QList<QVariantMap> depois = respostas(1, 4);
    ASSERT_EQ(depois.size(), 3);
    EXPECT_NE(depois[0]["CertoErrado"].toInt(), 0);
    EXPECT_EQ(depois[0]["Gabarito"].toString(), "F");
    EXPECT_EQ(depois[1]["CertoErrado"].toInt(), 0);
    EXPECT_EQ(depois[1]["Gabarito"].toString(), "T");
    EXPECT_EQ(depois[2]["CertoErrado"].toInt(), 0) << "the choice left open";
    const QList<QVariantMap> secao = secaoAluno(1, 4);
    ASSERT_EQ(secao.size(), 1);
    EXPECT_NE(secao[0]["Fechado"].toInt(), 0);
    EXPECT_DOUBLE_EQ(secao[0]["PontosSecao"].toDouble(), 1);
    EXPECT_EQ(secao[0]["TempoPT"].toString(), "00:01:07");
    EXPECT_EQ(secao[0]["PodeImprimir"].toInt(), 0) << "one of three is under the pass mark";
    EXPECT_TRUE(mostrouRecusa()) << caixasMostradas().join("|").toStdString();

    // The screen shown gets its key; the test is over for the toolbar.
    for (pel::MultiplaEscolha* opcao : elementos(p->objetos.MultiplaEscolha))
        EXPECT_TRUE(opcao->Corrigido());
    EXPECT_FALSE(p->toolbarButtonEnabled(2));
    EXPECT_FALSE(p->toolbarButtonEnabled(kChecar));
    EXPECT_FALSE(p->relogio.timerPT().enabled());

    // The board's test panel.
    botaoBarra(kPlacar);
    ASSERT_TRUE(placarAberto());
    frmSSB* b = placar();
    EXPECT_TRUE(b->TabelaPT->isVisible());
    EXPECT_FALSE(b->Tabela->isVisible());
    EXPECT_EQ(b->NomePTSSB->Caption(), "Lesson 1 \u2014 Section 4 \u2014 Practice Test");
    EXPECT_EQ(b->TotalPT->Caption(), "3");
    EXPECT_EQ(b->CorrectPT->Caption(), "1");
    EXPECT_EQ(b->WrongPT->Caption(), "2");
    EXPECT_EQ(b->TotalTempoAluno->Caption(), "00:01:07");
    EXPECT_EQ(b->TotalTempoPt->Caption(), "00:05:00");

    // Back after the close: the test's first screen with its marks.
    b->ButtonSSB_Click(2);
    EXPECT_FALSE(placar());
    EXPECT_EQ(tela(), 141);
    ASSERT_TRUE(p->objetos.TrueFalse[1]);
    // The right answer comes back on the rebuilt screen with its mark.
    EXPECT_EQ(p->objetos.TrueFalse[1]->markLabel()->caption(), "A");
}

// Lesson 1's timed test goes by one name, the book's name of a test: on the guidance line while it
// runs, in the question that closes it and on the board's test panel.
TEST_F(PlacarSessaoTest, ATimedTestGoesByOneNameOnItsLineItsClosingQuestionAndItsBoard)
{
    const QString nome = QStringLiteral("Practice Test");
    frmExercicios* p = abreTeste();
    ASSERT_TRUE(p);
    ASSERT_EQ(TextoMensagem(*app, 72, CatalogoLivro), nome);
    EXPECT_TRUE(p->fxlblMensagem->Caption().contains(nome)) << p->fxlblMensagem->Caption().toStdString();
    digita(p->objetos.TrueFalse[1], "f");
    fechaTeste();
    const QString m208 = TextoMensagem(*app, 208, CatalogoSistema).section(u'@', 0, 0).simplified();
    QString pergunta;
    for (const QString& texto : caixasMostradas())
        if (texto.simplified().contains(m208))
            pergunta = texto;
    EXPECT_TRUE(pergunta.contains(nome)) << pergunta.toStdString();
    botaoBarra(kPlacar);
    ASSERT_TRUE(placarAberto());
    EXPECT_TRUE(placar()->NomePTSSB->Caption().endsWith(nome)) << placar()->NomePTSSB->Caption().toStdString();
}

// Lesson 1's test closed under the pass mark. While the refusal to print waits on the student, the
// file already holds the test closed with its points: a program ended at that box loses nothing.
TEST_F(PlacarSessaoTest, ATestClosedUnderThePassMarkIsKeptBeforeTheRefusalToPrintShows)
{
    frmExercicios* p = abreTeste();
    ASSERT_TRUE(p);
    digita(p->objetos.TrueFalse[1], "t"); // "Hello means goodbye.": F, wrong
    auto lidas = std::make_shared<QList<QMap<QString, QString>>>();
    respondeCaixa(1); // message 208: close the test
    for (int i = 0; i < 3; ++i)
        respostas_->actions << [this, lidas](frmMensagem& caixa) {
            if (ehRecusa(caixa.Mensagem->text() + caixa.MensagemRtf->text()))
                *lidas = lidasDeFora("Secoes");
            BoxAnswerer::press(1)(caixa);
        };
    botaoBarra(kChecar);
    ASSERT_TRUE(mostrouRecusa()) << caixasMostradas().join("|").toStdString();
    const QList<QMap<QString, QString>> naCaixa = *lidas;
    const auto teste = std::find_if(naCaixa.cbegin(), naCaixa.cend(), [](const QMap<QString, QString>& r) {
        return r["CodLicao"] == "1" && r["CodSecao"] == "4";
    });
    ASSERT_NE(teste, naCaixa.cend()) << "the test's row was not in the file while the box was up";
    const QString fechado = (*teste)["Fechado"];
    EXPECT_TRUE(!fechado.isEmpty() && fechado != "0") << "Fechado " << fechado.toStdString();
    EXPECT_EQ((*teste)["PodeImprimir"], "0");
    EXPECT_EQ((*teste)["PontosSecao"], "0");
    EXPECT_EQ((*teste)["TempoPT"], "00:01:07");
}

// Lesson 1's test closed under the pass mark: printing it was refused at the close. The board's
// Print, clicked, refuses again with the same message and opens no print window; the board stays.
TEST_F(PlacarSessaoTest, PrintOfATestClosedUnderThePassMarkIsRefusedFromTheBoard)
{
    frmExercicios* p = abreTeste();
    ASSERT_TRUE(p);
    digita(p->objetos.TrueFalse[1], "t"); // "Hello means goodbye.": F, wrong
    fechaTeste();
    ASSERT_TRUE(mostrouRecusa()) << caixasMostradas().join("|").toStdString();
    ASSERT_EQ(secaoAluno(1, 4).value(0)["PodeImprimir"].toInt(), 0);
    botaoBarra(kPlacar);
    ASSERT_TRUE(placarAberto());
    frmSSB* b = placar();

    const QPoint imprimir = botaoDoPlacar(QStringLiteral("5"));
    ASSERT_GE(imprimir.x(), 0);
    const qsizetype caixas = caixasMostradas().size();
    QTest::mouseClick(b->windowHandle(), Qt::LeftButton, {}, levaPonteiro(b, imprimir));
    ASSERT_TRUE(waitUntil([&] { return caixasMostradas().size() > caixas && !app->mensagem.blnMensagemAberta; },
                          5000));
    const QString recusa = TextoMensagem(*app, 105, CatalogoSistema).section(u'@', 0, 0).simplified();
    EXPECT_TRUE(caixasMostradas().last().simplified().contains(recusa)) << caixasMostradas().last().toStdString();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(app->forms.find<frmImpressao>()) << "a print window opened";
    EXPECT_TRUE(placarAberto());
}

// Lesson 1's test closed on its first screen, "Hi is a greeting." (T) left blank or answered F.
// The close shows that item as the restore does when the student comes back to view the corrected
// answers: a blank one the key in green without a mark, a wrong one the key in red beside the
// student's letter under the wrong mark.
TEST_F(PlacarSessaoTest, ATrueFalseItemOfAClosedTestLooksAtTheCloseAsWhenViewedAgain)
{
    struct Caso {
        const char* resposta;
        const char* aspecto; // box letter, its colour, the mark shown, the student's letter shown
    };
    const Caso casos[] = {{"", "T green, no mark, -"}, {"f", "T red, mark C, F"}};
    auto aspecto = [](const TrueFalse* tf) {
        const OleColor cor = tf->answerColor();
        return QStringLiteral("%1 %2, %3, %4")
            .arg(tf->answerBox()->text(),
                 cor == kVerde ? QStringLiteral("green") : cor == kVermelho ? QStringLiteral("red")
                                                                            : QString::number(cor, 16),
                 tf->markLabel()->isHidden() ? QStringLiteral("no mark") : "mark " + tf->markLabel()->caption(),
                 tf->wrongAnswerLabel()->isHidden() ? QStringLiteral("-") : tf->wrongAnswerLabel()->text())
            .toStdString();
    };
    bool primeiro = true;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.resposta);
        if (!primeiro) {
            TearDown();
            ASSERT_TRUE(QDir(tmp.file(QStringLiteral("c"))).removeRecursively());
            SetUp();
        }
        primeiro = false;
        frmExercicios* p = abreTeste();
        ASSERT_TRUE(p);
        ASSERT_EQ(tela(), 141);
        digita(p->objetos.TrueFalse[1], "f"); // right: the check command comes on
        if (*c.resposta)
            digita(p->objetos.TrueFalse[2], c.resposta);
        fechaTeste();
        ASSERT_NE(secaoAluno(1, 4).value(0)["Fechado"].toInt(), 0);
        ASSERT_EQ(tela(), 141);
        EXPECT_EQ(aspecto(p->objetos.TrueFalse[2]), c.aspecto) << "at the close";

        p = reveProvaFechada(1, 4);
        ASSERT_TRUE(p);
        ASSERT_EQ(tela(), 141);
        ASSERT_TRUE(p->objetos.TrueFalse[2]);
        EXPECT_EQ(aspecto(p->objetos.TrueFalse[2]), c.aspecto) << "viewed again";
    }
}

// The test of lesson 1 with its choice given: the option chosen is judged at the close and counts
// in the section's points, its print permission and the board's test panel.
TEST_F(PlacarSessaoTest, AChoiceOfATimedTestCountsAtTheClose)
{
    frmExercicios* p = abreTeste();
    ASSERT_TRUE(p);
    digita(p->objetos.TrueFalse[1], "f"); // right
    digita(p->objetos.TrueFalse[2], "f"); // wrong
    p->AvancaPagina_Click();
    ASSERT_EQ(tela(), 142);
    pel::MultiplaEscolha* certa = opcaoDaEscolha(p, "My name is Tom.");
    ASSERT_TRUE(certa);
    clicaOpcao(certa);

    fechaTeste();
    const QList<QVariantMap> linhas = respostas(1, 4);
    ASSERT_EQ(linhas.size(), 3);
    EXPECT_EQ(linhas[2]["ConteudoResposta1"].toString(), "My name is Tom.");
    EXPECT_NE(linhas[2]["CertoErrado"].toInt(), 0);
    EXPECT_DOUBLE_EQ(linhas[2]["PontosResposta"].toDouble(), 1);
    const QList<QVariantMap> secao = secaoAluno(1, 4);
    ASSERT_EQ(secao.size(), 1);
    EXPECT_DOUBLE_EQ(secao[0]["PontosSecao"].toDouble(), 2);
    EXPECT_NE(secao[0]["PodeImprimir"].toInt(), 0) << "two of three pass the mark";
    const QString m105 = TextoMensagem(*app, 105, CatalogoSistema).section(u'@', 0, 0).trimmed();
    EXPECT_FALSE(caixasMostradas().join("|").contains(m105)) << caixasMostradas().join("|").toStdString();

    botaoBarra(kPlacar);
    ASSERT_TRUE(placarAberto());
    EXPECT_EQ(placar()->CorrectPT->Caption(), "2");
    EXPECT_EQ(placar()->WrongPT->Caption(), "1");
}

// The board's menu button sent the player away; a test then opened from the menu still gets its
// toolbar and its window buttons back when it is closed, under the pass mark (lesson 2: one of two).
TEST_F(PlacarSessaoTest, ATestClosedAfterTheBoardWentToTheMenuGivesTheToolbarBack)
{
    frmExercicios* p = abreSecao(1, "Exercises", 1);
    ASSERT_TRUE(p);
    p->AvancaPagina_Click();
    p->AvancaPagina_Click();
    ASSERT_TRUE(placarAberto());
    placar()->ButtonSSB_Click(8);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(menu() && menu()->isVisible());

    escolheLicao(2);
    escolheGrupo("Exercises");
    p = escolheSecao(4); // the clock accepted
    ASSERT_TRUE(p);
    ASSERT_EQ(app->menu.TipoSecaoAtual, "PT");
    p->relogio.setTimerPTEnabled(false);
    pel::MultiplaEscolha* tio = opcaoDaEscolha(p, "uncle");
    ASSERT_TRUE(tio);
    clicaOpcao(tio);

    fechaTeste();
    EXPECT_TRUE(mostrouRecusa()) << caixasMostradas().join("|").toStdString();
    const QList<QVariantMap> secao = secaoAluno(2, 4);
    ASSERT_EQ(secao.size(), 1);
    EXPECT_NE(secao[0]["Fechado"].toInt(), 0);
    EXPECT_TRUE(p->isEnabled());
    for (int botao : {8, 12, 13, 15, 16})
        EXPECT_TRUE(p->toolbarButtonEnabled(botao)) << botao;
    EXPECT_FALSE(p->toolbarButtonEnabled(kChecar));

    botaoBarra(kPlacar);
    ASSERT_TRUE(placarAberto()) << "the board comes up over the player";
    EXPECT_TRUE(placar()->TabelaPT->isVisible());
    EXPECT_EQ(placar()->CorrectPT->Caption(), "1");
}

// Lesson 1's test closed and its board left for the menu without going back: back on the board
// of another test, still open, returns to the screen the student left, not to its first one.
TEST_F(PlacarSessaoTest, BackOnTheBoardOfAnotherTestReturnsToTheScreenLeft)
{
    frmExercicios* p = abreTeste();
    ASSERT_TRUE(p);
    digita(p->objetos.TrueFalse[1], "f");
    fechaTeste();
    botaoBarra(kPlacar);
    ASSERT_TRUE(placarAberto());
    placar()->ButtonSSB_Click(8);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(menu() && menu()->isVisible());

    p = abreProvaPeloMenu("Practice Test 1");
    ASSERT_TRUE(p);
    ASSERT_EQ(app->menu.TipoSecaoAtual, "PL");
    p->relogio.setTimerPTEnabled(false);
    p->AvancaPagina_Click();
    ASSERT_EQ(tela(), 162);
    botaoBarra(kPlacar);
    ASSERT_TRUE(placarAberto());
    placar()->ButtonSSB_Click(2);
    EXPECT_FALSE(placar());
    EXPECT_EQ(tela(), 162);
}

// Lesson 2's timed test closed on its clock, then its final test, which has no clock, opened
// from the menu: that test's board draws no time band, neither a limit nor a student time.
TEST_F(PlacarSessaoTest, ATestWithoutAClockAfterATimedOneShowsNoTimeBands)
{
    frmExercicios* p = abreSecao(2, "Exercises", 4); // the clock accepted
    ASSERT_TRUE(p);
    ASSERT_EQ(app->menu.TipoSecaoAtual, "PT");
    p->relogio.setTimerPTEnabled(false);
    p->relogio.setTempoTesteAluno(QStringLiteral("00:01:07"));
    pel::MultiplaEscolha* tio = opcaoDaEscolha(p, "uncle");
    ASSERT_TRUE(tio);
    clicaOpcao(tio);
    fechaTeste();
    botaoBarra(kPlacar);
    ASSERT_TRUE(placarAberto());
    const auto bandas = [&] {
        const frmSSB* b = placar();
        return QStringLiteral("limit %1 %2, student time %3 %4")
            .arg(b->PicTempoPT->isVisible() ? "shown" : "hidden", b->TotalTempoPt->Caption(),
                 b->ImgTempoAluno->isVisible() ? "shown" : "hidden", b->TotalTempoAluno->Caption())
            .toStdString();
    };
    EXPECT_EQ(bandas(), "limit shown 00:04:00, student time shown 00:01:07");

    placar()->ButtonSSB_Click(8);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(menu() && menu()->isVisible());
    p = abreProvaPeloMenu("Practice Test 2");
    ASSERT_TRUE(p);
    ASSERT_EQ(app->menu.TipoSecaoAtual, "PM");
    botaoBarra(kPlacar);
    ASSERT_TRUE(placarAberto());
    EXPECT_TRUE(placar()->TabelaPT->isVisible());
    EXPECT_EQ(bandas(), "limit hidden , student time hidden ");
}

// Bad input at the close: no answer at all, the student's section row gone meanwhile. Either way
// the test is closed whole, with every answer judged.
TEST_F(PlacarSessaoTest, ATestClosedWithNoAnswersOrWithoutItsSectionRowClosesSoundly)
{
    for (const bool semLinha : {false, true}) {
        SCOPED_TRACE(semLinha ? "section row missing" : "no answers");
        if (semLinha) {
            TearDown();
            ASSERT_TRUE(QDir(tmp.file(QStringLiteral("c"))).removeRecursively());
            SetUp();
        }
        frmExercicios* p = abreTeste();
        ASSERT_TRUE(p);
        if (semLinha) {
            digita(p->objetos.TrueFalse[1], "f");
            ASSERT_EQ(secaoAluno(1, 4).size(), 1);
            app->bd.dbAluno->Execute("DELETE FROM Secoes WHERE CodLicao = 1 AND CodSecao = 4");
        }
        if (semLinha) {
            fechaTeste();
        } else {
            // With no answer the check command is off; the close itself still has to hold.
            EXPECT_FALSE(p->toolbarButtonEnabled(kChecar));
            p->clsCorrecao->CompleteSection();
        }
        const QList<QVariantMap> secao = secaoAluno(1, 4);
        ASSERT_EQ(secao.size(), 1) << caixasMostradas().join(" | ").toStdString();
        EXPECT_NE(secao[0]["Fechado"].toInt(), 0);
        EXPECT_DOUBLE_EQ(secao[0]["PontosSecao"].toDouble(), semLinha ? 1 : 0);
        const QList<QVariantMap> linhas = respostas(1, 4);
        EXPECT_EQ(linhas.size(), 3) << "every answer recorded at the close";
        int certas = 0;
        for (const QVariantMap& r : linhas)
            certas += r["CertoErrado"].toInt() != 0;
        EXPECT_EQ(certas, semLinha ? 1 : 0);
        EXPECT_FALSE(p->toolbarButtonEnabled(kChecar));
        EXPECT_EQ(app->bd.dbAluno->transactionDepth(), 0);
    }
}

} // namespace placarsessao
} // namespace pel::test
