/*
 * Turns an item's number into the label its mask asks for: a letter, a Roman or Arabic number, or
 * a fixed X. Both public functions go through one formatter and differ in the sign they pass and
 * in what an unknown mask gives.
 */
#include "player/Numeracao.h"

#include "base/Numbers.h"

#include <array>

namespace pel {

namespace {

enum class SemMascara { Vazio, Numero };

QString formata(const QString& numero, const QString& mascara, const QString& sinal, SemMascara semMascara)
{
    // An empty sign means a full stop; FormataMascaraExercicio relies on this.
    const QString s = sinal.isEmpty() ? QStringLiteral(".") : sinal;
    const int n = int(val(numero));
    // A letter past the character set, or a Roman number below one, has no text of its own:
    // the number is written as it is.
    auto letra = [&](int base) {
        // The base is the code just before the first letter: 96 + 1 gives 97, "a".
        const int codigo = base + n;
        if (n < 1 || codigo > 255)
            return numero + s;
        return QString(QChar(codigo)) + s;
    };
    if (mascara == u"alfaminusc")
        return letra(96);
    if (mascara == u"alfamaiusc")
        return letra(64);
    if (mascara == u"arabico")
        return numero + s;
    if (mascara == u"romano") {
        // The empty entry at 0 keeps index and number equal; the bound of 30 below must follow the
        // table's size.
        static const std::array<const char*, 31> romanos = {
            "",      "I",     "II",     "III",   "IV",   "V",     "VI",     "VII",     "VIII",  "IX",  "X",
            "XI",    "XII",   "XIII",   "XIV",   "XV",   "XVI",   "XVII",   "XVIII",   "XIX",   "XX",  "XXI",
            "XXII",  "XXIII", "XXIV",   "XXV",   "XXVI", "XXVII", "XXVIII", "XXIX",    "XXX"};
        if (n >= 1 && n <= 30)
            return QString::fromLatin1(romanos[n]) + s;
        return numero + s;
    }
    if (mascara == u"assinalador")
        return QStringLiteral("X");
    // No sign is added here, even when the number is returned.
    return semMascara == SemMascara::Vazio ? QString() : numero;
}

} // namespace

QString FormataMascara(const QString& numero, const QString& mascara, const QString& sinal,
                       const QString& strFormAtivo)
{
    // On these two forms an unknown mask gives an empty label.
    const bool telaComNumeros = strFormAtivo == u"FrmSSB" || strFormAtivo == u"FrmExercicios";
    return formata(numero, mascara, sinal, telaComNumeros ? SemMascara::Vazio : SemMascara::Numero);
}

QString FormataMascaraExercicio(const QString& numero, const QString& mascara)
{
    return formata(numero, mascara, QString(), SemMascara::Numero);
}

} // namespace pel
