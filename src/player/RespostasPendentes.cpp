// What the screen shown still asks of the student, and the answers that are kept without a mark.
//
// Answers of timed tests ("PT", "PL"), of free questions and exercises and of examples are never
// corrected when given: GravaRespostaSemCorrecao tells such an item apart (and records the
// answers of the first three as they come); the checks below skip those items. VerifyAnswers
// finds an answer waiting for its correction, TemExToCheck an item still to answer or correct,
// VerifyConteudo an uncorrected answer by the block's mode alone, and HabilitaBotoesRespostas
// sets the erase and check buttons from the first answer on the screen.
#include "player/frmExercicios.h"

#include "base/Colors.h"
#include "base/TiposSecao.h"
#include "base/Error.h"
#include "base/Numbers.h"
#include "base/Text.h"
#include "core/App.h"
#include "correction/Correcao.h"
#include "database/Database.h"
#include "player/LeituraJogador.h"
#include "player/LinhasObjetos.h"

#include <optional>

namespace pel {

using linhas::busca;
using linhas::chave;

namespace {

enum Botao : int { Apagar = 2, Corrigir = 3, Reiniciar = 9, Pendente = 10, Placar = 12, ModoEscrita = 17 };

// A yes/no column; Null reads as no.
bool sim(const db::Recordset& rs, const char* campo)
{
    return rs.value(QLatin1String(campo)).toBool();
}

// The first element (1 up) of a collection for which f holds; 0 for none. Up to the highest
// index, not the count: a question's later screen may hold only its item 3.
template <class T, class F>
int primeiro(const ControlArray<T>& colecao, F&& f)
{
    for (int i = 1; i <= colecao.UBound(); ++i)
        if (T* w = colecao.at(i); w && f(w, i))
            return i;
    return 0;
}

// A gap line's answer as typed, without the brackets around its gaps.
QString respostaLinha(const Tracejado& linha)
{
    return linha.StripBrackets(linha.GetRightAnsw());
}

bool textoVazio(const QString& texto)
{
    return trimBlanks(texto).isEmpty();
}

// The link table of an item collection, its index on (screen, collection, element) and the length
// of the content key its rows carry (the sources' links stop at the exercise).
struct Vinculo {
    db::Recordset* rs;
    const char* indice;
    int chave;
};

} // namespace

// ---------------------------------------------------------------- answers kept without a mark

bool frmExercicios::GravaRespostaSemCorrecao(const QString& nome, int indice, bool gravar, bool porLink)
{
    ModBD& bd = app_.bd;
    EstadoCorrecao& e = estadoCorrecao;
    ObtemObjetoTela(nome);
    e.intIndiceObjeto = indice;

    const bool opcao = nome == u"MultiplaEscolha";
    const Vinculo vinculo = opcao ? Vinculo{bd.rsOpcoesPreenchemObjetos.get(), "Index2", 7}
                            : nome == u"OrdenacaoOrigem" ? Vinculo{bd.rsExerciciosPreenchemObjetos.get(), "Index3", 6}
                                                         : Vinculo{bd.rsRespostasPreenchemObjetos.get(), "Index2", 7};
    db::Recordset& link = *vinculo.rs;
    // Without its link row the item's content rows stay where they stand (an option is built from
    // its link, so an option without one is a broken screen and is treated the same way).
    const bool temLink = busca(link, vinculo.indice, {bd.intTelaAtual, nome, indice});
    if (temLink) {
        busca(*bd.rsBlocos, "PrimaryKey", chave(link, 5));
        busca(*bd.rsExercicios, "PrimaryKey", chave(link, 6));
    }
    e.strModoCorrecaoAtual = linhas::modoCorrecao(bd);
    if (linhas::temLinha(bd.rsExercicios.get()) && sim(*bd.rsExercicios, "IndicaExemplo"))
        return true;

    // The answer row: through the link, or by the block (and for "NT" blocks the question).
    // A source's link names no answer: it finds its exercise's first.
    if (porLink) {
        if (temLink)
            busca(*bd.rsRespostas, "PrimaryKey", chave(link, vinculo.chave));
    } else {
        const QString tipoBloco = bd.rsBlocos->text(QStringLiteral("TipoBloco"));
        e.strModoCorrecaoAtual = tipoBloco;
        if (tipoBloco == u"NT") {
            QVariantList k;
            if (opcao || nome == u"OrdenacaoOrigem") {
                if (temLink)
                    k = chave(link, vinculo.chave);
            } else if (ControlArrayBase* c = objetos.colecao(nome); c && c->element(indice)) {
                k.reserve(7);
                for (int i = 0; i < 7; ++i)
                    k << le(c->element(indice), linhas::kChave[i]);
            }
            if (!k.isEmpty()) {
                busca(*bd.rsQuestoes, "PrimaryKey", k.mid(0, 4));
                busca(*bd.rsRespostas, "PrimaryKey", k);
            }
            e.strModoCorrecaoAtual = bd.rsQuestoes->text(QStringLiteral("TipoQuestao"));
        }
    }

    const QString tipoSecao = bd.rsSecoes->text(QStringLiteral("TipoSecao"));
    const bool livre = sim(*bd.rsQuestoes, "IndicaLivre")
                       || (linhas::temLinha(bd.rsExercicios.get()) && sim(*bd.rsExercicios, "IndicaLivre"));
    if (!ehProva(tipoSecao) && !livre)
        return false;
    if (!gravar)
        return true;

    if (nome == u"Tracejado") {
        const pel::Tracejado* linha = objetos.Tracejado.at(indice);
        if (!linha || textoVazio(linha->StripBrackets(leTexto(linha, "RightAnsw"))))
            return true;
    } else if (nome == u"ConteudoResposta") {
        const pel::ConteudoResposta* lacuna = objetos.ConteudoResposta.at(indice);
        if (!lacuna || textoVazio(lacuna->Text()))
            return true;
        e.strRespostaDigitada = lacuna->Text();
        e.TextoResposta = lacuna->Text();
    }
    e.PontosResposta = 0;
    if (opcao && temLink) {
        intTelaPendente = qint16(link.intValue(QStringLiteral("CodTela")));
        TrocaEscolhaGravada(chave(link, 7));
    } else {
        WriteDatabase(QStringLiteral("Wrong"), QStringLiteral(" "), false, false);
    }

    if (ehProva(tipoSecao) && !opcao) {
        int ignorado = 0;
        setToolbarButtonEnabled(Pendente, HabilitaBotaoPNF(ignorado));
        // The check button follows the restart button, and its picture is drawn at once.
        const bool corrige = toolbarButtonEnabled(Reiniciar);
        setToolbarButtonEnabled(Corrigir, corrige);
        if (corrige)
            aparenciaHabilitada(ImageButtonExercicios.at(Corrigir));
        else
            aparenciaFigura(ImageButtonExercicios.at(Corrigir), barra.DisabPic.figura(4), 1);
    }
    setToolbarButtonEnabled(Reiniciar, objetos.MultiplaEscolha.count() > 1 && e.blnCorrecaoEmCurso ? false : EnableRTS());
    if (ehProva(tipoSecao))
        setToolbarButtonEnabled(Corrigir, EnableCheckPTPL());
    if (!barra.blnBotaoPressionado)
        AtualizaBarraExercicios();
    return true;
}

// The student's earlier choice of an answer, with its print links, gives way to the new one in
// one transaction: a write that fails leaves the earlier choice as it was.
void frmExercicios::TrocaEscolhaGravada(const QVariantList& resposta)
{
    db::Database& aluno = *app_.bd.dbAluno;
    static const QString onde = QStringLiteral(" WHERE CodLicao = ? AND CodSecao = ? AND TipoSecao = ? AND"
                                               " CodQuestao = ? AND CodBloco = ? AND CodExercicio = ? AND"
                                               " CodResposta = ?");
    const int antes = aluno.transactionDepth();
    aluno.beginTransaction();
    try {
        for (const char* tabela : {"OpcoesFornecemImpressao", "RespostasFornecemImpressao", "Opcoes", "Respostas"})
            aluno.Execute(QStringLiteral("DELETE FROM ") + QLatin1String(tabela) + onde, resposta);
        WriteDatabase(QStringLiteral("Wrong"), QStringLiteral(" "), false, false);
        aluno.commitTransaction();
    } catch (...) {
        try {
            while (aluno.transactionDepth() > antes)
                aluno.rollbackTransaction();
        } catch (const Error&) {
            // The first failure is the one to report.
        }
        throw;
    }
}

// ---------------------------------------------------------------- answers waiting for their correction

bool frmExercicios::VerifyAnswers()
{
    ModBD& bd = app_.bd;
    db::Recordset& aluno = *bd.rsSecoesAluno;
    if (!secoesAlunoVazia(aluno) && busca(aluno, "PrimaryKey", chave(*bd.rsSecoes, 3))
        && aluno.boolValue(QStringLiteral("Fechado")))
        return true;

    bool resultado = true;
    QString modo = bd.rsQuestoes->text(QStringLiteral("TipoQuestao"));
    if (!linhas::temLinha(bd.rsBlocos.get()))
        resultado = bd.intTelaAtual != telas.intUltimaTela();
    else if (const QString tipoBloco = bd.rsBlocos->text(QStringLiteral("TipoBloco")); tipoBloco != u"NT")
        modo = tipoBloco;

    // An item the correction leaves alone never waits.
    auto ordinario = [this](const char* nome, int i) { return !GravaRespostaSemCorrecao(QLatin1String(nome), i, false, true); };
    auto modoAtual = [this] { return estadoCorrecao.strModoCorrecaoAtual; };

    if (modo == u"MS" || modo == u"MC") {
        // A chosen option is blue; an option of a checked choice may also stand green.
        const int i = primeiro(objetos.MultiplaEscolha, [&](const pel::MultiplaEscolha* o, int) {
            return o->BackColor() == kAzul || (modo == u"MC" && o->BackColor() == kVerde);
        });
        if (i == 0 || !ordinario("MultiplaEscolha", i))
            return resultado;
        if (modo == u"MS") {
            setToolbarButtonEnabled(Apagar, modoAtual() != u"MS");
        } else {
            setToolbarButtonEnabled(Apagar, true);
            setToolbarButtonEnabled(Corrigir, true);
        }
        return false;
    }
    if (modo == u"TF") {
        const int i = primeiro(objetos.TrueFalse, [](const pel::TrueFalse* t, int) { return !t->Corrigido() && !t->Default().isEmpty(); });
        return i == 0 || !ordinario("TrueFalse", i) ? resultado : false;
    }
    if (modo == u"OR") {
        const int i = primeiro(objetos.OrdenacaoSimples, [](const pel::OrdenacaoSimples* o, int) {
            return !leBool(o, "Checked") && !o->Default().isEmpty();
        });
        if (i == 0 || !ordinario("OrdenacaoSimples", i))
            return resultado;
        setToolbarButtonEnabled(Apagar, true);
        const bool algumVazio = primeiro(objetos.OrdenacaoSimples, [](const pel::OrdenacaoSimples* o, int) { return o->Default().isEmpty(); }) != 0;
        setToolbarButtonEnabled(Corrigir, !algumVazio);
        AtualizaBarraExercicios();
        return false;
    }
    if (modo == u"AC") {
        const int i = primeiro(objetos.OrdenacaoDestino, [](const pel::OrdenacaoDestino* d, int) { return d->RightAnsw() > 0 && !d->Corrigido(); });
        return i == 0 || !ordinario("OrdenacaoDestino", i) ? resultado : false;
    }
    if (modo == u"BP" || modo == u"DD") {
        const int i = primeiro(objetos.ConteudoResposta, [](const pel::ConteudoResposta* g, int) {
            return !g->Text().isEmpty() && leCor(g, "SelColor") == kAzul;
        });
        if (i == 0 || !ordinario("ConteudoResposta", i))
            return resultado;
        if (modoAtual() != u"BP" && modoAtual() != u"DD")
            setToolbarButtonEnabled(Apagar, true);
        return false;
    }
    if (modo == u"EL" || modo == u"BM") {
        for (int i = 1; i <= objetos.ConteudoResposta.UBound(); ++i) {
            const pel::ConteudoResposta* g = objetos.ConteudoResposta.at(i);
            const quint32 cor = g ? leCor(g, "SelColor") : 0;
            if (g && !g->Text().isEmpty() && (cor == kAzul || cor == kBranco) && ordinario("ConteudoResposta", i)) {
                resultado = false;
                setToolbarButtonEnabled(Apagar, true);
                setToolbarButtonEnabled(Corrigir, true);
            }
        }
        for (int i = 1; i <= objetos.Tracejado.UBound(); ++i) {
            const pel::Tracejado* t = objetos.Tracejado.at(i);
            if (!t || t->Corrigido() || respostaLinha(*t).isEmpty() || t->ChanceCorrecao() >= 6 || t->Locked()
                || !ordinario("Tracejado", i))
                continue;
            resultado = false;
            setToolbarButtonEnabled(Apagar, true);
            AtualizaBarraExercicios();
            // A line with every gap filled can be checked; one with a gap still empty cannot yet.
            const bool cheia = !t->GetEmptyBoxes();
            setToolbarButtonEnabled(Corrigir, cheia);
            if (cheia)
                break;
        }
        return resultado;
    }
    return resultado;
}

// ---------------------------------------------------------------- items still to answer or correct

bool frmExercicios::TemExToCheck()
{
    ModBD& bd = app_.bd;
    if (bd.rsSecoes->text(QStringLiteral("TipoSecao")) != u"FI" && telas.blnModoVisualizacao())
        return true;

    const QString modo = estadoCorrecao.strModoCorrecaoAtual;
    auto ordinario = [this](const char* nome, int i) {
        return !GravaRespostaSemCorrecao(QLatin1String(nome), i, false, false);
    };
    bool resultado = false;
    try {
        if (modo == u"OR") {
            resultado = primeiro(objetos.OrdenacaoSimples, [&](const pel::OrdenacaoSimples* o, int i) {
                            return !leBool(o, "Checked") && ordinario("OrdenacaoSimples", i);
                        }) != 0;
        } else if (modo == u"BP" || modo == u"DD") {
            resultado = primeiro(objetos.ConteudoResposta, [&](const pel::ConteudoResposta* g, int i) {
                            return textoVazio(g->Text()) && ordinario("ConteudoResposta", i);
                        }) != 0;
        } else if (modo == u"EL" || modo == u"BM" || modo == u"TF" || modo == u"AC" || modo == u"MS") {
            resultado = primeiro(objetos.ConteudoResposta, [&](const pel::ConteudoResposta* g, int i) {
                            const bool vazia = textoVazio(g->Text());
                            const bool falta = vazia ? !telas.blnModoVisualizacao() : !g->Corrigido();
                            return falta && ordinario("ConteudoResposta", i);
                        }) != 0
                        || primeiro(objetos.Tracejado, [&](const pel::Tracejado* t, int i) {
                               return !t->Corrigido() && ordinario("Tracejado", i);
                           }) != 0
                        || primeiro(objetos.TrueFalse, [&](const pel::TrueFalse* t, int i) {
                               return !t->Corrigido() && ordinario("TrueFalse", i);
                           }) != 0
                        || colunaPorCorrigir(ordinario) || opcaoPorCorrigir(ordinario);
        }
    } catch (const Error&) {
        // What was found so far stands; the indicator is left as it is.
        return resultado;
    }
    if (!resultado) {
        ctlModoEscrita->hide();
        setToolbarButtonEnabled(ModoEscrita, false);
    }
    return resultado;
}

// The ordering or matching column still to do: the sources when fewer than the targets, else the
// targets.
bool frmExercicios::colunaPorCorrigir(const std::function<bool(const char*, int)>& ordinario)
{
    const ContadoresTela& c = objetos.contadores();
    if (c.intQtdOrdenacaoOrigem < c.intQtdOrdenacaoDestino)
        return primeiro(objetos.OrdenacaoOrigem, [&](const pel::OrdenacaoOrigem* o, int i) {
                   return !o->Corrigido() && ordinario("OrdenacaoOrigem", i);
               }) != 0;
    return primeiro(objetos.OrdenacaoDestino, [&](const pel::OrdenacaoDestino* d, int i) {
               return i <= c.intQtdOrdenacaoDestino && !d->Corrigido() && ordinario("OrdenacaoDestino", i);
           }) != 0;
}

// An option still to do: one chosen whose answer shows in a gap not yet corrected, or an ordinary
// one not chosen.
bool frmExercicios::opcaoPorCorrigir(const std::function<bool(const char*, int)>& ordinario)
{
    ModBD& bd = app_.bd;
    auto opcoes = bd.dbLivro->OpenDynaset(
        QStringLiteral("SELECT * FROM OpcoesPreenchemObjetos WHERE NomeObjeto = 'MultiplaEscolha' AND CodTela = ?"),
        {bd.intTelaAtual});
    for (; !opcoes->Eof(); opcoes->MoveNext()) {
        const int i = opcoes->intValue(QStringLiteral("IndiceObjeto"));
        const pel::MultiplaEscolha* opcao = objetos.MultiplaEscolha.at(i);
        if (!opcao)
            continue;
        if (leBool(opcao, "Checked")) {
            auto caixa = bd.dbLivro->OpenDynaset(
                QStringLiteral("SELECT * FROM RespostasPreenchemObjetos WHERE CodLicao = ? AND CodSecao = ? AND"
                               " TipoSecao = ? AND CodQuestao = ? AND CodBloco = ? AND CodExercicio = ? AND"
                               " CodResposta = ?"),
                chave(*opcoes, 7));
            if (!caixa->Eof() && caixa->text(QStringLiteral("NomeObjeto")) == u"ConteudoResposta") {
                const pel::ConteudoResposta* lacuna = objetos.ConteudoResposta.at(caixa->intValue(QStringLiteral("IndiceObjeto")));
                if (lacuna && !lacuna->Corrigido())
                    return true;
            }
        } else if (ordinario("MultiplaEscolha", i)) {
            return true;
        }
    }
    return false;
}

// ---------------------------------------------------------------- uncorrected answers by the block's mode

bool frmExercicios::VerifyConteudo()
{
    ModBD& bd = app_.bd;
    const QString tipoBloco = linhas::temLinha(bd.rsBlocos.get()) ? bd.rsBlocos->text(QStringLiteral("TipoBloco")) : QString();
    const bool daQuestao = tipoBloco == u"NT";
    const QString modo = daQuestao ? bd.rsQuestoes->text(QStringLiteral("TipoQuestao")) : tipoBloco;

    auto lacunaAzul = [](const pel::ConteudoResposta* g, int) {
        return leCor(g, "SelColor") == kAzul && !g->Text().isEmpty();
    };
    if (modo == u"AC")
        return primeiro(objetos.OrdenacaoDestino, [](const pel::OrdenacaoDestino* d, int) { return d->RightAnsw() >= 1 && !d->Corrigido(); }) != 0;
    if (modo == u"DD")
        return primeiro(objetos.ConteudoResposta, lacunaAzul) != 0;
    if (modo == u"MS")
        return primeiro(objetos.MultiplaEscolha, [](const pel::MultiplaEscolha* o, int) { return o->BackColor() == kAzul; }) != 0;
    if (modo == u"MC") {
        if (daQuestao)
            return primeiro(objetos.ConteudoResposta, [](const pel::ConteudoResposta* g, int) {
                       return g->isEnabled() && !g->Text().isEmpty();
                   }) != 0;
        return primeiro(objetos.ConteudoResposta, [&](const pel::ConteudoResposta* g, int) {
                   return g->CopiaResposta() && g->ModoCorrecao() == tipoBloco && !g->Text().isEmpty();
               }) != 0;
    }
    if (modo == u"BM" || modo == u"BP" || modo == u"EL") {
        if (!daQuestao)
            return primeiro(objetos.ConteudoResposta, [&](const pel::ConteudoResposta* g, int i) {
                       return !g->Corrigido() && lacunaAzul(g, i);
                   }) != 0;
        return primeiro(objetos.ConteudoResposta, lacunaAzul) != 0
               || primeiro(objetos.Tracejado, [](const pel::Tracejado* t, int) {
                      return !t->Corrigido() && !respostaLinha(*t).isEmpty();
                  }) != 0;
    }
    if (modo == u"OR")
        return primeiro(objetos.OrdenacaoSimples, [](const pel::OrdenacaoSimples* o, int) {
                   return !leBool(o, "Checked") && !o->Default().isEmpty();
               }) != 0;
    if (modo == u"TF")
        return primeiro(objetos.TrueFalse, [](const pel::TrueFalse* t, int) { return !t->Corrigido() && !t->Default().isEmpty(); }) != 0;
    return false;
}

// ---------------------------------------------------------------- the toolbar from the first answer

void frmExercicios::HabilitaBotoesRespostas()
{
    ModBD& bd = app_.bd;
    const bool questaoLivre = sim(*bd.rsQuestoes, "IndicaLivre");
    // The exercise of an item through its link row; nullopt when there is none, else whether it is free.
    auto exercicioLivre = [&](db::Recordset& link, const char* nome, int i) -> std::optional<bool> {
        if (!busca(link, "Index2", {bd.intTelaAtual, QString::fromLatin1(nome), i}))
            return std::nullopt;
        if (!busca(*bd.rsExercicios, "PrimaryKey", chave(link, 6)))
            return std::nullopt;
        return sim(*bd.rsExercicios, "IndicaLivre");
    };
    auto paraCorrecao = [this] {
        setToolbarButtonEnabled(Corrigir, true);
        setToolbarButtonEnabled(Placar, false);
        setToolbarButtonEnabled(Pendente, false);
    };

    if (const int i = primeiro(objetos.MultiplaEscolha, [](const pel::MultiplaEscolha* o, int) { return o->BackColor() == kVerde; })) {
        setToolbarButtonEnabled(Apagar, true);
        const std::optional<bool> livre = exercicioLivre(*bd.rsOpcoesPreenchemObjetos, "MultiplaEscolha", i);
        if ((livre && !*livre) || !questaoLivre)
            paraCorrecao();
        return;
    }

    if (const int i = primeiro(objetos.ConteudoResposta, [](const pel::ConteudoResposta* g, int) {
            return g->isEnabled() && !textoVazio(g->Text());
        })) {
        if (!ehProva(bd.rsSecoes->text(QStringLiteral("TipoSecao")))) {
            setToolbarButtonEnabled(Apagar, true);
        } else if (db::Recordset& aluno = *bd.rsSecoesAluno; !aluno.Eof() && naLinha(aluno)) {
            setToolbarButtonEnabled(Apagar, !aluno.boolValue(QStringLiteral("Fechado")));
        }
        const std::optional<bool> livre = exercicioLivre(*bd.rsRespostasPreenchemObjetos, "ConteudoResposta", i);
        if (!livre) {
            if (!questaoLivre)
                paraCorrecao();
        } else if (!*livre && !questaoLivre) {
            setToolbarButtonEnabled(Pendente, false);
            setToolbarButtonEnabled(Placar, false);
            setToolbarButtonEnabled(Corrigir, true);
        } else {
            // Free work goes on to the score board; the check waits for another try only.
            setToolbarButtonEnabled(Pendente, bd.intTelaAtual != telas.intPrimeiraTela());
            setToolbarButtonEnabled(Placar, true);
            if (!estadoCorrecao.CameFromBox)
                setToolbarButtonEnabled(Corrigir, false);
        }
        return;
    }

    const int i = primeiro(objetos.Tracejado, [](const pel::Tracejado* t, int) {
        return !textoVazio(respostaLinha(*t)) && !t->Corrigido();
    });
    if (i == 0)
        return;
    setToolbarButtonEnabled(Apagar, true);
    setToolbarButtonEnabled(Placar, false);
    setToolbarButtonEnabled(Pendente, false);
    const std::optional<bool> livre = exercicioLivre(*bd.rsRespostasPreenchemObjetos, "Tracejado", i);
    if (livre && !*livre) {
        if (objetos.Tracejado.at(i)->GetEmptyBoxes())
            return;
        paraCorrecao();
    } else if (!questaoLivre) {
        paraCorrecao();
    }
}

// The first source not corrected and not showing the selected look (an example, a source
// inverted or played) is the one the ordering places next.
int frmExercicios::ProximaOrigemNaoCorrigida()
{
    const bool associacao = estadoCorrecao.strModoCorrecaoAtual == u"AC";
    for (int i = 1; i <= objetos.contadores().intQtdOrdenacaoOrigem; ++i) {
        if (m.vetOrigemCorrigida.size() <= i)
            m.vetOrigemCorrigida.resize(i + 1, false);
        pel::OrdenacaoOrigem* origem = objetos.OrdenacaoOrigem.at(i);
        if (!origem || origem->Corrigido() || origem->BackColor() == 0x00FFFFC0u)
            continue;
        if (!associacao)
            m.vetOrigemCorrigida[i] = true;
        return i;
    }
    return 0;
}

} // namespace pel
