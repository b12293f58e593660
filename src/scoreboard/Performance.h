#pragma once
// The grade of a section's result on the score board: the band of the message database's
// grade table that the percentage of right points falls in gives the comment message and the
// animation of the presenter figure, which stands on frame 2 until the board's animation timer
// plays it.
#include <QString>

namespace pel {

class AnimationPlayer;
class App;
class ModSSB;
class Timer;

class Performance {
public:
    // The board's movie control and its animation timer; both may be missing (no board loaded),
    // and then only the grade is chosen.
    Performance(App& app, ModSSB& ssb, AnimationPlayer* flash = nullptr, Timer* timer = nullptr);

    // Chooses the band of psngPercentual (written back with two decimals), sets
    // intCodigoMsgAnimacao and strNomeAnimacao, and loads the band's movie when there is one.
    void ColocaAnimacao(float& psngPercentual);

    // The movie of a grade: PathAnimacaoSistema & "\ZOVUROZE\" & name & ".SWF".
    static QString arquivoFilme(const App& app, const QString& nome);
    // Whether the movie is there: the file itself or its converted animation beside it.
    static bool filmeExiste(const QString& winPath);

private:
    App& app_;
    ModSSB& ssb_;
    AnimationPlayer* flash_;
    Timer* timer_;
};

} // namespace pel
