// The exercise player's guidance after a correction: the line of guidance in the bottom
// message line, chosen from the items still open, the correction mode and the section; the
// encouragement text of a question answered fully right, shown in the message box for two
// seconds; and the message boxes the correction opens through the player.
#include "base/Text.h"
#include "core/App.h"
#include "core/ModBD.h"
#include "core/ModMsg.h"
#include "core/MostraMensagem.h"
#include "core/PlainBox.h"
#include "core/TextUtilities.h"
#include "core/frmMensagem.h"
#include "database/Database.h"
#include "player/LeituraJogador.h"
#include "player/frmExercicios.h"

#include <QPointer>
#include <QRandomGenerator>

namespace pel {

namespace {

QString sistema(App& app, int numero)
{
    return TextoMensagem(app, numero, CatalogoSistema);
}

} // namespace

void frmExercicios::ExibeMsgCorrecao()
{
    // The correction that ended a redo shows the end of the redo, not how to redo an answer. It
    // is written again here, as the correction's last word: the sound icons the correction set up
    // after the score may have emptied the line.
    const bool fimRefaz = telas.intTelaFimRefaz() != 0 && telas.intTelaFimRefaz() == app_.bd.intTelaAtual;
    telas.setIntTelaFimRefaz(0);
    if (fimRefaz) {
        ColocaMsg(sistema(app_, 131), false);
        return;
    }
    const ContadoresTela& c = objetos.contadores();
    if (c.intQtdConteudoResposta == 0 && c.intQtdTracejado == 0 && c.intQtdTrueFalse == 0
        && c.intQtdOrdenacaoDestino == 0 && estadoCorrecao.intQtdMultiplaEscolha == 0
        && c.intQtdOrdenacaoSimples == 0)
        return;

    ModBD& bd = app_.bd;
    const db::Recordset& secao = *bd.rsSecoes;
    const db::Recordset& questao = *bd.rsQuestoes;
    const db::Recordset* exercicio = bd.rsExercicios.get();
    const QString tipo = secao.text(QStringLiteral("TipoSecao"));
    const QString& modo = estadoCorrecao.strModoCorrecaoAtual;
    const bool teste = tipo == u"PT" || tipo == u"PL";
    const bool questaoLivre = questao.boolValue(QStringLiteral("IndicaLivre"));
    const bool exercicioAchado = naLinha(exercicio);
    const bool exercicioLivre = exercicioAchado && exercicio->boolValue(QStringLiteral("IndicaLivre"));

    QString texto;
    // The look for open items sets the correction mode from the items it reaches; run again from
    // the same mode it reaches the same items and answers the same, so it is run again only
    // when the first look changed the mode.
    const QString modoAntes = modo;
    if (TemExToCheck()) {
        const bool mesmaBusca = modo == modoAntes;
        if (!teste) {
            if (!telas.blnModoVisualizacao() || passos.naPrimeiraTela()) {
                if (modo == u"EL" || modo == u"BM")
                    texto = sistema(app_, 127);
                else if (modo == u"MS" || modo == u"TF" || modo == u"DD" || modo == u"BP")
                    texto = sistema(app_, 128);
                else if (modo == u"AC" || modo == u"OR")
                    texto = sistema(app_, 129);
            } else {
                texto = sistema(app_, 196);
            }
            if (BuscaPreenchemObjetos(app_, questao.intValue(QStringLiteral("CodLicao")),
                                      questao.intValue(QStringLiteral("CodSecao")),
                                      questao.text(QStringLiteral("TipoSecao")),
                                      questao.intValue(QStringLiteral("CodQuestao")), bd.intTelaAtual))
                texto.clear();
            else if (questaoLivre || exercicioLivre)
                texto = sistema(app_, 209);
            if (!texto.isEmpty() && !telas.blnModoVisualizacao() && !mesmaBusca && !TemExToCheck())
                texto.clear();
        }
    } else if (exercicioAchado && !questaoLivre && !exercicioLivre) {
        if (!teste) {
            if (modo == u"EL" || modo == u"MS" || modo == u"TF")
                texto = sistema(app_, 176);
            else if (modo == u"AC" || modo == u"BP" || modo == u"BM" || modo == u"DD" || modo == u"OR")
                texto = sistema(app_, 177);
        } else {
            const db::Recordset* aluno = bd.rsSecoesAluno.get();
            if (!naLinha(aluno) || !aluno->boolValue(QStringLiteral("Fechado"))) {
                const db::Recordset* menuPT = app_.menu.rsMenuPT.get();
                QString valor;
                int numero = 235;
                if (!naLinha(menuPT)) {
                    valor = tipo == u"PT" ? TextoMensagem(app_, 59, CatalogoLivro) + QStringLiteral(" ")
                                                + QString::number(secao.intValue(QStringLiteral("CodSecao")))
                                          : secao.text(QStringLiteral("NomeSecao"));
                } else {
                    valor = menuPT->text(QStringLiteral("DescPartII"));
                    if (menuPT->boolValue(QStringLiteral("Plural")))
                        numero = 236;
                }
                if (app_.geral.strIdiomaLivro != app_.geral.strIdioma)
                    valor = QStringLiteral("\"") + valor + QStringLiteral("\"");
                texto = sistema(app_, numero).replace(QStringLiteral("@"), valor);
            }
        }
    } else if (exercicioAchado || questaoLivre) {
        texto = sistema(app_, 209);
    }
    ColocaMsg(texto, false);
}

void frmExercicios::SelecionaMsgEstimulo(qint16 L, qint16 S, const QString& T, qint16 Q)
{
    ModBD& bd = app_.bd;
    strMsgEstimulo.clear();
    db::Recordset& licao = *bd.rsRespostas;
    licao.setIndex(QStringLiteral("Index1"));
    licao.Seek(QStringLiteral("="), {L, S, T, Q});
    if (licao.NoMatch())
        return;
    // The student's rows are read on a copy: the recorder left the shared cursor on its answer.
    auto aluno = bd.rsRespostasAluno->Clone();
    aluno->setIndex(QStringLiteral("PrimaryKey"));
    const QStringList chave = {QStringLiteral("CodLicao"),   QStringLiteral("CodSecao"),
                               QStringLiteral("TipoSecao"),  QStringLiteral("CodQuestao"),
                               QStringLiteral("CodBloco"),   QStringLiteral("CodExercicio"),
                               QStringLiteral("CodResposta")};
    for (; !licao.Eof() && licao.intValue(QStringLiteral("CodLicao")) == L
           && licao.intValue(QStringLiteral("CodSecao")) == S && licao.text(QStringLiteral("TipoSecao")) == T
           && licao.intValue(QStringLiteral("CodQuestao")) == Q;
         licao.MoveNext()) {
        QVariantList k;
        for (const QString& campo : chave)
            k << licao.value(campo);
        aluno->Seek(QStringLiteral("="), k);
        if (aluno->NoMatch() || !aluno->boolValue(QStringLiteral("CertoErrado")))
            return;
        const float maximo = float(licao.doubleValue(QStringLiteral("MaxPontosResposta")));
        if (maximo == 0) {
            if (!aluno->value(QStringLiteral("ConteudoResposta2")).isNull())
                return;
        } else if (float(aluno->doubleValue(QStringLiteral("PontosResposta"))) != maximo) {
            return;
        }
    }

    if (const int codMsg = bd.rsQuestoes->intValue(QStringLiteral("CodMsg")); codMsg != 0) {
        auto fixas = bd.dbLivro->OpenTable(QStringLiteral("MsgEstimulo"));
        if (fixas->RecordCount() == 0)
            return;
        fixas->setIndex(QStringLiteral("PrimaryKey"));
        fixas->Seek(QStringLiteral("="), {codMsg});
        if (!fixas->NoMatch()) {
            strMsgEstimulo = fixas->text(QStringLiteral("DescricaoMsg"));
            return;
        }
    }
    // The pool is not there in supervisor mode, and may be empty: then no encouragement.
    db::Recordset* pool = app_.msg.rsMsgEstimulo.get();
    if (!pool || app_.msg.intQtdMsgEstimulo <= 0)
        return;
    pool->Requery();
    const double r = sorteioMsgEstimulo ? sorteioMsgEstimulo() : QRandomGenerator::global()->generateDouble();
    pool->setAbsolutePosition(int(app_.msg.intQtdMsgEstimulo * r));
    strMsgEstimulo = pool->text(QStringLiteral("DescricaoMsg"));
}

void frmExercicios::ExibeMsgEstimulo()
{
    if (trimBlanks(strMsgEstimulo).isEmpty())
        return;
    tmrMsgEst.setEnabled(true);
    QPointer<frmExercicios> vivo(this);
    pel::MostraMensagem(app_, strMsgEstimulo, 0, 12, CatalogoSistema, 0);
    if (!vivo)
        return;
    focoCommand1();
    strMsgEstimulo.clear();
}

// The encouragement box goes after its two seconds, as if its first button were pressed.
void frmExercicios::tmrMsgEst_Timer()
{
    tmrMsgEst.setEnabled(false);
    if (!app_.mensagem.blnMensagemAberta)
        return;
    if (auto* caixa = app_.forms.find<frmMensagem>())
        caixa->AreaButton1_Click();
    estadoCorrecao.blnNavegacaoAtiva = false;
}

void frmExercicios::MostraMensagem(const QString& texto, int tipoCaixa, int tamanhoFonte, int catalogo, bool modal)
{
    pel::MostraMensagem(app_, texto, tipoCaixa, tamanhoFonte, catalogo, modal ? 1 : 0);
}

void frmExercicios::MostraMensagemFormatada(const QString& texto, const QString& rtf, int tipoCaixa,
                                            int tamanhoFonte, int catalogo, bool modal)
{
    pel::MostraMensagem(app_, texto, tipoCaixa, tamanhoFonte, catalogo, modal ? 1 : 0, rtf);
}

void frmExercicios::MsgBox(const QString& texto, int estilo, const QString& titulo)
{
    const int icone = estilo & 0x70;
    showPlainBox(texto, titulo,
                 icone == 16   ? QMessageBox::Critical
                 : icone == 32 ? QMessageBox::Question
                 : icone == 48 ? QMessageBox::Warning
                               : QMessageBox::Information);
}

} // namespace pel
