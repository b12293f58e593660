// The eraser's own state and the deletion of an answer's rows from the student database.
#include "player/Borracha.h"

#include "core/ModBD.h"
#include "correction/LimpezaAluno.h"
#include "database/Database.h"
#include "items/ControlArray.h"
#include "player/LeituraJogador.h"

namespace pel {

namespace {

bool existe(db::Database& banco, const QString& tabela, const QVariantList& k)
{
    const QString sql = QStringLiteral("SELECT 1 FROM %1 WHERE %2").arg(tabela, condicaoChave(int(k.size())));
    return !banco.OpenDynaset(sql, k)->Eof();
}

} // namespace

QVariantList chaveResposta(const db::Recordset& rs, int n)
{
    QVariantList k;
    for (int i = 0; i < n; ++i)
        k << rs.value(QLatin1String(kCamposChave[i]));
    return k;
}

// The student's rows of the answer behind one control, the exercise row when its last answer
// went (not for a choice, whose exercise row stays for the next choice), the section's rows
// when its last answer went, and the print rows left printing nothing; in one transaction,
// so that a failure leaves the student's rows as they were.
void Borracha::EraseFromBDAluno(ControlArrayBase* ObjectErase, int IndexErase, int pintTelaApagar)
{
    if (!ObjectErase)
        return;
    const bool escolha = ObjectErase->name() == u"MultiplaEscolha";
    db::Recordset& link = escolha ? *bd_.rsOpcoesPreenchemObjetos : *bd_.rsRespostasPreenchemObjetos;
    const int codTela = pintTelaApagar == 0 ? bd_.intTelaAtual : pintTelaApagar;
    if (!achaLinha(link, "Index2", {codTela, ObjectErase->name(), IndexErase}))
        return;
    const QVariantList k = chaveResposta(link, 7);
    db::Database& aluno = *bd_.dbAluno;
    auto apaga = [&](const QString& tabela, int n) {
        aluno.Execute(QStringLiteral("DELETE FROM %1 WHERE %2").arg(tabela, condicaoChave(n)), k.mid(0, n));
    };
    const bool comOpcoes = escolha || blnApagaResposta();
    emTransacao(aluno, [&] {
        if (comOpcoes)
            apaga(QStringLiteral("Opcoes"), 7);
        apaga(QStringLiteral("Respostas"), 7);
        if (!escolha && !existe(aluno, QStringLiteral("Respostas"), k.mid(0, 6)))
            apaga(QStringLiteral("Exercicios"), 6);
        apagaSecaoSemRespostas(aluno, k.mid(0, 3));
        apagaImpressaoOrfa(aluno, k.mid(0, 3));
    });
    if (bd_.rsSecoes && bd_.rsSecoes->onRow())
        achaLinha(*bd_.rsSecoesAluno, "PrimaryKey", chaveResposta(*bd_.rsSecoes, 3));
}

QStringList Borracha::invariantesQuebradas() const
{
    QStringList q;
    if (blnApagaResposta())
        q << QStringLiteral("an answer's erase reads as under way with none running");
    return q;
}

} // namespace pel
