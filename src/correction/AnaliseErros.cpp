// The character error analysis of a typed answer: the typed text lined up with one key,
// tolerating a missing, a doubled and a stray character, each error position marked and
// given the code of its kind.
#include "correction/Correcao.h"

#include "correction/CorrecaoComum.h"
#include "correction/CorrecaoHost.h"
#include "items/ControlArray.h"
#include "items/TracejadoCorrecao.h"

namespace pel {

using namespace corr;

namespace {

// The x-th character (1-based) of a text as a one-letter text, "" outside it.
QString texto(const QString& s, int x) { return x >= 1 && x <= s.size() ? QString(s.at(x - 1)) : QString(); }

// The x-th character (1-based) of a text, kFora outside it: compared as the one-letter texts
// they stand for, without making them.
constexpr int kFora = -1;
int at(const QString& s, int x) { return x >= 1 && x <= s.size() ? s.at(x - 1).unicode() : kFora; }

// The same letter in the other case (compared as texts without regard to case, and not equal).
bool soCaixaDifere(int a, int b)
{
    return a != b && a != kFora && b != kFora && QChar::toCaseFolded(char16_t(a)) == QChar::toCaseFolded(char16_t(b));
}

} // namespace

QString Correcao::ChangeToHaspas(const QString& text)
{
    QString out = text;
    out.replace(QStringLiteral("``"), QStringLiteral("\""));
    out.replace(QStringLiteral("''"), QStringLiteral("\""));
    return out;
}

qint16 Correcao::ComparaCaractere(const QString& text, const QString& find, bool omission) const
{
    if (!omission) {
        const EstadoCorrecao& s = host_.estado();
        const bool ambos = !text.isEmpty() && !find.isEmpty();
        // The same character, whatever its case, is a case error at an error position.
        if (ambos && text != u" " && QString::compare(text, find, Qt::CaseInsensitive) == 0)
            return 4;
        // Past the end of a key shorter than the answer every position is another character.
        if (!ambos && s.RespGab.size() < s.strRespostaDigitada.size())
            return 1;
    }
    return gapcheck::ComparaCaractere(text, find, omission);
}

void Correcao::ClassificaErros()
{
    EstadoCorrecao& s = st();
    for (int p = 1; p <= posicoesUsadas_; ++p) {
        if (s.vetTipoErroPosicao[p] != u"erro")
            continue;
        vetCodigosErro[p] = ComparaCaractere(texto(strTextoAlinhado, p), texto(s.RespGab, p), false);
        if (vetCodigosErro[p] == 5)
            s.vetCaracteresAlinhados[p] = texto(s.strRespostaDigitada, p);
    }
}

void Correcao::limpaAlinhados()
{
    for (int p = 1; p <= posicoesUsadas_; ++p)
        st().vetCaracteresAlinhados[p].clear();
}

QString Correcao::textoMarcado() const
{
    const EstadoCorrecao& s = host_.estado();
    QString t;
    for (int p = 1; p <= posicoesUsadas_; ++p)
        t += s.vetCaracteresAlinhados[p];
    return t;
}

qint16 Correcao::ErrorsHandler(qint16 nInd, qint16 TamAlu, qint16 TamGab, qint16 nError)
{
    EstadoCorrecao& s = st();
    const QString S = s.strRespostaDigitada;
    const QString K = s.RespGab;
    auto& out = s.vetCaracteresAlinhados;
    auto& tipo = s.vetTipoErroPosicao;

    // Only the positions an earlier analysis wrote are cleared, and only those this one
    // writes are walked: the positions past them are empty.
    for (int p = 1; p <= posicoesUsadas_; ++p) {
        out[p].clear();
        tipo[p].clear();
        vetCodigosErro[p] = 0;
    }
    posicoesUsadas_ = 0;
    auto usa = [&](int p) {
        if (p > posicoesUsadas_)
            posicoesUsadas_ = p;
    };
    // Positions past the 800 the analysis keeps are not written.
    auto escreve = [&](int p, int c) {
        if (p < 1 || p > kPosicoesAlinhadas)
            return;
        usa(p);
        if (c == kFora)
            out[p].clear();
        else
            out[p] = QChar(char16_t(c));
    };
    auto erro = [&](int p) {
        if (p >= 1 && p <= kPosicoesAlinhadas) {
            usa(p);
            tipo[p] = QStringLiteral("erro");
        }
    };
    constexpr int kMarca = u'#';

    strTextoAlinhado.clear();
    blnOmissao = false;
    blnLetraDobrada = false;

    const int M = std::max<int>(TamGab, TamAlu);
    int erros = nError;
    int last = 0;
    int run = 0;

    if (TamAlu == 1) {
        if (at(K, 1) == at(S, 1)) {
            escreve(1, at(S, 1));
            for (int p = 2; p <= M; ++p)
                escreve(p, kMarca);
            erros = TamGab - TamAlu;
        } else {
            erros = s.TamRespGab;
        }
        last = 0;
    } else {
        // Forward pass.
        int si = 1, g = 1, b = 1;
        while (si <= M) {
            if (g >= 1 && g <= kPosicoesAlinhadas)
                vetCodigosErro[g] = 0;
            int g2 = g;
            int r = last;
            if (at(K, g) == at(S, si)) {
                escreve(b, at(S, si));
                ++si;
                run = 0;
            } else {
                escreve(b, soCaixaDifere(at(K, g), at(S, si)) ? at(S, si) : kMarca);
                erro(b);
                // Look ahead: a doubled character, the end of the typed text, a missing one.
                if (si < 2) {
                    g2 = g;
                } else if (at(S, si - 1) == at(S, si) && at(K, g) == at(S, si + 1) && at(K, g + 1) == at(S, si + 2)) {
                    blnLetraDobrada = true;
                    g2 = g > 3 ? g - 1 : g;
                } else if (si == TamGab && at(S, si) == kFora) {
                    blnOmissao = true;
                    g2 = g;
                } else if (at(K, g - 1) == at(S, si - 1) && at(K, g + 1) == at(S, si) &&
                           at(K, g + 2) == at(S, si + 1)) {
                    blnOmissao = true;
                    --si;
                    g2 = g;
                } else {
                    g2 = g;
                }
                // Back in step: a left-out character, a stray blank, underscore or full stop.
                if (at(K, g2 + 1) == at(S, si) && at(K, g2 + 2) == at(S, si + 1)) {
                    blnOmissao = true;
                    --si;
                    if (blnLetraDobrada)
                        escreve(b, at(S, si));
                } else if (at(S, si) == u' ' && at(K, g2) == at(S, si + 1) && at(K, g2 + 1) == at(S, si + 2)) {
                    --g2;
                } else if (si == 1 && at(S, si) == u'_' && at(K, g2) == at(S, si + 1) &&
                           at(K, g2 + 1) == at(S, si + 2)) {
                    --g2;
                } else if (at(S, si) == u'.' && at(K, g2) == at(S, si + 1) && at(K, g2 + 1) == at(S, si + 2)) {
                    --g2;
                }
                ++erros;
                // A second mismatch in a row ends the pass.
                if (run >= 1)
                    si = M + 1;
                ++si;
                ++run;
                r = g;
            }
            if (erros == 1 && r < S.size() && S.size() == K.size() && blnLetraDobrada && M < si) {
                escreve(si, kMarca);
                blnLetraDobrada = false;
                erros = 2;
                ++si;
            }
            ++b;
            last = r;
            g = g2 + 1;
        }
    }

    strTextoAlinhado = textoMarcado();

    if (run > 1) {
        // Backward pass: the ends are lined up from the last characters.
        int k = TamAlu, h = TamGab;
        for (int i = M; i >= last + 1; --i) {
            if (k == 0)
                k = 1;
            else if (h == 0)
                h = 1;
            if (at(K, h) != at(S, k)) {
                escreve(i, soCaixaDifere(at(K, h), at(S, k)) ? at(S, k) : kMarca);
                erro(i);
                if (k > 2 && h > 1 && at(S, k + 1) == at(S, k) && at(K, h) == at(S, k - 1) &&
                    at(K, h - 1) == at(S, k - 2)) {
                    blnLetraDobrada = true;
                    if (h > 2)
                        ++h;
                }
                if (k == TamGab && at(S, k) == kFora)
                    blnOmissao = true;
                const int h1 = h - 1;
                if (k > 1 && h > 3 && at(K, h1) == at(S, k) && at(K, h - 2) == at(S, k - 1)) {
                    blnOmissao = true;
                    ++k;
                }
                if (h > 3 && k > 3) {
                    if (at(S, k) == u' ' && at(K, h) == at(S, k - 1) && at(K, h1) == at(S, k - 2)) {
                        ++h;
                    } else if (at(S, k) == u'.' && at(K, h) == at(S, k - 1) && at(K, h1) == at(S, k - 2)) {
                        blnOmissao = true;
                        ++h;
                    }
                }
                ++erros;
                --k;
            } else {
                escreve(i, at(S, k));
                --k;
            }
            --h;
        }
    }

    ClassificaErros();
    strTextoAlinhado = textoMarcado();

    if (last == TamAlu && TamAlu - TamGab == 1)
        escreve(TamAlu + 1, kFora);

    if (TamGab % 2 == 0 && TamAlu == TamGab / 2 && erros == 1) {
        blnLetraDobrada = false;
        blnOmissao = true;
    }

    // Room in the box for the marked text, which can be a character or two longer.
    if (s.objControleAtual && erros * 2 < K.size()) {
        if (QWidget* caixa = s.objControleAtual->element(nInd)) {
            const int maximo = get(caixa, "MaxLength").toInt();
            const int tamanho = int(strTextoAlinhado.size());
            if (maximo + 1 == tamanho || maximo + 2 == tamanho)
                set(caixa, "MaxLength", tamanho);
        }
    }
    return qint16(erros);
}

} // namespace pel
