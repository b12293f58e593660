/*
 * Writes the student's answers and options onto one workbook page. MontaConsultasImpressao must
 * have run first, because it leaves in ModImpressao the query texts that ImprimeRespostas and
 * ImprimeOpcoes extend with the current section and open. Both then walk their rows the same way:
 * set the font, set the position, and choose by correctness and CampoRelacao whether text, a
 * label, a message or a sign is drawn. The current recordset, the lookup recordsets and the
 * printer are shared through ModImpressao, so the order of these steps matters. Errors inside a
 * row are mostly caught by tenta, letting the remaining rows print.
 */
#include "printing/ImprimeRespostas.h"

#include "base/Text.h"
#include "core/App.h"
#include "database/Database.h"
#include "printing/LayoutTexto.h"
#include "printing/ModImpressao.h"
#include "printing/PaginaImpressao.h"
#include "printing/PrintPRO.h"
#include "printing/Sinais.h"

#include <cmath>

namespace pel {

namespace {

// The print object's columns shared by four of the five queries; the to-do query lists its own.
const QString kObjeto = QStringLiteral(
    "ObjetosImpressao.CodPagina, ObjetosImpressao.NomeObjeto, ObjetosImpressao.IndiceObjeto, "
    "ObjetosImpressao.PosicaoEsquerda, ObjetosImpressao.PosicaoSuperior, ObjetosImpressao.Largura, "
    "ObjetosImpressao.Altura, ObjetosImpressao.TamanhoLetra, ObjetosImpressao.Negrito, ObjetosImpressao.MaxLen, "
    "ObjetosImpressao.Start, ObjetosImpressao.Fixado, ObjetosImpressao.TipoLetra");

// The join of a link table to the page's print objects.
QString juntaObjetos(const QString& link)
{
    // One arg call fills all the %1 places with the link table's name. An object is identified by
    // page, name and index together.
    return QStringLiteral(" INNER JOIN ObjetosImpressao ON (%1.CodPagina = ObjetosImpressao.CodPagina AND "
                          "%1.NomeObjeto = ObjetosImpressao.NomeObjeto AND %1.IndiceObjeto = ObjetosImpressao.IndiceObjeto)")
        .arg(link);
}

// Gives the equalities of a join. For Identificacao, IdentificacaoForneceImpressao and the columns
// Obra and Livro the result is "Identificacao.Obra = IdentificacaoForneceImpressao.Obra AND
// Identificacao.Livro = IdentificacaoForneceImpressao.Livro".
QString juntaChave(const QString& a, const QString& b, const QStringList& colunas)
{
    QStringList c;
    for (const QString& col : colunas)
        c << QStringLiteral("%1.%3 = %2.%3").arg(a, b, col);
    return c.join(QStringLiteral(" AND "));
}

// An answer's full key; the options query adds CodOpcao to it.
const QStringList kChaveResposta = {"CodLicao", "CodSecao", "TipoSecao", "CodQuestao", "CodBloco", "CodExercicio",
                                    "CodResposta"};

// Exact comparison, with case and blanks counting; an empty v matches none of the lists used here.
bool em(const QString& v, std::initializer_list<const char*> lista)
{
    for (const char* s : lista)
        if (v == QLatin1String(s))
            return true;
    return false;
}

// Whether a free-text line may end at position e (1-based) of s.
bool quebraLivre(const QString& s, int e)
{
    // The end of the text, or anything past it, is accepted as a break. This is what ends the
    // search in regraF when no blank or punctuation follows.
    if (e >= s.size())
        return true;
    // With e counted from 1, at(e - 1) is the line's last character and at(e) the first of the
    // next line. In "one two", e = 3 may end a line because a blank follows, while e = 2 would
    // split "one". The value of e must be at least 1.
    const QChar c = s.at(e - 1);
    if (c == QLatin1Char(' ') || s.at(e) == QLatin1Char(' '))
        return true;
    return QStringLiteral(",.!?\";-:").contains(c);
}

} // namespace

// Puts together the five query texts once, for later use with the page number as a parameter. The
// column names chosen here are the ones the printing code reads, so a column removed here breaks a
// read there.
void MontaConsultasImpressao(ModImpressao& m)
{
    // Placed last in a query, so that a caller can append " AND ..." with further conditions. The
    // page is therefore the first parameter to bind and the caller's own values follow it.
    const QString onde = QStringLiteral(" WHERE ObjetosImpressao.CodPagina = ?");
    m.strSQLRespostas =
        QStringLiteral("SELECT ") + kObjeto +
        QStringLiteral(", RespostasFornecemImpressao.CampoRelacao, RespostasFornecemImpressao.Marcador, "
                       "Respostas.ConteudoResposta1, Respostas.ConteudoResposta2, Respostas.Gabarito, Respostas.Mascara, "
                       "Respostas.CertoErrado, Respostas.Copiou, Respostas.CodLicao, Respostas.CodSecao, "
                       "Respostas.TipoSecao, Respostas.CodQuestao, Respostas.CodBloco, Respostas.CodExercicio, "
                       "Respostas.CodResposta "
                       "FROM (Respostas INNER JOIN RespostasFornecemImpressao ON (") +
        juntaChave("Respostas", "RespostasFornecemImpressao", kChaveResposta) + QStringLiteral("))") +
        juntaObjetos("RespostasFornecemImpressao") + onde;
    // Tipo is selected here in addition to the shared columns, because the placing of an option
    // depends on it.
    m.strSQLOpcoes =
        QStringLiteral("SELECT ") + kObjeto +
        QStringLiteral(", ObjetosImpressao.Tipo, OpcoesFornecemImpressao.CampoRelacao, OpcoesFornecemImpressao.Marcador, "
                       "Opcoes.ConteudoOpcao, Opcoes.StatusOpcao, Opcoes.Mascara, Opcoes.CodLicao, Opcoes.CodSecao, "
                       "Opcoes.TipoSecao, Opcoes.CodQuestao, Opcoes.CodBloco, Opcoes.CodExercicio, Opcoes.CodResposta, "
                       "Opcoes.CodOpcao FROM (Opcoes INNER JOIN OpcoesFornecemImpressao ON (") +
        juntaChave("Opcoes", "OpcoesFornecemImpressao", kChaveResposta + QStringList{"CodOpcao"}) + QStringLiteral("))") +
        juntaObjetos("OpcoesFornecemImpressao") + onde;
    const QStringList chaveSecao = {"CodLicao", "CodSecao", "TipoSecao"};
    m.strSQLSecoes =
        QStringLiteral("SELECT ") + kObjeto +
        QStringLiteral(", Secoes.CodLicao, Secoes.CodSecao, Secoes.PontosSecao, Secoes.TempoPT, Secoes.MaxPontosSecao, "
                       "Secoes.Tabela, Secoes.TipoSecao, Secoes.NomeSecao, Secoes.Mascara "
                       "FROM (Secoes INNER JOIN SecoesFornecemImpressao ON (") +
        juntaChave("Secoes", "SecoesFornecemImpressao", chaveSecao) + QStringLiteral("))") +
        juntaObjetos("SecoesFornecemImpressao") + onde;
    m.strSQLIdentificacao =
        QStringLiteral("SELECT ") + kObjeto +
        QStringLiteral(", IdentificacaoForneceImpressao.Obra, IdentificacaoForneceImpressao.Livro, "
                       "IdentificacaoForneceImpressao.CampoRelacao, Identificacao.NomeAluno, Identificacao.Turma "
                       "FROM (Identificacao INNER JOIN IdentificacaoForneceImpressao ON (") +
        juntaChave("Identificacao", "IdentificacaoForneceImpressao", {"Obra", "Livro"}) + QStringLiteral("))") +
        juntaObjetos("IdentificacaoForneceImpressao") + onde;
    // This text has no WHERE: the page test belongs to the last join's condition. The page is
    // still its only parameter.
    m.strSQLTodo =
        QStringLiteral("SELECT ObjetosImpressao.NomeObjeto, ObjetosImpressao.IndiceObjeto, "
                       "ObjetosImpressao.PosicaoEsquerda, ObjetosImpressao.PosicaoSuperior, ObjetosImpressao.Largura, "
                       "ObjetosImpressao.Altura, ObjetosImpressao.TamanhoLetra, ObjetosImpressao.Negrito, "
                       "ObjetosImpressao.Maxlen, ObjetosImpressao.Start, ObjetosImpressao.Fixado, "
                       "ObjetosImpressao.TipoLetra, ObjetosImpressao.Tipo, ObjetosImpressao.Conteudo, "
                       "ObjetosImpressao.Cor, ObjetosImpressao.CodPagina, Secoes.CodLicao, Secoes.CodSecao, "
                       "Secoes.TipoSecao FROM (Secoes INNER JOIN SecoesFornecemImpressao ON (") +
        juntaChave("Secoes", "SecoesFornecemImpressao", chaveSecao) +
        QStringLiteral(") AND SecoesFornecemImpressao.NomeObjeto = 'Todo')") + juntaObjetos("SecoesFornecemImpressao") +
        QStringLiteral(" AND ObjetosImpressao.CodPagina = ?");
}

// Fetches the numbering masks of one item and of the levels above it in a single row, which
// FormataNumeracao then uses part by part.
std::unique_ptr<db::Recordset> ConsultaMascaras(App& app, const QString& CodLicao, const QString& CodSecao,
                                                const QString& CodQuestao, const QString& CodBloco,
                                                const QString& CodExercicio, const QString& CodResposta,
                                                const QString& CodOpcao)
{
    const QStringList niveis = {"Secoes", "Questoes", "Blocos", "Exercicios", "Respostas", "Opcoes"};
    const QStringList chaves = {"CodLicao", "CodSecao", "CodQuestao", "CodBloco", "CodExercicio", "CodResposta",
                                "CodOpcao"};
    const QStringList valores = {CodLicao, CodSecao, CodQuestao, CodBloco, CodExercicio, CodResposta, CodOpcao};
    // The number of levels: 1 for the section alone when CodResposta is 0, 5 down to the answer
    // when only CodOpcao is 0, and 6 down to the option when both are given.
    int n = 1;
    if (CodResposta.toInt() != 0)
        n = CodOpcao.toInt() != 0 ? 6 : 5;
    QStringList colunas, tabelas, condicoes;
    QVariantList parametros;
    for (int t = 0; t < n; ++t) {
        // The column is called Mascara in all these tables, so each gets a quoted alias such as
        // "Secoes.Mascara". Callers read it under exactly that name, point included.
        colunas << QStringLiteral("%1.Mascara AS \"%1.Mascara\"").arg(niveis[t]);
        tabelas << niveis[t];
        // Each level's key: CodLicao and CodSecao, then one more column per level below the section.
        for (int k = 0; k < t + 2; ++k) {
            condicoes << QStringLiteral("%1.%2 = ?").arg(niveis[t], chaves[k]);
            // Appended together with its condition, which keeps the values in the order of the
            // question marks. Text that is not a number becomes 0.
            parametros << valores[k].toInt();
        }
    }
    return app.bd.dbAluno->OpenDynaset(QStringLiteral("SELECT ") + colunas.join(QStringLiteral(", ")) +
                                           QStringLiteral(" FROM ") + tabelas.join(QStringLiteral(", ")) +
                                           QStringLiteral(" WHERE ") + condicoes.join(QStringLiteral(" AND ")),
                                       parametros);
}

// Each row is one print object with the answer that feeds it; a long answer or label is spread
// over several rows, each with its own Start.
void ImprimeRespostas(App& app, ModImpressao& m, const QString& CodPagina)
{
    // The order is needed below: regraT looks at the following row's Start, and regraF continues
    // where the row before it stopped. Pieces of one answer must therefore come together and by
    // rising Start. If the query cannot be opened, no answers are printed.
    if (!tenta([&] {
            m.rsImpressao = app.bd.dbAluno->OpenDynaset(
                m.strSQLRespostas +
                    QStringLiteral(" AND Respostas.CodSecao = ? ORDER BY Respostas.CodLicao, Respostas.CodSecao, "
                                   "Respostas.TipoSecao, Respostas.CodQuestao, Respostas.CodBloco, "
                                   "Respostas.CodExercicio, Respostas.CodResposta, ObjetosImpressao.Start, "
                                   "ObjetosImpressao.PosicaoSuperior"),
                {CodPagina.toInt(), app.menu.CodSecaoAtual});
        }))
        return;
    db::Recordset& rs = *m.rsImpressao;
    if (rs.Eof()) {
        m.rsImpressao.reset();
        return;
    }
    PrintPRO& p = *m.PrintPRO1;
    const bool girada = PaginaGirada(m);
    QString tipoSecao;
    // If the section cannot be read, the kind stays empty and the texts are split by LinhaTexto.
    tenta([&] {
        m.rsSecoesImp->MoveFirst();
        tipoSecao = m.rsSecoesImp->text(QStringLiteral("TipoSecao"));
    });
    // Position, counted from 1, of the first free-text character not yet printed. It lives outside
    // the loop because the text runs on from row to row.
    int posLivre = 1;

    while (!rs.Eof()) {
        const int startBruto = rs.intValue(QStringLiteral("Start"));
        // The sign and the size of Start say different things: a negative value asks for the
        // item's label, and the absolute value is the first character to print.
        const int start = std::abs(startBruto);
        const int q = rs.intValue(QStringLiteral("CodQuestao"));
        const int b = rs.intValue(QStringLiteral("CodBloco"));
        const int e = rs.intValue(QStringLiteral("CodExercicio"));
        const bool certo = rs.boolValue(QStringLiteral("CertoErrado"));
        const QString campo = rs.text(QStringLiteral("CampoRelacao"));
        const QString cr1 = rs.text(QStringLiteral("ConteudoResposta1"));
        const QString cr2 = rs.text(QStringLiteral("ConteudoResposta2"));
        const double largura = rs.doubleValue(QStringLiteral("Largura"));
        const double altura = rs.doubleValue(QStringLiteral("Altura"));
        const int tamanho = rs.intValue(QStringLiteral("TamanhoLetra"));
        const int maxLen = rs.intValue(QStringLiteral("MaxLen"));
        // A Start of 1 opens a new text, so the free text is read from its beginning again.
        if (startBruto == 1)
            posLivre = 1;

        // Question type and font.
        QString tipoQuestao;
        // Besides giving the kind, this leaves rsQuestoesImp on the row's question, and regraU
        // reads IndicaLivre from there.
        tenta([&] {
            m.rsQuestoesImp->FindFirst(QStringLiteral("CodQuestao = ?"), {q});
            tipoQuestao = m.rsQuestoesImp->text(QStringLiteral("TipoQuestao"));
        });
        // Must come before the placing, which measures the text height in this font.
        FonteObjeto(m, rs, false);

        // Place.
        tenta([&] {
            const qint32 esquerda = rs.intValue(QStringLiteral("PosicaoEsquerda"));
            const qint32 superior = rs.intValue(QStringLiteral("PosicaoSuperior"));
            // On a turned page the axes change places: X comes from the top position and Y from
            // the left one. They are kept in m for the turned output, and the printer's current
            // position is not set here.
            if (girada) {
                m.lngXGirado = ConverteSuperior(m, superior);
                m.lngYGirado = ConverteEsquerda(m, esquerda);
                return;
            }
            // Half the height left over centres the text in its box. A box 300 high with factor
            // 1.35 and a text height of 195 gives (405 - 195) / 2 = 105.
            const int base = ArredondaQuinze(float((altura * m.sngMultY - p.TextHeight(QStringLiteral("a"))) / 2));
            const bool rotuloNegrito = p.Font().Bold && startBruto < 0;
            // Text normally sits 15 above the centred place, so 105 becomes 90. Bold labels at
            // size 8.25, and AC or TF questions at size 10.5 that are not such labels, keep the
            // full 105.
            int dy = base - 15;
            if ((rotuloNegrito && p.Font().Size == 8.25) ||
                (!rotuloNegrito && em(tipoQuestao, {"AC", "TF"}) && p.Font().Size == 10.5))
                dy = base;
            qint32 left = esquerda;
            // A wrong matching answer prints one box to the left, its cross over the box.
            if (campo == QStringLiteral("ConteudoResposta1") && !certo && tipoQuestao == QStringLiteral("AC") &&
                cr1.size() > 1)
                left = esquerda - qint32(largura);
            PosicionaImpressao(m, left, superior, 0, dy);
        });

        // Prints the answer text belonging to this object. Take "go" as first content, "went" as
        // second and "went" as key: a right answer prints "went" if Copiou is set and "go" if not,
        // and a wrong answer prints "went".
        auto regraT = [&] {
            QString texto = certo ? cr1 : (cr2.isEmpty() ? cr1 : cr2);
            // A copied answer is the shown key typed over a wrong try: the page shows the copy
            // the item holds, not the try it replaced, though the copy equals the key.
            if (certo && !cr2.isEmpty() &&
                (cr2 != rs.text(QStringLiteral("Gabarito")) || rs.boolValue(QStringLiteral("Copiou"))))
                texto = cr2;
            texto = QuebrasParaEspaco(texto);
            // Tells the line function where the next piece begins. It stays 1 on the last row, and
            // it is also 1 when the next object opens a new text.
            int proximo = 1;
            if (certo && texto.contains(QLatin1Char('['))) {
                proximo = start;
            } else {
                // Looks one row ahead and steps back at once, because the main loop does its own
                // MoveNext and must find this row still current.
                rs.MoveNext();
                if (!rs.Eof())
                    proximo = rs.intValue(QStringLiteral("Start"));
                rs.MovePrevious();
            }
            // Sections of kind IP are split by their own function, which takes no maximum length.
            const QString linha = tipoSecao == QStringLiteral("IP") ? LinhaTextoIP(m, texto, start, proximo)
                                                                     : LinhaTexto(m, texto, start, proximo, maxLen);
            ImprimeObjeto(m, girada, trimBlanks(linha));
        };

        // Prints a slice of the label naming where the answer belongs, and only for a negative
        // Start on an upright page.
        auto regraR = [&] {
            if (startBruto >= 0 || girada)
                return;
            // The option is passed as "0", so the masks stop at the answer, the last level this
            // label names.
            m.rsMascaras = ConsultaMascaras(app, rs.text(QStringLiteral("CodLicao")), rs.text(QStringLiteral("CodSecao")),
                                            QString::number(q), QString::number(b), QString::number(e),
                                            rs.text(QStringLiteral("CodResposta")), QStringLiteral("0"));
            const QString idioma = app.geral.strIdiomaLivro;
            auto msg = [&](int n, const QString& lingua) { return trimBlanks(MensagemLivro(app, n, lingua)); };
            auto mascara = [&](const char* nivel) { return m.rsMascaras->value(QString::fromLatin1(nivel) + ".Mascara"); };
            const QString idioma64 = !certo && idioma == QStringLiteral("ESP") ? QStringLiteral("POR") : idioma;
            // Five parts joined by "/": section, question, block, exercise and answer, each a word
            // from the book's messages and a number formatted by that level's mask.
            const QString rotulo =
                msg(59, idioma) + " " + FormataNumeracao(rs.text(QStringLiteral("CodSecao")), mascara("Secoes")) + "/" +
                msg(64, idioma64) + " " + FormataNumeracao(QString::number(q), mascara("Questoes")) + "/" +
                msg(65, idioma) + " " + FormataNumeracao(QString::number(b), mascara("Blocos")) + "/" + msg(66, idioma) +
                " " + FormataNumeracao(QString::number(e), mascara("Exercicios")) + "/" + msg(67, idioma) + " " +
                FormataNumeracao(rs.text(QStringLiteral("CodResposta")), mascara("Respostas"));
            // Successive objects show successive slices of one label: Start -1 with MaxLen 30
            // gives characters 1 to 30, and Start -31 the 30 after them.
            p.PrintText(mid(rotulo, start, maxLen));
            m.blnImprimiuAlgo = true;
        };

        // Stands in for an answer left empty. The message appears once, on the object that starts
        // at character 1, so the continuation lines of the same answer stay blank. AC, TF and OR
        // items and free questions or exercises get no message.
        auto regraU = [&] {
            QString tipoBloco;
            tenta([&] {
                m.rsBlocosImp->FindFirst(QStringLiteral("CodQuestao = ? AND CodBloco = ?"), {q, b});
                tipoBloco = m.rsBlocosImp->text(QStringLiteral("TipoBloco"));
            });
            if (em(tipoQuestao, {"AC", "TF", "OR"}) || em(tipoBloco, {"AC", "TF", "OR"}) || start != 1)
                return;
            // Reads the question found at the top of the loop; no new search is made here.
            if (!m.rsQuestoesImp->Eof() && m.rsQuestoesImp->boolValue(QStringLiteral("IndicaLivre")))
                return;
            m.rsExerciciosImp->FindFirst(QStringLiteral("CodQuestao = ? AND CodBloco = ? AND CodExercicio = ?"), {q, b, e});
            if (!m.rsExerciciosImp->NoMatch() && m.rsExerciciosImp->boolValue(QStringLiteral("IndicaLivre")))
                return;
            // Message 84 needs both the question and the block to be MC; an MC question with a
            // block of another kind gets 63.
            const int numero = tipoQuestao == QStringLiteral("MC") && tipoBloco == QStringLiteral("MC") ? 84 : 63;
            ImprimeObjeto(m, girada, MensagemLivro(app, numero, app.geral.strIdiomaLivro));
        };

        // Handles a wrong answer that is not empty: either a cross over its place, with or without
        // the text, or the plain text through regraT.
        auto regraW = [&] {
            QString tipoBloco;
            tenta([&] {
                m.rsBlocosImp->FindFirst(QStringLiteral("CodQuestao = ? AND CodBloco = ?"), {q, b});
                tipoBloco = m.rsBlocosImp->text(QStringLiteral("TipoBloco"));
            });
            // Whether the answer text goes with the cross, and whether it is a matching answer,
            // whose "0" (no match) prints as nothing.
            bool comTexto, correspondencia;
            // The question's kind decides before the block's. A TF question with an MC block
            // prints nothing, an MC question with a TF block gets the cross alone, an MC question
            // with an AC block gets cross and text, and MC with MC goes to regraT.
            if (em(tipoQuestao, {"AC", "TF", "OR"})) {
                if (!em(tipoBloco, {"AC", "TF", "OR", "NT"}))
                    return;
                comTexto = true;
                correspondencia = tipoQuestao == QStringLiteral("AC");
            } else if (em(tipoBloco, {"AC", "TF", "OR"})) {
                comTexto = correspondencia = tipoBloco == QStringLiteral("AC");
            } else {
                regraT();
                return;
            }
            // Printing text moves the current position, so the start is saved and restored to lay
            // the cross over the text rather than after it.
            const double x0 = p.CurrentX, y0 = p.CurrentY;
            if (comTexto) {
                p.PrintText(correspondencia && cr1 == QStringLiteral("0") ? QString() : mid(trimBlanks(cr1), start));
                m.blnImprimiuAlgo = true;
            }
            p.CurrentX = x0;
            p.CurrentY = y0;
            // These answers were placed one box to the left, so the cross is moved right again by
            // half a box and 15: 215 for a width of 400.
            if (tipoQuestao == QStringLiteral("AC") && cr1.size() > 1)
                p.CurrentX = x0 + largura / 2 + 15;
            qint32 x = qint32(p.CurrentX), y = qint32(p.CurrentY), w = qint32(largura), h = qint32(altura);
            int tipo = SinalXisGrande, t = tamanho;
            DesenhaSinal(m, x, y, w, h, tipo, t);
            m.blnImprimiuAlgo = true;
        };

        auto regraF = [&] {
            if (cr1.isEmpty())
                return;
            int fim = posLivre + maxLen - 1;
            // The end only moves forward, so a line may be longer than MaxLen but not shorter,
            // except at the end of the text.
            while (!quebraLivre(cr1, fim))
                ++fim;
            QString linha = mid(cr1, posLivre, fim - posLivre + 1);
            // Replaced after the cut, so the added mark does not shift the positions counted in
            // cr1.
            linha.replace(QStringLiteral("\r\n"), QStringLiteral("¶ "));
            if (!trimBlanks(linha).isEmpty())
                ImprimeObjeto(m, girada, trimBlanks(linha));
            // Advances even when the piece was blank and nothing was printed, or the following
            // objects would meet the same blanks again.
            posLivre = fim + 1;
        };

        // A wrong answer goes to regraU when empty, to regraW when filled and the page is upright,
        // to regraF for free content and to regraR for other fields. A right one has only text or
        // label.
        tenta([&] {
            if (!certo) {
                if (campo == QStringLiteral("ConteudoResposta1")) {
                    if (cr1.isEmpty())
                        regraU();
                    else if (!girada)
                        regraW();
                } else if (campo == QStringLiteral("ConteudoLivre")) {
                    regraF();
                } else {
                    regraR();
                }
            } else if (campo == QStringLiteral("ConteudoResposta1")) {
                regraT();
            } else {
                regraR();
            }
        });

        rs.MoveNext();
        m.host().DoEvents();
    }
    m.rsImpressao.reset();
    // The masks of the last label are released together with the rows.
    m.rsMascaras.reset();
}

namespace {

// An object without a kind counts as plain, and both spellings of the name are accepted.
bool tipoPadrao(const QString& tipo)
{
    return tipo.isEmpty() || tipo == QStringLiteral("Padrao") || tipo == QStringLiteral("Padrão");
}

} // namespace

// Chooses what to draw from two facts: whether the option itself is a correct one (StatusOpcao)
// and whether the student's answer was right (CertoErrado). The helpers below are built anew for
// each row and use its values.
void ImprimeOpcoes(App& app, ModImpressao& m, const QString& CodPagina)
{
    if (!tenta([&] {
            m.rsImpressao = app.bd.dbAluno->OpenDynaset(m.strSQLOpcoes + QStringLiteral(" AND Opcoes.CodSecao = ?"),
                                                        {CodPagina.toInt(), app.menu.CodSecaoAtual});
        }))
        return;
    db::Recordset& rs = *m.rsImpressao;
    PrintPRO& p = *m.PrintPRO1;
    const bool girada = PaginaGirada(m);
    std::unique_ptr<db::Recordset> mascaras;
    int start = 0;

    while (!rs.Eof()) {
        // An object whose Start cannot be read takes the start of the object before it.
        if (!rs.value(QStringLiteral("Start")).isNull())
            start = rs.intValue(QStringLiteral("Start"));
        const int q = rs.intValue(QStringLiteral("CodQuestao"));
        const int b = rs.intValue(QStringLiteral("CodBloco"));
        const int e = rs.intValue(QStringLiteral("CodExercicio"));
        const int r = rs.intValue(QStringLiteral("CodResposta"));
        const QString campo = rs.text(QStringLiteral("CampoRelacao"));
        const QString tipo = rs.text(QStringLiteral("Tipo"));
        const qint32 esquerda = rs.intValue(QStringLiteral("PosicaoEsquerda"));
        const qint32 superior = rs.intValue(QStringLiteral("PosicaoSuperior"));
        const qint32 largura = rs.intValue(QStringLiteral("Largura"));
        const qint32 altura = rs.intValue(QStringLiteral("Altura"));
        const int tamanho = rs.intValue(QStringLiteral("TamanhoLetra"));
        const int maxLen = rs.intValue(QStringLiteral("MaxLen"));
        const QVariant marcador = rs.value(QStringLiteral("Marcador"));
        // A null marker and an empty one are treated alike: the option's number is printed instead
        // of a sign.
        const bool semMarcador = marcador.isNull() || marcador.toString().isEmpty();
        const bool marcadorXis = !semMarcador && marcador.toString().trimmed() == QStringLiteral("8");

        FonteObjeto(m, rs, true);
        tenta([&] {
            if (girada) {
                m.lngXGirado = ConverteSuperior(m, superior);
                m.lngYGirado = ConverteEsquerda(m, esquerda);
                return;
            }
            qint32 dy = 0;
            // Only plain text objects are centred in their box. Shapes and the IndicadorMultipla
            // mark start at the object's top, so their dy stays 0.
            if ((tipo.isEmpty() || tipo == QStringLiteral("Padrao")) && campo != QStringLiteral("IndicadorMultipla"))
                dy = ArredondaQuinze(float((altura * m.sngMultY - p.TextHeight(QStringLiteral("A"))) / 2));
            PosicionaImpressao(m, esquerda, superior, 0, dy);
        });

        bool certo = false;
        QString cr1, cr2, gabarito;
        double pontos = 0;
        // The answer this option belongs to. If none is found the defaults stay: not right, no
        // text, no points, which makes the option print as one of an unanswered item.
        tenta([&] {
            m.rsRespostasImp->FindFirst(
                QStringLiteral("CodQuestao = ? AND CodBloco = ? AND CodExercicio = ? AND CodResposta = ?"), {q, b, e, r});
            if (m.rsRespostasImp->NoMatch())
                return;
            certo = m.rsRespostasImp->boolValue(QStringLiteral("CertoErrado"));
            cr1 = m.rsRespostasImp->text(QStringLiteral("ConteudoResposta1"));
            cr2 = m.rsRespostasImp->text(QStringLiteral("ConteudoResposta2"));
            gabarito = m.rsRespostasImp->text(QStringLiteral("Gabarito"));
            pontos = m.rsRespostasImp->doubleValue(QStringLiteral("PontosResposta"));
        });

        // Blanks are trimmed before the cut, so Start counts from the first visible character. The
        // absolute value allows for label objects with a negative Start.
        auto fatia = [&](const QString& texto) {
            return QuebrasParaEspaco(mid(trimBlanks(texto), std::abs(start), maxLen));
        };
        // On a turned page the sign is placed from the object's own coordinates, given top first;
        // on an upright page it starts at the current position, so nothing may be printed between
        // the placing and this call.
        auto sinal = [&](int kind) {
            if (girada) {
                DesenhaSinalGirado(m, superior, esquerda, largura, altura, kind, tamanho);
            } else {
                qint32 x = qint32(p.CurrentX), y = qint32(p.CurrentY), w = largura, h = altura;
                int k = kind, t = tamanho;
                DesenhaSinal(m, x, y, w, h, k, t);
            }
            m.blnImprimiuAlgo = true;
        };
        auto numero = [&] {
            ImprimeObjeto(m, girada, FormataNumeracao(rs.text(QStringLiteral("CodOpcao")), rs.value(QStringLiteral("Mascara"))));
        };
        // The flag holds back only the sign. An option without a marker prints its number even
        // when desenha is false.
        auto marcaOuNumero = [&](bool desenha) {
            if (semMarcador)
                numero();
            else if (desenha)
                sinal(marcadorXis ? SinalXisCaixa : SinalCheckMarcador);
        };
        // Questions marked as free get no cross. If the lookup fails livre stays false, and the
        // cross is drawn.
        auto xisGrande = [&] {
            bool livre = false;
            tenta([&] {
                m.rsQuestoesImp->FindFirst(QStringLiteral(" CodQuestao = ?"), {q});
                livre = !m.rsQuestoesImp->NoMatch() && m.rsQuestoesImp->boolValue(QStringLiteral("IndicaLivre"));
            });
            if (!livre)
                sinal(SinalXisGrande);
        };
        // The same kind of label as for answers, with the option as a sixth part; a row whose
        // Start is zero or more prints nothing here.
        auto rotulo = [&] {
            if (start >= 0)
                return;
            mascaras = ConsultaMascaras(app, rs.text(QStringLiteral("CodLicao")), rs.text(QStringLiteral("CodSecao")),
                                        QString::number(q), QString::number(b), QString::number(e),
                                        QString::number(r), rs.text(QStringLiteral("CodOpcao")));
            const QString idioma = app.geral.strIdiomaLivro;
            auto mascara = [&](const char* nivel) { return mascaras->value(QString::fromLatin1(nivel) + ".Mascara"); };
            auto parte = [&](int msg, const QString& valor, const char* nivel) {
                return MensagemLivro(app, msg, idioma) + " " + FormataNumeracao(valor, mascara(nivel));
            };
            const QString texto = parte(59, rs.text(QStringLiteral("CodSecao")), "Secoes") + "/" +
                                  parte(64, QString::number(q), "Questoes") + "/" + parte(65, QString::number(b), "Blocos") +
                                  "/" + parte(66, QString::number(e), "Exercicios") + "/" +
                                  parte(67, QString::number(r), "Respostas") + "/" +
                                  parte(68, rs.text(QStringLiteral("CodOpcao")), "Opcoes");
            const QString linha = mid(texto, std::abs(start), maxLen);
            if (!girada) {
                QString tipoSecao;
                tenta([&] {
                    m.rsSecoesImp->MoveFirst();
                    tipoSecao = m.rsSecoesImp->text(QStringLiteral("TipoSecao"));
                });
                // Moves size 8.25 labels of OT sections down by 15. The current position serves
                // the upright page only, so a turned one is left alone.
                if (tipoSecao.toUpper() == QStringLiteral("OT") && p.Font().Size == 8.25)
                    p.CurrentY += 15;
            }
            ImprimeObjeto(m, girada, linha);
        };

        // Fields that a branch does not name either print nothing, when the option is correct, or
        // fall through to the label, which prints only for a negative Start.
        tenta([&] {
            const bool opcaoCerta = rs.boolValue(QStringLiteral("StatusOpcao"));
            if (opcaoCerta) {
                if (campo == QStringLiteral("ConteudoOpcao")) {
                    QString texto = rs.text(QStringLiteral("ConteudoOpcao"));
                    // For a right answer the key is shown if a second content exists, otherwise
                    // the first content, and the key again if that is empty. First "big", second
                    // "large" and key "large" print "large"; "big" alone prints "big".
                    if (certo)
                        texto = !cr2.isEmpty() ? gabarito : !cr1.isEmpty() ? cr1 : gabarito;
                    texto = AplicaInicioFrase(m, mid(trimBlanks(texto), std::abs(start), maxLen));
                    // Whatever follows the first "]" is dropped along with it, so "cat] dog"
                    // prints as "cat".
                    if (texto.contains(QLatin1Char(']')))
                        texto = texto.left(texto.indexOf(QLatin1Char(']')));
                    ImprimeObjeto(m, girada, texto);
                } else if (campo == QStringLiteral("CodOpcao")) {
                    // The row's font was set for the option's text; the marker or number must not
                    // come out struck through.
                    p.setFontStrikethru(false);
                    marcaOuNumero(true);
                } else if (campo == QStringLiteral("IndicadorMultipla")) {
                    DesenhaMarca(m, qint32(p.CurrentX), qint32(p.CurrentY));
                } else if (campo == QStringLiteral("IndicadorCheck")) {
                    // The check needs a right answer or at least some points, so a partly scored
                    // answer gets it too.
                    if (certo || pontos != 0)
                        sinal(SinalCheck);
                }
            } else if (certo) {
                if (campo == QStringLiteral("ConteudoOpcao")) {
                    // A right answer that earned no points shows message 84 in place of the
                    // option's text.
                    if (pontos == 0) {
                        ImprimeObjeto(m, girada, MensagemLivro(app, 84, app.geral.strIdiomaLivro));
                    } else {
                        QString texto = cr1;
                        // With correction kind MS on an upright page the object shows its own
                        // option's text; otherwise it shows the student's answer.
                        if (!girada && TipoCorrecaoBloco(m, q, b) == QStringLiteral("MS"))
                            texto = rs.text(QStringLiteral("ConteudoOpcao"));
                        ImprimeObjeto(m, girada, fatia(texto));
                    }
                } else if (campo == QStringLiteral("CodOpcao")) {
                    p.setFontStrikethru(false);
                    // The query inside OpcaoTemFormato runs before the text test. The cross below
                    // does not depend on either and is drawn unless the question is free.
                    if (!OpcaoTemFormato(app, m) && !cr1.isEmpty())
                        marcaOuNumero(true);
                    xisGrande();
                } else {
                    rotulo();
                }
            } else {
                if (campo == QStringLiteral("ConteudoOpcao")) {
                    // Message 63 appears only when both contents are empty; a single filled one
                    // brings back the option's text.
                    if (cr1.isEmpty() && cr2.isEmpty())
                        ImprimeObjeto(m, girada, MensagemLivro(app, 63, app.geral.strIdiomaLivro));
                    else
                        ImprimeObjeto(m, girada, fatia(rs.text(QStringLiteral("ConteudoOpcao"))));
                } else if (campo == QStringLiteral("CodOpcao")) {
                    p.setFontStrikethru(false);
                    if (!OpcaoTemFormato(app, m))
                        marcaOuNumero(gabarito != QStringLiteral("LIVRE") || !cr1.isEmpty());
                    xisGrande();
                } else if (campo == QStringLiteral("IndicadorMultipla")) {
                    DesenhaMarca(m, qint32(p.CurrentX), qint32(p.CurrentY));
                } else {
                    rotulo();
                }
            }
        });

        rs.MoveNext();
        m.host().DoEvents();
    }
    m.rsImpressao.reset();
}

// Works on the current row of m.rsImpressao, so it may be called only while ImprimeOpcoes has its
// query open and stands on an option.
bool OpcaoTemFormato(App& app, ModImpressao& m)
{
    // The intended test: the first of the option's print objects that has a kind says whether the
    // option is marked by a shape (any kind but the plain one), in which case its marker is left out.
    const db::Recordset& rs = *m.rsImpressao;
    // The eight values are bound by position and must keep the order of the conditions in the
    // query below.
    QVariantList chave;
    for (const char* c : {"CodLicao", "CodSecao", "TipoSecao", "CodQuestao", "CodBloco", "CodExercicio",
                          "CodResposta", "CodOpcao"})
        chave << rs.value(QString::fromLatin1(c));
    auto tipos = app.bd.dbAluno->OpenDynaset(
        QStringLiteral("SELECT ObjetosImpressao.Tipo FROM ObjetosImpressao INNER JOIN OpcoesFornecemImpressao ON "
                       "(ObjetosImpressao.IndiceObjeto = OpcoesFornecemImpressao.IndiceObjeto AND "
                       "ObjetosImpressao.NomeObjeto = OpcoesFornecemImpressao.NomeObjeto AND "
                       "ObjetosImpressao.CodPagina = OpcoesFornecemImpressao.CodPagina) WHERE "
                       "OpcoesFornecemImpressao.CodLicao = ? AND OpcoesFornecemImpressao.CodSecao = ? AND "
                       "OpcoesFornecemImpressao.TipoSecao = ? AND OpcoesFornecemImpressao.CodQuestao = ? AND "
                       "OpcoesFornecemImpressao.CodBloco = ? AND OpcoesFornecemImpressao.CodExercicio = ? AND "
                       "OpcoesFornecemImpressao.CodResposta = ? AND OpcoesFornecemImpressao.CodOpcao = ? AND "
                       "ObjetosImpressao.Tipo IS NOT NULL"),
        chave);
    // No object with a kind means no shape, and so does an empty or plain kind; in these cases the
    // caller may print the marker.
    return !tipos->Eof() && !tipoPadrao(tipos->text(QStringLiteral("Tipo")));
}

} // namespace pel
