// The exercise player's toolbar on sample screens: its pictures by state and book language, the
// enabling rules by section kind and state, the student's section row closed and reopened, the
// pointer on the pictures, and the keys that act through enabled buttons.
#include "PlayerFixture.h"

#include "MessageContent.h"
#include "common/BoxAnswerer.h"
#include "ToolbarPictures.h"
#include "core/ModMsg.h"
#include "items/LateBound.h"
#include "items/TrueFalse.h"
#include "platform/Paths.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

namespace pel::test {

namespace {

// A player whose neighbours' answers the test chooses: the first unfinished screen and the
// section's points.
class JogadorTeste : public frmExercicios {
public:
    using frmExercicios::frmExercicios;
    using frmExercicios::ColocaAtv;
    using frmExercicios::ExercicioLivre;
    using frmExercicios::MontaSliderEQ;
    int pendente = -1; // -1: the score board's own search
    float pontos = 0, total = 0;
    int contagens = 0;

    void LocalizaTelaPendente() override
    {
        if (pendente < 0)
            return frmExercicios::LocalizaTelaPendente();
        intTelaPendente = qint16(pendente);
    }
    void ContaRespostas() override
    {
        ++contagens;
        estadoCorrecao.sngPontosCorretos = pontos;
        pontuacao.setSngTotalRespostas(total);
        // The recount writes the points into the row it stands on, as the real one does.
        db::Recordset& aluno = *app_.bd.rsSecoesAluno;
        aluno.Edit();
        aluno.setValue(QStringLiteral("PontosSecao"), pontos);
        aluno.Update();
    }
};

const QString kTlaEcc = QStringLiteral("C:\\IMAGEM\\SISTEMA\\TLA_ECC\\");

} // namespace

class BarraFixture : public PlayerFixture {
protected:
    void SetUp() override
    {
        PlayerFixture::SetUp();
        ASSERT_TRUE(mkcourse::writeToolbarPictures(tmp.file("c"), QStringLiteral("ING")));
        app.geral.PathTlaEcc = kTlaEcc;
        abreCatalogoMensagens();
    }

public:
    JogadorTeste* abreJogador(const TelaAmostra& t, int pendente = -1)
    {
        posiciona(t);
        auto j = std::make_unique<JogadorTeste>(app, abertura);
        j->pendente = pendente;
        JogadorTeste* p = j.get();
        player = std::move(j);
        p->Form_Load();
        return p;
    }

    void secaoAluno(int licao, int secao, const char* tipo, bool fechado)
    {
        app.bd.dbAluno->Execute("INSERT INTO Secoes (CodLicao, CodSecao, TipoSecao, Fechado, RefazErro, PodeImprimir)"
                                " VALUES (?, ?, ?, ?, 0, -1)",
                                {licao, secao, tipo, fechado ? -1 : 0});
    }
    void respostaAluno(int licao, int secao, const char* tipo)
    {
        app.bd.dbAluno->Execute("INSERT INTO Respostas (CodLicao, CodSecao, TipoSecao, CodQuestao, CodBloco,"
                                " CodExercicio, CodResposta, CertoErrado) VALUES (?, ?, ?, 1, 1, 1, 1, -1)",
                                {licao, secao, tipo});
    }

    // The picture file a toolbar picture shows, without its folder; empty for none.
    QString figuraDe(int i) const
    {
        const QString f = player->ImageButtonExercicios[i]->Picture();
        return f.startsWith(kTlaEcc) ? f.mid(kTlaEcc.size()) : f;
    }
    // Whether a lies above b among the window's children.
    static bool acima(QWidget* a, QWidget* b)
    {
        const QObjectList& filhos = a->parentWidget()->children();
        return filhos.indexOf(a) > filhos.indexOf(b);
    }
    void salvaFigura(const char* nome)
    {
        const QString pasta = qEnvironmentVariable("PEL_PLAYER_PNG");
        if (!pasta.isEmpty())
            PlayerFixture::salvaFigura(pasta + QStringLiteral("/%1.png").arg(QLatin1String(nome)));
    }
    QList<int>& comandos() { return player->barra.comandosDespachados; }
};

// ---------------------------------------------------------------- pictures and status line

TEST_F(BarraFixture, ToolbarDrawnFromTheStatesInAnEnglishBook)
{
    app.menu.blnLivroTemFI = true;
    frmExercicios* p = abre({1, 1, "OT", 1, 111});
    // As the section opening does once the player is loaded: the cover of an English book shown,
    // the toolbar redrawn.
    p->fxImgTampao->show();
    p->AtualizaBarraExercicios();
    salvaFigura("toolbar-ing");
    // First screen: previous screen, restart, print and first screen disabled; next and help
    // enabled, with no picture of their own over the background.
    EXPECT_EQ(figuraDe(1), QStringLiteral("Ant_DS.jpg"));
    EXPECT_TRUE(acima(p->ImageButtonExercicios[1], p->fxImgFundo()));
    EXPECT_EQ(figuraDe(9), QStringLiteral("RTS_DS.jpg"));
    EXPECT_EQ(figuraDe(14), QStringLiteral("Imp_DS.jpg"));
    EXPECT_EQ(figuraDe(4), QString());
    EXPECT_FALSE(acima(p->ImageButtonExercicios[4], p->fxImgFundo()));
    EXPECT_EQ(p->ImageButtonExercicios[4]->property("MousePointer").toInt(), 99);
    EXPECT_EQ(p->ImageButtonExercicios[1]->property("MousePointer").toInt(), 1);
    EXPECT_EQ(figuraDe(8), QString());
    // The inverted marks are covered and carry no tooltip; the others carry their messages.
    EXPECT_TRUE(acima(p->fxImgTampao, p->ImageButtonExercicios[22]));
    EXPECT_TRUE(p->vetDicasBotoes[21].isEmpty());
    EXPECT_EQ(p->vetDicasBotoes[8], TextoMensagem(app, 140, CatalogoSistema));
    EXPECT_EQ(p->vetDicasBotoes[0], TextoMensagem(app, 158, CatalogoSistema));
}

TEST_F(BarraFixture, SpanishMarksRedrawnUnderAnotherScreenAndAudioLooks)
{
    frmExercicios* p = abre({1, 1, "OT", 1, 111});
    app.geral.strIdiomaLivro = QStringLiteral("ESP");
    app.geral.strFormAtivo = QStringLiteral("FrmSSB");
    p->setToolbarButtonEnabled(21, false);
    p->setToolbarButtonEnabled(4, false);
    p->AtualizaBarraExercicios();
    EXPECT_EQ(figuraDe(21), QStringLiteral("Itr_DS.jpg"));
    EXPECT_EQ(figuraDe(4), QString()); // the others wait for the player to be the active screen

    app.geral.strFormAtivo = frmExercicios::formAtivo();
    p->setToolbarButtonEnabled(5, false);
    app.geral.blnPlacaSom = false;
    p->AtualizaBarraExercicios();
    EXPECT_EQ(figuraDe(5), QStringLiteral("AudOf_DS.jpg"));
    app.geral.blnPlacaSom = true;
    p->AtualizaBarraExercicios();
    EXPECT_EQ(figuraDe(5), QStringLiteral("AudOn_DS.jpg"));
    p->setToolbarButtonEnabled(5, true);
    app.geral.blnAudioLigado = false;
    p->AtualizaBarraExercicios();
    EXPECT_EQ(figuraDe(5), QStringLiteral("AudOf_NM.jpg"));
    EXPECT_EQ(figuraDe(4), QStringLiteral("Prx_DS.jpg"));
    // A later redraw still puts a disabled picture over the background and an enabled one under it.
    EXPECT_TRUE(acima(p->ImageButtonExercicios[4], p->fxImgFundo()));
    p->setToolbarButtonEnabled(4, true);
    p->AtualizaBarraExercicios();
    EXPECT_FALSE(acima(p->ImageButtonExercicios[4], p->fxImgFundo()));
    p->setToolbarButtonEnabled(4, false);
    p->AtualizaBarraExercicios();
    EXPECT_TRUE(acima(p->ImageButtonExercicios[4], p->fxImgFundo()));
}

// The moves and repaints of the pictures it watches.
struct ContaMovimentos : QObject {
    int movidas = 0, pintadas = 0;
    bool eventFilter(QObject*, QEvent* e) override
    {
        movidas += e->type() == QEvent::ZOrderChange;
        pintadas += e->type() == QEvent::Paint;
        return false;
    }
};

// Overlapping disabled pictures end a redraw as raising them one by one leaves them, the later
// button on top; a redraw that changes nothing neither moves nor repaints them.
TEST_F(BarraFixture, OverlappingPicturesStackAsRaisedInTurnAndAnUnchangedBarIsLeftAlone)
{
    frmExercicios* p = abre({1, 1, "OT", 1, 111});
    FxImage* pnf = p->ImageButtonExercicios[10];
    FxImage* ris = p->ImageButtonExercicios[11];
    ASSERT_TRUE(pnf->geometry().intersects(ris->geometry()));
    p->show();
    p->setToolbarButtonEnabled(10, false);
    p->setToolbarButtonEnabled(11, false);
    p->AtualizaBarraExercicios();
    EXPECT_TRUE(acima(ris, pnf));
    EXPECT_TRUE(acima(pnf, p->fxImgFundo()));
    ris->stackUnder(pnf);
    p->AtualizaBarraExercicios();
    EXPECT_TRUE(acima(ris, pnf));
    QApplication::processEvents();

    ContaMovimentos contador;
    for (FxImage* f : {pnf, ris})
        f->installEventFilter(&contador);
    p->AtualizaBarraExercicios();
    QApplication::processEvents();
    EXPECT_EQ(contador.movidas, 0);
    EXPECT_EQ(contador.pintadas, 0);
    EXPECT_TRUE(acima(ris, pnf));
    // Enabled again, both go under the background's level as before.
    p->setToolbarButtonEnabled(10, true);
    p->AtualizaBarraExercicios();
    EXPECT_FALSE(acima(pnf, p->fxImgFundo()));
    EXPECT_TRUE(acima(ris, p->fxImgFundo()));
}

// A disabled picture under another one is not moved when the one over it is enabled in the same
// redraw: that one goes under the background, which leaves the first on top without a move.
TEST_F(BarraFixture, APictureIsLeftInPlaceWhenTheOneOverItGoesDownInTheSameRedraw)
{
    frmExercicios* p = abre({1, 1, "OT", 1, 111});
    FxImage* pnf = p->ImageButtonExercicios[10];
    FxImage* ris = p->ImageButtonExercicios[11];
    p->show();
    p->setToolbarButtonEnabled(10, false);
    p->setToolbarButtonEnabled(11, false);
    p->AtualizaBarraExercicios();
    ASSERT_TRUE(acima(ris, pnf));
    QApplication::processEvents();

    ContaMovimentos contador;
    pnf->installEventFilter(&contador);
    p->setToolbarButtonEnabled(11, true);
    p->AtualizaBarraExercicios();
    EXPECT_EQ(contador.movidas, 0);
    EXPECT_TRUE(acima(pnf, p->fxImgFundo()));
    EXPECT_FALSE(acima(ris, p->fxImgFundo()));
    EXPECT_TRUE(acima(pnf, ris));
}

// The redraw keeps what it found of the window's children for the next one; a sibling moved onto a
// disabled picture, or added over it, since then is seen, and the picture raised over it.
TEST_F(BarraFixture, ASiblingMovedOrAddedOverADisabledPictureAfterARedrawGoesUnderIt)
{
    frmExercicios* p = abre({1, 1, "OT", 1, 111});
    FxImage* pnf = p->ImageButtonExercicios[10];
    p->show();
    p->setToolbarButtonEnabled(10, false);
    auto* longe = new QLabel(p);
    longe->setGeometry(0, 0, 10, 10);
    ASSERT_FALSE(longe->geometry().intersects(pnf->geometry()));
    longe->show();
    p->AtualizaBarraExercicios();
    longe->raise();
    p->AtualizaBarraExercicios();
    EXPECT_TRUE(acima(longe, pnf)); // apart, they are left as they are

    longe->setGeometry(pnf->geometry());
    p->AtualizaBarraExercicios();
    EXPECT_TRUE(acima(pnf, longe));

    auto* novo = new QLabel(p);
    novo->setGeometry(pnf->geometry());
    novo->show();
    p->AtualizaBarraExercicios();
    EXPECT_TRUE(acima(pnf, novo));
}

TEST_F(BarraFixture, BookWithoutFISectionsKeepsTheWordListPictureCovered)
{
    app.menu.blnLivroTemFI = false;
    frmExercicios* p = abre({1, 1, "OT", 1, 111});
    p->ImageButtonExercicios[0]->setPicture(kTlaEcc + QStringLiteral("VFI_MM.jpg"));
    p->setToolbarButtonEnabled(0, false);
    p->AtualizaBarraExercicios();
    EXPECT_EQ(figuraDe(0), QStringLiteral("VFI_MM.jpg"));
    EXPECT_TRUE(acima(p->fxImgTampaoVFI, p->ImageButtonExercicios[0]));
    EXPECT_TRUE(p->vetDicasBotoes[0].isEmpty());
}

TEST_F(BarraFixture, ActivityTitleByKindAndWritingMode)
{
    JogadorTeste* p = abreJogador({1, 4, "PT", 1, 141});
    QString m56 = TextoMensagem(app, 56, CatalogoLivro), m59 = TextoMensagem(app, 59, CatalogoLivro);
    EXPECT_EQ(p->strTituloAtividade(), m56 + " 1 - " + m59 + " 4");
    EXPECT_EQ(p->fxLblAtv->Caption(), m56 + " 1 - " + m59 + " 4 - 1/" + QString::number(p->telas.intUltimaQuestao()));

    // The same lesson and section again: nothing changes, whatever the kind says now. A "PL"
    // section whose name holds only blanks is titled by message 72.
    app.bd.dbLivro->Execute("INSERT INTO Secoes (CodLicao, CodSecao, TipoSecao, NomeSecao) VALUES (1, 4, 'PL', '   ')");
    app.bd.rsSecoes->setIndex("PrimaryKey");
    app.bd.rsSecoes->Seek("=", {1, 4, "PL"});
    ASSERT_FALSE(app.bd.rsSecoes->NoMatch());
    EXPECT_EQ(p->ColocaAtv(), m56 + " 1 - " + m59 + " 4");
    p->intLicaoTitulo = 0;
    EXPECT_EQ(p->ColocaAtv(), TextoMensagem(app, 72, CatalogoLivro));

    p->ColocaMsg(QStringLiteral("Well done!"), true);
    EXPECT_EQ(p->fxlblMensagem->Caption(), QStringLiteral("Well done!"));
    EXPECT_EQ(p->fxlblMensagem->ForeColor(), 0x000000FFu);

    p->setToolbarButtonEnabled(17, false);
    p->AtualizaModoEscrita(true, false);
    EXPECT_TRUE(p->ctlModoEscrita->isVisibleTo(p));
    EXPECT_EQ(p->ctlModoEscrita->Caption(), TextoMensagem(app, 205, CatalogoSistema));
    EXPECT_TRUE(p->toolbarButtonEnabled(17));
    EXPECT_EQ(figuraDe(17), QString());
    p->AtualizaModoEscrita(false, true);
    EXPECT_EQ(p->ctlModoEscrita->Caption(), TextoMensagem(app, 204, CatalogoSistema));
}

// The writing mode's caption and the score line's words, read on every correction, are searched
// for once on a screen; read again they leave the catalogue on their row as the search does (the
// message box reads the system catalogue's position), and a catalogue opened again in another
// language on the same screen gives its own words.
TEST_F(BarraFixture, CaptionsReadAgainStandTheCatalogueOnTheirRowAndFollowANewCatalogue)
{
    JogadorTeste* p = abreJogador({1, 4, "PT", 1, 141});
    const auto linhaDe = [](const std::unique_ptr<db::Recordset>& catalogo) {
        return catalogo->intValue(QStringLiteral("CodigoMsg"));
    };
    for (int vez = 0; vez < 2; ++vez) {
        SCOPED_TRACE(vez);
        TextoMensagem(app, 201, CatalogoSistema);
        TextoMensagem(app, 56, CatalogoLivro);
        p->AtualizaModoEscrita(false, false);
        EXPECT_EQ(p->ctlModoEscrita->Caption(), TextoMensagem(app, 204, CatalogoSistema));
        p->ColocaPercent(1, 50);
        EXPECT_EQ(linhaDe(app.msg.rsMsgLivro), 165);
        TextoMensagem(app, 201, CatalogoSistema);
        p->AtualizaModoEscrita(false, false);
        EXPECT_EQ(linhaDe(app.msg.rsMsgSistema), 204);
    }

    const QString ingles = p->ctlModoEscrita->Caption();
    const QString pontos = p->fxlblPtsSecao->Caption();
    AbreCatalogo(app.msg, *app.bd.dbMensagens, QStringLiteral("POR"), QStringLiteral("POR"));
    p->AtualizaModoEscrita(false, false);
    p->ColocaPercent(1, 50);
    EXPECT_EQ(p->ctlModoEscrita->Caption(), TextoMensagem(app, 204, CatalogoSistema));
    EXPECT_NE(p->ctlModoEscrita->Caption(), ingles);
    EXPECT_NE(p->fxlblPtsSecao->Caption(), pontos);
}

// An answer box taking the focus shows the writing mode of a typed gap; a box that takes a
// dropped word shows none.
TEST_F(BarraFixture, AnAnswerBoxTakingTheFocusShowsItsWritingMode)
{
    frmExercicios* p = abre({1, 1, "OT", 1, 111});
    ASSERT_FALSE(p->toolbarButtonEnabled(17)) << "a screen without gaps";
    EXPECT_FALSE(p->ctlModoEscrita->isVisibleTo(p));
    for (int i = 1; i <= 2; ++i) {
        QWidget* g = p->objetos.ConteudoResposta.Load(i);
        setMember(g, "ModoCorrecao", i == 1 ? "DD" : "EL");
        setMember(g, "CodResposta", i);
        setMember(g, "Overwrite", true);
    }
    p->ConteudoResposta_GotFocus(1);
    EXPECT_FALSE(p->ctlModoEscrita->isVisibleTo(p));
    EXPECT_FALSE(p->toolbarButtonEnabled(17));
    p->ConteudoResposta_GotFocus(2);
    EXPECT_TRUE(p->ctlModoEscrita->isVisibleTo(p));
    EXPECT_EQ(p->ctlModoEscrita->Caption(), TextoMensagem(app, 205, CatalogoSistema));
    EXPECT_TRUE(p->toolbarButtonEnabled(17));
    EXPECT_EQ(p->m.objUltimoFoco, &p->objetos.ConteudoResposta);
    EXPECT_EQ(p->m.intIndiceUltimoFoco, 2);
}

TEST_F(BarraFixture, FreeAnswerItemsByQuestionBlockAndExercise)
{
    JogadorTeste* p = abreJogador({1, 1, "OT", 1, 111});
    const QVariantList chave = {1, 1, "OT", 1, 1, 1};
    auto livro = [&](const char* sql) { app.bd.dbLivro->Execute(QString::fromLatin1(sql)); };
    const char* doExercicio = " WHERE CodLicao = 1 AND CodSecao = 1 AND TipoSecao = 'OT' AND CodQuestao = 1";
    livro((std::string("UPDATE Questoes SET TipoQuestao = 'NT', IndicaLivre = 0") + doExercicio).c_str());
    livro((std::string("UPDATE Blocos SET TipoBloco = 'EL'") + doExercicio + " AND CodBloco = 1").c_str());
    EXPECT_TRUE(p->ExercicioLivre(chave));
    livro((std::string("UPDATE Blocos SET TipoBloco = 'MS'") + doExercicio + " AND CodBloco = 1").c_str());
    livro((std::string("UPDATE Exercicios SET IndicaLivre = 0") + doExercicio).c_str());
    EXPECT_FALSE(p->ExercicioLivre(chave));
    livro((std::string("UPDATE Exercicios SET IndicaLivre = -1") + doExercicio).c_str());
    EXPECT_TRUE(p->ExercicioLivre(chave));
    livro((std::string("UPDATE Exercicios SET IndicaLivre = 0") + doExercicio).c_str());
    livro((std::string("UPDATE Questoes SET TipoQuestao = 'BM'") + doExercicio).c_str());
    EXPECT_TRUE(p->ExercicioLivre(chave));
    // An answer whose block and exercise rows are missing is not free.
    livro((std::string("UPDATE Questoes SET TipoQuestao = 'NT'") + doExercicio).c_str());
    EXPECT_FALSE(p->ExercicioLivre({1, 1, "OT", 1, 9, 9}));
}

// ---------------------------------------------------------------- enabling rules

struct CasoRegras {
    const char* nome;
    TelaAmostra tela;
    std::function<void(BarraFixture&)> prepara;
    // Expected states of buttons 2, 3, 9, 14 (-1: not looked at).
    int b2, b3, b9, b14;
    // The first unfinished screen (0: none, so an open ordinary section closes at the load).
    int pendente = 0;
};

TEST_F(BarraFixture, EnablingBySectionKindAndState)
{
    const CasoRegras casos[] = {
        {"ordinary section, empty student table", {1, 1, "OT", 1, 111}, nullptr, 1, 1, 0, 0},
        {"ordinary section, rows of another section only", {1, 1, "OT", 1, 111},
         [](BarraFixture& f) { f.secaoAluno(2, 1, "OT", false); }, 0, 0, 0, 0},
        {"ordinary section open with answers", {1, 1, "OT", 1, 111},
         [](BarraFixture& f) {
             f.secaoAluno(1, 1, "OT", false);
             f.respostaAluno(1, 1, "OT");
         },
         1, 1, 1, 1, 112},
        {"ordinary section closed (a corrected screen)", {1, 1, "OT", 1, 111},
         [](BarraFixture& f) {
             f.secaoAluno(1, 1, "OT", true);
             f.respostaAluno(1, 1, "OT");
         },
         0, 0, 1, 1},
        {"test without answers", {1, 4, "PT", 1, 141}, [](BarraFixture& f) { f.secaoAluno(1, 4, "PT", false); }, -1, 0,
         0, 0},
        {"test with an answer, open", {1, 4, "PT", 1, 141},
         [](BarraFixture& f) {
             f.secaoAluno(1, 4, "PT", false);
             f.respostaAluno(1, 4, "PT");
         },
         -1, 1, 0, 0},
        {"test with an answer, a closed row of another kind for the same section", {1, 4, "PT", 1, 141},
         [](BarraFixture& f) {
             f.secaoAluno(1, 4, "PT", false);
             f.secaoAluno(1, 4, "PL", true);
             f.respostaAluno(1, 4, "PT");
         },
         -1, 0, 0, 0},
        {"test closed", {1, 4, "PT", 1, 141},
         [](BarraFixture& f) {
             f.secaoAluno(1, 4, "PT", true);
             f.respostaAluno(1, 4, "PT");
         },
         -1, 0, 1, 1},
    };
    for (const CasoRegras& c : casos) {
        SCOPED_TRACE(c.nome);
        app.bd.dbAluno->Execute("DELETE FROM Secoes");
        app.bd.dbAluno->Execute("DELETE FROM Respostas");
        if (c.prepara)
            c.prepara(*this);
        frmExercicios* p = abreJogador(c.tela, c.pendente);
        p->EnableButtons();
        auto estado = [&](int b) { return p->toolbarButtonEnabled(b) ? 1 : 0; };
        if (c.b2 >= 0)
            EXPECT_EQ(estado(2), c.b2);
        EXPECT_EQ(estado(3), c.b3);
        EXPECT_EQ(estado(9), c.b9);
        EXPECT_EQ(estado(14), c.b14);
        EXPECT_EQ(estado(14), estado(9));
        for (int b : {8, 12, 13, 15, 16})
            EXPECT_EQ(estado(b), 1) << b;
        // First screen: no previous screen, no first-screen button.
        EXPECT_EQ(estado(1), 0);
        EXPECT_EQ(estado(11), 0);
        EXPECT_EQ(estado(4), 1);
        player.reset();
    }
}

TEST_F(BarraFixture, FirstAndLastScreensOfATest)
{
    frmExercicios* p = abreJogador({1, 4, "PT", 1, 141}, 0);
    p->telas.setIntPrimeiraTela(141);
    p->telas.setIntUltimaTela(142);
    app.bd.intTelaAtual = 142;
    EXPECT_TRUE(p->EnableVTS());
    EXPECT_TRUE(p->EnablePrevious());
    // The last screen of a "PT" in mode "MS", once no further screen was found: next stays off
    // while a typed box is still enabled.
    p->estadoCorrecao.strModoCorrecaoAtual = QStringLiteral("MS");
    p->AvancaSSB = true;
    EXPECT_TRUE(p->EnableNext());
    p->objetos.ConteudoResposta.Load(1)->setEnabled(true);
    EXPECT_FALSE(p->EnableNext());
    p->objetos.ConteudoResposta[1]->setEnabled(false);
    EXPECT_TRUE(p->EnableNext());
    // Redo-errors mode on the first screen: still no previous screen.
    app.bd.intTelaAtual = 141;
    EXPECT_FALSE(p->EnablePrevious());
    EXPECT_FALSE(p->EnableVTS());
}

// In a branching section the previous screen waits for the screen's items, unless the section
// was opened by resuming the last activity.
TEST_F(BarraFixture, BranchingSectionPreviousScreenWaitsForTheItems)
{
    frmExercicios* p = abreJogador({1, 2, "IP", 2, 122}, 0);
    p->telas.setIntPrimeiraTela(121);
    ASSERT_GT(p->objetos.TrueFalse.count(), 1);
    EXPECT_FALSE(p->EnablePrevious()); // its true-or-false item is not corrected
    abertura.blnRetomandoAtividade = true;
    EXPECT_TRUE(p->EnablePrevious());
    abertura.blnRetomandoAtividade = false;
    setMember(p->objetos.TrueFalse[1], "Corrigido", true);
    EXPECT_TRUE(p->EnablePrevious());
    EXPECT_TRUE(p->EnableNext());
}

TEST_F(BarraFixture, BulkSwitchesLeaveHelpAlone)
{
    frmExercicios* p = abreJogador({1, 1, "OT", 1, 111}, 0);
    p->DisableButtons();
    for (int b = 0; b <= 20; ++b)
        EXPECT_EQ(p->toolbarButtonEnabled(b), b == 8) << b;
    EXPECT_FALSE(p->SliderEQ->isEnabled());
    p->setToolbarButtonEnabled(8, false);
    p->BotoesNavegacao(false);
    EXPECT_FALSE(p->toolbarButtonEnabled(8));
    for (int b : {1, 4, 10, 12, 13, 15, 16})
        EXPECT_FALSE(p->toolbarButtonEnabled(b)) << b;
    p->BotoesNavegacao(true);
    EXPECT_TRUE(p->toolbarButtonEnabled(8));
    for (int b : {4, 12, 13, 15, 16})
        EXPECT_TRUE(p->toolbarButtonEnabled(b)) << b;
    EXPECT_EQ(figuraDe(4), QString());
}

TEST_F(BarraFixture, StatementSliderShowsItsPicturesEnabledAndDisabled)
{
    JogadorTeste* p = abreJogador({1, 1, "OT", 1, 111}, 0);
    for (bool habilitado : {true, false}) {
        p->SliderEQ->setEnabled(habilitado);
        p->MontaSliderEQ();
        for (const QString& figura : {p->SliderEQ->Picture(), p->SliderEQ->LeverPicture()}) {
            EXPECT_TRUE(figura.startsWith(kTlaEcc)) << figura.toStdString();
            EXPECT_FALSE(QImage(toHostPath(figura)).isNull()) << figura.toStdString();
        }
        // The background is the slider's own size; the lever fits within its height.
        EXPECT_EQ(QImage(toHostPath(p->SliderEQ->Picture())).size(), p->SliderEQ->size());
        EXPECT_LT(QImage(toHostPath(p->SliderEQ->LeverPicture())).height(), p->SliderEQ->height());
    }
}

// ---------------------------------------------------------------- the student's section row

TEST_F(BarraFixture, SectionRowClosedAndReopened)
{
    secaoAluno(1, 1, "OT", false);
    JogadorTeste* p = abreJogador({1, 1, "OT", 1, 111}, 112);
    auto linha = [&](int licao, int secao, const char* tipo) {
        return app.bd.dbAluno->OpenDynaset(
            "SELECT * FROM Secoes WHERE CodLicao = ? AND CodSecao = ? AND TipoSecao = ?", {licao, secao, tipo});
    };
    auto poeEm = [&](int secao, const char* tipo) {
        app.bd.rsSecoesAluno->setIndex("PrimaryKey");
        app.bd.rsSecoesAluno->Seek("=", {1, secao, tipo});
        ASSERT_FALSE(app.bd.rsSecoesAluno->NoMatch());
    };
    poeEm(1, "OT");
    EXPECT_TRUE(p->EnablePNF()); // an unfinished screen other than this one
    EXPECT_FALSE(linha(1, 1, "OT")->boolValue("Fechado"));
    p->pendente = 0;
    poeEm(1, "OT");
    EXPECT_FALSE(p->EnablePNF());
    EXPECT_TRUE(linha(1, 1, "OT")->boolValue("Fechado"));
    p->pendente = 111; // the unfinished screen is this one: reopened, but no button
    poeEm(1, "OT");
    EXPECT_FALSE(p->EnablePNF());
    EXPECT_FALSE(linha(1, 1, "OT")->boolValue("Fechado"));

    // A print section: the permission follows 60 % of the points when it closes, goes when it
    // reopens, and a test row is never touched.
    secaoAluno(1, 1, "PS", false);
    secaoAluno(1, 4, "PT", false);
    struct Caso {
        float pontos, total;
        bool pode;
    } const casos[] = {{5999, 10000, false}, {60, 100, true}, {3, 5, true}, {0, 0, false}};
    for (const Caso& c : casos) {
        p->pendente = 0;
        p->pontos = c.pontos;
        p->total = c.total;
        poeEm(1, "PS");
        p->EnablePNF();
        auto r = linha(1, 1, "PS");
        EXPECT_TRUE(r->boolValue("Fechado"));
        EXPECT_EQ(r->boolValue("PodeImprimir"), c.pode) << c.pontos << "/" << c.total;
        EXPECT_FLOAT_EQ(float(r->value("PontosSecao").toDouble()), c.pontos);
    }
    EXPECT_EQ(p->contagens, 4);
    p->relogio.setTempoTesteAluno(QStringLiteral("00:03:10"));
    p->pendente = 112;
    poeEm(1, "PS");
    p->EnablePNF();
    auto r = linha(1, 1, "PS");
    EXPECT_FALSE(r->boolValue("Fechado"));
    EXPECT_FALSE(r->boolValue("PodeImprimir"));
    EXPECT_EQ(r->text("TempoPT"), QStringLiteral("00:03:10"));

    p->pendente = 0;
    poeEm(4, "PT");
    p->EnablePNF();
    r = linha(1, 4, "PT");
    EXPECT_FALSE(r->boolValue("Fechado"));
    EXPECT_TRUE(r->boolValue("PodeImprimir"));
}

TEST_F(BarraFixture, FirstUnfinishedScreenFromTheStudentsAnswers)
{
    secaoAluno(1, 1, "OT", false);
    frmExercicios* p = abreJogador({1, 1, "OT", 1, 111});
    // No answer given yet: the section's first screen is unfinished, and that is the one shown.
    EXPECT_FALSE(p->EnablePNF());
    EXPECT_EQ(p->intTelaPendente, 111);
    int ignorado = 0;
    EXPECT_FALSE(p->HabilitaBotaoPNF(ignorado));
    EXPECT_EQ(figuraDe(10), QStringLiteral("PNF_DS.jpg"));
    app.bd.intTelaAtual = 112;
    EXPECT_TRUE(p->HabilitaBotaoPNF(ignorado));
    EXPECT_EQ(figuraDe(10), QString());
}

// ---------------------------------------------------------------- pointer

TEST_F(BarraFixture, HoverPressAndClickHandTheCommandOnOnlyWhenEnabled)
{
    frmExercicios* p = abre({1, 1, "OT", 1, 111});
    p->AtualizaBarraExercicios();
    p->show();
    QList<bool> estados;
    for (int i = 0; i < kBotoesBarra; ++i)
        estados << p->toolbarButtonEnabled(i);
    const QRect proxima = p->barra.mapaFundo.areas().at(4).rect;
    QTest::mouseMove(p->fxImgFundo(), proxima.center());
    EXPECT_EQ(figuraDe(4), QStringLiteral("Prx_MM.jpg"));
    EXPECT_TRUE(acima(p->ImageButtonExercicios[4], p->fxImgFundo()));
    EXPECT_TRUE(p->barra.blnRestauraBarra);
    salvaFigura("toolbar-hover-next");

    QWidget* figura = p->ImageButtonExercicios[4];
    QTest::mousePress(figura, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(figuraDe(4), QStringLiteral("Prx_MC.jpg"));
    EXPECT_TRUE(p->barra.blnBotaoPressionado);
    QTest::mouseRelease(figura, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_FALSE(p->barra.blnBotaoPressionado);
    EXPECT_EQ(comandos(), QList<int>{4});
    EXPECT_FALSE(p->estadoCorrecao.TempClickBarra);
    // The next step switched the toolbar off for the screen it builds, which switches it on
    // again; the step itself is not this test's, so the buttons get their states back here.
    for (int i = 0; i < kBotoesBarra; ++i)
        p->setToolbarButtonEnabled(i, estados[i]);
    p->AtualizaBarraExercicios();

    // Off every hot spot the enabled pictures go back to rest.
    QTest::mouseMove(p->fxImgFundo(), QPoint(795, 150));
    EXPECT_EQ(figuraDe(4), QString());
    EXPECT_FALSE(p->barra.blnRestauraBarra);

    // A disabled button: no hover picture, no command.
    QTest::mouseMove(p->fxImgFundo(), p->barra.mapaFundo.areas().at(1).rect.center());
    EXPECT_EQ(figuraDe(1), QStringLiteral("Ant_DS.jpg"));
    QTest::mouseClick(p->ImageButtonExercicios[1], Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(figuraDe(1), QStringLiteral("Ant_DS.jpg"));
    EXPECT_EQ(comandos(), QList<int>{4});

    // While a screen is built the click does nothing; a page move alone does not stop it.
    p->m.blnMontandoTela = true;
    p->ImageButtonExercicios_Click(4);
    p->m.blnMontandoTela = false;
    EXPECT_EQ(comandos(), QList<int>{4});
    p->passos.retomaNavegacao();
    p->ImageButtonExercicios_Click(8);
    p->passos.fimNavegacao();
    EXPECT_EQ(comandos(), (QList<int>{4, 8}));
}

TEST_F(BarraFixture, AudioOffHoverAndCovers)
{
    frmExercicios* p = abre({1, 1, "OT", 1, 111});
    p->show();
    app.geral.blnAudioLigado = false;
    p->setToolbarButtonEnabled(5, true);
    const QPoint som = p->barra.mapaFundo.areas().at(5).rect.center();
    p->fxImgFundo_MouseMove(0, 0, som.x(), som.y());
    EXPECT_EQ(figuraDe(5), QStringLiteral("AudOf_MM.jpg"));
    app.geral.blnPlacaSom = false;
    p->ImageButtonExercicios[5]->setPicture(kTlaEcc + QStringLiteral("AudOf_NM.jpg"));
    p->fxImgFundo_MouseMove(0, 0, som.x(), som.y());
    EXPECT_EQ(figuraDe(5), QStringLiteral("AudOf_NM.jpg"));
    // Off the hot spots, the audio button rests on its audio-off picture.
    p->fxImgFundo_MouseMove(0, 0, 300, 200);
    EXPECT_EQ(figuraDe(5), QStringLiteral("AudOf_NM.jpg"));
    // A cover puts it to rest like every other enabled picture.
    p->fxImgTampao_MouseMove();
    EXPECT_EQ(figuraDe(5), QString());
    // An English book: every move brings the cover back over the inverted marks.
    p->ImageButtonExercicios[21]->raise();
    p->fxImgFundo_MouseMove(0, 0, 300, 200);
    EXPECT_TRUE(acima(p->fxImgTampao, p->ImageButtonExercicios[21]));
}

TEST_F(BarraFixture, TooltipTextAndOffsets)
{
    frmExercicios* p = abre({1, 1, "OT", 1, 111});
    QString texto = QStringLiteral("as given");
    p->barra.hotSpotAtual = 16;
    p->HintBarra_Popup(texto, 30, 10);
    EXPECT_EQ(p->barra.ExtraOffX, 2);
    EXPECT_EQ(p->barra.ExtraOffY, 20);
    EXPECT_EQ(texto, p->vetDicasBotoes[16]);
    p->barra.hotSpotAtual = 3;
    p->HintBarra_Popup(texto, 70, 10);
    EXPECT_EQ(p->barra.ExtraOffX, -8);
    EXPECT_EQ(p->barra.ExtraOffY, -32);
    EXPECT_EQ(texto, TextoMensagem(app, 151, CatalogoSistema));
    texto = QStringLiteral("kept");
    p->HintBarra_Popup(texto, 601, 10);
    EXPECT_EQ(texto, QStringLiteral("kept"));
    p->barra.hotSpotAtual = -1;
    p->HintBarra_Popup(texto, 10, 10);
    EXPECT_EQ(texto, QStringLiteral("kept"));
}

TEST_F(BarraFixture, HelpTopicOfTheFocusedItem)
{
    frmExercicios* p = abre({1, 1, "OT", 2, 112});
    p->ObtemObjetoTela(QStringLiteral("MultiplaEscolha"));
    p->estadoCorrecao.intIndiceObjeto = 1;
    // The sample's choice block is of kind "NT" under a question of type "MS": "ME".
    const QString topico = p->TopicoAjuda();
    EXPECT_EQ(topico, QStringLiteral("ME"));
    p->ObtemObjetoTela(QStringLiteral("EnunciadoQuestao"));
    EXPECT_EQ(p->TopicoAjuda(), QStringLiteral("0A"));
    p->ObtemObjetoTela(QStringLiteral("MultiplaEscolha"));
    p->estadoCorrecao.intIndiceObjeto = 77;
    EXPECT_EQ(p->TopicoAjuda(), QStringLiteral("0A"));
}

// ---------------------------------------------------------------- keyboard

TEST_F(BarraFixture, FunctionKeysActOnlyThroughEnabledButtons)
{
    frmExercicios* p = abre({1, 1, "OT", 1, 111});
    p->show();
    QWidget* alvo = p->Command1;
    struct Caso {
        Qt::Key tecla;
        int botao;
        int comando;
    } const casos[] = {{Qt::Key_F12, 4, 4}, {Qt::Key_F9, 1, 1}, {Qt::Key_F10, 2, 2}};
    for (const Caso& c : casos) {
        comandos().clear();
        p->setToolbarButtonEnabled(c.botao, false);
        QTest::keyClick(alvo, c.tecla);
        EXPECT_TRUE(comandos().isEmpty()) << c.tecla;
        p->setToolbarButtonEnabled(c.botao, true);
        QTest::keyClick(alvo, c.tecla);
        EXPECT_EQ(comandos(), QList<int>{c.comando}) << c.tecla;
        EXPECT_FALSE(app.abertura.blnProcessandoTecla);
        EXPECT_TRUE(p->ImageButtonExercicios[13]->isEnabled());
    }
    // The erase ran and, with nothing on the screen to erase, switched its button off.
    EXPECT_EQ(figuraDe(2), QStringLiteral("Bor_DS.jpg"));

    // Keys are ignored while a word is dragged.
    comandos().clear();
    p->selecao.iniciaArrasto();
    QTest::keyClick(alvo, Qt::Key_F12);
    p->selecao.terminaArrasto();
    EXPECT_TRUE(comandos().isEmpty());
}

// In a timed test the window's Enter and F11 never correct an item: Enter goes on while the test
// holds no answer; once a typed item is recorded, both record the test through the check button,
// F11 through the hidden focus button. (The ordinary screens' Enter and F11 are tried in a
// student's session.)
TEST_F(BarraFixture, EnterAndF11RecordATimedTestOnceItHoldsAnAnswer)
{
    frmExercicios* p = abre({1, 4, "PT", 1, 141});
    p->show();
    p->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(p));
    // The check of a timed test asks whether to finish it (message 208): the student says No.
    BoxAnswerer caixas(app);
    caixas.actions << BoxAnswerer::press(2) << BoxAnswerer::press(2);
    QLineEdit* caixa = p->objetos.TrueFalse[1]->answerBox();
    caixa->setFocus();
    QTest::keyClicks(caixa, "f");
    // As the item's own handler records it on leaving.
    ASSERT_TRUE(p->GravaRespostaSemCorrecao(QStringLiteral("TrueFalse"), 1, true, true));
    ASSERT_TRUE(p->toolbarButtonEnabled(3));
    QTest::keyClick(caixa, Qt::Key_Return);
    EXPECT_EQ(comandos(), QList<int>{3});
    ASSERT_EQ(caixas.texts.size(), 1);
    EXPECT_TRUE(caixas.texts[0].contains(TextoMensagem(app, 72, CatalogoLivro))) << caixas.texts[0].toStdString();

    comandos().clear();
    caixa->setFocus();
    QTest::keyClick(caixa, Qt::Key_F11);
    QTest::qWait(20);
    EXPECT_EQ(comandos(), QList<int>{3});
    EXPECT_FALSE(p->objetos.TrueFalse[1]->Corrigido());
    EXPECT_FALSE(app.abertura.blnProcessandoTecla);
}

TEST_F(BarraFixture, EnterStepsOnInATimedTestWhileNothingIsRecorded)
{
    frmExercicios* p = abre({1, 4, "PT", 1, 141});
    p->show();
    p->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(p));
    QLineEdit* caixa = p->objetos.TrueFalse[1]->answerBox();
    caixa->setFocus();
    ASSERT_FALSE(p->toolbarButtonEnabled(3)) << "nothing to record yet";
    QTest::keyClick(caixa, Qt::Key_Return);
    EXPECT_EQ(comandos(), QList<int>{4});
    EXPECT_NE(app.bd.intTelaAtual, 141) << "the step went on to the next screen";
}

TEST_F(BarraFixture, ShiftTabStaysInTheFirstGapOfItsExercise)
{
    frmExercicios* p = abre({1, 1, "OT", 1, 111});
    for (int i = 1; i <= 3; ++i) {
        QWidget* g = p->objetos.ConteudoResposta.Load(i);
        setMember(g, "TabIndex", i - 1);
        setMember(g, "CodExercicio", i < 3 ? 1 : 2);
    }
    p->objetos.contadores().intQtdConteudoResposta = 3;
    EXPECT_FALSE(p->ProximaLacunaTab(1, 1));
    EXPECT_TRUE(p->ProximaLacunaTab(1, 0));
    EXPECT_TRUE(p->ProximaLacunaTab(2, 1));
    EXPECT_FALSE(p->ProximaLacunaTab(2, 0)); // the next tab stop is another exercise's
}

TEST_F(BarraFixture, InvertedMarksTypedIntoTheFocusedGap)
{
    frmExercicios* p = abre({1, 1, "OT", 1, 111});
    auto* lacuna = new QLineEdit(p);
    p->show();
    p->activateWindow();
    lacuna->setFocus();
    ASSERT_TRUE(QTest::qWaitForWindowActive(p));
    ASSERT_EQ(QApplication::focusWidget(), lacuna);
    p->ButtonBarraExercicios_Click(21);
    p->ButtonBarraExercicios_Click(22);
    QTest::qWait(20);
    EXPECT_EQ(lacuna->text(), QStringLiteral("¿¡"));
}

} // namespace pel::test
