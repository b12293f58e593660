// What the gap text's correction asks of the player: the shared values live in the
// correction's state (estadoCorrecao) or the player's module state, the answer is recorded
// through the player's correction object, the messages go through the real message box, and
// the marks are the Check1 elements beside the gap lines.
#include "player/frmExercicios.h"

#include "base/Error.h"
#include "core/App.h"
#include "core/MostraMensagem.h"
#include "core/WindowUtilities.h"
#include "correction/Correcao.h"
#include "platform/Paths.h"

namespace pel {

float frmExercicios::sngPercentItem() const { return estadoCorrecao.sngPercentItem; }
void frmExercicios::setSngPercentItem(float value) { estadoCorrecao.sngPercentItem = value; }
void frmExercicios::setSngPtsSecao(float value) { estadoCorrecao.sngPtsSecao = value; }
void frmExercicios::setPontosResposta(float value) { estadoCorrecao.PontosResposta = value; }
void frmExercicios::setQuestaoDesvio(qint16 value) { estadoCorrecao.QuestaoDesvio = value; }
QString frmExercicios::CameFrom() const { return cameFrom_; }
void frmExercicios::setCameFrom(const QString& value) { cameFrom_ = value; }
void frmExercicios::setDontUpdateCameFrom(bool value) { estadoCorrecao.DontUpdateCameFrom = value; }
void frmExercicios::setCameFromBox(bool value) { estadoCorrecao.CameFromBox = value; }
void frmExercicios::setTempClickBarra(bool value) { estadoCorrecao.TempClickBarra = value; }
void frmExercicios::setBlnLacunaTodaCorrigida(bool value) { estadoCorrecao.blnLacunaTodaCorrigida = value; }
void frmExercicios::setBlnLacunaComTexto(bool value) { estadoCorrecao.blnLacunaComTexto = value; }
void frmExercicios::setIntIndiceObjeto(int index) { estadoCorrecao.intIndiceObjeto = index; }
void frmExercicios::setStrRespostaDigitada(const QString& text) { estadoCorrecao.strRespostaDigitada = text; }
void frmExercicios::setStrPercentual(const QString& text) { estadoCorrecao.strPercentualSecao = text; }
QList<qint16> frmExercicios::vetQuestoesIP() const { return estadoCorrecao.vetQuestoesIP; }
void frmExercicios::setVetQuestoesIP(const QList<qint16>& questions) { estadoCorrecao.vetQuestoesIP = questions; }
void frmExercicios::setStrModoCorrecaoAtual(const QString& mode) { estadoCorrecao.strModoCorrecaoAtual = mode; }
void frmExercicios::setBlnAguardaCopia(bool value) { m.blnAguardaCopia = value; }
void frmExercicios::setBlnCorrecaoPendente(bool value) { m.blnCorrecaoPendente = value; }
float frmExercicios::sngPontosCorretos() const { return estadoCorrecao.sngPontosCorretos; }

void frmExercicios::WriteDatabase(const QString& Correcao, const QString& OpcaoCorreta, bool ReplaceGab,
                                  bool pblnAcertoParcial)
{
    // A window loaded over the score board has no correction object.
    if (!clsCorrecao)
        pel::raise(91);
    clsCorrecao->WriteDatabase(Correcao, OpcaoCorreta, ReplaceGab, false, pblnAcertoParcial);
}

void frmExercicios::ColocaCheck(bool pblnAcerto, int index, float maxPontos, float pontosObtidos,
                                bool pblnAcertoParcial)
{
    ColocaCheck(pblnAcerto, QStringLiteral("Check1"), index, maxPontos, pontosObtidos, pblnAcertoParcial);
}

void frmExercicios::setCheckVisible(int index, bool visible)
{
    if (ObjCheck* marca = objetos.Check1.at(index))
        marca->setVisible(visible);
}

void frmExercicios::TocaAudioCheck(bool pblnAcerto)
{
    estadoCorrecao.blnNavegacaoAtiva = false;
    const QString arquivo = app_.geral.PathSomSistema + QLatin1String(pblnAcerto ? "Check.mp3" : "Error.mp3");
    bool existe = false;
    try {
        existe = fileExists(arquivo);
    } catch (const Error&) {
        // A sound folder on a drive that is not there plays nothing, like a missing file.
    }
    if (existe)
        TocaAudio(arquivo);
}

void frmExercicios::setToolbarPictureEnabled(int picture, bool enabled)
{
    if (FxImage* figura = ImageButtonExercicios.at(picture))
        figura->setEnabled(enabled);
}

bool frmExercicios::temScrollBox() const
{
    return objetos.ScrollBox1.count() > 1;
}

void frmExercicios::RecarregaScrollDoCheck(int index)
{
    const qint16 caixa = objetos.ScrollBox1[0]->SpreadCapturado(QStringLiteral("Check1"), qint16(index));
    if (caixa == 0)
        return;
    if (pel::ScrollBox* s = objetos.ScrollBox1.at(caixa)) {
        s->LeConteudo(app_.bd.intTelaAtual);
        s->ReCaptureControls();
    }
}

void frmExercicios::MostraMensagem(const QString& texto, int tipoCaixa, int tamanhoFonte, int catalogo, int modal,
                                   const QString& rtf)
{
    pel::MostraMensagem(app_, texto, tipoCaixa, tamanhoFonte, catalogo, modal, rtf);
}

} // namespace pel
