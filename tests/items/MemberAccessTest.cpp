// Members by name, control arrays and events with the element index.
#include "ItemFixture.h"

#include "items/ItemFont.h"
#include "items/LateBound.h"
#include "items/MarkGlyph.h"

#include <QPainter>

#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

using namespace pel;
using namespace pel::test;

namespace {

// Turns a kind into the short code the table below is written in. The switch has no default, so a
// value outside the five enumerators falls through to the null string at the end.
QString kindText(MemberKind kind)
{
    switch (kind) {
    case MemberKind::Variable: return "v";
    case MemberKind::ReadWrite: return "rw";
    case MemberKind::ReadOnly: return "r";
    case MemberKind::WriteOnly: return "w";
    case MemberKind::Operation: return "op";
    }
    return {};
}

// The kind a control gives a member overall ("rw" for a property listed once "r" and once "w"),
// empty when it lacks it.
QString overallKind(const QMetaObject* meta, const QString& name)
{
    // A name can stand more than once in memberOrder (Texto and PlayOrder do for TrueFalse), so
    // every entry under it is collected before the kind is decided.
    QStringList kinds;
    for (const MemberEntry& e : memberOrder(meta))
        if (e.name == name)
            kinds << kindText(e.kind);
    // The two halves may be listed in either order. Just the pair "r" and "w" is merged; for other
    // repeats the first listed kind answers for the member.
    if (kinds.size() == 2 && kinds.contains("r") && kinds.contains("w"))
        return "rw";
    // QStringList::value(0) yields a null string when the list is empty, which is how a member the
    // control lacks comes back without a bounds check.
    return kinds.value(0);
}

} // namespace

// The shared members and which of the two controls carries each, with its kind.
TEST(ItemMembers, CarriedAsTheInterfaceTableSays)
{
    // One member with the code expected from each control. An empty string means that the control
    // must not list the member at all.
    struct Row {
        const char* member;
        const char* trueFalse;
        const char* multipla;
    };
    // Rows with two empty strings, such as Enabled or Refresh, pin absence: adding that name to
    // either control's list fails the test. A kind may also differ between the controls, as
    // RightAnsw does with "v" for TrueFalse and "rw" for MultiplaEscolha.
    const Row rows[] = {
        {"BackColor", "rw", "rw"},      {"ForeColor", "rw", "rw"},       {"Font", "v", "v"},
        {"hwnd", "r", "r"},             {"ArquivoAudio", "rw", "rw"},    {"AudioHabilitado", "rw", "rw"},
        {"PlayOrder", "rw", "rw"},      {"CodLicao", "rw", "rw"},        {"CodSecao", "rw", "rw"},
        {"TipoSecao", "rw", "rw"},      {"CodQuestao", "rw", "rw"},      {"CodBloco", "rw", "rw"},
        {"CodExercicio", "rw", "rw"},   {"Corrigido", "rw", "rw"},       {"DiretorioIcones", "rw", "rw"},
        {"IndiceScroll", "rw", "rw"},   {"CodResposta", "rw", "rw"},     {"ModoOperacao", "rw", "rw"},
        {"ResultadoCorrecao", "rw", "rw"}, {"AuthorMode", "v", "v"},     {"Texto", "rw", "rw"},
        {"ShowFont", "op", "op"},       {"MenuVisible", "v", "v"},       {"ShowLimits", "rw", "rw"},
        {"ResetColor", "op", "op"},     {"InvertColor", "op", "op"},     {"InvertLabelColor", "op", "op"},
        {"VerifySame", "op", "op"},     {"ModoCorrecao", "rw", "rw"},    {"Livre", "rw", "rw"},
        {"RefazResposta", "rw", "rw"},  {"PontuacaoMaxima", "rw", "rw"}, {"Clear", "op", "op"},
        {"Image", "rw", "rw"},          {"Locked", "rw", ""},            {"RightAnsw", "v", "rw"},
        {"CheckRight", "op", "op"},     {"CheckWrong", "op", "op"},      {"CheckNull", "op", "op"},
        {"CheckExample", "op", ""},     {"SetFocos", "op", ""},          {"WriteOption", "op", ""},
        {"ChanceCorrecao", "", "rw"},   {"Corrigindo", "", "rw"},        {"Enabled", "", ""},
        {"FormataPlay", "", ""},        {"Label3V", "", "r"},            {"MaxPoints", "", "v"},
        {"Refresh", "", ""},            {"Sun", "", ""},                 {"Checked", "", "v"},
        {"Default", "rw", ""},          {"CopiaResposta", "", ""},       {"QtdChances", "", ""},
        {"Text", "", ""},               {"TextRTF", "", ""},             {"RefazExercicio", "", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.member);
        // A missing member gives a null QString while the table gives an empty one. Qt's
        // operator== treats the two as equal, so "" in the table matches.
        EXPECT_EQ(overallKind(&TrueFalse::staticMetaObject, row.member), QString(row.trueFalse));
        EXPECT_EQ(overallKind(&MultiplaEscolha::staticMetaObject, row.member), QString(row.multipla));
    }
}

TEST(ItemMembers, KeepTheMemberOrder)
{
    // The exact sequence of names expected from memberOrder for one control, repeats included.
    struct Case {
        const QMetaObject* meta;
        QStringList order;
    };
    // The names are split at single spaces, so each literal but the last must end in one space:
    // without it two names fuse, and a doubled space adds an empty name. Repeats such as Texto or
    // ResultadoCorrecao belong to the expected order and must not be folded.
    const Case cases[] = {
        {&TrueFalse::staticMetaObject,
         QString("AuthorMode RightAnsw Font Options MenuVisible Clear hwnd PlayOrder ShowFont InvertLabelColor "
                 "Livre ResetColor Texto CheckRight CheckWrong CheckNull CheckExample EraseAnswer Texto "
                 "InvertColor VerifySame Locked ForeColor BackColor Image Default ShowLimits WriteOption "
                 "FundoCaixa Corrigido PontuacaoMaxima ArquivoAudio TipoSecao IndiceScroll PlayOrder "
                 "AudioHabilitado ResultadoCorrecao SetFocos CodBloco CodExercicio CodLicao CodQuestao "
                 "CodResposta CodSecao ModoOperacao DiretorioIcones ModoCorrecao DiretorioIcones RefazResposta")
             .split(' ')},
        {&MultiplaEscolha::staticMetaObject,
         QString("Group ExercicioGroup RespostaGroup Checked MaxPoints ClickMode AuthorMode MenuVisible Font "
                 "ArquivoAudio AudioHabilitado ChanceCorrecao CodLicao CodSecao TipoSecao CodOpcao CodQuestao "
                 "CodBloco CodExercicio CodResposta Corrigido Corrigindo DiretorioIcones IndiceScroll Livre "
                 "ModoCorrecao PlayOrder PontuacaoMaxima RefazResposta ResultadoCorrecao ModoOperacao "
                 "ResultadoCorrecao Clear ClearCircle ClearUnderline Image hwnd InvertLabelColor ClicaME "
                 "SelecionaME ResetColor ShowFont MouseIcon Texto CheckRight CheckWrong CheckNull Texto "
                 "InvertColor VerifySame RightAnsw ForeColor BackColor ShowLimits Label3V")
             .split(' ')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.meta->className());
        QStringList names;
        for (const MemberEntry& e : memberOrder(c.meta)) {
            names << e.name;
            // Every listed member is really there with its kind.
            const int property = c.meta->indexOfProperty(e.name.toLatin1().constData());
            // Operations are searched by bare name over all methods, because
            // QMetaObject::indexOfMethod wants the full signature with argument types, which the
            // entry's name does not hold.
            if (e.kind == MemberKind::Operation) {
                bool found = false;
                for (int i = 0; i < c.meta->methodCount(); ++i)
                    found = found || QLatin1String(c.meta->method(i).name()) == e.name;
                EXPECT_TRUE(found) << e.name.toStdString();
            } else {
                // Other kinds must exist as Qt properties. The ASSERT leaves the whole test at the
                // first missing one, so the index is not used as -1 below.
                ASSERT_GE(property, 0) << e.name.toStdString();
                if (e.kind != MemberKind::ReadOnly)
                    EXPECT_TRUE(c.meta->property(property).isWritable()) << e.name.toStdString();
            }
        }
        // Compared once the loop has gathered all names, so a moved, lost or added entry shows up
        // as a difference between two whole lists.
        EXPECT_EQ(names, c.order);
    }
}

TEST_F(ItemFixture, MembersByNameFollowTheirKinds)
{
    TrueFalse* t = loadTrueFalse(1);
    MultiplaEscolha* m = loadOption(1, 1, 1);

    setMember(t, "codlicao", 7);                       // names compare without case
    EXPECT_EQ(getMember(t, "CodLicao").toInt(), 7);
    setMember(t, "Default", "T");
    EXPECT_EQ(getMember(t, "default").toString(), "T");
    // The argument list goes through callMember to the operation, and its effect is read back
    // through the typed Default(), so both routes must reach the same state.
    callMember(t, "WriteOption", {"F"});
    EXPECT_EQ(t->Default(), "F");
    setMember(t, "FundoCaixa", "&HC0FFC0");           // a number given as text
    // FundoCaixa is read back through the typed getter, since getMember refuses it with 438, as
    // the first row of the error table below shows.
    EXPECT_EQ(t->FundoCaixa().toUInt(), 0x00C0FFC0u);
    setMember(m, "Left", 450);                          // extender members in twips
    EXPECT_EQ(getMember(m, "Left").toInt(), 450);
    // Twips become pixels at 15 to one: 450 / 15 = 30.
    EXPECT_EQ(m->pos().x(), 30);
    setMember(m, "height", 600);                        // ours, not the widget's own "height"
    EXPECT_EQ(getMember(m, "Height").toInt(), m->Height());
    setMember(t, "WIDTH", 4500);
    // The same scale applies to sizes, 4500 / 15 = 300 pixels, and the capitals in the name make
    // no difference.
    EXPECT_EQ(t->width(), 300);
    // The Font member hands out a QObject pointer inside a QVariant. The cast gives null for any
    // other type, and the ASSERT stops the test before the pointer is used.
    auto* font = qobject_cast<ItemFont*>(getMember(t, "Font").value<QObject*>());
    ASSERT_NE(font, nullptr);
    setMember(font, "size", 14);                        // the item follows its font object
    EXPECT_EQ(t->itemLabel()->font().pointSizeF(), 14);

    // A call that must fail, the error number it must raise and the words printed when the number
    // differs.
    struct Bad {
        QObject* control;
        std::function<void()> call;
        int error;
        const char* what;
    };
    // In these rows 438 answers both a name the control lacks and an access its kind forbids, 450
    // a wrong argument count and 13 a value that cannot be converted. The typed CheckExample()
    // must fail with the same 438 as the call by name.
    const Bad bad[] = {
        {t, [t] { getMember(t, "FundoCaixa"); }, 438, "reading a write-only property"},
        {t, [t] { setMember(t, "hwnd", 5); }, 438, "writing a read-only property"},
        {t, [t] { getMember(t, "ClickMode"); }, 438, "a member of another kind of item"},
        {m, [m] { callMember(m, "CheckExample"); }, 438, "an operation the kind lacks, by name"},
        {m, [m] { m->CheckExample(); }, 438, "an operation the kind lacks, typed"},
        {m, [m] { callMember(m, "ClearCircle", {1}); }, 450, "a wrong number of arguments"},
        {t, [t] { setMember(t, "CodLicao", "abc"); }, 13, "a value that is not a number"},
    };
    for (const Bad& b : bad)
        EXPECT_EQ(errorOf(b.call), b.error) << b.what;

    // A name is looked up once per kind: each kind keeps its own answer, asked again and in
    // either order, in any spelling.
    for (const char* name : {"ClickMode", "clickmode", "CLICKMODE"}) {
        EXPECT_EQ(errorOf([&] { getMember(t, name); }), 438) << name;
        // This success on m stands between two failures on t: a miss remembered for t must not
        // hide the member from m, and the hit on m must not open it to t.
        setMember(m, name, 1);
        EXPECT_EQ(getMember(m, name).toInt(), 1) << name;
        EXPECT_EQ(errorOf([&] { setMember(t, name, 1); }), 438) << name;
    }
}

TEST_F(ItemFixture, ControlArrayLoadsFromTheTemplate)
{
    // The text is set on the template, element 0, before anything is loaded, so that a loaded
    // element can be seen to start with it.
    tf[0]->setTexto(QStringLiteral("Template statement"));
    EXPECT_EQ(tf.count(), 1);
    EXPECT_TRUE(tf[0]->isHidden());
    EXPECT_TRUE(tf[0]->AuthorMode());                  // created fresh

    TrueFalse* one = tf.Load(1);
    tf.Load(2);
    // The template counts too: element 0 plus the loaded 1 and 2 make three.
    EXPECT_EQ(tf.count(), 3);
    EXPECT_EQ(one->Texto(), "Template statement");
    // AuthorMode is not taken over from the template, which has it true, whereas Texto is.
    EXPECT_FALSE(one->AuthorMode());
    EXPECT_TRUE(one->isHidden());
    EXPECT_EQ(one->Index(), 1);
    EXPECT_EQ(one->Name(), "TrueFalse");
    // The handle leads back to the very same object, so hwnd() can stand for the control where a
    // pointer cannot be passed.
    EXPECT_EQ(ItemControl::fromHandle(one->hwnd()), one);

    // Three misuses with three numbers: loading an index already in use gives 360, indexing an
    // element that does not exist 340, and unloading the template 362.
    EXPECT_EQ(errorOf([&] { tf.Load(2); }), 360);
    EXPECT_EQ(errorOf([&] { tf[5]; }), 340);
    EXPECT_EQ(errorOf([&] { tf.Unload(0); }), 362);
    tf.Unload(1);
    EXPECT_EQ(tf.count(), 2);
    // at() answers a gap with nullptr, while the index operator above raises an error for an
    // absent element, so callers of at() must test the result.
    EXPECT_EQ(tf.at(1), nullptr);
    QList<int> visited;
    // The walk skips both the gap at 1 and the template at 0, leaving element 2 alone.
    tf.forEachLive([&](TrueFalse* e) { visited << e->Index(); });
    EXPECT_EQ(visited, QList<int>{2});

    // Unloading all leaves the template alone, with holes in the numbering.
    tf.Load(5);
    // Elements 2 and 5 are loaded here with gaps at 1, 3 and 4, so the unloading must not stop at
    // the first hole.
    tf.UnloadAll();
    EXPECT_EQ(tf.count(), 1);
    EXPECT_NE(tf.at(0), nullptr);
    // The upper bound falls back to 0, the template's own index, once the elements above it are
    // gone.
    EXPECT_EQ(tf.UBound(), 0);
}

TEST_F(ItemFixture, EventsCarryTheElementIndex)
{
    host.show();
    TrueFalse* t = loadTrueFalse(3);
    MultiplaEscolha* m = loadOption(2, 1, 1);

    // The spies are attached after loading, so signals raised while the controls are being set up
    // are not counted.
    QSignalSpy tfClick(t, &TrueFalse::Click);
    QSignalSpy tfChange(t, &TrueFalse::Change);
    QSignalSpy meClick(m, &MultiplaEscolha::Click);
    QSignalSpy meDown(m, &MultiplaEscolha::MouseDown);
    QTest::mouseClick(t->itemLabel(), Qt::LeftButton);
    t->setDefault("T");
    QTest::mouseClick(m->line(0), Qt::LeftButton, Qt::ShiftModifier, QPoint(3, 4));
    ASSERT_EQ(tfClick.size(), 1);
    // Argument 0 is the element's index, here the 3 given to loadTrueFalse; the option's Click
    // carries its 2 in the same place.
    EXPECT_EQ(tfClick.at(0).at(0).toInt(), 3);
    EXPECT_EQ(tfChange.at(0).at(0).toInt(), 3);
    ASSERT_EQ(meClick.size(), 1);
    EXPECT_EQ(meClick.at(0).at(0).toInt(), 2);
    ASSERT_EQ(meDown.size(), 1);
    EXPECT_EQ(meDown.at(0).at(1).toInt(), 1);           // left button
    EXPECT_EQ(meDown.at(0).at(2).toInt(), 1);           // shift
    // The click at pixel (3, 4) arrives in twips: 3 * 15 = 45 and 4 * 15 = 60.
    EXPECT_EQ(meDown.at(0).at(3).toFloat(), 45.0f);     // twips of the line
    EXPECT_EQ(meDown.at(0).at(4).toFloat(), 60.0f);

    // A handler may change the key code; the next handler sees the change.
    int index = -1;
    // Starts at a value neither handler writes, so a KeyDown that is never raised shows as -1 and
    // not as the expected 0.
    short seen = -1;
    // Qt runs the slots of one signal in the order they were connected, so this one must be
    // connected first. It writes through the reference, and the second handler then reads 0.
    QObject::connect(t, &TrueFalse::KeyDown, t, [](int, short& keyCode, short&) { keyCode = 0; });
    QObject::connect(t, &TrueFalse::KeyDown, t, [&](int i, short& keyCode, short&) {
        index = i;
        seen = keyCode;
    });
    t->setModoOperacao(2);
    QTest::keyClick(t->answerBox(), Qt::Key_T);
    EXPECT_EQ(index, 3);
    EXPECT_EQ(seen, 0);
}

TEST(ItemMarks, EachLetterDrawsItsOwnMark)
{
    // Each call paints on a fresh transparent picture of the same size, so two results can be
    // compared as whole images and differ just by the mark.
    auto draw = [](const QString& caption) {
        QImage picture(33, 24, QImage::Format_ARGB32);
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        paintMark(painter, QRectF(0, 0, 33, 24), caption, Qt::red);
        return picture;
    };
    const QImage blank = draw("");
    // A caption that is none of the mark letters paints nothing at all, just like an empty one.
    EXPECT_EQ(draw("Z"), blank);
    const QImage right = draw("A"), partly = draw("B"), wrong = draw("C");
    for (const QImage* mark : {&right, &partly, &wrong})
        EXPECT_NE(*mark, blank);
    // All three pairs are compared, since differing from the blank picture would not show that two
    // letters have marks of their own.
    EXPECT_NE(right, partly);
    EXPECT_NE(right, wrong);
    EXPECT_NE(partly, wrong);
}

// Colours given to a label are its own, also when it showed them already as its parent's: the
// parent's next colours leave it as it is. Colours it has as its own already stay, and new ones
// are taken.
TEST(ItemColors, AreTheWidgetsOwnOnceGiven)
{
    QWidget pai;
    auto* rotulo = new QLabel(&pai);
    // Reads the palette as the widget resolves it, so a colour inherited from the parent is
    // reported the same way as one set on the widget itself.
    auto fundo = [](const QWidget* w) { return fromQColor(w->palette().color(QPalette::Window)); };
    setWidgetColors(&pai, itemcolor::Black, itemcolor::Red, true);
    // The starting point of the case: the label was given nothing yet and already shows red
    // through its parent. Without it the next steps would prove nothing.
    ASSERT_EQ(fundo(rotulo), itemcolor::Red);
    // The same red as the one shown. If the call were skipped because nothing seems to change, the
    // label would turn blue with its parent in the next step.
    setWidgetColors(rotulo, itemcolor::Black, itemcolor::Red, true);
    setWidgetColors(&pai, itemcolor::Black, itemcolor::Blue, true);
    EXPECT_EQ(fundo(rotulo), itemcolor::Red);

    // Same colours with the last argument false: the background colour stays red, and the
    // automatic fill goes off.
    setWidgetColors(rotulo, itemcolor::Black, itemcolor::Red, false);
    EXPECT_EQ(fundo(rotulo), itemcolor::Red);
    EXPECT_FALSE(rotulo->autoFillBackground());
    setWidgetColors(rotulo, itemcolor::White, itemcolor::Green, true);
    EXPECT_EQ(fundo(rotulo), itemcolor::Green);
    // The second argument is the text colour and the third the background: white and green here,
    // both replacing the label's earlier own colours.
    EXPECT_EQ(fromQColor(rotulo->palette().color(QPalette::WindowText)), itemcolor::White);
    EXPECT_TRUE(rotulo->autoFillBackground());
}
