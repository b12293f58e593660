/*
 * Gives correction code a host it can call without a screen, sound or a test clock: commands are
 * swallowed and questions get false, zero or an empty string. The few routines with a body pass
 * waits to the shared wait helpers, send the formatted box through the plain one, and search a
 * recordset row by row. Sound, clock and student position are handed out as references to the host
 * itself or to its members, so they are valid only while the host lives.
 */
#pragma once
// A player that does nothing beyond what a unit test of one correction routine needs: every
// routine of the player is a no-op or an empty answer, the waits run the event loop, the
// status table is its own, and the matcher compares with line breaks taken as blanks. Each
// test overrides the routines it watches.
#include "core/PosicaoAlunoFixa.h"
#include "base/Wait.h"
#include "core/TextUtilities.h"
#include "correction/CorrecaoHost.h"
#include "database/Database.h"
#include "items/NullCorrecaoSom.h"

namespace pel::test {

// One object serves as both host and sound interface, which is why somCorrecao can return *this: a
// test that overrides a sound routine in its subclass sees the calls made through that reference
// too.
class NullCorrecaoHost : public CorrecaoHost, public NullCorrecaoSom {
public:
    // CorrecaoMarcas
    void ColocaCheck(bool, const QString&, int, float, float, bool) override {}
    // The braces build a null QString, which isEmpty() reports as empty and which compares equal
    // to "".
    QString ColocaPercent(float, float) override { return {}; }
    void ContaRespostas() override {}
    void DisableClick(int) override {}
    void DisableType(const QString&, int, int) override {}
    QString numberLabelCaption(int) const override { return {}; }
    void setNumberLabelColor(int, OleColor) override {}
    void setNumberLabelEnabled(int, bool) override {}
    void MoveWrongAnswer(int) override {}
    bool lacunaComPalavraErrada(int) const override { return false; }
    void CutOption(qint16, qint16, const QString&, qint16, qint16, qint16, qint16, const QString&) override {}
    QString MontaRespParticionada(qint16, qint16, const QString&, qint16, qint16, qint16, qint16,
                                  const QString&) override
    {
        return {};
    }
    void MudaCorConteudoResposta(int, bool) override {}
    void TrataHighLightLacuna(int) override {}
    void ZOrderLinhaCheck() override {}
    void RiscaPalavraBM(qint16, qint16, const QString&, qint16, qint16, qint16, qint16, bool) override {}

    // CorrecaoBarra
    void setToolbarButtonEnabled(int, bool) override {}
    void DisableButtons() override {}
    void EnableButtons() override {}
    void AtualizaBarraExercicios() override {}
    void BotoesNavegacao(bool) override {}
    bool EnablePNF() override { return false; }
    bool EnableNext() override { return false; }
    bool EnableRTS() override { return false; }
    bool EnableEraser() override { return false; }
    void AtualizaModoEscrita(bool, bool) override {}
    void setModoEscritaVisible(bool) override {}

    // CorrecaoSom
    CorrecaoSom& somCorrecao() override { return *this; }

    // CorrecaoMensagens
    void SelecionaMsgEstimulo(qint16, qint16, const QString&, qint16) override {}
    void ExibeMsgEstimulo() override {}
    void ExibeMsgCorrecao() override {}
    void MostraMensagem(const QString&, int, int, int, bool) override {}
    // The formatted box is the plain one with its text, so that a test watching the boxes sees both.
    void MostraMensagemFormatada(const QString& texto, const QString&, int tipoCaixa, int tamanhoFonte, int catalogo,
                                 bool modal) override
    {
        // The call is virtual, so a subclass that overrides only the plain box also receives the
        // formatted ones. The second argument is dropped on the way; a test that needs it must
        // override this routine instead.
        MostraMensagem(texto, tipoCaixa, tamanhoFonte, catalogo, modal);
    }
    void MsgBox(const QString&, int, const QString&) override {}

    // CorrecaoTela
    void setScrollBoxesEnabled(bool) override {}
    void setMousePointer(int) override {}
    bool TemExToCheck() override { return false; }
    void SetFocusObj() override {}
    void focoCommand1() override {}
    void Organize_Click() override {}
    void RefreshObjetos() override {}
    void SelecionaObjResposta() override {}
    void LiberaCursor() override {}
    qint32 EnableWindow(bool) override { return 0; }
    void DoEvents() override { doEvents(); }

    // CorrecaoTeste
    RelogioSSB& relogioTeste() override { return relogio_; }
    void limpaOrigemComando() override {}
    void setTocaEnunciadoAuto(bool) override {}
    const PosicaoAluno& posicaoAluno() const override { return posicao; }
    // Public so that a test can set the position directly; posicaoAluno returns a reference to
    // this same object, so later changes show through it.
    PosicaoAlunoFixa posicao;
    void OrganizaColunas() override {}
    void ColocaMsg(QString, bool) override {}
    // With zero here and for the destinations, a loop bounded by these counts never runs its body;
    // a test of such a loop must override them.
    int quantidadeOrigens() const override { return 0; }
    int quantidadeDestinos() const override { return 0; }
    void Pausa(int ms) override { pauseMs(ms); }
    // Seconds become whole milliseconds with the fraction cut off: 0.25 gives 250, while 0.0004
    // gives 0.
    void TimeInterval(float seconds) override { waitMs(int(seconds * 1000)); }
    bool blnSaindoParaMenu() const override { return false; }

    // CorrecaoHost
    qint16 NoMatch(db::Recordset& tabela, const QString& campo, const QString& conteudo, bool) override
    {
        // The result follows the routine's name: -1 means no row matched, 0 means one did. An
        // empty table answers before the cursor is moved.
        if (tabela.RecordCount() == 0)
            return -1;
        // The wanted text goes through the same conversion as each field below, with the same
        // second argument, so both sides are compared in one form.
        const QString procurado = TiraQuebrasLinha(conteudo, 0);
        // The search starts from the first row wherever the cursor stood, and returning from
        // inside the loop leaves the cursor on the first matching row. After a failed search it
        // stands at the end.
        for (tabela.MoveFirst(); !tabela.Eof(); tabela.MoveNext())
            if (TiraQuebrasLinha(tabela.text(campo), 0) == procurado)
                return 0;
        return -1;
    }
    void GravarObjetosImp(qint16, const QString&, qint16) override {}

private:
    // A clock that never runs: no test time.
    class RelogioParado : public RelogioSSB {
    public:
        void CalculaTempoPT() override {}
        void setTimerTempoPTEnabled(bool) override {}
        void setTimerPTEnabled(bool) override {}
        // Returns a reference, so the empty text has to be a member; a local or temporary string
        // would leave the caller with a dangling one.
        const QString& tempoTesteAluno() const override { return tempo_; }
        bool cronometroTeste() const override { return false; }

    private:
        QString tempo_;
    };
    RelogioParado relogio_;
    TabelaStatusCorrecao status_{};
};

} // namespace pel::test
