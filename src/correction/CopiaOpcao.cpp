// The copy of a choice's right option into its follow-up boxes: after the last wrong try the
// boxes linked to the answer open and the student is asked (message 202) to copy the right
// option there; the next check compares the copy with the option and scores a right copy 30 %
// of the answer's points, recorded as copied and partly right.
#include "correction/Correcao.h"

#include "core/App.h"
#include "core/ModMsg.h"
#include "correction/CorrecaoComum.h"
#include "correction/CorrecaoHost.h"
#include "correction/RespostaParticionada.h"
#include "database/Database.h"
#include "items/ControlArray.h"

#include <QDebug>
#include <QWidget>

namespace pel {

using namespace corr;

namespace {

// Serves as the loop condition when the links of one answer are walked: the walk ends at the first
// row with another key. Eof is tested first, so no key is read once the cursor stands past the
// last row.
bool mesmaResposta(const db::Recordset& rs, const Chave& k) { return !rs.Eof() && Chave::of(rs) == k; }

// The object row of a link on the screen; at its end when there is none.
std::unique_ptr<db::Recordset> objetoDoLink(db::Database& livro, int tela, const db::Recordset& link)
{
    return livro.OpenDynaset(
        QStringLiteral("SELECT * FROM Objetos WHERE CodTela = ? AND NomeObjeto = ? AND IndiceObjeto = ?"),
        {tela, link.text("NomeObjeto"), link.intValue("IndiceObjeto")});
}

// Both ends at once mean that there are no rows; Eof alone would also hold after a walk past the
// last row.
bool vazia(const db::Recordset& rs) { return rs.Eof() && rs.Bof(); }

// The right option of the answer made current; its text, empty when the answer has none.
QString posicionaCerta(db::Recordset& opcoes, const Chave& k)
{
    // Index2 is sought with the answer key followed by true. The cursor of opcoes stays on the row
    // found, and callers depend on that: VerificaCopiaOpcao tests NoMatch and reads the row after
    // this call.
    QVariantList chave = k.resposta();
    chave << true;
    seek(opcoes, "Index2", chave);
    return opcoes.NoMatch() ? QString() : opcoes.text("ConteudoOpcao");
}

} // namespace

// The query does not filter on the right option, so wrong options take part in the figure too.
// PedeCopiaOpcao gets it through VerificaObjetosResposta and uses it as the MaxLength of the
// boxes.
qint16 Correcao::VerificaOpcoes(qint16 pintCodLicao, qint16 pintCodSecao, const QString& pstrTipoSecao,
                                qint16 pintCodQuestao, qint16 pintCodBloco, qint16 pintCodExercicio,
                                qint16 pintCodResposta, const QString& strQuebra)
{
    auto opcoes = app_.bd.dbLivro->OpenDynaset(
        QStringLiteral("SELECT ConteudoOpcao FROM Opcoes WHERE CodLicao = ? AND CodSecao = ? AND TipoSecao = ? AND "
                       "CodQuestao = ? AND CodBloco = ? AND CodExercicio = ? AND CodResposta = ?"),
        {pintCodLicao, pintCodSecao, pstrTipoSecao, pintCodQuestao, pintCodBloco, pintCodExercicio, pintCodResposta});
    QStringList textos;
    for (; !opcoes->Eof(); opcoes->MoveNext())
        textos << opcoes->text("ConteudoOpcao");
    return qint16(particao::maiorTrecho(textos, strQuebra));
}

bool Correcao::TemVariosObjetos(const db::Recordset& opcao)
{
    auto links = app_.bd.dbLivro->OpenDynaset(
        QStringLiteral("SELECT * FROM RespostasPreenchemObjetos WHERE CodLicao = ? AND CodSecao = ? AND "
                       "TipoSecao = ? AND CodQuestao = ? AND CodBloco = ? AND CodExercicio = ? AND CodResposta = ?"),
        Chave::of(opcao).resposta());
    if (vazia(*links))
        return false;
    links->MoveLast();
    return links->RecordCount() > 1;
}

// Finds the text that separates the first two parts of the option and passes it to VerificaOpcoes.
// With the option "porta e chave", a first box of MaxLen 5 and a second with Start 9, depois
// becomes 6 and the separator is the 3 characters from position 6, " e ". With fewer than two
// usable boxes it stays empty. The caller must have placed rsRespostas on the answer and rsOpcoes
// on the option.
qint16 Correcao::VerificaObjetosResposta()
{
    ModBD& bd = app_.bd;
    const Chave k = Chave::of(*bd.rsRespostas);
    db::Recordset& rpo = *bd.rsRespostasPreenchemObjetos;
    seek(rpo, "Index3", k.resposta());
    if (rpo.NoMatch())
        return 0;
    const QString opcao = temLinha(*bd.rsOpcoes) ? bd.rsOpcoes->text("ConteudoOpcao") : QString();
    QString separador;
    int depois = 0; // the position after the first stretch
    for (; mesmaResposta(rpo, k); rpo.MoveNext()) {
        auto objeto = objetoDoLink(*bd.dbLivro, bd.intTelaAtual, rpo);
        // A box missing from this screen, or with a zero Start or MaxLen, marks no part of the
        // option and is passed over.
        if (vazia(*objeto) || objeto->intValue("Start") == 0 || objeto->intValue("MaxLen") == 0)
            continue;
        if (depois == 0) {
            depois = objeto->intValue("MaxLen") + 1;
            continue;
        }
        // Positions count from 1 while mid counts from 0, hence the minus one. The floor of 0
        // matters when the boxes overlap: a length of -1 would make mid take the rest of the text.
        separador = opcao.mid(depois - 1, std::max(0, objeto->intValue("Start") - depois));
        break;
    }
    // Without a current option the key of the answer stands in, so the options can still be
    // queried.
    const Chave o = temLinha(*bd.rsOpcoes) ? Chave::of(*bd.rsOpcoes) : k;
    return VerificaOpcoes(o.L, o.S, o.T, o.Q, o.B, o.E, o.R, separador);
}

// Makes one follow-up box the current control and opens it for typing, with the right option kept
// in its Tag. The current array and index change even when the box does not exist, so a caller
// that needs the old ones must save them first.
void Correcao::AbreProximaLacuna(const QString& nome, int indice, const QString& texto)
{
    EstadoCorrecao& s = st();
    ObtemObjetoTela(nome);
    s.intIndiceObjeto = indice;
    QWidget* caixa = element(nome, indice);
    if (!caixa)
        return;
    set(caixa, "ModoOperacao", 2);
    // The flag is set once by PedeCopiaOpcao and falls at the first box that exists, so one box
    // gets the colour and this focus however many are opened.
    if (blnPrimLacuna) {
        set(caixa, "BackColor", 0xC0FFC0u);
        call(caixa, "SetFocus");
        blnPrimLacuna = false;
    }
    set(caixa, "Tag", texto);
    if (app_.geral.strIdiomaLivro == u"ESP") {
        host_.setToolbarButtonEnabled(22, true);
        host_.setToolbarButtonEnabled(21, true);
    }
    // With several boxes this point is reached once per box; while the message is open it is not
    // asked for again.
    if (!app_.mensagem.blnMensagemAberta)
        host_.MostraMensagem(TextoMensagem(app_, 202, CatalogoSistema), 1, 10, CatalogoSistema, false);
    if (app_.geral.strFormAtivo != u"FrmExercicios")
        return;
    caixa = element(nome, indice); // the box may have gone while the message was shown
    if (caixa && get(caixa, "ModoCorrecao").toString() != "MS" && get(caixa, "Enabled").toBool()
        && !get(caixa, "Locked").toBool()) {
        set(caixa, "Overwrite", true);
        call(caixa, "SetFocos");
    }
}

// The last wrong try of a choice whose answer has follow-up boxes: the options closed, the
// boxes opened for the copy of the right option.
void Correcao::PedeCopiaOpcao()
{
    EstadoCorrecao& s = st();
    ModBD& bd = app_.bd;
    const QString CR = QStringLiteral("ConteudoResposta");
    db::Recordset& rpo = *bd.rsRespostasPreenchemObjetos;
    // The key comes from the link row, so the caller must have left this recordset on a link of
    // the answer, as CorrigeMultiplaEscolha does before it takes this branch.
    const Chave k = Chave::of(rpo);
    // Kept because AbreProximaLacuna overwrites the current index with that of the box.
    const int escolhida = s.intIndiceObjeto;
    QWidget* opcaoEscolhida = element(QStringLiteral("MultiplaEscolha"), escolhida);

    const QString certa = posicionaCerta(*bd.rsOpcoes, k);
    host_.ColocaPercent(s.sngPontosCorretos, 0);
    s.PontosResposta = 0;
    WriteDatabase(QStringLiteral("Wrong"), certa, false, false, false);

    // The link and the option are sought again after the write, since the recordsets are shared
    // and the next lines need both rows.
    seek(rpo, "Index3", k.resposta());
    posicionaCerta(*bd.rsOpcoes, k);
    host_.DisableType(rpo.text("NomeObjeto"), rpo.intValue("IndiceObjeto"), escolhida);
    if (opcaoEscolhida)
        set(opcaoEscolhida, "ResultadoCorrecao", 2);
    TocaSomCorrecao(false);

    // VerificaObjetosResposta takes its key from rsRespostas and its text from rsOpcoes, so both
    // are positioned just before it.
    seek(*bd.rsRespostas, "PrimaryKey", k.resposta());
    posicionaCerta(*bd.rsOpcoes, k);
    const qint16 tamanho = VerificaObjetosResposta();

    const bool umaChance = secaoUmaChance(bd.rsSecoes->text("TipoSecao"));
    QList<std::pair<QString, int>> caixas;
    // VerificaObjetosResposta has moved this cursor along the links, so it goes back to the first
    // one. The links are then copied to a list, and opening the boxes no longer depends on where
    // the shared cursor stands.
    seek(rpo, "Index3", k.resposta());
    for (; mesmaResposta(rpo, k); rpo.MoveNext())
        caixas << std::pair{rpo.text("NomeObjeto"), rpo.intValue("IndiceObjeto")};
    blnPrimLacuna = true;
    int ultima = 0;
    for (const auto& [nome, indice] : caixas) {
        auto objeto = bd.dbLivro->OpenDynaset(
            QStringLiteral("SELECT * FROM Objetos WHERE CodTela = ? AND NomeObjeto = ? AND IndiceObjeto = ?"),
            {bd.intTelaAtual, nome, indice});
        QWidget* caixa = nullptr;
        if (!vazia(*objeto)) {
            caixa = element(CR, objeto->intValue("IndiceObjeto"));
            if (caixa)
                set(caixa, "MaxLength", tamanho);
        } else {
            qWarning().noquote() << "PedeCopiaOpcao: box" << nome << indice << "is not on screen" << bd.intTelaAtual;
        }
        s.blnCopiaMS = true;
        // In a one-try section the box is just enabled, with no message and no request to copy,
        // and its index is kept for the check below. In other sections the copy waits for the
        // student's next check.
        if (umaChance) {
            ultima = indice;
            if (caixa)
                set(caixa, "Enabled", true);
        } else {
            if (caixa)
                set(caixa, "CopiaResposta", true);
            AbreProximaLacuna(nome, indice, certa);
        }
    }
    host_.BotoesNavegacao(true);
    // An index of 0 means that no link was found, and then there is nothing to check.
    if (umaChance && ultima != 0) {
        // One try: the copy is checked at once, on what the box holds.
        ObtemObjetoTela(CR);
        s.intIndiceObjeto = ultima;
        VerificaCopiaOpcao();
        ObtemObjetoTela(QStringLiteral("MultiplaEscolha"));
        s.intIndiceObjeto = escolhida;
    }
}

// The check of the copy: the current control is a follow-up box of the answer.
void Correcao::VerificaCopiaOpcao()
{
    EstadoCorrecao& s = st();
    ModBD& bd = app_.bd;
    descarregaMensagem();
    QWidget* caixa = atual();
    // The key is read from the box and not from a recordset, so the check works both right after
    // PedeCopiaOpcao and on a later click.
    const Chave k = Chave::of(caixa);
    seek(*bd.rsRespostas, "PrimaryKey", k.resposta());
    s.blnFimEL = false;
    s.Aborted = false;
    host_.setModoEscritaVisible(false);
    host_.setToolbarButtonEnabled(17, false);

    const QString certa = posicionaCerta(*bd.rsOpcoes, k);
    if (bd.rsOpcoes->NoMatch())
        qWarning().noquote() << "VerificaCopiaOpcao: the answer" << k.Q << k.E << k.R << "has no right option";
    // The copy is pieced together from several boxes only when the answer has more than one link
    // and the option's text is partitioned; otherwise the text of the current box is the whole
    // copy.
    const bool particionada = !bd.rsOpcoes->NoMatch() && TemVariosObjetos(*bd.rsOpcoes) && particao::ehParticionada(certa);
    const QString copia = particionada ? host_.MontaRespParticionada(k.L, k.S, k.T, k.Q, k.B, k.E, k.R, certa)
                                       : get(caixa, "Text").toString();
    // The comparison is exact, capitals and spaces included. An empty right option matches
    // nothing, so an empty box earns no points when the answer has no right option.
    const bool certo = !certa.isEmpty() && copia == certa;

    db::Recordset& respAluno = *bd.rsRespostasAluno;
    seek(respAluno, "PrimaryKey", k.resposta());
    const bool temAluno = !respAluno.NoMatch();
    if (certo) {
        // With MaxPontosResposta 10 the copy adds 3 points to the screen's total.
        s.PontosResposta = float(bd.rsRespostas->doubleValue("MaxPontosResposta")) * 0.3f;
        s.sngPontosCorretos += s.PontosResposta;
        host_.ColocaPercent(s.sngPontosCorretos, 30);
        if (temAluno) {
            respAluno.Edit();
            respAluno.setValue("Copiou", true);
            respAluno.setValue("PontosResposta", s.PontosResposta);
            respAluno.setValue("AcertoParcial", true);
            respAluno.Update();
        }
        TocaSomCorrecao(true);
    } else {
        s.Aborted = true;
        marcaExercicioCorrigido(k);
        if (temAluno) {
            respAluno.Edit();
            // A box with nothing but blanks counts as not typed in: Copiou becomes false, and a
            // partitioned answer then records the right option in place of the copy.
            const bool digitou = !get(caixa, "Text").toString().trimmed().isEmpty();
            if (particionada) {
                respAluno.setValue("ConteudoResposta1", digitou ? copia : certa);
                respAluno.setValue("Copiou", digitou);
                respAluno.setValue("PontosResposta", 0);
            } else {
                respAluno.setValue("Copiou", digitou);
            }
            respAluno.Update();
        }
        TocaSomCorrecao(false);
    }
    if (!particionada)
        if (QWidget* c = atual())
            set(c, "CopiaResposta", false);

    intNumChances += 1;
    host_.CutOption(k.L, k.S, k.T, k.Q, k.B, k.E, k.R, certa);
    const QString ME = QStringLiteral("MultiplaEscolha");
    // Options not tagged "C" or "Som" become available again.
    for (int i = 1; i <= ubound(ME); ++i)
        if (QWidget* o = element(ME, i)) {
            const QString tag = get(o, "Tag").toString();
            if (tag != "C" && tag != "Som") {
                set(o, "Corrigido", false);
                host_.setNumberLabelEnabled(i, true);
            }
        }
    // The tag is set after the loop above, so that fimMultiplaEscolha closes this option and
    // leaves the untagged ones open. The walk stops at the first option with the right text.
    db::Recordset& ope = *bd.rsOpcoesPreenchemObjetos;
    seek(ope, "Index3", k.resposta());
    for (; !ope.NoMatch() && mesmaResposta(ope, k); ope.MoveNext())
        if (QWidget* o = element(ME, ope.intValue("IndiceObjeto")); o && get(o, "Texto").toString() == certa) {
            call(o, "CheckNull");
            set(o, "Tag", QStringLiteral("C"));
            break;
        }
    // Zero tells fimMultiplaEscolha that the question is finished; with any other value it would
    // skip its closing steps.
    intNumChances = 0;
}

} // namespace pel
