// The rules of where the student is in the section's screens: a sound state reports nothing, and
// each broken rule is named.
#include "player/PlayerFixture.h"

namespace pel::test {
namespace telassecao {

class TelasSecaoTest : public PlayerFixture {
protected:
    // The player on the first screen of the sample's first section, its part set as the load
    // leaves it: the section's first and last screens, where the student is, a forward step's
    // finders.
    TelasSecao& telas()
    {
        frmExercicios* p = constroi({1, 1, "OT", 1, 111});
        TelasSecao& t = p->telas;
        t.setIntPrimeiraTela(t.CarregaTelasQuestoes());
        t.setIntUltimaTela(t.UltimaTelaSecao());
        t.setIntLicaoAtual(1);
        t.setIntSecaoAtual(1);
        t.setStrTipoSecaoAtual(QStringLiteral("OT"));
        t.setIntQuestaoAtual(1);
        t.guardaUltimaQuestao();
        t.reiniciaLocalizadores(9999);
        return t;
    }
};

TEST_F(TelasSecaoTest, SoundStateBreaksNothing)
{
    TelasSecao& t = telas();
    ASSERT_EQ(t.intPrimeiraTela(), 111);
    ASSERT_GE(t.intUltimaTela(), 111);
    EXPECT_EQ(t.invariantesQuebradas(), QStringList());
    // A screen numbered out of the section's order is still one of its screens.
    separaTela(111, 1111);
    app.bd.intTelaAtual = 1111;
    EXPECT_EQ(t.invariantesQuebradas(), QStringList());
    // Before the first load nothing is known yet, and nothing is broken.
    EXPECT_EQ(constroi({1, 1, "OT", 1, 111})->telas.invariantesQuebradas(), QStringList());
}

TEST_F(TelasSecaoTest, EachBrokenRuleIsNamed)
{
    const struct {
        const char* nome;
        std::function<void(TelasSecao&, App&)> quebra;
        QStringList regras;
    } casos[] = {
        {"a screen of another section", [](TelasSecao&, App& a) { a.bd.intTelaAtual = 121; },
         {QStringLiteral("the screen shown is none of the section's screens")}},
        // The place names another section, whose screens the one shown is not among either.
        {"another section", [](TelasSecao& t, App&) { t.setIntSecaoAtual(2); },
         {QStringLiteral("the screen shown is none of the section's screens"),
          QStringLiteral("the lesson, section or kind is not that of the open section row"),
          QStringLiteral("the last question kept is of another section than the one shown")}},
        {"another kind", [](TelasSecao& t, App&) { t.setStrTipoSecaoAtual(QStringLiteral("IP")); },
         {QStringLiteral("the screen shown is none of the section's screens"),
          QStringLiteral("the lesson, section or kind is not that of the open section row"),
          QStringLiteral("the last question kept is of another section than the one shown")}},
        {"view-only in an ordinary section", [](TelasSecao& t, App&) { t.setBlnModoVisualizacao(true); },
         {QStringLiteral("a question of a section of kind OT is view-only")}},
        // The section's count kept while the question cursor stood in the next section.
        {"the last question of another section",
         [](TelasSecao& t, App& a) {
             a.bd.rsQuestoes->Seek(QStringLiteral(">="), {1, 2});
             t.guardaUltimaQuestao();
         },
         {QStringLiteral("the last question kept is of another section than the one shown")}},
        {"mixed sentinels",
         [](TelasSecao& t, App& a) {
             // A back step's finders, then a forward finder that finds no link of its kind: the
             // choice of question 2 has option links only.
             t.reiniciaLocalizadores(-1);
             a.bd.rsQuestoes->Seek(QStringLiteral("="), {1, 1, QStringLiteral("OT"), 2});
             a.bd.rsExercicios->setIndex(QStringLiteral("PrimaryKey"));
             a.bd.rsExercicios->Seek(QStringLiteral("="), {1, 1, QStringLiteral("OT"), 2, 1, 1});
             t.LocalizaTelaResposta(QStringLiteral("Avanca"));
         },
         {QStringLiteral("the finders hold the forward and the back sentinels at once")}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        TelasSecao& t = telas();
        c.quebra(t, app);
        EXPECT_EQ(t.invariantesQuebradas(), c.regras);
    }
}

// The way through the section the probe reports: redoing wins over view-only, which wins over a
// branching section's path.
TEST_F(TelasSecaoTest, ModeFromTheFlagsAndTheKind)
{
    const struct {
        const char* tipo;
        bool refazErro, soVisualizacao;
        const char* modo;
    } casos[] = {
        {"OT", false, false, "normal"}, {"IP", false, false, "branching"}, {"OT", true, false, "redo"},
        {"IP", true, true, "redo"},     {"IP", false, true, "view"},       {"FI", false, true, "view"},
    };
    TelasSecao& t = telas();
    for (const auto& c : casos) {
        t.setStrTipoSecaoAtual(QString::fromLatin1(c.tipo));
        t.setBlnRefazErro(c.refazErro);
        t.setBlnModoVisualizacao(c.soVisualizacao);
        EXPECT_EQ(TelasSecao::nomeModo(t.modo()), QLatin1String(c.modo))
            << c.tipo << c.refazErro << c.soVisualizacao;
    }
}

} // namespace telassecao
} // namespace pel::test
