// Column 1: the lessons with their test sections, the practice tests and the book's videos.
#include "menu/frmMenu.h"

#include "base/Error.h"
#include "base/Numbers.h"
#include "base/Text.h"
#include "base/Wait.h"
#include "core/App.h"
#include "widgets/FxControls.h"
#include "platform/AnimationPlayer.h"

#include <QPointer>

namespace pel {

namespace {

QString numero(int n) { return QString::number(n); }

} // namespace

// The number comes last, after a blank, because FXColuna01_Click reads the lesson back from the
// end of the caption.
QString frmMenu::legendaLicao(int licao) { return trimBlanks(textoLivro(56) + " " + numero(licao)); }

// Fills column 1 from the book's tables: each lesson, then its WP, PL and PM entries, then one
// entry for the book's videos. intPosicao01 is raised before each lesson or test is placed, so
// during the loop it names the last slot used. It is not reset here, so the list starts after
// whatever value it already holds.
void frmMenu::CriaLicoes()
{
    ModGeral& g = app_.geral;
    ModBD& bd = app_.bd;
    ModMenu& m = app_.menu;
    AbreTabelasLivro(app_);
    AbreTabelasAluno(app_);
    if (!g.blnModoSupervisor)
        g.blnMenuSupervisor = true;
    m.intColuna = 1;

    db::Recordset& licoes = *bd.rsLicoes;
    licoes.setIndex(QStringLiteral("PrimaryKey"));
    // Eof and Bof both true mean an empty table, where there is no first row to move to.
    if (!(licoes.Eof() && licoes.Bof()))
        licoes.MoveFirst();
    // Decided once for the whole list. Without a matching rsMenuPT row the PL and PM sections are
    // listed one by one; with one, each type gets a single practice test entry that opens column
    // 2.
    const bool semMenuPT = !m.rsMenuPT || m.rsMenuPT->NoMatch();
    while (!licoes.Eof()) {
        const int licao = licoes.intValue(QStringLiteral("CodLicao"));
        ++m.intPosicao01;
        m.strTexto = legendaLicao(licao);
        ColocaTexto(m.strTexto, m.intPosicao01, m.intPosicao01, 1, EscolheIconeLicao(licao), QString(), false, false);
        FXColuna01[m.intPosicao01]->setTag(QStringLiteral("Li"));
        CriaTestesLicao(licao, QStringLiteral("WP"));
        if (semMenuPT) {
            CriaTestesLicao(licao, QStringLiteral("PL"));
            CriaTestesLicao(licao, QStringLiteral("PM"));
        } else {
            CriaTestePratica(licao, QStringLiteral("PL"));
            CriaTestePratica(licao, QStringLiteral("PM"));
        }
        licoes.MoveNext();
    }
    // CriaItemVideosLivro writes to the current slot instead of raising the position first, so it
    // must already point past the last lesson entry.
    ++m.intPosicao01;
    CriaItemVideosLivro();
    MostraLegendaVideos();
}

// Lists a lesson's sections for one test type. It first seeks a row of that type; failing that, it
// seeks one by lesson and the value true in Index4, and leaves column 1 unchanged if neither
// exists.
void frmMenu::CriaTestesLicao(int licao, const QString& tipo)
{
    ModBD& bd = app_.bd;
    ModMenu& m = app_.menu;
    db::Recordset& secoes = *bd.rsSecoes;
    secoes.setIndex(QStringLiteral("Index3"));
    secoes.Seek(QStringLiteral("="), {licao, tipo});
    if (secoes.NoMatch()) {
        secoes.setIndex(QStringLiteral("Index4"));
        secoes.Seek(QStringLiteral("="), {licao, true});
        if (secoes.NoMatch())
            return;
    }
    // Seek finds just the starting row. The walk then runs on to the end of the lesson in the
    // order of the chosen index and can meet other types, so every row is tested again.
    while (!secoes.Eof() && secoes.intValue(QStringLiteral("CodLicao")) == licao) {
        if (secoes.boolValue(QStringLiteral("MenuLicao")) || secoes.text(QStringLiteral("TipoSecao")) == tipo) {
            const int secao = secoes.intValue(QStringLiteral("CodSecao"));
            ++m.intPosicao01;
            // The key has the form "lesson/section", for example "3/12" for section 12 of lesson
            // 3, which is the form abreSecaoDeTeste splits.
            ColocaTexto(trimBlanks(secoes.text(QStringLiteral("NomeSecao"))), m.intPosicao01, m.intPosicao01, 1,
                        estadoSecaoAluno(licao, secao, false), numero(licao) + "/" + numero(secao), false, false);
            FXColuna01[m.intPosicao01]->setTag(tipo);
        }
        secoes.MoveNext();
    }
}

// Adds a single entry for a practice test, taking its name and state from the first section that
// matches lesson and type. Nothing is added, and the position stays put, when there is none.
void frmMenu::CriaTestePratica(int licao, const QString& tipo)
{
    ModMenu& m = app_.menu;
    db::Recordset& secoes = *app_.bd.rsSecoes;
    secoes.setIndex(QStringLiteral("Index3"));
    secoes.Seek(QStringLiteral("="), {licao, tipo});
    if (secoes.NoMatch())
        return;
    ++m.intPosicao01;
    const QString nome = secoes.text(QStringLiteral("NomeSecao"));
    const int icone = estadoSecaoAluno(licao, secoes.intValue(QStringLiteral("CodSecao")), true);
    ColocaTexto(nome, m.intPosicao01, m.intPosicao01, 1, icone, QString(), false, false);
    // For lesson 3 the tag starts "PT/3/". The click handler needs the lesson from here because
    // the caption is just the section's name.
    FXColuna01[m.intPosicao01]->setTag("PT/" + numero(licao) + "/" + nome);
}

// Writes the entry at the current slot and then moves on, so intPosicao01 ends on the first free
// slot. With no videos of type VT it writes nothing and the position, already free, is kept.
void frmMenu::CriaItemVideosLivro()
{
    ModMenu& m = app_.menu;
    m.rsVideo = app_.bd.dbLivro->OpenDynaset(QStringLiteral("SELECT * FROM Video WHERE Tipo = ?"),
                                             {QStringLiteral("VT")});
    if (m.rsVideo->Eof() && m.rsVideo->Bof())
        return;
    ColocaTexto(trimBlanks(textoLivro(145)), m.intPosicao01, m.intPosicao01, 1, 8, QString(), false, false);
    if (FxLabel* item = itemColuna(1, m.intPosicao01))
        item->setTag(QStringLiteral("VT"));
    ++m.intPosicao01;
}

// The supervisor's form of column 1, built from the student's tables instead of the book's. PL and
// PM sections are listed singly here, with no grouped practice test entry.
void frmMenu::CriaLicoesSupervisor()
{
    ModGeral& g = app_.geral;
    ModMenu& m = app_.menu;
    m.MenuAtual = QStringLiteral("Licoes");
    m.IndexSecaoAtual = 0;
    g.blnMenuSupervisor = true;
    m.intColuna = 1;
    db::Recordset& licoes = *app_.bd.rsLicoesAluno;
    licoes.setIndex(QStringLiteral("PrimaryKey"));
    if (!(licoes.Eof() && licoes.Bof()))
        licoes.MoveFirst();
    while (!licoes.Eof()) {
        const int licao = licoes.intValue(QStringLiteral("CodLicao"));
        ++m.intPosicao01;
        m.strTexto = legendaLicao(licao);
        ColocaTexto(m.strTexto, m.intPosicao01, m.intPosicao01, 1, EscolheIconeLicaoSupervisor(licao).toInt(),
                    QString(), false, false);
        FXColuna01[m.intPosicao01]->setTag(QStringLiteral("Li"));
        for (const char* tipo : {"WP", "PL", "PM"})
            CriaTestesSupervisor(licao, QString::fromLatin1(tipo));
        licoes.MoveNext();
    }
    ++m.intPosicao01;
}

void frmMenu::CriaTestesSupervisor(int licao, const QString& tipo)
{
    ModMenu& m = app_.menu;
    db::Recordset& secoes = *app_.bd.rsSecoesAluno;
    secoes.setIndex(QStringLiteral("Index4"));
    // Index4 is sought by type in the student's table, whereas CriaTestesLicao seeks the book
    // table's index of the same name by a true value. The two keys are not interchangeable.
    secoes.Seek(QStringLiteral("="), {licao, tipo});
    if (secoes.NoMatch())
        return;
    while (!secoes.Eof() && secoes.intValue(QStringLiteral("CodLicao")) == licao
           && secoes.text(QStringLiteral("TipoSecao")) == tipo) {
        // Fechado is tested first, so a section that is not closed gets icon 4 even if Impresso is
        // set; a closed one gets 6 when printed and 5 otherwise.
        const int icone = !secoes.boolValue(QStringLiteral("Fechado"))   ? 4
                          : secoes.boolValue(QStringLiteral("Impresso")) ? 6
                                                                         : 5;
        QString nome = secoes.text(QStringLiteral("NomeSecao"));
        // The type code stands in for a missing name, so the entry still has a caption.
        if (nome.isEmpty())
            nome = tipo;
        ++m.intPosicao01;
        ColocaTexto(nome, m.intPosicao01, m.intPosicao01, 1, icone,
                    numero(licao) + "/" + numero(secoes.intValue(QStringLiteral("CodSecao"))), false, false);
        FXColuna01[m.intPosicao01]->setTag(tipo);
        secoes.MoveNext();
    }
}

// Handles a click in column 1. The tag decides the route: "Li" opens column 2 for a lesson, a test
// type opens its section, "VT" loads the book's videos and "PT/..." opens column 2 for a practice
// test. Before that it refuses repeated clicks, records the choice in the shared menu state and
// moves the highlight.
void frmMenu::FXColuna01_Click(int index)
{
    ModGeral& g = app_.geral;
    ModMenu& m = app_.menu;
    FxLabel* item = itemColuna(1, index);
    if (!item)
        return;
    // The window may be destroyed while the calls below wait or open something. The pointer then
    // turns null, and it is checked before members are used again.
    const QPointer<frmMenu> self(this);
    const QString tag = item->Tag();
    const bool itemTeste = tag == u"WP" || tag == u"PL" || tag == u"PM";
    const bool testePratica = tag.startsWith(QStringLiteral("PT"));
    // Supervisor mode shows the state of test sections but does not open them from here; lesson
    // clicks still go on.
    if (g.blnModoSupervisor && itemTeste)
        return;
    m.strTexto = TiraEnter(item->Caption());

    // The lesson of a practice test, from its Tag "PT/lesson/name".
    const int licaoPratica = testePratica ? tag.section(QLatin1Char('/'), 1, 1).toInt() : 0;
    // Once an item has been chosen, a click on what is already open is dropped here, before the
    // columns are cleared and the movie is replayed.
    if (m.intNumeroItem != 0) {
        if (testePratica) {
            if (licaoPratica == m.CodLicaoAtual
                && (m.TipoSituacaoAtual == u"PM"
                    || (m.TipoSituacaoAtual == u"PL" && Flash->CurrentFrame() == kQuadroColuna02Aberta)))
                return;
            m.TipoSituacaoAtual = QStringLiteral("PL");
        } else if (tag == u"Li") {
            if (m.TipoSituacaoAtual != u"PL" && m.TipoSituacaoAtual != u"PM") {
                if (Flash->IsPlaying())
                    return;
                // The last two characters hold the lesson number, so a caption ending in "12"
                // gives 12. Numbers above 99 would lose their leading digit.
                const int licao = toInteger16(val(right(StripAsterisco(m.strTexto), 2)));
                if (licao == m.CodLicaoAtual && !FXColuna02[1]->Caption().isEmpty())
                    return;
            }
            m.TipoSituacaoAtual.clear();
        }
    }

    m.MenuAtual = QStringLiteral("Licoes");
    if (m.strTexto.isEmpty())
        return;
    if (testePratica) {
        m.CodLicaoAtual = m.intNumeroItem = qint16(licaoPratica);
        m.TipoSituacaoAtual = QStringLiteral("PL");
    } else {
        m.TipoSituacaoAtual.clear();
        TrataItem(m.strTexto, 0);
    }

    // Disabled while the columns change, so that a second click cannot start this handler again
    // during the waits. The last lines enable the window if it still exists.
    setEnabled(false);
    LimpaSubMenu();
    // Row 0 means no match, and the old highlight then stays. Otherwise the old item must be reset
    // before strPosicao01Clicada is overwritten, as that is the only record used here of which
    // item it was.
    if (const int linha = linhaDoItem(m.strTexto, 1, index)) {
        FormataItem(1, m.strPosicao01Clicada.toInt(), false);
        m.strPosicao01Clicada = m.vetItensMenu[linha].posicao;
        m.strLicaoSecaoPTPL = m.vetItensMenu[linha].licaoSecao;
        FormataItem(1, m.strPosicao01Clicada.toInt(), true);
    }

    // Empties and folds whatever column 2 and 3 show before a section or a test opens.
    auto recolheColunas = [this] {
        try {
            // A filled first slot tells that a column holds items. Column 3 is folded before
            // column 2, and an Error thrown on the way is dropped so that the opening can
            // continue.
            if (!Flash->GetVariable(QStringLiteral("col03_01")).isEmpty()) {
                LimpaSecoes();
                RecolheTerceiraColuna();
            }
            if (!Flash->GetVariable(QStringLiteral("col02_01")).isEmpty()) {
                LimpaSubMenu();
                RecolheSegundaColuna();
            }
        } catch (const Error&) {
        }
    };

    if (tag == u"Li") {
        m.intLicaoMenu = m.intNumeroItem;
        Flash->GotoFrame(kQuadroAbreColuna02);
        defineVariavel(QStringLiteral("Titulo02"), m.strTexto);
        Flash->Play();
        // Column 2 is filled only after the movie has reached its open frame.
        esperaFilme(kQuadroColuna02Aberta);
        if (!self)
            return;
        AbreSegundaColuna(m.intLicaoMenu, m.strTexto, false, QString());
        for (int i = 1; i <= 9; ++i)
            FXColuna02[i]->show();
        m.intPosicao03 = 0;
    } else if (itemTeste) {
        recolheColunas();
        if (!self)
            return;
        abreSecaoDeTeste();
    } else if (tag == u"VT") {
        LimpaSecoes();
        RecolheTerceiraColuna();
        RecolheSegundaColuna();
        if (!self)
            return;
        m.intOcorrenciaVideo = 1;
        CarregaVideo(QStringLiteral("VT"));
        if (!self)
            return;
        m.intPosicao03 = 0;
    } else if (testePratica) {
        m.intLicaoMenu = qint16(licaoPratica);
        db::Recordset& licoes = *app_.bd.rsLicoes;
        licoes.setIndex(QStringLiteral("PrimaryKey"));
        licoes.Seek(QStringLiteral("="), {licaoPratica});
        recolheColunas();
        if (!self)
            return;
        Flash->Play();
        esperaFilme(kQuadroColuna02Aberta);
        if (!self)
            return;
        AbreSegundaColuna(m.intLicaoMenu, m.strTexto, true, tag);
    }
    if (self)
        setEnabled(true);
}

// Opens the test section whose key the click handler has just copied into strLicaoSecaoPTPL, so it
// must run after the highlight step there.
void frmMenu::abreSecaoDeTeste()
{
    ModMenu& m = app_.menu;
    const QPointer<frmMenu> self(this);
    m.varSplit = m.strLicaoSecaoPTPL.split(QLatin1Char('/'));
    // "12/5" gives lesson 12 and section 5. value() returns an empty string for a missing part,
    // where indexing would be out of range.
    m.intLicaoMenu = m.CodLicaoAtual = toInteger16(val(m.varSplit.value(0)));
    m.intSecaoMenu = m.CodSecaoAtual = toInteger16(val(m.varSplit.value(1)));
    // The section opening resets the section's points (sngPontosCorretos) as it starts.
    m.NomeLicaoAtual = m.NomeSecaoAtual = m.strTexto;
    AbreTela();
    if (self)
        m.intPosicao03 = 0;
}

} // namespace pel
