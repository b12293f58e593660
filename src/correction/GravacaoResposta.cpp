// The recorder of the correction: the student's answer row with its try, key, result and
// points, the student's content rows above it made on first need, the options the student
// chose or typed, and the print links that let the workbook show them.
//
// The answer is never an argument: the corrector leaves rsRespostas on the answer, rsOpcoes on
// the option concerned and rsRespostasPreenchemObjetos on the answer's screen link, and the
// player's current control is the item answered.
#include "correction/Correcao.h"

#include "base/Colors.h"
#include "base/Error.h"
#include "base/Text.h"
#include "core/App.h"
#include "core/ModBD.h"
#include "core/TextUtilities.h"
#include "correction/CorrecaoHost.h"
#include "database/Database.h"
#include "items/ControlArray.h"
#include "items/LateBound.h"
#include "items/TracejadoCorrecao.h"
#include "items/TracejadoText.h"

#include <QPointer>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <optional>

namespace pel {

namespace {

QVariant get(const QWidget* w, const char* name) { return getMember(w, QString::fromLatin1(name)); }
void set(QWidget* w, const char* name, const QVariant& v) { setMember(w, QString::fromLatin1(name), v); }

// The content key, in its order: lesson, section, section type, question, block, exercise,
// answer, option.
const QStringList kChave = {"CodLicao",   "CodSecao",     "TipoSecao",   "CodQuestao",
                            "CodBloco",   "CodExercicio", "CodResposta", "CodOpcao"};
const QStringList kObjetoImpressao = {"CodPagina", "NomeObjeto", "IndiceObjeto"};
// A print link of an answer, and of an option.
const QStringList kLinkResposta = kChave.mid(0, 7) + kObjetoImpressao + QStringList{"CampoRelacao", "Marcador"};
const QStringList kLinkOpcao = kChave + kObjetoImpressao + QStringList{"CampoRelacao", "Marcador"};

const QString kOndeResposta = QStringLiteral("CodLicao = ? AND CodSecao = ? AND TipoSecao = ? AND CodQuestao = ? AND "
                                             "CodBloco = ? AND CodExercicio = ? AND CodResposta = ?");

// The first n columns of the content key of the recordset's current row.
QVariantList chave(const db::Recordset& rs, int n)
{
    QVariantList k;
    k.reserve(n); // built many times in each correction: grown once, not value by value
    for (int i = 0; i < n; ++i)
        k << rs.value(kChave[i]);
    return k;
}

QVariantList valores(const db::Recordset& rs, const QStringList& colunas)
{
    QVariantList v;
    v.reserve(colunas.size());
    for (const QString& c : colunas)
        v << rs.value(c);
    return v;
}

QVariantList mais(QVariantList k, const QVariant& v)
{
    k << v;
    return k;
}

// The ten columns the option print links are sought on: the option's key without its
// section type, then the print object.
QVariantList chaveLinkOpcao(const db::Recordset& rs)
{
    QVariantList k = chave(rs, 8);
    k.removeAt(2);
    return k + valores(rs, kObjetoImpressao);
}

void seek(db::Recordset& rs, const char* indice, const QVariantList& key)
{
    rs.setIndex(QString::fromLatin1(indice));
    rs.Seek("=", key);
}

void copia(db::Recordset& para, const db::Recordset& de, const QStringList& colunas)
{
    for (const QString& c : colunas)
        para.setValue(c, de.value(c));
}

bool temLinha(const db::Recordset& rs) { return rs.onRow(); }

template <class F>
void paraCada(db::Recordset& rs, F&& visita)
{
    if (rs.RecordCount() == 0)
        return;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
        visita();
}

std::unique_ptr<db::Recordset> opcoesDaResposta(db::Database& banco, const QVariantList& resposta, bool soCertas)
{
    return banco.OpenDynaset(QStringLiteral("SELECT * FROM Opcoes WHERE ") + kOndeResposta +
                                 (soCertas ? QStringLiteral(" AND StatusOpcao <> 0") : QString()),
                             resposta);
}

QString semQuebras(const QString& texto) { return TiraQuebrasLinha(texto, 0); }

bool secaoTeste(const QString& tipo) { return tipo == "PT" || tipo == "PL"; }

// The answers of a gap text as its correction compares them: the gaps' texts joined, the
// quotes normalised.
QString respostasDaLacuna(const QString& texto)
{
    QString juntas;
    for (const gaptext::Segment& seg : gaptext::parse(gaptext::prepare(texto)).segments)
        if (seg.kind == gaptext::Segment::Gap)
            juntas += seg.text;
    return gapcheck::NormalizaAspas(juntas);
}

// The right option a typed answer was judged right against when the key writes its double quotes
// as `` and '' (the correction compares the key so).
bool achaOpcaoComAspas(db::Recordset& certas, const QString& digitado)
{
    const QString procurado = Correcao::ChangeToHaspas(semQuebras(digitado));
    if (certas.RecordCount() == 0)
        return false;
    for (certas.MoveFirst(); !certas.Eof(); certas.MoveNext())
        if (Correcao::ChangeToHaspas(semQuebras(certas.text(QStringLiteral("ConteudoOpcao")))) == procurado)
            return true;
    return false;
}

// The right option a gap text was judged right against: its answers typed with other quotes,
// or its words split otherwise over the gaps, match no option text as typed.
bool achaOpcaoDaLacuna(db::Recordset& certas, const QString& digitado)
{
    const QString respostas = respostasDaLacuna(digitado);
    if (certas.RecordCount() == 0 || respostas.isEmpty())
        return false;
    for (certas.MoveFirst(); !certas.Eof(); certas.MoveNext())
        if (respostasDaLacuna(certas.text(QStringLiteral("ConteudoOpcao"))) == respostas)
            return true;
    return false;
}

// A student cursor's index and row (none off the rows), to put it back after a rollback.
struct PosicaoCursor {
    const db::Recordset* rs;
    QString indice;
    std::optional<QByteArray> marca;
};

QList<PosicaoCursor> posicoesAluno(ModBD& bd)
{
    QList<PosicaoCursor> posicoes;
    for (const SharedRecordset& t : studentRecordsets())
        if (db::Recordset* rs = (bd.*t.rs).get())
            posicoes << PosicaoCursor{rs, rs->Index(), rs->onRow() ? std::optional(rs->Bookmark()) : std::nullopt};
    return posicoes;
}

// A cursor left on a row that the rollback took away would fail every later read with 3167
// (the row is deleted): each goes back where it stood before the write, and one opened since,
// or that stood on no row, goes off the rows when its row is gone.
void repoeCursoresAluno(ModBD& bd, const QList<PosicaoCursor>& posicoes)
{
    for (const SharedRecordset& t : studentRecordsets()) {
        db::Recordset* rs = (bd.*t.rs).get();
        if (!rs)
            continue;
        const auto antes = std::find_if(posicoes.cbegin(), posicoes.cend(),
                                        [rs](const PosicaoCursor& p) { return p.rs == rs; });
        try {
            if (antes != posicoes.cend() && !antes->indice.isEmpty())
                rs->setIndex(antes->indice);
            std::optional<QByteArray> marca = antes != posicoes.cend() ? antes->marca : std::nullopt;
            if (!marca && rs->onRow())
                marca = rs->Bookmark();
            if (marca) {
                try {
                    rs->setBookmark(*marca);
                    continue;
                } catch (const Error&) {
                    // Its row is gone.
                }
            }
            if (rs->onRow() || marca) {
                rs->MoveLast();
                rs->MoveNext();
            }
        } catch (const Error&) {
            // An empty table: the cursor stands on no row already.
        }
    }
}

// Points rounded to two decimals, as the score board shows them.
float duasCasas(double pontos) { return float(std::round(pontos * 100.0) / 100.0); }

QString inicioFrase(const QString& texto, bool inicio)
{
    if (!inicio || texto.isEmpty())
        return texto;
    return texto.left(1).toUpper() + texto.mid(1);
}

// The text of a matching target's number in the exercise's numbering mask; none for a mask
// the program does not know.
std::optional<QString> textoMascara(const QString& mascara, const QString& numero)
{
    if (mascara == u"arabico" || mascara == u" ")
        return numero;
    if (mascara == u"alfamaiusc")
        return QString(QChar(char16_t(64 + numero.toInt())));
    if (mascara == u"alfaminusc")
        return QString(QChar(char16_t(96 + numero.toInt())));
    return std::nullopt;
}

} // namespace

// ---- The transaction ----------------------------------------------------------------------------

// One answer's rows are written together or not at all: the parents, the answer, its options
// and links, and the pages deleted on the way.
template <class F>
void Correcao::emTransacao(F&& escrita)
{
    db::Database& aluno = *app_.bd.dbAluno;
    const int antes = aluno.transactionDepth();
    const QList<PosicaoCursor> posicoes = posicoesAluno(app_.bd);
    aluno.beginTransaction();
    try {
        escrita();
        aluno.commitTransaction();
    } catch (...) {
        // A row left open for editing would be written by its cursor's next update.
        for (const SharedRecordset& t : studentRecordsets())
            if (db::Recordset* rs = (app_.bd.*t.rs).get()) {
                try {
                    rs->CancelUpdate();
                } catch (const Error&) {
                    // Not editing.
                }
            }
        // Also the levels a failed writer inside left open.
        try {
            while (aluno.transactionDepth() > antes)
                aluno.rollbackTransaction();
        } catch (const Error&) {
            // The first failure is the one to report.
        }
        repoeCursoresAluno(app_.bd, posicoes);
        throw;
    }
}

void Correcao::gravaEmTransacao(const std::function<void()>& escrita)
{
    emTransacao(escrita);
}

// ---- Recording a corrected answer ---------------------------------------------------------------

void Correcao::WriteDatabase(const QString& Correcao, const QString& OpcaoCorreta, bool ReplaceGab,
                             bool pblnCopiouME, bool pblnAcertoParcial)
{
    EstadoCorrecao& s = st();
    ModBD& bd = app_.bd;
    if (s.blnReiniciaCaminhoIP)
        s.vetQuestoesIP = {0, qint16(bd.rsQuestoes->intValue("CodQuestao"))};
    if (bd.rsSecoes->text("TipoSecao") != "FI")
        s.blnReiniciaCaminhoIP = false;

    emTransacao([&] { gravaResposta(Correcao, OpcaoCorreta, ReplaceGab, pblnCopiouME, pblnAcertoParcial); });
    // The section now holds an answer: its later screens are no longer a first passage shown
    // locked (a branching question reached by this answer is to be answered).
    app_.abertura.blnPrimeiraPassagem = false;
}

void Correcao::gravaResposta(const QString& Correcao, const QString& OpcaoCorreta, bool ReplaceGab,
                             bool pblnCopiouME, bool pblnAcertoParcial)
{
    EstadoCorrecao& s = st();
    ModBD& bd = app_.bd;
    const db::Recordset& resp = *bd.rsRespostas;

    db::Recordset& aluno = gravaNiveisAluno(OpcaoCorreta);
    const bool certo = Correcao == u"Right";

    if (ReplaceGab) {
        // A later try: the key becomes the alternative nearest to this try; only the try, the
        // result and the points are written.
        TrocaOpcaoGravada(VerificaConteudo(OpcaoCorreta));
        const char* alvo = aluno.value("ConteudoResposta1").isNull()   ? "ConteudoResposta1"
                           : aluno.value("ConteudoResposta2").isNull() ? "ConteudoResposta2"
                                                                       : nullptr;
        if (!certo) {
            if (alvo) {
                if (aluno.text("TipoSecao") == "WP")
                    GravaImpressaoResposta();
                aluno.setValue(QString::fromLatin1(alvo), semQuebras(s.strRespostaDigitada));
            }
            aluno.setValue("CertoErrado", false);
            s.PontosResposta = 0;
        } else {
            aluno.setValue("CertoErrado", true);
            if (alvo)
                aluno.setValue(QString::fromLatin1(alvo), semQuebras(OpcaoCorreta));
        }
        aluno.setValue("PontosResposta", s.PontosResposta);
        aluno.UpdateAndStay();
        return;
    }

    QWidget* item = atual();
    const bool tracejado = get(item, "Name").toString() == "Tracejado";
    // The gap text keeps the points it earned.
    if (tracejado)
        s.PontosResposta = get(item, "PontuacaoMaxima").toFloat();

    if (certo) {
        const QString tipo = resp.text("TipoSecao");
        const float maximo = float(resp.doubleValue("MaxPontosResposta"));
        const bool parcial = tipo != "FI" ? tipo != "PM" && tipo != "PS" &&
                                                (pblnAcertoParcial || s.PontosResposta != maximo)
                                          : s.PontosResposta != 1 || pblnAcertoParcial;
        if (parcial)
            aluno.setValue("AcertoParcial", true);

        // The key: the right option whose text the answer matched, else the option the
        // corrector left under rsOpcoes.
        auto certas = opcoesDaResposta(*bd.dbLivro, chave(resp, 7), true);
        const bool lacunaSemNome = tracejado && !get(item, "NameFlag").toBool();
        bool comAspas = false;
        if (host_.NoMatch(*certas, QStringLiteral("ConteudoOpcao"), OpcaoCorreta, false) != -1 ||
            (lacunaSemNome && achaOpcaoDaLacuna(*certas, OpcaoCorreta)) ||
            (!tracejado && (comAspas = achaOpcaoComAspas(*certas, OpcaoCorreta))))
            seek(*bd.rsOpcoes, "PrimaryKey", chave(*certas, 8));
        QString gabarito = VerificaConteudo(bd.rsOpcoes->text("ConteudoOpcao"));
        // The key as the typed answer was compared with it.
        if (comAspas)
            gabarito = ChangeToHaspas(gabarito);
        aluno.setValue("Gabarito", lacunaSemNome ? get(item, "RightAnsw").toString() : gabarito);
    }

    gravaPorModo(Correcao, OpcaoCorreta, pblnCopiouME);
    aluno.UpdateAndStay();
}

// The columns each kind of item writes on the answer row held open for editing.
void Correcao::gravaPorModo(const QString& Correcao, const QString& OpcaoCorreta, bool pblnCopiouME)
{
    EstadoCorrecao& s = st();
    ModBD& bd = app_.bd;
    db::Recordset& aluno = *bd.rsRespostasAluno;
    db::Recordset& opc = *bd.rsOpcoes;
    const db::Recordset& resp = *bd.rsRespostas;
    const QVariantList resposta = chave(resp, 7);
    QWidget* item = atual();
    const QString modo = get(item, "ModoCorrecao").toString();
    const bool teste = secaoTeste(bd.rsSecoes->text("TipoSecao"));
    const bool certo = Correcao == u"Right";

    auto proxima = [&] {
        return aluno.value("ConteudoResposta1").isNull() ? QStringLiteral("ConteudoResposta1")
                                                         : QStringLiteral("ConteudoResposta2");
    };
    auto pontos = [&](float p) { aluno.setValue("PontosResposta", p); };
    auto escolhida = [&] { GravaOpcaoEscolhida(qint16(opc.intValue("CodOpcao"))); };
    // The answer box the screen link names: the element of the current array at its index.
    const db::Recordset& link = *bd.rsRespostasPreenchemObjetos;
    auto itemDoLink = [&]() -> QWidget* {
        const EstadoCorrecao& e = host_.estado();
        QWidget* w = e.objControleAtual ? e.objControleAtual->element(link.intValue("IndiceObjeto")) : nullptr;
        if (!w)
            raise(91, QStringLiteral("no answer object %1").arg(link.intValue("IndiceObjeto")));
        return w;
    };
    auto mostraChave = [&] { EscreveOpcaoCorreta(link.text("NomeObjeto"), link.intValue("IndiceObjeto")); };

    if (modo == "MC" || modo == "MS") {
        if (!certo) {
            // A test keeps the text of the option clicked, without recording the option: the close
            // judges that text, and the running test's screens show it chosen again.
            const bool escolhaEmTeste = teste && s.objControleAtual && s.objControleAtual->name() == u"MultiplaEscolha";
            if (!teste || escolhaEmTeste) {
                QWidget* opcao = element(QStringLiteral("MultiplaEscolha"), s.intIndiceObjeto);
                if (!opcao)
                    raise(91, QStringLiteral("no chosen option %1").arg(s.intIndiceObjeto));
                const QString texto = get(opcao, "Texto").toString();
                if (!teste)
                    GravaOpcaoDigitada(texto);
                aluno.setValue("ConteudoResposta1", semQuebras(texto));
                aluno.setValue("CertoErrado", false);
            }
        } else {
            if (!teste) {
                if (s.Aborted) {
                    // The copy into the follow-up gap failed: the option recorded is the
                    // answer's first wrong one.
                    seek(opc, "Index2", mais(resposta, false));
                    if (!opc.NoMatch())
                        GravaOpcaoDigitada(opc.text("ConteudoOpcao"));
                } else {
                    escolhida();
                }
                if (pblnCopiouME)
                    aluno.setValue("Copiou", true);
            }
            aluno.setValue("CertoErrado", true);
            const QString projeto = bd.rsIdentificacao && temLinha(*bd.rsIdentificacao)
                                        ? ProjetoDoLivro(bd).toUpper()
                                        : QString();
            if ((projeto != "KANDRILO" && app_.geral.strObra.toUpper() != "CH") || !s.Aborted) {
                aluno.setValue("ConteudoResposta1", semQuebras(OpcaoCorreta));
            } else {
                seek(opc, "Index2", mais(resposta, true));
                if (!opc.NoMatch())
                    aluno.setValue("Gabarito", semQuebras(opc.text("ConteudoOpcao")));
            }
        }
        pontos(s.PontosResposta);
    } else if (modo == "OR" || modo == "TF" || modo == "AC") {
        if (!certo) {
            std::optional<QString> conteudo;
            QString digitada;
            if (modo == "AC") {
                const QString numero = get(item, "RightAnsw").toString();
                conteudo = textoMascara(bd.rsExercicios->text("Mascara"), numero);
                digitada = trimBlanks(numero);
            } else if (modo == "OR") {
                // An emptied box is recorded as a blank but left as it is: a blank written into it
                // would run its change handler again while this row is open for editing, and would
                // lock the box the student is typing into.
                QString numero = get(item, "Default").toString();
                if (numero.isEmpty())
                    numero = QStringLiteral(" ");
                conteudo = digitada = numero;
            } else {
                QString letra = get(item, "Default").toString();
                if (letra.isEmpty())
                    letra = QStringLiteral(" ");
                s.strRespostaDigitada = letra;
                conteudo = digitada = letra;
            }
            if (conteudo)
                aluno.setValue("ConteudoResposta1", *conteudo);
            if (!teste)
                GravaOpcaoDigitada(digitada);
            aluno.setValue("CertoErrado", false);
        } else {
            if (!teste)
                escolhida();
            aluno.setValue("CertoErrado", true);
            aluno.setValue("ConteudoResposta1", semQuebras(OpcaoCorreta));
        }
        pontos(s.PontosResposta);
    } else if (modo == "BP" || (modo == "DD" && teste)) {
        if (teste) {
            // Timed tests keep the word uncorrected: only a wrong one is written.
            if (Correcao == u"Wrong") {
                aluno.setValue("ConteudoResposta1", s.TextoResposta);
                aluno.setValue("CertoErrado", false);
                pontos(0);
            }
        } else if (!certo) {
            GravaOpcaoDigitada(s.TextoResposta);
            // A box takes several words in turn: a later wrong word goes after the first, which stays.
            aluno.setValue(proxima(), s.TextoResposta);
            aluno.setValue("CertoErrado", false);
            pontos(0);
            if (intNumChances == 4)
                mostraChave();
        } else {
            QWidget* caixa = itemDoLink();
            escolhida();
            aluno.setValue(proxima(), OpcaoCorreta);
            aluno.setValue("CertoErrado", true);
            pontos(s.PontosResposta);
            set(caixa, "ForeColor", kVerde);
        }
    } else if (modo == "DD") {
        const float maximo = float(resp.doubleValue("MaxPontosResposta"));
        QWidget* caixa = itemDoLink();
        const int indice = link.intValue("IndiceObjeto");
        if (blnDDMuitasOrigens) {
            if (!certo) {
                aluno.setValue(proxima(), s.TextoResposta);
                aluno.setValue("CertoErrado", false);
                GravaOpcaoDigitada(s.TextoResposta);
                pontos(0);
            } else {
                escolhida();
                aluno.setValue(proxima(), OpcaoCorreta);
                aluno.setValue("CertoErrado", true);
                // A gap that first took a wrong word earns 80 %.
                pontos(duasCasas(host_.lacunaComPalavraErrada(indice) ? 80.0 * maximo / 100.0 : maximo));
            }
        } else if (!certo) {
            GravaOpcaoDigitada(s.TextoResposta);
            aluno.setValue("ConteudoResposta1", s.TextoResposta);
            aluno.setValue("CertoErrado", false);
            pontos(0);
            mostraChave();
            set(caixa, "ResultadoCorrecao", 2);
            host_.ColocaCheck(false, QStringLiteral("Check"), indice, 0, 0, false);
        } else {
            escolhida();
            aluno.setValue(proxima(), OpcaoCorreta);
            aluno.setValue("CertoErrado", true);
            pontos(duasCasas(maximo));
            set(caixa, "ForeColor", kVerde);
            set(caixa, "Corrigido", true);
        }
    } else if (modo == "EL" || modo == "BM") {
        const bool livre = bd.rsExercicios->boolValue("IndicaLivre") || bd.rsQuestoes->boolValue("IndicaLivre");
        gravaDigitada(certo, OpcaoCorreta, teste, livre);
    }
    // Any other mode writes nothing but what the recorder set before.
}

// A typed answer: in an answer box, over several gaps ("BM") or in a gap text.
void Correcao::gravaDigitada(bool certo, const QString& OpcaoCorreta, bool teste, bool livre)
{
    EstadoCorrecao& s = st();
    ModBD& bd = app_.bd;
    db::Recordset& aluno = *bd.rsRespostasAluno;
    const db::Recordset& opc = *bd.rsOpcoes;
    QPointer<QWidget> item = atual();
    const QString nome = get(item, "Name").toString();
    const QString modo = get(item, "ModoCorrecao").toString();
    const bool tracejado = nome == "Tracejado";
    const bool caixa = nome == "ConteudoResposta";

    auto proxima = [&] {
        return aluno.value("ConteudoResposta1").isNull() ? QStringLiteral("ConteudoResposta1")
                                                         : QStringLiteral("ConteudoResposta2");
    };
    // An empty box is recorded as a blank. The box's change handler records only while the
    // student types, so Action is cleared before its text is set.
    auto caixaVazia = [&] {
        if (!caixa || !item || !trimBlanks(get(item, "Text").toString()).isEmpty())
            return;
        s.Action.clear();
        set(item, "Text", QStringLiteral(" "));
        seek(*bd.rsRespostas, "PrimaryKey", chave(aluno, 7));
    };

    caixaVazia();
    if (livre) {
        if (caixa)
            s.strRespostaDigitada = get(item, "Text").toString();
        else if (tracejado)
            s.strRespostaDigitada =
                trimBlanks(callMember(item, QStringLiteral("StripBrackets"), {get(item, "RightAnsw")}).toString());
    }

    if (!certo) {
        if (!tracejado) {
            const QString texto = modo == "BM" ? QString(s.strRespostasDigitadasBM).replace(QLatin1String("___"), " ")
                                               : s.strRespostaDigitada;
            if (teste || livre)
                aluno.setValue("ConteudoResposta1", trimBlanks(s.strRespostaDigitada));
            else if (!textoDoPrograma_) // a box left with its copy untyped keeps the student's tries
                aluno.setValue(proxima(), texto);
            if (!teste)
                GravaOpcaoDigitada(texto);
        } else {
            const QString escrito = get(item, "RightAnsw").toString();
            bool gravaOpcao = true;
            if (get(item, "ChanceCorrecao").toInt() == 1) {
                s.PontosResposta = teste ? 0.f : get(item, "PontuacaoMaxima").toFloat();
                aluno.setValue("ConteudoResposta1", escrito);
                gravaOpcao = !teste;
            } else {
                s.PontosResposta = get(item, "PontuacaoMaxima").toFloat();
                // A line left with its copy untyped holds only the dots put in to close it: the
                // student's own try stays the one recorded.
                if (aluno.value("ConteudoResposta2").isNull() && !textoDoPrograma_)
                    aluno.setValue("ConteudoResposta2", get(item, "NameFlag").toBool()
                                                            ? VerificaConteudo(opc.text("ConteudoOpcao"))
                                                            : escrito);
            }
            if (gravaOpcao)
                GravaOpcaoDigitada(escrito);
        }
        aluno.setValue("CertoErrado", false);
    } else {
        if (!teste)
            GravaOpcaoEscolhida(qint16(opc.intValue("CodOpcao")));
        aluno.setValue("CertoErrado", true);
        if (!tracejado) {
            if (aluno.value("ConteudoResposta1").isNull())
                aluno.setValue("ConteudoResposta1", semQuebras(OpcaoCorreta));
            else if (aluno.value("ConteudoResposta2").isNull())
                aluno.setValue("ConteudoResposta2", semQuebras(OpcaoCorreta));
        } else {
            aluno.setValue(proxima(), get(item, "NameFlag").toBool()
                                          ? VerificaConteudo(opc.text("ConteudoOpcao"))
                                          : semQuebras(get(item, "RightAnsw").toString()));
            s.PontosResposta = get(item, "PontuacaoMaxima").toFloat();
        }
    }

    caixaVazia();
    aluno.setValue("PontosResposta", s.PontosResposta);
}

QString Correcao::VerificaConteudo(const QString& OpcaoCerta)
{
    const int p = int(OpcaoCerta.indexOf(gaptext::NameMarker));
    if (p < 0)
        return OpcaoCerta;
    return OpcaoCerta.left(p) + gaptext::properCase(app_.geral.strNomeAluno) +
           OpcaoCerta.mid(p + gaptext::NameMarker.size());
}

// The student's answer row, made from the lesson's on first need.
db::Recordset& Correcao::gravaNiveisAluno(const QString& gabarito)
{
    ModBD& bd = app_.bd;
    const QVariant licao = bd.rsRespostas->value("CodLicao");
    seek(*bd.rsLicoes, "PrimaryKey", {licao});
    db::Recordset& licaoAluno = *bd.rsLicoesAluno;
    seek(licaoAluno, "PrimaryKey", {licao});
    if (licaoAluno.NoMatch()) {
        licaoAluno.AddNew();
        copia(licaoAluno, *bd.rsLicoes, {"CodLicao", "TituloLicao"});
        licaoAluno.Update();
    }
    GravaSecaoAluno();
    GravaQuestaoAluno();
    GravaBlocoAluno();
    GravaExercicioAluno();
    GravaRespostaAluno(gabarito);

    db::Recordset& aluno = *bd.rsRespostasAluno;
    // A new row stays open for adding: it is written once, with all its fields, by the writer's
    // update. A row GravaRespostaAluno found under this key is current already.
    if (!blnRespostaExistente)
        return aluno;
    if (const QVariantList k = chave(*bd.rsRespostas, 7); !aluno.onRow() || chave(aluno, 7) != k)
        seek(aluno, "PrimaryKey", k);
    if (aluno.NoMatch())
        raise(3021, QStringLiteral("the student's answer row was not written"));
    aluno.Edit();
    return aluno;
}

void Correcao::GravaRespostaAluno(const QString& gabarito)
{
    ModBD& bd = app_.bd;
    db::Recordset& aluno = *bd.rsRespostasAluno;
    aluno.setIndex(QStringLiteral("PrimaryKey"));
    const bool livre = bd.rsExercicios->boolValue("IndicaLivre") || bd.rsQuestoes->boolValue("IndicaLivre");
    const bool teste = secaoTeste(bd.rsSecoes->text("TipoSecao"));
    // A typed answer is the one the typed-answer corrector noted from its box. A gap text is
    // corrected by itself, never by that corrector, and leaves rsRespostas on its own answer.
    // The close of a test records answers of other screens, with no control of theirs.
    QVariantList k;
    if (!livre && !teste && get(atual(), "ModoCorrecao").toString() == "EL" &&
        get(atual(), "Name").toString() != "Tracejado") {
        k = {intCodLicaoNM, intCodSecaoNM, strTipoSecaoNM, intCodQuestaoNM, intCodBlocoNM, intCodExercicioNM,
             intCodRespostaNM};
        seek(*bd.rsRespostas, "PrimaryKey", k);
    } else {
        k = chave(*bd.rsRespostas, 7);
    }
    aluno.Seek("=", k);
    blnRespostaExistente = !aluno.NoMatch();
    if (blnRespostaExistente)
        return;

    const db::Recordset& resp = *bd.rsRespostas;
    aluno.AddNew();
    copia(aluno, resp, kChave.mid(0, 7));
    aluno.setValue("Gabarito", gabarito);
    copia(aluno, resp, {"Mascara", "InicioFrase"});
}

// The answer's print links for the column this try fills, each with its print object.
void Correcao::GravaImpressaoResposta()
{
    ModBD& bd = app_.bd;
    QString sql = QStringLiteral("SELECT * FROM RespostasFornecemImpressao WHERE ") + kOndeResposta;
    QVariantList parametros = chave(*bd.rsRespostas, 7);
    if (bd.rsRespostasAluno->value("ConteudoResposta2").isNull()) {
        sql += QStringLiteral(" AND CampoRelacao IN (?, ?, ?, ?)");
        parametros << "ConteudoResposta1" << "NAOTEM" << "CodResposta" << "ConteudoLivre";
    } else {
        sql += QStringLiteral(" AND CampoRelacao = ?");
        parametros << "ConteudoResposta2";
    }
    auto links = bd.dbLivro->OpenDynaset(sql, parametros);
    db::Recordset& aluno = *bd.rsRespostasFornecemImpressaoAluno;
    paraCada(*links, [&] {
        seek(aluno, "PrimaryKey", chave(*links, 7) + valores(*links, kObjetoImpressao));
        if (!aluno.NoMatch())
            return;
        aluno.AddNew();
        copia(aluno, *links, kLinkResposta);
        aluno.Update();
        host_.GravarObjetosImp(qint16(links->intValue("CodPagina")), links->text("NomeObjeto"),
                               qint16(links->intValue("IndiceObjeto")));
    });
}

// ---- The student's content rows ---------------------------------------------------------------

void Correcao::GravaSecaoAluno()
{
    ModBD& bd = app_.bd;
    const QVariantList k = chave(*bd.rsRespostas, 3);
    db::Recordset& aluno = *bd.rsSecoesAluno;
    seek(aluno, "PrimaryKey", k);
    if (aluno.NoMatch()) {
        seek(*bd.rsSecoes, "PrimaryKey", k);
        aluno.AddNew();
        copia(aluno, *bd.rsSecoes,
              {"CodLicao", "CodSecao", "TipoSecao", "NomeSecao", "MaxPontosSecao", "Mascara", "Tabela"});
        aluno.setValue("MaxPontosSecao", VerificaPontosSecao());
        aluno.Update();
        seek(aluno, "PrimaryKey", k); // the row added becomes current
    }

    // The section's print links, up to the first one the student already has.
    const QVariantList secao = chave(*bd.rsSecoes, 3);
    db::Recordset& links = *bd.rsSecoesFornecemImpressao;
    seek(links, "Index1", secao);
    if (links.NoMatch())
        return;
    db::Recordset& linksAluno = *bd.rsSecoesFornecemImpressaoAluno;
    for (; !links.Eof() && chave(links, 3) == secao; links.MoveNext()) {
        const QStringList colunas = kChave.mid(0, 3) + kObjetoImpressao;
        seek(linksAluno, "PrimaryKey", valores(links, colunas));
        if (!linksAluno.NoMatch())
            return;
        linksAluno.AddNew();
        copia(linksAluno, links, colunas);
        linksAluno.Update();
        host_.GravarObjetosImp(qint16(links.intValue("CodPagina")), links.text("NomeObjeto"),
                               qint16(links.intValue("IndiceObjeto")));
    }
}

namespace {

// A new student row of a level below the section, and its first print link: the lesson row
// with the same key is copied, then the first lesson link of the level.
bool criaNivel(db::Recordset& aluno, db::Recordset& licao, db::Recordset& links, db::Recordset& linksAluno,
               const QVariantList& k, const QStringList& colunas, const std::function<void(db::Recordset&)>& extra,
               const std::function<void(const db::Recordset&)>& objetoImp)
{
    seek(aluno, "PrimaryKey", k);
    if (!aluno.NoMatch())
        return false;
    seek(licao, "PrimaryKey", k);
    aluno.AddNew();
    copia(aluno, licao, colunas);
    if (extra)
        extra(aluno);
    aluno.Update();

    seek(links, "Index1", k);
    if (links.NoMatch())
        return true;
    linksAluno.AddNew();
    copia(linksAluno, links, kLinkResposta);
    linksAluno.Update();
    objetoImp(links);
    return true;
}

} // namespace

void Correcao::GravaQuestaoAluno()
{
    ModBD& bd = app_.bd;
    criaNivel(*bd.rsQuestoesAluno, *bd.rsQuestoes, *bd.rsQuestoesFornecemImpressao,
              *bd.rsQuestoesFornecemImpressaoAluno, chave(*bd.rsRespostas, 4),
              kChave.mid(0, 4) + QStringList{"TipoQuestao", "IndicaLivre", "Mascara"}, {},
              [this](const db::Recordset& l) {
                  host_.GravarObjetosImp(qint16(l.intValue("CodPagina")), l.text("NomeObjeto"),
                                         qint16(l.intValue("IndiceObjeto")));
              });
}

void Correcao::GravaBlocoAluno()
{
    ModBD& bd = app_.bd;
    criaNivel(*bd.rsBlocosAluno, *bd.rsBlocos, *bd.rsBlocosFornecemImpressao, *bd.rsBlocosFornecemImpressaoAluno,
              chave(*bd.rsRespostas, 5), kChave.mid(0, 5) + QStringList{"TipoBloco", "Mascara"}, {},
              [this](const db::Recordset& l) {
                  host_.GravarObjetosImp(qint16(l.intValue("CodPagina")), l.text("NomeObjeto"),
                                         qint16(l.intValue("IndiceObjeto")));
              });
}

void Correcao::GravaExercicioAluno()
{
    ModBD& bd = app_.bd;
    const QString modo = modoAtual();
    // Matching, ordering and true/false screens are corrected as a whole.
    const bool corrigido = modo == "AC" || modo == "OR" || modo == "TF";
    db::Recordset& aluno = *bd.rsExerciciosAluno;
    const bool novo = criaNivel(
        aluno, *bd.rsExercicios, *bd.rsExerciciosFornecemImpressao, *bd.rsExerciciosFornecemImpressaoAluno,
        chave(*bd.rsRespostas, 6), kChave.mid(0, 6) + QStringList{"IndicaLivre", "Mascara", "IndicaExemplo"},
        [corrigido](db::Recordset& rs) {
            if (corrigido)
                rs.setValue("Corrigido", true);
        },
        [this](const db::Recordset& l) {
            host_.GravarObjetosImp(qint16(l.intValue("CodPagina")), l.text("NomeObjeto"),
                                   qint16(l.intValue("IndiceObjeto")));
        });
    if (!novo && corrigido) {
        aluno.Edit();
        aluno.setValue("Corrigido", true);
        aluno.Update();
    }
}

qint16 Correcao::VerificaPontosSecao()
{
    const db::Recordset& secao = *app_.bd.rsSecoes;
    if (const int maximo = secao.intValue("MaxPontosSecao"); maximo != 0)
        return qint16(maximo);
    if (!secao.boolValue("Tabela"))
        return 0;
    // The gradable answers: those of exercises and questions that are not free (an empty
    // IndicaLivre counts as free).
    auto n = app_.bd.dbLivro->OpenDynaset(
        QStringLiteral("SELECT COUNT(*) AS N FROM Respostas AS r "
                       "JOIN Exercicios AS e ON e.CodLicao = r.CodLicao AND e.CodSecao = r.CodSecao AND "
                       "e.TipoSecao = r.TipoSecao AND e.CodQuestao = r.CodQuestao AND e.CodBloco = r.CodBloco AND "
                       "e.CodExercicio = r.CodExercicio "
                       "JOIN Questoes AS q ON q.CodLicao = r.CodLicao AND q.CodSecao = r.CodSecao AND "
                       "q.TipoSecao = r.TipoSecao AND q.CodQuestao = r.CodQuestao "
                       "WHERE r.CodLicao = ? AND r.CodSecao = ? AND r.TipoSecao = ? AND e.IndicaLivre = 0 AND "
                       "q.IndicaLivre = 0"),
        chave(secao, 3));
    return qint16(n->intValue("N"));
}

// ---- The options of the answer ------------------------------------------------------------------

// A student option row copied from a lesson option, with the text to keep. An option the
// student already holds under its key is not added twice: its text may differ from the
// lesson's (a gap keeps what the student wrote), and the key is unique.
void Correcao::novaOpcaoAluno(const db::Recordset& licao, const QString& conteudo)
{
    db::Recordset& aluno = *app_.bd.rsOpcoesAluno;
    seek(aluno, "PrimaryKey", chave(licao, 8));
    if (!aluno.NoMatch())
        return;
    aluno.AddNew();
    copia(aluno, licao, kChave);
    aluno.setValue("ConteudoOpcao", conteudo);
    copia(aluno, licao, {"StatusOpcao", "Caminho", "Mascara", "AudioOpcao"});
    aluno.Update();
}

// The option's print links the student does not have yet, each with its print object.
void Correcao::copiaImpressaoOpcao(const QVariantList& resposta, const QVariant& codOpcao)
{
    ModBD& bd = app_.bd;
    auto links = bd.dbLivro->OpenDynaset(
        QStringLiteral("SELECT * FROM OpcoesFornecemImpressao WHERE ") + kOndeResposta + QStringLiteral(" AND CodOpcao = ?"),
        mais(resposta, codOpcao));
    db::Recordset& licao = *bd.rsOpcoesFornecemImpressao;
    db::Recordset& aluno = *bd.rsOpcoesFornecemImpressaoAluno;
    paraCada(*links, [&] {
        const QVariantList k = chaveLinkOpcao(*links);
        seek(licao, "Index1", k);
        seek(aluno, "Index2", k);
        if (licao.NoMatch() || !aluno.NoMatch())
            return;
        aluno.AddNew();
        copia(aluno, licao, kLinkOpcao);
        aluno.Update();
        host_.GravarObjetosImp(qint16(links->intValue("CodPagina")), links->text("NomeObjeto"),
                               qint16(links->intValue("IndiceObjeto")));
    });
}

void Correcao::GravaOpcaoEscolhida(qint16 CodOpcao)
{
    ModBD& bd = app_.bd;
    const QVariantList resposta = chave(*bd.rsRespostas, 7);
    db::Recordset& opc = *bd.rsOpcoes;
    seek(opc, "PrimaryKey", mais(resposta, CodOpcao));
    if (!opc.NoMatch()) {
        auto gravadas = opcoesDaResposta(*bd.dbAluno, resposta, false);
        const QString texto = semQuebras(VerificaConteudo(opc.text("ConteudoOpcao")));
        if (host_.NoMatch(*gravadas, QStringLiteral("ConteudoOpcao"), texto, false) != 0) {
            // A gap keeps the text the student wrote, line breaks and all.
            QWidget* item = atual();
            QString conteudo = texto;
            if (get(item, "Name").toString() == "Tracejado")
                conteudo = get(item, "NameFlag").toBool() ? VerificaConteudo(opc.text("ConteudoOpcao"))
                                                          : get(item, "RightAnsw").toString();
            novaOpcaoAluno(opc, conteudo);
        }
    }
    copiaImpressaoOpcao(resposta, CodOpcao);
}

void Correcao::GravaOpcaoDigitada(const QString& pstrTextoOpcao)
{
    ModBD& bd = app_.bd;
    const QVariantList resposta = chave(*bd.rsRespostas, 7);
    seek(*bd.rsSecoesAluno, "PrimaryKey", resposta.mid(0, 3));

    // The student's text, when it is one of the lesson's options of the answer.
    if (!pstrTextoOpcao.isEmpty() && (!blnRespostaExistente || !bd.rsRespostasAluno->NoMatch())) {
        const QString procurado = semQuebras(pstrTextoOpcao);
        auto licao = opcoesDaResposta(*bd.dbLivro, resposta, false);
        if (host_.NoMatch(*licao, QStringLiteral("ConteudoOpcao"), procurado, false) != -1) {
            auto gravadas = opcoesDaResposta(*bd.dbAluno, resposta, false);
            if (host_.NoMatch(*gravadas, QStringLiteral("ConteudoOpcao"), procurado, false) != 0)
                novaOpcaoAluno(*licao, semQuebras(VerificaConteudo(licao->text("ConteudoOpcao"))));
            copiaImpressaoOpcao(resposta, licao->value("CodOpcao"));
        }
    }

    GravaImpressaoResposta();

    if (bd.rsExercicios->boolValue("IndicaLivre") || bd.rsQuestoes->boolValue("IndicaLivre"))
        return;

    // The key: the answer's first right option; a typed gap's key is its right option
    // numbered 1, looked for among the answer's right options only.
    db::Recordset& opc = *bd.rsOpcoes;
    seek(opc, "Index2", mais(resposta, true));
    bool achou = !opc.NoMatch();
    const bool lacuna = get(atual(), "ModoCorrecao").toString() == "EL" && bd.rsObjetos &&
                        temLinha(*bd.rsObjetos) && bd.rsObjetos->text("NomeObjeto") == "Tracejado";
    if (achou && lacuna) {
        while (achou && opc.intValue("CodOpcao") != 1) {
            opc.MoveNext();
            achou = !opc.Eof() && chave(opc, 7) == resposta && opc.boolValue("StatusOpcao");
        }
    }
    if (!achou)
        return;

    auto gravadas = opcoesDaResposta(*bd.dbAluno, resposta, false);
    const QString gabarito = semQuebras(VerificaConteudo(opc.text("ConteudoOpcao")));
    if (host_.NoMatch(*gravadas, QStringLiteral("ConteudoOpcao"), gabarito, false) != 0) {
        // A closed section (an empty Fechado counts as closed) keeps the name placeholder.
        const QVariant fechado = bd.rsSecoesAluno->value("Fechado");
        const bool aberta = !fechado.isNull() && !fechado.toBool();
        novaOpcaoAluno(opc, aberta ? gabarito : semQuebras(opc.text("ConteudoOpcao")));
    }
    copiaImpressaoOpcao(resposta, opc.value("CodOpcao"));
}

// ---- Replacing the recorded key -----------------------------------------------------------------

void Correcao::TrocaOpcaoGravada(const QString& pstrNovoGabarito)
{
    ModBD& bd = app_.bd;
    db::Recordset& aluno = *bd.rsRespostasAluno;
    QWidget* item = atual();
    const QString nome = get(item, "Name").toString();
    if (nome == "ConteudoResposta") {
        aluno.setValue("Gabarito", pstrNovoGabarito);
    } else if (nome == "Tracejado") {
        st().PontosResposta = get(item, "PontuacaoMaxima").toFloat();
        aluno.setValue("Gabarito", trimBlanks(pstrNovoGabarito));
    }

    const QVariantList resposta = chave(*bd.rsRespostas, 7);
    auto certas = opcoesDaResposta(*bd.dbLivro, resposta, true);
    db::Recordset& opcoes = *bd.rsOpcoesAluno;
    db::Recordset& paginas = *bd.rsPaginasAluno;
    auto apagaPaginaSemUso = [&](const QVariant& pagina) {
        seek(paginas, "PrimaryKey", {pagina});
        if (!paginas.NoMatch() && DeletePage(paginas.value("CodPagina")))
            paginas.Delete();
    };

    seek(opcoes, "Index1", mais(resposta, true));
    if (!opcoes.NoMatch()) {
        if (semQuebras(pstrNovoGabarito) == opcoes.text("ConteudoOpcao"))
            return;
        // The recorded key's first print link goes, with its print object and, once nothing
        // refers to it, its page.
        db::Recordset& links = *bd.rsOpcoesFornecemImpressaoAluno;
        const QVariantList opcao = chave(opcoes, 8);
        seek(links, "Index1", opcao);
        if (!links.NoMatch()) {
            const QVariantList objeto = valores(links, kObjetoImpressao);
            while (!links.Eof() && chave(links, 8) == opcao && valores(links, kObjetoImpressao) == objeto) {
                db::Recordset& objetos = *bd.rsObjetosImpressaoAluno;
                seek(objetos, "PrimaryKey", objeto);
                const bool tinhaObjeto = !objetos.NoMatch();
                if (tinhaObjeto)
                    objetos.Delete();
                links.Delete();
                if (tinhaObjeto)
                    apagaPaginaSemUso(objeto.first());
                links.MoveNext();
            }
        }
    }
    // The page of the last lesson link sought, when that cursor stands on one.
    if (const db::Recordset& ultimo = *bd.rsOpcoesFornecemImpressao; temLinha(ultimo))
        apagaPaginaSemUso(ultimo.value("CodPagina"));

    seek(opcoes, "Index1", mais(resposta, true));
    if (!opcoes.NoMatch())
        opcoes.Delete();

    if (host_.NoMatch(*certas, QStringLiteral("ConteudoOpcao"), pstrNovoGabarito, false) == -1)
        return;
    novaOpcaoAluno(*certas, semQuebras(certas->text("ConteudoOpcao")));
    copiaImpressaoOpcao(resposta, certas->value("CodOpcao"));
}

bool Correcao::DeletePage(const QVariant& CPagina)
{
    db::Database& aluno = *app_.bd.dbAluno;
    auto opcoes =
        aluno.OpenDynaset(QStringLiteral("SELECT * FROM OpcoesFornecemImpressao WHERE CodPagina = ?"), {CPagina});
    auto respostas =
        aluno.OpenDynaset(QStringLiteral("SELECT * FROM RespostasFornecemImpressao WHERE CodPagina = ?"), {CPagina});
    return opcoes->RecordCount() == 0 && respostas->RecordCount() == 0;
}

// ---- The right option into a follow-up gap ------------------------------------------------------

void Correcao::EscreveOpcaoCorreta(const QString& nomeObjeto, int indiceObjeto)
{
    EstadoCorrecao& s = st();
    ModBD& bd = app_.bd;
    s.Action.clear();
    const QString modo = get(atual(), "ModoCorrecao").toString();
    const QString texto = bd.rsOpcoes->text("ConteudoOpcao");
    if (modo == "MC" || modo == "MS") {
        const db::Recordset& r = *bd.rsRespostas;
        host_.CutOption(qint16(r.intValue("CodLicao")), qint16(r.intValue("CodSecao")), r.text("TipoSecao"),
                        qint16(r.intValue("CodQuestao")), qint16(r.intValue("CodBloco")),
                        qint16(r.intValue("CodExercicio")), qint16(r.intValue("CodResposta")), texto);
        return;
    }

    ObtemObjetoTela(nomeObjeto);
    QPointer<QWidget> caixa = element(nomeObjeto, indiceObjeto);
    if (!caixa)
        raise(91, QStringLiteral("no answer object %1(%2)").arg(nomeObjeto).arg(indiceObjeto));
    set(caixa, "MaxLength", int(texto.size()));
    set(caixa, "ForeColor", kVerde);
    host_.DoEvents();
    if (!caixa)
        return; // the screen went away meanwhile
    set(caixa, "Text", inicioFrase(texto, get(caixa, "InicioFrase").toBool()));

    // The word used leaves the bank.
    if (modo == "BP") {
        const QString DD = QStringLiteral("DragDropOrigem");
        for (int i = 1; i <= ubound(DD); ++i)
            if (QWidget* palavra = element(DD, i); palavra && get(palavra, "Texto").toString() == texto) {
                set(palavra, "Visible", false);
                break;
            }
    }
    set(caixa, "BackColor", kBranco);
    callMember(caixa, QStringLiteral("ZOrder"), {0});
}

} // namespace pel
