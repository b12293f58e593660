#pragma once
// What the score board asks of the exercise player and of the lesson menu. The board stands
// over the player (loaded, hidden and disabled beneath it) and drives it through JogadorSSB;
// it reads the menu's current position and hides the menu through MenuSSB. The player and
// the menu implement them; a board without one of them does without what it gives.
#include <QList>
#include <QString>
#include <QtGlobal>

#include <memory>

namespace pel {

class App;
class ModSSB;
class RelogioSSB;
class ServicosSSB;

class JogadorSSB {
public:
    virtual ~JogadorSSB() = default;

    // The toolbar rules of the player.
    virtual bool EnableVTS() = 0; // first screen of the section differs from the current one
    virtual bool EnableRTS() = 0; // the section may be redone
    virtual bool EnablePNF() = 0; // a pending screen other than the current one (updates the student row)
    // The timed test's clock, whose time the board shows.
    virtual RelogioSSB& relogioTeste() = 0;
    // The player's button hint (HintBarra) hides any tip it shows.
    virtual void OcultaDicaBarra() = 0;
    // The player's pointer: 11 hourglass, 1 arrow.
    virtual void setMousePointer(int pointer) = 0;
    // The board stands over the player: the player is enabled (for later) and hidden.
    virtual void OcultaSobSSB() = 0;
    // Redraws every toolbar picture from its button's enabled state.
    virtual void AtualizaBarraExercicios() = 0;
    // The player's ContaRespostas: the current section's right points and gradable total
    // (sngPontosCorretos, sngTotalRespostas) and blnModoPontos, written into the module.
    virtual void ContaRespostas(ModSSB& ssb) = 0;
    // The questions of a branching section passed through, element 0 holding 0, and the flag
    // that has the option-path walk rebuild them.
    virtual QList<qint16>& vetQuestoesIP() = 0;
    virtual bool& blnRecalculaCaminho() = 0;
};

class MenuSSB {
public:
    virtual ~MenuSSB() = default;
    // The menu's current lesson and section (CodLicaoAtual, CodSecaoAtual).
    virtual qint16 CodLicaoAtual() const = 0;
    virtual qint16 CodSecaoAtual() const = 0;
    // Hides the menu window (the board stands over it after its menu button closed the player).
    virtual void Hide() = 0;
    // Starts the menu's deferred unload of a leftover hidden score board (tmrUnloadFrm(1)).
    virtual void IniciaDescargaSSB() = 0;
    // The progress icon of a section drawn again from the student's rows, and a column's item
    // drawn bold (chosen) or plain.
    virtual void AtualizaIconeSecao(int pintCodLicao, int pintCodSecao) = 0;
    virtual void FormataItem(int pintColuna, int pintPosicao, bool pblnNegrito) = 0;
};

// The score board's link to a run: its module state (ModSSB, made with the board's services on
// first use by moduloSSB) and the player and menu it drives. App holds it; the player and the
// menu set their pointer while they are loaded.
struct LigacaoSSB {
    LigacaoSSB();
    ~LigacaoSSB();
    LigacaoSSB(const LigacaoSSB&) = delete;
    LigacaoSSB& operator=(const LigacaoSSB&) = delete;

    std::unique_ptr<ServicosSSB> servicos;
    std::unique_ptr<ModSSB> modulo;
    JogadorSSB* jogador = nullptr;
    MenuSSB* menu = nullptr;
};
// The module of that App's run; made with the board's services on first use.
ModSSB& moduloSSB(App& app);

} // namespace pel
