// The progress icons of lessons and sections, from the student's Secoes rows.
#include "menu/frmMenu.h"

#include "base/Numbers.h"
#include "base/Text.h"
#include "core/App.h"
#include "widgets/FxControls.h"
#include "menu/MenuMovieOverlay.h"

namespace pel {

namespace {

QString doisDigitos(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

// The state flags of a lesson's sections: some without a student row (N), some not finished
// (O), some finished and not printed (C), some finished and printed (P).
struct Estados {
    bool N = false, O = false, C = false, P = false;
};

int quadroDaLicao(const Estados& e)
{
    if (e.N && !e.O && !e.C && !e.P)
        return 1;
    if (e.O && !e.C && !e.P && !e.N)
        return 2;
    if (e.C && !e.O && !e.P && !e.N)
        return 5;
    if (e.P && (!e.O || (!e.C && !e.N)))
        return 6;
    return 2;
}

bool tipoDeTeste(const QString& tipo) { return tipo == u"PL" || tipo == u"PM" || tipo == u"WP"; }

} // namespace

int frmMenu::estadoSecaoAluno(int licao, int secao, bool pblnLicao)
{
    db::Recordset& aluno = *app_.bd.rsSecoesAluno;
    aluno.setIndex(QStringLiteral("Index1"));
    aluno.Seek(QStringLiteral("="), {licao, secao});
    if (aluno.NoMatch())
        return pblnLicao ? 1 : 3;
    if (!aluno.boolValue(QStringLiteral("Fechado")))
        return pblnLicao ? 2 : 4;
    return aluno.boolValue(QStringLiteral("Impresso")) ? 6 : 5;
}

int frmMenu::EscolheIconeSecao(int licao, int secao) { return estadoSecaoAluno(licao, secao, false); }

int frmMenu::EscolheIconeLicao(int licao)
{
    db::Recordset& secoes = *app_.bd.rsSecoes;
    db::Recordset& aluno = *app_.bd.rsSecoesAluno;
    secoes.setIndex(QStringLiteral("Index2"));
    secoes.Seek(QStringLiteral("="), {licao});
    if (secoes.NoMatch())
        return 1;
    aluno.setIndex(QStringLiteral("PrimaryKey"));
    Estados e;
    while (!secoes.Eof() && secoes.intValue(QStringLiteral("CodLicao")) == licao) {
        const QString tipo = secoes.text(QStringLiteral("TipoSecao"));
        if (!tipoDeTeste(tipo)) {
            aluno.Seek(QStringLiteral("="), {licao, secoes.intValue(QStringLiteral("CodSecao")), tipo});
            if (aluno.NoMatch())
                e.N = true;
            else if (!aluno.boolValue(QStringLiteral("Fechado")))
                e.O = true;
            else if (aluno.boolValue(QStringLiteral("Impresso")))
                e.P = true;
            else
                e.C = true;
        }
        secoes.MoveNext();
    }
    return quadroDaLicao(e);
}

QString frmMenu::EscolheIconeLicaoSupervisor(int licao)
{
    db::Recordset& aluno = *app_.bd.rsSecoesAluno;
    aluno.setIndex(QStringLiteral("Index3"));
    aluno.Seek(QStringLiteral("="), {licao});
    if (aluno.NoMatch())
        return QStringLiteral("1");
    Estados e;
    while (!aluno.Eof() && aluno.intValue(QStringLiteral("CodLicao")) == licao) {
        if (!tipoDeTeste(aluno.text(QStringLiteral("TipoSecao")))) {
            if (!aluno.boolValue(QStringLiteral("Fechado")))
                e.O = true;
            else if (aluno.boolValue(QStringLiteral("Impresso")))
                e.P = true;
            else
                e.C = true;
        }
        aluno.MoveNext();
    }
    return QString::number(quadroDaLicao(e));
}

void frmMenu::AtualizaIconeLicao(int pintCodLicao)
{
    // The lesson's own item, which need not be the highlighted one: printing refreshes the lesson
    // it printed, whatever lesson the menu had chosen.
    const QString legenda = legendaLicao(pintCodLicao);
    for (const ItemMenu& linha : app_.menu.vetItensMenu) {
        const FxLabel* item = linha.coluna == u"01" ? itemColuna(1, linha.posicao.toInt()) : nullptr;
        if (item && item->Tag() == u"Li" && linha.texto == legenda) {
            iconeAlvo("iconcol01_" + linha.posicao, EscolheIconeLicao(pintCodLicao));
            return;
        }
    }
}

void frmMenu::AtualizaIconeSecao(int pintCodLicao, int pintCodSecao)
{
    ModGeral& g = app_.geral;
    ModMenu& m = app_.menu;
    int quadro = EscolheIconeSecao(pintCodLicao, pintCodSecao);
    m.strPosicao01Clicada = doisDigitos(m.strPosicao01Clicada.toInt());
    m.strPosicao02Clicada = doisDigitos(m.strPosicao02Clicada.toInt());
    m.strPosicao03Clicada = doisDigitos(m.strPosicao03Clicada.toInt());
    const QString tipo = app_.bd.rsSecoes->text(QStringLiteral("TipoSecao"));
    QString alvo;
    if (tipo == u"WP") {
        alvo = "iconcol01_" + m.strPosicao01Clicada;
    } else if (tipo == u"PL" || tipo == u"PM") {
        m.rsMenuPT->Seek(QStringLiteral("="), {g.strObra, val(g.strLivro)});
        if (!m.rsMenuPT->NoMatch()) {
            // The written part in column 2 keeps the section's look; the test item in column 1
            // shows the state as a lesson does.
            iconeAlvo("iconcol02_" + m.strPosicao02Clicada, quadro);
            quadro = estadoSecaoAluno(pintCodLicao, pintCodSecao, true);
        }
        alvo = "iconcol01_" + m.strPosicao01Clicada;
    } else {
        m.strPosicao03Clicada = PegaPosicaoSecao(pintCodSecao);
        // A section column 3 does not list (a gap section, another lesson's) has no slot there:
        // the first slot belongs to another section, whose icon stays as it is.
        if (pintCodLicao != m.CodLicaoAtual || !SecaoNaTerceiraColuna(pintCodSecao))
            return;
        alvo = "iconcol03_" + m.strPosicao03Clicada;
    }
    iconeAlvo(alvo, quadro);
}

int frmMenu::itemDaSecao(int pintCodSecao) const
{
    const QString procurada = "EX/" + QString::number(app_.menu.CodLicaoAtual) + "/" + QString::number(pintCodSecao);
    for (int i = 1; i <= 12; ++i) {
        const QString tag = FXColuna03[i]->Tag();
        if (!tag.isEmpty() && tag == procurada)
            return i;
    }
    return 0;
}

QString frmMenu::PegaPosicaoSecao(int pintCodSecao)
{
    const int item = itemDaSecao(pintCodSecao);
    return doisDigitos(item == 0 ? 1 : item);
}

bool frmMenu::SecaoNaTerceiraColuna(int pintCodSecao) const
{
    return itemDaSecao(pintCodSecao) != 0;
}

} // namespace pel
