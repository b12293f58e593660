// Which screen shows a question, an exercise, an answer or an option of the section: the
// link tables (QuestoesPreenchemObjetos to OpcoesPreenchemObjetos) name, for each content row,
// the screen and the control it fills. The page navigation moves by these answers.
#include "player/TelasSecao.h"

#include "core/App.h"
#include "core/ModBD.h"
#include "database/Database.h"
#include "player/LinhasObjetos.h"

#include <QSet>

namespace pel {

using linhas::busca;
using linhas::chave;

namespace {

const QString kCondicaoQuestao =
    QStringLiteral("CodLicao = ? AND CodSecao = ? AND TipoSecao = ? AND CodQuestao = ?");

// The screen of the first row, when there is one and it names a screen.
bool primeiraTela(const db::Recordset& rs, const char* campo, qint16& tela)
{
    if (rs.Eof() || rs.value(QLatin1String(campo)).isNull())
        return false;
    tela = qint16(rs.intValue(QLatin1String(campo)));
    return true;
}

// The current exercise: the question of rsQuestoes, the block and exercise of rsExercicios.
QVariantList exercicioAtual(const ModBD& bd)
{
    return chave(*bd.rsQuestoes, 4) + QVariantList{bd.rsExercicios->value(QStringLiteral("CodBloco")),
                                                   bd.rsExercicios->value(QStringLiteral("CodExercicio"))};
}

} // namespace

void TelasSecao::PrimeiraTelaQuestao()
{
    ModBD& bd = app_.bd;
    db::Database& livro = *bd.dbLivro;
    const QVariantList questao = chave(*bd.rsQuestoes, 4);

    // A "WP" section starts on its first exercise screen, whichever question is current.
    if (questao[2].toString() == u"WP") {
        const auto secao = livro.OpenDynaset(QStringLiteral("SELECT MIN(CodTela) AS PrimeiraTela FROM"
                                                            " ExerciciosPreenchemObjetos WHERE CodLicao = ?"
                                                            " AND CodSecao = ? AND TipoSecao = ?"),
                                             questao.mid(0, 3));
        if (primeiraTela(*secao, "PrimeiraTela", intTelaDestino_)) {
            blnTelaDestinoAchada_ = true;
            return;
        }
    }
    db::Recordset& objetos = *bd.rsQuestoesPreenchemObjetos;
    if (busca(objetos, "Index1", questao)) {
        intTelaDestino_ = qint16(objetos.intValue(QStringLiteral("CodTela")));
        blnTelaDestinoAchada_ = true;
        return;
    }
    blnTelaDestinoAchada_ = false;

    // The lowest block's first screen, unless an exercise of a lower block comes first.
    const auto blocos = livro.OpenDynaset(QStringLiteral("SELECT CodBloco, MIN(CodTela) AS PrimeiraTela FROM"
                                                         " BlocosPreenchemObjetos WHERE ") +
                                              kCondicaoQuestao + QStringLiteral(" GROUP BY CodBloco ORDER BY CodBloco"),
                                          questao);
    const bool blocoAchado = primeiraTela(*blocos, "PrimeiraTela", intTelaDestino_);
    if (blocoAchado)
        blnTelaDestinoAchada_ = true;
    const auto exercicios = livro.OpenDynaset(QStringLiteral("SELECT CodBloco, CodTela AS PrimeiraTela FROM"
                                                             " ExerciciosPreenchemObjetos WHERE ") +
                                                  kCondicaoQuestao + QStringLiteral(" ORDER BY CodBloco, CodExercicio"),
                                              questao);
    if (!exercicios->Eof()) {
        if (!blocoAchado ||
            blocos->intValue(QStringLiteral("CodBloco")) > exercicios->intValue(QStringLiteral("CodBloco"))) {
            intTelaDestino_ = qint16(exercicios->intValue(QStringLiteral("PrimeiraTela")));
            blnTelaDestinoAchada_ = true;
        }
        return;
    }
    if (blocoAchado)
        return;
    for (db::Recordset* links : {bd.rsRespostasPreenchemObjetos.get(), bd.rsOpcoesPreenchemObjetos.get()})
        if (busca(*links, "Index1", questao)) {
            intTelaDestino_ = qint16(links->intValue(QStringLiteral("CodTela")));
            blnTelaDestinoAchada_ = true;
            return;
        }
}

// The first link row of the exercise: none leaves the direction's sentinel, the screen shown
// leaves the result as it was, another screen becomes the result.
void TelasSecao::localizaTela(db::Recordset& links, const char* indice, const QVariantList& exercicio,
                                 const QString& direcao, qint16& resultado)
{
    if (!busca(links, indice, exercicio)) {
        resultado = direcao == u"Avanca" ? qint16(9999) : qint16(-1);
        return;
    }
    const int tela = links.intValue(QStringLiteral("CodTela"));
    if (tela == app_.bd.intTelaAtual)
        return;
    resultado = qint16(tela);
    blnOutraTelaAchada_ = true;
}

void TelasSecao::reiniciaLocalizadores(qint16 nenhuma)
{
    blnOutraTelaAchada_ = false;
    intTelaDestino_ = 0;
    intTelaExercicio_ = intTelaResposta_ = intTelaOpcao_ = nenhuma;
}

void TelasSecao::LocalizaTelaExercicio(const QString& direcao)
{
    localizaTela(*app_.bd.rsExerciciosPreenchemObjetos, "Index2", exercicioAtual(app_.bd), direcao, intTelaExercicio_);
}

void TelasSecao::LocalizaTelaResposta(const QString& direcao)
{
    localizaTela(*app_.bd.rsRespostasPreenchemObjetos, "Index4", exercicioAtual(app_.bd), direcao, intTelaResposta_);
}

void TelasSecao::LocalizaTelaOpcao(const QString& direcao)
{
    ModBD& bd = app_.bd;
    // Going back, the exercise is the one the navigation stands on.
    const QVariantList exercicio = direcao == u"Avanca"
                                       ? exercicioAtual(bd)
                                       : chave(*bd.rsQuestoes, 4) + QVariantList{intBlocoAtual_, nExerc_};
    localizaTela(*bd.rsOpcoesPreenchemObjetos, "Index5", exercicio, direcao, intTelaOpcao_);
}

bool TelasSecao::TelaDaResposta(qint16 licao, qint16 secao, const QString& tipo, qint16 questao, qint16 bloco,
                                   qint16 exercicio, qint16 resposta)
{
    intTelaDaResposta_ = 0;
    respostaSemTela_ = false;
    db::Database& livro = *app_.bd.dbLivro;
    for (const char* tabela : {"RespostasPreenchemObjetos", "OpcoesPreenchemObjetos"}) {
        const auto links = livro.OpenDynaset(
            QStringLiteral("SELECT CodTela FROM %1 WHERE CodLicao = ? AND CodSecao = ? AND TipoSecao = ?"
                           " AND CodQuestao = ? AND CodBloco = ? AND CodExercicio = ? AND CodResposta = ?")
                .arg(QLatin1String(tabela)),
            {licao, secao, tipo, questao, bloco, exercicio, resposta});
        if (links->Eof())
            continue;
        const int tela = links->intValue(QStringLiteral("CodTela"));
        // A link to a screen that has no objects would take the student to an empty window.
        if (livro.OpenDynaset(QStringLiteral("SELECT CodTela FROM Objetos WHERE CodTela = ?"), {tela})->Eof()) {
            qWarning("%s: answer %d/%d/%s %d/%d/%d/%d names screen %d, which has no objects: skipped", tabela,
                     int(licao), int(secao), qPrintable(tipo), int(questao), int(bloco), int(exercicio),
                     int(resposta), tela);
            respostaSemTela_ = true;
            continue;
        }
        intTelaDaResposta_ = qint16(tela);
        break;
    }
    return intTelaDaResposta_ == app_.bd.intTelaAtual;
}

qint16 TelasSecao::CaminhoQuestaoPropaganda(qint16 licao, qint16 secao, const QString& tipo, qint16 questao)
{
    ModBD& bd = app_.bd;
    const std::unique_ptr<db::Recordset> links[] = {
        bd.rsBlocosPreenchemObjetos->Clone(), bd.rsExerciciosPreenchemObjetos->Clone(),
        bd.rsRespostasPreenchemObjetos->Clone(), bd.rsOpcoesPreenchemObjetos->Clone()};
    const std::unique_ptr<db::Recordset> opcoes = bd.rsOpcoes->Clone();
    // A path that comes back to a question already passed ends there rather than turning for ever.
    QSet<qint16> passadas;
    qint16 candidata = questao;
    while (!passadas.contains(candidata)) {
        passadas.insert(candidata);
        const QVariantList k = {licao, secao, tipo, candidata};
        for (const auto& rs : links)
            if (busca(*rs, "Index1", k))
                return candidata;
        if (!busca(*opcoes, "Index3", k))
            return candidata;
        candidata = qint16(opcoes->intValue(QStringLiteral("Caminho")));
    }
    return candidata;
}

bool TelasSecao::RespostasCompletasQuestao(qint16 questao, const db::Recordset& secao)
{
    const QString sql = QStringLiteral("SELECT * FROM RESPOSTAS WHERE CodLicao = ? AND CodSecao = ? AND CodQuestao = ?"
                                       " ORDER BY CodQuestao, CodBloco, CodExercicio, CodResposta");
    const QVariantList k = {secao.value(QStringLiteral("CodLicao")), secao.value(QStringLiteral("CodSecao")), questao};
    return app_.bd.dbAluno->OpenDynaset(sql, k)->RecordCount() == app_.bd.dbLivro->OpenDynaset(sql, k)->RecordCount();
}

} // namespace pel
