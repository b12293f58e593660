// The print window opened over the menu on the section the player shows, by the toolbar's print
// command and by the score board's print: at the menu's place, with the section's rows chosen,
// the menu's icons of them refreshed, the player gone and the menu hidden under it.
#include "player/ImpressaoSecao.h"

#include "player/LinhasObjetos.h"

#include "core/App.h"
#include "core/ModBD.h"
#include "database/Database.h"
#include "player/MenuJogador.h"
#include "printing/frmImpressao.h"
#include "widgets/FxControls.h"

#include <QWidget>

namespace pel {

using linhas::busca;

void MostraImpressaoSecao(App& app, MenuJogador* menu, QWidget& jogador, const std::function<void()>& descarrega,
                          bool doPlacar)
{
    if (!menu)
        return;
    const int licao = app.menu.CodLicaoAtual;
    const int numero = app.menu.CodSecaoAtual;
    auto secao = app.bd.dbLivro->OpenDynaset(
        QStringLiteral("SELECT TipoSecao, NomeSecao FROM Secoes WHERE CodLicao = ? AND CodSecao = ?"), {licao, numero});
    if (secao->Eof())
        return;
    const QString tipo = secao->text(QStringLiteral("TipoSecao"));
    // The menu's section column is built again so that its icons follow what printing changes:
    // from the board for the lesson's ordinary sections, from the player in the vocabulary
    // section; the chosen items keep their look.
    if (doPlacar ? tipo != u"WP" && tipo != u"FI" : tipo == u"FI") {
        app.menu.blnImpressaoDoExercicio = true;
        menu->CriaSecoes(false);
        app.menu.blnImpressaoDoExercicio = false;
    }
    // The player is on its way out: while the print window comes up (its boxes answered) the
    // toolbar takes no command, which would open a board behind the print window.
    jogador.setEnabled(false);
    frmImpressao* impressao = menu->AbreImpressao();
    // The window takes the menu's place, except a workbook printed from the board, which stays centred.
    if (!doPlacar || tipo != u"WP")
        impressao->move(menu->posicaoJanela());
    if (doPlacar && (tipo == u"PL" || tipo == u"PM"))
        menu->OcultaItensColuna03();
    impressao->SelecionaSecao(tipo, secao->text(QStringLiteral("NomeSecao")), licao, numero);
    menu->AtualizaIconeLicao(licao);
    // The lesson's icon walks the shared section cursor past its lesson (past the table's end
    // after the last lesson); the section's icon, and the player until it is gone, read the
    // section from that cursor.
    busca(*app.bd.rsSecoes, "PrimaryKey", {licao, numero, tipo});
    if (!doPlacar)
        menu->AtualizaIconeSecao(licao, numero);
    // The player's unload gives the screen back to the menu; the print window stays over it.
    descarrega();
    menu->Hide();
    impressao->raise();
    impressao->activateWindow();
    app.geral.strFormAtivo = QStringLiteral("FrmImpressao");
}

} // namespace pel
