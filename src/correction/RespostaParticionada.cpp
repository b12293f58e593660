/*
 * Works out, from plain strings and numbers, what each box of a split answer shows and scores, and
 * how the boxes' texts join again. The separator found in an option is the one a caller passes to
 * junta and maiorTrecho.
 */
#include "correction/RespostaParticionada.h"

#include "base/Numbers.h"

#include <algorithm>

namespace pel::particao {

const QStringList& separadores()
{
    static const QStringList lista = {QStringLiteral(". . ."), QStringLiteral("..."), QStringLiteral("-"),
                                      QString(QChar(0x2014))};
    return lista;
}

QString separadorDe(const QString& opcao)
{
    // The order of the list decides, not the position in the text: "a-b...c" gives "...".
    for (const QString& s : separadores())
        if (opcao.contains(s))
            return s;
    return {};
}

bool ehParticionada(const QString& opcao) { return !separadorDe(opcao).isEmpty(); }

QString trecho(const QString& opcao, int start, int fim)
{
    if (start == 0 || fim == 0)
        return opcao;
    if (start < 1 || fim < start)
        return {};
    // Turns the inclusive 1-based range into offset and length: 2 to 4 of "abcdef" is mid(1, 3),
    // "bcd".
    return opcao.mid(start - 1, fim - start + 1);
}

int resultadoCaixa(const QString& modo, bool abortado, bool comTrecho, bool corrigindo, int tentativa, bool parcial)
{
    if (modo != u"MS" || abortado)
        return 2;
    if (!comTrecho && corrigindo)
        return tentativa != 1 ? 1 : 0;
    return parcial ? 1 : 0;
}

QString junta(const QStringList& textos, const QString& separador)
{
    const QString entre = separador.isEmpty() ? QStringLiteral(" ") : QStringLiteral(" ") + separador + QStringLiteral(" ");
    QString r;
    for (int i = 0; i < textos.size(); ++i) {
        r += textos.at(i);
        if (i + 1 < textos.size())
            r += entre;
    }
    return r;
}

QString pedacoGabarito(const QString& gabarito, int rank, bool* falta)
{
    // An empty key still splits into one empty piece, so rank 0 is then present but empty; for
    // "a___b", rank 2 is missing.
    const QStringList partes = gabarito.split(QStringLiteral("___"));
    const bool fora = rank < 0 || rank >= partes.size();
    if (falta)
        *falta = fora;
    return fora ? QString() : partes.at(rank);
}

int maiorTrecho(const QStringList& opcoes, const QString& separador)
{
    int maior = 0;
    for (const QString& o : opcoes) {
        // Splitting on an empty separator would cut the text into single characters, so the whole
        // length is taken instead.
        if (separador.isEmpty()) {
            maior = std::max(maior, int(o.size()));
            continue;
        }
        for (const QString& parte : o.split(separador))
            maior = std::max(maior, int(parte.size()));
    }
    return maior;
}

int ValorMascara(const QString& rotulo, const QString& rotuloNumero, const QString& mascara)
{
    if (mascara == u"arabico" || mascara == u" ")
        return int(val(rotuloNumero));
    if (rotulo.isEmpty())
        return 0;
    // Only the first character counts: "C" is 67 - 64 = 3.
    if (mascara == u"alfamaiusc")
        return rotulo.at(0).unicode() - 64;
    if (mascara == u"alfaminusc")
        return rotulo.at(0).unicode() - 96;
    return 0;
}

} // namespace pel::particao
