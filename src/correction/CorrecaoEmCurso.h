#pragma once
// The correction under way, as objects whose lifetime is the correction. A corrector (or the
// player's event that hands it an answer) holds a CorrecaoEmCurso for as long as it judges:
// while one lives the state reads "correcting" and the items ignore input; the last one's end,
// on any path out (an early return, an exception, the window unloaded while a sound or a box
// waited), ends it. The step that ends a correction where the program always did (the last
// line of the judging, before its focus and redraws) calls encerra(), which ends it for every
// scope that took part. No writable flag is left to be set on one path and forgotten on another.
#include <QStringList>

#include <memory>

namespace pel {

class CorrecaoEmCurso;
class ChecagemEmCurso;

class CorrecoesEmCurso {
public:
    // A correction is under way: the items ignore input.
    bool corrigindo() const { return estado_->vivas > 0; }
    // A check of the screen's answers is on the stack, perhaps waiting in a yield.
    bool checando() const { return estado_->checagens > 0; }
    // Ends the correction under way, whichever scopes took part in it: they no longer count.
    void encerra();

    // A correction took the whole toolbar for its judging; the toolbar's rules give it back.
    void barraTravada() { estado_->barraTravada = true; }
    void barraDevolvida() { estado_->barraTravada = false; }

    // What should hold while the window stands still after a student command, and does not.
    QStringList invariantesQuebradas() const;

private:
    friend class CorrecaoEmCurso;
    friend class ChecagemEmCurso;
    // Shared with the scopes, so that a scope outliving its window (whose state went with it)
    // ends on a record of its own.
    struct Estado {
        int vivas = 0;
        int checagens = 0;
        unsigned geracao = 0; // counts the corrections ended by encerra()
        bool barraTravada = false;
    };
    std::shared_ptr<Estado> estado_ = std::make_shared<Estado>();
};

// One part in the correction under way: it starts one when none runs, or joins the one that does.
class CorrecaoEmCurso {
public:
    explicit CorrecaoEmCurso(CorrecoesEmCurso& correcoes);
    ~CorrecaoEmCurso();
    CorrecaoEmCurso(const CorrecaoEmCurso&) = delete;
    CorrecaoEmCurso& operator=(const CorrecaoEmCurso&) = delete;

private:
    std::shared_ptr<CorrecoesEmCurso::Estado> estado_;
    unsigned geracao_;
};

// A check of the screen's answers under way, for as long as it is on the stack: a toolbar command
// or an Enter made meanwhile waits for it.
class ChecagemEmCurso {
public:
    explicit ChecagemEmCurso(CorrecoesEmCurso& correcoes);
    ~ChecagemEmCurso();
    ChecagemEmCurso(const ChecagemEmCurso&) = delete;
    ChecagemEmCurso& operator=(const ChecagemEmCurso&) = delete;

private:
    std::shared_ptr<CorrecoesEmCurso::Estado> estado_;
};

} // namespace pel
