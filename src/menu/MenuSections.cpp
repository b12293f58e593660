// Column 3: the members of the chosen group: exercise sections, audio texts or videos.
#include "menu/frmMenu.h"

#include "base/Numbers.h"
#include "base/Text.h"
#include "base/Wait.h"
#include "core/App.h"
#include "widgets/FxControls.h"
#include "platform/AnimationPlayer.h"

#include <QLabel>
#include <QPointer>

namespace pel {

namespace {

// A recordset that is at its end and its beginning at once has no rows.
bool vazio(const db::Recordset& rs) { return rs.Eof() && rs.Bof(); }

} // namespace

// Clears column 3 and refills it for the kind of group given by tipo. The lesson and text
// arguments are ignored, as the builders take the lesson from the shared menu state. An unknown
// tipo leaves the column blank.
void frmMenu::MontaTerceiraColuna(int /*licao*/, const QString& /*texto*/, const QString& tipo)
{
    for (int i = 1; i <= 12; ++i) {
        FXColuna03[i]->setCaption(QString());
        FXColuna03[i]->setToolTip(QString());
    }
    fxlblVideos->hide();
    const QPointer<frmMenu> self(this);
    // Pending events are handled before the new items are built. The window may be gone
    // afterwards, hence the check that follows.
    doEvents();
    if (!self)
        return;
    if (tipo == u"EX") {
        if (app_.geral.blnModoSupervisor)
            CriaSecoesSupervisor();
        else
            CriaSecoes(false);
    } else if (tipo == u"ST" || tipo == u"CL" || tipo == u"PR") {
        CriaItens(tipo);
    } else if (tipo == u"VD" || tipo == u"VL") {
        CriaVideos(tipo);
    }
}

// Lists the book's exercise sections of a lesson. With false it restarts column 3 and takes all
// types but FI; with true it keeps both positions, so the FI sections are added after what is
// already there.
void frmMenu::CriaSecoes(bool pblnSoFI)
{
    ModGeral& g = app_.geral;
    ModBD& bd = app_.bd;
    ModMenu& m = app_.menu;
    // The empty first entry lets names be stored under the section number itself, which counts
    // from 1.
    vetNomesSecoes = QStringList{QString()};
    if (!pblnSoFI) {
        m.intPosicao03 = 1;
        // Two counters run side by side: intPosicaoTabela is the item's row in the table shared by
        // the columns, starting from the counts of columns 1 and 2, while intPosicao03 is its slot
        // in column 3. Both must be raised together for each item.
        intPosicaoTabela = qint16(m.intPosicao01 + intPosicao02);
    }
    m.intColuna = 3;
    bd.rsLicoes->setIndex(QStringLiteral("PrimaryKey"));
    bd.rsLicoes->Seek(QStringLiteral("="), {m.CodLicaoAtual});

    auto lista = bd.dbLivro->OpenDynaset(
        pblnSoFI ? QStringLiteral("SELECT * FROM Secoes WHERE CodLicao = ? AND TipoSecao = 'FI' "
                                  "ORDER BY CodLicao, CodSecao, TipoSecao")
                 : QStringLiteral("SELECT * FROM Secoes WHERE CodLicao = ? AND TipoSecao <> 'FI' "
                                  "ORDER BY CodLicao, CodSecao, TipoSecao"),
        {m.intLicaoMenu});
    const QString mensagem = textoLivro(pblnSoFI ? 143 : 59);
    // The book code of the student's identification row (none in a file without one).
    QString obra;
    if (bd.rsIdentificacaoAluno && !bd.rsIdentificacaoAluno->Eof() && !bd.rsIdentificacaoAluno->Bof())
        obra = bd.rsIdentificacaoAluno->text(QStringLiteral("Obra"));
    db::Recordset& secoes = *bd.rsSecoes;
    secoes.setIndex(QStringLiteral("PrimaryKey"));
    QString legenda;
    while (!lista->Eof()) {
        const int licao = lista->intValue(QStringLiteral("CodLicao"));
        const int secao = lista->intValue(QStringLiteral("CodSecao"));
        const QString tipo = lista->text(QStringLiteral("TipoSecao"));
        // The list moves on before the checks, so that a continue below cannot repeat the same row
        // forever.
        lista->MoveNext();
        secoes.Seek(QStringLiteral("="), {licao, secao, tipo});
        if (secoes.NoMatch())
            continue;
        const QString tipoAparado = trimBlanks(secoes.text(QStringLiteral("TipoSecao")));
        // Test sections and those marked MenuLicao are offered in column 1, so they are left out
        // here and use up no slot.
        if (tipoAparado.isEmpty() || secoes.boolValue(QStringLiteral("MenuLicao")) || tipoAparado == u"PL"
            || tipoAparado == u"WP" || tipoAparado == u"PM")
            continue;
        const QString nome = trimBlanks(secoes.text(QStringLiteral("NomeSecao")));
        if (!nome.isEmpty()) {
            // Grows the list until the section number is a valid index: with one entry and section
            // 3, three blanks are added and index 3 exists. Sections without a name leave a blank.
            while (vetNomesSecoes.size() <= secao)
                vetNomesSecoes << QString();
            vetNomesSecoes[secao] = nome;
        }
        const QString numero = QString::number(secao);
        // The book code is tested before the project. Adding 16 to a digit's character code gives
        // the letter: '3' is 51, and 67 is 'C', while section 12 uses its '1' and reads A. If
        // neither the code nor the project matches, the caption stays empty.
        if (obra == u"CH") {
            // Sections 1 to 9 read A to I; from 10 on, the letter of the first digit.
            legenda = mensagem + " " + QChar(numero.at(0).unicode() + 16);
        } else if (g.strProjeto.compare(QStringLiteral("Kandrilo"), Qt::CaseInsensitive) == 0) {
            legenda = mensagem + " " + numero + " — " + nome;
        } else if (g.strProjeto.compare(QStringLiteral("VELM"), Qt::CaseInsensitive) == 0) {
            legenda = tipoAparado == u"FI" ? mensagem : mensagem + " " + numero;
        }
        ColocaTexto(trimBlanks(legenda), intPosicaoTabela, m.intPosicao03, 3, EscolheIconeSecao(licao, secao),
                    QString(), false, false);
        // itemColuna can return null, in which case the tag is skipped. A tag such as "EX/4/2"
        // gives FXColuna03_Click lesson 4 and section 2, so the caption's form does not matter
        // there.
        if (FxLabel* item = itemColuna(3, m.intPosicao03))
            item->setTag("EX/" + QString::number(licao) + "/" + numero);
        ++intPosicaoTabela;
        ++m.intPosicao03;
    }
    for (int i = 1; i <= 12; ++i) {
        // On the way back from an exercise or its printing, colour and weight are left as they
        // are, which keeps an earlier highlight in the column.
        if (!m.blnVoltouDoExercicio && !m.blnImpressaoDoExercicio) {
            FXColuna03[i]->setBackColor(kCorColuna03);
            FXColuna03[i]->setFontBold(false);
        }
        FXColuna03[i]->show();
    }
    setEnabled(true);
}

// The supervisor's form of CriaSecoes, built from the student's own section rows. Captions here
// are the message and the number, whatever the project, and the icon comes from the closed and
// printed marks instead of EscolheIconeSecao.
void frmMenu::CriaSecoesSupervisor()
{
    ModBD& bd = app_.bd;
    ModMenu& m = app_.menu;
    vetNomesSecoes = QStringList{QString()};
    m.intPosicao03 = 1;
    intPosicaoTabela = qint16(m.intPosicao01 + intPosicao02);
    m.intColuna = 3;
    bd.rsLicoesAluno->setIndex(QStringLiteral("PrimaryKey"));
    bd.rsLicoesAluno->Seek(QStringLiteral("="), {m.CodLicaoAtual});
    db::Recordset& aluno = *bd.rsSecoesAluno;
    aluno.setIndex(QStringLiteral("Index3"));
    aluno.Seek(QStringLiteral("="), {m.CodLicaoAtual});
    const QString mensagem = textoLivro(59);
    if (!aluno.NoMatch()) {
        // Seek stops at the lesson's first row in Index3, and the walk ends at the first row of
        // another lesson. Test types are passed over inside the loop, so MoveNext must stay
        // outside that condition.
        while (!aluno.Eof() && aluno.intValue(QStringLiteral("CodLicao")) == m.CodLicaoAtual) {
            const QString tipo = trimBlanks(aluno.text(QStringLiteral("TipoSecao")));
            const int secao = aluno.intValue(QStringLiteral("CodSecao"));
            if (!tipo.isEmpty() && tipo != u"PL" && tipo != u"PM" && tipo != u"WP") {
                const QString nome = trimBlanks(aluno.text(QStringLiteral("NomeSecao")));
                if (!nome.isEmpty()) {
                    while (vetNomesSecoes.size() <= secao)
                        vetNomesSecoes << QString();
                    vetNomesSecoes[secao] = nome;
                }
                const int icone = !aluno.boolValue(QStringLiteral("Fechado"))   ? 4
                                  : aluno.boolValue(QStringLiteral("Impresso")) ? 6
                                                                                : 5;
                ColocaTexto(mensagem + " " + QString::number(secao), intPosicaoTabela, m.intPosicao03, 3, icone,
                            QString(), false, false);
                FXColuna03[m.intPosicao03]->setTag("EX/" + QString::number(m.CodLicaoAtual) + "/"
                                                   + QString::number(secao));
                ++intPosicaoTabela;
                ++m.intPosicao03;
            }
            aluno.MoveNext();
        }
    }
    for (int i = 1; i <= 12; ++i) {
        if (!m.blnVoltouDoExercicio) {
            FXColuna03[i]->setBackColor(kCorColuna03);
            FXColuna03[i]->setFontBold(false);
        }
        FXColuna03[i]->show();
    }
    setEnabled(true);
}

// Lists the audio sections of one type (ST, CL or PR) for the lesson in intLicaoSecaoAudio, which
// must be set beforehand.
void frmMenu::CriaItens(const QString& pstrTipoSecaoAudio)
{
    ModMenu& m = app_.menu;
    LimpaSecoes();
    m.intPosicao03 = 1;
    m.intColuna = 3;
    intPosicaoTabela = qint16(m.intPosicao01 + intPosicao02);
    auto rs = app_.bd.dbLivro->OpenDynaset(QStringLiteral("SELECT * FROM SecoesAudios WHERE CodLicao = ? AND "
                                                          "TipoSecaoAudio = ? ORDER BY CodLicao, CodSecaoAudio"),
                                           {m.intLicaoSecaoAudio, pstrTipoSecaoAudio});
    const int mensagem = pstrTipoSecaoAudio == u"ST" ? 125 : pstrTipoSecaoAudio == u"CL" ? 126 : 127;
    while (!rs->Eof()) {
        const int numero = rs->intValue(QStringLiteral("CodSecaoAudio"));
        QString legenda = textoLivro(mensagem);
        // A CL caption carries no number, but the tag below still does, so the click can tell
        // which section was meant.
        if (pstrTipoSecaoAudio != u"CL")
            legenda += " " + QString::number(numero);
        ColocaTexto(legenda, intPosicaoTabela, m.intPosicao03, 3, 7, QString(), false, false);
        if (FxLabel* item = itemColuna(3, m.intPosicao03))
            item->setTag(pstrTipoSecaoAudio + "/" + QString::number(m.intLicaoSecaoAudio) + "/"
                         + QString::number(numero));
        // Overwritten on each pass, so it ends with the number of the last section listed and
        // keeps its old value if there are none.
        m.intCodSecaoAudioMenu = qint16(numero);
        ++intPosicaoTabela;
        ++m.intPosicao03;
        rs->MoveNext();
    }
    for (int i = 1; i <= 12; ++i) {
        FXColuna03[i]->setBackColor(kCorColuna03);
        FXColuna03[i]->setFontBold(false);
        FXColuna03[i]->show();
    }
    // With this cleared, the mark no longer stops the section lists from resetting their colours
    // the next time they are built.
    m.blnVoltouDoExercicio = false;
    setEnabled(true);
}

// Lists a lesson's videos, either of one type or, when the type is empty, of all types. The
// recordset is kept in the shared menu state, so it stays open after this method ends.
void frmMenu::CriaVideos(const QString& pstrTipoSecao)
{
    ModMenu& m = app_.menu;
    LimpaSecoes();
    m.intPosicao03 = 1;
    m.intColuna = 3;
    intPosicaoTabela = qint16(m.intPosicao01 + intPosicao02);
    m.rsVideo = pstrTipoSecao.isEmpty()
                    ? app_.bd.dbLivro->OpenDynaset(
                          QStringLiteral("SELECT * FROM Video WHERE CodLicao = ? ORDER BY Codlicao, CodVideo"),
                          {m.intLicaoSecaoAudio})
                    : app_.bd.dbLivro->OpenDynaset(QStringLiteral("SELECT * FROM Video WHERE CodLicao = ? AND "
                                                                  "Tipo = ? ORDER BY Codlicao, CodVideo"),
                                                   {m.intLicaoSecaoAudio, pstrTipoSecao});
    db::Recordset& videos = *m.rsVideo;
    // Rows come in order of CodVideo, so the first and last numbers kept are the lowest and
    // highest in the list. With no rows both keep their earlier values.
    if (!vazio(videos))
        m.intPrimeiroVideo = qint16(videos.intValue(QStringLiteral("CodVideo")));
    while (!videos.Eof()) {
        const int numero = videos.intValue(QStringLiteral("CodVideo"));
        ColocaTexto(trimBlanks(textoLivro(147)) + " " + QString::number(numero), intPosicaoTabela, m.intPosicao03, 3,
                    8, QString(), false, false);
        if (FxLabel* item = itemColuna(3, m.intPosicao03)) {
            // The tag says VL whichever type was listed, so a click on these items passes VL to
            // CarregaVideo.
            item->setTag("VL/" + QString::number(m.intLicaoSecaoAudio) + "/" + QString::number(numero));
            item->setToolTip(videos.text(QStringLiteral("Titulo")));
        }
        m.intUltimoVideo = qint16(numero);
        ++intPosicaoTabela;
        ++m.intPosicao03;
        videos.MoveNext();
    }
    for (int i = 1; i <= 12; ++i)
        FXColuna03[i]->show();
    setEnabled(true);
}

// Handles a click in column 3. The tag's three parts give type, lesson and number; these go into
// the shared menu state first, then the highlight moves, and last the screen for that type is
// opened from that state. Supervisor mode ignores the click.
void frmMenu::FXColuna03_Click(int index)
{
    ModMenu& m = app_.menu;
    FxLabel* item = itemColuna(3, index);
    if (!item || app_.geral.blnModoSupervisor)
        return;
    const QPointer<frmMenu> self(this);
    // Disabled before anything else, so that a second click cannot interfere. In this method an
    // early refusal and an unknown type enable the window again; the branches that open a screen
    // or a video do not.
    setEnabled(false);
    if (Flash->IsPlaying() || item->Caption().isEmpty()) {
        setEnabled(true);
        return;
    }
    // "ST/4/2" gives type ST, lesson 4 and number 2. value() returns an empty string for a part
    // the tag lacks.
    const QStringList partes = item->Tag().split(QLatin1Char('/'));
    const QString tipo = partes.value(0);
    const qint16 numero = toInteger16(val(partes.value(2)));
    m.intLicaoSecaoAudio = toInteger16(val(partes.value(1)));
    if (tipo == u"EX") {
        m.MenuAtual = QStringLiteral("Secoes");
    } else if (tipo == u"CL") {
        m.MenuAtual = QStringLiteral("CLoze");
        m.intCodSecaoAudio = numero;
    } else if (tipo == u"PR") {
        m.MenuAtual = QStringLiteral("Print");
        m.intCodSecaoAudio = numero;
    } else if (tipo == u"ST") {
        m.MenuAtual = QStringLiteral("Situações");
        m.intCodSecaoAudio = numero;
    } else if (tipo == u"VD" || tipo == u"VL") {
        m.MenuAtual = QStringLiteral("Videos");
        m.intOcorrenciaVideo = numero;
    }
    m.strTexto = TiraEnter(item->Caption());
    TrataItem(m.strTexto, 0);
    // Set after TrataItem, so the section number from the tag is the one that stands.
    if (tipo == u"EX")
        m.CodSecaoAtual = numero;

    // As in column 1, the old item is reset before its position is overwritten, and a result of 0
    // leaves the highlight alone.
    if (const int linha = linhaDoItem(m.strTexto, 3, index)) {
        FormataItem(3, m.strPosicao03Clicada.toInt(), false);
        m.strPosicao03Clicada = m.vetItensMenu[linha].posicao;
        m.strLicaoSecaoPTPL = m.vetItensMenu[linha].licaoSecao;
        FormataItem(3, m.strPosicao03Clicada.toInt(), true);
    }
    // Lets the new highlight be painted before a screen opens. The window may be destroyed
    // meanwhile, so self is checked next.
    doEvents();
    if (!self)
        return;
    // An exercise takes its number from the tag because its caption may show a letter instead,
    // such as C for section 3.
    m.intSecaoMenu = tipo == u"EX" ? numero : m.intNumeroItem;
    // The section opening resets the section's points (sngPontosCorretos) as it starts.

    if (tipo == u"EX") {
        m.NomeSecaoAtual = m.strTexto;
        AbreTela();
    } else if (tipo == u"ST" || tipo == u"CL" || tipo == u"PR") {
        m.intLicaoSecaoAudio = m.CodLicaoAtual;
        m.strTipoSecaoAudio = tipo;
        AbreTelaSecaoAudio(tipo);
    } else if (tipo == u"VD" || tipo == u"VL") {
        CarregaVideo(tipo);
    } else {
        setEnabled(true);
    }
}

} // namespace pel
