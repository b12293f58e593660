#pragma once
// A player that does nothing for the gap text's correction: every value reads as empty or
// zero and every routine returns at once. For unit tests of one routine of the item, which
// override the members they watch; the real player is tested through the student session.
#include "items/TracejadoCorrecaoHost.h"

namespace pel::test {

class NullTracejadoCorrecaoHost : public TracejadoCorrecaoHost {
public:
    float sngPercentItem() const override { return 0; }
    void setSngPercentItem(float) override {}
    void setSngPtsSecao(float) override {}
    void setPontosResposta(float) override {}
    void setQuestaoDesvio(qint16) override {}
    QString CameFrom() const override { return {}; }
    void setDontUpdateCameFrom(bool) override {}
    void setCameFromBox(bool) override {}
    void setTempClickBarra(bool) override {}
    void setBlnLacunaTodaCorrigida(bool) override {}
    void setBlnLacunaComTexto(bool) override {}
    bool blnSaindoParaMenu() const override { return false; }
    void setIntIndiceObjeto(int) override {}
    void setStrRespostaDigitada(const QString&) override {}
    void setStrPercentual(const QString&) override {}
    QList<qint16> vetQuestoesIP() const override { return {}; }
    void setVetQuestoesIP(const QList<qint16>&) override {}
    QString strModoCorrecaoAtual() const override { return {}; }
    void setStrModoCorrecaoAtual(const QString&) override {}
    void setBlnAguardaCopia(bool) override {}
    void setBlnCorrecaoPendente(bool) override {}
    void WriteDatabase(const QString&, const QString&, bool, bool) override {}
    void RefreshObjetos() override {}
    void ContaRespostas() override {}
    float sngPontosCorretos() const override { return 0; }
    QString ColocaPercent(float, float) override { return {}; }
    void ColocaCheck(bool, int, float, float, bool) override {}
    void setCheckVisible(int, bool) override {}
    void TocaAudioCheck(bool) override {}
    void LockLacunasTrac(bool, int) override {}
    void EnableButtons() override {}
    void BotoesNavegacao(bool) override {}
    bool EnablePNF() override { return false; }
    void setToolbarButtonEnabled(int, bool) override {}
    void setToolbarPictureEnabled(int, bool) override {}
    void AtualizaModoEscrita(bool, bool) override {}
    void LiberaCursor() override {}
    void CarregaAudioExercicio(qint16, qint16, const QString&, qint16, qint16, qint16, bool) override {}
    bool temScrollBox() const override { return false; }
    void RecarregaScrollDoCheck(int) override {}
    void MostraMensagem(const QString&, int, int, int, int, const QString&) override {}
    void GravarObjetosImp(qint16, const QString&, qint16) override {}
};

} // namespace pel::test
