// The page steps' decisions. The forward walk goes from the last exercise the screen shows, in
// key order, to the next exercise that lies on another screen, else to the first screen of the
// next question; the back walk from the first exercise the screen shows to the nearest earlier
// exercise of the question on another screen, else to the screen of the previous question's last
// exercise. Both walk the shared lesson cursors, which the window's rebuild reads afterwards.
#include "player/PassosSecao.h"

#include "core/App.h"
#include "core/ModBD.h"
#include "correction/CorrecaoHost.h"
#include "database/Database.h"
#include "player/LinhasObjetos.h"
#include "player/TelasSecao.h"
#include "scoreboard/CaminhoIP.h"
#include "scoreboard/HostSSB.h"
#include "scoreboard/ModSSB.h"

#include <QSet>

#include <algorithm>
#include <optional>

namespace pel {

using linhas::busca;
using linhas::chave;
using linhas::mesmaChave;
using linhas::temLinhas;

namespace {

const QString kAvanca = QStringLiteral("Avanca");
const QString kVolta = QStringLiteral("Volta");
// The branching road's directions.
const QString kAvancaIP = QStringLiteral("avanca");
const QString kVoltaIP = QStringLiteral("volta");

// Moves one row back; false, with the cursor put back on its row, when that leaves the table.
bool recua(db::Recordset& rs)
{
    rs.MovePrevious();
    if (!rs.Bof())
        return true;
    rs.MoveNext();
    return false;
}

} // namespace

PassosSecao::PassosSecao(App& app, TelasSecao& telas, EstadoCorrecao& correcao)
    : app_(app), telas_(telas), correcao_(correcao)
{
}

// ---------------------------------------------------------------- the exercise cursor

void PassosSecao::PosicionaExercicio(const QString& Navegacao)
{
    ModBD& bd = app_.bd;
    const bool avanca = Navegacao == kAvanca;
    int tela = bd.intTelaAtual;
    if (bd.rsSecoes->text(QStringLiteral("TipoSecao")) != u"IP" && moduloSSB(app_).blnProximaSecaoSSB) {
        tela = telas_.UltimaTelaSecao();
        telas_.setIntUltimaTela(tela);
    }
    telas_.setNExerc(0);

    static const char* const kTabelas[] = {"ExerciciosPreenchemObjetos", "RespostasPreenchemObjetos",
                                           "OpcoesPreenchemObjetos"};
    static const char* const kOrdem[] = {
        "CodLicao, CodSecao, TipoSecao, CodQuestao, CodBloco, CodExercicio",
        "CodLicao, CodSecao, TipoSecao, CodQuestao, CodBloco, CodExercicio, CodResposta",
        "CodLicao, CodSecao, TipoSecao, CodQuestao, CodBloco, CodExercicio, CodResposta, CodOpcao"};
    QVariantList candidato = {0, 0, QString(), 0, 0, 0};
    for (int t = 0; t < 3; ++t) {
        const auto links = bd.dbLivro->OpenDynaset(
            QStringLiteral("SELECT * FROM %1 WHERE CodTela = ? ORDER BY %2")
                .arg(QLatin1String(kTabelas[t]), QLatin1String(kOrdem[t])),
            {tela});
        if (!temLinhas(*links))
            continue;
        if (avanca)
            links->MoveLast();
        const QVariantList borda = chave(*links, 6);
        if (t == 0) {
            candidato = borda;
            continue;
        }
        const int bloco = borda[4].toInt(), blocoCand = candidato[4].toInt();
        const int exercicio = borda[5].toInt(), exercicioCand = candidato[5].toInt();
        if (blocoCand == 0 || (avanca ? bloco > blocoCand : bloco < blocoCand))
            candidato = borda;
        else if (bloco == blocoCand && (avanca ? exercicio > exercicioCand : exercicio < exercicioCand))
            candidato = borda;
    }
    telas_.setNExerc(candidato[5].toInt());
    db::Recordset& ex = *bd.rsExercicios;
    if (telas_.nExerc() != 0 && !ex.Eof() && !ex.Bof())
        busca(ex, "PrimaryKey", candidato);
}

bool PassosSecao::telaMostraExercicio(int tela) const
{
    for (const char* tabela : {"ExerciciosPreenchemObjetos", "RespostasPreenchemObjetos", "OpcoesPreenchemObjetos"})
        if (temLinhas(*app_.bd.dbLivro->OpenDynaset(
                QStringLiteral("SELECT CodTela FROM %1 WHERE CodTela = ? LIMIT 1").arg(QLatin1String(tabela)), {tela})))
            return true;
    return false;
}

bool PassosSecao::daSecao() const
{
    return mesmaChave(*app_.bd.rsQuestoes, *app_.bd.rsSecoes, 3);
}

qint16 PassosSecao::questaoCursor() const
{
    const db::Recordset& qu = *app_.bd.rsQuestoes;
    return qu.onRow() ? qint16(qu.intValue(QStringLiteral("CodQuestao"))) : qint16(0);
}

// ---------------------------------------------------------------- the back step

PassoVolta PassosSecao::passoVolta()
{
    PosicionaExercicio(kVolta);
    telas_.setIntQuestaoAtual(qint16(app_.bd.rsQuestoes->intValue(QStringLiteral("CodQuestao"))));
    // A screen whose exercise cursor stands on no row leaves its question's screen to the rebuild.
    const bool telaNaReconstrucao = !naLinha(*app_.bd.rsExercicios);
    PassoVolta passo;
    passo.tipo = buscaTelaAnterior(passo.mudouQuestao);
    passo.questao = questaoCursor();
    if (passo.tipo == PassoVolta::Tela && !telaNaReconstrucao)
        passo.tela = telas_.intTelaDestino();
    return passo;
}

PassoVolta::Tipo PassosSecao::buscaTelaAnterior(bool& mudouQuestao)
{
    ModBD& bd = app_.bd;
    db::Recordset& ex = *bd.rsExercicios;
    db::Recordset& qu = *bd.rsQuestoes;
    const auto telaTemExercicio = [&] { return telaMostraExercicio(bd.intTelaAtual); };

    if (!naLinha(ex)) {
        // The screen shows no exercise: the question before its own, if any. Its screen is
        // sought while the step rebuilds; until then the destination is the screen shown.
        if (qu.Eof() && qu.RecordCount() > 0)
            qu.MoveLast();
        if (!qu.onRow())
            return PassoVolta::SemTelaAnterior;
        if (qu.intValue(QStringLiteral("CodQuestao")) == 1)
            return PassoVolta::SemTelaAnterior;
        if (!recua(qu)) {
            telas_.setIntQuestaoAtual(qint16(qu.intValue(QStringLiteral("CodQuestao"))));
            return PassoVolta::SemTelaAnterior;
        }
        telas_.setIntQuestaoAtual(qint16(qu.intValue(QStringLiteral("CodQuestao"))));
        if (!daSecao()) {
            qu.MoveNext();
            return PassoVolta::SemTelaAnterior;
        }
        mudouQuestao = true;
        telas_.setIntTelaDestino(bd.intTelaAtual);
        return PassoVolta::Tela;
    }

    // Within the question: the earlier exercises, in every earlier block, each with its own
    // key, until one lies on another screen.
    telas_.setIntBlocoAtual(qint16(ex.intValue(QStringLiteral("CodBloco"))));
    telas_.setNExerc(ex.intValue(QStringLiteral("CodExercicio")));
    if (recua(ex)) {
        if (mesmaChave(ex, qu, 4)) {
            while (!telas_.blnOutraTelaAchada() && mesmaChave(ex, qu, 4)) {
                telas_.setIntBlocoAtual(qint16(ex.intValue(QStringLiteral("CodBloco"))));
                telas_.setNExerc(ex.intValue(QStringLiteral("CodExercicio")));
                telas_.LocalizaTelaExercicio(kVolta);
                telas_.LocalizaTelaResposta(kVolta);
                telas_.LocalizaTelaOpcao(kVolta);
                if (!telas_.blnOutraTelaAchada() && !recua(ex))
                    break;
            }
            telas_.setIntTelaDestino(
                std::max({telas_.intTelaExercicio(), telas_.intTelaResposta(), telas_.intTelaOpcao()}));
            if (telas_.intTelaDestino() < 0)
                telas_.setIntTelaDestino(0);
        } else {
            ex.MoveNext();
        }
    }
    if (telas_.intTelaDestino() != 0)
        return PassoVolta::Tela;

    // The question's first screen: the last exercise of the question before.
    if (qu.intValue(QStringLiteral("CodQuestao")) == 1) {
        if (!naLinha(ex))
            return PassoVolta::PrimeiraTela;
        if (!recua(ex) || !mesmaChave(ex, qu, 4)) {
            if (telaTemExercicio()) {
                if (!mesmaChave(ex, qu, 4))
                    ex.MoveNext();
                return PassoVolta::PrimeiraTela;
            }
        }
    }
    if (!recua(qu) || !daSecao()) {
        if (!daSecao())
            qu.MoveNext();
        telas_.setIntQuestaoAtual(qint16(qu.intValue(QStringLiteral("CodQuestao"))));
        if ((ex.Bof() || !mesmaChave(ex, qu, 4)) && telaTemExercicio())
            return PassoVolta::SemTelaAnterior;
    }
    telas_.setIntQuestaoAtual(qint16(qu.intValue(QStringLiteral("CodQuestao"))));
    if (!busca(qu, "PrimaryKey", chave(*bd.rsSecoes, 3) + QVariantList{telas_.intQuestaoAtual()}))
        return PassoVolta::SemTelaAnterior;
    mudouQuestao = true;
    telas_.setNExerc(0);
    recua(ex);
    BuscaTelaVolta();
    return PassoVolta::Tela;
}

void PassosSecao::BuscaTelaVolta()
{
    ModBD& bd = app_.bd;
    db::Recordset& ex = *bd.rsExercicios;
    QByteArray marca;
    if (naLinha(ex))
        marca = ex.Bookmark();
    const QVariantList questao = chave(*bd.rsQuestoes, 4);

    // The question's last exercise: its last block's last exercise, in key order.
    QVariantList ultimo;
    if (busca(ex, "PrimaryKey", questao))
        for (; !ex.Eof() && chave(ex, 4) == questao; ex.MoveNext())
            ultimo = chave(ex, 6);
    if (ultimo.isEmpty()) {
        if (!marca.isEmpty())
            ex.setBookmark(marca);
        telas_.setIntTelaDestino(0);
        return;
    }
    busca(ex, "PrimaryKey", ultimo);

    // Its screen: by its options, answers, own link, block, else the question's.
    const struct {
        db::Recordset* links;
        const char* indice;
        int colunas;
    } vinculos[] = {{bd.rsOpcoesPreenchemObjetos.get(), "Index5", 6},
                    {bd.rsRespostasPreenchemObjetos.get(), "Index4", 6},
                    {bd.rsExerciciosPreenchemObjetos.get(), "Index2", 6},
                    {bd.rsBlocosPreenchemObjetos.get(), "Index2", 5},
                    {bd.rsQuestoesPreenchemObjetos.get(), "Index1", 4}};
    for (const auto& v : vinculos)
        if (busca(*v.links, v.indice, ultimo.mid(0, v.colunas))) {
            telas_.setIntTelaDestino(qint16(v.links->intValue(QStringLiteral("CodTela"))));
            return;
        }
}

// ---------------------------------------------------------------- the forward step

PassoAvanco PassosSecao::passoAvanco()
{
    ModBD& bd = app_.bd;
    db::Recordset& ex = *bd.rsExercicios;
    db::Recordset& qu = *bd.rsQuestoes;
    telas_.setIntQuestaoAtual(qint16(qu.intValue(QStringLiteral("CodQuestao"))));
    PosicionaExercicio(kAvanca);

    // A screen without exercises goes on to the next question, whatever exercise the cursor
    // still stands on from an earlier screen.
    if (telas_.nExerc() == 0 || !naLinha(ex)) {
        qu.MoveNext();
        if (qu.Eof())
            return fim(SituacaoFim::S6, false);
        telas_.setIntQuestaoAtual(qint16(qu.intValue(QStringLiteral("CodQuestao"))));
        if (semLinha())
            return parada(PassoAvanco::SemLinha);
        // Into the next section silently: the window makes it current first.
        if (!daSecao())
            return parada(PassoAvanco::NovaSecao, true);
        return primeiraTelaQuestao(true);
    }

    telas_.setNExerc(ex.intValue(QStringLiteral("CodExercicio")));
    telas_.setIntBlocoAtual(qint16(ex.intValue(QStringLiteral("CodBloco"))));
    ex.MoveNext();
    if (ex.Eof()) {
        ex.MovePrevious();
        qu.MoveNext();
        if (qu.Eof())
            return fim(SituacaoFim::S1, false);
        return daSecao() ? proximaQuestao(true) : fim(SituacaoFim::S2, false);
    }
    if (mesmaChave(ex, qu, 4)) {
        buscaNaQuestao();
        return adianteDaQuestao(false);
    }
    ex.MovePrevious();
    qu.MoveNext();
    if (qu.Eof())
        return fim(SituacaoFim::S3, false);
    if (!daSecao())
        return fim(SituacaoFim::S4, false);
    // The next exercise opens the next question: past it when the question places nothing but
    // its statement on the screen shown.
    qu.MovePrevious();
    const QVariantList q = chave(qu, 4);
    if (BuscaPreenchemObjetos(app_, q[0].toInt(), q[1].toInt(), q[2].toString(), q[3].toInt(), bd.intTelaAtual) &&
        !qu.Eof())
        qu.MoveNext();
    if (!qu.Eof())
        qu.MoveNext();
    if (!qu.Eof() && daSecao())
        return proximaQuestao(true);
    // The question reached lies past the section (or past the table): its end.
    return fim(SituacaoFim::S5, false);
}

PassoAvanco PassosSecao::aposFimSecao(const PassoAvanco& fim)
{
    return proximaQuestao(!fim.fimAposBusca);
}

PassoAvanco PassosSecao::segueQuestao()
{
    return primeiraTelaQuestao(true);
}

PassoAvanco PassosSecao::fim(SituacaoFim s, bool aposBusca)
{
    db::Recordset& qu = *app_.bd.rsQuestoes;
    qu.MovePrevious();
    telas_.setIntQuestaoAtual(qint16(qu.intValue(QStringLiteral("CodQuestao"))));
    PassoAvanco passo = parada(PassoAvanco::FimSecao);
    passo.situacao = s;
    passo.fimAposBusca = aposBusca;
    return passo;
}

PassoAvanco PassosSecao::proximaQuestao(bool buscaAdiante)
{
    telas_.setIntQuestaoAtual(qint16(app_.bd.rsQuestoes->intValue(QStringLiteral("CodQuestao"))));
    if (semLinha())
        return parada(PassoAvanco::SemLinha);
    return primeiraTelaQuestao(buscaAdiante);
}

PassoAvanco PassosSecao::primeiraTelaQuestao(bool buscaAdiante)
{
    telas_.setNExerc(0);
    telas_.PrimeiraTelaQuestao();
    if (buscaAdiante)
        return adianteDaQuestao(true);
    if (telas_.intTelaDestino() == 0)
        return parada(PassoAvanco::Nenhuma, true);
    PassoAvanco passo = parada(PassoAvanco::Tela, true);
    passo.tela = telas_.intTelaDestino();
    return passo;
}

// The rest of the question lies on the screen shown (no screen found yet): the next question's
// first screen, or the section's end when the next question lies in another section.
PassoAvanco PassosSecao::adianteDaQuestao(bool mudouQuestao)
{
    ModBD& bd = app_.bd;
    db::Recordset& ex = *bd.rsExercicios;
    db::Recordset& qu = *bd.rsQuestoes;
    if (telas_.intTelaDestino() == 0) {
        qu.MoveNext();
        if (qu.Eof()) {
            qu.MovePrevious();
            if (ex.Eof() && !ex.Bof())
                ex.MovePrevious();
            telas_.setIntQuestaoAtual(qint16(qu.intValue(QStringLiteral("CodQuestao"))));
            return parada(PassoAvanco::UltimaQuestao, mudouQuestao);
        }
        if (!daSecao())
            return fim(SituacaoFim::S4, true);
        telas_.setIntQuestaoAtual(qint16(qu.intValue(QStringLiteral("CodQuestao"))));
        return primeiraTelaQuestao(false);
    }
    PassoAvanco passo = parada(PassoAvanco::Tela, mudouQuestao);
    passo.tela = telas_.intTelaDestino();
    return passo;
}

PassoAvanco PassosSecao::parada(PassoAvanco::Tipo tipo, bool mudouQuestao) const
{
    PassoAvanco passo;
    passo.tipo = tipo;
    passo.questao = questaoCursor();
    passo.mudouQuestao = mudouQuestao;
    return passo;
}

bool PassosSecao::semLinha()
{
    db::Recordset& qu = *app_.bd.rsQuestoes;
    if (!qu.NoMatch() && !qu.Eof() && !qu.Bof())
        return false;
    if (!qu.Bof() && qu.RecordCount() > 0)
        qu.MovePrevious();
    if (qu.Bof() && qu.RecordCount() > 0)
        qu.MoveNext();
    if (!qu.Eof() && !qu.Bof())
        telas_.setIntQuestaoAtual(qint16(qu.intValue(QStringLiteral("CodQuestao"))));
    return true;
}

// Within the question: the exercises that follow, until one is linked on another screen. The
// walk ends with the question: the finders key every row with the current question, so the
// rows of the questions after it could only give screens of no use.
void PassosSecao::buscaNaQuestao()
{
    ModBD& bd = app_.bd;
    db::Recordset& ex = *bd.rsExercicios;
    db::Recordset& qu = *bd.rsQuestoes;
    telas_.setNExerc(ex.intValue(QStringLiteral("CodExercicio")));
    if (ex.intValue(QStringLiteral("CodBloco")) != telas_.intBlocoAtual())
        telas_.setIntBlocoAtual(qint16(ex.intValue(QStringLiteral("CodBloco"))));
    const QVariantList questao = chave(qu, 4);
    if (!busca(ex, "PrimaryKey", questao + QVariantList{telas_.intBlocoAtual(), telas_.nExerc()})) {
        if (!bd.rsBlocos->Eof())
            bd.rsBlocos->MoveNext();
        if (!bd.rsBlocos->Eof())
            busca(ex, "PrimaryKey",
                  questao + QVariantList{bd.rsBlocos->value(QStringLiteral("CodBloco")), telas_.nExerc()});
    }
    while (!telas_.blnOutraTelaAchada() && !ex.Eof() && !ex.NoMatch() && mesmaChave(ex, qu, 4)) {
        telas_.LocalizaTelaExercicio(kAvanca);
        telas_.LocalizaTelaResposta(kAvanca);
        telas_.LocalizaTelaOpcao(kAvanca);
        if (!telas_.blnOutraTelaAchada())
            ex.MoveNext();
    }
    telas_.setIntTelaDestino(std::min({telas_.intTelaExercicio(), telas_.intTelaResposta(), telas_.intTelaOpcao()}));
    if (telas_.intTelaDestino() == 9999)
        telas_.setIntTelaDestino(0);
    if (ex.Eof() && !ex.Bof())
        ex.MovePrevious();
}

// ---------------------------------------------------------------- the branching road

using namespace caminhoip;

qint16 PassosSecao::QuestaoSeguinteIP(const QString& direcao, bool propaganda, int /*ignorado*/)
{
    ModBD& bd = app_.bd;
    const db::Recordset& origem = propaganda || !naLinha(*bd.rsExercicios) ? *bd.rsQuestoes : *bd.rsExercicios;
    const QVariantList secao = chave(origem, 3);
    const qint16 q = qint16(origem.intValue(QStringLiteral("CodQuestao")));
    const SecaoIP ip(app_, secao);
    const auto propagandaDe = [&](qint16 questao) {
        return telas_.CaminhoQuestaoPropaganda(qint16(secao[0].toInt()), qint16(secao[1].toInt()), secao[2].toString(),
                                        questao);
    };

    if (direcao == kAvancaIP)
        return ip.seguinte(q);
    if (direcao != kVoltaIP)
        return 0;

    // Back: the question from which the student came to q.
    const QList<LinhaIP> opcoesAluno = ip.aluno("Opcoes");
    const auto levaA = [](const LinhaIP& o, qint16 alvo) { return numeroCaminho(o.value("Caminho")) == alvo; };
    const LinhaIP* vinda = nullptr;
    for (const LinhaIP& o : opcoesAluno)
        if (levaA(o, q)) {
            vinda = &o;
            break;
        }
    if (!vinda) {
        const QList<LinhaIP> opcoesLivro = ip.livro("Opcoes");
        for (bool certa : {true, false})
            for (const LinhaIP& o : opcoesLivro) {
                if (!levaA(o, q) || verdade(o.value("StatusOpcao")) != certa)
                    continue;
                const qint16 p = qint16(o.value("CodQuestao").toInt());
                if (certa)
                    return p;
                // A wrong option of p leads here: where the student's answer to p went, or p
                // itself when the student did not answer it.
                const std::optional<LinhaIP> a = ip.respostaAluno(p);
                if (!a)
                    return p;
                for (const LinhaIP& e : ip.opcoesAluno(p))
                    if (verdade(e.value("StatusOpcao")) == verdade(a->value("CertoErrado")))
                        return numeroCaminho(e.value("Caminho"));
                return p;
            }
        return 0;
    }
    const qint16 p = qint16(vinda->value("CodQuestao").toInt());
    bool variasOpcoes = false;
    for (const LinhaIP& o : ip.opcoesAluno(p))
        variasOpcoes = variasOpcoes || o.value("CodOpcao").toInt() > 1;
    if (!variasOpcoes)
        return p;
    const std::optional<LinhaIP> resultado = ip.opcaoResultado(p, false, true);
    if (!resultado)
        return p;
    const qint16 alcancada = propagandaDe(numeroCaminho(resultado->value("Caminho")));
    if (alcancada == q)
        return p;
    // The student's options onward from p's result until one leads to q; a chain that breaks
    // or turns round gives the question p's result reaches.
    QSet<qint16> vistas{p};
    LinhaIP atual = *resultado;
    while (!levaA(atual, q)) {
        const qint16 proxima = numeroCaminho(atual.value("Caminho"));
        if (proxima == 0 || vistas.contains(proxima))
            return alcancada;
        vistas.insert(proxima);
        const QList<LinhaIP> seguintes = ip.opcoesAluno(proxima);
        if (seguintes.isEmpty())
            return alcancada;
        atual = seguintes.first();
    }
    return qint16(atual.value("CodQuestao").toInt());
}

bool PassosSecao::AtivaVisualizacaoIP(int questao, bool /*naTela*/)
{
    ModBD& bd = app_.bd;
    const QVariantList secao = chave(*bd.rsSecoes, 3);
    const SecaoIP ip(app_, secao);
    const qint16 q = qint16(questao);
    const auto completa = [&](qint16 p) { return ip.respostaAluno(p) && telas_.RespostasCompletasQuestao(p, *bd.rsSecoes); };

    if (ip.respostaAluno(q))
        return false;
    const LinhaIP* vinda = nullptr;
    const QList<LinhaIP> opcoesAluno = ip.aluno("Opcoes");
    for (const LinhaIP& o : opcoesAluno)
        if (numeroCaminho(o.value("Caminho")) == q) {
            vinda = &o;
            break;
        }
    if (!vinda) {
        // Only a question that shows nothing but its statement leads here without an answer.
        for (const LinhaIP& o : ip.livro("Opcoes"))
            if (numeroCaminho(o.value("Caminho")) == q &&
                BuscaPreenchemObjetos(app_, secao[0].toInt(), secao[1].toInt(), secao[2].toString(),
                                      o.value("CodQuestao").toInt(), 0))
                return false;
        return true;
    }
    const qint16 p = qint16(vinda->value("CodQuestao").toInt());
    bool variasOpcoes = false;
    for (const LinhaIP& o : ip.opcoesAluno(p))
        variasOpcoes = variasOpcoes || o.value("CodOpcao").toInt() > 1;
    if (!variasOpcoes)
        return !completa(p);
    const std::optional<LinhaIP> resultado = ip.opcaoResultado(p, false, false);
    const qint16 destino = resultado ? numeroCaminho(resultado->value("Caminho")) : qint16(0);
    if (destino == q)
        return false;
    const qint16 d = telas_.CaminhoQuestaoPropaganda(qint16(secao[0].toInt()), qint16(secao[1].toInt()),
                                                     secao[2].toString(), destino);
    return !completa(d);
}

PassoIP PassosSecao::passoAvancoIP(qint16 desvio)
{
    ModBD& bd = app_.bd;
    PassoIP passo;
    PosicionaExercicio(kAvanca);
    const QVariantList questao = chave(*bd.rsQuestoes, 4);
    const qint16 atual = qint16(questao[3].toInt());
    telas_.setIntQuestaoAtual(atual);
    const bool soQuestao = BuscaPreenchemObjetos(app_, questao[0].toInt(), questao[1].toInt(), questao[2].toString(),
                                                 atual, bd.intTelaAtual);
    // From the board's next-section command the branch already decided stands.
    if (!moduloSSB(app_).blnProximaSecaoSSB) {
        passo.passada = atual;
        desvio = QuestaoSeguinteIP(kAvancaIP, soQuestao, atual);
        if (desvio != 0 && !soQuestao)
            passo.visualizacao = AtivaVisualizacaoIP(desvio, false);
        if (desvio == atual && soQuestao) {
            if (busca(*bd.rsOpcoes, "Index3", questao))
                desvio = numeroCaminho(bd.rsOpcoes->value(QStringLiteral("Caminho")));
            else
                desvio = 0;
        }
        // A path that comes back to a question already passed on the way here ends.
        if (desvio != 0 && SecaoIP(app_, chave(*bd.rsSecoes, 3)).caminhoAte(atual).contains(desvio))
            desvio = 0;
    }
    desvioParaTela(passo, desvio, false);
    return passo;
}

PassoIP PassosSecao::passoVoltaIP()
{
    ModBD& bd = app_.bd;
    const QVariantList questao = chave(*bd.rsQuestoes, 4);
    const bool inicio = BuscaPreenchemObjetos(app_, questao[0].toInt(), questao[1].toInt(), questao[2].toString(),
                                              questao[3].toInt(), bd.intTelaAtual) ||
                        bd.intTelaAtual == telas_.intPrimeiraTela();
    PassoIP passo;
    const qint16 desvio = QuestaoSeguinteIP(kVoltaIP, inicio, 0);
    if (desvio == 0)
        return passo; // nothing leads here: going back never leaves the section
    passo.visualizacao = AtivaVisualizacaoIP(desvio, inicio);
    desvioParaTela(passo, desvio, true);
    return passo;
}

// The question branched to and its screen, the question cursor on it; a question the section
// does not have, or one without a screen, leaves the cursor on the question shown and ends the
// path.
void PassosSecao::desvioParaTela(PassoIP& passo, qint16 desvio, bool volta)
{
    ModBD& bd = app_.bd;
    passo.questao = desvio;
    passo.tipo = PassoIP::FimCaminho;
    if (desvio == 0)
        return;
    const QVariantList secao = chave(*bd.rsSecoes, 3);
    const QVariantList atual = chave(*bd.rsQuestoes, 4);
    if (busca(*bd.rsQuestoes, "PrimaryKey", secao + QVariantList{desvio})) {
        const qint16 questaoAnterior = telas_.intQuestaoAtual();
        telas_.setIntQuestaoAtual(desvio);
        passo.mudouQuestao = true;
        telas_.setNExerc(0);
        busca(*bd.rsExercicios, "PrimaryKey", secao + QVariantList{desvio, 1, 1});
        passo.tela = telaDaQuestaoIP(volta);
        if (passo.tela != 0) {
            passo.tipo = PassoIP::Tela;
            return;
        }
        telas_.setIntQuestaoAtual(questaoAnterior);
    }
    busca(*bd.rsQuestoes, "PrimaryKey", atual);
}

qint16 PassosSecao::telaDaQuestaoIP(bool volta)
{
    telas_.setIntTelaDestino(0);
    if (volta)
        BuscaTelaVolta();
    else
        telas_.PrimeiraTelaQuestao();
    return telas_.intTelaDestino();
}

// ---------------------------------------------------------------- leaving the road

bool PassosSecao::fimDoCaminho()
{
    ModBD& bd = app_.bd;
    correcao_.vetQuestoesIP = {0};
    return (telas_.strTipoSecaoAtual() == u"FI" || telas_.strTipoSecaoAtual() == u"IP") &&
           !busca(*bd.rsSecoesAluno, "PrimaryKey", chave(*bd.rsSecoes, 3));
}

// ---------------------------------------------------------------- promises

bool PassosSecao::naPrimeiraTela() const
{
    return mudouSecao_ || app_.bd.intTelaAtual == telas_.intPrimeiraTela();
}

PassoPagina::PassoPagina(PassosSecao& passos) : passos_(passos.vivo_)
{
    passos.navegando_ = true;
}

PassoPagina::~PassoPagina()
{
    if (const auto passos = passos_.lock()) {
        (*passos)->navegando_ = false;
        (*passos)->mudouSecao_ = false;
    }
}

QStringList PassosSecao::invariantesQuebradas() const
{
    QStringList q;
    // The walk that reads the request clears it, whatever way it ends.
    if (blnRecalculaCaminho_)
        q << QStringLiteral("a rebuild of the student's path is asked with no walk to do it");
    if (passoIP_)
        q << QStringLiteral("a forward step on the branching road reads as under way with none running");
    if (navegando_)
        q << QStringLiteral("a page step reads as under way with none running");
    if (mudouSecao_)
        q << QStringLiteral("a section entered reads as new with no step building it");
    // The path's entry 0 is a placeholder: the road's steps read the questions from entry 1 on.
    const QList<qint16>& caminho = correcao_.vetQuestoesIP;
    if (caminho.isEmpty() || caminho.first() != 0)
        q << QStringLiteral("the student's path has lost its placeholder entry 0");
    return q;
}

} // namespace pel
