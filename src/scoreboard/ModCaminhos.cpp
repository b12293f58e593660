/*
 * Follows a student's recorded choices through a branching section to the first thing still
 * unanswered, and tells whether a section holds wrong answers. PercorreCaminhos works on the
 * section where rsSecoes stands: percorre goes from question to question, verificaBloco looks for
 * gaps in an answered block, OpcaoEscolhidaCerta redirects a question reached by a wrong option,
 * and guardaParada keeps the stop. The methods share the App's open recordsets and move their
 * indexes and current rows, so a caller must read what it needs before the next search.
 */
#include "scoreboard/ModCaminhos.h"

#include "core/App.h"

#include <QStringList>

namespace pel {

namespace {

// Path values that are never question numbers.
constexpr int kSemPasso = 1000; // no step taken yet
constexpr int kParada = 1001;   // the walk stops where it stands

// The order of the seven columns matters: callers cut shorter keys from the front, 4 values for a
// question, 5 for a block and 6 for an exercise, and add an eighth value to reach an option.
QVariantList chaveResposta(const db::Recordset& rs)
{
    QVariantList k;
    for (const char* c : {"CodLicao", "CodSecao", "TipoSecao", "CodQuestao", "CodBloco", "CodExercicio", "CodResposta"})
        k << rs.value(QLatin1String(c));
    return k;
}

// The student's text as a LIKE pattern: the characters that the old pattern language read as
// brackets or quotes match any one character; nothing else in the text acts as a wildcard.
QString padraoLike(const QString& texto)
{
    // The backslash is the escape character named in the query that uses the pattern. The text
    // a[1]% becomes a_1_\%, where each bracket matches any one character and the percent sign
    // matches only itself.
    QString padrao;
    for (QChar c : texto) {
        if (c == u'[' || c == u']' || c == u'"')
            padrao += u'_';
        else if (c == u'%' || c == u'_' || c == u'\\')
            padrao += u'\\' + QString(c);
        else
            padrao += c;
    }
    return padrao;
}

} // namespace

qint16 ValorCaminho(const QString& caminho)
{
    // Reading stops at the first character that is no digit: 12A gives 12 and A12 gives 0. The
    // bound on n ends the loop long before an int could overflow, and a number above 32767, such
    // as 40000, gives 0 because it does not fit the result.
    const QString t = caminho.trimmed();
    int n = 0;
    int i = 0;
    while (i < t.size() && t[i].isDigit() && n < 100000)
        n = n * 10 + t[i++].digitValue();
    return qint16(n > 32767 ? 0 : n);
}

ModCaminhos::ModCaminhos(App& app) : app_(app) {}

void ModCaminhos::guardaParada(qint16 Q, qint16 B, qint16 E, qint16 R)
{
    intQuestaoCaminho = Q;
    intBlocoCaminho = B;
    intExercicioCaminho = E;
    intRespostaCaminho = R;
}

bool ModCaminhos::PercorreCaminhos(QList<qint16>& vetQuestoesIP, bool& blnRecalculaCaminho)
{
    const bool recalcula = blnRecalculaCaminho;
    // A rebuilt list starts with its 0 element, so the first question walked takes position 1.
    // Without the flag the list is neither cleared nor extended.
    if (recalcula)
        vetQuestoesIP = {0};
    // Every return clears the flag, an error too.
    struct Limpa {
        bool& flag;
        ~Limpa() { flag = false; }
    } limpa{blnRecalculaCaminho};
    return percorre(vetQuestoesIP, recalcula);
}

// Goes through the lesson's exercises and answers in key order and looks each one up among the
// student's, so the lowest missing key becomes the stop. Only the existence of a row is tested; an
// answer recorded with empty content counts as given. It moves rsRespostasAluno, so percorre
// copies the fields of the answer found before it calls here.
bool ModCaminhos::verificaBloco(qint16 L, qint16 S, const QString& T, qint16 Q, qint16 B)
{
    db::Database& livro = *app_.bd.dbLivro;
    db::Recordset& respostasAluno = *app_.bd.rsRespostasAluno;
    auto exercicios = livro.OpenDynaset(
        QStringLiteral("SELECT * FROM Exercicios WHERE CodLicao = ? AND CodSecao = ? AND TipoSecao = ?"
                       " AND CodQuestao = ? AND CodBloco = ?"
                       " ORDER BY CodLicao, CodSecao, TipoSecao, CodQuestao, CodBloco, CodExercicio"),
        {L, S, T, Q, B});
    if (exercicios->RecordCount() == 0)
        return false;
    for (exercicios->MoveFirst(); !exercicios->Eof(); exercicios->MoveNext()) {
        const int E = exercicios->intValue(QStringLiteral("CodExercicio"));
        auto respostas = livro.OpenDynaset(
            QStringLiteral("SELECT * FROM Respostas WHERE CodLicao = ? AND CodSecao = ? AND TipoSecao = ?"
                           " AND CodQuestao = ? AND CodBloco = ? AND CodExercicio = ?"
                           " ORDER BY CodLicao, CodSecao, TipoSecao, CodQuestao, CodBloco, CodExercicio, CodResposta"),
            {L, S, T, Q, B, E});
        if (respostas->RecordCount() == 0)
            continue;
        for (respostas->MoveFirst(); !respostas->Eof(); respostas->MoveNext()) {
            respostasAluno.setIndex(QStringLiteral("PrimaryKey"));
            respostasAluno.Seek(QStringLiteral("="), chaveResposta(*respostas));
            if (respostasAluno.NoMatch()) {
                guardaParada(Q, B, qint16(E), qint16(respostas->intValue(QStringLiteral("CodResposta"))));
                return true;
            }
        }
    }
    return false;
}

// Each round stands on the first option row of a question, finds the student's answer to it, takes
// the path number of the option chosen and jumps to the question of that number. The loop ends at
// a question not answered (kParada), at a target without options, or when the round limit is
// reached; an answered block with a gap returns at once. The code after the loop turns the first
// two endings into a stop or into False.
bool ModCaminhos::percorre(QList<qint16>& vetQuestoesIP, bool recalcula)
{
    App& app = app_;
    db::Recordset& secao = *app.bd.rsSecoes;
    const qint16 L = qint16(secao.intValue(QStringLiteral("CodLicao")));
    const qint16 S = qint16(secao.intValue(QStringLiteral("CodSecao")));
    const QString T = secao.text(QStringLiteral("TipoSecao"));

    int caminho = kSemPasso;
    int alternativo = 0;
    auto opcoes = app.bd.dbLivro->OpenDynaset(
        QStringLiteral("SELECT * FROM Opcoes WHERE CodLicao = ? AND CodSecao = ? AND TipoSecao = ?"
                       " AND ConteudoOpcao <> 'ERROR ERROR'"
                       " ORDER BY CodLicao, CodSecao, TipoSecao, CodQuestao, CodBloco, CodExercicio, CodResposta"),
        {L, S, T});
    db::Recordset& op = *opcoes;
    db::Recordset& respostasAluno = *app.bd.rsRespostasAluno;
    db::Recordset& opcoesAluno = *app.bd.rsOpcoesAluno;
    // With no options the loop is never entered and caminho stays at kSemPasso, which gives False
    // below.
    bool achou = op.RecordCount() > 0;
    if (achou)
        op.MoveFirst();

    // A path that leads round in a circle would never end: no walk takes more steps than
    // there are options.
    int passos = op.RecordCount() + 1;
    while (caminho != kParada && achou && !op.Eof()) {
        // With 3 options the counter starts at 4: four rounds may run and the fifth gives up with
        // False.
        if (--passos < 0)
            return false;
        const qint16 Q = qint16(op.intValue(QStringLiteral("CodQuestao")));
        // Appended before the answer is looked up, so the question where the walk stops is in the
        // list as well.
        if (recalcula)
            vetQuestoesIP.append(Q);
        const QVariantList chave = chaveResposta(op);
        respostasAluno.setIndex(QStringLiteral("PrimaryKey"));
        respostasAluno.Seek(QStringLiteral("="), chave);
        bool semResposta = respostasAluno.NoMatch();
        alternativo = -1;
        if (semResposta) {
            alternativo = OpcaoEscolhidaCerta(L, S, T, Q);
            // Only a redirection stands on an answer of its own; a search that gave up on the
            // way must not lend this question the leading question's answer (whose path leads
            // straight back here).
            if (alternativo != -1)
                semResposta = respostasAluno.NoMatch();
        }

        if (semResposta) {
            // An option without text asks for nothing: its path leads on.
            if (!op.text(QStringLiteral("ConteudoOpcao")).trimmed().isEmpty()) {
                // op must stay on this row: the code after the loop reads the stop's key from it.
                caminho = kParada;
                break;
            }
            caminho = ValorCaminho(op.text(QStringLiteral("Caminho")));
        } else {
            // The answer found may belong to another question (the redirection moved it).
            const QVariantList chaveAluno = chaveResposta(respostasAluno);
            const qint16 QA = qint16(respostasAluno.intValue(QStringLiteral("CodQuestao")));
            const qint16 BA = qint16(respostasAluno.intValue(QStringLiteral("CodBloco")));
            const bool certo = respostasAluno.boolValue(QStringLiteral("CertoErrado"));
            const QVariant conteudo2 = respostasAluno.value(QStringLiteral("ConteudoResposta2"));
            opcoesAluno.setIndex(QStringLiteral("Index1"));
            // The eighth value picks the student's option row whose status equals the answer's own
            // right or wrong flag.
            opcoesAluno.Seek(QStringLiteral("="), chaveAluno + QVariantList{certo});
            if (opcoesAluno.NoMatch()) {
                // With no option row of the answer's status, the path of the right option is used;
                // with no right one either, the path is 0.
                opcoesAluno.Seek(QStringLiteral("="), chaveAluno + QVariantList{true});
                caminho = opcoesAluno.NoMatch() ? 0 : ValorCaminho(opcoesAluno.text(QStringLiteral("Caminho")));
                // The block is checked before a path of 0 ends the walk, so an unanswered item in
                // it is still reported as the stop.
                if (verificaBloco(L, S, T, QA, BA))
                    return true;
                if (caminho == 0)
                    return false;
            } else {
                caminho = ValorCaminho(opcoesAluno.text(QStringLiteral("Caminho")));
                // The second text of a wrong answer is the option finally chosen; that of a right
                // one is an earlier wrong try, whose branch the player did not take.
                if (!certo && !conteudo2.isNull()) {
                    auto errada = app.bd.dbLivro->OpenDynaset(
                        QStringLiteral("SELECT * FROM Opcoes WHERE CodLicao = ? AND CodSecao = ? AND TipoSecao = ?"
                                       " AND CodQuestao = ? AND CodBloco = ? AND CodExercicio = ? AND CodResposta = ?"
                                       " AND ConteudoOpcao LIKE ? ESCAPE '\\' AND StatusOpcao = 0"),
                        chaveAluno + QVariantList{padraoLike(conteudo2.toString())});
                    if (errada->RecordCount() > 0) {
                        // This index ends in the option's own number. The switch does not leak
                        // into the next round, which sets Index1 again before its Seek.
                        opcoesAluno.setIndex(QStringLiteral("PrimaryKey"));
                        opcoesAluno.Seek(QStringLiteral("="),
                                         chaveAluno + QVariantList{errada->value(QStringLiteral("CodOpcao"))});
                        // Without the student's row of that option, the option found first stands.
                        if (!opcoesAluno.NoMatch())
                            caminho = ValorCaminho(opcoesAluno.text(QStringLiteral("Caminho")));
                    }
                }
                if (verificaBloco(L, S, T, QA, BA))
                    return true;
            }
        }

        // op is ordered by key, so this lands on the target question's first option. When there is
        // none, caminho keeps the target's number for the last part of the method.
        op.FindFirst(QStringLiteral("CodLicao = ? AND CodSecao = ? AND TipoSecao = ? AND CodQuestao = ?"),
                     {L, S, T, caminho});
        achou = !op.NoMatch();
    }

    // Either the section has no options or the last path leads nowhere: nothing is left to answer.
    if (caminho == 0 || caminho == kSemPasso)
        return false;

    if (caminho == kParada) {
        // Here a redirection was found but its target has no answer either, so the stop moves from
        // the question first reached to the target. If the walk reached question 7 and the
        // student's own choice leads to 5, the stop is reported at 5.
        if (alternativo != -1) {
            const QByteArray marca = op.Bookmark();
            op.FindFirst(QStringLiteral("CodLicao = ? AND CodSecao = ? AND TipoSecao = ? AND CodQuestao = ?"),
                         {L, S, T, alternativo});
            // A target without options of its own leaves the stop where it was.
            if (op.NoMatch())
                op.setBookmark(marca);
        }
        const QVariantList chave = chaveResposta(op);
        int tela = 0;
        // The links of answers are tried before those of options, and the first hit gives the
        // screen; tela stays 0 when neither table has the key.
        for (db::Recordset* preenche : {app.bd.rsRespostasPreenchemObjetos.get(), app.bd.rsOpcoesPreenchemObjetos.get()}) {
            preenche->setIndex(QStringLiteral("Index3"));
            preenche->Seek(QStringLiteral("="), chave);
            if (!preenche->NoMatch()) {
                tela = preenche->intValue(QStringLiteral("CodTela"));
                break;
            }
        }
        const qint16 Q = qint16(op.intValue(QStringLiteral("CodQuestao")));
        // A true result withdraws the stop: the walk then reports nothing left although an
        // unanswered question was reached.
        if (BuscaPreenchemObjetos(app, L, S, T, Q, tela))
            return false;
        guardaParada(Q, qint16(op.intValue(QStringLiteral("CodBloco"))),
                     qint16(op.intValue(QStringLiteral("CodExercicio"))),
                     qint16(op.intValue(QStringLiteral("CodResposta"))));
        return true;
    }

    // The path leads to a question with no option of its own.
    const QVariantList questao = {L, S, T, caminho};
    int tela = 0;
    for (db::Recordset* preenche : {app.bd.rsRespostasPreenchemObjetos.get(), app.bd.rsOpcoesPreenchemObjetos.get(),
                                    app.bd.rsQuestoesPreenchemObjetos.get()}) {
        preenche->setIndex(QStringLiteral("Index1"));
        preenche->Seek(QStringLiteral("="), questao);
        if (!preenche->NoMatch()) {
            tela = preenche->intValue(QStringLiteral("CodTela"));
            break;
        }
    }
    if (BuscaPreenchemObjetos(app, L, S, T, caminho, tela))
        return false;
    // One recorded answer of any block is enough for this question to count as done. Otherwise the
    // stop is the lesson's first answer to it in key order.
    respostasAluno.setIndex(QStringLiteral("Index4"));
    respostasAluno.Seek(QStringLiteral("="), questao);
    if (!respostasAluno.NoMatch())
        return false;
    auto respostas = app.bd.dbLivro->OpenDynaset(
        QStringLiteral("SELECT * FROM Respostas WHERE CodLicao = ? AND CodSecao = ? AND TipoSecao = ? AND CodQuestao = ?"
                       " ORDER BY CodLicao, CodSecao, TipoSecao, CodQuestao, CodBloco, CodExercicio, CodResposta"),
        questao);
    if (respostas->RecordCount() == 0)
        return false;
    respostas->MoveFirst();
    guardaParada(qint16(caminho), qint16(respostas->intValue(QStringLiteral("CodBloco"))),
                 qint16(respostas->intValue(QStringLiteral("CodExercicio"))),
                 qint16(respostas->intValue(QStringLiteral("CodResposta"))));
    return true;
}

// Searches backwards: from Q to the lesson option whose path names it, from there to the student's
// answer on that option's question, and from the answer's text to the student's own option row,
// whose path is the result. Each link that is missing gives -1. The result may come back even when
// the final Seek finds no answer, so the caller has to test NoMatch on rsRespostasAluno itself.
qint16 ModCaminhos::OpcaoEscolhidaCerta(qint16 L, qint16 S, const QString& T, qint16 Q)
{
    App& app = app_;
    db::Recordset& opcoes = *app.bd.rsOpcoes;
    opcoes.setIndex(QStringLiteral("Index4"));
    // The path is compared as text, so question 5 is sought as "5". A right option is tried first:
    // if one leads to Q, the student is rightly there and no redirection follows.
    opcoes.Seek(QStringLiteral("="), {L, S, T, true, QString::number(Q)});
    if (opcoes.NoMatch())
        opcoes.Seek(QStringLiteral("="), {L, S, T, false, QString::number(Q)});
    if (opcoes.NoMatch())
        return -1;
    const QVariantList chave = chaveResposta(opcoes);
    const qint16 questao = qint16(opcoes.intValue(QStringLiteral("CodQuestao")));
    const bool certa = opcoes.boolValue(QStringLiteral("StatusOpcao"));

    QString modo;
    db::Recordset& blocos = *app.bd.rsBlocosAluno;
    blocos.setIndex(QStringLiteral("PrimaryKey"));
    blocos.Seek(QStringLiteral("="), chave.mid(0, 5));
    if (!blocos.NoMatch())
        modo = blocos.text(QStringLiteral("TipoBloco"));
    // A block of type NT takes its mode from the question above it, and so does a block without a
    // student row.
    if (blocos.NoMatch() || modo == u"NT") {
        db::Recordset& questoes = *app.bd.rsQuestoesAluno;
        questoes.setIndex(QStringLiteral("PrimaryKey"));
        questoes.Seek(QStringLiteral("="), chave.mid(0, 4));
        modo = questoes.NoMatch() ? QString() : questoes.text(QStringLiteral("TipoQuestao"));
    }
    if (modo != u"MS" || certa)
        return -1;

    db::Recordset& respostasAluno = *app.bd.rsRespostasAluno;
    respostasAluno.setIndex(QStringLiteral("PrimaryKey"));
    respostasAluno.Seek(QStringLiteral("="), chave);
    // The leading option's question may never have been answered: nothing to redirect by.
    if (respostasAluno.NoMatch())
        return -1;
    const QString resposta = respostasAluno.text(QStringLiteral("ConteudoResposta1"));
    auto escolhidas = app.bd.dbAluno->OpenDynaset(
        QStringLiteral("SELECT * FROM Opcoes WHERE CodLicao = ? AND CodSecao = ? AND TipoSecao = ? AND CodQuestao = ?"),
        {L, S, T, questao});
    const int n = escolhidas->RecordCount();
    if (n == 0 || n == 2)
        return -1;
    // Both sides are put in capitals, so the recorded answer finds its option whatever the case it
    // was written in.
    escolhidas->FindFirst(QStringLiteral("UPPER(ConteudoOpcao) = ?"), {resposta.toUpper()});
    if (escolhidas->NoMatch())
        return -1;
    const qint16 destino = ValorCaminho(escolhidas->text(QStringLiteral("Caminho")));
    // The target question is sought with the block, exercise and answer numbers of the chosen
    // option, since the option's path gives a question number and nothing more.
    respostasAluno.Seek(QStringLiteral("="),
                        {escolhidas->value(QStringLiteral("CodLicao")), escolhidas->value(QStringLiteral("CodSecao")),
                         escolhidas->value(QStringLiteral("TipoSecao")), destino,
                         escolhidas->value(QStringLiteral("CodBloco")), escolhidas->value(QStringLiteral("CodExercicio")),
                         escolhidas->value(QStringLiteral("CodResposta"))});
    return destino;
}

void ListaRespostasErradas(App& app, qint16 CodLicaoAtual, qint16 CodSecaoAtual)
{
    // Cleared first, so each early return below means that no errors were found.
    app.mensagem.blnTemErros = false;
    db::Recordset& secoes = *app.bd.rsSecoes;
    secoes.setIndex(QStringLiteral("Index1"));
    secoes.Seek(QStringLiteral("="), {CodLicaoAtual, CodSecaoAtual});
    if (secoes.NoMatch())
        return;
    const QString tipo = secoes.text(QStringLiteral("TipoSecao"));
    if (tipo == u"WP" || tipo == u"PL" || tipo == u"PT")
        return;
    // Answers without content are left out as not given, while a partly right answer counts as an
    // error even when it is marked right.
    auto erradas = app.bd.dbAluno->OpenDynaset(
        QStringLiteral("SELECT * FROM Respostas WHERE ConteudoResposta1 IS NOT NULL"
                       " AND (CertoErrado = 0 OR AcertoParcial <> 0) AND CodLicao = ? AND CodSecao = ?"),
        {CodLicaoAtual, CodSecaoAtual});
    if (erradas->RecordCount() == 0)
        return;
    db::Recordset& questoes = *app.bd.rsQuestoesAluno;
    db::Recordset& exercicios = *app.bd.rsExerciciosAluno;
    questoes.setIndex(QStringLiteral("PrimaryKey"));
    exercicios.setIndex(QStringLiteral("PrimaryKey"));
    for (erradas->MoveFirst(); !erradas->Eof(); erradas->MoveNext()) {
        const QVariantList chave = chaveResposta(*erradas);
        questoes.Seek(QStringLiteral("="), chave.mid(0, 4));
        exercicios.Seek(QStringLiteral("="), chave.mid(0, 6));
        // A question or exercise that has no student row counts as graded. An error is ignored as
        // soon as either of the two is free; the first one that is free in neither settles the
        // result.
        const bool questaoLivre = !questoes.NoMatch() && questoes.boolValue(QStringLiteral("IndicaLivre"));
        const bool exercicioLivre = !exercicios.NoMatch() && exercicios.boolValue(QStringLiteral("IndicaLivre"));
        if (!questaoLivre && !exercicioLivre) {
            app.mensagem.blnTemErros = true;
            return;
        }
    }
}

} // namespace pel
