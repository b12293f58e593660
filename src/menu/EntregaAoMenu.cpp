#include "menu/EntregaAoMenu.h"

#include "base/Error.h"
#include "core/App.h"
#include "core/TrataErro.h"
#include "menu/ModAtividade.h"
#include "menu/frmMenu.h"
#include "platform/Shutdown.h"

#include <QDebug>
#include <QPointer>

namespace pel {

void EntregaAoMenuJanela::EntregaAoMenu(App& app)
{
    frmMenu* menu = nullptr;
    try {
        // The menu's load binds the shared player, reads the book's practice-test row and
        // tests the book; its column build follows once events run again.
        menu = app.forms.load<frmMenu>();
    } catch (const Error& e) {
        qWarning().noquote() << "start: the lesson menu cannot be loaded:" << e.text();
        TrataErro(app, e);
        endProgram();
    }
    const QPointer<frmMenu> janela(menu);
    // The resume offer: the menu's columns are built while its question waits.
    try {
        RetomaAtividade(app);
    } catch (const Error& e) {
        TrataErro(app, e);
        app.mensagem.intRespostaMsg = 0;
        app.abertura.blnRetomarExercicio = false;
        app.abertura.blnRetomandoAtividade = false;
    }
    if (!janela)
        return;
    const int resposta = app.mensagem.intRespostaMsg;
    // Unloaded with deleteLater, but the screen the resume opens may run an event loop of its own
    // (a message box) that deletes the box: it goes before.
    app.forms.unload(QStringLiteral("frmCaixa"));
    if (resposta == 1 && app.abertura.blnRetomarExercicio) {
        app.bd.blnPrimeiraTelaEncontrada = true;
        menu->AbreTela();
    } else if (resposta != 1) {
        app.bd.intTelaAtual = 0;
        for (int i = 1; i <= 8; ++i)
            menu->btnMenu[i]->hide();
        menu->show();
        menu->raise();
        menu->activateWindow();
    }
    app.forms.unload(QStringLiteral("frmAbertura"));
}

} // namespace pel
