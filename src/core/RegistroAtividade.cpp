/*
 * Keeps the last activity as one general row (lesson, kind, occurrence) plus one row in a detail
 * table that depends on the kind. RegistraAtividade checks the arguments, builds the detail fields
 * and hands both to replaceActivity. LeAtividade goes the other way: it reads the general row
 * first, because its kind decides which detail table to open and which fields to take.
 * ItensAtividade turns the result into quoted display text. The field names written and read must
 * stay in step, kind by kind.
 */
#include "core/RegistroAtividade.h"

#include "base/Text.h"
#include "core/App.h"
#include "core/ModMsg.h"
#include "core/StudentDatabaseFormat.h"

namespace pel {

namespace {

// Seeks in the shared rsLicoes recordset, so the caller is left with its index set to PrimaryKey
// and its position changed, even if the entry is refused afterwards.
bool lessonExists(App& app, qint16 licao)
{
    db::Recordset& licoes = *app.bd.rsLicoes;
    licoes.setIndex(QStringLiteral("PrimaryKey"));
    licoes.Seek(QStringLiteral("="), {licao});
    return !licoes.NoMatch();
}

// The title of the lesson's current audio section, empty when the table stands on no row.
QString currentAudioTitle(App& app)
{
    const db::Recordset* audios = app.bd.rsSecoesAudios.get();
    // The recordset pointer may be null, so it is tested before the position.
    if (!audios || audios->Eof() || audios->Bof())
        return {};
    return audios->text(QStringLiteral("TituloSecaoAudio"));
}

QString livro(App& app, int numero)
{
    return ucase(TextoMensagem(app, numero, CatalogoLivro));
}

QString quoted(const QString& text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

} // namespace

void RegistraAtividade(App& app, qint16 licao, const QString& tipo, qint16 ocorrencia, const QString& tipoSecao,
                       QString& nomeSecao, qint16 questao, qint16 tela, qint16 quantidade, qint16 quadro)
{
    if (!lessonExists(app, licao))
        return;
    ActivityDetail detail;
    if (tipo == QLatin1String("EX")) {
        if (trimBlanks(tipoSecao).isEmpty() || questao == 0 || tela == 0)
            return;
        if (nomeSecao.isEmpty())
            nomeSecao = QStringLiteral(" ");
        // The stored name is trimmed unless that would leave nothing: " Unit 2 " is stored as
        // "Unit 2", while "" has become " " above and stays so. The caller's variable is not
        // trimmed.
        const QString nome = trimBlanks(nomeSecao).isEmpty() ? nomeSecao : trimBlanks(nomeSecao);
        detail = {{"TipoSecao", tipoSecao}, {"NomeSecao", nome}, {"CodQuestao", questao}, {"CodTela", tela}};
    } else if (tipo == QLatin1String("ST")) {
        if (quadro == 0)
            return;
        // Only the frame is required here; a count of 0 is still written.
        detail = {{"Quadro", quadro}, {"QtdSituacoes", quantidade}};
    } else if (tipo == QLatin1String("CL") || tipo == QLatin1String("PR")) {
        detail = {{"QtdAudios", quantidade}};
    } else if (tipo == QLatin1String("LC")) {
        detail = {{"QtdAudios", quantidade}, {"NomeSecao", currentAudioTitle(app)}};
    } else if (tipo == QLatin1String("VD") || tipo == QLatin1String("VT") || tipo == QLatin1String("VL")) {
        detail = {{"QtdVideos", quantidade}};
    } else {
        return;
    }
    replaceActivity(*app.bd.dbAluno, licao, tipo, ocorrencia, detail);
}

std::optional<AtividadeRegistrada> LeAtividade(App& app)
{
    db::Database& aluno = *app.bd.dbAluno;
    AtividadeRegistrada a;
    {
        // The inner block ends this recordset's life before the detail table is opened; the values
        // needed later are already in the result.
        const auto entrada = aluno.OpenTable(QString::fromLatin1(kActivityTable));
        if (entrada->Eof())
            return std::nullopt;
        a.licao = qint16(entrada->intValue(QStringLiteral("CodLicao")));
        a.tipo = entrada->text(QStringLiteral("Tipo"));
        a.ocorrencia = qint16(entrada->intValue(QStringLiteral("Ocorrencia")));
    }
    const QString tabela = activityDetailTable(a.tipo);
    if (tabela.isEmpty())
        return std::nullopt;
    const auto detalhe = aluno.OpenTable(tabela);
    if (detalhe->Eof())
        return std::nullopt;
    const auto number = [&](const char* column) { return qint16(detalhe->intValue(QLatin1String(column))); };
    if (a.tipo == QLatin1String("EX")) {
        a.tipoSecao = detalhe->text(QStringLiteral("TipoSecao"));
        a.nomeSecao = detalhe->text(QStringLiteral("NomeSecao"));
        a.questao = number("CodQuestao");
        a.tela = number("CodTela");
    } else if (a.tipo == QLatin1String("ST")) {
        a.quadro = number("Quadro");
        a.quantidade = number("QtdSituacoes");
    } else if (tabela == QLatin1String("AudioTexto_Executado")) {
        a.quantidade = number("QtdAudios");
    } else if (a.tipo == QLatin1String("LC")) {
        a.quantidade = number("QtdAudios");
        a.nomeSecao = detalhe->text(QStringLiteral("NomeSecao"));
    } else {
        a.quantidade = number("QtdVideos");
    }
    return a;
}

QString ItensAtividade(App& app, const AtividadeRegistrada& a)
{
    const QString licao = livro(app, 56) + QLatin1Char(' ') + QString::number(a.licao);
    const QString numero = QLatin1Char(' ') + QString::number(a.ocorrencia);
    // Of several situations or videos of a group the number goes inside the last item's quotes;
    // of several audio texts after them.
    const QString qual = a.quantidade > 1 ? numero : QString();
    QStringList itens;
    QString sufixo;
    if (a.tipo == QLatin1String("EX")) {
        const QString questao = livro(app, 64) + QLatin1Char(' ') + QString::number(a.questao);
        const QString& s = a.tipoSecao;
        if (s == QLatin1String("PT") || s == QLatin1String("PS"))
            itens << livro(app, 72);
        else if (s == QLatin1String("PL") || s == QLatin1String("PM") || s == QLatin1String("WP"))
            itens << ucase(trimBlanks(a.nomeSecao));
        else if (s == QLatin1String("FI"))
            itens << licao << livro(app, 143);
        else // "IP", "OT" and every other kind are named by lesson and section number
            itens << licao << livro(app, 59) + numero;
        itens << questao;
    } else if (a.tipo == QLatin1String("ST")) {
        itens << licao << livro(app, 125) + qual;
    } else if (a.tipo == QLatin1String("CL")) {
        itens << licao << livro(app, 133) << livro(app, 126);
        sufixo = qual;
    } else if (a.tipo == QLatin1String("PR")) {
        itens << licao << livro(app, 127);
        sufixo = qual;
    } else if (a.tipo == QLatin1String("LC")) {
        itens << licao << ucase(trimBlanks(a.nomeSecao)) << livro(app, 141);
        sufixo = qual;
    } else if (a.tipo == QLatin1String("VT")) {
        itens << licao << livro(app, 145) + qual;
    } else {
        // Takes "VD", "VL" and any kind not tested above.
        itens << licao << livro(app, 134) + qual;
    }
    // Quoting comes after the items are built, so a number added to an item falls inside its
    // quotes and the suffix outside. With occurrence 2 of 4, "ST" ends in 2" and "CL" ends in " 2.
    for (QString& item : itens)
        item = quoted(item);
    return itens.join(QLatin1String(", ")) + sufixo;
}

} // namespace pel
