#include "media/BarraMidia.h"

#include "core/DORVMediaControl.h"
#include "core/App.h"
#include "core/ModMsg.h"
#include "database/Database.h"
#include "platform/Paths.h"
#include "widgets/PictureFile.h"

namespace pel {

FxImage* figuraMidia(QWidget* pai, const QString& nome)
{
    auto* figura = new FxImage(pai);
    figura->setObjectName(nome);
    comoFiguraMidia(figura);
    return figura;
}

void comoFiguraMidia(FxImage* figura)
{
    figura->setStretch(false);
    figura->setTRANSPARENT(true);
    takesPointer(figura);
}

FxLabel* legendaMidia(QWidget* pai, const QString& nome)
{
    auto* legenda = new FxLabel(pai);
    legenda->setObjectName(nome);
    comoLegendaMidia(legenda);
    return legenda;
}

void comoLegendaMidia(FxLabel* legenda)
{
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPointSizeF(9);
    legenda->setFont(f);
    legenda->setUseMnemonic(true);
    legenda->setWordWrap(true);
    takesPointer(legenda);
}

void preparaTimers(Timer& carga, Timer& acompanha)
{
    carga.setInterval(1000);
    carga.setEnabled(false);
    acompanha.setInterval(1);
    acompanha.setEnabled(false);
}

DORVMediaControl& playerDaJanela(App& app, QWidget* janela, QPointer<DORVMediaControl>& proprio)
{
    if (app.menu.objMediaControl)
        return *app.menu.objMediaControl;
    if (!proprio) {
        proprio = new DORVMediaControl(janela);
        proprio->hide();
    }
    return *proprio;
}

bool arquivoExiste(const QString& winPath)
{
    try {
        return fileExists(winPath);
    } catch (const Error&) {
        return false;
    }
}

void dicaSobreBarra(VDTTip* dica, FxImage* barra, const QString* textos, int quantos, QString& texto, int x, int y)
{
    if (barra->HotSpotName().isEmpty() || x > 600)
        return;
    dica->ExtraOffX = x < 51 ? 32 - x : 2;
    dica->ExtraOffY = -y - 22;
    const int k = barra->HotSpotIndex();
    if (k >= 0 && k < quantos)
        texto = textos[k];
}

bool temVizinha(db::Recordset* rs, bool seguinte)
{
    if (!rs || rs->Eof() || rs->Bof())
        return false;
    const QByteArray aqui = rs->Bookmark();
    if (seguinte)
        rs->MoveNext();
    else
        rs->MovePrevious();
    const bool existe = seguinte ? !rs->Eof() : !rs->Bof();
    rs->setBookmark(aqui);
    return existe;
}

const std::array<QString, kBotoesBarraMidia> kNomesBotoesBarra = {QStringLiteral("Ant"), QStringLiteral("Pla"),
                                                             QStringLiteral("Pse"), QStringLiteral("Stp"),
                                                             QStringLiteral("Prx"), QStringLiteral("Mnu")};

void carregaFigurasBotao(const QString& base, QPixmap& up, QPixmap& down, QPixmap& desabilitado)
{
    up = loadPictureOrNone(base + QStringLiteral("_MM.jpg"));
    down = loadPictureOrNone(base + QStringLiteral("_MC.jpg"));
    desabilitado = loadPictureOrNone(base + QStringLiteral("_DS.jpg"));
}

void carregaDicasBarra(App& app, std::array<QString, kBotoesBarraMidia>& dicas)
{
    const std::array<int, kBotoesBarraMidia> mensagens = {166, 161, 162, 163, 167, 152};
    for (int i = 0; i < kBotoesBarraMidia; ++i)
        dicas[i] = TextoMensagem(app, mensagens[i], CatalogoSistema);
}

} // namespace pel
