// Virtual objects: invisible clickable labels laid over a text or statement of the screen that
// carry its audio. The exercise level's come with the screen's rows; the question level's are
// made when a screen of the question is shown, wherever its statement was built.
#include "player/ObjetosVirtuais.h"

#include "base/Text.h"
#include "core/ModBD.h"
#include "player/LinhasObjetos.h"
#include "player/ObjetosTela.h"

#include <algorithm>

namespace pel {

using namespace linhas;

namespace {

// The three parameters are bound in the order screen, index, name. The screen is passed in and not
// taken from the current one, since a question's object may lie on another screen.
const QString kObjetoDaLinha = QStringLiteral(
    "SELECT NomeObjeto, IndiceObjeto, PosicaoEsquerda, PosicaoSuperior, Altura, Largura, ObjetoVirtual"
    " FROM Objetos WHERE CodTela = ? AND IndiceObjeto = ? AND NomeObjeto = ?");

} // namespace

ObjetosVirtuais::ObjetosVirtuais(ModBD& bd, ObjetosTela& objetos, Servicos servicos)
    : bd_(bd), objetos_(objetos), servicos_(std::move(servicos))
{
}

// Makes the next label and hands it to the window for its events. The audio travels in the tag,
// and the caption is emptied so that no text is drawn over the object underneath.
void ObjetosVirtuais::carregaRotuloVirtual(int esquerda, int topo, int largura, int altura, const QString& audio)
{
    // Counting up before the load gives the first label index 1 and keeps the run free of gaps,
    // which DescarregaObjetosVirtuais and the invariant check rely on.
    auto* rotulo = objetos_.ObjetoVirtual.Load(++intQtdObjetoVirtual_);
    rotulo->Move(esquerda, topo, largura, altura);
    rotulo->setCaption(QString());
    rotulo->setTag(audio);
    servicos_.ligaEventos(QStringLiteral("ObjetoVirtual"), rotulo);
    // The label must lie above the object it covers, or the clicks would go to that object.
    rotulo->raise();
    rotulo->setEnabled(true);
    rotulo->show();
}

// Goes through two link tables with one shared lambda and passes each row's name and index to
// TrataObjetoVirtual, which looks for the audio and the place. Labels are added to those already
// loaded; nothing is taken down first.
void ObjetosVirtuais::CarregaObjVirtuaisQuestao(qint16 licao, qint16 secao, const QString& tipo, qint16 questao)
{
    // The order follows the four question marks of the query below.
    const QVariantList q = {licao, secao, tipo, questao};
    // The statement and picture links, then the illustrative texts, which carry their own key.
    const auto trata = [&](const char* tabela, const QString& condicao, const QString& campoIndice) {
        // Placeholders bind values, not table names, so the table and the extra condition are
        // joined in as text; both are literals from the two calls below.
        const auto linhas = bd_.dbLivro->OpenDynaset(
            QStringLiteral("SELECT * FROM %1 WHERE CodLicao = ? AND CodSecao = ? AND TipoSecao = ? AND CodQuestao = ?")
                    .arg(QLatin1String(tabela)) +
                condicao,
            q);
        for (; !linhas->Eof(); linhas->MoveNext())
            TrataObjetoVirtual(linhas->text(QStringLiteral("NomeObjeto")), true, linhas->intValue(campoIndice));
    };
    trata("QuestoesPreenchemObjetos",
          QStringLiteral(" AND (NomeObjeto = 'EnunciadoQuestao' OR NomeObjeto = 'ImagemQuestao')"),
          QStringLiteral("IndiceObjeto"));
    // This table keeps the object's index in CodObjeto, hence the column name passed as an
    // argument.
    trata("TextoIlustQuestao", QString(), QStringLiteral("CodObjeto"));
}

// With questao false the place comes from the row rsObjetos stands on and the audio from
// rsExercicios, so both must be positioned beforehand, and indice is not read. With questao true
// the place is looked up through the link row.
void ObjetosVirtuais::TrataObjetoVirtual(const QString& nome, bool questao, int indice)
{
    ModBD& bd = bd_;
    if (!questao) {
        if (nome != u"TxtIlustrExercicio")
            return;
        db::Recordset& ex = *bd.rsExercicios;
        if (!temLinha(&ex) || trimBlanks(ex.text("AudioTextoIlustrativo")).isEmpty())
            return;
        db::Recordset& rs = *bd.rsObjetos;
        carregaRotuloVirtual(rs.intValue("PosicaoEsquerda"), rs.intValue("PosicaoSuperior"), rs.intValue("Largura"),
                             rs.intValue("Altura"), ex.text("AudioTextoIlustrativo"));
        return;
    }

    // The question's statement or illustrative text: its link row gives the screen its object
    // lies on, which need not be the screen shown.
    const QVariantList q = chave(*bd.rsQuestoes, 4);
    // The key is taken from rsQuestoes, which must therefore stand on the question wanted; name
    // and index are appended to it for the searches.
    QString audio;
    int tela = 0;
    int indiceObjeto = 0;
    if (nome == u"EnunciadoQuestao") {
        // The search works on a clone, so that the shared recordset keeps its position for other
        // code.
        const auto links = bd.rsQuestoesPreenchemObjetos->Clone();
        if (!busca(*links, "Index6", q + QVariantList{nome, indice}))
            return;
        audio = bd.rsQuestoes->text("AudioEnunciado");
        tela = links->intValue("CodTela");
        indiceObjeto = links->intValue("IndiceObjeto");
    } else if (nome == u"TxtIlustrQuestao") {
        const auto textos = bd.rsTextoIlustQuestao->Clone();
        if (!temLinhas(*textos) || !busca(*textos, "Index5", q + QVariantList{nome, indice}))
            return;
        audio = textos->text("AudioTextoIlustrativo");
        tela = textos->intValue("CodTela");
        indiceObjeto = textos->intValue("CodObjeto");
    } else {
        return;
    }
    // Audio made of blanks alone counts as none: the object gets neither a label nor a sound icon.
    if (trimBlanks(audio).isEmpty())
        return;
    const auto objeto = bd.dbLivro->OpenDynaset(kObjetoDaLinha, {tela, indiceObjeto, nome});
    if (objeto->Eof())
        return;
    // The object's own row decides: flagged as virtual, it gets a label over its rectangle;
    // otherwise the window is asked for a sound icon beside the control.
    if (objeto->boolValue("ObjetoVirtual"))
        carregaRotuloVirtual(objeto->intValue("PosicaoEsquerda"), objeto->intValue("PosicaoSuperior"),
                             objeto->intValue("Largura"), objeto->intValue("Altura"), audio);
    else
        servicos_.somObjeto(nome, objeto->intValue("IndiceObjeto"), audio);
}

// Labels already gone are skipped, and the count returns to 0 so that the next screen's first
// label is number 1 again.
void ObjetosVirtuais::DescarregaObjetosVirtuais()
{
    for (int k = 1; k <= intQtdObjetoVirtual_; ++k)
        if (objetos_.ObjetoVirtual.exists(k))
            objetos_.ObjetoVirtual.Unload(k);
    intQtdObjetoVirtual_ = 0;
}

QStringList ObjetosVirtuais::invariantesQuebradas() const
{
    QStringList q;
    const auto& rotulos = objetos_.ObjetoVirtual;
    // Runs to the larger of the two bounds to catch both kinds of mismatch. With a count of 2 and
    // labels 1 and 3 loaded, label 2 is reported as counted but not loaded and label 3 as loaded
    // but not counted.
    for (int k = 1; k <= std::max(rotulos.UBound(), intQtdObjetoVirtual_); ++k) {
        if (k <= intQtdObjetoVirtual_ && !rotulos.exists(k))
            q << QStringLiteral("virtual label %1 is counted but not loaded").arg(k);
        else if (k > intQtdObjetoVirtual_ && rotulos.exists(k))
            q << QStringLiteral("virtual label %1 is loaded but not counted").arg(k);
    }
    return q;
}

} // namespace pel
