/*
 * Works out a section's figures for the score board and finds the screen where the student still
 * has something to answer. Scores come from two recordsets in the same key order, the lesson's
 * answers and the student's: AbreRespostasSecao opens them, ContaPontosSecao sums them, and
 * CalculaPontosSecao fills the score table and passes on the grade. The pending search opens a
 * second group of recordsets through abrePendentes, compares lesson and student row by row and
 * turns a gap into a screen number. These recordsets are members, so each computation must follow
 * its own opening call.
 */
#include "scoreboard/ModSSB.h"

#include "base/TiposSecao.h"
#include "base/Error.h"
#include "base/Format.h"
#include "core/App.h"
#include "core/ModMsg.h"
#include "core/MostraMensagem.h"
#include "scoreboard/CaminhoIP.h"
#include "scoreboard/frmSSB.h"

#include <QStringList>

#include <cmath>

namespace pel {

namespace {

// Respostas joined with its exercise and question; the lesson and student
// databases share the key columns and the flags.
QString consultaRespostas(const QString& colunas, const QString& filtros)
{
    // The filter text follows the second placeholder directly, so it must begin with AND and its
    // values come after lesson and section. The inner joins drop an answer that has no exercise or
    // question row. The fixed order is a rule of its own: the searches walk lesson and student
    // rows in step and would see false gaps without it.
    return QStringLiteral(
               "SELECT %1 FROM (Respostas INNER JOIN Exercicios ON Respostas.CodLicao = Exercicios.CodLicao"
               " AND Respostas.CodSecao = Exercicios.CodSecao AND Respostas.TipoSecao = Exercicios.TipoSecao"
               " AND Respostas.CodQuestao = Exercicios.CodQuestao AND Respostas.CodBloco = Exercicios.CodBloco"
               " AND Respostas.CodExercicio = Exercicios.CodExercicio)"
               " INNER JOIN Questoes ON Respostas.CodLicao = Questoes.CodLicao"
               " AND Respostas.CodSecao = Questoes.CodSecao AND Respostas.TipoSecao = Questoes.TipoSecao"
               " AND Respostas.CodQuestao = Questoes.CodQuestao"
               " WHERE Respostas.CodLicao = ? AND Respostas.CodSecao = ?%2"
               " ORDER BY Respostas.CodQuestao, Respostas.CodBloco, Respostas.CodExercicio, Respostas.CodResposta")
        .arg(colunas, filtros);
}

QString colunasChave()
{
    return QStringLiteral("Respostas.CodLicao, Respostas.CodSecao, Respostas.TipoSecao, Respostas.CodQuestao,"
                          " Respostas.CodBloco, Respostas.CodExercicio, Respostas.CodResposta");
}

const QString kCriterioResposta =
    QStringLiteral("CodQuestao = ? AND CodBloco = ? AND CodExercicio = ? AND CodResposta = ?");

// Lesson and section are not compared because both recordsets are already limited to the same
// ones.
bool mesmaResposta(const db::Recordset& a, const db::Recordset& b)
{
    for (const char* campo : {"CodQuestao", "CodBloco", "CodExercicio", "CodResposta"})
        if (a.intValue(campo) != b.intValue(campo))
            return false;
    return true;
}

} // namespace

// ---- text rules

QString TiraDigitos(const QString& nome)
{
    // "Lesson 12 Test 3" becomes "Lesson  Test": the blanks at the ends go, but both blanks around
    // a removed number inside the name stay.
    QString resto;
    for (QChar c : nome)
        if (c < u'0' || c > u'9')
            resto += c;
    // Only blanks are trimmed, as the names are typed.
    while (resto.startsWith(u' '))
        resto.remove(0, 1);
    while (resto.endsWith(u' '))
        resto.chop(1);
    return resto;
}

bool TemNaoNumerico(const QString& valor)
{
    // An empty text gives false; a sign or a decimal separator is enough for true.
    for (QChar c : valor)
        if (c < u'0' || c > u'9')
            return true;
    return false;
}

QString TiraZerosDecimais(const QString& valor)
{
    // The first character that is no digit is taken as the separator, whatever the locale uses,
    // and the text is cut there if two zeros follow: 7.00 and 7,00 give 7, while 7.50 stays.
    for (int i = 0; i < valor.size(); ++i) {
        const QChar c = valor[i];
        if (c >= u'0' && c <= u'9')
            continue;
        return valor.mid(i + 1, 2) == QLatin1String("00") ? valor.left(i) : valor;
    }
    return valor;
}

QString FormataPercentual(const QString& texto)
{
    // "75,00%" becomes "75%" and "66,67%" stays. A text without a comma is returned as it is.
    const int virgula = texto.indexOf(u',');
    if (virgula >= 0 && texto.endsWith(QLatin1String("00%")))
        return texto.left(virgula) + u'%';
    return texto;
}

QString TextoNumeroSSB(double valor, const QLocale& locale)
{
    // Whole numbers keep their plain text. Others get two decimals, which are dropped again if
    // both are zero: 2.001 is formatted as 2.00 and shown as 2.
    if (TemNaoNumerico(numberText(valor, locale)))
        return TiraZerosDecimais(formatNumber(valor, QStringLiteral("#0.00"), locale));
    return numberText(valor, locale);
}

QString TextoPercentualSSB(double total, double corretos, const QLocale& locale)
{
    // A section with nothing to count shows 0% rather than failing on the division.
    if (total == 0)
        return QStringLiteral("0%");
    // The format's percent sign multiplies by 100, so the plain quotient is passed: 3 right of 4
    // gives 0.75, and a locale with a decimal comma shows 75%.
    return FormataPercentual(formatNumber(corretos / total, QStringLiteral("##0.00%"), locale));
}

// ---- the module

ModSSB::ModSSB(App& a, ServicosSSB* s) : app(a), servicos(s) {}

ModSSB::~ModSSB() = default;

// The table has 5 columns and 7 sections, numbered from 0. An index outside it raises error 9
// before the array is touched.
double ModSSB::resultado(int coluna, int secao) const
{
    if (coluna < 0 || coluna > 4 || secao < 0 || secao > 6)
        raise(9);
    return vetResultadoPT[coluna][secao];
}

// filtro: 0 every row, 1 the score table's filter on empty answers, 2 answered rows only.
void ModSSB::abreRespostas(int secao, const QString& tipo, int filtro)
{
    // These three values fill the placeholders for lesson, section and type in both queries. The
    // path filter is appended to the same text with no values of its own, so it must bring no
    // placeholders.
    const QVariantList chave = {intLicaoAtual, secao, tipo};
    // A branching section counts the questions of the student's road only: a branch not taken
    // is neither available nor, once the section is closed, wrong.
    const QString flags = QStringLiteral(" AND Respostas.TipoSecao = ? AND Exercicios.IndicaLivre = 0"
                                         " AND Questoes.IndicaLivre = 0 AND Exercicios.IndicaExemplo = 0") +
                          FiltroCaminhoIP(app, chave, QStringLiteral("Respostas.CodQuestao"));
    // Both recordsets are let go before either is opened again, so a failure on opening cannot
    // leave rows of the previous section behind.
    rsRespostasLivroSecao.reset();
    rsRespostasAlunoSecao.reset();
    rsRespostasLivroSecao =
        app.bd.dbLivro->OpenDynaset(consultaRespostas(colunasChave() + ", Respostas.MaxPontosResposta", flags), chave);

    QString colunas = colunasChave() + ", Respostas.PontosResposta, Respostas.CertoErrado, Respostas.ConteudoResposta1";
    QString filtros = flags;
    if (filtro == 1 && (tipo == QLatin1String("PT") || tipo == QLatin1String("PL"))) {
        // An item whose key says it stays empty counts even when left empty.
        colunas += QStringLiteral(", Respostas.Gabarito");
        filtros += QStringLiteral(" AND (Respostas.ConteudoResposta1 IS NOT NULL"
                                  " OR Respostas.Gabarito = '0')");
    } else if (filtro == 1) {
        filtros += QStringLiteral(" AND Respostas.ConteudoResposta1 IS NOT NULL");
    }
    rsRespostasAlunoSecao = app.bd.dbAluno->OpenDynaset(consultaRespostas(colunas, filtros), chave);
}

void ModSSB::AbreRespostasSecao(int secao, const QString& tipo) { abreRespostas(secao, tipo, 1); }

void ModSSB::AbreRespostasSecaoSemFiltro(int secao, const QString& tipo) { abreRespostas(secao, tipo, 0); }

// Needs the two recordsets opened for the same section. The lesson's rows give the total, 1 for
// each answer or its maximum in points mode, and the student's rows are sorted into right and
// wrong. Without points mode, 10 lesson answers with 6 right and 2 wrong at 0 points give a total
// of 10, 6 right, 2 wrong and 2 available.
FigurasSecao ModSSB::ContaPontosSecao(int secao)
{
    // Sums in single precision, as the figures are kept.
    float total = 0, corretos = 0, falta = 0, erros = 0;
    db::Recordset& livro = *rsRespostasLivroSecao;
    db::Recordset& aluno = *rsRespostasAlunoSecao;
    if (livro.RecordCount() > 0) {
        for (livro.MoveFirst(); !livro.Eof(); livro.MoveNext())
            total += blnModoPontos ? float(livro.doubleValue("MaxPontosResposta")) : 1.0f;
    }
    FigurasSecao f;
    // Nothing answered yet: the whole total is still available and the other figures keep their
    // defaults.
    if (aluno.RecordCount() == 0) {
        f.total = f.disponiveis = total;
        return f;
    }
    for (aluno.MoveFirst(); !aluno.Eof(); aluno.MoveNext()) {
        livro.FindFirst(QStringLiteral("CodSecao = ? AND ") + kCriterioResposta,
                        {secao, aluno.intValue("CodQuestao"), aluno.intValue("CodBloco"),
                         aluno.intValue("CodExercicio"), aluno.intValue("CodResposta")});
        // A student answer the lesson does not count (the two disagree on the
        // free or example flags) is left out.
        if (livro.NoMatch())
            continue;
        // An answer in an FI section has a maximum of 1, whatever maximum its lesson row holds.
        const bool fi = livro.text("TipoSecao") == QLatin1String("FI");
        const float maxPontos = float(livro.doubleValue("MaxPontosResposta"));
        const float maximo = fi ? 1.0f : maxPontos;
        const float pontos = float(aluno.doubleValue("PontosResposta"));
        if (aluno.boolValue("CertoErrado")) {
            // A right answer may earn less than its maximum. In points mode 3 points out of 5 add
            // 3 to corretos and 2 to falta, which later joins the wrong figure so that the parts
            // still add up to the total.
            if (fi || blnModoPontos) {
                corretos += pontos;
                falta += maximo - pontos;
            } else {
                corretos += 1;
            }
        } else if (pontos == 0) {
            // A wrong answer without points loses its whole worth: the maximum in points mode,
            // otherwise 1.
            erros += (blnModoPontos && !fi) ? maxPontos : 1.0f;
        } else if (blnModoPontos) {
            corretos += pontos;
            falta += maximo - pontos;
        }
    }
    f.total = total;
    f.corretos = corretos;
    f.errados = erros + falta;
    f.disponiveis =
        formatNumber(double(total - (corretos + float(f.errados))), QStringLiteral("##0.00"), QLocale::c()).toDouble();
    return f;
}

void ModSSB::CalculaPontosSecao(int secao)
{
    const FigurasSecao f = ContaPontosSecao(secao);
    if (secao < 0 || secao > 6)
        raise(9);
    // The columns are total, right, wrong and available, with the total once more in the last. The
    // section index was checked just above, before the first write.
    vetResultadoPT[0][secao] = f.total;
    vetResultadoPT[1][secao] = f.corretos;
    vetResultadoPT[2][secao] = f.errados;
    vetResultadoPT[3][secao] = f.disponiveis;
    vetResultadoPT[4][secao] = f.total;
    if (secao != intSecaoAtual)
        return;
    // A running timed test gets its grade only once it is closed.
    if (!blnResultadoTeste || blnTesteFechado) {
        ColocaAnimacaoSSB(f.total, f.corretos);
        return;
    }
    // PS and PM sections are the exception and get their grade even while the test is still open.
    const QString tipo = app.bd.rsSecoes->text(QStringLiteral("TipoSecao"));
    if (tipo == QLatin1String("PS") || tipo == QLatin1String("PM"))
        ColocaAnimacaoSSB(f.total, f.corretos);
}

void ModSSB::ColocaAnimacaoSSB(double total, double corretos)
{
    // The grade is a percentage from 0 upwards: 15 of 20 gives 75, and a section with nothing to
    // count gives 0 instead of a division by zero.
    const double percentual = total == 0 ? 0.0 : corretos * 100 / total;
    if (servicos)
        servicos->ColocaAnimacao(percentual);
}

// ---- pending-search recordsets

void ModSSB::abrePendentes(bool comTipo, bool soPreenchidas)
{
    // comTipo narrows the screen links of answers to the current section type; the links of
    // options are not narrowed. soPreenchidas drops student rows without content, so that an
    // answer left empty counts as missing in the comparison with the lesson.
    const QVariantList ls = {intLicaoAtual, intSecaoAtual};
    const QString ordem = QStringLiteral(" ORDER BY CodQuestao, CodBloco, CodExercicio, CodResposta");
    rsRespostasPreenchemSSB.reset();
    rsOpcoesPreenchemSSB.reset();
    rsRespostasLivroSSB.reset();
    rsRespostasAlunoSSB.reset();
    rsRespostasPreenchemSSB = app.bd.dbLivro->OpenDynaset(
        QStringLiteral("SELECT * FROM RespostasPreenchemObjetos WHERE CodLicao = ? AND CodSecao = ?") +
            (comTipo ? QStringLiteral(" AND TipoSecao = ?") : QString()) + ordem,
        comTipo ? ls + QVariantList{strTipoSecaoAtual} : ls);
    rsOpcoesPreenchemSSB = app.bd.dbLivro->OpenDynaset(
        QStringLiteral("SELECT * FROM OpcoesPreenchemObjetos WHERE CodLicao = ? AND CodSecao = ?") + ordem, ls);
    // Free answers count here: they too are to be given.
    const QString exemplo = QStringLiteral(" AND Exercicios.IndicaExemplo = 0");
    rsRespostasLivroSSB = app.bd.dbLivro->OpenDynaset(consultaRespostas(colunasChave(), exemplo), ls);
    rsRespostasAlunoSSB = app.bd.dbAluno->OpenDynaset(
        consultaRespostas(colunasChave() + ", Respostas.ConteudoResposta1",
                          exemplo + (soPreenchidas ? QStringLiteral(" AND Respostas.ConteudoResposta1 IS NOT NULL")
                                                   : QString())),
        ls);
}

// Any section type, and only student answers with content count as given.
void ModSSB::AbreRespostasAluno() { abrePendentes(false, true); }

// Links of the current type only, and a student row counts as given even when its content is
// empty.
void ModSSB::AbreRespostasAlunoTipo() { abrePendentes(true, false); }

bool ModSSB::edicaoPorTipo() const
{
    return app.geral.strObra == QLatin1String("CH") || app.geral.strProjeto == QLatin1String("Kandrilo");
}

// Looks for the answer's screen among the links of answers, then among those of options; 0 means
// no screen, and then questao is left untouched. blnAchouRespostaSSB tells which table had it.
// VerificaOrdenacao relies on that flag and on the row where the answer links now stand, so
// nothing may search them between the two calls.
int ModSSB::telaResposta(const ChaveResposta& k, int* questao)
{
    const QVariantList valores = {k.questao, k.bloco, k.exercicio, k.resposta};
    db::Recordset* achado = rsRespostasPreenchemSSB.get();
    achado->FindFirst(kCriterioResposta, valores);
    blnAchouRespostaSSB = !achado->NoMatch();
    if (!blnAchouRespostaSSB) {
        achado = rsOpcoesPreenchemSSB.get();
        achado->FindFirst(kCriterioResposta, valores);
        // An answer that no link puts on a screen has none.
        if (achado->NoMatch())
            return 0;
    }
    if (questao)
        *questao = achado->intValue("CodQuestao");
    return achado->intValue("CodTela");
}

void ModSSB::AbreRecordsetsRespostas()
{
    if (edicaoPorTipo())
        AbreRespostasAlunoTipo();
    else
        AbreRespostasAluno();
    // For an IP section the recordsets are opened but intTelaAlvo keeps its earlier value, since
    // key order does not tell which branch the student follows.
    if (strTipoSecaoAtual == QLatin1String("IP"))
        return;
    intTelaAlvo = 0;
    db::Recordset& livro = *rsRespostasLivroSSB;
    db::Recordset& aluno = *rsRespostasAlunoSSB;
    if (aluno.RecordCount() == 0 || livro.RecordCount() == 0)
        return;
    livro.MoveFirst();
    aluno.MoveFirst();
    // Both sets move together while their keys agree. With lesson answers 1, 2, 3 and student
    // answers 1, 3 the walk halts at lesson answer 2, whose screen becomes the target. If either
    // set ends first, the target stays 0.
    while (mesmaResposta(livro, aluno)) {
        livro.MoveNext();
        aluno.MoveNext();
        if (livro.Eof() || aluno.Eof())
            return;
    }
    intTelaAlvo = qint16(telaResposta({livro.intValue("CodQuestao"), livro.intValue("CodBloco"),
                                       livro.intValue("CodExercicio"), livro.intValue("CodResposta")}));
}

// ---- print permission

bool ModSSB::VerificaPodeImprimir()
{
    const QString& tipo = strTipoSecaoAtual;
    QString limite, percentual;
    if (ehTeste(tipo)) {
        // The percentages are compared as text, so the number is cut to a whole and padded to
        // three digits: 59.9 becomes "059%", which sorts before "060%" and is refused, while
        // "100%" sorts after it.
        limite = QStringLiteral("060%");
        if (servicos)
            servicos->ContaRespostas(*this);
        // A test with no points to count has no percentage either.
        if (sngPontosCorretos == 0 || sngTotalRespostas == 0)
            percentual = QStringLiteral("0%");
        else
            percentual = formatNumber(std::trunc(sngPontosCorretos / sngTotalRespostas * 100.0f),
                                      QStringLiteral("000"), QLocale::c()) +
                         u'%';
    } else if (tipo == QLatin1String("IP") || tipo == QLatin1String("OT") || tipo == QLatin1String("WP")) {
        // This limit refuses a plain "0%": the percent sign sorts before the digit 0, so "0%" is
        // less than "000%", while a text such as "75%" is greater.
        limite = QStringLiteral("000%");
        // The section's own percentage, as its row of the score table shows it,
        // computed here so that it never depends on which row the board selected.
        AbreRespostasSecao(intSecaoAtual, tipo);
        const FigurasSecao f = ContaPontosSecao(intSecaoAtual);
        percentual = TextoPercentualSSB(f.total, f.corretos);
    }

    // blnImprimeSemRestricao lifts the limit altogether. For the section types not named above
    // both texts remain equal, so printing is allowed.
    const bool pode = !(percentual < limite && !app.geral.blnImprimeSemRestricao);

    db::Recordset& secoes = *app.bd.rsSecoesAluno;
    secoes.setIndex(QStringLiteral("Index1"));
    secoes.Seek(QStringLiteral("="), {app.bd.rsSecoes->value(QStringLiteral("CodLicao")),
                                      app.bd.rsSecoes->value(QStringLiteral("CodSecao"))});
    // The permission is stored on the student's row of the section where rsSecoes stands; without
    // such a row only the returned value carries it.
    if (!secoes.NoMatch()) {
        secoes.Edit();
        secoes.setValue(QStringLiteral("PodeImprimir"), pode);
        secoes.Update();
    }
    // The result is the reverse of the stored permission: true means that printing is refused.
    return !pode;
}

void ModSSB::AvisaImpressaoRecusada()
{
    // The test's name as the player left it when it opened or closed the test.
    QString texto = TextoMensagem(app, 105, CatalogoSistema);
    // The message marks the place of the test's name with @; a text without the mark is shown as
    // it stands.
    if (texto.contains(u'@'))
        texto.replace(u'@', ValorLiteral(app.abertura.strNomeSecaoSemNumero));
    MostraMensagem(app, texto, 1, 10, CatalogoSistema, 1);
}

// ---- pending screen search

int ModSSB::telaClone(const QString& tipo, const ChaveResposta& k, int* questao)
{
    // Does the lookup of telaResposta on the clones, which keep a position of their own. The
    // search can thus ask for other answers' screens without moving the rows or changing the flag
    // that VerificaOrdenacao reads. The clones exist only while LocalizaTelaPendente runs.
    const QVariantList chave = {intLicaoAtual, intSecaoAtual, tipo, k.questao, k.bloco, k.exercicio, k.resposta};
    for (db::Recordset* clone : {cloneRespostas_.get(), cloneOpcoes_.get()}) {
        clone->Seek(QStringLiteral("="), chave);
        if (!clone->NoMatch()) {
            if (questao)
                *questao = clone->intValue("CodQuestao");
            return clone->intValue("CodTela");
        }
    }
    return 0;
}

void ModSSB::marcaPendente(const ChaveResposta& chave)
{
    // The pending question changes only together with a screen. When the answer is on no screen,
    // intTelaPendente becomes 0 and intQuestaoPendente keeps its earlier value.
    int questao = 0;
    intTelaPendente = qint16(telaResposta(chave, &questao));
    if (intTelaPendente != 0)
        intQuestaoPendente = qint16(questao);
}

int ModSSB::contaRespostas(db::Database& database)
{
    db::Recordset& secao = *app.bd.rsSecoes;
    auto rs = database.OpenDynaset(
        QStringLiteral("SELECT Count(CodResposta) AS TotRespostas FROM Respostas"
                       " GROUP BY CodLicao, CodSecao, TipoSecao"
                       " HAVING CodLicao = ? AND CodSecao = ? AND TipoSecao = ?"),
        {secao.value("CodLicao"), secao.value("CodSecao"), secao.value("TipoSecao")});
    // The grouped query returns no row at all for a section without answers, hence the separate 0.
    return rs->RecordCount() == 0 ? 0 : rs->intValue("TotRespostas");
}

void ModSSB::LocalizaTelaPendente()
{
    cloneRespostas_ = app.bd.rsRespostasPreenchemObjetos->Clone();
    cloneOpcoes_ = app.bd.rsOpcoesPreenchemObjetos->Clone();
    cloneRespostas_->setIndex(QStringLiteral("Index3"));
    cloneOpcoes_->setIndex(QStringLiteral("Index3"));
    if (edicaoPorTipo())
        AbreRespostasAlunoTipo();
    else
        AbreRespostasAluno();
    intTelaPendente = 0;

    const bool teste = ehTeste(strTipoSecaoAtual);
    // A branching section leaves the search to the path walk, which writes the stop into the
    // module's Caminho fields before it returns true. When nothing is left there, an active board
    // has its button for the first pending screen disabled.
    if (strTipoSecaoAtual == QLatin1String("IP")) {
        if (servicos && servicos->PercorreCaminhos(*this))
            marcaPendente({intQuestaoCaminho, intBlocoCaminho, intExercicioCaminho, intRespostaCaminho});
        else if (app.geral.blnSSBAtivo && servicos)
            servicos->DesabilitaPrimeiraPendente();
    } else if (!teste || [&] {
                   // A test is searched when it has no student answers or fewer or more than the
                   // lesson. Equal counts mean nothing is pending, so intTelaPendente stays 0.
                   const int alunas = contaRespostas(*app.bd.dbAluno);
                   return alunas == 0 || alunas != contaRespostas(*app.bd.dbLivro);
               }()) {
        procuraPendente(teste);
    }
    cloneRespostas_.reset();
    cloneOpcoes_.reset();
}

// Walks the lesson's answers and the student's in step. Where the keys agree, the other blocks of
// the question are checked for a gap on the same screen; where they differ, the lesson's answer is
// missing and becomes the pending one, unless VerificaOrdenacao lets the walk go on, in which case
// a later gap replaces it.
void ModSSB::procuraPendente(bool teste)
{
    db::Recordset& livro = *rsRespostasLivroSSB;
    db::Recordset& aluno = *rsRespostasAlunoSSB;
    if (livro.RecordCount() == 0)
        return;
    livro.MoveFirst();
    auto chaveDe = [](const db::Recordset& rs) {
        return ChaveResposta{rs.intValue("CodQuestao"), rs.intValue("CodBloco"), rs.intValue("CodExercicio"),
                             rs.intValue("CodResposta")};
    };
    // With nothing answered yet, the lesson's first answer is the pending one.
    if (aluno.RecordCount() == 0) {
        marcaPendente(chaveDe(livro));
        return;
    }
    aluno.MoveFirst();

    int questaoLembrada = 0, blocoLembrado = 0;
    while (!livro.Eof()) {
        const ChaveResposta k = chaveDe(livro);
        if (!aluno.Eof() && mesmaResposta(livro, aluno)) {
            // Another block of the same question on the same screen may still
            // miss an answer: the student is on that screen already.
            const QString tipo = livro.text("TipoSecao");
            const int tela = telaClone(tipo, k);
            // The joins keep a question only if it has both answer links and option links to
            // screens. They repeat each answer once for every pair of links, which the grouping
            // reduces to one row.
            auto outras = app.bd.dbLivro->OpenDynaset(
                QStringLiteral(
                    "SELECT Respostas.CodBloco, Respostas.CodExercicio, Respostas.CodResposta"
                    " FROM (Respostas INNER JOIN RespostasPreenchemObjetos ON"
                    " Respostas.CodLicao = RespostasPreenchemObjetos.CodLicao"
                    " AND Respostas.CodSecao = RespostasPreenchemObjetos.CodSecao"
                    " AND Respostas.TipoSecao = RespostasPreenchemObjetos.TipoSecao"
                    " AND Respostas.CodQuestao = RespostasPreenchemObjetos.CodQuestao)"
                    " INNER JOIN OpcoesPreenchemObjetos ON Respostas.CodLicao = OpcoesPreenchemObjetos.CodLicao"
                    " AND Respostas.CodSecao = OpcoesPreenchemObjetos.CodSecao"
                    " AND Respostas.TipoSecao = OpcoesPreenchemObjetos.TipoSecao"
                    " AND Respostas.CodQuestao = OpcoesPreenchemObjetos.CodQuestao"
                    " WHERE Respostas.CodLicao = ? AND Respostas.CodSecao = ? AND Respostas.TipoSecao = ?"
                    " AND Respostas.CodQuestao = ?"
                    " GROUP BY Respostas.CodBloco, Respostas.CodExercicio, Respostas.CodResposta"
                    " ORDER BY Respostas.CodBloco, Respostas.CodExercicio, Respostas.CodResposta"),
                {intLicaoAtual, intSecaoAtual, tipo, k.questao});
            if (outras->RecordCount() > 0) {
                for (outras->MoveFirst(); !outras->Eof(); outras->MoveNext()) {
                    const ChaveResposta o{k.questao, outras->intValue("CodBloco"), outras->intValue("CodExercicio"),
                                          outras->intValue("CodResposta")};
                    // Gaps in the answer's own block are met by the main walk itself.
                    if (o.bloco == k.bloco)
                        continue;
                    // aluno is also the cursor that keeps step with the lesson, so its place is
                    // saved before the search and restored afterwards; otherwise the next
                    // comparison would start from the wrong row.
                    const QByteArray marca = aluno.Bookmark();
                    aluno.FindFirst(kCriterioResposta, {o.questao, o.bloco, o.exercicio, o.resposta});
                    const bool dada = !aluno.NoMatch();
                    aluno.setBookmark(marca);
                    int questao = 0;
                    // An answer on no screen cannot be the one the student is on.
                    if (!dada && tela != 0 && telaClone(tipo, o, &questao) == tela) {
                        intTelaPendente = qint16(tela);
                        intQuestaoPendente = qint16(questao);
                        return;
                    }
                }
            }
            livro.MoveNext();
            aluno.MoveNext();
            continue;
        }

        marcaPendente(k);
        // The count of empty answers belongs to one block. It has to restart before
        // VerificaOrdenacao is called, since that method adds to it.
        if (k.questao != questaoLembrada || k.bloco != blocoLembrado) {
            questaoLembrada = k.questao;
            blocoLembrado = k.bloco;
            intVaziasBloco = 0;
        }
        if (!VerificaOrdenacao())
            return;
        if (intVaziasBloco == 1 && teste)
            intTelaPendente = 0;
        // Only the lesson moves on after a gap, while the student's row waits for its match: with
        // lesson answers 1, 2, 3 and student answers 1, 3, the student's row 3 is still there when
        // the lesson reaches 3.
        livro.MoveNext();
    }
}

// Tells whether the gap just marked may be passed over because the answer is meant to stay empty.
// It reads the answer from the row where telaResposta left the answer links, so it must directly
// follow marcaPendente. An answer found only through an option link is not passed over.
bool ModSSB::VerificaOrdenacao()
{
    if (!blnAchouRespostaSSB)
        return false;
    db::Recordset& preenche = *rsRespostasPreenchemSSB;
    const QVariant l = preenche.value("CodLicao"), s = preenche.value("CodSecao"), t = preenche.value("TipoSecao"),
                   q = preenche.value("CodQuestao"), b = preenche.value("CodBloco"),
                   e = preenche.value("CodExercicio"), r = preenche.value("CodResposta");

    auto questoes = app.bd.dbLivro->OpenTable(QStringLiteral("Questoes"));
    auto blocos = app.bd.dbLivro->OpenTable(QStringLiteral("Blocos"));
    questoes->setIndex(QStringLiteral("PrimaryKey"));
    blocos->setIndex(QStringLiteral("PrimaryKey"));
    questoes->Seek(QStringLiteral("="), {l, s, t, q});
    blocos->Seek(QStringLiteral("="), {l, s, t, q, b});
    // Without its question or block the answer has no correction mode.
    if (questoes->NoMatch() || blocos->NoMatch())
        return false;
    const QString tipoBloco = blocos->text("TipoBloco");
    // A block of type NT takes its correction mode from its question. Any mode other than AC ends
    // here with false, and the gap stays pending.
    const QString modo = tipoBloco == QLatin1String("NT") ? questoes->text("TipoQuestao") : tipoBloco;
    if (modo != QLatin1String("AC"))
        return false;

    if (ehTeste(questoes->text("TipoSecao"))) {
        auto conta = [&](const QString& tabela, const QString& objeto) {
            return app.bd.dbLivro
                ->OpenDynaset(QStringLiteral("SELECT CodLicao FROM %1 WHERE CodLicao = ? AND CodSecao = ?"
                                             " AND TipoSecao = ? AND CodQuestao = ? AND CodBloco = ?"
                                             " AND NomeObjeto = ?")
                                  .arg(tabela),
                              {l, s, t, q, b, objeto})
                ->RecordCount();
        };
        // More places to fill than items to put in them means that some must remain empty. With 5
        // destinations and 3 origins the first two gaps of the block are passed over and the third
        // is pending. Where origins equal or outnumber destinations, max gives 0 and the first gap
        // is already pending.
        const int origens = conta(QStringLiteral("ExerciciosPreenchemObjetos"), QStringLiteral("OrdenacaoOrigem"));
        const int destinos = conta(QStringLiteral("RespostasPreenchemObjetos"), QStringLiteral("OrdenacaoDestino"));
        ++intVaziasBloco;
        return intVaziasBloco <= std::max(0, destinos - origens);
    }

    db::Recordset& opcoes = *app.bd.rsOpcoes;
    // Outside tests the answer's option number 1 decides: a single blank, or a right option with
    // the content 0, marks an answer that is to stay empty. Without that option the gap counts as
    // pending.
    opcoes.setIndex(QStringLiteral("PrimaryKey"));
    opcoes.Seek(QStringLiteral("="), {l, s, t, q, b, e, r, 1});
    if (opcoes.NoMatch())
        return false;
    const QString conteudo = opcoes.text("ConteudoOpcao");
    return conteudo == QLatin1String(" ") || (conteudo == QLatin1String("0") && opcoes.boolValue("StatusOpcao"));
}

} // namespace pel
