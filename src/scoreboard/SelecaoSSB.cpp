// The choice of a section in the board's table: 500 ms after the last click the row is
// highlighted, the buttons follow what the row shows, its grade animation plays, and the hidden
// player is reloaded on the section so that back leads to it. A double click chooses and goes
// back at once.
#include "scoreboard/frmSSB.h"

#include "base/Wait.h"
#include "core/App.h"
#include "core/ModMsg.h"
#include "database/Database.h"
#include "platform/AnimationPlayer.h"
#include "scoreboard/HostSSB.h"

#include <QDebug>
#include <QFont>

namespace pel {

namespace {

double numero(const QString& texto)
{
    QString d;
    for (const QChar c : texto.trimmed()) {
        if (!c.isDigit() && c != u'.' && c != u',' && c != u'-')
            break;
        d += c == u',' ? QChar(u'.') : c;
    }
    return d.toDouble();
}

} // namespace

void frmSSB::tmrResume_Timer()
{
    tmrResume.setEnabled(false);
    for (const char* alvo : {"zovuroze", "moldura01", "moldura02"})
        FlashSSB->TStopPlay(QString::fromLatin1(alvo));
    QPointer<frmSSB> vivo(this);

    if (blnLinhaClicada || blnLinhaDuploClique) {
        const int r = intLinhaClicada;
        const bool temSecao = r >= 1 && r <= kLinhas && r <= ssb_.intQtdLinhasSSB &&
                              !NomeSecSSB[r]->property("Tag").toString().isEmpty();
        if (blnSelecionando || !temSecao)
            return;
        blnSelecionando = true;
        if (!NomeSecSSB[r]->font().bold()) {
            DeixaSecaoAtual();
            SelecionaLinha(r);
            AtualizaBotoesSecao();
            QString percentual = LblPercSecCorrect[r]->Caption();
            percentual.chop(1);
            novaPerformance(float(numero(percentual)));
            if (!vivo)
                return;
            Animacao->hide();
            if (AbreSecaoSelecionada)
                AbreSecaoSelecionada(*this);
            if (!vivo)
                return;
            qInfo().noquote() << "score board: row" << r << "chosen: section" << NomeSecSSB[r]->property("Tag").toString();
            blnMovendo = false;
            app_.geral.blnSSBAtivo = true;
            const double total = numero(LblTotPontosSecao[r]->Caption());
            if (total != 0 && total != numero(LblPontosSecDisponiv[r]->Caption())) {
                Animacao->setCaption(TextoMensagem(app_, ssb_.intCodigoMsgAnimacao, CatalogoLivro));
                Animacao->show();
            } else {
                Animacao->setCaption(QString());
            }
        }
        setFocus();
        blnMovendo = false;
        blnSelecionando = false;
        app_.geral.strFormAtivo = formAtivo();
    }
    const bool duplo = blnLinhaDuploClique;
    blnLinhaClicada = false;
    blnLinhaDuploClique = false;
    if (duplo)
        ButtonSSB_Click(2);
}

// The board leaves the section it stood on: the menu shows that section as the student left it
// (finished, as a rule, when the board opened at its end) and no longer as the one chosen.
void frmSSB::DeixaSecaoAtual()
{
    const db::Recordset* secoes = app_.bd.rsSecoes.get();
    if (!menu_ || !secoes || !secoes->onRow())
        return;
    const int licao = secoes->intValue(QStringLiteral("CodLicao"));
    const int secao = secoes->intValue(QStringLiteral("CodSecao"));
    menu_->AtualizaIconeSecao(licao, secao);
    menu_->FormataItem(3, secao, false);
}

void frmSSB::AtualizaBotoesSecao()
{
    const int s = ssb_.intLinhaSelecionada;
    if (s < 1 || s > kLinhas)
        return;
    const QString total = LblTotPontosSecao[s]->Caption();
    const QString disponivel = LblPontosSecDisponiv[s]->Caption();
    if (disponivel != total) {
        setBotaoHabilitado(3, true);
        setBotaoHabilitado(6, true);
        setBotaoHabilitado(4, disponivel != u"0");
    } else {
        for (int b : {3, 4, 6})
            setBotaoHabilitado(b, false);
    }
    if (s == ssb_.intQtdLinhasSSB) {
        // A later section than the row's own: the row count is no section code.
        const auto depois = app_.bd.dbLivro->OpenDynaset(
            QStringLiteral("SELECT * FROM Secoes WHERE CodLicao = ? AND CodSecao > ?"),
            {ssb_.intLicaoAtual, NomeSecSSB[s]->property("Tag").toInt()});
        setBotaoHabilitado(7, depois->RecordCount() > 0);
    } else {
        setBotaoHabilitado(7, true);
    }
    setBotaoHabilitado(5, false);
    for (int i = 1; i < kBotoes; ++i) {
        if (botaoHabilitado(i)) {
            ImageButton[i]->mostra(ImagemBotaoSSB::Nenhuma, {});
            ImageButton[i]->hide();
            ImageButton[i]->lower();
        } else {
            mostraDesabilitado(i);
        }
    }
}

} // namespace pel
