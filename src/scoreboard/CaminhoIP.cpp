#include "scoreboard/CaminhoIP.h"

#include <QStringList>

namespace pel {

QList<qint16> QuestoesDoCaminhoIP(App& app, const QVariantList& secao)
{
    return caminhoip::SecaoIP(app, secao).caminhoCompleto();
}

QString FiltroCaminhoIP(App& app, const QVariantList& secao, const QString& coluna)
{
    if (secao.value(2).toString() != u"IP")
        return {};
    return FiltroQuestoes(QuestoesDoCaminhoIP(app, secao), coluna);
}

QString FiltroQuestoes(const QList<qint16>& caminho, const QString& coluna)
{
    // Question numbers only, written as numbers: nothing of the student's goes into the text.
    QStringList questoes;
    for (qint16 q : caminho)
        questoes << QString::number(q);
    if (questoes.isEmpty())
        return QStringLiteral(" AND 0 = 1");
    return QStringLiteral(" AND %1 IN (%2)").arg(coluna, questoes.join(u','));
}

} // namespace pel
