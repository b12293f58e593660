// What the player, the menu, the correction and the score board ask about the screens of a
// section: whether the screen shown is done, the section's first and last screens, the first
// screen of each question, the last question, and whether the section holds free work only.
#include "player/TelasSecao.h"

#include "core/App.h"
#include "core/ModBD.h"
#include "database/Database.h"
#include "items/ConteudoResposta.h"
#include "player/LinhasObjetos.h"
#include "player/ModExercicios.h"

#include <algorithm>

namespace pel {

using linhas::busca;
using linhas::chave;

namespace {

// A yes/no column where Null reads as yes.
bool simOuNulo(const db::Recordset& rs, const char* campo)
{
    const QVariant v = rs.value(QLatin1String(campo));
    return v.isNull() || v.toInt() != 0;
}

// The student's exercise row (rsExerciciosAluno, on it) is corrected or free.
bool exercicioFeito(const db::Recordset& aluno)
{
    return simOuNulo(aluno, "Corrigido") || simOuNulo(aluno, "IndicaLivre");
}

// Sections whose own answers end them; every other section ends where the lesson's ordinary
// sections end.
bool terminaNaPropria(const QString& tipo)
{
    return tipo == u"PL" || tipo == u"WP" || tipo == u"PM" || tipo == u"FI";
}

const QString kOrdemResposta =
    QStringLiteral(" ORDER BY CodLicao, CodSecao, TipoSecao, CodQuestao, CodBloco, CodExercicio, CodResposta");

} // namespace

TelasSecao::TelasSecao(App& app, const ContadoresTela& contadores, EstadoCorrecao& correcao,
                       const ControlArray<ConteudoResposta>& caixasResposta)
    : app_(app), contadores_(contadores), correcao_(correcao), caixasResposta_(caixasResposta)
{
}

// An exercise the student has not touched does not keep its screen open when it is an example
// (or has no lesson row to say otherwise).
bool TelasSecao::exercicioExemplo(const QVariantList& exercicio)
{
    db::Recordset& exercicios = *app_.bd.rsExercicios;
    return !busca(exercicios, "PrimaryKey", exercicio) || simOuNulo(exercicios, "IndicaExemplo");
}

bool TelasSecao::TelaCompleta(int tela)
{
    ModBD& bd = app_.bd;
    db::Recordset& aluno = *bd.rsExerciciosAluno;
    bool completa = true;

    db::Recordset& respostas = *bd.rsRespostasPreenchemObjetos;
    const bool temRespostas = busca(respostas, "Index10", {tela});
    if (temRespostas) {
        const QString tipoQuestao = bd.rsQuestoes->text(QStringLiteral("TipoQuestao"));
        for (; !respostas.Eof() && respostas.intValue(QStringLiteral("CodTela")) == tela; respostas.MoveNext()) {
            const QVariantList exercicio = chave(respostas, 6);
            if (busca(aluno, "Index2", exercicio)) {
                if (exercicioFeito(aluno))
                    continue;
                completa = false;
                break;
            }
            if (tipoQuestao == u"AC") {
                // Matching: the first untouched exercise decides.
                if (contadores_.intQtdOrdenacaoOrigem == contadores_.intQtdOrdenacaoDestino) {
                    if (!exercicioExemplo(exercicio))
                        completa = false;
                } else if (busca(*bd.rsExerciciosPreenchemObjetos, "Index2", exercicio)) {
                    completa = false;
                }
                break;
            }
            if (tipoQuestao == u"OR") {
                if (!exercicioExemplo(exercicio))
                    completa = false;
                continue;
            }
            completa = false;
            break;
        }
    }

    db::Recordset& opcoes = *bd.rsOpcoesPreenchemObjetos;
    if (busca(opcoes, "Index9", {tela}))
        for (; !opcoes.Eof() && opcoes.intValue(QStringLiteral("CodTela")) == tela; opcoes.MoveNext())
            if (!busca(aluno, "Index2", chave(opcoes, 6)) || !exercicioFeito(aluno)) {
                completa = false;
                break;
            }

    // A screen with nothing of its question's answer level on it (a statement, a picture) is
    // not done.
    db::Recordset& questao = *bd.rsQuestoes;
    if (!temRespostas &&
        BuscaPreenchemObjetos(app_, questao.intValue(QStringLiteral("CodLicao")),
                              questao.intValue(QStringLiteral("CodSecao")), questao.text(QStringLiteral("TipoSecao")),
                              questao.intValue(QStringLiteral("CodQuestao")), bd.intTelaAtual))
        completa = false;

    // A free question is done when every answer box holds text, whatever its correction.
    if (!questao.boolValue(QStringLiteral("IndicaLivre")))
        return completa;
    for (int i = 1; i <= caixasResposta_.UBound(); ++i)
        if (caixasResposta_.exists(i) && caixasResposta_[i]->Text().isEmpty())
            return false;
    return true;
}

int TelasSecao::UltimaTelaSecao()
{
    ModBD& bd = app_.bd;
    db::Database& livro = *bd.dbLivro;
    const QString tipo = bd.rsSecoes->text(QStringLiteral("TipoSecao"));
    const std::unique_ptr<db::Recordset> respostas =
        terminaNaPropria(tipo)
            ? livro.OpenDynaset(QStringLiteral("SELECT * FROM Respostas WHERE CodLicao = ? AND CodSecao = ?"
                                               " AND TipoSecao = ?") + kOrdemResposta,
                                chave(*bd.rsSecoes, 3))
            : livro.OpenDynaset(QStringLiteral("SELECT * FROM Respostas WHERE CodLicao = ? AND TipoSecao <> 'PL'"
                                               " AND TipoSecao <> 'WP' AND TipoSecao <> 'FI' AND TipoSecao <> 'PM'") +
                                    kOrdemResposta,
                                {bd.rsQuestoes->value(QStringLiteral("CodLicao"))});
    if (respostas->RecordCount() == 0)
        return 0;
    respostas->MoveLast();
    const QVariantList a = chave(*respostas, 7);
    const QVariantList licaoSecao = {a[0], a[1]};

    // The last object of a question, or else of an exercise, of the answer's section.
    std::unique_ptr<db::Recordset> objetos = livro.OpenDynaset(
        QStringLiteral("SELECT * FROM QuestoesPreenchemObjetos WHERE CodLicao = ? AND CodSecao = ?"
                       " ORDER BY CodLicao, CodSecao, TipoSecao, CodQuestao"),
        licaoSecao);
    const bool semQuestoes = objetos->RecordCount() == 0;
    bool temExercicios = false;
    if (semQuestoes) {
        objetos = livro.OpenDynaset(QStringLiteral("SELECT * FROM ExerciciosPreenchemObjetos WHERE CodLicao = ?"
                                                   " AND CodSecao = ? ORDER BY CodLicao, CodSecao, TipoSecao,"
                                                   " CodQuestao, CodBloco, CodExercicio"),
                                    licaoSecao);
        temExercicios = objetos->RecordCount() > 0;
    }
    int candidata = 0;
    if (objetos->RecordCount() > 0) {
        objetos->MoveLast();
        candidata = objetos->intValue(QStringLiteral("CodTela"));
    }

    // The screen of the last answer, through its answer links or else its option links.
    const QString criterio = QStringLiteral("CodSecao = ? AND TipoSecao = ? AND CodQuestao = ? AND CodBloco = ?"
                                            " AND CodExercicio = ? AND CodResposta = ?");
    const QVariantList k = a.mid(1);
    const auto links = [&](const char* tabela) {
        auto rs = livro.OpenDynaset(QStringLiteral("SELECT * FROM %1 WHERE CodLicao = ? AND CodSecao = ?")
                                            .arg(QLatin1String(tabela)) +
                                        kOrdemResposta,
                                    licaoSecao);
        rs->FindFirst(criterio, k);
        return rs;
    };
    std::unique_ptr<db::Recordset> p = links("RespostasPreenchemObjetos");
    if (p->NoMatch()) {
        p = links("OpcoesPreenchemObjetos");
        if (p->NoMatch())
            return 0;
    } else if (semQuestoes) {
        return p->text(QStringLiteral("NomeObjeto")) == u"Animacao" || temExercicios
                   ? p->intValue(QStringLiteral("CodTela"))
                   : 0;
    }
    // A question placed after the last answer's question (one with no answers) ends the
    // section. Without question objects, the exercise object that gave the candidate stands
    // for the last question object.
    if (candidata != 0 && p->intValue(QStringLiteral("CodLicao")) <= objetos->intValue(QStringLiteral("CodLicao")) &&
        p->intValue(QStringLiteral("CodSecao")) <= objetos->intValue(QStringLiteral("CodSecao")) &&
        p->intValue(QStringLiteral("CodQuestao")) < objetos->intValue(QStringLiteral("CodQuestao")))
        return candidata;
    return p->intValue(QStringLiteral("CodTela"));
}

bool TelasSecao::SecaoSoLivre(qint16 licao, qint16 secao, const QString& tipo) const
{
    db::Database& livro = *app_.bd.dbLivro;
    const auto questoes = livro.OpenDynaset(QStringLiteral("SELECT * FROM Questoes WHERE CodLicao = ? AND CodSecao = ?"
                                                           " AND TipoSecao = ? ORDER BY CodLicao, CodSecao, CodQuestao"),
                                            {licao, secao, tipo});
    for (; !questoes->Eof(); questoes->MoveNext()) {
        if (simOuNulo(*questoes, "IndicaLivre"))
            continue;
        const auto exercicios = livro.OpenDynaset(
            QStringLiteral("SELECT * FROM Exercicios WHERE CodLicao = ? AND CodSecao = ? AND TipoSecao = ?"
                           " AND CodQuestao = ? ORDER BY CodLicao, CodSecao, CodQuestao, CodBloco, CodExercicio"),
            chave(*questoes, 4));
        for (; !exercicios->Eof(); exercicios->MoveNext())
            if (!simOuNulo(*exercicios, "IndicaLivre"))
                return false;
    }
    return true;
}

void TelasSecao::MapeiaTelasQuestoes(const QVariant& licao, const QVariant& secao, const QVariant& tipo)
{
    db::Database& livro = *app_.bd.dbLivro;
    const auto questoes = livro.OpenDynaset(QStringLiteral("SELECT * FROM Questoes WHERE CodLicao = ? AND CodSecao = ?"
                                                           " AND TipoSecao = ? ORDER BY CodQuestao"),
                                            {licao, secao, tipo});
    // The lowest screen of the question's objects of one level; 0 without any.
    const auto primeiraTela = [&](const char* tabela, const QVariantList& questao, bool& achou) {
        const auto telas = livro.OpenDynaset(QStringLiteral("SELECT CodTela FROM %1 WHERE CodLicao = ? AND CodSecao = ?"
                                                            " AND TipoSecao = ? AND CodQuestao = ?"
                                                            " GROUP BY CodTela ORDER BY CodTela")
                                                 .arg(QLatin1String(tabela)),
                                             questao);
        achou = !telas->Eof();
        return achou ? telas->intValue(QStringLiteral("CodTela")) : 0;
    };
    QList<qint16>& mapa = vetPrimeiraTelaQuestao_;
    mapa = {0};
    int ultima = 0;
    for (; !questoes->Eof(); questoes->MoveNext()) {
        const int q = questoes->intValue(QStringLiteral("CodQuestao"));
        if (q == ultima || q < 0)
            continue;
        const QVariantList questao = chave(*questoes, 4);
        bool achou = false;
        int tela = primeiraTela("QuestoesPreenchemObjetos", questao, achou);
        if (!achou)
            tela = primeiraTela("ExerciciosPreenchemObjetos", questao, achou);
        if (mapa.size() <= q)
            mapa.resize(q + 1, 0);
        mapa[q] = qint16(tela);
        ultima = q;
    }
}

int TelasSecao::CarregaTelasQuestoes()
{
    ModBD& bd = app_.bd;
    db::Database& livro = *bd.dbLivro;
    const QVariantList secao = chave(*bd.rsQuestoes, 3);
    const auto questoes = livro.OpenDynaset(QStringLiteral("SELECT CodLicao, CodSecao, TipoSecao, CodQuestao FROM Questoes"
                                                           " WHERE CodLicao = ? AND CodSecao = ? AND TipoSecao = ?"
                                                           " ORDER BY CodQuestao"),
                                            secao);
    if (questoes->Eof())
        return 0;
    const QVariantList primeira = secao + QVariantList{questoes->value(QStringLiteral("CodQuestao"))};
    for (const char* tabela : {"QuestoesPreenchemObjetos", "BlocosPreenchemObjetos", "ExerciciosPreenchemObjetos",
                               "RespostasPreenchemObjetos", "OpcoesPreenchemObjetos"}) {
        const auto links = livro.OpenDynaset(QStringLiteral("SELECT * FROM %1 WHERE CodLicao = ? AND CodSecao = ?"
                                                            " AND TipoSecao = ? AND CodQuestao = ?")
                                                 .arg(QLatin1String(tabela)),
                                             primeira);
        if (!links->Eof())
            return links->intValue(QStringLiteral("CodTela"));
    }
    return 0;
}

void TelasSecao::guardaUltimaQuestao()
{
    intUltimaQuestao_ = UltimaQuestao();
    const db::Recordset* questao = app_.bd.rsQuestoes.get();
    secaoUltimaQuestao_.reset();
    if (questao && questao->onRow())
        secaoUltimaQuestao_.emplace(questao->intValue(QStringLiteral("CodLicao")), questao->intValue(QStringLiteral("CodSecao")),
                                    questao->text(QStringLiteral("TipoSecao")));
}

qint16 TelasSecao::UltimaQuestao() const
{
    const db::Recordset* questao = app_.bd.rsQuestoes.get();
    if (!questao || questao->AbsolutePosition() < 0)
        return 0;
    const auto questoes = app_.bd.dbLivro->OpenDynaset(
        QStringLiteral("SELECT CodQuestao FROM Questoes WHERE CodLicao = ? AND CodSecao = ? AND TipoSecao = ?"
                       " ORDER BY CodQuestao"),
        chave(*app_.bd.rsQuestoes, 3));
    if (questoes->Eof())
        return 0;
    questoes->MoveLast();
    return qint16(questoes->intValue(QStringLiteral("CodQuestao")));
}

namespace {

// The text of a column of the shared recordset's current row, "" when it stands on none.
QString campoAtual(const std::unique_ptr<db::Recordset>& rs, const char* campo)
{
    if (!rs || rs->NoMatch() || rs->Eof() || rs->Bof())
        return {};
    return rs->text(QLatin1String(campo));
}

} // namespace

QString TelasSecao::currentSectionKind() const
{
    const auto& rs = app_.bd.rsSecoes;
    return rs && linhas::temLinha(rs.get()) ? rs->text("TipoSecao") : QString();
}

QString TelasSecao::TipoBloco() const
{
    return campoAtual(app_.bd.rsBlocos, "TipoBloco");
}

QString TelasSecao::TipoQuestao() const
{
    return campoAtual(app_.bd.rsQuestoes, "TipoQuestao");
}

TelasSecao::Modo TelasSecao::modo() const
{
    if (blnRefazErro_)
        return Modo::RefazErros;
    if (blnModoVisualizacao_)
        return Modo::Visualizacao;
    return strTipoSecaoAtual_ == u"IP" ? Modo::Caminho : Modo::Normal;
}

QString TelasSecao::nomeModo(Modo modo)
{
    switch (modo) {
    case Modo::RefazErros:
        return QStringLiteral("redo");
    case Modo::Caminho:
        return QStringLiteral("branching");
    case Modo::Visualizacao:
        return QStringLiteral("view");
    case Modo::Normal:
        break;
    }
    return QStringLiteral("normal");
}

bool TelasSecao::telaDaSecao(int tela) const
{
    for (const char* tabela : {"QuestoesPreenchemObjetos", "BlocosPreenchemObjetos", "ExerciciosPreenchemObjetos",
                               "RespostasPreenchemObjetos", "OpcoesPreenchemObjetos"})
        if (!app_.bd.dbLivro
                 ->OpenDynaset(QStringLiteral("SELECT CodTela FROM %1 WHERE CodLicao = ? AND CodSecao = ?"
                                              " AND TipoSecao = ? AND CodTela = ?")
                                   .arg(QLatin1String(tabela)),
                               {intLicaoAtual_, intSecaoAtual_, strTipoSecaoAtual_, tela})
                 ->Eof())
            return true;
    return false;
}

QStringList TelasSecao::invariantesQuebradas() const
{
    QStringList quebradas;
    const ModBD& bd = app_.bd;
    // A section's screens need not be numbered in order: the screen belongs to the section when
    // one of the section's link rows names it.
    if (bd.intTelaAtual != 0 && intLicaoAtual_ != 0 && !telaDaSecao(bd.intTelaAtual))
        quebradas << QStringLiteral("the screen shown is none of the section's screens");

    // Where the student is names the section the databases stand on.
    const db::Recordset* secoes = bd.rsSecoes.get();
    if (intLicaoAtual_ != 0 && secoes && secoes->onRow() &&
        (secoes->intValue(QStringLiteral("CodLicao")) != intLicaoAtual_ ||
         secoes->intValue(QStringLiteral("CodSecao")) != intSecaoAtual_ ||
         secoes->text(QStringLiteral("TipoSecao")) != strTipoSecaoAtual_))
        quebradas << QStringLiteral("the lesson, section or kind is not that of the open section row");

    // Only a branching section's path or a gap section leaves a question to be looked at only.
    if (blnModoVisualizacao_ && intLicaoAtual_ != 0 && strTipoSecaoAtual_ != u"IP" && strTipoSecaoAtual_ != u"FI")
        quebradas << QStringLiteral("a question of a section of kind %1 is view-only").arg(strTipoSecaoAtual_);

    // The activity line's last question is that of the section the student is on.
    if (intLicaoAtual_ != 0 && secaoUltimaQuestao_ &&
        *secaoUltimaQuestao_ != std::tuple<int, int, QString>(intLicaoAtual_, intSecaoAtual_, strTipoSecaoAtual_))
        quebradas << QStringLiteral("the last question kept is of another section than the one shown");

    // A step's finders all start from one direction's sentinel (9999 forward, -1 back).
    const std::array<qint16, 3> resultados = {intTelaExercicio_, intTelaResposta_, intTelaOpcao_};
    const auto tem = [&](qint16 v) { return std::find(resultados.begin(), resultados.end(), v) != resultados.end(); };
    if (tem(9999) && tem(-1))
        quebradas << QStringLiteral("the finders hold the forward and the back sentinels at once");
    return quebradas;
}

} // namespace pel
