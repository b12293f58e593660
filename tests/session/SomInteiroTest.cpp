// What the student hears, recorded from the sound server's sink while the real windows play the
// course's sounds: each file heard whole, from its first burst to its last, in the order the
// screen plays them, as long as paplay of the same files through the same sink.
#include "SessaoOuvida.h"

#include "base/Wait.h"
#include "core/DORVMediaControl.h"
#include "items/TrueFalse.h"
#include "media/frmPalavras.h"
#include "player/frmExercicios.h"


namespace pel::test {
namespace {

// A sample sound: its file on the disc (from the disc's root) and its tone bursts, each with its
// own pitch so that a burst heard out of place or twice shows.
struct Amostra {
    const char* arquivo;
    QList<sound::Burst> bursts;
};

// The opening's test sound; the number and the statement spoken as the first section opens; the text and
// picture sounds of button 6; the answers' recordings of button 7; the word list's first screen.
const Amostra amostras[] = {
    // The opening's sound test: without it the program finds no sound output and keeps quiet.
    {"SOM/SISTEMA/Abertura.mp3", {{200, 200, 0}}},
    {"SOM/SISTEMA/NUM_QST/ING/M01.MP3", {{300, 300, 150}, {300, 340, 0}}},
    {"SOM/LIVRO/EX/L1S1Q1.mp3", {{400, 400, 200}, {500, 450, 200}, {400, 500, 200}, {600, 560, 0}}},
    {"SOM/LIVRO/EX/L1S1Q1T.mp3", {{400, 630, 150}, {400, 700, 0}}},
    {"SOM/LIVRO/EX/L1S1Q1P.mp3", {{500, 780, 150}, {300, 870, 0}}},
    {"SOM/LIVRO/EX/L1S1Q1R1.mp3", {{300, 970, 150}, {300, 1080, 0}}},
    {"SOM/LIVRO/EX/L1S1Q1R2.mp3", {{300, 1200, 150}, {300, 1340, 0}}},
    {"SOM/LIVRO/EX/L1S1Q1R3.mp3", {{300, 1490, 150}, {300, 1660, 0}}},
    {"SOM/LIVRO/WA/hello.mp3", {{400, 420, 150}, {300, 520, 0}}},
    {"SOM/LIVRO/WA/goodbye.mp3", {{400, 640, 150}, {300, 790, 0}}},
    {"SOM/LIVRO/WA/teacher.mp3", {{400, 980, 150}, {300, 1210, 0}}},
    {"SOM/LIVRO/WA/student.mp3", {{400, 1500, 150}, {300, 1850, 0}}},
};

class SomInteiro : public SessaoOuvida {
protected:
    static void SetUpTestSuite()
    {
        abreSessaoOuvida();
        for (const Amostra& a : amostras)
            poeSom(a.arquivo, a.bursts);
    }

    // The shared player has played the file out (its name from the disc's root).
    bool tocou(const QString& arquivo)
    {
        const QString nome = QString(arquivo).replace(u'/', u'\\');
        return waitUntil(
            [&] {
                DORVMediaControl* mc = app->menu.objMediaControl;
                return mc && mc->Filename().endsWith(nome, Qt::CaseInsensitive) && mc->MediaState() != 2;
            },
            30000);
    }

    // What the sink got while f ran and the shared player then played out the last of the files.
    QList<sound::Span> ouve(const std::function<void()>& f, const QString& ultimo)
    {
        sound::Recorder gravador;
        if (!gravador.start()) {
            ADD_FAILURE() << "the sink's monitor is not recorded";
            return {};
        }
        f();
        EXPECT_TRUE(tocou(ultimo)) << ultimo.toStdString();
        return gravador.stop();
    }

    // The first section of lesson 1 opened, its statement spoken to the end; what was heard.
    frmExercicios* abreSecao1(QList<sound::Span>* ouvido = nullptr)
    {
        if (!entra())
            return nullptr;
        escolheLicao(1);
        escolheGrupo(QStringLiteral("Exercises"));
        frmExercicios* p = nullptr;
        const auto abre = [&] { p = escolheSecao(1); };
        const QString ultimo = QStringLiteral("EX/L1S1Q1.mp3");
        if (ouvido) {
            *ouvido = ouve(abre, ultimo);
        } else {
            abre();
            EXPECT_TRUE(tocou(ultimo));
        }
        return p;
    }

};

TEST_F(SomInteiro, TheStatementOfTheFirstScreenIsHeardWholeAfterItsNumber)
{
    QList<sound::Span> ouvido;
    ASSERT_TRUE(abreSecao1(&ouvido));
    EXPECT_TRUE(sound::heardAsWhole(ouvido, referencia({"SOM/SISTEMA/NUM_QST/ING/M01.MP3", "SOM/LIVRO/EX/L1S1Q1.mp3"})));
}

TEST_F(SomInteiro, ButtonsSixAndSevenPlayTheTextsAndTheAnswersWholeAndInOrder)
{
    frmExercicios* p = abreSecao1();
    ASSERT_TRUE(p);
    p->estadoCorrecao.blnNavegacaoAtiva = false;
    ASSERT_TRUE(p->toolbarButtonEnabled(6));
    EXPECT_TRUE(sound::heardAsWhole(ouve([&] { botaoBarra(6); }, QStringLiteral("EX/L1S1Q1P.mp3")),
                                    referencia({"SOM/LIVRO/EX/L1S1Q1T.mp3", "SOM/LIVRO/EX/L1S1Q1P.mp3"})));

    // Each answer sounds its recording as it is corrected; once all are, button 7 plays them.
    digita(p->objetos.TrueFalse[1], "t");
    digita(p->objetos.TrueFalse[2], "f");
    digita(p->objetos.TrueFalse[3], "t");
    ASSERT_TRUE(waitUntil([&] { return app->menu.objMediaControl->MediaState() != 2; }, 30000));
    ASSERT_TRUE(p->toolbarButtonEnabled(7));
    p->estadoCorrecao.blnNavegacaoAtiva = false;
    EXPECT_TRUE(sound::heardAsWhole(ouve([&] { botaoBarra(7); }, QStringLiteral("EX/L1S1Q1R3.mp3")),
                                    referencia({"SOM/LIVRO/EX/L1S1Q1R1.mp3", "SOM/LIVRO/EX/L1S1Q1R2.mp3",
                                                "SOM/LIVRO/EX/L1S1Q1R3.mp3"})));
}

TEST_F(SomInteiro, TheWordListSpeaksEveryWordOfItsScreenWhole)
{
    ASSERT_TRUE(entra());
    escolheLicao(1);
    QPointer<frmPalavras> lista;
    const auto ouvido = ouve([&] {
        escolheGrupo(QStringLiteral("Word list"));
        lista = app->forms.find<frmPalavras>();
        // The screen plays once the window has loaded; it is over when play is offered again.
        EXPECT_TRUE(waitUntil([&] { return lista && lista->botaoHabilitado(1); }, 60000));
    }, QStringLiteral("WA/student.mp3"));
    ASSERT_TRUE(lista);
    EXPECT_TRUE(sound::heardAsWhole(ouvido, referencia({"SOM/LIVRO/WA/hello.mp3", "SOM/LIVRO/WA/goodbye.mp3",
                                                        "SOM/LIVRO/WA/teacher.mp3", "SOM/LIVRO/WA/student.mp3"})));
}

} // namespace
} // namespace pel::test
