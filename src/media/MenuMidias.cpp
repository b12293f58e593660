/*
 * Opens the audio section, word list and video windows for the lesson menu. An opener finds its
 * rows from the menu's current choice, held in app.menu and app.bd, and returns nullptr without
 * loading a window when there are none. What it finds it leaves in app.menu before the load, where
 * the new window can read it. CarregaVideo adds a wait to the video's opener.
 */
#include "media/MenuMidias.h"

#include "base/Wait.h"
#include "core/App.h"
#include "database/Database.h"
#include "widgets/FxControls.h"
#include "media/frmPalavras.h"
#include "media/frmSecoesAudio.h"
#include "media/frmVideos.h"

#include <QPointer>

namespace pel {

QWidget* janelaMenu(App& app)
{
    return app.forms.find(QStringLiteral("frmMenu"));
}

MenuMidias* menuMidias(App& app)
{
    // Gives nullptr both when no menu is loaded and when the loaded one does not implement
    // MenuMidias.
    return dynamic_cast<MenuMidias*>(janelaMenu(app));
}

frmSecoesAudio* AbreTelaSecaoAudio(App& app, const QString& pstrTipoSecaoAudio)
{
    ModMenu& m = app.menu;
    db::Recordset& secoes = *app.bd.rsSecoesAudios;
    secoes.setIndex(QStringLiteral("Index2"));
    secoes.Seek(QStringLiteral("="), {m.CodLicaoAtual, m.intCodSecaoAudio, pstrTipoSecaoAudio});
    if (secoes.NoMatch())
        return nullptr;
    // The kind doubles as the folder name under PathSomLivro.
    m.strArquivoSomSecao =
        app.geral.PathSomLivro + pstrTipoSecaoAudio + QLatin1Char('\\') + secoes.text(QStringLiteral("SomSecaoAudio"));
    const QPointer<frmSecoesAudio> janela(app.forms.load<frmSecoesAudio>());
    janela->show();
    if (QWidget* menu = janelaMenu(app))
        menu->hide();
    // Kept off while the pending events run, then shown and drawn at once by repaint().
    janela->fxImgUse->hide();
    doEvents();
    if (!janela)
        return nullptr;
    janela->fxImgUse->show();
    janela->fxImgUse->repaint();
    janela->fxLblUse->show();
    return janela;
}

frmPalavras* AbreTelaPalavras(App& app)
{
    ModMenu& m = app.menu;
    db::Recordset& secao = *app.bd.rsSecoesPalavras;
    if (secao.Eof() || secao.Bof())
        return nullptr;
    m.rsPalavras = app.bd.dbLivro->OpenDynaset(
        QStringLiteral("SELECT * FROM Palavras WHERE CodLicao = ? AND CodSecaoAudio = ? AND TipoSecaoAudio = ? AND "
                       "CodSecaoPalavras = ? AND TipoSecaoPalavras = ? ORDER BY CodSeqPalavra"),
        {secao.value(QStringLiteral("CodLicao")), secao.value(QStringLiteral("CodSecaoAudio")),
         secao.value(QStringLiteral("TipoSecaoAudio")), secao.value(QStringLiteral("CodSecaoPalavras")),
         secao.value(QStringLiteral("TipoSecaoPalavras"))});
    // By now the empty list has already replaced the previous one in m.rsPalavras.
    if (m.rsPalavras->Eof())
        return nullptr;
    // Set before the load: frmPalavras builds boxes for the rows whose CodTela equals this number.
    m.intTelaPalavras = qint16(m.rsPalavras->intValue(QStringLiteral("CodTela")));
    return app.forms.load<frmPalavras>();
}

frmVideos* AbreVideo(App& app, const QString& pstrTipoVideo)
{
    ModMenu& m = app.menu;
    if (pstrTipoVideo == u"VT")
        m.rsVideo = app.bd.dbLivro->OpenDynaset(
            QStringLiteral("SELECT * FROM Video WHERE Tipo = ? ORDER BY CodLicao, CodVideo"), {pstrTipoVideo});
    else
        m.rsVideo = app.bd.dbLivro->OpenDynaset(
            QStringLiteral("SELECT * FROM Video WHERE CodLicao = ? AND Tipo = ? ORDER BY CodVideo"),
            {m.intLicaoSecaoAudio, pstrTipoVideo});
    // With "VT" the list spans lessons, so the first match in CodLicao order is taken.
    m.rsVideo->FindFirst(QStringLiteral("CodVideo = ?"), {m.intOcorrenciaVideo});
    if (m.rsVideo->NoMatch())
        return nullptr;
    auto* janela = app.forms.load<frmVideos>();
    // Qt applies a change of modality only to a window that is not yet visible.
    janela->setWindowModality(Qt::ApplicationModal);
    janela->show();
    return janela;
}

void CarregaVideo(App& app, const QString& pstrTipoVideo)
{
    const QPointer<frmVideos> janela(AbreVideo(app, pstrTipoVideo));
    // A window that is merely hidden ends the wait too, and a nullptr from AbreVideo ends it at
    // once.
    waitUntil([&] { return !janela || !janela->isVisible(); }, -1, 20);
}

} // namespace pel
