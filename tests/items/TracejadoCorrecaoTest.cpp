// The gap text's correction: the character alignment with its error classes and codes, the
// version choice, the outcome table, the painted errors and the three outcome handlers with
// what they record, on real lesson, student and message databases.
#include "ItemFixture.h"

#include "base/Error.h"
#include "common/TempDir.h"
#include "core/App.h"
#include "core/LessonDatabaseFormat.h"
#include "core/MessageDatabaseFormat.h"
#include "core/ModBD.h"
#include "core/ModMsg.h"
#include "core/StudentDatabaseFormat.h"
#include "database/Database.h"
#include "items/LateBound.h"
#include "items/Tracejado.h"
#include "items/TracejadoCorrecao.h"
#include "NullTracejadoCorrecaoHost.h"
#include "items/TracejadoHost.h"

#include <QApplication>
#include <QLabel>

using namespace pel;
using namespace pel::test;
using namespace pel::gapcheck;

namespace {

// The aligned characters and the codes of the positions that have a class.
QString aligned(const Alignment& a)
{
    // Positions count from 1, and slots past the end of the alignment add nothing, so the result
    // is as long as the aligned text: "hose" against "house" gives "ho#se", five characters.
    QString out;
    for (int i = 1; i <= MaxAligned; ++i)
        out += a.vetCaracteres[i];
    return out;
}
// Writes each classed position as "position:code", joined by blanks. A position that matched has
// an empty class and is left out, so a faultless answer gives an empty string.
QString codes(const Alignment& a)
{
    QStringList out;
    for (int i = 1; i <= MaxAligned; ++i)
        if (!a.vetClassesErro[i].isEmpty())
            out << QStringLiteral("%1:%2").arg(i).arg(a.vetCodigosErro[i]);
    return out.join(' ');
}

} // namespace

TEST(GapCheck, AlignmentClassesAndCodes)
{
    // In "hose" against "house", the third position sets "s" against "u". Treated as a letter left
    // out, it takes a "#" and the code 2, and "se" then lines up with the end of the key. That is
    // one error, where comparing place by place would count three.
    struct Case {
        QString typed, key;
        int errors;
        QString aligned, codes;
    };
    const Case cases[] = {
        {"went", "went", 0, "went", ""},
        {"Cafe", "Caf\u00E9", 1, "Cafe", "4:5"},       // accent missing: the typed letter stays
        {"cafe", "Cafe", 1, "cafe", "1:4"},             // case only
        {"hello!", "hello.", 1, "hello#", "6:6"},       // punctuation
        {"hous", "house", 1, "hous#", "5:2"},           // a letter left out at the end
        {"hose", "house", 1, "ho#se", "3:2"},           // one left out inside: the rest realigns
        {"gos", "goes", 1, "go#s", "3:2"},
        {"xyabcdfg", "zzabcdefg", 3, "##abcd#fg", "1:1 2:1 7:2"}, // left out, seen from the end
        {"xbcdxfghxj", "abcdefghij", 3, "#bcd#fgh#j", "1:1 5:1 9:1"},
        {"abc", "xyz", 3, "###", "1:1 2:1 3:1"},        // two in a row: the rest from the end
        {"", "am", 2, "##", "1:2 2:2"},                // nothing typed, then left out
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.typed + " / " + c.key).toStdString());
        // The typed text comes first and the key second. The order matters, because a missing
        // typed letter gets the code 2 and the aligned text is built from what was typed.
        const Alignment a = ContaErros(c.typed, c.key);
        EXPECT_EQ(a.errors, c.errors);
        EXPECT_EQ(aligned(a), c.aligned);
        EXPECT_EQ(codes(a), c.codes);
    }
    // More than 100 positions cannot be aligned.
    EXPECT_THROW(ContaErros(QString(101, 'a'), QString(101, 'b')), Error);
    // Exactly 100 positions still fit, so the limit is inclusive. Both sides of it are tested, to
    // catch a bound that moves by one.
    EXPECT_NO_THROW(ContaErros(QString(100, 'a'), QString(100, 'a')));
}

TEST(GapCheck, CharacterCodesAndVersionSums)
{
    // With nothing typed, the code depends on the expected character: a letter gives 2 (left out)
    // and a punctuation mark gives 6.
    EXPECT_EQ(ComparaCaractere("", "a", true), 2);
    EXPECT_EQ(ComparaCaractere("", "?", true), 6);
    EXPECT_EQ(ComparaCaractere(" ", " ", false), 1);
    EXPECT_EQ(ComparaCaractere("A", "a", false), 4);
    EXPECT_EQ(ComparaCaractere("a", "\u00E1", false), 5);    // its code plus 128
    // Case and accent both differ here, and the accent's code 5 wins over the case code 4.
    EXPECT_EQ(ComparaCaractere("E", "\u00E9", false), 5);
    // The distance of 128 does not hold for this pair: "n" is 110 and its accented form is 241,
    // not 238. A comparison resting on that offset alone would miss it.
    EXPECT_EQ(ComparaCaractere("n", "\u00F1", false), 5);
    EXPECT_EQ(ComparaCaractere("#", "\u00BF", false), 6);
    EXPECT_EQ(ComparaCaractere("", "b", false), 2);
    // A "#" typed where a letter is expected counts as a wrong letter, code 1, while an empty
    // character in the same place counts as left out, code 2.
    EXPECT_EQ(ComparaCaractere("#", "b", false), 1);

    EXPECT_EQ(ComparaResposta("went", "went"), 0);
    // 999 puts a version out of reach when the smallest sum is sought: a text longer than the key
    // cannot be a near miss of it.
    EXPECT_EQ(ComparaResposta("wents", "went"), 999);        // longer than the key
    EXPECT_EQ(ComparaResposta("hose", "house"), 1);
    EXPECT_EQ(ComparaResposta("am", "was"), 3);
    // A text as long as its key counts one more error for a differing tail.
    EXPECT_EQ(ContaErros("abxcd", "abcde").errors, 3);
    // Both texts have five characters and end differently, so the sum is the 3 errors of the
    // alignment plus 1. "hose" against "house" differs in length and stays at 1.
    EXPECT_EQ(ComparaResposta("abxcd", "abcde"), 4);

    // Both the opening and the closing pair must occur before either is turned into a double
    // quote.
    EXPECT_EQ(NormalizaAspas("``hi'' there"), QString("\"hi\" there"));
    EXPECT_EQ(NormalizaAspas("it''s"), QString("it''s"));     // only one kind: unchanged
}

TEST(GapCheck, OutcomeOfEachTry)
{
    // The empty optionals are part of the expectation: they stand for values that the decision
    // leaves unset, which is not the same as setting them to zero.
    struct Case {
        int tryNumber, e, L;
        bool wp;
        QString cameFrom;
        Handler handler;
        // On a first try that is partly right, the percentage is the share of correct characters:
        // 3 errors in 10 give 100 * (10 - 3) / 10 = 70. The limit is three tenths of the length,
        // inclusive, so 3 of 10 passes and 4 of 10 does not.
        std::optional<float> percent;
        bool overwrite;
        // Points held back for the next try, taken from the maximum of 10: 70 percent keeps 7 and
        // 30 percent keeps 3. A second try with half the characters wrong keeps 0.
        std::optional<float> reserva;
        std::optional<float> maximum;
        bool toda;
    };
    // A maximum of 10 points, 8 kept from an earlier try.
    const Case cases[] = {
        {1, 0, 4, false, "", Handler::AcertoTotal, 100.f, false, {}, {}, true},
        {1, 3, 10, false, "", Handler::AcertoParcial, 70.f, true, 7.f, {}, false},
        {1, 4, 10, false, "", Handler::ErroTotal, 30.f, false, 3.f, {}, false},
        {1, 1, 3, false, "", Handler::ErroTotal, 30.f, false, 3.f, {}, false},   // 1 is more than 0.9
        {1, 1, 1, false, "", Handler::ErroTotal, 30.f, false, 3.f, {}, false},   // e >= L
        {1, 1, 10, true, "", Handler::ErroTotal, 0.f, false, 0.f, {}, false},    // "WP": final at once
        {2, 0, 10, false, "", Handler::AcertoTotal, {}, false, {}, 8.f, true},
        {2, 2, 10, false, "", Handler::ErroTotal, 30.f, true, 3.f, {}, false},
        {2, 5, 10, false, "", Handler::ErroTotal, 30.f, false, 0.f, {}, true},
        {2, 10, 10, false, "", Handler::ErroTotal, 30.f, false, 0.f, {}, true},
        {3, 0, 10, false, "", Handler::AcertoTotal, {}, false, {}, 8.f, true},
        {3, 0, 10, false, "fechar", Handler::ErroTotal, 0.f, false, 0.f, {}, true},
        {3, 1, 10, false, "", Handler::ErroTotal, 0.f, false, 0.f, {}, true},
        {0, 0, 10, false, "", Handler::None, {}, false, {}, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("try %1, %2 of %3").arg(c.tryNumber).arg(c.e).arg(c.L).toStdString());
        // The last two arguments are the item's maximum and the points kept earlier. When a second
        // or third try is right, the kept 8 becomes the new maximum, which is how a late success
        // earns less than the full 10.
        const Decision d = Decide(c.tryNumber, c.e, c.L, c.wp, c.cameFrom, 10.f, 8.f);
        EXPECT_EQ(d.handler, c.handler);
        EXPECT_EQ(d.percentItem, c.percent);
        EXPECT_EQ(d.overwrite, c.overwrite);
        EXPECT_EQ(d.pontosReserva, c.reserva);
        EXPECT_EQ(d.pontuacaoMaxima, c.maximum);
        EXPECT_EQ(d.todaCorrigida, c.toda);
        // The number of chances is set just for the "WP" row, where the first slip is already
        // final.
        EXPECT_EQ(d.qtdChances.has_value(), c.wp);
    }
}

namespace {

const QString kLessonPassword = QString::fromLatin1(kLessonDatabasePasswordDefault);
const QString kStudentPassword = QString::fromLatin1(kStudentDatabasePasswordDefault);

// Table and column names go straight into the SQL text, while the values are bound to the "?"
// marks in order. The two lists must therefore match in length and position.
void insert(db::Database& database, const QString& table, const QStringList& columns, const QVariantList& values)
{
    database.Execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                         .arg(table, columns.join(", "), QStringList(columns.size(), "?").join(", ")),
                     values);
}

// The order runs from lesson down to answer, so a prefix names a parent row: the first four
// columns identify a question and the first five a block. It is also the order in which the key is
// handed to Seek on the primary index.
const QStringList AnswerColumns = {"CodLicao", "CodSecao", "TipoSecao", "CodQuestao", "CodBloco", "CodExercicio",
                                   "CodResposta"};
const QVariantList AnswerKey = {1, 1, "PT", 1, 1, 1, 1};

// The player and the correction object as far as the gap text's correction asks of them, for
// the unit tests of the item's outcomes (the real player: tests/session). The answer is recorded
// in the real student database.
class CheckPlayer : public QWidget, public TracejadoHost, public NullTracejadoCorrecaoHost, public FakeSom {
public:
    using QWidget::QWidget;
    // Set by load(). WriteDatabase and ColocaCheck use it without a null test, so no check may run
    // before an item is loaded.
    Tracejado* item = nullptr;
    QString cameFrom;
    QStringList calls;
    struct Written {
        QString correcao, opcao;
        bool replace, parcial;
    };
    QList<Written> written;
    // Each entry holds the right-or-wrong flag, the maximum, the points and the partial flag, in
    // the order in which ColocaCheck receives them.
    QList<std::tuple<bool, float, float, bool>> checks;
    QList<QPair<QString, QString>> messages;
    QList<std::tuple<qint16, QString, qint16>> printObjects;
    // Holds just the buttons the correction has touched. A test reads it with a default of true,
    // so a false value proves that the button was really switched off.
    QHash<int, bool> toolbar;

    // TracejadoHost
    QString studentName() const override { return QStringLiteral("maria"); }
    int recordedOptionNumber() const override { return 0; }
    bool blnCorrigindo() const override { return true; }
    bool blnNavegando() const override { return false; }
    bool blnLoadTela() const override { return false; }
    bool blnFocoExterno() const override { return false; }
    void setFocoExterno(bool) override {}
    SomItens& somItens() override { return *this; }
    bool playerEnabled() const override { return true; }
    void focusPlayerCommand1() override { calls << "Command1"; }
    void SetFocusObj() override {}

    // TracejadoCorrecaoHost
    QString CameFrom() const override { return cameFrom; }
    // Keeps the arguments for the tests, then writes the same answer to the student table. The
    // first write adds the row and fills ConteudoResposta1, and later writes edit that row and
    // fill ConteudoResposta2.
    void WriteDatabase(const QString& correcao, const QString& opcao, bool replace, bool parcial) override
    {
        written.append({correcao, opcao, replace, parcial});
        db::Recordset& rs = *App::current().bd.rsRespostasAluno;
        rs.setIndex("PrimaryKey");
        rs.Seek("=", AnswerKey);
        const bool first = rs.NoMatch();
        if (first) {
            rs.AddNew();
            for (int i = 0; i < AnswerColumns.size(); ++i)
                rs.setValue(AnswerColumns[i], AnswerKey[i]);
        } else {
            rs.Edit();
        }
        rs.setValue(first ? "ConteudoResposta1" : "ConteudoResposta2", opcao);
        rs.setValue("CertoErrado", correcao == u"Right");
        // A wrong answer written with replace scores zero. Otherwise the item's maximum at this
        // moment is recorded, so a handler must lower PontuacaoMaxima before it writes, or a
        // second try would be stored with the full points.
        rs.setValue("PontosResposta", replace && correcao == u"Wrong" ? 0.f : item->PontuacaoMaxima());
        rs.Update();
        // Seeks again after the update, so that the shared recordset stands on this answer's row
        // when the method returns, whether the row was added or edited.
        rs.Seek("=", AnswerKey);
    }
    void ContaRespostas() override { calls << "ContaRespostas"; }
    void ColocaCheck(bool acerto, int index, float maximum, float points, bool parcial) override
    {
        EXPECT_EQ(index, item->Index());
        checks.append({acerto, maximum, points, parcial});
    }
    void TocaAudioCheck(bool acerto) override { calls << (acerto ? "Check.mp3" : "Error.mp3"); }
    void setToolbarButtonEnabled(int button, bool enabled) override { toolbar[button] = enabled; }
    void MostraMensagem(const QString& texto, int tipo, int, int catalogo, int, const QString& rtf) override
    {
        // Every message of the correction must come with type 1 and catalogue 1, so these are
        // checked here for all tests instead of being recorded.
        EXPECT_EQ(tipo, 1);
        EXPECT_EQ(catalogo, 1);
        messages.append({texto, rtf});
    }
    void CarregaAudioExercicio(qint16, qint16, const QString&, qint16, qint16, qint16, bool) override
    {
        calls << "CarregaAudioExercicio";
    }
    void RefreshObjetos() override { calls << "RefreshObjetos"; }
    void GravarObjetosImp(qint16 page, const QString& name, qint16 index) override
    {
        printObjects.append({page, name, index});
    }
};

class CheckFixture : public ItemFixture {
protected:
    void SetUp() override
    {
        ItemFixture::SetUp();
        host.arrays["Tracejado"] = &tr;
        player.resize(900, 700);

        // The lesson: a "PT" section whose one answer is worth 10 points, its right options and
        // the print link of option 1.
        auto lesson = db::Database::create(dir.file("KE1.mdb"), kLessonPassword);
        createLessonDatabase(*lesson);
        // The parent rows are added from the section down, each repeating the start of AnswerKey,
        // so that a lookup by any part of the key finds its row.
        insert(*lesson, "Secoes", {"CodLicao", "CodSecao", "TipoSecao"}, {1, 1, "PT"});
        insert(*lesson, "Questoes", AnswerColumns.mid(0, 4) + QStringList{"TipoQuestao"}, AnswerKey.mid(0, 4) + QVariantList{"BP"});
        insert(*lesson, "Blocos", AnswerColumns.mid(0, 5) + QStringList{"TipoBloco"}, AnswerKey.mid(0, 5) + QVariantList{"NT"});
        insert(*lesson, "Respostas", AnswerColumns + QStringList{"MaxPontosResposta"}, AnswerKey + QVariantList{10});
        app.bd.dbLivro = lesson;

        const QString student = dir.file("ALUNO.mdb");
        // The handle used to create the tables lasts just for this statement. The database is then
        // opened again through the workspace, which becomes the one way the tests reach it.
        createStudentDatabase(*db::Database::create(student, kStudentPassword));
        app.bd.wsAluno = std::make_shared<db::Workspace>();
        app.bd.dbAluno = app.bd.wsAluno->OpenDatabase(student, {true, false, kStudentPassword});

        auto messages = db::Database::create(dir.file("BancoMsg.Mdb"));
        createTables(*messages, messageDatabaseFormat());
        const QStringList msg = {"CodigoMsg", "DescricaoMsg", "IdiomaMsg"};
        insert(*messages, "MsgSistema", msg, {139, "Quase certo:", "POR"});
        insert(*messages, "MsgSistema", msg, {192, "Copie a resposta:", "POR"});
        insert(*messages, "MsgSistema", msg, {193, "Copie uma das respostas:", "POR"});
        const QStringList kind = {"CodTipoErro", "Idioma", "CodigoCor", "Descricao"};
        // The kinds cover three cases: kind 0 has a colour number that means no colour, kinds 1
        // and 2 have rows in Cores, and kind 4 points to a colour that is not there.
        insert(*messages, "TipoErro", kind, {0, "POR", 7, "Sem erro"});
        insert(*messages, "TipoErro", kind, {1, "POR", 1, "Letra errada"});
        insert(*messages, "TipoErro", kind, {2, "POR", 2, "Letra faltando"});
        insert(*messages, "TipoErro", kind, {4, "POR", 9, "Maiuscula"});     // a colour Cores lacks
        insert(*messages, "Cores", {"CodigoCor", "Red", "Green", "Blue"}, {1, 255, 0, 0});
        insert(*messages, "Cores", {"CodigoCor", "Red", "Green", "Blue"}, {2, 255, 0, 255});
        app.bd.dbMensagens = messages;
        app.geral.strIdioma = app.geral.strIdiomaLivro = "POR";
        AbreCatalogo(app.msg, *messages, "POR", "POR");
    }
    void TearDown() override
    {
        // The database was opened from the workspace, so it is let go first.
        app.bd.dbAluno.reset();
        app.bd.wsAluno.reset();
    }

    // The lesson's right options, one per version, then the shared recordsets opened.
    Tracejado* load(const QStringList& versions)
    {
        for (int i = 0; i < versions.size(); ++i)
            insert(*app.bd.dbLivro, "Opcoes", AnswerColumns + QStringList{"CodOpcao", "ConteudoOpcao", "StatusOpcao"},
                   AnswerKey + QVariantList{i + 1, versions[i], -1});
        // The tables are opened after the options have been inserted, so the shared recordsets
        // start out with the versions of this test.
        AbreTabelasLivro(app);
        AbreTabelasAluno(app);
        Tracejado* t = tr.Load(1);
        player.item = t;
        t->setAuthorMode(false);
        t->setDiretorioIcones(Icons);
        for (int i = 0; i < versions.size(); ++i)
            t->setVersion(i + 1, versions[i]);
        // Gives the item the same key as the database rows. With another key the correction would
        // look up a different answer than the one studentAnswer() reads.
        for (int i = 0; i < AnswerColumns.size(); ++i)
            t->setProperty(AnswerColumns[i].toLatin1(), AnswerKey[i]);
        t->setPontuacaoMaxima(10);
        t->setModoOperacao(2);
        t->show();
        return t;
    }

    // Types the answers into the gaps and checks the item, as the correction does.
    void check(Tracejado* t, const QStringList& answers)
    {
        // Gap numbers are segment numbers and have holes: "I [am] a [student]." has its gaps at 2
        // and 4. Answers are matched to gaps by order, and there may not be more answers than
        // gaps.
        const QList<int> gaps = t->gapNumbers();
        for (int i = 0; i < answers.size(); ++i)
            t->box(gaps[i])->setText(answers[i]);
        callMember(t, "CheckMultipla");
    }

    // Finds the row afresh, because the correction shares this recordset and may leave it
    // elsewhere. A missing row fails the test but does not stop it.
    db::Recordset& studentAnswer()
    {
        db::Recordset& rs = *app.bd.rsRespostasAluno;
        rs.setIndex("PrimaryKey");
        rs.Seek("=", AnswerKey);
        EXPECT_FALSE(rs.NoMatch());
        return rs;
    }

    // Members are destroyed in reverse order: the control array goes before the player that is its
    // parent, and the directory goes last, after the application object that holds databases
    // stored in it.
    TempDir dir;
    App app;
    CheckPlayer player{&host};
    ControlArray<Tracejado> tr{QStringLiteral("Tracejado"), &player};
};

} // namespace

TEST_F(CheckFixture, RightAtTheFirstTry)
{
    Tracejado* t = load({"I [am] a [student]."});
    check(t, {"am", "student"});
    EXPECT_EQ(player.estado_.sngPercentItem, 100.f);
    EXPECT_TRUE(player.estado_.blnLacunaTodaCorrigida);
    ASSERT_EQ(player.written.size(), 1);
    EXPECT_EQ(player.written[0].correcao, QString("Right"));
    EXPECT_EQ(player.written[0].opcao, QString("I [am] a [student]."));
    EXPECT_FALSE(player.written[0].parcial);
    for (int j : t->gapNumbers()) {
        EXPECT_EQ(t->box(j)->textColor(), itemcolor::Green);
        EXPECT_TRUE(t->box(j)->locked());
    }
    ASSERT_EQ(player.checks.size(), 1);
    // The points equal the maximum of 10 and the partial flag is off, which is what sets a
    // first-try success apart from the later ones.
    EXPECT_EQ(player.checks[0], std::make_tuple(true, 10.f, 10.f, false));
    EXPECT_EQ(t->ResultadoCorrecao(), 0);
    EXPECT_EQ(t->ChanceCorrecao(), 0);
    EXPECT_EQ(t->ModoOperacao(), 0);
    EXPECT_TRUE(t->Corrigido());
    EXPECT_TRUE(t->RefazResposta());
    EXPECT_TRUE(player.calls.contains("Check.mp3"));
    EXPECT_TRUE(player.calls.contains("CarregaAudioExercicio"));
    EXPECT_EQ(player.calls.last(), QString("RefreshObjetos"));
    EXPECT_FALSE(player.toolbar.value(2, true));
    EXPECT_TRUE(studentAnswer().boolValue("CertoErrado"));
    EXPECT_FALSE(studentAnswer().boolValue("Copiou"));
}

TEST_F(CheckFixture, PartlyRightPaintsErrorsThenRightSecondTryIsOrange)
{
    Tracejado* t = load({"It is [beautiful]."});
    GapBox* box = t->box(2);
    check(t, {"beautifal"});
    // One wrong letter of nine is under the limit of 2.7, so the try is partly right: 8 / 9 of 100
    // is about 88.9 percent, and 8 / 9 of the 10 points, about 8.89, is kept for the second try.
    EXPECT_NEAR(player.estado_.sngPercentItem, 800.f / 9, 0.01);
    EXPECT_NEAR(t->sngPontosReserva(), 10.f / 9 * 8, 0.001);
    EXPECT_EQ(t->ChanceCorrecao(), 2);
    EXPECT_TRUE(t->overwrite());
    ASSERT_EQ(player.written.size(), 1);
    EXPECT_EQ(player.written[0].correcao, QString("Wrong"));
    // The option handed over is the key in brackets, not the "beautifal" that was typed.
    EXPECT_EQ(player.written[0].opcao, QString("[beautiful]"));
    // The wrong letter shows as "#" in its error colour; the blink left the box open again.
    EXPECT_EQ(box->text(), QString("beautif#l"));
    // Character positions count from 0 here, so 7 is the "#" in "beautif#l". Colours hold red in
    // the lowest byte, which makes 0xFF pure red.
    EXPECT_EQ(box->charColor(7), 0x000000FFu);
    EXPECT_EQ(box->tag, QString("TemErro"));
    EXPECT_FALSE(box->locked());
    EXPECT_FALSE(box->isHidden());
    // The message names each kind of error found, in its colour.
    ASSERT_EQ(player.messages.size(), 1);
    EXPECT_EQ(player.messages[0].first, QString("Quase certo:\r\nLetra errada"));
    EXPECT_EQ(t->property("Message").toString(), QString("Quase certo:"));
    EXPECT_TRUE(player.messages[0].second.contains("\\red255\\green0\\blue0")) << player.messages[0].second.toStdString();

    check(t, {"beautiful"});
    EXPECT_EQ(box->textColor(), itemcolor::Orange);
    // The kept points have become the maximum, and the same figure must reach the student's row,
    // as the last line of this test checks.
    EXPECT_NEAR(t->PontuacaoMaxima(), 10.f / 9 * 8, 0.001);
    EXPECT_EQ(t->ResultadoCorrecao(), 1);
    ASSERT_EQ(player.checks.size(), 1);
    EXPECT_TRUE(std::get<3>(player.checks[0]));
    ASSERT_EQ(player.written.size(), 2);
    EXPECT_TRUE(player.written[1].parcial);
    EXPECT_NEAR(studentAnswer().doubleValue("PontosResposta"), 10.0 / 9 * 8, 0.001);
}

TEST_F(CheckFixture, WrongShowsTheKeyToCopyAndARightCopyEarnsThirtyPercent)
{
    Tracejado* t = load({"I [am] a student."});
    check(t, {"xy"});
    // Both letters are wrong, so nothing is partly right. The 30 percent is what a correct copy
    // can still earn: 3 of the 10 points.
    EXPECT_EQ(player.estado_.sngPercentItem, 30.f);
    EXPECT_EQ(t->ChanceCorrecao(), 3);
    EXPECT_EQ(player.estado_.strModoCorrecaoAtual, QString("BP"));     // the block is "NT": the question's kind
    EXPECT_EQ(t->PontuacaoMaxima(), 0.f);
    EXPECT_TRUE(t->property("CopiaResposta").toBool());
    EXPECT_TRUE(player.estado_.blnAguardaCopia);
    EXPECT_EQ(t->box(2)->text(), QString());
    EXPECT_FALSE(t->box(2)->locked());
    ASSERT_EQ(player.messages.size(), 1);
    // In the message the gap's brackets appear as "#" and "|" around the answer to be copied.
    EXPECT_EQ(player.messages[0].first, QString("Copie a resposta:\n|=> I #am| a student."));

    check(t, {"am"});
    EXPECT_EQ(t->box(2)->textColor(), itemcolor::Orange);
    EXPECT_EQ(t->PontuacaoMaxima(), 3.f);
    EXPECT_EQ(t->ResultadoCorrecao(), 1);
    ASSERT_EQ(player.written.size(), 2);
    EXPECT_EQ(player.written[1].correcao, QString("Right"));
    EXPECT_TRUE(player.written[1].parcial);
    // Tells a copied answer apart from one found by the student: a first-try success leaves this
    // field false.
    EXPECT_TRUE(studentAnswer().boolValue("Copiou"));
    EXPECT_EQ(studentAnswer().doubleValue("PontosResposta"), 3.0);
}

TEST_F(CheckFixture, WrongCopyEndsWithTheKeyRecorded)
{
    Tracejado* t = load({"I [am] a student."});
    // The option the student chose before, with a print link, its object and its page.
    const QStringList option = AnswerColumns + QStringList{"CodOpcao", "ConteudoOpcao", "StatusOpcao"};
    // The student's earlier choice is option 2 with a link to page 7, while the lesson's right
    // option is 1 with a link to page 8. The different numbers show which rows were removed and
    // which were brought in.
    insert(*app.bd.dbAluno, "Opcoes", option, AnswerKey + QVariantList{2, "I [is] a student.", -1});
    const QStringList link = AnswerColumns + QStringList{"CodOpcao", "CodPagina", "NomeObjeto", "IndiceObjeto"};
    insert(*app.bd.dbAluno, "OpcoesFornecemImpressao", link, AnswerKey + QVariantList{2, 7, "Texto", 1});
    insert(*app.bd.dbAluno, "ObjetosImpressao", {"CodPagina", "NomeObjeto", "IndiceObjeto"}, {7, "Texto", 1});
    insert(*app.bd.dbAluno, "Paginas", {"CodPagina"}, {7});
    insert(*app.bd.dbLivro, "OpcoesFornecemImpressao", link, AnswerKey + QVariantList{1, 8, "Texto", 2});
    // load() opened the tables before these rows existed, so they are opened again before the
    // check.
    AbreTabelasLivro(app);
    AbreTabelasAluno(app);

    check(t, {"xy"});
    // The first wrong answer asked for a copy, and this wrong copy uses up the last chance: the
    // key is shown in red and the box is locked.
    check(t, {"is"});
    EXPECT_EQ(t->ChanceCorrecao(), 0);
    EXPECT_EQ(t->ResultadoCorrecao(), 2);
    EXPECT_EQ(t->ModoOperacao(), 1);
    EXPECT_TRUE(t->Corrigido());
    EXPECT_EQ(t->box(2)->text(), QString("am"));
    EXPECT_EQ(t->box(2)->textColor(), itemcolor::Red);
    EXPECT_TRUE(t->box(2)->locked());
    ASSERT_EQ(player.checks.size(), 1);
    EXPECT_FALSE(std::get<0>(player.checks[0]));
    EXPECT_TRUE(player.calls.contains("Error.mp3"));
    EXPECT_EQ(studentAnswer().text("Gabarito"), QString("[am]"));

    // The old option went with its link, object and page; the lesson's right one came with its link.
    auto rows = [&](const QString& sql) { return app.bd.dbAluno->OpenDynaset(sql)->RecordCount(); };
    auto options = app.bd.dbAluno->OpenDynaset("SELECT * FROM Opcoes");
    ASSERT_EQ(options->RecordCount(), 1);
    EXPECT_EQ(options->intValue("CodOpcao"), 1);
    EXPECT_EQ(options->text("ConteudoOpcao"), QString("I [am] a student."));
    // The new object is not found here because the player's GravarObjetosImp just notes the call.
    // The table therefore shows the removal alone, and printObjects shows what was to be added.
    EXPECT_EQ(rows("SELECT * FROM ObjetosImpressao"), 0);
    EXPECT_EQ(rows("SELECT * FROM Paginas"), 0);
    auto links = app.bd.dbAluno->OpenDynaset("SELECT * FROM OpcoesFornecemImpressao");
    ASSERT_EQ(links->RecordCount(), 1);
    EXPECT_EQ(links->intValue("CodPagina"), 8);
    EXPECT_EQ(player.printObjects, (QList<std::tuple<qint16, QString, qint16>>{{8, "Texto", 2}}));
}

TEST_F(CheckFixture, TheClosestVersionIsChosen)
{
    Tracejado* t = load({"I [am] here.", "I [was] here."});
    check(t, {"was"});
    EXPECT_EQ(t->versaoEscolhida(), 2);
    // The sums are indexed by version number from 1. "was" has three letters against the two of
    // "am", so version 1 gets 999 and version 2, with 0, is chosen.
    EXPECT_EQ(t->somasErros()[1], 999);     // longer than that version's answer
    EXPECT_EQ(t->somasErros()[2], 0);
    EXPECT_EQ(player.estado_.sngPercentItem, 100.f);
    EXPECT_EQ(t->box(2)->textColor(), itemcolor::Green);
}

TEST_F(CheckFixture, CopyMessageListsEveryVersion)
{
    Tracejado* t = load({"I [am] here.", "I [was] here."});
    // Matches neither version, and with two versions loaded the plural message, number 193, is
    // used in place of number 192.
    check(t, {"xyz"});
    ASSERT_EQ(player.messages.size(), 1);
    EXPECT_EQ(player.messages[0].first,
              QString("Copie uma das respostas:\n|=> I #am| here.\n|=> I #was| here."));
    EXPECT_EQ(t->ChanceCorrecao(), 3);
}

TEST_F(CheckFixture, AnySlipInAWPSectionEndsTheItem)
{
    // Changed before load() opens the tables. The item itself still gets "PT" from AnswerKey, so
    // the outcome follows the section's row in the lesson and not the item's own property.
    app.bd.dbLivro->Execute("UPDATE Secoes SET TipoSecao = 'WP'");
    Tracejado* t = load({"I [am] a student."});
    check(t, {"an"});
    EXPECT_EQ(player.estado_.sngPercentItem, 0.f);
    // No chance remains and no copy is asked for, unlike in a "PT" section, where the same slip
    // would lead to the copy step.
    EXPECT_EQ(t->ChanceCorrecao(), 0);
    EXPECT_EQ(t->ResultadoCorrecao(), 2);
    EXPECT_TRUE(player.messages.isEmpty());
    EXPECT_FALSE(player.calls.contains("CarregaAudioExercicio"));
}

TEST_F(CheckFixture, ErrorKindsAreReadOncePerScreenAndAgainOnTheNext)
{
    // The last argument is the screen's number. The table contents are kept for as long as it
    // stays the same, so a change to the tables needs a new number to be seen.
    const ErrorKinds& kinds = errorKindsOfScreen(app.bd.dbMensagens, "POR", 1);
    EXPECT_FALSE(kinds.cor(0));                                   // colour 7: no colour
    EXPECT_EQ(kinds.cor(1), 0x0000FFu);
    EXPECT_EQ(kinds.cor(4), 0u);                                  // a colour Cores lacks: black
    // The black returned for kind 4 is a fallback, and this is how a caller can tell it from a
    // black that Cores really holds.
    EXPECT_FALSE(kinds.corDaTabela(4));
    EXPECT_FALSE(kinds.exists(5));
    EXPECT_EQ(kinds.descricao(2), "Letra faltando");

    // A change to the tables shows on the next screen.
    app.bd.dbMensagens->Execute("UPDATE Cores SET Red = 0, Blue = 255 WHERE CodigoCor = 1");
    app.bd.dbMensagens->Execute("INSERT INTO TipoErro (CodTipoErro, Idioma, CodigoCor, Descricao) "
                                "VALUES (5, 'POR', 2, 'Acento')");
    const ErrorKinds& next = errorKindsOfScreen(app.bd.dbMensagens, "POR", 2);
    // Blue is now 255 and red 0. As blue sits in the highest byte, the value turns from 0x0000FF
    // into 0xFF0000.
    EXPECT_EQ(next.cor(1), 0xFF0000u);
    EXPECT_EQ(next.descricao(5), "Acento");
    EXPECT_EQ(next.cor(5), 0xFF00FFu);
    // Another language is read at once.
    EXPECT_FALSE(errorKindsOfScreen(app.bd.dbMensagens, "ING", 2).exists(1));
}
