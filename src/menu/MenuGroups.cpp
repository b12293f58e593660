// Column 2: the chosen lesson's activity groups, or the two parts of a practice test.
#include "menu/frmMenu.h"

#include "base/Error.h"
#include "base/Numbers.h"
#include "base/Text.h"
#include "base/Wait.h"
#include "core/App.h"
#include "widgets/FxControls.h"
#include "platform/AnimationPlayer.h"

#include <QPointer>

#include <functional>

namespace pel {

namespace {

// Runs one step of a builder that ignores every error: a failing step is skipped.
void passo(const std::function<void()>& step)
{
    // Just Error is swallowed; other exceptions pass through. Whatever the step did before it
    // failed stays done.
    try {
        step();
    } catch (const Error&) {
    }
}

// Eof alone is also true after moving past the last row, so both ends are tested to tell that
// there are no rows.
bool vazio(const db::Recordset& rs) { return rs.Eof() && rs.Bof(); }

} // namespace

// The lesson argument is not used: CriaSubMenu reads CodLicaoAtual, which must be set beforehand.
// The table position is taken from intPosicao01 before the clearing, because LimpaSubMenu empties
// the rows from there on and the practice test places its parts there. Clearing hides the nine
// labels, hence the loop that shows them again at the end.
void frmMenu::AbreSegundaColuna(int /*licao*/, const QString& texto, bool pblnLC, const QString& tag)
{
    ModMenu& m = app_.menu;
    defineVariavel(QStringLiteral("Titulo02"), texto);
    m.intColuna = 2;
    m.intPosicao03 = 1;
    intPosicaoTabela = m.intPosicao01;
    LimpaSubMenu();
    CriaSubMenu(pblnLC, tag);
    for (int i = 1; i <= 9; ++i)
        FXColuna02[i]->show();
}

// Builds one of three lists. Supervisor mode is tested first and offers just the exercises found
// in the student's rows; a practice test gets up to two parts; an ordinary lesson gets its groups
// in a fixed order. Nearly every step runs through passo, so a failed query costs its own item and
// the rest still appear.
void frmMenu::CriaSubMenu(bool pblnLC, QString pstrLCTag)
{
    ModGeral& g = app_.geral;
    ModBD& bd = app_.bd;
    ModMenu& m = app_.menu;
    const int licao = m.CodLicaoAtual;
    bool achouSecoes = false;

    intPosicao02 = 1;
    if (g.blnModoSupervisor) {
        passo([&] {
            bd.rsLicoesAluno->setIndex(QStringLiteral("PrimaryKey"));
            bd.rsLicoesAluno->Seek(QStringLiteral("="), {licao});
        });
        passo([&] {
            bd.rsSecoesAluno->setIndex(QStringLiteral("Index3"));
            bd.rsSecoesAluno->Seek(QStringLiteral("="), {licao});
            achouSecoes = !bd.rsSecoesAluno->Eof() && !bd.rsSecoesAluno->NoMatch();
        });
    } else if (pblnLC) {
        // The listening part, then the written part when the lesson has a PL or PM section.
        int licaoTeste = licao;
        // Read from the row rsLicoes stands on, so the caller must have moved there. If the read
        // fails, the current lesson is used.
        passo([&] { licaoTeste = bd.rsLicoes->intValue(QStringLiteral("CodLicao")); });
        passo([&] {
            ColocaTexto(m.rsMenuPT->text(QStringLiteral("DescPartI")), intPosicaoTabela, intPosicao02, 2, 7, QString(),
                        false, false);
        });
        passo([&] {
            // For lesson 7 and audio section 2 the tag becomes "LC/7/2", which FXColuna02_Click
            // splits at the slashes again.
            pstrLCTag = "LC/" + QString::number(licaoTeste) + "/";
            bd.rsSecoesAudios->setIndex(QStringLiteral("Index1"));
            bd.rsSecoesAudios->Seek(QStringLiteral("="), {licaoTeste, QStringLiteral("LC")});
            pstrLCTag += bd.rsSecoesAudios->text(QStringLiteral("CodSecaoAudio"));
        });
        FXColuna02[intPosicao02]->setTag(pstrLCTag);
        FXColuna02[intPosicao02]->show();
        bool achouTeste = false;
        passo([&] {
            bd.rsSecoes->setIndex(QStringLiteral("Index3"));
            bd.rsSecoes->Seek(QStringLiteral("="), {licaoTeste, QStringLiteral("PL")});
            // PM is tried when there is no PL. The row found stays current, and the code below
            // reads its CodSecao.
            if (bd.rsSecoes->NoMatch())
                bd.rsSecoes->Seek(QStringLiteral("="), {licaoTeste, QStringLiteral("PM")});
            achouTeste = !bd.rsSecoes->NoMatch();
        });
        // Without a written section the listening part stands alone.
        if (!achouTeste)
            return;
        ++intPosicaoTabela;
        ++intPosicao02;
        passo([&] {
            const int secao = bd.rsSecoes->intValue(QStringLiteral("CodSecao"));
            // The lesson and section go into the table row as, say, "7/3"; a click copies them to
            // strLicaoSecaoPTPL. EscolheIconeSecao moves rsSecoesAluno, not rsSecoes, so the
            // section row stays put.
            ColocaTexto(m.rsMenuPT->text(QStringLiteral("DescPartII")), intPosicaoTabela, intPosicao02, 2,
                        EscolheIconeSecao(licaoTeste, secao),
                        QString::number(licaoTeste) + "/" + QString::number(secao), false, true);
        });
        // Set for a PM section too; the click handler treats both tags alike.
        FXColuna02[intPosicao02]->setTag(QStringLiteral("PL"));
        return;
    } else {
        passo([&] {
            bd.rsLicoes->setIndex(QStringLiteral("PrimaryKey"));
            bd.rsLicoes->Seek(QStringLiteral("="), {licao});
        });
        passo([&] {
            bd.rsSecoes->setIndex(QStringLiteral("Index2"));
            bd.rsSecoes->Seek(QStringLiteral("="), {licao});
            achouSecoes = !bd.rsSecoes->Eof() && !bd.rsSecoes->NoMatch();
        });
    }

    intIcone = 7;
    // Looks for the first row without a text, replacing the position set by AbreSegundaColuna.
    // With rows 1 to 14 filled it stops at 15. The bound keeps the index inside the table: if no
    // row is free, it ends on the last one.
    intPosicaoTabela = 1;
    while (intPosicaoTabela < m.vetItensMenu.size() - 1 && !m.vetItensMenu[intPosicaoTabela].texto.isEmpty())
        ++intPosicaoTabela;

    // Places one group with the icon that intIcone holds at that moment, so each step sets the
    // icon first. The counters advance outside passo: an item that fails leaves a gap instead of
    // sharing its slot with the next.
    auto coloca = [&](const QString& legenda, const QString& tag) {
        passo([&] {
            ColocaTexto(legenda, intPosicaoTabela, intPosicao02, 2, intIcone, QString(), false, false);
            FXColuna02[intPosicao02]->setTag(tag);
        });
        ++intPosicaoTabela;
        ++intPosicao02;
    };
    const QString exercicios = textoLivro(66) + "s";

    if (g.blnModoSupervisor) {
        if (achouSecoes) {
            intIcone = 9;
            coloca(exercicios, QStringLiteral("EX"));
        }
        return;
    }

    // The order by CodSecaoAudio matters: ultimaSecaoAudio takes the last row as the one with the
    // highest number.
    auto secoesAudio = [&](const char* tipo) {
        return bd.dbLivro->OpenDynaset(QStringLiteral("SELECT * FROM SecoesAudios WHERE CodLicao = ? AND "
                                                      "TipoSecaoAudio = ? ORDER BY CodLicao, CodSecaoAudio"),
                                       {licao, QString::fromLatin1(tipo)});
    };
    // Gives the highest section number, not a count, and moves the cursor to the end. The set must
    // hold at least one row, so callers test vazio first.
    auto ultimaSecaoAudio = [](db::Recordset& rs) {
        rs.MoveLast();
        return rs.intValue(QStringLiteral("CodSecaoAudio"));
    };

    // Situations.
    passo([&] {
        auto st = secoesAudio("ST");
        // Reset before the early return, so a lesson without situations does not keep the flag of
        // the one before.
        m.MaisDeUmaSit = false;
        if (vazio(*st))
            return;
        st->MoveLast();
        const bool varias = st->RecordCount() > 1;
        m.MaisDeUmaSit = varias;
        QString legenda = textoLivro(varias ? 128 : 127);
        QString tag = varias ? QStringLiteral("STS") : QStringLiteral("ST");
        // For "ME" the caption depends on whether the lesson has CL sections: 129 with them, 130
        // without. The tag here follows the highest ST number instead of the row count.
        if (g.strObra == u"ME") {
            auto cl = secoesAudio("CL");
            legenda = textoLivro(vazio(*cl) ? 130 : 129);
            tag = ultimaSecaoAudio(*st) > 1 ? QStringLiteral("STS") : QStringLiteral("ST");
        }
        coloca(legenda, tag);
    });
    // Videos.
    passo([&] {
        m.rsVideo = bd.dbLivro->OpenDynaset(
            QStringLiteral("SELECT * FROM Video WHERE CodLicao = ? AND Tipo = ? ORDER BY CodVideo"),
            {licao, QStringLiteral("VL")});
        if (vazio(*m.rsVideo))
            return;
        m.rsVideo->MoveLast();
        const bool varios = m.rsVideo->RecordCount() > 1;
        // The set stays open in m.rsVideo after this step, so it is left on its first row.
        m.rsVideo->MoveFirst();
        intIcone = 8;
        coloca(textoLivro(varios ? 135 : 134), varios ? QStringLiteral("VLS") : QStringLiteral("VL"));
    });
    // Cloze texts.
    passo([&] {
        auto cl = secoesAudio("CL");
        if (vazio(*cl))
            return;
        // Set again because the video step may have left the icon at 8.
        intIcone = 7;
        coloca(textoLivro(133), ultimaSecaoAudio(*cl) <= 1 ? QStringLiteral("CL") : QStringLiteral("CLS"));
    });
    // Print texts: a single one only in English books.
    passo([&] {
        auto pr = secoesAudio("PR");
        if (vazio(*pr))
            return;
        pr->MoveLast();
        intIcone = 7;
        if (pr->RecordCount() == 1) {
            // In other languages a single print text adds no item, while two or more are listed
            // whatever the language.
            if (g.strIdiomaLivro == u"ING")
                coloca(textoLivro(127), QStringLiteral("PR"));
        } else {
            coloca(textoLivro(128), QStringLiteral("PRS"));
        }
    });
    // Word lists, one item for each of the lesson's word sections.
    passo([&] {
        auto listas = bd.dbLivro->OpenDynaset(
            QStringLiteral("SELECT TipoSecaoPalavras FROM SecoesPalavras WHERE CodLicao = ? AND "
                           "TipoSecaoPalavras IN ('WA', 'DE', 'FU') ORDER BY CodSecaoAudio, CodSecaoPalavras"),
            {licao});
        intIcone = 7;
        // The items share one caption, so the tag (WA, DE or FU) is what tells a click which list
        // to open.
        for (; !listas->Eof(); listas->MoveNext())
            coloca(textoLivro(136), listas->text(QStringLiteral("TipoSecaoPalavras")));
    });
    // Exercises.
    if (achouSecoes) {
        intIcone = 9;
        coloca(exercicios, QStringLiteral("EX"));
    }
}

// Carries out a click on a group: checks it, moves the highlight, then acts on the tag. The form
// is disabled first so that a second click cannot start while events run. The early exit, an
// unknown tag, a video that has returned and a word list not found enable it again here; the paths
// that open another screen or column 3 do not. Because the form can vanish during those events,
// self is tested before its members are used again.
void frmMenu::FXColuna02_Click(int index)
{
    ModMenu& m = app_.menu;
    FxLabel* item = itemColuna(2, index);
    if (!item)
        return;
    const QPointer<frmMenu> self(this);
    setEnabled(false);
    const QString legenda = TiraEnter(item->Caption());
    const bool terceiraComItens = !FXColuna03[1]->Caption().isEmpty();
    // A click is dropped while the movie plays, on an empty slot, or on the group whose items
    // already stand in column 3. strTituloItem still holds the title from the last handled item.
    if (Flash->IsPlaying() || legenda.isEmpty() || (legenda == strTituloItem && terceiraComItens)) {
        setEnabled(true);
        return;
    }
    const QString tag = item->Tag();
    m.strTexto = legenda;
    // The test parts skip this because TrataItem would overwrite the current item number, with a
    // number from the caption's end or with 0.
    if (tag != u"PL" && tag != u"PM")
        TrataItem(m.strTexto, 0);

    // Row 0 means not found, and then the old highlight stays. Otherwise the old item goes plain
    // before the new one is marked; the stored position is text such as "03", hence toInt.
    if (const int linha = linhaDoItem(m.strTexto, 2, index)) {
        if (!m.strPosicao02Clicada.isEmpty())
            FormataItem(2, m.strPosicao02Clicada.toInt(), false);
        m.strPosicao02Clicada = m.vetItensMenu[linha].posicao;
        m.strLicaoSecaoPTPL = m.vetItensMenu[linha].licaoSecao;
        FormataItem(2, m.strPosicao02Clicada.toInt(), true);
    }
    m.strSecaoAudioMenu = tag;

    // Opens column 3: the movie plays on past column 2 and the menu waits for it.
    auto abreTerceira = [&](const QString& titulo) {
        defineVariavel(QStringLiteral("Titulo03"), titulo);
        Flash->Play();
        esperaFilme(Flash->TotalFrames() - 1);
        return bool(self);
    };

    if (tag == u"EX") {
        // An open column 3 is emptied and folded first, so that the movie can play forward again
        // from the frame of column 2.
        if (terceiraComItens) {
            LimpaSecoes();
            RecolheTerceiraColuna();
        }
        // self is tested first, since abreTerceira uses the form's members.
        if (!self || !abreTerceira(m.strTexto))
            return;
        MontaTerceiraColuna(m.CodLicaoAtual, m.strTexto, QStringLiteral("EX"));
    } else if (tag == u"ST" || tag == u"PR") {
        LimpaSecoes();
        RecolheTerceiraColuna();
        if (!self)
            return;
        defineVariavel(QStringLiteral("Titulo03"), m.strTexto);
        MostraLegendaVideos();
        // A single text needs no choice, so its section 1 opens directly and the movie is not
        // played on to column 3.
        m.intCodSecaoAudio = 1;
        m.strTipoSecaoAudio = tag;
        AbreTelaSecaoAudio(tag);
    } else if (tag == u"CL") {
        LimpaSecoes();
        RecolheTerceiraColuna();
        if (!self)
            return;
        // Replaces the caption after the row lookup above, which needed the item's own text.
        m.strTexto = textoLivro(164);
        MostraLegendaVideos();
        m.intCodSecaoAudio = 1;
        m.strTipoSecaoAudio = QStringLiteral("CL");
        if (!abreTerceira(m.strTexto))
            return;
        m.intLicaoSecaoAudio = m.CodLicaoAtual;
        MontaTerceiraColuna(m.CodLicaoAtual, m.strTexto, QStringLiteral("CL"));
        CriaSecoes(true);
    } else if (tag == u"STS" || tag == u"PRS" || tag == u"CLS") {
        LimpaSecoes();
        RecolheTerceiraColuna();
        if (!self)
            return;
        if (tag == u"CLS")
            m.strTexto = textoLivro(164);
        if (!abreTerceira(m.strTexto))
            return;
        m.intLicaoSecaoAudio = m.CodLicaoAtual;
        // The builder gets the two-letter type, "STS" becoming "ST", while strTipoSecaoAudio keeps
        // the whole tag and with it the mark for several.
        MontaTerceiraColuna(m.CodLicaoAtual, m.strTexto, tag.left(2));
        m.strTipoSecaoAudio = tag;
    } else if (tag == u"VL") {
        m.intOcorrenciaVideo = 1;
        MostraLegendaVideos();
        LimpaSecoes();
        m.intLicaoSecaoAudio = m.intLicaoMenu;
        RecolheTerceiraColuna();
        if (!self)
            return;
        defineVariavel(QStringLiteral("Titulo03"), m.strTexto);
        CarregaVideo(QStringLiteral("VL"));
        // Loading the video may close the form, so it is enabled again just when it still exists.
        if (self)
            setEnabled(true);
    } else if (tag == u"VLS") {
        m.intOcorrenciaVideo = 1;
        LimpaSecoes();
        RecolheTerceiraColuna();
        if (!self || !abreTerceira(m.strTexto))
            return;
        m.intLicaoSecaoAudio = m.CodLicaoAtual;
        MontaTerceiraColuna(m.CodLicaoAtual, m.strTexto, QStringLiteral("VL"));
    } else if (tag == u"PL" || tag == u"PM") {
        try {
            // Asks the movie, not the labels, whether column 3 holds something. If the variable
            // cannot be read, folding is skipped and the test still opens.
            if (!Flash->GetVariable(QStringLiteral("col03_01")).isEmpty()) {
                LimpaSecoes();
                RecolheTerceiraColuna();
            }
        } catch (const Error&) {
        }
        if (!self)
            return;
        abreSecaoDeTeste();
    } else if (tag == u"WA" || tag == u"DE" || tag == u"FU") {
        abreListaPalavras(tag);
    } else if (tag.startsWith(QStringLiteral("LC/"))) {
        RecolheTerceiraColuna();
        if (!self)
            return;
        // No item of column 3 is chosen for a listening test.
        m.intPosicao03 = 0;
        m.strTipoSecaoAudio = m.strSecaoAudioMenu = QStringLiteral("LC");
        const QStringList partes = tag.split(QLatin1Char('/'));
        // "LC/7/2" gives lesson 7 here and audio section 2 below. The test's lesson becomes the
        // current one, and rsLicoes is moved to the same lesson before the screen opens.
        m.CodLicaoAtual = m.intNumeroItem = toInteger16(val(partes.value(1)));
        m.intCodSecaoAudio = toInteger16(val(partes.value(2)));
        app_.bd.rsLicoes->setIndex(QStringLiteral("PrimaryKey"));
        app_.bd.rsLicoes->Seek(QStringLiteral("="), {m.CodLicaoAtual});
        AbreTelaSecaoAudio(QStringLiteral("LC"));
    } else {
        // Without this, an item with an unknown or empty tag would leave the form disabled.
        setEnabled(true);
    }
}

// Opens the first word list of audio section 1 for the given type. The query comes first because
// the Index1 key needs the audio type, which the tag does not carry; the seek then places
// rsSecoesPalavras on that row. If the row is missing or a step fails, achou stays false and the
// menu is enabled again.
void frmMenu::abreListaPalavras(const QString& tipo)
{
    ModMenu& m = app_.menu;
    ModBD& bd = app_.bd;
    m.intLicaoSecaoAudio = m.CodLicaoAtual;
    m.intCodSecaoAudio = 1;
    m.intCodSecaoPalavras = 1;
    m.strTipoSecaoPalavras = tipo;
    bool achou = false;
    passo([&] {
        auto secao = bd.dbLivro->OpenDynaset(
            QStringLiteral("SELECT TipoSecaoAudio FROM SecoesPalavras WHERE CodLicao = ? AND CodSecaoAudio = 1 AND "
                           "CodSecaoPalavras = 1 AND TipoSecaoPalavras = ?"),
            {m.CodLicaoAtual, tipo});
        if (secao->Eof())
            return;
        m.strTipoSecaoAudio = secao->text(QStringLiteral("TipoSecaoAudio"));
        bd.rsSecoesPalavras->setIndex(QStringLiteral("Index1"));
        bd.rsSecoesPalavras->Seek(QStringLiteral("="), {m.intLicaoSecaoAudio, m.intCodSecaoAudio, m.strTipoSecaoAudio,
                                                        m.intCodSecaoPalavras, m.strTipoSecaoPalavras});
        // Set last, so an error in an earlier step counts as not found.
        achou = !bd.rsSecoesPalavras->NoMatch();
    });
    if (achou)
        AbreTelaPalavras();
    else
        setEnabled(true);
}

} // namespace pel
