/*
 * Keeps each printer's offsets and scale factors as text in an ini file and turns those texts into
 * the floats the print module works with. CalibraImpressora looks for the printer's section, then
 * reads its keys into the module, or offers the wizard when the section is absent or empty.
 * ArquivoCalibracao does the wizard's reading and writing. Its AlteraIni writes to the path held
 * in strArquivoIni, so a VerificaIni that found the file, or a WriteIni, has to come first. Reads
 * and writes pass the printer's name through secaoCalibracao, so that they meet in the same
 * section.
 */
#include "printing/Calibracao.h"

#include "base/Error.h"
#include "base/Numbers.h"
#include "base/Text.h"
#include "core/App.h"
#include "core/TextUtilities.h"
#include "platform/Drives.h"
#include "platform/Paths.h"
#include "platform/Profile.h"
#include "platform/Windows1252.h"
#include "printing/ModImpressao.h"
#include "printing/PrintPRO.h"

#include <QFile>
#include <QStringDecoder>

namespace pel {

namespace {

constexpr int kBuffer = 35;

QString leChave(const QString& secao, const QString& chave)
{
    if (chave.isEmpty())
        return {};
    return readProfileString(secaoCalibracao(secao), chave, QString(), kBuffer, caminhoCalibracao());
}

QString textoArquivo(const QByteArray& bytes)
{
    // Without the three-byte mark the bytes are tried as UTF-8 first, and only an error makes them
    // Windows-1252, where a lone accented byte is normal. Stateless makes a sequence cut off at
    // the end of the file count as an error too, instead of being held for a next call.
    if (!bytes.startsWith("\xEF\xBB\xBF")) {
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString text = utf8(bytes);
        if (!utf8.hasError())
            return text;
        return decodeWindows1252(bytes);
    }
    return QString::fromUtf8(bytes.mid(3));
}

} // namespace

QString secaoCalibracao(const QString& impressora)
{
    // A "]" would end the section's name early and a line break would split its line: such a
    // name could never be found again.
    QString secao = impressora;
    for (QChar& c : secao)
        if (c == u']' || c == u'\r' || c == u'\n')
            c = u'_';
    return secao;
}

QString caminhoCalibracao(int tamanhoBuffer)
{
    // One place of the buffer belongs to the ending null, so the default 35 keeps at most 34
    // characters of the folder.
    return left(windowsFolder(), tamanhoBuffer - 1) + QStringLiteral("\\") + QString::fromLatin1(kArquivoCalibracao);
}

bool usaFatoresPE(const App& app)
{
    // The project is compared with its case, the book code without: "se01" gives "SE" and so uses
    // the plain factors.
    return app.geral.strProjeto == QStringLiteral("Kandrilo") && ucase(left(app.geral.strObra, 2)) != QStringLiteral("SE");
}

QString NomeExibicaoImpressora(const QString& impressora)
{
    const int p = impressora.indexOf(QLatin1Char('#'));
    return p < 0 ? impressora : impressora.left(p) + impressora.mid(p + 1);
}

float valorCalibracao(const QString& texto)
{
    // Only a number's own characters are taken, so that "1,35" reads as 1 as the old
    // conversion read it.
    int n = 0;
    while (n < texto.size() && (texto[n].isDigit() || texto[n] == QLatin1Char('.') || texto[n] == QLatin1Char('-') ||
                                texto[n] == QLatin1Char('+') || texto[n] == QLatin1Char(' ')))
        ++n;
    return float(val(texto.left(n)));
}

float fatorCalibracao(const QString& texto)
{
    return texto.isEmpty() ? 1.0f : valorCalibracao(texto);
}

bool temSecaoCalibracao(const QString& secao)
{
    QString host;
    try {
        host = toHostPath(caminhoCalibracao());
    } catch (const Error&) {
        // A path that cannot be mapped counts as no section, just as a file that cannot be opened
        // does.
        return false;
    }
    QFile file(host);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QStringList linhas = textoArquivo(file.readAll()).split(QLatin1Char('\n'));
    bool dentro = false;
    for (QString linha : linhas) {
        linha = trimBlanks(linha.remove(QLatin1Char('\r')));
        if (linha.startsWith(QLatin1Char('['))) {
            // The first section of the name is the one read.
            if (dentro)
                return false;
            const int fim = linha.indexOf(QLatin1Char(']'));
            // For "[Sala 1]" fim is 7, so 6 characters are taken from position 1: "Sala 1".
            // Without a "]" the length -1 takes the rest of the line.
            const QString nome = trimBlanks(linha.mid(1, fim < 0 ? -1 : fim - 1));
            dentro = strComp(nome, secaoCalibracao(secao), CompareMode::Text) == 0;
        } else if (dentro && !linha.isEmpty() && !linha.startsWith(QLatin1Char(';'))) {
            // One line that is neither blank nor a ";" comment is enough, whichever key it holds.
            return true;
        }
    }
    return false;
}

void CalibraImpressora(App& app, ModImpressao& m)
{
    // The neutral values are set before anything can raise, so each early way out leaves the print
    // unmoved and unscaled.
    m.blnAbriuAssistente = false;
    m.sngDeslocX = 0;
    m.sngDeslocY = 0;
    m.sngMultX = 1;
    m.sngMultY = 1;
    try {
        // Without the printing control there is no printer name to look up; the error goes to the
        // catch below and its message.
        if (!m.PrintPRO1)
            raise(91);
        const QString secao = m.PrintPRO1->PrinterName();
        if (!temSecaoCalibracao(secao)) {
            // For a printer "Sala#1" the "@" of the text becomes "#Sala1|".
            const QString texto =
                SubstituiMarcador(TextoMensagem(app, 19, CatalogoSistema), QStringLiteral("@"),
                                  QStringLiteral("#") + NomeExibicaoImpressora(secao) + QStringLiteral("|"));
            if (m.host().mensagem(app, texto, 4, 10, CatalogoSistema, 1) == 1) {
                m.host().abreAssistenteCalibracao(app);
                m.blnAbriuAssistente = true;
            }
            return;
        }
        const QString x = leChave(secao, QStringLiteral("X"));
        const QString y = leChave(secao, QStringLiteral("Y"));
        QString multX, multY;
        if (usaFatoresPE(app)) {
            multX = leChave(secao, QStringLiteral("MultXPE"));
            multY = leChave(secao, QStringLiteral("MultYPE"));
            // When either factor is missing both are written, so a lone stored one is replaced as
            // well. They are read back rather than assigned: if the writes fail, a missing text
            // stays empty and fatorCalibracao makes it 1.
            if (multX.isEmpty() || multY.isEmpty()) {
                writeProfileString(secaoCalibracao(secao), QStringLiteral("MultXPE"), QStringLiteral("1.33"), caminhoCalibracao());
                writeProfileString(secaoCalibracao(secao), QStringLiteral("MultYPE"), QStringLiteral("1.334"), caminhoCalibracao());
                multX = leChave(secao, QStringLiteral("MultXPE"));
                multY = leChave(secao, QStringLiteral("MultYPE"));
            }
        } else {
            multX = leChave(secao, QStringLiteral("MultX"));
            multY = leChave(secao, QStringLiteral("MultY"));
        }
        // The fields are set only after the four texts are read, so an error raised by a read
        // leaves 0, 0, 1, 1 in place.
        m.sngDeslocX = valorCalibracao(x);
        m.sngDeslocY = valorCalibracao(y);
        m.sngMultX = fatorCalibracao(multX);
        m.sngMultY = fatorCalibracao(multY);
    } catch (const Error&) {
        m.host().mensagem(app, TextoMensagem(app, 79, CatalogoSistema), 1, 10, CatalogoSistema, 1);
    }
}

void ArquivoCalibracao::GetWindows()
{
    strDirWindows = left(windowsFolder(), 49);
}

bool ArquivoCalibracao::VerificaIni(App&, const QString& Secao, const QString& ChaveX, const QString& ChaveY,
                                    float& ValorX, float& ValorY, bool& AchouChave)
{
    AchouChave = false;
    GetWindows();
    const QString caminho = strDirWindows + QStringLiteral("\\") + QString::fromLatin1(kArquivoCalibracao);
    if (!fileExists(caminho))
        return false;
    strArquivoIni = caminho;
    // This exit and the one above leave ValorX and ValorY as the caller set them, so the caller
    // has to initialise both. Here strArquivoIni is already known.
    if (trimBlanks(Secao).isEmpty())
        return true;
    auto le = [&](const QString& chave) {
        return chave.isEmpty() ? QString() : readProfileString(secaoCalibracao(Secao), chave, QString(), kBuffer, strArquivoIni);
    };
    const QString x = le(ChaveX);
    if (!x.isEmpty()) {
        ValorX = valorCalibracao(x);
        AchouChave = true;
    } else {
        ValorX = 0;
    }
    const QString y = le(ChaveY);
    ValorY = y.isEmpty() ? 0 : valorCalibracao(y);
    return true;
}

qint32 ArquivoCalibracao::WriteIni(App& app, const QString& Section, const QString& KeyX, const QString& KeyY,
                                   qint16 ValueX, qint16 ValueY)
{
    const QString textoX = QString::number(ValueX);
    const QString textoY = QString::number(ValueY);
    float x = 0, y = 0;
    bool achou = false;
    // The question comes only when the section of impressora already holds an "X"; the empty
    // second key skips the read of Y. The call is also needed for its side effect: it fills
    // strDirWindows, from which the path below is built.
    if (VerificaIni(app, impressora, QStringLiteral("X"), QString(), x, y, achou) && achou && confirmaSubstituicao) {
        if (confirmaSubstituicao(NomeExibicaoImpressora(impressora)) != 1)
            return 0;
    }
    // VerificaIni sets the path only for an existing file, so it is still empty at a first
    // calibration.
    if (strArquivoIni.isEmpty())
        strArquivoIni = strDirWindows + QStringLiteral("\\") + QString::fromLatin1(kArquivoCalibracao);
    // Both factor pairs go back to their starting values, so factors set earlier through AlteraIni
    // do not outlast new offsets.
    const QList<QPair<QString, QString>> chaves = {
        {KeyX, textoX},
        {KeyY, textoY},
        {QStringLiteral("MultX"), QStringLiteral("1.338")},
        {QStringLiteral("MultY"), QStringLiteral("1.334")},
        {QStringLiteral("MultXPE"), QStringLiteral("1.33")},
        {QStringLiteral("MultYPE"), QStringLiteral("1.334")},
    };
    // In one write of the file: a kill or a full disk never leaves new offsets with old factors.
    return writeProfileStrings(secaoCalibracao(Section), chaves, strArquivoIni) ? 1 : -1;
}

bool ArquivoCalibracao::AlteraIni(App& app, const QString& Secao, const QString& ValX, const QString& ValY)
{
    // The values are written as they come: the caller has to give them with a point, such as
    // "1.334".
    const bool pe = usaFatoresPE(app);
    // The pair in one write of the file, as WriteIni's keys.
    return writeProfileStrings(secaoCalibracao(Secao),
                        {{pe ? QStringLiteral("MultXPE") : QStringLiteral("MultX"), ValX},
                         {pe ? QStringLiteral("MultYPE") : QStringLiteral("MultY"), ValY}},
                        strArquivoIni);
}

} // namespace pel
