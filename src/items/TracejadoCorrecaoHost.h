#pragma once
// What the gap text's correction and its outcomes ask of the exercise player
// and of its correction object: the player's shared variables and routines
// (marks, sounds, toolbar, focus, messages, canvas), and the correction
// object's recording of an answer. The item finds it by walking up its parent
// widgets; without one the item corrects itself alone: the player's values
// read as empty or zero and its routines do nothing.
#include <QList>
#include <QString>

class QWidget;

namespace pel::db {
class Recordset;
}

namespace pel {

class TracejadoCorrecaoHost {
public:
    virtual ~TracejadoCorrecaoHost() = default;

    // The player's public variables.
    virtual float sngPercentItem() const { return 0; }
    virtual void setSngPercentItem(float) {}
    virtual void setSngPtsSecao(float) {}
    virtual void setPontosResposta(float) {}
    virtual void setQuestaoDesvio(qint16) {}
    virtual QString CameFrom() const { return {}; }
    virtual void setDontUpdateCameFrom(bool) {}
    virtual void setCameFromBox(bool) {}
    virtual void setTempClickBarra(bool) {}
    virtual void setBlnLacunaTodaCorrigida(bool) {}
    virtual void setBlnLacunaComTexto(bool) {}
    virtual bool blnSaindoParaMenu() const { return false; }
    virtual void setIntIndiceObjeto(int) {}
    // Shared values: the section's percentage text, the list of questions passed in a
    // branching section, the current correction mode, the copy and pending flags.
    virtual void setStrPercentual(const QString&) {}
    virtual QList<qint16> vetQuestoesIP() const { return {}; }
    virtual void setVetQuestoesIP(const QList<qint16>&) {}
    virtual QString strModoCorrecaoAtual() const { return {}; }
    virtual void setStrModoCorrecaoAtual(const QString&) {}
    virtual void setBlnAguardaCopia(bool) {}
    virtual void setBlnCorrecaoPendente(bool) {}

    // The correction object: records one corrected answer in the student's answer row and
    // leaves rsRespostasAluno on it.
    virtual void WriteDatabase(const QString& Correcao, const QString& OpcaoCorreta, bool ReplaceGab,
                               bool pblnAcertoParcial)
    {
    }

    // The player's routines.
    virtual void RefreshObjetos() {}
    virtual void ContaRespostas() {}
    virtual float sngPontosCorretos() const { return 0; }
    virtual QString ColocaPercent(float pontos, float percentual) { return {}; }
    // The mark Check(index): its glyph from the outcome, then shown.
    virtual void ColocaCheck(bool pblnAcerto, int index, float maxPontos, float pontosObtidos,
                             bool pblnAcertoParcial)
    {
    }
    virtual void setCheckVisible(int index, bool visible) {}
    virtual void TocaAudioCheck(bool pblnAcerto) {}
    virtual void LockLacunasTrac(bool pStat, int pInd) {}
    virtual void EnableButtons() {}
    virtual void BotoesNavegacao(bool pblnStat) {}
    virtual bool EnablePNF() { return false; }
    virtual void setToolbarButtonEnabled(int button, bool enabled) {}
    virtual void setToolbarPictureEnabled(int picture, bool enabled) {}
    virtual void AtualizaModoEscrita(bool pblnOverwrite, bool pblnPisca) {}
    virtual void LiberaCursor() {}
    virtual void CarregaAudioExercicio(qint16 L, qint16 S, const QString& T, qint16 Q, qint16 B, qint16 E,
                                       bool flag)
    {
    }
    // Whether the screen has a scrolling canvas (ScrollBox1 holds more than its template), and
    // the reload of the canvas that holds the mark of an item (SpreadCapturado("Check1", index)
    // on canvas 0; when not 0, LeConteudo with the current screen and a new capture).
    virtual bool temScrollBox() const { return false; }
    virtual void RecarregaScrollDoCheck(int index) {}
    // The message box (MostraMensagem): text, box type, font size, catalogue, modal, rich text.
    virtual void MostraMensagem(const QString& texto, int tipoCaixa, int tamanhoFonte, int catalogo, int modal,
                                const QString& rtf)
    {
    }
    // Moves the recordset from its first row to the row whose field matches the answer text;
    // 0 when found, -1 when not.
    virtual qint16 NoMatch(db::Recordset& rs, const QString& field, const QString& text, bool inicioFrase);
    // Copies one print object and its page from the lesson database into the student's.
    virtual void GravarObjetosImp(qint16 pagina, const QString& nomeObjeto, qint16 indiceObjeto) {}
};

// The nearest parent of a widget that implements TracejadoCorrecaoHost, or nullptr.
TracejadoCorrecaoHost* findTracejadoCorrecaoHost(const QWidget* widget);

} // namespace pel
