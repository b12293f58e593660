// The clock of a timed test while the student works in the exercise player: each second adds the
// time of this visit to the time already spent, keeps the student's time as text and warns once
// when the section's time limit is passed.
#include "player/RelogioTeste.h"

#include "base/Error.h"
#include "base/Format.h"
#include "core/AberturaSecao.h"
#include "core/App.h"
#include "core/ModMsg.h"
#include "core/MostraMensagem.h"
#include "core/TextUtilities.h"
#include "correction/Correcao.h"
#include "database/Database.h"
#include "player/LeituraJogador.h"
#include "scoreboard/ModSSB.h"
#include "scoreboard/frmSSB.h"

#include <QApplication>
#include <QPointer>
#include <QRegularExpression>
#include <QWidget>

namespace pel {

RelogioTeste::RelogioTeste(App& app, AberturaSecao& abertura, QWidget& janela, std::function<int()> pontosSecao)
    : app_(app), abertura_(abertura), janela_(janela), pontosSecao_(std::move(pontosSecao))
{
    // Off until a test's clock starts.
    for (Timer* timer : {&TimerPT, &TimerTempoPT}) {
        timer->setEnabled(false);
        timer->setInterval(1000);
    }
    QObject::connect(&TimerTempoPT, &Timer::tick, &TimerTempoPT, [this] { CalculaTempoPT(); });
    QObject::connect(&TimerPT, &Timer::tick, &TimerPT, [this] { TimerPT_Timer(); });
}

void RelogioTeste::TimerPT_Timer()
{
    AberturaSecao& ab = abertura_;
    if (!ab.blnCronometroAtivo)
        return;
    // Counted in 64 bits: a visit of more than nine hours still adds up.
    const qint64 visita = std::max<qint64>(0, ab.dteInicioTempo.secsTo(agora()));
    const qint64 total = visita + QTime(0, 0).secsTo(app_.menu.dteTempoGasto);
    const QVariant maximo = app_.bd.rsSecoes->value(QStringLiteral("MaxTempoPT"));
    const std::optional<qint64> limite = maximo.isNull() ? std::nullopt : timeValue(maximo.toString());
    // The program has one message box: shown over a question the student is answering, the warning
    // would take its place and its OK would answer the question. It waits for the next tick after it.
    if (!ab.blnMsgTempoPT && limite && total > *limite && !app_.mensagem.blnMensagemAberta) {
        // Set before the box shows: the ticks that run while it is up must not show it again.
        ab.blnMsgTempoPT = true;
        QString texto = SubstituiMarcador(TextoMensagem(app_, 188, CatalogoSistema), QStringLiteral("@"),
                                          formatTime(*limite));
        texto = SubstituiMarcador(texto, QStringLiteral("@"),
                                  TiraNumeros(app_.bd.rsSecoes->text("NomeSecao")).trimmed());
        // The warning comes unasked, mostly while the student types: the box disables the player,
        // which drops its keyboard, so once answered the keys go back where they were.
        const QPointer<QWidget> vivo(&janela_);
        const QPointer<QWidget> foco = QApplication::focusWidget();
        pel::MostraMensagem(app_, texto, 1, 10, 1, 1);
        if (!vivo)
            return;
        if (foco && foco->window() == &janela_ && foco->isVisible() && foco->isEnabled() && janela_.isEnabled()) {
            janela_.activateWindow();
            foco->setFocus(Qt::OtherFocusReason);
        }
    }
    strTempoPtAluno = formatTime(total);
}

void RelogioTeste::CalculaTempoPT()
{
    if (app_.geral.strFormAtivo != frmSSB::formAtivo())
        return;
    if (frmSSB* board = moduloSSB(app_).janela)
        board->TotalTempoAluno->setCaption(strTempoPtAluno);
}

void RelogioTeste::iniciaTimerPT()
{
    TimerPT.setInterval(1000);
    TimerPT.setEnabled(true);
}

bool RelogioTeste::cronometroTeste() const
{
    return abertura_.blnCronometroAtivo;
}

void RelogioTeste::GravaTempoGasto()
{
    ModBD& bd = app_.bd;
    const ModMenu& mn = app_.menu;
    const QVariantList chave = {mn.CodLicaoAtual, mn.CodSecaoAtual, mn.TipoSecaoAtual};
    db::Database& banco = *bd.dbAluno;
    db::Recordset& aluno = *bd.rsSecoesAluno;
    const int antes = banco.transactionDepth();
    banco.beginTransaction();
    try {
        if (achaLinha(aluno, "PrimaryKey", chave)) {
            aluno.Edit();
            aluno.setValue(QStringLiteral("TempoGasto"), strTempoPtAluno);
            aluno.Update();
        } else {
            db::Recordset& licoes = *bd.rsLicoesAluno;
            if (!achaLinha(licoes, "PrimaryKey", {mn.CodLicaoAtual})) {
                licoes.AddNew();
                licoes.setValue(QStringLiteral("CodLicao"), mn.CodLicaoAtual);
                licoes.setValue(QStringLiteral("TituloLicao"), mn.NomeLicaoAtual);
                licoes.Update();
            }
            db::Recordset& secoes = *bd.rsSecoes;
            if (achaLinha(secoes, "PrimaryKey", chave)) {
                aluno.AddNew();
                for (const char* campo : {"CodLicao", "CodSecao", "TipoSecao", "NomeSecao", "Mascara", "Tabela"})
                    aluno.setValue(QLatin1String(campo), secoes.value(QLatin1String(campo)));
                aluno.setValue(QStringLiteral("MaxPontosSecao"), pontosSecao_ ? pontosSecao_() : 0);
                aluno.setValue(QStringLiteral("TempoGasto"), strTempoPtAluno);
                aluno.setValue(QStringLiteral("TempoPT"), secoes.value(QStringLiteral("MaxTempoPT")));
                aluno.Update();
                achaLinha(aluno, "PrimaryKey",
                      {secoes.value(QStringLiteral("CodLicao")), secoes.value(QStringLiteral("CodSecao")),
                       secoes.value(QStringLiteral("TipoSecao"))});
            }
        }
        banco.commitTransaction();
    } catch (...) {
        // A row left open would be written by its cursor's next update.
        for (db::Recordset* rs : {bd.rsSecoesAluno.get(), bd.rsLicoesAluno.get()}) {
            try {
                if (rs)
                    rs->CancelUpdate();
            } catch (const Error&) {
                // Not editing.
            }
        }
        while (banco.transactionDepth() > antes)
            banco.rollbackTransaction();
        throw;
    }
}

QStringList RelogioTeste::invariantesQuebradas() const
{
    QStringList quebradas;
    // A tick with no clock active does nothing, but a timer left on says a stop was missed.
    if (TimerPT.isRunning() && !abertura_.blnCronometroAtivo)
        quebradas << QStringLiteral("the test clock ticks with no test clock active");
    if (abertura_.blnCronometroAtivo && !abertura_.dteInicioTempo.isValid())
        quebradas << QStringLiteral("the test clock is active without a start time");
    static const QRegularExpression hhmmss(QStringLiteral("^\\d{2,}:[0-5]\\d:[0-5]\\d$"));
    if (!strTempoPtAluno.isEmpty() && !hhmmss.match(strTempoPtAluno).hasMatch())
        quebradas << QStringLiteral("the student's test time is not hh:mm:ss: ") + strTempoPtAluno;
    return quebradas;
}

void RelogioTeste::FinalizaTeste(Correcao* correcao, CorrecaoHost& barra)
{
    barra.DisableButtons();
    if (!correcao)
        return;
    try {
        correcao->CompleteSection();
    } catch (const Error&) {
        if (abertura_.blnCronometroAtivo)
            setTimerPTEnabled(true);
        barra.EnableButtons();
        barra.AtualizaBarraExercicios();
        throw;
    }
}

} // namespace pel
