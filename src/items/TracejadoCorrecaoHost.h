#pragma once
// What the gap text's correction and its outcomes ask of the exercise player
// and of its correction object: the player's shared variables and routines
// (marks, sounds, toolbar, focus, messages, canvas), and the correction
// object's recording of an answer. The item finds it by walking up its parent
// widgets; an item without one cannot be corrected (error 91).
#include "core/EstadoCorrecaoCompartilhado.h"
#include "items/CorrecaoSom.h"

#include <QString>

class QWidget;

namespace pel {

class TracejadoCorrecaoHost {
public:
    virtual ~TracejadoCorrecaoHost() = default;

    // The correction's state the gap line reads and writes: its outcome, points, copy and pending
    // flags, the current correction mode, the questions passed in a branching section.
    virtual EstadoCorrecaoCompartilhado& estado() = 0;
    // Where a command came from ("avanca", "volta" or "fechar"), and whether the Menu command's
    // leave is under way.
    virtual QString CameFrom() const = 0;
    virtual bool blnSaindoParaMenu() const = 0;
    // The player's sound: the right or wrong sound, the exercise's sounds once it is corrected.
    virtual CorrecaoSom& somCorrecao() = 0;

    // The correction object: records one corrected answer in the student's answer row and
    // leaves rsRespostasAluno on it.
    virtual void WriteDatabase(const QString& Correcao, const QString& OpcaoCorreta, bool ReplaceGab,
                               bool pblnAcertoParcial) = 0;

    // The player's routines.
    virtual void RefreshObjetos() = 0;
    virtual void ContaRespostas() = 0;
    virtual QString ColocaPercent(float pontos, float percentual) = 0;
    // The item's mark: its glyph from the outcome, then shown.
    virtual void ColocaCheck(bool pblnAcerto, int index, float maxPontos, float pontosObtidos,
                             bool pblnAcertoParcial) = 0;
    virtual void setCheckVisible(int index, bool visible) = 0;
    virtual void LockLacunasTrac(bool pStat, int pInd) = 0;
    virtual void EnableButtons() = 0;
    virtual void BotoesNavegacao(bool pblnStat) = 0;
    virtual bool EnablePNF() = 0;
    virtual void setToolbarButtonEnabled(int button, bool enabled) = 0;
    virtual void setToolbarPictureEnabled(int picture, bool enabled) = 0;
    virtual void AtualizaModoEscrita(bool pblnOverwrite, bool pblnPisca) = 0;
    virtual void LiberaCursor() = 0;
    // Whether the screen has a scrolling canvas (ScrollBox1 holds more than its template), and
    // the reload of the canvas that holds the mark of an item (SpreadCapturado("Check1", index)
    // on canvas 0; when not 0, LeConteudo with the current screen and a new capture).
    virtual bool temScrollBox() const = 0;
    virtual void RecarregaScrollDoCheck(int index) = 0;
    // The message box (MostraMensagem): text, box type, font size, catalogue, modal, rich text.
    virtual void MostraMensagem(const QString& texto, int tipoCaixa, int tamanhoFonte, int catalogo, int modal,
                                const QString& rtf) = 0;
    // Copies one print object and its page from the lesson database into the student's.
    virtual void GravarObjetosImp(qint16 pagina, const QString& nomeObjeto, qint16 indiceObjeto) = 0;
};

// The nearest parent of a widget that implements TracejadoCorrecaoHost, or nullptr.
TracejadoCorrecaoHost* findTracejadoCorrecaoHost(const QWidget* widget);

} // namespace pel
