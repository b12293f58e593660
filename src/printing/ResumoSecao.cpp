/*
 * Prints the parts of a page that belong to the student or the section and not to a single answer.
 * The page functions open their query into m.rsImpressao, walk its rows, set font and position for
 * a row, print its text and close the query. That recordset is shared through ModImpressao, so one
 * page query is open at a time and references to it end with fecha. The summary picks its sentence
 * from the section's type, its free-answer rows and its points; the wording comes from book
 * messages fetched by number, with "@" marks filled in.
 */
#include "printing/ResumoSecao.h"

#include "base/Format.h"
#include "base/Text.h"
#include "core/App.h"
#include "core/TextUtilities.h"
#include "database/Database.h"
#include "printing/ModImpressao.h"
#include "printing/PaginaImpressao.h"
#include "printing/PrintPRO.h"
#include "scoreboard/ModSSB.h"

#include <cmath>

namespace pel {

namespace {

// A failed lookup yields an empty string instead of stopping the caller.
QString textoLivro(App& app, int numero)
{
    QString texto;
    tenta([&] { texto = MensagemLivro(app, numero, app.geral.strIdiomaLivro); });
    return texto;
}

// Places the object of the current row: turned on a "CH" page, upright and centred otherwise.
void posiciona(ModImpressao& m, const db::Recordset& rs, bool girada)
{
    // On a turned page the axes swap: the distance from the top gives the X place and the distance
    // from the left the Y place. The upright branch also needs the row's Altura, to centre the
    // text vertically in its object.
    tenta([&] {
        const qint32 esquerda = rs.intValue(QStringLiteral("PosicaoEsquerda"));
        const qint32 superior = rs.intValue(QStringLiteral("PosicaoSuperior"));
        if (girada) {
            m.lngXGirado = ConverteSuperior(m, superior);
            m.lngYGirado = ConverteEsquerda(m, esquerda);
            return;
        }
        PosicionaImpressao(m, esquerda, superior, 0, CentroVertical(m, rs.doubleValue(QStringLiteral("Altura"))));
    });
}

// Opens a page query into rsImpressao; false when it could not be opened or has no row.
bool abre(App& app, ModImpressao& m, const QString& sql, const QVariantList& parametros)
{
    if (!tenta([&] { m.rsImpressao = app.bd.dbAluno->OpenDynaset(sql, parametros); }))
        return false;
    // An empty result is released here, since the callers return on false without calling fecha.
    if (m.rsImpressao->Eof()) {
        m.rsImpressao.reset();
        return false;
    }
    return true;
}

// The recordset is released even when Close fails. A reference taken from *m.rsImpressao must not
// be used afterwards.
void fecha(ModImpressao& m)
{
    if (m.rsImpressao)
        tenta([&] { m.rsImpressao->Close(); });
    m.rsImpressao.reset();
}

// A slice of a message: len characters from the 1-based start; nothing from start 0.
QString fatia(const QString& texto, int start, int len)
{
    if (start < 1 || len <= 0)
        return {};
    // mid stops at the end of the text, so a len that runs past it gives the shorter rest. Start 4
    // with len 3 takes the characters at indexes 3 to 5.
    return texto.mid(start - 1, len);
}

// Tells whether the section has a row whose IndicaLivre equals livre; a search that fails counts
// as not found. Asking with true and then with false shows whether a section mixes both kinds.
bool temLivre(db::Recordset* rs, int secao, bool livre)
{
    bool achou = false;
    tenta([&] {
        rs->FindFirst(QStringLiteral("CodSecao = ? AND IndicaLivre = ?"), {secao, livre});
        achou = !rs->NoMatch();
    });
    return achou;
}

// Empty when the book has no identification row or the query fails; the caller's comparison then
// does not match.
QString projetoLivro(App& app)
{
    QString projeto;
    tenta([&] {
        auto rs = app.bd.dbLivro->OpenDynaset(QStringLiteral("SELECT Projeto FROM Identificacao"));
        if (!rs->Eof())
            projeto = rs->text(QStringLiteral("Projeto"));
    });
    return projeto;
}

// The sentence of a timed or scored test row.
QString frasePontosTeste(App& app, ModImpressao& m, const db::Recordset& rs, int start, const QString& pontos)
{
    const QString tipo = rs.text(QStringLiteral("TipoSecao"));
    // PM and PL sections go by their own name without its digits, the other types by message 72 of
    // the book.
    const QString nome = (tipo == u"PM" || tipo == u"PL") ? TiraDigitos(rs.text(QStringLiteral("NomeSecao")))
                                                          : textoLivro(app, 72);
    // The name is also left in the shared application state, even when a blank time means that no
    // sentence follows.
    app.abertura.strNomeSecaoSemNumero = nome;
    const int secao = rs.intValue(QStringLiteral("CodSecao"));
    // start is the row's signed value: 1 asks for the time sentence, anything else, -1 included,
    // for the points. A null or blank time returns an empty string, which the caller takes as
    // nothing to print.
    if (start == 1) {
        const QVariant tempo = rs.value(QStringLiteral("TempoPT"));
        if (tempo.isNull() || tempo.toString().trimmed().isEmpty())
            return {};
        QString t = SubstituiMarcador(textoLivro(app, 33), QStringLiteral("@"), TiraDigitos(nome));
        return SubstituiMarcador(t, QStringLiteral("@"), formatTimeText(tempo.toString()));
    }
    // Rows flagged Tabela use message 75, which is given the points alone, without the section's
    // name.
    if (rs.boolValue(QStringLiteral("Tabela")))
        return SubstituiMarcador(textoLivro(app, 75), QStringLiteral("@"), pontos);
    // One free-answer row is enough to choose message 13 over 74. The exercises are searched only
    // when the questions have none.
    const bool livre = temLivre(m.rsQuestoesImp.get(), secao, true) || temLivre(m.rsExerciciosImp.get(), secao, true);
    const QString t = SubstituiMarcador(textoLivro(app, livre ? 13 : 74), QStringLiteral("@"), TiraDigitos(nome));
    return SubstituiMarcador(t, QStringLiteral("@"), pontos);
}

// The free-answer sentence of any other section row.
QString fraseLivre(App& app, ModImpressao& m, const db::Recordset& rs, const QString& pontos, bool kandrilo)
{
    const int secao = rs.intValue(QStringLiteral("CodSecao"));
    const QString tipo = rs.text(QStringLiteral("TipoSecao"));
    const QString livre = textoLivro(app, 59);
    const auto duas = [&](int msg) {
        return SubstituiMarcador(SubstituiMarcador(textoLivro(app, msg), QStringLiteral("@"), livre),
                                 QStringLiteral("@"), pontos);
    };
    const auto uma = [&](int msg, const QString& valor) {
        return SubstituiMarcador(textoLivro(app, msg), QStringLiteral("@"), valor);
    };
    // A section with both free and other questions still reports its points; one whose questions
    // are all free gets a sentence without them.
    if (temLivre(m.rsQuestoesImp.get(), secao, true)) {
        if (temLivre(m.rsQuestoesImp.get(), secao, false))
            return kandrilo ? uma(100, pontos) : duas(13);
        return kandrilo ? textoLivro(app, 101) : uma(90, livre);
    }
    // Reached only when no question is free. One free exercise is enough here, without asking
    // whether the others are free too.
    if (temLivre(m.rsExerciciosImp.get(), secao, true))
        return kandrilo ? uma(100, pontos) : duas(13);
    // No free answers at all: these sections get the points alone, the rest a message that is also
    // given the text of message 59.
    if (tipo == u"FI" || tipo == u"WP" || kandrilo)
        return uma(75, pontos);
    return duas(74);
}

} // namespace

int MensagemConceito(int certas, int comGabarito)
{
    if (comGabarito <= 0)
        return 0;
    // The ratio is held in single precision and compared with the bands as written.
    const double r = double(float(certas) / float(comGabarito));
    if (r > 0.99)
        return 39;
    if (r > 0.9)
        return 38;
    if (r > 0.75)
        return 37;
    if (r > 0.59)
        return 36;
    if (r > 0.34)
        return 35;
    return 0;
}

// The value is formatted first and stripped second, so an eight stored with a decimal part of zero
// gets two decimals and then loses them again.
QString TextoPontos(const QString& PontosSecao)
{
    if (!TemNaoNumerico(PontosSecao))
        return PontosSecao;
    return TiraZerosDecimais(formatValue(PontosSecao, QStringLiteral("#0.00")));
}

// Prints for each row the one column that its CampoRelacao names. A page code that is not a number
// is queried as 0.
void ImprimeCamposIdentificacao(App& app, ModImpressao& m, const QString& CodPagina)
{
    if (!abre(app, m, m.strSQLIdentificacao, {CodPagina.toInt()}))
        return;
    db::Recordset& rs = *m.rsImpressao;
    const bool girada = PaginaGirada(m);
    while (!rs.Eof()) {
        // Each row has its own guard and MoveNext stands outside it, so a refused or failing row
        // loses only itself and the loop still advances.
        tenta([&] {
            // Only the two identification columns may be named: a print object never reads
            // another column of the query.
            const QString campo = trimBlanks(rs.text(QStringLiteral("CampoRelacao")));
            const bool nome = campo.compare(u"NomeAluno", Qt::CaseInsensitive) == 0;
            if (!nome && campo.compare(u"Turma", Qt::CaseInsensitive) != 0)
                return;
            // The control draws with the font and position in force at that moment, so both are
            // set before the text is printed.
            FonteObjeto(m, rs, true);
            posiciona(m, rs, girada);
            ImprimeObjeto(m, girada, rs.text(nome ? QStringLiteral("NomeAluno") : QStringLiteral("Turma")));
        });
        rs.MoveNext();
    }
    fecha(m);
}

// Prints one slice of message 93 for each row, cut by the row's Start and MaxLen. The section
// condition is appended with AND, so strSQLTodo must already hold a WHERE clause, with the page
// code as its marker ahead of the section's.
void ImprimeIdentificacao(App& app, ModImpressao& m, const QString& CodPagina)
{
    if (!abre(app, m, m.strSQLTodo + QStringLiteral(" AND Secoes.CodSecao = ?"),
              {CodPagina.toInt(), app.menu.CodSecaoAtual}))
        return;
    db::Recordset& rs = *m.rsImpressao;
    const bool girada = PaginaGirada(m);
    const QString mensagem = textoLivro(app, 93);
    // Carried from row to row: a null or unreadable Start reuses the previous value. Starts of 5,
    // null and -9 give 5, 5 and 9. Until a value has been read, 0 makes fatia return nothing.
    int start = 0;
    while (!rs.Eof()) {
        tenta([&] {
            const int len = rs.intValue(QStringLiteral("MaxLen"));
            // Guarded apart from the rest of the row, so a failed read of Start still lets the
            // slice print with the value carried over.
            tenta([&] {
                const QVariant v = rs.value(QStringLiteral("Start"));
                if (!v.isNull())
                    start = std::abs(v.toInt());
            });
            FonteObjeto(m, rs, true);
            posiciona(m, rs, girada);
            ImprimeObjeto(m, girada, fatia(mensagem, start, len));
        });
        rs.MoveNext();
    }
    fecha(m);
}

void ImprimeResumoSecao(App& app, ModImpressao& m, const QString& CodPagina)
{
    const QString projeto = projetoLivro(app);
    const bool kandrilo = projeto.compare(u"Kandrilo", Qt::CaseInsensitive) == 0;
    if (!abre(app, m, m.strSQLSecoes + QStringLiteral(" AND SecoesFornecemImpressao.CodSecao = ?"),
              {CodPagina.toInt(), app.menu.CodSecaoAtual}))
        return;
    db::Recordset& rs = *m.rsImpressao;
    const bool girada = PaginaGirada(m);
    while (!rs.Eof()) {
        tenta([&] {
            FonteObjeto(m, rs, false);
            const int len = rs.intValue(QStringLiteral("MaxLen"));
            // The signed value goes on to frasePontosTeste, where only a plain 1 means time; the
            // absolute one is for cutting the message.
            const int startBruto = rs.intValue(QStringLiteral("Start"));
            const int start = std::abs(startBruto);
            posiciona(m, rs, girada);
            if (trimBlanks(rs.text(QStringLiteral("NomeObjeto"))).compare(u"ToDo", Qt::CaseInsensitive) == 0) {
                m.PrintPRO1->PrintText(fatia(textoLivro(app, 93), start, len));
                // PrintText knows nothing of ModImpressao, so the flag has to be set here.
                m.blnImprimiuAlgo = true;
                return;
            }
            const QString pontos = TextoPontos(rs.text(QStringLiteral("PontosSecao")));
            if (girada) {
                const int licao = rs.intValue(QStringLiteral("CodLicao"));
                const int secao = rs.intValue(QStringLiteral("CodSecao"));
                // The grade sets right answers against answers that have a key. A result of 0
                // means that no band was exceeded or nothing was keyed, and the row prints
                // nothing.
                const int msg = MensagemConceito(ContaRespostasCertas(app, licao, secao),
                                                 ContaRespostasComGabarito(app, licao, secao));
                if (msg != 0)
                    ImprimeObjeto(m, true, textoLivro(app, msg));
                return;
            }
            const QString tipo = rs.text(QStringLiteral("TipoSecao"));
            QString frase;
            if (tipo == u"PM" || tipo == u"PS" || tipo == u"PL" || tipo == u"PT") {
                frase = frasePontosTeste(app, m, rs, startBruto, pontos);
                // A time row with no recorded time comes back empty and is skipped.
                if (frase.isEmpty())
                    return;
            } else {
                frase = fraseLivre(app, m, rs, pontos, kandrilo);
            }
            ImprimeObjeto(m, false, frase);
        });
        rs.MoveNext();
    }
    fecha(m);
}

} // namespace pel
