// Typed answers on real answer boxes and real lesson, student and message databases: the
// character error analysis, the choice of the nearest right option, the right, partly right
// and wrong outcomes with their tries, marks, messages and recordings, answers over several
// boxes, and the key shown when the student leaves.
#include "correction/CorrecaoFixture.h"

#include "core/MessageDatabaseFormat.h"
#include "core/ModMsg.h"
#include "core/TableFormat.h"
#include "items/ConteudoResposta.h"
#include "widgets/Rtf.h"

#include <QTextEdit>
#include <QTextCursor>
#include <QTextDocument>

using namespace pel;
using namespace pel::test;

namespace {

// The player's routines the typed-answer correction uses, logged.
class EscritaPlayer : public CorrecaoPlayer {
public:
    // The overrides append in call order and nothing here empties the lists, so a test that wants
    // only the messages of a later try must clear the list itself first.
    QStringList played, messages, checks, calls;
    QStringList formatted; // the formatted form of each explanation, read back as plain text
    // The pauses the corrector asks for, in order. TimeInterval records them and returns at once,
    // so tests can compare the timing without waiting for it.
    QList<float> waits;
    // Holds the last state given to a button. A button that was not touched has no entry, so a
    // reader must pass the default that would make its own check fail.
    QMap<int, bool> toolbar;

    // Keeps what follows the last backslash: "C:\SISTEMA\Check.mp3" is logged as "Check.mp3".
    // Nothing is played.
    void TocaAudio(const QString& path) override { played << path.section('\\', -1); }
    void setToolbarButtonEnabled(int b, bool on) override { toolbar[b] = on; }
    void TimeInterval(float seconds) override { waits << seconds; }
    void MostraMensagem(const QString& texto, int tipo, int fonte, int catalogo, bool modal) override
    {
        messages << texto;
    }
    // Adds the plain text to `messages` and the RTF, read back through a document, to `formatted`.
    // The two lists match entry by entry only while no message comes through MostraMensagem, which
    // adds to `messages` alone.
    void MostraMensagemFormatada(const QString& texto, const QString& rtf, int, int, int, bool) override
    {
        messages << texto;
        QTextDocument doc;
        rtf::read(rtf, doc);
        formatted << doc.toPlainText();
    }
    // Logs right or wrong as 1 or 0, then the box index, the maximum and the points: "1 1 100 80"
    // is a right answer in box 1 with 80 out of 100.
    void ColocaCheck(bool acerto, const QString& array, int indice, float maximo, float pontos, bool) override
    {
        checks << QStringLiteral("%1 %2 %3 %4").arg(acerto).arg(indice).arg(maximo).arg(pontos);
    }
    void ContaRespostas() override { calls << "ContaRespostas"; }
    void RiscaPalavraBM(qint16, qint16, const QString&, qint16, qint16, qint16, qint16 R, bool risca) override
    {
        calls << QStringLiteral("RiscaPalavraBM %1").arg(R);
    }
    void MudaCorConteudoResposta(int indice, bool inverso) override { calls << "MudaCor"; }
};

// The shared recorder, logging also the key replacement, the partial flag and the points.
class EscritaCorrecao : public RecordingCorrecao {
public:
    using RecordingCorrecao::RecordingCorrecao;
    // Entries read outcome:key:replace:partial:points, so "Right:basketball:0:1:8" is a right
    // answer, no replacement, partly right, 8 points. Tests cut them at the colons, so a key that
    // contains a colon would shift the later fields.
    QStringList log;

    // The entry is taken before the base call, so it holds the points as the corrector left them,
    // whatever recording does to them afterwards. The copied flag is not in the entry; tests read
    // it from the Copiou column.
    void WriteDatabase(const QString& c, const QString& opcao, bool replace, bool copiou, bool parcial) override
    {
        // Six significant digits hide the float's rounding: 2.4f is logged as 2.4, not as
        // 2.4000000954.
        log << QStringLiteral("%1:%2:%3:%4:%5")
                   .arg(c, opcao)
                   .arg(replace)
                   .arg(parcial)
                   .arg(QString::number(host_.estado().PontosResposta, 'g', 6));
        RecordingCorrecao::WriteDatabase(c, opcao, replace, copiou, parcial);
    }
};

// Boxes are built over one exercise of one lesson. The tests call section(), exercise() and
// open(), then box() for each box, then check() for each try, and compare the logs, the box, the
// status table and the student's row.
class EscritaFixture : public CorrecaoFixtureBase<EscritaPlayer, EscritaCorrecao> {
protected:
    void SetUp() override
    {
        CorrecaoFixtureBase::SetUp();
        // The array is registered under the same name that box() writes as NomeObjeto in the
        // lesson rows.
        host.arrays["ConteudoResposta"] = &cr;
        // Stand for the system sounds under the folder that PathSomSistema gives in Windows form.
        // TocaAudio is overridden, so their content is not played.
        tmp.write("c/SISTEMA/Check.mp3", "ID3");
        tmp.write("c/SISTEMA/Error.mp3", "ID3");
        app.geral.PathSomSistema = QStringLiteral("C:\\SISTEMA\\");
        app.geral.strFormAtivo = QStringLiteral("FrmExercicios");
        app.geral.strIdioma = QStringLiteral("ING");
        app.geral.strIdiomaLivro = QStringLiteral("ING");
        // Stored in lower case, while the name marker test types "Ana Maria" and finds the key
        // recorded with those capitals.
        app.geral.strNomeAluno = QStringLiteral("ana maria");

        app.bd.dbMensagens = db::Database::create(tmp.file("BancoMsg.Mdb"));
        db::Database& m = *app.bd.dbMensagens;
        createTables(m, messageDatabaseFormat());
        // 139 opens the explanation of a partly right answer, 192 the key when there is one right
        // option, 193 the list when there are several, and 198 refuses the first check of a key
        // with several lines.
        const std::pair<int, const char*> mensagens[] = {
            {139, "Almost right!"}, {192, "Not quite. Type it:"}, {193, "Not quite. Type one:"},
            {198, "Several lines."}};
        for (const auto& [n, t] : mensagens)
            m.Execute("INSERT INTO MsgSistema (CodigoMsg, DescricaoMsg, IdiomaMsg) VALUES (?, ?, 'ING')", {n, t});
        // Kind 6 has no colour row: its line keeps the default colour.
        const std::tuple<int, int, const char*> tipos[] = {{0, 7, "No error"},    {1, 1, "Wrong letter"},
                                                           {2, 2, "Missing letter"}, {4, 3, "Capital letter"},
                                                           {5, 4, "Accent"},       {6, 9, "Punctuation"}};
        for (const auto& [c, cor, t] : tipos)
            m.Execute("INSERT INTO TipoErro (CodTipoErro, Idioma, CodigoCor, Descricao) VALUES (?, 'ING', ?, ?)",
                      {c, cor, t});
        // TipoErro.CodigoCor leads to these rows: a wrong letter (code 1) has colour 1, pure red,
        // and a capital letter (code 4) has colour 3. Colours 7 and 9, named by codes 0 and 6,
        // have no row.
        const std::tuple<int, int, int, int> cores[] = {{1, 255, 0, 0}, {2, 255, 0, 255}, {3, 128, 0, 128},
                                                        {4, 255, 128, 0}};
        for (const auto& [c, r, g, b] : cores)
            m.Execute("INSERT INTO Cores (CodigoCor, Red, Green, Blue) VALUES (?, ?, ?, ?)", {c, r, g, b});
        AbreCatalogo(app.msg, m, "ING", "ING");
    }

    // One answer (exercise 1, answer r) typed into box `indice`, with its right options and
    // the box's screen rows.
    ConteudoResposta* box(int indice, int r, const QStringList& certas, float pontos = 10,
                          const QString& modo = "EL")
    {
        // An answer spread over several boxes gets its rows once. For its second box `certas` is
        // ignored, so callers may pass an empty list there.
        if (!answers.contains(r)) {
            answers << r;
            answer(1, r, pontos);
            int o = 1;
            for (const QString& t : certas)
                option(1, r, o++, t, true);
            // The wrong option takes the number after the last right one: with two right options
            // it is option 3.
            option(1, r, o, QStringLiteral("wrong option"), false);
        }
        // One row is added per box, so two boxes with the same `r` become two objects filled by
        // one answer.
        lesson("INSERT INTO RespostasPreenchemObjetos (CodLicao, CodSecao, TipoSecao, CodQuestao, CodBloco, "
               "CodExercicio, CodResposta, CodTela, NomeObjeto, IndiceObjeto) "
               "VALUES (1, 1, ?, 1, 1, 1, ?, 1, 'ConteudoResposta', ?)",
               {tipoSecao, r, indice});
        lesson("INSERT INTO Objetos (CodTela, NomeObjeto, IndiceObjeto, OrdemTabulacao, Acerto) "
               "VALUES (1, 'ConteudoResposta', ?, ?, -1)",
               {indice, indice});
        ConteudoResposta* c = cr.Load(indice);
        key(c, 1, r, modo);
        c->setPontuacaoMaxima(pontos);
        // Leaves room for marked text longer than the key. The test of the length limit lowers it
        // to 4.
        c->setMaxLength(40);
        c->setTemCheck(true);
        c->setModoOperacao(2);
        c->show();
        return c;
    }
    // Adds the exercise that the answers of box() belong to. It uses tipoSecao, so the tests call
    // section() before it.
    void exercise()
    {
        lesson("INSERT INTO Exercicios (CodLicao, CodSecao, TipoSecao, CodQuestao, CodBloco, CodExercicio) "
               "VALUES (1, 1, ?, 1, 1, 1)",
               {tipoSecao});
    }
    // The box is filled, but CorrigeRespostas is not told which one to judge. When an earlier box
    // is still open after its try, the test must empty it first, or the check may not reach this
    // one.
    void check(ConteudoResposta* c, const QString& typed)
    {
        c->setText(typed);
        correcao.CorrigeRespostas();
    }
    // Rows stand for boxes. Column 1 is "1" after a partly right try, "0" once the key has been
    // shown, and empty after a right first try; column 2 holds the typed text, 3 the key and 8 the
    // points kept.
    QString status(int col, int row) { return player.estado().vetStatusCorrecao[col][row]; }
    // The column name is put into the SQL text because a name cannot be a bound parameter. With no
    // row the result is an invalid QVariant whose toBool() is false, so EXPECT_FALSE alone does
    // not prove that a row was written.
    QVariant studentAnswer(int r, const char* field)
    {
        auto rs = app.bd.dbAluno->OpenDynaset(
            QStringLiteral("SELECT %1 FROM Respostas WHERE CodResposta = ?").arg(field), {r});
        return rs->RecordCount() ? rs->value(field) : QVariant();
    }
    // The colour of the box's character at position c (1-based).
    quint32 colourAt(ConteudoResposta* c, int pos)
    {
        QTextCursor cursor(c->lacuna()->document());
        // A cursor without a selection reports the format of the character before it, so position
        // 5 gives the fifth character and no shift from the 1-based count is needed.
        cursor.setPosition(pos);
        const QColor q = cursor.charFormat().foreground().color();
        // Red is the lowest byte, so red (255, 0, 0) becomes 0x0000FF and not 0xFF0000.
        return quint32(q.red()) | quint32(q.green()) << 8 | quint32(q.blue()) << 16;
    }

    // The answers whose lesson rows box() has already written.
    QList<int> answers;
    ControlArray<ConteudoResposta> cr{QStringLiteral("ConteudoResposta"), &host};
};

// ---- The character error analysis -----------------------------------------------------------

struct AnaliseCase {
    // `marked` is the aligned text with "#" where a character is wrong, missing or extra. A letter
    // that differs only in case stays as typed.
    const char* typed;
    const char* key;
    const char* marked;
    int errors;
    QMap<int, int> codes; // error positions and their codes
    // Expected true for a gap filled by a small omission, such as "hose" for "house". The rows for
    // "h" and "o" expect false although most of the key is missing.
    bool omissao = false;
    bool dobrada = false;
};

class Analise : public EscritaFixture, public ::testing::WithParamInterface<AnaliseCase> {};

// In "hose" the gap is filled at position 3, which gives "ho#se" and one error; in "huose" the
// swapped letters count as two. A full stop missing at the end gets code 6, while a blank missing
// inside gets code 1. "h" leaves four errors marked but not classified, and "o" gives no marked
// text at all and as many errors as the key has letters.
INSTANTIATE_TEST_SUITE_P(
    Kinds, Analise,
    ::testing::Values(AnaliseCase{"house", "house", "house", 0, {}},
                      AnaliseCase{"hause", "house", "h#use", 1, {{2, 1}}},
                      AnaliseCase{"hose", "house", "ho#se", 1, {{3, 1}}, true},
                      AnaliseCase{"housse", "house", "hous#e", 1, {{5, 1}}, false, true},
                      AnaliseCase{"huose", "house", "h##se", 2, {{2, 1}, {3, 1}}},
                      AnaliseCase{"House", "house", "House", 1, {{1, 4}}},
                      AnaliseCase{"I am fine", "I am fine.", "I am fine#", 1, {{10, 6}}, true},
                      AnaliseCase{"I amfine", "I am fine", "I am#fine", 1, {{5, 1}}, true},
                      AnaliseCase{"h", "house", "h####", 4, {}},
                      AnaliseCase{"o", "house", "", 5, {}},
                      AnaliseCase{"espanol", "espa\u00F1ol", "espa#ol", 1, {{5, 1}}}));

TEST_P(Analise, MarksCountsAndClassifiesEachError)
{
    const AnaliseCase& c = GetParam();
    EstadoCorrecao& s = player.st;
    // Leftovers are cleared: of any earlier writer, and of an earlier run longer than this one
    // and with errors of its own.
    s.vetCaracteresAlinhados[700] = "x";
    s.strRespostaDigitada = "Thee basketbal is ovr there, far away";
    s.RespGab = "the basketball is over there, far away";
    s.TamRespGab = int(s.RespGab.size());
    // The first argument is 0 because this test has no box. The test of the length limit passes
    // the index of its box instead.
    correcao.ErrorsHandler(0, qint16(s.strRespostaDigitada.size()), qint16(s.TamRespGab), 0);
    s.strRespostaDigitada = QString::fromUtf8(c.typed);
    s.RespGab = QString::fromUtf8(c.key);
    s.TamRespGab = int(s.RespGab.size());

    const qint16 n = correcao.ErrorsHandler(0, qint16(s.strRespostaDigitada.size()), qint16(s.TamRespGab), 0);
    EXPECT_EQ(n, c.errors);
    QString marked;
    // The whole table is joined, not just the length of the answer, so a cell left from the
    // earlier run would lengthen the text and fail the comparison.
    for (int p = 1; p <= kPosicoesAlinhadas; ++p)
        marked += s.vetCaracteresAlinhados[p];
    EXPECT_EQ(marked, QString::fromUtf8(c.marked));
    QMap<int, int> codes;
    // Cells with code 0 are left out, so an empty map means that no position was classified and
    // that the codes of the earlier run are gone.
    for (int p = 1; p <= kPosicoesAlinhadas; ++p)
        if (correcao.codigosErro()[p] != 0)
            codes[p] = correcao.codigosErro()[p];
    EXPECT_EQ(codes, c.codes);
    EXPECT_EQ(correcao.omissao(), c.omissao);
    EXPECT_EQ(correcao.letraDobrada(), c.dobrada);
}

TEST_F(EscritaFixture, CharacterPairsGetTheirErrorCode)
{
    player.st.RespGab = "key";
    player.st.strRespostaDigitada = "key";
    struct {
        const char* text;
        const char* find;
        bool omission;
        int code;
    } cases[] = {{"a", "\u00E1", false, 5}, {"A", "\u00E1", false, 5}, {"n", "\u00F1", false, 5},
                 {"n", "\u00D1", false, 1}, {"g", "\u00E7", false, 5}, {" ", " ", false, 1},
                 {"", "?", false, 6},       {"", "x", false, 2},       {"", "?", true, 6},
                 {"", "x", true, 2},        {"H", "h", false, 4},      {"#", "b", false, 1}};
    for (const auto& c : cases)
        EXPECT_EQ(correcao.ComparaCaractere(QString::fromUtf8(c.text), QString::fromUtf8(c.find), c.omission), c.code)
            << c.text << " / " << c.find;
    // Past the end of a key shorter than the answer, any position is another character.
    player.st.strRespostaDigitada = "keys?";
    // The same pair gave 6, punctuation, in the table above. Only the longer typed text changes it
    // to 1.
    EXPECT_EQ(correcao.ComparaCaractere("", "?", false), 1);
}

TEST_F(EscritaFixture, MarkedTextThatOutgrowsTheBoxRaisesItsMaxLength)
{
    section("EX");
    open();
    ConteudoResposta* c = box(1, 1, {"house"});
    // "hose" just fits in 4 characters, but its marked form "ho#se" needs 5.
    c->setMaxLength(4);
    // ErrorsHandler is called directly, so the test sets the current control, both texts and the
    // key's length itself.
    player.st.objControleAtual = &cr;
    player.st.strRespostaDigitada = "hose";
    player.st.RespGab = "house";
    player.st.TamRespGab = 5;
    correcao.ErrorsHandler(1, 4, 5, 0);
    EXPECT_EQ(c->MaxLength(), 5);
}

// ---- One box: outcomes by try ----------------------------------------------------------------

TEST_F(EscritaFixture, RightFirstTryClosesTheBoxWithFullPointsAndTheRightMark)
{
    section("EX");
    exercise();
    open();
    ConteudoResposta* c = box(1, 1, {"basketball"});
    check(c, "basketball");

    EXPECT_EQ(correcao.log, QStringList{"Right:basketball:0:0:10"});
    EXPECT_TRUE(c->Corrigido());
    // The results in these tests are 0 for right without help, 1 for right after an earlier failed
    // try, and 2 for closed as wrong.
    EXPECT_EQ(c->ResultadoCorrecao(), 0);
    EXPECT_EQ(c->Text(), "basketball");
    // The mark is given in percent of the answer's maximum, so 10 of 10 points is 100.
    EXPECT_EQ(player.checks, QStringList{"1 1 100 100"});
    EXPECT_EQ(player.played, QStringList{"Check.mp3"});
    EXPECT_FALSE(studentAnswer(1, "AcertoParcial").toBool());
    EXPECT_EQ(player.percents, QList<float>{100});
    EXPECT_TRUE(status(1, 1).isEmpty());
    EXPECT_TRUE(player.st.blnFimEL);
    EXPECT_FALSE(player.st.blnCorrigindo());
}

TEST_F(EscritaFixture, PartlyRightFirstTryMarksColoursAndExplainsThenASecondTryCloses)
{
    section("EX");
    exercise();
    open();
    ConteudoResposta* c = box(1, 1, {"basketball"});
    // Differs from the key at position 5 ("i" for "e") and position 9 ("a" for "l").
    check(c, "baskitbaal");

    // Two of ten characters wrong: within 30 %, 8 points of 10 kept for the second try.
    EXPECT_EQ(correcao.log, QStringList{"Wrong:basketball:0:0:8"});
    EXPECT_EQ(c->Text(), "bask#tba#l");
    for (int p = 1; p <= 10; ++p) // only the wrong letters, each alone in its run of codes
        EXPECT_EQ(colourAt(c, p) == 0x0000FFu, p == 5 || p == 9) << p;
    EXPECT_EQ(player.waits, (QList<float>{0.1f, 0.2f, 0.2f, 0.2f, 0.2f, 0.2f, 0.2f}));
    // Both errors are of the same kind, so its description appears once.
    EXPECT_EQ(player.messages, QStringList{"Almost right!\nWrong letter"});
    EXPECT_EQ(status(1, 1), "1");
    EXPECT_EQ(status(8, 1), "8");
    EXPECT_FLOAT_EQ(player.st.sngPercentItem, 80);
    EXPECT_FALSE(c->Corrigido());
    EXPECT_TRUE(c->Overwrite());
    EXPECT_FALSE(c->Locked());

    check(c, "basketball");
    // The second try is right but keeps the 8 points set by the first one and carries the partial
    // flag; it does not go back to 10.
    EXPECT_EQ(correcao.log.last(), "Right:basketball:0:1:8");
    EXPECT_EQ(c->ResultadoCorrecao(), 1);
    EXPECT_EQ(player.checks.last(), "1 1 100 80");
    EXPECT_TRUE(studentAnswer(1, "AcertoParcial").toBool());
    // The key was not shown between the tries, so the answer does not count as copied.
    EXPECT_FALSE(studentAnswer(1, "Copiou").toBool());
}

// The formatted explanation says what its text says, when it lists other kinds than the last one
// and when it lists the same ones again.
TEST_F(EscritaFixture, EachExplanationIsFormattedFromItsOwnErrorKinds)
{
    section("EX");
    exercise();
    open();
    // Each box left empty after its try, so that the next check takes the next box.
    for (const auto& [r, key, typed] : {std::tuple{1, "basketball", "baskitbaal"},
                                        std::tuple{2, "volleyball", "Vollyball"},
                                        std::tuple{3, "handball", "hendball"}}) {
        ConteudoResposta* c = box(r, r, {key});
        check(c, typed);
        c->setText("");
    }
    ASSERT_EQ(player.messages.size(), 3);
    EXPECT_EQ(player.messages[0], "Almost right!\nWrong letter");
    // "Vollyball" has a capital at position 1 and lacks the "e" at position 5. The capital is
    // listed first although its code, 4, is the higher one, and the missing inner letter is
    // described as a wrong letter.
    EXPECT_EQ(player.messages[1], "Almost right!\nCapital letter\nWrong letter");
    // The first list of kinds comes back after a different one, so text kept from the second box
    // would show here.
    EXPECT_EQ(player.messages[2], player.messages[0]);
    EXPECT_EQ(player.formatted, player.messages);
}

TEST_F(EscritaFixture, SecondTryStillCloseGivesThirtyPercentAndTheKeyToCopy)
{
    section("EX");
    exercise();
    open();
    ConteudoResposta* c = box(1, 1, {"basketball"});
    check(c, "baskitbaal");
    // Drops the explanation of the first try, so that the comparison below sees the second message
    // alone.
    player.messages.clear();
    check(c, "basketbaal");

    // One wrong letter in ten would still be close on a first try, but the second try falls to 30
    // % of the 10 points.
    EXPECT_EQ(correcao.log.last(), "Wrong:basketball:0:0:3");
    EXPECT_EQ(player.messages, QStringList{"Not quite. Type it:\n=> #basketball"});
    EXPECT_EQ(status(1, 1), "0");
    EXPECT_TRUE(c->CopiaResposta());
    EXPECT_FLOAT_EQ(player.st.sngPercentItem, 30);

    check(c, "basketball");
    // Copying the shown key correctly closes the box as right in part and keeps the 3 points.
    EXPECT_EQ(correcao.log.last(), "Right:basketball:0:1:3");
    EXPECT_EQ(c->ResultadoCorrecao(), 1);
    EXPECT_TRUE(studentAnswer(1, "AcertoParcial").toBool());
    EXPECT_TRUE(studentAnswer(1, "Copiou").toBool());
    EXPECT_FALSE(c->CopiaResposta());
}

TEST_F(EscritaFixture, WrongFirstTryShowsTheKeyAndAWrongCopyClosesTheBoxWithTheKey)
{
    section("EX");
    exercise();
    open();
    ConteudoResposta* c = box(1, 1, {"basketball"});
    // Stays unanswered. It is there so that the end of the test can check that closing box 1
    // enables the next one.
    box(2, 2, {"net"});
    check(c, "footbasket");

    // Far off: 30 % of the points are recorded with the try, and the box waits for the copy.
    EXPECT_EQ(correcao.log, QStringList{"Wrong:basketball:0:0:3"});
    EXPECT_EQ(player.messages, QStringList{"Not quite. Type it:\n=> #basketball"});
    EXPECT_EQ(c->Text(), "");
    EXPECT_FALSE(c->Corrigido());
    EXPECT_TRUE(c->CopiaResposta());
    EXPECT_EQ(status(1, 1), "0");
    EXPECT_EQ(status(2, 1), "footbasket");
    EXPECT_EQ(status(3, 1), "basketball");
    EXPECT_TRUE(player.st.blnMostrouGabarito);
    EXPECT_EQ(player.st.Action, "Type");
    // The default is true, so the check fails if button 3 was not switched off.
    EXPECT_FALSE(player.toolbar.value(3, true));

    // One missing letter would be partly right on a first try, but the box is waiting for a copy
    // of the key, and a copy has to be exact.
    check(c, "basketbal");
    // A copy with an error: the key is put into the box, locked, and recorded as copied.
    EXPECT_EQ(correcao.log.last(), "Wrong:basketball:0:0:0");
    EXPECT_EQ(c->Text(), "basketball");
    EXPECT_TRUE(c->Locked());
    EXPECT_EQ(c->ResultadoCorrecao(), 2);
    EXPECT_TRUE(c->Corrigido());
    EXPECT_EQ(c->BackColor(), 0xFFFFFFu);
    EXPECT_EQ(player.checks.last(), "0 1 0 0");
    EXPECT_EQ(player.played.last(), "Error.mp3");
    EXPECT_TRUE(studentAnswer(1, "Copiou").toBool());
    // The other box of the screen opens.
    EXPECT_TRUE(getMember(cr.element(2), "Enabled").toBool());
}

struct SecaoCase {
    const char* tipo;
    const char* typed;
    // The first four fields of the log entry; the points are left out.
    const char* recorded;
    int resultado;
    const char* shown;
};
class UmaChance : public EscritaFixture, public ::testing::WithParamInterface<SecaoCase> {};

// "WP": any error at the first try is final; "PS": the first check is the last try.
INSTANTIATE_TEST_SUITE_P(Sections, UmaChance,
                         ::testing::Values(SecaoCase{"WP", "basketbal", "Wrong:basketball:0:0", 2, "basketball"},
                                           SecaoCase{"PS", "basketbal", "Wrong:basketball:0:0", 2, "basketball"},
                                           SecaoCase{"PS", "basketball", "Right:basketball:0:0", 0, "basketball"}));

TEST_P(UmaChance, FirstTryIsTheLast)
{
    const SecaoCase& p = GetParam();
    section(p.tipo);
    exercise();
    open();
    ConteudoResposta* c = box(1, 1, {"basketball"});
    check(c, p.typed);
    // A single entry shows that the answer was recorded once, with no try left open behind it.
    ASSERT_EQ(correcao.log.size(), 1);
    EXPECT_EQ(correcao.log[0].section(':', 0, 3), p.recorded);
    EXPECT_EQ(c->ResultadoCorrecao(), p.resultado);
    EXPECT_EQ(c->Text(), p.shown);
    EXPECT_TRUE(c->Corrigido());
    // In these sections the box closes without an explanation and without a request to copy the
    // key.
    EXPECT_TRUE(player.messages.isEmpty());
}

struct AlternativaCase {
    const char* typed;
    const char* recorded;
};
class Alternativas : public EscritaFixture, public ::testing::WithParamInterface<AlternativaCase> {};

INSTANTIATE_TEST_SUITE_P(Nearest, Alternativas,
                         ::testing::Values(
                             // Exact on the first: taken at once.
                             AlternativaCase{"teacher", "Right:teacher"},
                             // One error against the second, three against the first.
                             AlternativaCase{"the teachr", "Wrong:the teacher"}));

TEST_P(Alternativas, TheNearestRightOptionIsTheKey)
{
    section("EX");
    exercise();
    open();
    ConteudoResposta* c = box(1, 1, {"teacher", "the teacher"});
    check(c, GetParam().typed);
    // value(0) gives an empty string when nothing was logged, so the test then fails on the
    // comparison and does not read past the list.
    EXPECT_EQ(correcao.log.value(0).section(':', 0, 1), GetParam().recorded);
}

TEST_F(EscritaFixture, WrongFirstTryWithTwoRightOptionsListsBoth)
{
    section("EX");
    exercise();
    open();
    ConteudoResposta* c = box(1, 1, {"teacher", "the teacher"});
    check(c, "xyzxyzq");
    // The second option starts on a line of its own with "|" before its arrow.
    EXPECT_EQ(player.messages, QStringList{"Not quite. Type one:\n=> #teacher\n|=> #the teacher"});
    EXPECT_EQ(status(1, 1), "0");
}

TEST_F(EscritaFixture, TiesGoToTheLaterOption)
{
    section("EX");
    exercise();
    open();
    ConteudoResposta* c = box(1, 1, {"cat", "cut"});
    // One letter away from both "cat" and "cut", so the number of errors cannot decide between
    // them.
    check(c, "cot");
    EXPECT_EQ(correcao.log.value(0).section(':', 0, 1), "Wrong:cut");
}

TEST_F(EscritaFixture, TheNameMarkerBecomesTheStudentsName)
{
    section("EX");
    exercise();
    open();
    // The marker is matched with its four blanks on each side. The log below shows the key with
    // the marker already replaced.
    ConteudoResposta* c = box(1, 1, {"My name is <    nome    >."});
    check(c, "My name is Ana Maria.");
    EXPECT_EQ(correcao.log, QStringList{"Right:My name is Ana Maria.:0:0:10"});
    EXPECT_EQ(c->ResultadoCorrecao(), 0);
}

TEST_F(EscritaFixture, TrailingLineBreaksAreNotPartOfTheAnswer)
{
    section("EX");
    exercise();
    open();
    ConteudoResposta* c = box(1, 1, {"house"});
    // The break is removed before judging; otherwise it would count as extra characters and the
    // answer would not be right.
    check(c, "house\r\n");
    EXPECT_EQ(c->ResultadoCorrecao(), 0);
    EXPECT_EQ(player.st.strRespostaDigitada, "house");
}

TEST_F(EscritaFixture, AKeyOfSeveralLinesWaitsForEnterOrTheCheckButton)
{
    section("EX");
    exercise();
    open();
    ConteudoResposta* c = box(1, 1, {"one\r\ntwo"});
    // The first check only shows the message: nothing is recorded, the status table stays empty
    // and the box stays open.
    check(c, "one two");
    EXPECT_EQ(player.messages, QStringList{"Several lines."});
    EXPECT_TRUE(correcao.log.isEmpty());
    EXPECT_TRUE(status(1, 1).isEmpty());
    EXPECT_FALSE(c->Corrigido());

    // The refusal set blnEnter: the next check judges.
    correcao.CorrigeRespostas();
    // Checks that the second call records the answer, not how it was judged.
    EXPECT_EQ(correcao.log.size(), 1);
}

TEST_F(EscritaFixture, AnotherBoxOrScreenStartsTheStatusTableAfresh)
{
    section("EX");
    exercise();
    open();
    ConteudoResposta* a = box(1, 1, {"basketball"});
    ConteudoResposta* b = box(2, 2, {"football"});
    check(a, "baskitbaal");
    ASSERT_EQ(status(1, 1), "1");
    // Empties the first box, still open after its partly right try, so that the next check judges
    // the second one.
    a->setText("");
    check(b, "football");
    // A right answer leaves column 1 empty, so a "1" here could only come from the first box.
    EXPECT_TRUE(status(1, 1).isEmpty());
}

// ---- Several boxes ---------------------------------------------------------------------------

class VariasLacunas : public EscritaFixture {
protected:
    void SetUp() override
    {
        EscritaFixture::SetUp();
        section("EX");
        exercise();
        open();
        // "___" in the key separates the parts of the boxes: "went" belongs to the first and
        // "home" to the second.
        first = box(1, 1, {"went___home"}, 8, "BM");
        // Shares answer 1, whose options were written with the first box, so its list of right
        // options is empty.
        second = box(2, 1, {}, 8, "BM");
    }
    ConteudoResposta* first = nullptr;
    ConteudoResposta* second = nullptr;
};

TEST_F(VariasLacunas, RightAtOnceClosesEveryBoxWithItsText)
{
    first->setText("went");
    check(second, "home");
    EXPECT_EQ(correcao.log, QStringList{"Right:went___home:0:0:8"});
    EXPECT_EQ(first->Text(), "went");
    EXPECT_EQ(second->Text(), "home");
    EXPECT_EQ(first->ResultadoCorrecao(), 0);
    EXPECT_EQ(second->ResultadoCorrecao(), 0);
    // The word is struck out once for answer 1, not once for each of its boxes.
    EXPECT_EQ(player.calls.filter("RiscaPalavraBM"), QStringList{"RiscaPalavraBM 1"});
}

TEST_F(VariasLacunas, OneErrorIsPartlyRightOverTheWholeKey)
{
    first->setText("wnt");
    check(second, "home");
    // Joined key of 8 characters, one error: 7 of 8 points, 87.5 %.
    EXPECT_EQ(correcao.log, QStringList{"Wrong:went___home:0:0:7"});
    EXPECT_FLOAT_EQ(player.st.sngPercentItem, 87.5f);
    EXPECT_EQ(first->Text(), "w#nt");
    EXPECT_EQ(second->Text(), "home");
    EXPECT_EQ(colourAt(first, 2), 0x0000FFu);
    // Both rows get the outcome of the whole answer, although only the first box holds an error.
    EXPECT_EQ(status(1, 1), "1");
    EXPECT_EQ(status(1, 2), "1");
    EXPECT_EQ(player.messages, QStringList{"Almost right!\nWrong letter"});
}

TEST_F(VariasLacunas, ABoxAfterTheSeveralBoxesIsExplainedByItsOwnKinds)
{
    ConteudoResposta* antes = box(3, 2, {"football"});
    // A capital and a missing letter: two kinds, against the single kind of the two-box answer
    // that follows.
    check(antes, "Footbal");
    antes->setText("");
    first->setText("wnt");
    check(second, "home");
    first->setText("");
    second->setText("");
    // Has the same two kinds as "Footbal", so its message must equal the first one and not the one
    // between them.
    check(box(4, 3, {"handball"}), "Handbal");
    ASSERT_EQ(player.messages.size(), 3);
    EXPECT_EQ(player.messages[1], "Almost right!\nWrong letter");
    EXPECT_EQ(player.messages[2], player.messages[0]);
    EXPECT_EQ(player.formatted, player.messages);
}

TEST_F(VariasLacunas, AnEmptyBoxStopsTheCorrectionQuietly)
{
    // A blank is no answer either.
    second->setText(" ");
    check(first, "went");
    EXPECT_TRUE(correcao.log.isEmpty());
    EXPECT_EQ(first->Text(), "went");
    EXPECT_FALSE(first->Corrigido());
    EXPECT_TRUE(status(1, 1).isEmpty());
}

TEST_F(VariasLacunas, FarOffBlinksEveryBoxEmptiesThemAndShowsTheKeyThenACopyCloses)
{
    first->setText("xyzq");
    check(second, "qqqq");
    // 30 % of the 8 points is 2.4.
    EXPECT_EQ(correcao.log, QStringList{"Wrong:went___home:0:0:2.4"});
    // The separator "___" of the key is shown to the student as "...".
    EXPECT_EQ(player.messages, QStringList{"Not quite. Type it:\n=> #went...home"});
    EXPECT_EQ(first->Text(), "");
    EXPECT_EQ(second->Text(), "");
    EXPECT_EQ(status(1, 1), "0");
    // The table keeps what was typed in the second box even though the box itself has been
    // emptied.
    EXPECT_EQ(status(2, 2), "qqqq");

    first->setText("went");
    check(second, "home");
    EXPECT_EQ(correcao.log.last(), "Right:went___home:0:1:2.4");
    EXPECT_TRUE(studentAnswer(1, "Copiou").toBool());
    EXPECT_EQ(first->ResultadoCorrecao(), 1);
}

// ---- The key when the student leaves ---------------------------------------------------------

TEST_F(EscritaFixture, LeavingShowsTheKeyOnlyOfABoxAlreadyTried)
{
    section("EX");
    exercise();
    open();
    ConteudoResposta* c = box(1, 1, {"basketball"});
    player.st.objControleAtual = &cr;
    // The box has not been tried, so nothing is shown, the result is false and nothing is
    // recorded.
    EXPECT_FALSE(correcao.ExibeGabarito(1));
    EXPECT_TRUE(correcao.log.isEmpty());

    check(c, "footbasket");
    // The rest of the test depends on an empty box that is waiting for its copy, so it stops here
    // if that is not the case.
    ASSERT_EQ(c->Text(), "");
    player.st.objControleAtual = &cr;
    EXPECT_TRUE(correcao.ExibeGabarito(1));
    // The empty box got "." to be judged: closed with the key, no points, copied.
    EXPECT_EQ(correcao.log.last(), "Wrong:basketball:0:0:0");
    EXPECT_EQ(c->Text(), "basketball");
    EXPECT_TRUE(c->Corrigido());
    EXPECT_TRUE(player.st.blnExibindoGabarito);
}

} // namespace

// ---- Whether a recorded answer holds an error ------------------------------------------------

namespace {

struct TemErroCase {
    const char* name;
    QVariant certo, parcial; // the student's row; an invalid certo: no row
    bool expected;
};

class TemErroTest : public EscritaFixture, public ::testing::WithParamInterface<TemErroCase> {};

// The last argument turns each row's name into the end of its test name, so the names may hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Rows, TemErroTest,
                         ::testing::Values(TemErroCase{"Right", true, false, false},
                                           TemErroCase{"RightInPart", true, true, true},
                                           TemErroCase{"Wrong", false, false, true},
                                           TemErroCase{"NotRecorded", {}, {}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(TemErroTest, OneAnswerIsInErrorWhenWrongOrRightOnlyInPart)
{
    const TemErroCase& c = GetParam();
    section("EX");
    answer(1, 1, 1);
    // Without a valid `certo` no row is written, which is the case of an answer the student has
    // not given.
    if (c.certo.isValid())
        app.bd.dbAluno->Execute("INSERT INTO Respostas (CodLicao, CodSecao, TipoSecao, CodQuestao, CodBloco, "
                                "CodExercicio, CodResposta, CertoErrado, AcertoParcial) "
                                "VALUES (1, 1, 'EX', 1, 1, 1, 1, ?, ?)",
                                {c.certo, c.parcial});
    open();
    EXPECT_EQ(correcao.TemErro(1, 1, "EX", 1, 1, 1, 1), c.expected);
    // An answer the lesson does not hold has no error.
    EXPECT_FALSE(correcao.TemErro(1, 1, "EX", 1, 1, 1, 9));
}

TEST_F(EscritaFixture, AnExerciseIsJudgedByItsFirstRecordedAnswerAndAnOrderingOneByItsKey)
{
    section("EX");
    open();
    // Writes a recorded answer that is not partly right, so `certo` alone decides whether it holds
    // an error.
    auto grava = [&](int e, int r, bool certo, const QString& gabarito) {
        app.bd.dbAluno->Execute("INSERT INTO Respostas (CodLicao, CodSecao, TipoSecao, CodQuestao, CodBloco, "
                                "CodExercicio, CodResposta, CertoErrado, AcertoParcial, Gabarito) "
                                "VALUES (1, 1, 'EX', 1, 1, ?, ?, ?, 0, ?)",
                                {e, r, certo, gabarito});
    };
    grava(1, 1, false, "3");
    grava(2, 1, true, "1");
    // Answer 0 asks about the exercise as a whole. Exercise 1 was recorded wrong and exercise 2
    // right.
    EXPECT_TRUE(correcao.TemErro(1, 1, "EX", 1, 0, 1, 0));
    EXPECT_FALSE(correcao.TemErro(1, 1, "EX", 1, 0, 2, 0));
    // Exercise 5 has no recorded answer, which counts as no error.
    EXPECT_FALSE(correcao.TemErro(1, 1, "EX", 1, 0, 5, 0));

    // On an ordering screen exercise 3 is the answer whose key is "3".
    ConteudoResposta* c = box(1, 1, {"x"});
    c->setModoCorrecao("OR");
    player.st.objControleAtual = &cr;
    player.st.intIndiceObjeto = 1;
    // No row belongs to exercise 3, but the wrong answer of exercise 1 has "3" as its key, so the
    // result is true.
    EXPECT_TRUE(correcao.TemErro(1, 1, "EX", 1, 0, 3, 0));
    // Now the key "1" leads to the right answer of exercise 2, so the result is false where the
    // same exercise number gave true before the ordering mode was set.
    EXPECT_FALSE(correcao.TemErro(1, 1, "EX", 1, 0, 1, 0));
}

} // namespace
