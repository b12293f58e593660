/*
 * Aligns a typed answer with its key and turns the differences into marks, error codes and points.
 * One routine, walk, serves both the full correction (ContaErros) and the quicker count used to
 * choose a version (ComparaResposta). It runs forward until two mismatches come in a row, then
 * fills the rest from the ends backward, and last has ComparaCaractere give the marked positions
 * their codes. Decide works only from its arguments, mapping the error count and the try number to
 * an outcome. ErrorKinds holds descriptions and colours read from the message database, and
 * errorKindsOfScreen keeps the set of one screen at a time.
 */
#include "items/TracejadoCorrecao.h"

#include "base/Error.h"
#include "database/Database.h"

namespace pel::gapcheck {

namespace {

// The x-th character (1-based) of a text as a one-letter text, "" outside it.
QString letter(const QString& s, int x)
{
    return x >= 1 && x <= s.size() ? QString(s.at(x - 1)) : QString();
}

// The x-th character (1-based) of a text, Outside outside it: compared as the one-letter texts
// they stand for, without making them.
constexpr int Outside = -1;
int at(const QString& s, int x)
{
    // The walks look up to two characters past the current one, so positions beyond either end
    // must be legal. Two outside positions compare equal, which lets a look-ahead succeed where
    // both texts end.
    return x >= 1 && x <= s.size() ? s.at(x - 1).unicode() : Outside;
}

bool isLetter(const QString& c)
{
    return c.size() == 1 && c.at(0).isLetter();
}

bool sameLetterOtherCase(const QString& a, const QString& b)
{
    // An empty text fails isLetter, so a missing character is not taken for a slip of case.
    return isLetter(a) && isLetter(b) && a != b && a.toLower() == b.toLower();
}

// The plain vowel of an acute-accented one (either case), or a null character.
QChar plainOfAcute(QChar c)
{
    // Lowering the case first lets five labels serve both cases. Other accents, such as ã or ê,
    // give the null character and so count as ordinary errors.
    switch (c.toLower().unicode()) {
    case 0xE1: return u'a';
    case 0xE9: return u'e';
    case 0xED: return u'i';
    case 0xF3: return u'o';
    case 0xFA: return u'u';
    default: return QChar();
    }
}

// A plain vowel typed for the same vowel with an acute accent, or N/n for Ñ/ñ.
bool missingAccent(const QString& typed, const QString& expected)
{
    if (typed.size() != 1 || expected.size() != 1)
        return false;
    const QChar t = typed.at(0), k = expected.at(0);
    // Vowels ignore case, so "a" typed for "Á" is still a missing accent; the N test below needs
    // the case to agree.
    if (QStringLiteral("aeiouAEIOU").contains(t) && plainOfAcute(k) == t.toLower())
        return true;
    return (t == u'N' && k == QChar(0xD1)) || (t == u'n' && k == QChar(0xF1));
}

bool isPunctuation(const QString& c)
{
    return c.size() == 1 && Pontuacao.contains(c.at(0));
}

void setPosition(Alignment& out, int a, const QString& value, const QString* cls = nullptr)
{
    // Index 0 stays unused, and a position outside 1 to MaxAligned raises error 9. Without cls, a
    // class already stored at the position stays there.
    if (a < 1 || a > MaxAligned)
        pel::raise(9);
    out.vetCaracteres[a] = value;
    if (cls)
        out.vetClassesErro[a] = *cls;
}

// The forward and backward walks. light: the walk of the version choice, which recognises a
// left-out key character on the next two characters alone and no extra "_", and counts one
// more error for a differing tail of a text as long as its key.
Alignment walk(const QString& T, const QString& K, bool light)
{
    // t and k are 1-based positions in T and K, and a is the aligned position being filled. e sums
    // the errors, r counts mismatches since the last match, and p is the key position of the last
    // mismatch.
    Alignment out;
    const int lT = int(T.size()), lK = int(K.size());
    const int n = std::max(lT, lK);
    int t = 1, k = 1, a = 1, e = 0, r = 0, p = 0;
    bool twoInARow = false;
    // What was compared at each position, for the codes.
    std::array<QString, MaxAligned + 1> typedAt, keyAt;

    while (t <= n) {
        if (at(T, t) == at(K, k)) {
            setPosition(out, a, letter(T, t));
            ++t;
            r = 0;
            ++k;
        } else {
            const QString tc = letter(T, t), kc = letter(K, k);
            QString cls = missingAccent(tc, kc) ? ClasseAcentuacao : ClasseErro;
            // A slip of case keeps the typed letter visible; other mismatches show "#". This call
            // checks the range of a before typedAt and keyAt are indexed with it.
            setPosition(out, a, sameLetterOtherCase(tc, kc) ? tc : QStringLiteral("#"), &cls);
            typedAt[a] = tc;
            keyAt[a] = kc;
            // k2 is the last key position used up, and k goes on at k2 + 1, so lowering k2 by one
            // compares the same key character again. Typed "carrro" for "carro": the third "r"
            // meets "o" at k = 5, k2 becomes 4, and the final "o" then matches, giving one error.
            int k2 = k;
            bool omitted = false;
            if (t >= 2 && at(T, t - 1) == at(T, t) && at(K, k) == at(T, t + 1) && at(K, k + 1) == at(T, t + 2)) {
                // A doubled character.
                if (k > 3)
                    k2 = k - 1;
            } else if (light) {
                if (at(K, k + 1) == at(T, t) && at(K, k + 2) == at(T, t + 1)) {
                    --t;
                    omitted = true;
                }
            } else if (t >= 2 && !(t == lK && at(T, t) == Outside) && at(K, k - 1) == at(T, t - 1)
                       && at(K, k + 1) == at(T, t) && at(K, k + 2) == at(T, t + 1)) {
                // One key character left out: the typed character belongs to the next position,
                // so nothing was typed at this one.
                --t;
                // Typed "caro" for "carro": "o" meets the second "r", but the next key character
                // is "o" and both texts then end. The "o" is held back, position 4 shows "#" with
                // code 2, and one error is counted.
                typedAt[a].clear();
            }
            // Also covers an omission at the very start, which the test above excludes by needing
            // t >= 2. Typed "asa" for "casa" marks position 1 as omitted and then matches "asa"
            // from key position 2.
            if (!light && lT < lK && at(K, k2 + 1) == at(T, t) && at(K, k2 + 2) == at(T, t + 1)) {
                out.vetClassesErro[a] = ClasseOmissao;
                --t;
            } else if (!omitted) {
                // A stray space or full stop uses up no key character if the next two typed
                // characters fit the key from here. Typed " casa" for "casa" thus costs one error
                // instead of shifting the whole word.
                const int x = at(T, t);
                const bool extra = x == u' ' || (!light && x == u'_' && t == 1) || x == u'.';
                if (extra && at(K, k2) == at(T, t + 1) && at(K, k2 + 1) == at(T, t + 2))
                    --k2;
            }
            ++e;
            // The first mismatch moves t on, which cancels the --t of an omission. A second one
            // without a match between them means the forward walk has lost its place, so it stops.
            if (r >= 1)
                twoInARow = true;
            else
                ++t;
            ++r;
            p = k;
            k = k2 + 1;
        }
        ++a;
        if (twoInARow)
            break;
    }

    if (light && lT == lK) {
        // At most one error is added here, however many characters of the tail differ.
        for (int x = p + 1; x <= lK; ++x)
            if (at(K, x) != at(T, x)) {
                ++e;
                break;
            }
    }

    if (twoInARow) {
        // Typed "abxyef" for "abcdef": the forward walk stops at "y" with p = 4, then "f" and "e"
        // match from the end. The result is "ab##ef" with two errors.
        int tt = lT, kk = lK;
        for (int i = n; i >= p + 1; --i) {
            // When one text runs out first, its first character goes on being compared with what
            // is left of the other.
            tt = std::max(tt, 1);
            kk = std::max(kk, 1);
            if (at(T, tt) != at(K, kk)) {
                const QString tc = letter(T, tt), kc = letter(K, kk);
                // Accents are not classed in this walk, so a missing accent shows "#", though
                // ComparaCaractere still gives it code 5.
                setPosition(out, i, sameLetterOtherCase(tc, kc) ? tc : QStringLiteral("#"), &ClasseErro);
                typedAt[i] = tc;
                keyAt[i] = kc;
                // Raising kk or tt here cancels the decrement at the end of the step, so that
                // character is compared again at the next position to the left.
                if (tt > 2 && kk > 1 && at(T, tt + 1) == at(T, tt) && at(K, kk) == at(T, tt - 1)
                    && at(K, kk - 1) == at(T, tt - 2) && kk > 3)
                    ++kk;
                if (tt > 1 && kk > 3 && at(K, kk - 1) == at(T, tt) && at(K, kk - 2) == at(T, tt - 1)) {
                    // A key character left out: nothing was typed at this position.
                    ++tt;
                    typedAt[i].clear();
                }
                if (kk > 3 && tt > 3 && (at(T, tt) == u' ' || at(T, tt) == u'.') && at(K, kk) == at(T, tt - 1)
                    && at(K, kk - 1) == at(T, tt - 2))
                    ++kk;
                ++e;
            } else {
                setPosition(out, i, letter(T, tt));
            }
            --tt;
            --kk;
        }
    }

    // Runs after both walks because the backward one can overwrite positions the forward one
    // filled.
    for (int i = 1; i <= MaxAligned; ++i) {
        const QString& cls = out.vetClassesErro[i];
        if (cls.isEmpty())
            out.vetCodigosErro[i] = 0;
        else if (cls == ClasseAcentuacao) {
            out.vetCodigosErro[i] = 5;
            // A missing accent shows the letter as typed in place of the "#" set earlier.
            out.vetCaracteres[i] = typedAt[i];
        } else if (cls == ClasseOmissao)
            out.vetCodigosErro[i] = ComparaCaractere(typedAt[i], keyAt[i], true);
        else
            // The typed character itself, so that nothing typed (past the end, or a key character
            // left out) reads as a missing character.
            out.vetCodigosErro[i] = ComparaCaractere(typedAt[i], keyAt[i], false);
    }
    out.errors = e;
    return out;
}

} // namespace

qint16 ComparaCaractere(const QString& typed, const QString& expected, bool omission)
{
    // An omission ignores the typed character, because that one belongs to the next key position.
    if (omission)
        return isPunctuation(expected) ? 6 : 2;
    if (typed == u" " && expected == u" ")
        return 1;
    if (sameLetterOtherCase(typed, expected))
        return 4;
    if (typed.size() == 1 && expected.size() == 1) {
        const QChar t = typed.at(0);
        if (t.isLower() && t.unicode() + 128 == expected.at(0).unicode())
            return 5;
    }
    if (missingAccent(typed, expected))
        return 5;
    // Tested before the empty case, so punctuation left out gives 6 and not 2.
    if (isPunctuation(expected))
        return 6;
    if (typed.isEmpty() && !expected.isEmpty())
        return 2;
    return 1;
}

QString NormalizaAspas(const QString& text)
{
    // Both marks must occur, otherwise the text is returned unchanged: ``sim'' becomes "sim" in
    // double quotes, but a text with only '' keeps it.
    if (!text.contains(QStringLiteral("``")) || !text.contains(QStringLiteral("''")))
        return text;
    QString out = text;
    out.replace(QStringLiteral("``"), QStringLiteral("\""));
    out.replace(QStringLiteral("''"), QStringLiteral("\""));
    return out;
}

Alignment ContaErros(const QString& T, const QString& K)
{
    return walk(T, K, false);
}

int ComparaResposta(const QString& T, const QString& K)
{
    // An answer longer than the key is not aligned at all and gets the fixed count 999.
    if (T.size() > K.size())
        return 999;
    return walk(T, K, true).errors;
}

Decision Decide(int tryNumber, int e, int L, bool wp, const QString& cameFrom, float pontuacaoMaxima,
                float pontosReserva)
{
    Decision d;
    // For L = 10 the limit is 3.0, so three errors are within it and four are not. For L = 3 it is
    // 0.9, so a single error already exceeds it.
    const double limit = double(L) * 30 / 100;
    const float copyPoints = pontuacaoMaxima * 30 / 100;
    switch (tryNumber) {
    case 1:
        if (e == 0) {
            d = {Handler::AcertoTotal, 100.0f, false, std::nullopt, std::nullopt, true, std::nullopt};
        } else if (wp) {
            d = {Handler::ErroTotal, 0.0f, false, 0.0f, std::nullopt, false, qint16(2)};
        } else if (e >= L) {
            d = {Handler::ErroTotal, 30.0f, false, copyPoints, std::nullopt, false, std::nullopt};
        } else if (e <= limit) {
            // With L = 10, e = 3 and a maximum of 2 points, this gives 70 percent and 0.2 * 7 =
            // 1.4 points. The e >= L test above keeps L = 0 away from these divisions.
            const float perCharacter = pontuacaoMaxima / float(L);
            d = {Handler::AcertoParcial, float(L - e) * 100 / float(L), true, perCharacter * float(L - e),
                 std::nullopt, false, std::nullopt};
        } else {
            d = {Handler::ErroTotal, 30.0f, false, copyPoints, std::nullopt, false, std::nullopt};
        }
        break;
    case 2:
        // From the second try on, wp is not consulted and a full hit takes pontosReserva. Errors
        // within the limit no longer earn a partial hit, only copyPoints.
        if (e == 0)
            d = {Handler::AcertoTotal, std::nullopt, false, std::nullopt, pontosReserva, true, std::nullopt};
        else if (e >= L)
            d = {Handler::ErroTotal, 30.0f, false, 0.0f, std::nullopt, true, std::nullopt};
        else if (e <= limit)
            d = {Handler::ErroTotal, 30.0f, true, copyPoints, std::nullopt, false, std::nullopt};
        else
            d = {Handler::ErroTotal, 30.0f, false, 0.0f, std::nullopt, true, std::nullopt};
        break;
    case 3:
        // No errors is not enough on the third try: a cameFrom that is not empty still ends in
        // ErroTotal with 0 points.
        if (e == 0 && cameFrom.isEmpty())
            d = {Handler::AcertoTotal, std::nullopt, false, std::nullopt, pontosReserva, true, std::nullopt};
        else
            d = {Handler::ErroTotal, 0.0f, false, 0.0f, std::nullopt, true, std::nullopt};
        break;
    default:
        break;
    }
    return d;
}

// ---------------------------------------------------------------------------------------------
// Error kinds

ErrorKinds::ErrorKinds(db::Database& dbMensagens, const QString& idioma)
{
    // The language compared as a seek on the key would compare it.
    auto tipos = dbMensagens.OpenDynaset(
        QStringLiteral("SELECT CodTipoErro, CodigoCor, Descricao FROM TipoErro WHERE Idioma = ?"), {idioma});
    for (; !tipos->Eof(); tipos->MoveNext())
        kinds_.insert(tipos->intValue(QStringLiteral("CodTipoErro")),
                      {tipos->intValue(QStringLiteral("CodigoCor")), tipos->text(QStringLiteral("Descricao"))});
    auto cores = dbMensagens.OpenDynaset(QStringLiteral("SELECT CodigoCor, Red, Green, Blue FROM Cores"));
    for (; !cores->Eof(); cores->MoveNext()) {
        // Each part is cut to 8 bits and packed with red lowest: red 255, green 128, blue 0 gives
        // 255 + 32768 = 33023.
        const auto part = [&](const char* name) { return quint32(cores->intValue(QLatin1String(name)) & 0xFF); };
        colours_.insert(cores->intValue(QStringLiteral("CodigoCor")),
                        part("Red") | part("Green") << 8 | part("Blue") << 16);
    }
}

bool ErrorKinds::exists(int code) const
{
    return kinds_.contains(code);
}

QString ErrorKinds::descricao(int code) const
{
    const auto k = kinds_.constFind(code);
    return k == kinds_.cend() ? QString() : k->descricao;
}

std::optional<quint32> ErrorKinds::cor(int code) const
{
    const auto k = kinds_.constFind(code);
    // Colour code 7 counts as no colour, just like an unknown kind. A known kind whose colour is
    // not in the table gets 0, which is black.
    if (k == kinds_.cend() || k->codigoCor == 7)
        return std::nullopt;
    return corDaTabela(code).value_or(0u);
}

std::optional<quint32> ErrorKinds::corDaTabela(int code) const
{
    const auto k = kinds_.constFind(code);
    if (k == kinds_.cend())
        return std::nullopt;
    // Unlike cor, this gives code 7 its table colour and reports a colour missing from the table
    // as no value.
    const auto c = colours_.constFind(k->codigoCor);
    if (c == colours_.cend())
        return std::nullopt;
    return *c;
}

const ErrorKinds& errorKindsOfScreen(const std::shared_ptr<db::Database>& dbMensagens, const QString& idioma,
                                     int tela)
{
    static const ErrorKinds none;
    // There is one entry, so a call for another database, language or screen replaces the contents
    // behind references returned earlier. The weak pointer does not keep the database alive, and
    // once that is gone lock() gives null, which forces a new read.
    static struct {
        std::weak_ptr<db::Database> banco;
        QString idioma;
        int tela = 0;
        ErrorKinds kinds;
    } lidas;
    if (!dbMensagens)
        return none;
    if (lidas.banco.lock() != dbMensagens || lidas.idioma != idioma || lidas.tela != tela) {
        // Emptied first: a failed read leaves nothing that passes for this screen's kinds.
        lidas.banco.reset();
        lidas.kinds = ErrorKinds(*dbMensagens, idioma);
        lidas.banco = dbMensagens;
        lidas.idioma = idioma;
        lidas.tela = tela;
    }
    return lidas.kinds;
}

} // namespace pel::gapcheck
