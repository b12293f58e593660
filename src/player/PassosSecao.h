#pragma once
// The page steps' decisions: where the forward and the back step of a section go, from where the
// student is (TelasSecao), the lesson database and the student's file. A decision walks the
// shared lesson cursors as the step always has (rsQuestoes and rsExercicios are left where the
// window's rebuild and its later commands read them) and answers with a small value; the
// window's steps (AvancaPagina.cpp, VoltaPagina.cpp, FimSecao.cpp) do the screen, the toolbar
// and the score board around it. The part also owns the step's own state: whether one runs
// (PassoPagina), the question or section it changed, and the command a correction holds.
#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <memory>
#include <optional>

namespace pel {

class App;
class TelasSecao;
struct EstadoCorrecao;

// The ends of a section the forward step can meet, by where its walk stopped:
//   S1 the exercise and then the question cursor ran off their tables;
//   S2 the exercise cursor ran off its table, the next question lies in another section;
//   S3 the next exercise belongs to another question, the question cursor ran off its table;
//   S4 the next exercise belongs to a question of another section (the usual end);
//   S5 the question reached after the re-check of a question without links lies past the section;
//   S6 the screen shows no exercise and the question cursor ran off its table.
enum class SituacaoFim { S1 = 1, S2, S3, S4, S5, S6 };

// Where the back step goes.
struct PassoVolta {
    enum Tipo {
        Tela,            // to tela, in the question the cursor stands on
        PrimeiraTela,    // the section's first screen: the screen stays, nothing before it
        SemTelaAnterior, // nothing before in the section: the screen stays
    };
    Tipo tipo = SemTelaAnterior;
    // Tela: the screen to build; 0 leaves it to the rebuild: the screen of the question's last
    // exercise when the exercise cursor stood on no row (BuscaTelaVolta), its statement's screen
    // when the question has no exercises.
    qint16 tela = 0;
    qint16 questao = 0;        // the question cursor's question after the decision
    bool mudouQuestao = false; // the screen is another question's
};

// Where the forward step goes.
struct PassoAvanco {
    enum Tipo {
        Tela,          // to tela (of the same question, or the first screen of the next one)
        NovaSecao,     // a screen without exercises leads into the next section without a stop:
                       // the window makes that section current, then asks segueQuestao()
        FimSecao,      // the section ends where situacao says; the window hands it to the board
        UltimaQuestao, // past the table's last question: the screen stays without erase, check, next
        SemLinha,      // the question cursor was left on no row: the screen stays
        Nenhuma,       // nothing to go to: the screen stays
    };
    Tipo tipo = Nenhuma;
    qint16 tela = 0;    // Tela: the screen to build
    qint16 questao = 0; // the question cursor's question after the decision
    SituacaoFim situacao = SituacaoFim::S4;
    bool mudouQuestao = false; // the screen reached is another question's
    // FimSecao met after the question's screens were searched: from the next section's first
    // question the step goes to its first screen without searching further.
    bool fimAposBusca = false;
};

// Where a step on the branching road goes.
struct PassoIP {
    enum Tipo {
        Tela,       // to tela, the first screen (forward) or the last (back) of question questao
        FimCaminho, // the path ends: the score board, then from its next-section command the
                    // next section
        Nenhum,     // back: nothing leads to the question shown, the screen stays
    };
    Tipo tipo = Nenhum;
    // The question branched to (QuestaoDesvio); at the path's end, a question named by the
    // path that the section does not have or that has no screen, else 0.
    qint16 questao = 0;
    qint16 tela = 0;           // Tela: the screen to build
    bool mudouQuestao = false; // the question cursor went to another question's row
    // The question the forward step passed, to join the student's path (0: none).
    qint16 passada = 0;
    // Whether the question reached is only to be looked at, when the step decides it.
    std::optional<bool> visualizacao;
};

class PassosSecao {
public:
    // The correction's state holds the student's path on the branching road (vetQuestoesIP).
    PassosSecao(App& app, TelasSecao& telas, EstadoCorrecao& correcao);
    PassosSecao(const PassosSecao&) = delete;
    PassosSecao& operator=(const PassosSecao&) = delete;

    // Places rsExercicios on the last exercise the screen shows ("Avanca") or the first (any
    // other direction) and leaves its number in the part's nExerc. The board's next-section
    // command starts from the section's last screen.
    void PosicionaExercicio(const QString& Navegacao);
    // The screen of the rsQuestoes question's last exercise into intTelaDestino, with rsExercicios
    // left on that exercise; a question without exercises leaves both as they were (0).
    void BuscaTelaVolta();
    // Whether a screen shows an exercise, an answer or an option of one (a true-or-false or typed
    // item has no exercise link of its own: its answer's link counts).
    bool telaMostraExercicio(int tela) const;

    // The back step of a section not of kind "IP", from the screen shown.
    PassoVolta passoVolta();

    // The forward step's walk in a section not on the branching road, from the screen shown.
    PassoAvanco passoAvanco();
    // On from a section's end the board's next-section command passed (rsQuestoes on the next
    // section's first question): that question's first screen, and past it when the end was met
    // before the question's screens were searched.
    PassoAvanco aposFimSecao(const PassoAvanco& fim);
    // On from a screen without exercises into the next section, once the window made it current.
    PassoAvanco segueQuestao();

    // The branching road: the next ("avanca") or previous ("volta") question on the student's
    // path, 0 when there is none; propaganda: the step starts from a question-only screen or the
    // section's first screen (the question cursor's question, else the exercise cursor's).
    qint16 QuestaoSeguinteIP(const QString& direcao, bool propaganda, int ignorado);
    // Whether a question of the branching section about to be shown is only to be looked at:
    // the student has not come to it by answering.
    bool AtivaVisualizacaoIP(int questao, bool naTela);
    // The forward step on the road from the screen shown: the question the student's path leads
    // to, else (from the board's next-section command) the branch desvio already decided, with
    // its first screen and the question cursor on it, or the path's end.
    PassoIP passoAvancoIP(qint16 desvio);
    // The back step on the road: the question the student came from, on its last screen, or
    // nothing before the question shown.
    PassoIP passoVoltaIP();
    // The screen a step on the road starts the rsQuestoes question at: its last (volta) or its
    // first; 0 when it has none.
    qint16 telaDaQuestaoIP(bool volta);
    // Leaving a branching section: the path walked stays with its section (the student's path
    // is emptied); whether the section entered is only to be looked at, a gap or branching
    // section the student has not started.
    bool fimDoCaminho();

    // The next walk of the option paths (ModCaminhos) rebuilds the student's path; the walk
    // clears it. Set around the walks that start the path afresh (a load on a logged screen, a
    // restart).
    bool& blnRecalculaCaminho() { return blnRecalculaCaminho_; }
    // A forward step on the road runs (AvancaPaginaIP): a test section it enters asks its own
    // opening questions.
    bool passoIP() const { return passoIP_; }
    void setPassoIP(bool emCurso) { passoIP_ = emCurso; }

    // A page step runs (blnNavegando): from the step's command until its screen is built or it
    // stops. A PassoPagina scope holds it for the step's whole run; the step's own stops end it
    // where they always did (fimNavegacao), and the re-check after a step's rebuild takes it up
    // again (retomaNavegacao).
    bool blnNavegando() const { return navegando_; }
    void retomaNavegacao() { navegando_ = true; }
    void fimNavegacao() { navegando_ = false; }
    // The step's screen is another question's: the take-down unloads the question's own objects
    // and the build brings the new question's. A step starts it afresh; a jump or a load sets it.
    bool MudouQuestao() const { return mudouQuestao_; }
    void setMudouQuestao(bool mudou) { mudouQuestao_ = mudou; }
    // The step entered another section: the build of its first screen counts its answers, makes
    // it the section's first screen and asks a test's opening questions. It never outlives the
    // step that set it (PassoPagina).
    bool MudouSecao() const { return mudouSecao_; }
    void setMudouSecao(bool mudou) { mudouSecao_ = mudou; }
    // Whether the screen is its section's first; while a step into a new section runs, the screen
    // built is that section's first though the step names it so only once it is up.
    bool naPrimeiraTela() const;
    // The command a step or a close came from ("avanca", "volta", "fechar"), kept while the
    // correction it waits on runs or waits for the student's next try (CameFrom).
    const QString& CameFrom() const { return cameFrom_; }
    void setCameFrom(const QString& origem) { cameFrom_ = origem; }

    // The statements of the road's bookkeeping and of the step that do not hold now, each one
    // short sentence; empty when all hold. Meant for a window standing still after a student
    // command.
    QStringList invariantesQuebradas() const;

private:
    // The walk's pieces: an end of the section with the question cursor back on the section's
    // last question; the next question's first screen; past the question's screens.
    PassoAvanco fim(SituacaoFim s, bool aposBusca);
    PassoAvanco proximaQuestao(bool buscaAdiante);
    PassoAvanco primeiraTelaQuestao(bool buscaAdiante);
    PassoAvanco adianteDaQuestao(bool mudouQuestao);
    PassoAvanco parada(PassoAvanco::Tipo tipo, bool mudouQuestao = false) const;
    // Whether the question cursor was left on no row; if so, it goes back onto the table.
    bool semLinha();
    void buscaNaQuestao();
    PassoVolta::Tipo buscaTelaAnterior(bool& mudouQuestao);
    void desvioParaTela(PassoIP& passo, qint16 desvio, bool volta);
    bool daSecao() const;
    qint16 questaoCursor() const;

    App& app_;
    TelasSecao& telas_;
    EstadoCorrecao& correcao_;
    bool blnRecalculaCaminho_ = false;
    bool passoIP_ = false;
    bool navegando_ = false;
    bool mudouQuestao_ = false;
    bool mudouSecao_ = false;
    QString cameFrom_;
    // Outlives the part only in the scopes' hands: a step whose window went leaves it be.
    std::shared_ptr<PassosSecao*> vivo_ = std::make_shared<PassosSecao*>(this);
    friend class PassoPagina;
};

// A page step's run, from its command on: the step reads as under way, and when the scope ends
// on any exit (a return, an exception, a refused test entry, the window unloaded in a nested
// event loop) the step is over and the section it entered is no longer new.
class PassoPagina {
public:
    explicit PassoPagina(PassosSecao& passos);
    ~PassoPagina();
    PassoPagina(const PassoPagina&) = delete;
    PassoPagina& operator=(const PassoPagina&) = delete;

private:
    std::weak_ptr<PassosSecao*> passos_;
};

} // namespace pel
