/*
 * Builds a sound's path by joining folder and name once a purely textual check has passed; whether
 * the file exists is a separate question, so a returned path may name nothing.
 */
#include "core/CaminhoSom.h"

#include "base/Error.h"
#include "base/Text.h"
#include "platform/Paths.h"

#include <QDebug>
#include <QRegularExpression>
#include <QStringList>

namespace pel {

namespace {

bool nomeForaDaPasta(const QString& nome)
{
    if (nome.startsWith(u'\\') || nome.startsWith(u'/') || nome.contains(u':'))
        return true;
    // Whole parts are compared, so "a..b.wav" passes, while "x\..\y.wav" splits into "x", ".." and
    // "y.wav" and is refused.
    const QStringList partes = nome.split(QRegularExpression(QStringLiteral("[\\\\/]")));
    return partes.contains(QStringLiteral(".."));
}

} // namespace

QString caminhoSom(const QString& pasta, const QString& nome)
{
    if (trimBlanks(nome).isEmpty())
        return QString();
    if (nomeForaDaPasta(nome)) {
        qWarning().noquote() << "sound name refused, it leaves the sound folder:" << nome;
        return QString();
    }
    return pasta + nome;
}

bool somExiste(const QString& caminho)
{
    if (trimBlanks(caminho).isEmpty())
        return false;
    try {
        return fileExists(caminho);
    } catch (const Error&) {
        return false; // a drive that is not ready plays nothing, like a missing file
    }
}

} // namespace pel
