// The print button of the print window: the permission of test sections, the printer and its
// calibration, then the selected pages in list order.
#include "core/App.h"
#include "core/ModMsg.h"
#include "core/TextUtilities.h"
#include "database/Database.h"
#include "printing/Calibracao.h"
#include "printing/ModImpressao.h"
#include "printing/PaginaImpressao.h"
#include "printing/frmImpressao.h"
#include "base/Text.h"
#include "base/Wait.h"

#include <QLabel>
#include <QListWidget>
#include <QPointer>

namespace pel {

namespace {

// The section kinds whose printing depends on PodeImprimir.
bool secaoTeste(const QString& tipo)
{
    return tipo == u"PS" || tipo == u"PM" || tipo == u"PL" || tipo == u"PT";
}

} // namespace

// Works through the selected rows by their icon state: 2 prints without a question, 3 asks before
// printing again, and the others offer to adjust the page first. A row that is dealt with loses
// its selection. The closing part then records a completed section and refreshes the menu.
void frmImpressao::ImprimePaginasSelecionadas()
{
    ModImpressao& m = app_.impressao;
    // Messages and doEvents let other events run, and the window may be destroyed meanwhile. The
    // pointer then turns null, and members must not be touched after that.
    const QPointer<frmImpressao> vivo(this);
    HabilitaBotao(0, false);
    HabilitaEscala(false);

    // Local copies, because events run during printing and the update at the end must still hit
    // the section the run began with.
    const int licao = intLicaoSelecionada;
    const int secao = intSecaoSelecionada;
    QString tipo, nome;
    QVariant podeImprimir;
    {
        auto livro = app_.bd.dbLivro->OpenDynaset(
            QStringLiteral("SELECT TipoSecao, NomeSecao FROM Secoes WHERE CodLicao = ? AND CodSecao = ?"), {licao, secao});
        if (!livro->Eof()) {
            tipo = livro->text(QStringLiteral("TipoSecao"));
            nome = livro->text(QStringLiteral("NomeSecao"));
        }
        // Read second so that the student's row overrides the lesson's kind and name. Without a
        // student row podeImprimir stays an invalid QVariant, which counts as null and therefore
        // does not refuse.
        auto aluno = app_.bd.dbAluno->OpenDynaset(
            QStringLiteral("SELECT * FROM Secoes WHERE CodLicao = ? AND CodSecao = ?"), {licao, secao});
        if (!aluno->Eof()) {
            tipo = aluno->text(QStringLiteral("TipoSecao"));
            nome = aluno->text(QStringLiteral("NomeSecao"));
            podeImprimir = aluno->value(QStringLiteral("PodeImprimir"));
        }
    }

    const auto limpaSelecao = [this] {
        for (int i = 0; i < lstPaginas->count(); ++i) {
            lstPaginas->item(i)->setSelected(false);
            lstPaginas->item(i)->setData(PapelFantasma, false);
            lstPaginas->item(i)->setForeground(QBrush());
        }
    };
    const auto perguntaLivro = [&](int numero, int pagina) {
        return m.host().mensagem(app_,
                                 SubstituiMarcador(TextoMensagem(app_, numero, CatalogoSistema), QStringLiteral("@"),
                                                   QString::number(pagina)),
                                 4, 10, CatalogoLivro, 1);
    };

    // A test section prints only once the score board allowed it (a Null permission is no refusal).
    const bool recusada = !app_.geral.blnImprimeSemRestricao && secaoTeste(tipo) && !podeImprimir.isNull() &&
                          !podeImprimir.toBool();
    // For example, kind "PM" with PodeImprimir false is refused unless blnImprimeSemRestricao is
    // set, while kind "WP" goes on whatever the field holds.
    if (recusada) {
        const QString texto = TiraQuebrasLinha(
            replaceText(TextoMensagem(app_, 105, CatalogoSistema), QStringLiteral("@"), trimBlanks(nome)), 0);
        m.host().mensagem(app_, texto, 1, 10, CatalogoLivro, 1);
        if (!vivo)
            return;
        limpaSelecao();
        HabilitaBotao(0, false);
    } else {
        // With no usable printer the selection is kept and the button comes back, so the user can
        // try again.
        if (!VerificaImpressora(app_, m)) {
            setEnabled(true);
            HabilitaBotao(0, true);
            return;
        }
        CalibraImpressora(app_, m);
        // When the calibration opened its wizard, nothing is printed in this run and the selection
        // stays as it is.
        if (m.blnAbriuAssistente || !vivo)
            return;

        for (int i = 0; i < lstPaginas->count(); ++i) {
            // Cleared for each row, so that the icon changes to 3 only if this very page put
            // something on paper.
            m.blnImprimiuAlgo = false;
            QListWidgetItem* linha = lstPaginas->item(i);
            if (!linha->isSelected())
                continue;
            const int n = linha->data(PapelNumero).toInt();
            app_.menu.CodPaginaAtual = n;
            // CodPaginaAtual must be set before this runs. The recordsets are opened anew for each
            // page.
            const auto imprime = [&] {
                AbreRecordsetsImpressao(app_, m);
                ImprimePagina(app_, m, qint16(n));
                doEvents();
            };
            const int estado = icone(linha);
            if (estado == 3) {
                // The icon is already 3 and needs no change. Answering no also ends the row: it is
                // deselected below without printing.
                if (perguntaLivro(67, n) == 1 && VerificaPapel(app_, m)) {
                    app_.mensagem.intRespostaMsg = 1;
                    imprime();
                }
            } else if (estado == 2) {
                // Without paper the row is skipped but stays selected, unlike a row that was
                // printed.
                if (!VerificaPapel(app_, m))
                    continue;
                imprime();
                if (m.blnImprimiuAlgo)
                    defineIcone(linha, 3);
            } else {
                // Answer 1 stops the run to adjust this page, 2 prints it as it is, and any other
                // answer leaves the row selected and goes on to the next.
                const int resposta = perguntaLivro(92, n);
                if (!vivo)
                    return;
                if (resposta == 1) {
                    // Adjust first: this page alone stays chosen for the adjustment.
                    HabilitaEscala(true);
                    for (int k = 0; k < lstPaginas->count(); ++k) {
                        QListWidgetItem* outra = lstPaginas->item(k);
                        if (outra != linha && outra->data(PapelFantasma).toBool()) {
                            outra->setSelected(false);
                            outra->setData(PapelFantasma, false);
                            outra->setForeground(QBrush());
                        }
                    }
                    // Returning here skips the closing part, which would empty vetPaginas again.
                    vetPaginas = {n};
                    HabilitaBotao(0, true);
                    return;
                }
                if (resposta != 2 || !VerificaPapel(app_, m))
                    continue;
                app_.mensagem.intRespostaMsg = 1;
                imprime();
                if (m.blnImprimiuAlgo)
                    defineIcone(linha, 3);
            }
            if (!vivo)
                return;
            linha->setData(PapelFantasma, false);
            // An empty brush gives the row back its default text colour.
            linha->setForeground(QBrush());
            linha->setSelected(false);
        }
    }

    lblPagina->clear();
    m.blnImprimiuAlgo = false;
    vetPaginas.clear();
    // The section is complete when no page is left in state 1 or 2. Icons 3, 3 and 2 leave
    // Impresso untouched; 3, 3 and 3 set it.
    bool falta = false;
    for (int i = 0; i < lstPaginas->count(); ++i)
        falta = falta || icone(lstPaginas->item(i)) == 1 || icone(lstPaginas->item(i)) == 2;
    if (!falta) {
        // Failing to store the mark must not undo a finished printing, so the error is dropped and
        // the menu is still refreshed.
        try {
            auto aluno = app_.bd.dbAluno->OpenDynaset(
                QStringLiteral("SELECT * FROM Secoes WHERE CodLicao = ? AND CodSecao = ?"), {licao, secao});
            if (!aluno->Eof()) {
                aluno->Edit();
                aluno->setValue(QStringLiteral("Impresso"), true);
                aluno->Update();
            }
        } catch (...) {
        }
    }

    // The menu's item and icon of what was printed.
    const bool secaoDoMenu = tipo == u"PM" || tipo == u"WP" || tipo == u"PL";
    // There may be no menu. Kinds PM, WP and PL refresh the section's own icon; the others, PS and
    // PT among them, refresh the lesson's.
    if (menu_) {
        if (secaoDoMenu)
            menu_->AtualizaIconeSecao(licao, secao);
        else
            menu_->AtualizaIconeLicao(licao);
    }
}

} // namespace pel
