// The answer-count board of the editions scored on the board alone (book "CH", edition
// "Kandrilo"): instead of points it counts the answers of each section (right, wrong, still
// available), either all the lesson-menu sections written together into one row, or every other
// section in the row of its own code. A practice test of the second kind shows the test panel.
#include "scoreboard/ModSSB.h"

#include "base/Colors.h"
#include "base/Wait.h"
#include "core/App.h"
#include "core/ModMsg.h"
#include "scoreboard/HostSSB.h"
#include "scoreboard/frmSSB.h"

#include <QFont>

namespace pel {

namespace {

// The comparison is exact, so an unknown or empty type is listed. The count board leaves these
// five kinds out of its rows and also out of the lesson totals.
bool listavel(const QString& tipo)
{
    for (const char* fora : {"PT", "PL", "PS", "PM", "WP"})
        if (tipo == QLatin1String(fora))
            return false;
    return true;
}

// Lesson row top, table height and top, by the number of rows listed (1 to 6).
struct LayoutContagem {
    // Each further row adds 25 to the height and lifts the table by 12 or 13, so its middle stays
    // near 181: one row gives 127 + 108 / 2 = 181, six give 65 + 233 / 2 = 181.5. The lesson row
    // always starts 22 above the table's lower edge.
    int topoTotal, altura, topo;
};
constexpr LayoutContagem kLayouts[6] = {{86, 108, 127},  {111, 133, 115}, {136, 158, 102},
                                        {161, 183, 90},  {186, 208, 77},  {211, 233, 65}};

// The total comes from the lesson's rows and the right and wrong counts from the student's. What
// is available is the difference, so the last three add up to the total, and a change to one must
// be balanced in another.
struct Contagem {
    int total = 0, certas = 0, erradas = 0, disponiveis = 0;
};

} // namespace

QString ObraLivro(App& app)
{
    db::Recordset* rs = app.bd.rsIdentificacao.get();
    if (!rs || rs->RecordCount() == 0)
        return {};
    // The recordset is shared and may have been left past either end. It is moved only then;
    // otherwise the row it stands on is read and its position kept.
    if (rs->Eof() || rs->Bof())
        rs->MoveFirst();
    return rs->text(QStringLiteral("Obra"));
}

// The flag picks the sections whose MenuLicao is set and sends them all to row 1. False picks the
// others, each in the row of its CodSecao.
void ModSSB::MostraSSBSecao() { mostraContagem(true); }

void ModSSB::MostraSSBLicao()
{
    // These two kinds are refused by listavel, so the count board would have no row for them.
    if (strTipoSecaoAtual == u"PL" || strTipoSecaoAtual == u"PM") {
        blnSemComentarioPT = false;
        MostraResultadoPT();
        return;
    }
    mostraContagem(false);
}

// The counts of one listed section from its lesson and student answer rows. By lesson, a right
// drag-and-drop or word-bank answer stands without its option rows being asked.
static Contagem contaSecao(ModSSB& ssb, App& app, int secao, const QString& tipo, bool porLicao)
{
    // This call fills both answer recordsets of the board object, so it has to come before they
    // are read; each new section replaces the ones of the section before.
    ssb.AbreRespostasSecaoSemFiltro(secao, tipo);
    Contagem c;
    c.total = ssb.rsRespostasLivroSecao->RecordCount();
    db::Recordset& aluno = *ssb.rsRespostasAlunoSecao;
    if (aluno.RecordCount() == 0) {
        c.disponiveis = c.total;
        return c;
    }
    for (aluno.MoveFirst(); !aluno.Eof(); aluno.MoveNext()) {
        // A student row without an answer text counts as wrong, not as available. Only lesson
        // answers with no student row stay available: 10 lesson rows and 6 student rows, 4 of them
        // right, give 2 wrong and 4 available.
        if (aluno.value(QStringLiteral("ConteudoResposta1")).isNull() || !aluno.boolValue(QStringLiteral("CertoErrado"))) {
            ++c.erradas;
            continue;
        }
        // The order of these values matters: they are picked by position for the lesson query and
        // bound as the first five parameters of the option query.
        const QVariantList chave = {aluno.value("CodLicao"),   aluno.value("CodSecao"), aluno.value("TipoSecao"),
                                    aluno.value("CodQuestao"), aluno.value("CodBloco")};
        if (porLicao) {
            // The block number is bound first because its mark stands in the join, ahead of the
            // WHERE. The left join still returns the question when it has no such block, with a
            // null TipoBloco.
            auto modo = app.bd.dbLivro->OpenDynaset(
                QStringLiteral("SELECT Questoes.TipoQuestao, Blocos.TipoBloco FROM Questoes LEFT JOIN Blocos"
                               " ON Blocos.CodLicao = Questoes.CodLicao AND Blocos.CodSecao = Questoes.CodSecao"
                               " AND Blocos.TipoSecao = Questoes.TipoSecao AND Blocos.CodQuestao = Questoes.CodQuestao"
                               " AND Blocos.CodBloco = ? WHERE Questoes.CodLicao = ? AND Questoes.CodSecao = ?"
                               " AND Questoes.TipoSecao = ? AND Questoes.CodQuestao = ?"),
                {chave[4], chave[0], chave[1], chave[2], chave[3]});
            QString m;
            if (modo->RecordCount() > 0) {
                m = modo->text(QStringLiteral("TipoQuestao"));
                const QVariant bloco = modo->value(QStringLiteral("TipoBloco"));
                // The block's own type overrides the question's, unless it is null or "NT": a
                // question of another type with a "DD" block is treated as "DD".
                if (!bloco.isNull() && bloco.toString() != u"NT")
                    m = bloco.toString();
            }
            if (m == u"DD" || m == u"BP") {
                ++c.certas;
                continue;
            }
        }
        // CertoErrado alone is not enough here: one student option row with StatusOpcao 0 turns
        // the answer into a wrong one. An answer with no option rows at all counts as right.
        auto naoEscolhida = app.bd.dbAluno->OpenDynaset(
            QStringLiteral("SELECT CodOpcao FROM Opcoes WHERE CodLicao = ? AND CodSecao = ? AND TipoSecao = ?"
                           " AND CodQuestao = ? AND CodBloco = ? AND CodExercicio = ? AND CodResposta = ?"
                           " AND StatusOpcao = 0"),
            chave + QVariantList{aluno.value("CodExercicio"), aluno.value("CodResposta")});
        naoEscolhida->RecordCount() == 0 ? ++c.certas : ++c.erradas;
    }
    c.disponiveis = c.total - (c.certas + c.erradas);
    return c;
}

void ModSSB::mostraContagem(bool porSecao)
{
    ModGeral& g = app.geral;
    ModBD& bd = app.bd;
    JogadorSSB* jogador = app.ssb.jogador;
    frmSSB* carregada = app.forms.load<frmSSB>();
    if (!carregada)
        return;
    janela = carregada;
    // Handling events can destroy the board, so this guarded pointer is tested after each step
    // that may do so, before the window is touched again.
    QPointer<frmSSB> placar(carregada);
    carregada->show();

    // The loop adds each listed section to these, so they must start from zero at every showing.
    sngTotalLicao = sngCorretosLicao = sngErradosLicao = sngDisponiveisLicao = 0;
    if (!blnExerciciosFechados && jogador) {
        jogador->setMousePointer(11);
        doEvents();
        if (!placar)
            return;
    }
    frmSSB& w = *placar;
    w.TabelaPT->hide();
    for (int i = 0; i <= 3; ++i)
        w.Titulo[i]->show();

    const QString obra = ObraLivro(app);
    const bool kandrilo = g.strProjeto == u"Kandrilo";
    auto secoes = bd.dbLivro->OpenDynaset(
        QStringLiteral("SELECT * FROM Secoes WHERE CodLicao = ? ORDER BY CodLicao, CodSecao"), {intLicaoAtual});
    const QPixmap atual = w.figura(g.PathImagemSistema, QStringLiteral("Atual.JPG"));
    const QPixmap outras = w.figura(g.PathImagemSistema, QStringLiteral("Outras.JPG"));
    std::unique_ptr<db::Recordset> fechadaFinal;
    // One below 'A', since the letter is advanced before use. It advances for listed sections
    // only: codes 1 and 3 become Part A and Part B, though they stand in rows 1 and 3.
    int letra = 64, quantas = 0;
    for (int n = 1; n <= frmSSB::kLinhas; ++n)
        w.NomeSecSSB[n]->setProperty("Tag", QString());

    if (secoes->RecordCount() > 0)
        for (secoes->MoveFirst(); !secoes->Eof(); secoes->MoveNext()) {
            const QString tipo = secoes->text(QStringLiteral("TipoSecao"));
            if (!listavel(tipo) || secoes->boolValue(QStringLiteral("MenuLicao")) != porSecao)
                continue;
            const int S = secoes->intValue(QStringLiteral("CodSecao"));
            const QString sqlFechada =
                QStringLiteral("SELECT * FROM Secoes WHERE CodLicao = ? AND CodSecao = ? AND Fechado <> 0");
            const bool fechada = bd.dbAluno->OpenDynaset(sqlFechada, {intLicaoAtual, S})->RecordCount() > 0;
            Contagem c = contaSecao(*this, app, S, tipo, !porSecao);

            const int r = porSecao ? 1 : S;
            // The figures are kept for codes 1 to 6 and shown for rows 1 to 5; a code beyond
            // them still counts in the lesson row.
            const bool guardada = r >= 1 && r <= 6;
            if (guardada) {
                vetResultadoPT[0][r] = c.total;
                vetResultadoPT[1][r] = c.certas;
                vetResultadoPT[2][r] = c.erradas;
                vetResultadoPT[3][r] = c.disponiveis;
                vetResultadoPT[4][r] = c.total;
            }
            // The grade belongs to the current section, or to the last one listed when they share
            // row 1, as each pass replaces the one before. It is worked out from the right
            // answers, which closing does not alter.
            if (porSecao || S == intSecaoAtual) {
                fechadaFinal = bd.dbAluno->OpenDynaset(sqlFechada, {intLicaoAtual, S});
                blnResultadoTeste = false;
                ColocaAnimacaoSSB(c.total, c.certas);
            }
            // In a closed section what was left unanswered becomes wrong: 10 in total with 6
            // right, 1 wrong and 3 available turns into 4 wrong and 0 available. This must precede
            // the captions and the lesson sums, and the figures already stored are corrected too.
            if (fechada) {
                c.erradas += c.disponiveis;
                c.disponiveis = 0;
                if (guardada) {
                    vetResultadoPT[2][r] = c.erradas;
                    vetResultadoPT[3][r] = 0;
                }
            }
            const bool temRotulos = r >= 1 && r <= frmSSB::kLinhas;
            if (temRotulos) {
                w.LblPercSecCorrect[r]->setCaption(QString::number(c.certas));
                w.LblTotPontosSecao[r]->setCaption(QString::number(c.total));
                w.LblPontosSecCorrect[r]->setCaption(QString::number(c.certas));
                w.LblPontosSecWrong[r]->setCaption(QString::number(c.erradas));
                w.LblPontosSecDisponiv[r]->setCaption(QString::number(c.disponiveis));
                for (FxLabel* l : {w.LblPercSecCorrect[r], w.LblTotPontosSecao[r], w.LblPontosSecCorrect[r],
                                   w.LblPontosSecWrong[r], w.LblPontosSecDisponiv[r]})
                    l->show();
            }
            sngTotalLicao += float(c.total);
            sngCorretosLicao += float(c.certas);
            sngErradosLicao += float(c.erradas);
            sngDisponiveisLicao += float(c.disponiveis);

            ++letra;
            QString nome;
            // The order of the tests decides: the language comes before the "RP" book, so "Unit"
            // appears only in an "ING" one, where it carries the lesson's number and not the
            // section's. With porSecao the first word of the section's name serves.
            if (!kandrilo)
                nome = QStringLiteral("Part ") + QChar(letra);
            else if (g.strIdiomaLivro != u"ING")
                nome = QStringLiteral("Secci\u00f3n ") + secoes->text(QStringLiteral("CodSecao")).trimmed();
            else if (obra == u"RP")
                nome = QStringLiteral("Unit ") + secoes->text(QStringLiteral("CodLicao")).trimmed();
            else if (porSecao)
                nome = secoes->text(QStringLiteral("NomeSecao")).trimmed().section(u' ', 0, 0);
            else
                nome = QStringLiteral("Section ") + secoes->text(QStringLiteral("CodSecao")).trimmed();
            if (temRotulos) {
                w.NomeSecSSB[r]->setCaption(nome);
                w.NomeSecSSB[r]->show();
                w.Faixa[r]->setPicture(porSecao ? atual : outras);
                w.Faixa[r]->show();
            }
            ++quantas;
        }
    intQtdLinhasSSB = qint16(quantas);

    // Outside the rows on the board nothing is highlighted and intLinhaSelecionada keeps its
    // former value, which MostraSSB later checks against the same range before using it as an
    // index.
    const int destaque = porSecao ? 1 : intSecaoAtual;
    if (destaque >= 1 && destaque <= frmSSB::kLinhas) {
        if (!porSecao)
            w.Faixa[destaque]->setPicture(atual);
        for (FxLabel* l : {w.NomeSecSSB[destaque], w.LblTotPontosSecao[destaque], w.LblPontosSecCorrect[destaque],
                           w.LblPercSecCorrect[destaque], w.LblPontosSecWrong[destaque],
                           w.LblPontosSecDisponiv[destaque]}) {
            l->setForeColor(kAzulEscuro);
            QFont f = l->font();
            f.setBold(true);
            l->setFont(f);
        }
        intLinhaSelecionada = qint16(destaque);
    }

    w.TotalPercLicao->setCaption(QString::number(double(sngCorretosLicao)));
    w.TotalLicao[0]->setCaption(QString::number(double(sngTotalLicao)));
    w.TotalLicao[1]->setCaption(QString::number(double(sngCorretosLicao)));
    w.TotalLicao[2]->setCaption(QString::number(double(sngErradosLicao)));
    w.TotalLicao[3]->setCaption(QString::number(double(sngDisponiveisLicao)));
    // No listed section uses the layout of one row, and more than six use that of six. Two
    // sections take the second entry: lesson row at 111, table 133 high and placed at 115.
    const LayoutContagem& layout = kLayouts[std::clamp(quantas, 1, 6) - 1];
    // The lesson row takes the band numbered one past the count, at most 7: three sections use
    // Faixa[4]. It is lowered so that it does not cover the labels lying on it.
    if (FxImage* faixaLicao = w.Faixa[std::min(quantas + 1, 7)]) {
        faixaLicao->setPicture(w.figura(g.PathImagemSistema, g.strIdiomaLivro + QStringLiteral("_TOT.JPG")));
        faixaLicao->move(faixaLicao->x(), layout.topoTotal);
        faixaLicao->show();
        faixaLicao->lower();
    }
    for (FxLabel* l : w.TotalLicao) {
        l->move(l->x(), layout.topoTotal);
        l->show();
    }
    w.Tabela->setGeometry(w.Tabela->x(), layout.topo, w.Tabela->width(), layout.altura);

    if (obra == u"RP" && kandrilo) {
        w.NomeLicaoSSB->setCaption(QStringLiteral("Unit ") + QString::number(intLicaoAtual));
    } else if (porSecao) {
        QFont f = w.NomeLicaoSSB->font();
        f.setPointSize(10);
        w.NomeLicaoSSB->setFont(f);
        w.NomeLicaoSSB->setCaption(bd.rsSecoes ? bd.rsSecoes->text(QStringLiteral("NomeSecao")) : QString());
    } else {
        w.NomeLicaoSSB->setCaption((g.strIdiomaLivro == u"ING" ? QStringLiteral("Lesson ") : QStringLiteral("Lecci\u00f3n ")) +
                                   QString::number(intLicaoAtual));
    }
    w.Tabela->show();

    // Closed or open, as the section of the grade says; a current section that is not listed
    // has no such row and counts as open.
    if (fechadaFinal && fechadaFinal->RecordCount() > 0) {
        w.Animacao->setCaption(TextoMensagem(app, intCodigoMsgAnimacao, CatalogoLivro));
        w.Animacao->setVisible(intCodigoMsgAnimacao != 34);
        // The caption is set before this call, because the board may be gone when it returns.
        w.DesabilitaSSB();
        if (!placar)
            return;
        w.mostraDesabilitado(4);
        w.setBotaoHabilitado(2, true);
    } else {
        w.HabilitaSSB();
        // The answer recordsets are opened before the pending screen is looked for, the same order
        // mostraPontos keeps.
        AbreRecordsetsRespostas();
        LocalizaTelaPendente();
        if (!placar)
            return;
        db::Recordset& aluno = *bd.rsSecoesAluno;
        // Fechado is read only when the cursor really stands on a found row. With no such row the
        // section counts as open and button 4 stays enabled.
        const bool alunoFechada = aluno.onRow() && !aluno.Eof() && !aluno.NoMatch() &&
                                  aluno.boolValue(QStringLiteral("Fechado"));
        if (!alunoFechada) {
            w.ImageButton[4]->mostra(ImagemBotaoSSB::Nenhuma, {});
            w.ImageButton[4]->lower();
            w.setBotaoHabilitado(4, true);
        } else {
            w.setBotaoHabilitado(4, false);
            w.mostraDesabilitado(4);
        }
    }
    // This comes last, with the board filled: it centres and raises the window and, while the
    // exercises are open, gives the player back the pointer changed at the start.
    w.mostraSobreJogador();
}

} // namespace pel
