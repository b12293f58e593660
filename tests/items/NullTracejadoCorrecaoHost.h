#pragma once
// A player that does nothing for the gap text's correction: every value reads as empty or
// zero and every routine returns at once. For unit tests of one routine of the item, which
// override the members they watch; the real player is tested through the student session.
#include "items/NullCorrecaoSom.h"
#include "items/TracejadoCorrecaoHost.h"

namespace pel::test {

class NullTracejadoCorrecaoHost : public TracejadoCorrecaoHost, public NullCorrecaoSom {
public:
    EstadoCorrecaoCompartilhado& estado() override { return estado_; }
    QString CameFrom() const override { return {}; }
    bool blnSaindoParaMenu() const override { return false; }
    CorrecaoSom& somCorrecao() override { return *this; }
    void WriteDatabase(const QString&, const QString&, bool, bool) override {}
    void RefreshObjetos() override {}
    void ContaRespostas() override {}
    QString ColocaPercent(float, float) override { return {}; }
    void ColocaCheck(bool, int, float, float, bool) override {}
    void setCheckVisible(int, bool) override {}
    void LockLacunasTrac(bool, int) override {}
    void EnableButtons() override {}
    void BotoesNavegacao(bool) override {}
    bool EnablePNF() override { return false; }
    void setToolbarButtonEnabled(int, bool) override {}
    void setToolbarPictureEnabled(int, bool) override {}
    void AtualizaModoEscrita(bool, bool) override {}
    void LiberaCursor() override {}
    bool temScrollBox() const override { return false; }
    void RecarregaScrollDoCheck(int) override {}
    void MostraMensagem(const QString&, int, int, int, int, const QString&) override {}
    void GravarObjetosImp(qint16, const QString&, qint16) override {}

    EstadoCorrecaoCompartilhado estado_;
};

} // namespace pel::test
