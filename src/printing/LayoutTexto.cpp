/*
 * Cuts an answer into the printed lines of its answer space and cleans its text first. Each line
 * call rebuilds the prepared text from the whole answer and cuts it from a 1-based position kept
 * in ModImpressao. The lines of one answer must therefore be asked for in order and with the same
 * text before another answer starts. The ordinary and the branching cut keep separate positions.
 */
#include "printing/LayoutTexto.h"

#include "base/Numbers.h"
#include "base/Text.h"
#include "database/Database.h"
#include "printing/ModImpressao.h"

namespace pel {

namespace {

// Whether a line may end at position e (1-based) of s.
bool quebra(const QString& s, int e)
{
    // Beyond the end counts as a break, so the backward search in LinhaTexto stops at once when
    // the rest fits. Below this, e must be at least 1.
    if (e > s.size())
        return true;
    const QChar c = s.at(e - 1);
    if (c == QLatin1Char(' ') || (e < s.size() && s.at(e) == QLatin1Char(' ')))
        return true;
    return QStringLiteral(",.!?\";-:").contains(c);
}

QString prepara(const QString& texto, int modo)
{
    return RemoveEspacosDuplos(trimBlanks(TextoColchetes(texto, modo)));
}

} // namespace

QString TextoColchetes(const QString& texto, int modo)
{
    QString r;
    bool dentro = false;
    for (int i = 0; i < texto.size(); ++i) {
        const QChar c = texto.at(i);
        if (c == QLatin1Char('[')) {
            dentro = true;
        } else if (c == QLatin1Char(']')) {
            dentro = false;
            if (modo != 0) {
                r = trimBlanks(r) + QLatin1Char(' ');
            } else if (i + 1 < texto.size() && texto.at(i + 1) == QLatin1Char(' ')) {
                // One blank stands for the bracket and the blank after it, which is skipped: "[a]
                // [b]" gives "a b".
                r = trimBlanks(r) + QLatin1Char(' ');
                ++i;
            }
        } else if (dentro) {
            r += c;
        } else if (modo == 0) {
            r += QLatin1Char(' ');
        }
    }
    return trimBlanks(r);
}

QString RemoveEspacosDuplos(const QString& texto)
{
    QString r;
    for (const QChar c : texto) {
        if (c == QLatin1Char(' ') && !r.isEmpty() && r.back() == QLatin1Char(' '))
            continue;
        r += c;
    }
    return r;
}

QString QuebrasParaEspaco(const QString& texto)
{
    QString r = texto;
    r.replace(QLatin1Char('\r'), QLatin1Char(' '));
    r.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return r;
}

QString LinhaTexto(ModImpressao& m, const QString& texto, int Start, int proximoStart, int MaxLen)
{
    int& p = m.intPosLinha;
    if (Start == 1)
        p = 1;
    const QString s = texto.contains(QLatin1Char('[')) ? prepara(texto, p == 1 ? 0 : 1) : trimBlanks(texto);
    QString linha;
    if (proximoStart < 2) {
        linha = mid(s, p);
        p = 1;
    } else {
        // The search starts at p + MaxLen and walks back to a break. With "o gato preto", MaxLen 4
        // and p 1, e goes from 5 to 2, the line is "o" and p becomes 3; the next call stops at 7
        // and gives "gato".
        int e = p + MaxLen;
        while (e > 0 && !quebra(s, e))
            --e;
        if (e > 0 && e < s.size()) {
            linha = mid(s, p, e - p + 1);
            p = e + 1;
        } else if (e <= 0) {
            // With no break back to the start, the whole text goes on this line and p past the end
            // leaves nothing for the next.
            linha = s;
            p = s.size() + 1;
        } else {
            // The rest fits on this line: the rest from p, so that a middle line never repeats
            // what the lines before it printed.
            linha = mid(s, p);
            p = s.size() + 1;
        }
    }
    return trimBlanks(linha);
}

QString LinhaTextoIP(ModImpressao& m, const QString& texto, int Start, int proximoStart)
{
    int& p = m.intPosLinhaIP;
    if (Start == 1)
        p = 1;
    QString s = trimBlanks(texto);
    if (texto.contains(QLatin1Char('[')))
        s = prepara(texto, (proximoStart == Start || proximoStart < 1) ? 0 : 1);
    QString linha;
    if (proximoStart < 2) {
        linha = mid(s, p);
        p = 1;
    } else {
        // A blank at p + 19 still leaves 19 characters before it; the line omits that blank and p
        // skips it.
        int e = p + 19;
        while (e > 0 && e <= s.size() && s.at(e - 1) != QLatin1Char(' '))
            --e;
        linha = e - p > 0 ? mid(s, p, e - p) : QString();
        p = e + 1;
    }
    return trimBlanks(linha);
}

QString AplicaInicioFrase(ModImpressao& m, const QString& texto)
{
    const QString t = QuebrasParaEspaco(texto);
    if (m.rsRespostasImp && m.rsRespostasImp->boolValue(QStringLiteral("InicioFrase")) && !t.isEmpty())
        return t.left(1).toUpper() + t.mid(1);
    return t;
}

// Moves the current record of rsBlocosImp and, for "NT", of rsQuestoesImp, so a caller walking
// either one loses its place.
QString TipoCorrecaoBloco(ModImpressao& m, int CodQuestao, int CodBloco)
{
    m.rsBlocosImp->FindFirst(QStringLiteral("CodQuestao = ? AND CodBloco = ?"), {CodQuestao, CodBloco});
    const QString tipoBloco = m.rsBlocosImp->text(QStringLiteral("TipoBloco"));
    if (tipoBloco == QStringLiteral("NT")) {
        m.rsQuestoesImp->FindFirst(QStringLiteral("CodQuestao = ?"), {CodQuestao});
        return m.rsQuestoesImp->text(QStringLiteral("TipoQuestao"));
    }
    return tipoBloco;
}

QString ExtraiNumeroFinal(const QString& texto)
{
    const QString t = trimBlanks(texto);
    // Without the asterisks, the last blank of "Texto 12 *" is the one at 6, before the number,
    // not the one before the mark.
    const QString semAsteriscos = trimBlanks(QString(t).remove(QLatin1Char('*')));
    const int pos = instrRev(semAsteriscos, QStringLiteral(" "));
    if (pos <= 0 || !isNumeric(mid(t, pos + 1, 1)))
        return {};
    return QString::number(val(mid(t, pos + 1)), 'g', 15);
}

} // namespace pel
