#include "scoreboard/Performance.h"

#include "base/Format.h"
#include "base/Timer.h"
#include "core/App.h"
#include "platform/AnimationPlayer.h"
#include "platform/Paths.h"
#include "scoreboard/ModSSB.h"

#include <QPointer>

namespace pel {

Performance::Performance(App& app, ModSSB& ssb, AnimationPlayer* flash, Timer* timer)
    : app_(app), ssb_(ssb), flash_(flash), timer_(timer)
{
}

QString Performance::arquivoFilme(const App& app, const QString& nome)
{
    return app.geral.PathAnimacaoSistema + QStringLiteral("\\ZOVUROZE\\") + nome + QStringLiteral(".SWF");
}

bool Performance::filmeExiste(const QString& winPath)
{
    if (fileExists(winPath))
        return true;
    // The movie's place is taken by its converted animation; the player plays that one.
    const int ponto = winPath.lastIndexOf(u'.');
    const QString tronco = ponto > winPath.lastIndexOf(u'\\') ? winPath.left(ponto) : winPath;
    for (const char* ext : {".webm", ".mp4", ".gif"})
        if (fileExists(tronco + QLatin1String(ext)))
            return true;
    return false;
}

void Performance::ColocaAnimacao(float& psngPercentual)
{
    psngPercentual = float(formatNumber(double(psngPercentual), QStringLiteral("##0.00"), QLocale::c()).toDouble());

    const QString tipo = app_.bd.rsSecoes ? app_.bd.rsSecoes->text(QStringLiteral("TipoSecao")) : QString();
    const bool teste = tipo == u"PT" || tipo == u"PL" || tipo == u"PS" || tipo == u"PM";
    auto faixas = app_.bd.dbMensagens->OpenDynaset(teste ? QStringLiteral("SELECT * FROM AnimacaoSSB_PTPL ORDER BY Percentual")
                                                         : QStringLiteral("SELECT * FROM AnimacaoSSB_OT ORDER BY Percentual"));

    ssb_.strNomeAnimacao.clear();
    if (flash_) {
        flash_->setMovie(QString());
        flash_->hide();
    }
    if (timer_)
        timer_->setEnabled(false);

    if (faixas->RecordCount() > 0) {
        for (faixas->MoveFirst(); !faixas->Eof(); faixas->MoveNext()) {
            // The percentage is held in single precision with two decimals: a bound it equals
            // (59.99) must not be missed by the float's last bits.
            if (double(psngPercentual) <= faixas->doubleValue(QStringLiteral("Percentual")) + 1e-4) {
                ssb_.intCodigoMsgAnimacao = qint16(faixas->intValue(QStringLiteral("CodigoMsg")));
                const QString nome = faixas->text(QStringLiteral("NomeAnimacao")).trimmed();
                if (!nome.isEmpty())
                    ssb_.strNomeAnimacao = nome;
                break;
            }
        }
    }

    if (ssb_.strNomeAnimacao.isEmpty())
        return;
    const QString filme = arquivoFilme(app_, ssb_.strNomeAnimacao);
    if (!flash_ || !filmeExiste(filme))
        return;
    // The movie loads while other events run, among which the board may be taken down with its
    // figure player, its timer and this object: only what outlives them is read after the load.
    const QPointer<AnimationPlayer> flash(flash_);
    Timer* const timer = timer_;
    const bool molduras = ssb_.strNomeAnimacao == u"PF";
    flash->setMovie(filme);
    if (!flash)
        return;
    flash->show();
    // The figure waits on frame 2 until the board's timer plays it.
    flash->Stop();
    flash->GotoFrame(2);
    flash->TGotoFrame(QStringLiteral("zovuroze"), 2);
    if (molduras) {
        flash->TGotoFrame(QStringLiteral("moldura01"), 2);
        flash->TGotoFrame(QStringLiteral("moldura02"), 2);
    }
    if (timer)
        timer->setEnabled(true);
}

} // namespace pel
