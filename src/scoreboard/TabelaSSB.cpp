// The score table of the score board: one row per section of the lesson with its figures, the
// lesson row with the sums, the row of the current section highlighted, and the test panel.
#include "scoreboard/frmSSB.h"

#include "base/Colors.h"
#include "base/TiposSecao.h"
#include "base/Format.h"
#include "base/Numbers.h"
#include "core/App.h"
#include "core/ModMsg.h"

#include <QFont>

namespace pel {

namespace {

// Changes colour and weight but keeps the font's size, so it can be mixed with tamanhoFonte in
// either order. The weight also carries state: tmrResume_Timer takes a bold section name as the
// row already chosen and does not select it again.
void defineCor(FxLabel* l, OleColor cor, bool negrito)
{
    l->setForeColor(cor);
    QFont f = l->font();
    f.setBold(negrito);
    l->setFont(f);
}

void tamanhoFonte(FxLabel* l, int pontos)
{
    QFont f = l->font();
    f.setPointSize(pontos);
    l->setFont(f);
}

// Layout by the number of section rows: the lesson row's top, the table's height and top.
struct LayoutTabela {
    int topoTotal, altura, topo;
};
// Indexed by the row count, held between 1 and 6 by FormataTabelaSSB. More rows push the lesson
// row down and make the table taller while it starts higher: one row gives 131, 119 and 175, five
// rows give 224, 255 and 125.
const LayoutTabela kLayouts[7] = {{131, 119, 175}, {131, 119, 175}, {155, 197, 163}, {187, 222, 150},
                                  {218, 250, 138}, {224, 255, 125}, {249, 280, 113}};

} // namespace

// Takes what follows the last "Practice", whose length is the 8 skipped: "Practice Test Practice
// 12" gives "12". The search is case-sensitive, and a name without the word gives an empty string.
QString ExtraiNumeroPratica(const QString& nome)
{
    const int p = nome.lastIndexOf(QLatin1String("Practice"));
    if (p < 0)
        return {};
    return nome.mid(p + 8).trimmed();
}

namespace {

// The board keeps figures for section codes 1 to 6: a section beyond them has no row.
bool foraDasFiguras(const db::Recordset& secao)
{
    const int codigo = secao.intValue(QStringLiteral("CodSecao"));
    if (codigo >= 1 && codigo <= 6)
        return false;
    qWarning("score board: section %d of lesson %d is beyond the board's rows", codigo,
             secao.intValue(QStringLiteral("CodLicao")));
    return true;
}

} // namespace

// Works in two passes over the same sections: the first brings the stored figures up to date and
// counts the rows, the second writes the labels and adds up the lesson. FormataTabelaSSB relies on
// the row count left here, so this has to run before it.
void frmSSB::PreencheTabelaSSB()
{
    ModSSB& s = ssb_;
    s.sngTotalLicao = s.sngCorretosLicao = s.sngErradosLicao = s.sngDisponiveisLicao = 0;
    s.intQtdLinhasSSB = 0;

    // The current section's type chooses the family of the table: WP sections, FI sections, or the
    // rest of the lesson. The section recordset must therefore be open and on its row.
    const QString k = app_.bd.rsSecoes->text(QStringLiteral("TipoSecao"));
    QString filtro;
    if (k == u"WP")
        filtro = QStringLiteral(" AND TipoSecao = 'WP'");
    else if (k == u"FI")
        filtro = QStringLiteral(" AND TipoSecao = 'FI'");
    else
        filtro = QStringLiteral(" AND TipoSecao <> 'WP' AND TipoSecao <> 'FI'");
    auto secoes = app_.bd.dbLivro->OpenDynaset(
        QStringLiteral("SELECT * FROM Secoes WHERE CodLicao = ?") + filtro + QStringLiteral(" ORDER BY CodLicao, CodSecao"),
        {s.intLicaoAtual});
    // An empty list leaves the sums and the row count at zero, the labels untouched and
    // blnRecalculaTabela still set for the next call.
    if (secoes->RecordCount() == 0)
        return;

    // First pass: the figures of the rows that need them.
    for (secoes->MoveFirst(); !secoes->Eof(); secoes->MoveNext()) {
        const QString tipo = secoes->text(QStringLiteral("TipoSecao"));
        if (ehTeste(tipo) || foraDasFiguras(*secoes))
            continue;
        const int secao = secoes->intValue(QStringLiteral("CodSecao"));
        // Without a full recalculation just the current section is counted again, and the other
        // rows show the figures already held for them.
        if (s.blnRecalculaTabela) {
            s.AbreRespostasSecao(secao, tipo);
            s.CalculaPontosSecao(secao);
        } else if (secao == s.intSecaoAtual) {
            s.AbreRespostasSecao(s.intSecaoAtual, s.strTipoSecaoAtual);
            s.CalculaPontosSecao(s.intSecaoAtual);
        }
        s.blnResultadoTeste = false;
        // Counts rows with figures, up to section code 6, so it can exceed the five label rows;
        // code that indexes labels must bound it by kLinhas.
        ++s.intQtdLinhasSSB;
    }
    s.blnRecalculaTabela = false;

    // Second pass: every row's texts and the lesson sums.
    int n = 0;
    for (secoes->MoveFirst(); !secoes->Eof(); secoes->MoveNext()) {
        // Must skip exactly what the first pass skipped, or n would no longer agree with
        // intQtdLinhasSSB.
        if (ehTeste(secoes->text(QStringLiteral("TipoSecao"))) || foraDasFiguras(*secoes))
            continue;
        ++n;
        // The section code indexes the figures and n indexes the labels. They differ once a
        // section is skipped: with sections 1 and 3 and a test as section 2, section 3 stands in
        // row 2.
        const int S = secoes->intValue(QStringLiteral("CodSecao"));
        const double total = s.resultado(0, S), certos = s.resultado(1, S), errados = s.resultado(2, S),
                     disponiveis = s.resultado(3, S);
        // The window has five rows of labels; further sections still count in the sums.
        if (n <= kLinhas) {
            LblTotPontosSecao[n]->setCaption(TextoNumeroSSB(total));
            LblPontosSecCorrect[n]->setCaption(TextoNumeroSSB(certos));
            LblPercSecCorrect[n]->setCaption(TextoPercentualSSB(total, certos));
            LblPontosSecWrong[n]->setCaption(TextoNumeroSSB(errados));
            LblPontosSecDisponiv[n]->setCaption(TextoNumeroSSB(disponiveis));
        }
        s.sngTotalLicao += float(total);
        s.sngCorretosLicao += float(certos);
        s.sngErradosLicao += float(formatNumber(errados, QStringLiteral("000.00"), QLocale::c()).toDouble());
        s.sngDisponiveisLicao += float(disponiveis);

        auto fechada = app_.bd.dbAluno->OpenDynaset(
            QStringLiteral("SELECT * FROM Secoes WHERE CodLicao = ? AND CodSecao = ? AND Fechado <> 0"
                           " ORDER BY CodLicao, CodSecao"),
            {s.intLicaoAtual, S});
        // In a closed section the open points become wrong. intLinhaSelecionada serves here to
        // hand the row to FormataLinhaSSB, and FormataTabelaSSB later sets it to the current
        // section's row. The sums above must already include this section, since FormataLinhaSSB
        // moves its points from one sum to the other.
        if (fechada->RecordCount() > 0) {
            s.intLinhaSelecionada = qint16(n);
            FormataLinhaSSB(S);
        }
    }

    // A WP table gets no lesson sums; FormataTabelaSSB likewise does not show their labels for it.
    if (k != u"WP") {
        TotalLicao[0]->setCaption(TextoNumeroSSB(s.sngTotalLicao));
        TotalLicao[1]->setCaption(TextoNumeroSSB(s.sngCorretosLicao));
        TotalPercLicao->setCaption(TextoPercentualSSB(s.sngTotalLicao, s.sngCorretosLicao));
        TotalLicao[2]->setCaption(TextoNumeroSSB(s.sngErradosLicao));
        TotalLicao[3]->setCaption(TextoNumeroSSB(s.sngDisponiveisLicao));
    }

    // Lessons of branching and open-text sections should add up to 100 points: the rest comes
    // from free exercises, which a caption under the table names. A branching section's road can
    // pass more questions than its shortest one (a remedial question after a wrong choice): a
    // total above 100 leaves nothing to free exercises and names no points.
    const double d = 100 - QLocale().toDouble(TotalLicao[0]->Caption());
    if ((k == u"IP" || k == u"OT") && val(TotalLicao[0]->Caption()) != 100 && d > 0) {
        QString texto = formatNumber(d, QStringLiteral("#0.00"));
        // Whole numbers lose their decimals: a total of 80 leaves 20, whose "20.00" becomes "20",
        // while a total of 87.5 leaves 12.5 and keeps two decimals.
        if (texto.endsWith(QLatin1String("00")))
            texto = numberText(d);
        fxlblLivre->setCaption(textoSistema(211).replace(u'@', texto));
    }
}

// Moves the open points of a section to its wrong ones in the lesson sums, the stored figures and
// the labels. The argument is a section code, while the row comes from intLinhaSelecionada, which
// the caller sets first. With 2 wrong and 3 open the row ends at 5 and 0, and both lesson sums
// shift by 3.
void frmSSB::FormataLinhaSSB(int secao)
{
    ModSSB& s = ssb_;
    const int r = s.intLinhaSelecionada;
    // Read before column 3 is cleared below, as the same amount is needed for the sums and for
    // column 2.
    const double disponiveis = s.resultado(3, secao);
    s.sngErradosLicao += float(disponiveis);
    s.sngDisponiveisLicao -= float(disponiveis);
    s.vetResultadoPT[2][secao] += disponiveis;
    s.vetResultadoPT[3][secao] = 0;
    // A sixth row has no labels, yet its points have already moved in the sums shown below.
    if (r >= 1 && r <= kLinhas) {
        LblPontosSecWrong[r]->setCaption(TextoNumeroSSB(s.resultado(2, secao)));
        LblPontosSecDisponiv[r]->setCaption(TextoNumeroSSB(s.resultado(3, secao)));
    }
    TotalLicao[2]->setCaption(TextoNumeroSSB(s.sngErradosLicao));
    TotalLicao[3]->setCaption(TextoNumeroSSB(s.sngDisponiveisLicao));
}

// Returns the other rows to plain black and highlights the chosen one. A row outside the labels,
// such as 0, just clears the highlight: the arrow and intLinhaSelecionada stay as they were.
void frmSSB::SelecionaLinha(int sel)
{
    const QString pasta = app_.geral.PathTlaSsb;
    const QPixmap outras = figura(pasta, QStringLiteral("Outras.JPG"));
    for (int n = 1; n <= std::min<int>(ssb_.intQtdLinhasSSB, kLinhas); ++n) {
        if (n == sel)
            continue;
        Faixa[n]->setPicture(outras);
        for (FxLabel* l : rotulosLinha(n))
            defineCor(l, kPreto, false);
    }
    if (sel < 1 || sel > kLinhas)
        return;
    Faixa[sel]->setPicture(figura(pasta, QStringLiteral("atual.JPG")));
    ImgSeta->setPicture(figura(pasta, QStringLiteral("Seta.JPG")));
    // Centres the arrow on the row's strip: a strip 32 high and an arrow 20 high put it 6 pixels
    // below the strip's top.
    ImgSeta->move(ImgSeta->x(), Faixa[sel]->y() + (Faixa[sel]->height() - ImgSeta->height()) / 2);
    ImgSeta->show();
    ImgSeta->raise();
    for (FxLabel* l : rotulosLinha(sel))
        defineCor(l, kAzulEscuro, true);
    ssb_.intLinhaSelecionada = qint16(sel);
}

// Dresses the table: titles, row strips, names, highlight and lesson row, placed by the number of
// rows. It needs the row count from PreencheTabelaSSB and an open section recordset, which it uses
// without a null check.
void frmSSB::FormataTabelaSSB()
{
    ModSSB& s = ssb_;
    const ModGeral& g = app_.geral;
    const QString pasta = g.PathTlaSsb;
    db::Recordset& secaoAtual = *app_.bd.rsSecoes;
    const QString k = secaoAtual.text(QStringLiteral("TipoSecao"));
    const bool praticaOuFI = k == u"FI" || k == u"WP";

    const QPixmap titulo = figura(pasta, QStringLiteral("Tit_Col.jpg"));
    for (int i = 0; i < 5; ++i) {
        Titulo[i]->setPicture(titulo);
        Titulo[i]->show();
        lblTitulo[i]->setForeColor(kBranco);
    }
    // FI and WP tables take their own three column titles; the fourth title is the same message
    // for all types.
    const int mensagens[3] = {praticaOuFI ? 160 : 154, praticaOuFI ? 161 : 155, praticaOuFI ? 162 : 156};
    tamanhoFonte(lblTitulo[0], 10);
    if (praticaOuFI)
        for (int i = 1; i <= 3; ++i)
            tamanhoFonte(lblTitulo[i], 10);
    for (int i = 0; i < 3; ++i)
        lblTitulo[i]->setCaption(textoLivro(mensagens[i]));
    lblTitulo[3]->setCaption(textoLivro(159));
    // The title sizes depend on the book's language and on the type; a Spanish book gets a smaller
    // first title.
    const bool espanhol = g.strIdiomaLivro == u"ESP";
    if (k != u"WP") {
        if (!espanhol) {
            tamanhoFonte(lblTitulo[3], 8);
            tamanhoFonte(lblTitulo[4], 10);
        } else {
            tamanhoFonte(lblTitulo[0], 9);
            tamanhoFonte(lblTitulo[3], 8);
        }
    } else {
        tamanhoFonte(lblTitulo[0], espanhol ? 8 : 9);
        tamanhoFonte(lblTitulo[3], 8);
    }
    // Built from the second title, so it must follow the loop that sets it: "Right" gives "Right
    // (%)".
    lblTitulo[4]->setCaption(lblTitulo[1]->Caption() + QStringLiteral(" (%)"));
    for (FxLabel* l : lblTitulo)
        l->show();

    const int linhas = std::min<int>(s.intQtdLinhasSSB, kLinhas);
    const QPixmap outras = figura(pasta, QStringLiteral("Outras.JPG"));
    for (int n = 1; n <= linhas; ++n) {
        Faixa[n]->setPicture(outras);
        Faixa[n]->show();
        // The hand appears only when there is more than one row to choose from.
        const Qt::CursorShape ponteiro = s.intQtdLinhasSSB > 1 ? Qt::PointingHandCursor : Qt::ArrowCursor;
        Faixa[n]->setCursor(ponteiro);
        for (FxLabel* l : rotulosLinha(n)) {
            l->setCursor(ponteiro);
            l->show();
            defineCor(l, kPreto, false);
        }
    }
    NomeSecSSB[0]->setCaption(textoLivro(166));

    // Row names come from the same list as the figures, so that a name and its figures always
    // belong to the same section.
    auto nomes = app_.bd.dbLivro->OpenDynaset(
        praticaOuFI ? QStringLiteral("SELECT * FROM Secoes WHERE CodLicao = ? AND TipoSecao = ? ORDER BY CodLicao, CodSecao")
                    : QStringLiteral("SELECT * FROM Secoes WHERE CodLicao = ? AND TipoSecao <> 'PT' AND TipoSecao <> 'PL'"
                                     " AND TipoSecao <> 'PS' AND TipoSecao <> 'PM' AND TipoSecao <> 'WP'"
                                     " AND TipoSecao <> 'FI' ORDER BY CodLicao, CodSecao"),
        praticaOuFI ? QVariantList{s.intLicaoAtual, k} : QVariantList{s.intLicaoAtual});
    // Stays 0 when the current section is not in the list, as for a test, and SelecionaLinha then
    // highlights no row.
    s.intLinhaSelecionada = 0;
    int n = 0;
    if (nomes->RecordCount() > 0) {
        for (nomes->MoveFirst(); !nomes->Eof() && n < kLinhas; nomes->MoveNext()) {
            ++n;
            const int codigo = nomes->intValue(QStringLiteral("CodSecao"));
            if (nomes->text(QStringLiteral("TipoSecao")) != u"WP") {
                NomeSecSSB[n]->setCaption(textoLivro(59) + u' ' + QString::number(codigo));
                // The Tag holds the section code that a click on the row leads to. WP rows get
                // none here, and tmrResume_Timer passes over a row whose Tag is empty.
                NomeSecSSB[n]->setProperty("Tag", QString::number(codigo));
            } else {
                NomeSecSSB[n]->setCaption(textoLivro(167) + u' ' + ExtraiNumeroPratica(nomes->text(QStringLiteral("NomeSecao"))));
            }
            if (codigo == s.intSecaoAtual)
                s.intLinhaSelecionada = qint16(n);
        }
    }

    SelecionaLinha(s.intLinhaSelecionada);

    // The lesson row takes the strip after the last section row: 3 rows use Faixa[4] at top 187.
    // The clamp keeps both indexes in range, with no rows laid out like one and at most Faixa[7]
    // used.
    const int c = std::clamp<int>(s.intQtdLinhasSSB, 1, 6);
    const LayoutTabela& layout = kLayouts[c];
    FxImage* faixaLicao = Faixa[std::min(c + 1, 7)];
    faixaLicao->show();
    faixaLicao->move(0, layout.topoTotal);
    if (k != u"WP")
        faixaLicao->setPicture(figura(pasta, g.strIdiomaLivro + QStringLiteral("_TOT.JPG")));
    // The strip goes to the back so that the lesson's labels, which lie over it, stay readable.
    faixaLicao->lower();
    TotalPercLicao->move(TotalPercLicao->x(), layout.topoTotal);
    Tabela->setGeometry(Tabela->x(), layout.topo, Tabela->width(), layout.altura);
    for (FxLabel* l : TotalLicao)
        l->move(l->x(), layout.topoTotal);
    // With a single row the lesson row's name is neither placed nor shown.
    if (s.intQtdLinhasSSB > 1) {
        NomeSecSSB[0]->move(NomeSecSSB[0]->x(), layout.topoTotal);
        defineCor(NomeSecSSB[0], kBranco, true);
        NomeSecSSB[0]->show();
    }
    if (k != u"WP") {
        TotalPercLicao->show();
        for (FxLabel* l : TotalLicao)
            l->show();
    }
    for (FxLabel* l : {TotalPercLicao, TotalLicao[0], TotalLicao[1], TotalLicao[2], TotalLicao[3]})
        defineCor(l, kBranco, true);

    const QString obra = ObraLivro(app_);
    if ((obra == u"RE" || obra == u"RP") && g.strProjeto == u"Kandrilo") {
        if (k == u"FI" || k == u"WP") {
            if (k == u"FI")
                NomeLicaoSSB->setCaption(textoLivro(56) + u' ' + secaoAtual.text(QStringLiteral("CodLicao")) +
                                      QStringLiteral("\r\r") + u' ' + textoLivro(143));
            else
                NomeLicaoSSB->setCaption(app_.menu.NomeSecaoAtual);
            // Integer division comes first: 227 / 15 is 15, doubled to a height of 30, which makes
            // room for the longer caption.
            NomeLicaoSSB->resize(NomeLicaoSSB->width(), 227 / 15 * 2);
            ImgSeta->hide();
        } else {
            NomeLicaoSSB->setCaption(textoLivro(56) + u' ' + QString::number(s.intLicaoAtual));
        }
    } else {
        NomeLicaoSSB->setCaption(textoLivro(150) + u' ' + QString::number(s.intLicaoAtual));
    }

    // Must follow the table's setGeometry above, because the caption is placed right at its lower
    // edge.
    if (k == u"IP" || k == u"OT")
        fxlblLivre->move(fxlblLivre->x(), Tabela->y() + Tabela->height());
    Tabela->show();
}

// ---- Practice-test panel ----------------------------------------------------------------------

void frmSSB::MontaTelaPT()
{
    // Builds the test panel from the section's type and three flags: whether the test is closed,
    // whether it has a time limit under way, and whether the student's time is kept. The clock
    // parts are hidden first, and each path shows what it needs.
    ModSSB& s = ssb_;
    const ModGeral& g = app_.geral;
    const QString pasta = g.PathTlaSsb;
    const QString tipo = s.strTipoSecaoAtual;

    TabelaPT->show();
    TabelaPT->raise();
    for (QWidget* w : {static_cast<QWidget*>(PicImagemPT), static_cast<QWidget*>(PicTempoPT),
                       static_cast<QWidget*>(ImgTempoAluno), static_cast<QWidget*>(TotalTempoAluno)})
        w->hide();

    // PL and PM sections show their own name; other tests get a title put together from lesson
    // number, section number and a closing word.
    if (tipo == u"PL" || tipo == u"PM") {
        NomePTSSB->setCaption(app_.bd.rsSecoes->text(QStringLiteral("NomeSecao")));
    } else {
        const QString obra = ObraLivro(app_);
        const int licao = (obra == u"RE" || obra == u"RP") && g.strProjeto == u"Kandrilo" ? 150 : 56;
        // The section's word takes a blank before its number, as everywhere else it is used, unless
        // the message database already ends it with one.
        QString secao = textoLivro(59);
        if (!secao.endsWith(u' '))
            secao += u' ';
        NomePTSSB->setCaption(textoLivro(licao) + u' ' + QString::number(s.intLicaoAtual) + QStringLiteral(" \u2014 ") +
                           secao + QString::number(s.intSecaoAtual) + QStringLiteral(" \u2014 ") + textoLivro(72));
    }

    // Shows the time limit at the given height: 160 when the result picture is above it, 100 when
    // the panel has no results to show.
    auto mostraLimite = [&](int topo) {
        PicTempoPT->move(PicTempoPT->x(), topo);
        PicTempoPT->show();
        ImgTempoPT->setPicture(figura(pasta, g.strIdiomaLivro + QStringLiteral("_TM.JPG")));
        lblTempoTotal->setCaption(textoLivro(157));
        TotalTempoPt->show();
        TotalTempoPt->raise();
    };

    // PS and PM tests show their results whenever the panel is built, other types once the test is
    // closed.
    const bool umaTentativa = tipo == u"PS" || tipo == u"PM";
    if (umaTentativa || s.blnTesteFechado) {
        PicImagemPT->show();
        if (s.blnTabelaPT) {
            ImagemTabelaPT->setPicture(figura(pasta, g.strIdiomaLivro + QStringLiteral("_PT.JPG")));
            fxlblTituloPT->setCaption(textoLivro(151));
            lblTituloCorretasPT->setCaption(textoLivro(152));
            lblTituloErradasPT->setCaption(textoLivro(153));
        } else {
            ImagemTabelaPT->setPicture(figura(pasta, g.strIdiomaLivro + QStringLiteral("_TPT.JPG")));
            fxlblTituloPT->setCaption(textoLivro(154));
            lblTituloCorretasPT->setCaption(textoLivro(155));
            lblTituloErradasPT->setCaption(textoLivro(156));
        }
        // The points are counted at this moment for PS and PM alone; its labels are filled only if
        // the board is already the active form.
        if (umaTentativa)
            s.CalculaPercentualPT();
        if (s.blnTempoPTIniciado)
            mostraLimite(160);
        if (!s.blnCronometroPT) {
            lblTempoAluno->hide();
            return;
        }
        // Still hidden means that mostraLimite did not run, so the clock's frame is placed here
        // without a limit. isHidden looks at the widget's own state, so the check holds even while
        // a parent is not yet on screen.
        if (PicTempoPT->isHidden()) {
            PicTempoPT->move(PicTempoPT->x(), 160);
            PicTempoPT->show();
        }
    } else {
        if (s.blnTempoPTIniciado)
            mostraLimite(100);
        // Without a student's time nothing below applies, so the panel ends here with that label
        // hidden.
        if (!s.blnCronometroPT) {
            lblTempoAluno->hide();
            return;
        }
        if (PicTempoPT->isHidden()) {
            PicTempoPT->move(PicTempoPT->x(), 100);
            PicTempoPT->show();
        }
        TotalTempoAluno->show();
        TotalTempoAluno->raise();
    }

    // Reached from both branches, and only when the student's time is kept; picture, time and
    // label go into the frame placed above.
    ImgTempoAluno->setPicture(figura(pasta, g.strIdiomaLivro + QStringLiteral("_TA.JPG")));
    ImgTempoAluno->show();
    TotalTempoAluno->show();
    TotalTempoAluno->raise();
    lblTempoAluno->setCaption(textoLivro(158));
    lblTempoAluno->show();
    lblTempoAluno->raise();
}

} // namespace pel
