#pragma once
// The section's screens and where the student is in it: the lesson, section, kind, question and
// exercise the player stands on, the section's first and last screens, the first screen of each
// question, and what the screen queries and finders found (the screen a step goes to, the screen
// of an answer, the next screen to redo). It reads the lesson and student databases and owns
// these results, and the way the student goes (redoing the wrong exercises, view-only); the
// window's steps read and set them through it.
#include "core/PosicaoAluno.h"
#include "items/ControlArray.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QtGlobal>

#include <array>
#include <optional>
#include <tuple>

namespace pel {

class App;
class ConteudoResposta;
struct ContadoresTela;
struct EstadoCorrecao;

namespace db {
class Recordset;
}

class TelasSecao : public PosicaoAluno {
public:
    // The screen's counters and answer boxes tell whether the screen shown is done; the
    // correction's state gives a branching section's path and its redo mode.
    TelasSecao(App& app, const ContadoresTela& contadores, EstadoCorrecao& correcao,
               const ControlArray<ConteudoResposta>& caixasResposta);
    TelasSecao(const TelasSecao&) = delete;
    TelasSecao& operator=(const TelasSecao&) = delete;

    // ---------------------------------------------------------------- queries (ConsultasTela.cpp)

    // Whether the screen shown is done: every exercise of its answer and option items corrected
    // or free for the student (an untouched example counts as done) and something of its
    // question's answer level on it; for a free question, whether every answer box holds text.
    bool TelaCompleta(int tela);
    // The last screen of the section rsSecoes stands on; ordinary sections share the one of the
    // lesson's last ordinary section. 0 without answers.
    int UltimaTelaSecao();
    // Whether no question of the section is both not free and holds an exercise that is not
    // free (Null counts as free).
    bool SecaoSoLivre(qint16 licao, qint16 secao, const QString& tipo) const override;
    // Fills vetPrimeiraTelaQuestao: by question number, the lowest screen of the question's
    // objects (question level, else exercise level); 0 for a question without any.
    void MapeiaTelasQuestoes(const QVariant& licao, const QVariant& secao, const QVariant& tipo);
    // The section's first screen: that of the first link of its lowest question.
    int CarregaTelasQuestoes();
    // The last question of the section rsQuestoes stands on; 0 without questions.
    qint16 UltimaQuestao() const override;
    // That question kept, with its section, when a section is entered: the activity line shows
    // "question/last" on every screen without asking the database again.
    void guardaUltimaQuestao();
    qint16 intUltimaQuestao() const { return intUltimaQuestao_; }
    // The kinds of the rows the section, block and question cursors stand on; empty off a row.
    QString currentSectionKind() const override;
    QString TipoBloco() const override;
    QString TipoQuestao() const override;

    // ---------------------------------------------------------------- finders (LocalizadoresTela.cpp)

    // The first screen of the rsQuestoes question, into intTelaDestino and blnTelaDestinoAchada.
    void PrimeiraTelaQuestao();
    // The screen of the current exercise's first link of each kind ("Avanca": forward), into
    // intTelaExercicio, intTelaResposta, intTelaOpcao; blnOutraTelaAchada when one is not the
    // screen shown.
    void LocalizaTelaExercicio(const QString& direcao);
    void LocalizaTelaResposta(const QString& direcao);
    void LocalizaTelaOpcao(const QString& direcao);
    // Before a step's finders: no screen found yet, each result on the direction's sentinel.
    void reiniciaLocalizadores(qint16 nenhuma);
    // The screen of an answer into intTelaDaResposta (0 for none); whether it is the one shown.
    bool TelaDaResposta(qint16 licao, qint16 secao, const QString& tipo, qint16 questao, qint16 bloco,
                        qint16 exercicio, qint16 resposta);
    // The question an option path reaches from that one, past questions that place nothing but
    // their statement on a screen.
    qint16 CaminhoQuestaoPropaganda(qint16 licao, qint16 secao, const QString& tipo, qint16 questao);
    // Whether the student database holds as many answers of the question as the lesson; the
    // recordset's current row gives the lesson and section.
    bool RespostasCompletasQuestao(qint16 questao, const db::Recordset& secao);

    // ---------------------------------------------------------------- redo searches (TelasErradas.cpp)

    // The screen of the section's first answer wrong, partly right or not given (in a branching
    // section: not given, reached by a right option and worth points); 0 for none. Also left in
    // intTelaErrada.
    int PrimeiraTelaErrada();
    // Redo-errors mode: the next (avancando) or previous screen, other than the one shown, that
    // holds an answer wrong, partly right or not given, left in intTelaErrada (0 when none).
    // In a branching section mover follows the student's path back and sets QuestaoDesvio.
    bool ProcuraTelaErrada(bool avancando, bool mover);

    // ---------------------------------------------------------------- where the student is

    qint16 intLicaoAtual() const { return intLicaoAtual_; }
    qint16 intSecaoAtual() const { return intSecaoAtual_; }
    const QString& strTipoSecaoAtual() const { return strTipoSecaoAtual_; }
    qint16 intQuestaoAtual() const { return intQuestaoAtual_; }
    int nExerc() const { return nExerc_; }
    qint16 intBlocoAtual() const { return intBlocoAtual_; }
    void setIntLicaoAtual(qint16 v) { intLicaoAtual_ = v; }
    void setIntSecaoAtual(qint16 v) { intSecaoAtual_ = v; }
    void setStrTipoSecaoAtual(const QString& v) { strTipoSecaoAtual_ = v; }
    void setIntQuestaoAtual(qint16 v) { intQuestaoAtual_ = v; }
    void setNExerc(int v) { nExerc_ = v; }
    void setIntBlocoAtual(qint16 v) { intBlocoAtual_ = v; }

    int intPrimeiraTela() const { return intPrimeiraTela_; }
    int intUltimaTela() const { return intUltimaTela_; }
    const QList<qint16>& vetPrimeiraTelaQuestao() const { return vetPrimeiraTelaQuestao_; }
    void setIntPrimeiraTela(int v) { intPrimeiraTela_ = v; }
    void setIntUltimaTela(int v) { intUltimaTela_ = v; }
    void setVetPrimeiraTelaQuestao(const QList<qint16>& v) { vetPrimeiraTelaQuestao_ = v; }

    // What the finders found.
    qint16 intTelaDestino() const { return intTelaDestino_; }
    bool blnTelaDestinoAchada() const { return blnTelaDestinoAchada_; }
    void setIntTelaDestino(qint16 v) { intTelaDestino_ = v; }
    qint16 intTelaExercicio() const { return intTelaExercicio_; }
    qint16 intTelaResposta() const { return intTelaResposta_; }
    qint16 intTelaOpcao() const { return intTelaOpcao_; }
    bool blnOutraTelaAchada() const { return blnOutraTelaAchada_; }
    qint16 intTelaDaResposta() const { return intTelaDaResposta_; }
    qint16 intTelaErrada() const { return intTelaErrada_; }
    void setIntTelaErrada(qint16 v) { intTelaErrada_ = v; }
    qint16 intTelaFimRefaz() const { return intTelaFimRefaz_; }
    void setIntTelaFimRefaz(qint16 v) { intTelaFimRefaz_ = v; }

    // The way the student goes through the section: the ordinary steps, redoing the wrong
    // exercises, a branching section's path, or viewing answers that can no longer change.
    enum class Modo { Normal, RefazErros, Caminho, Visualizacao };
    Modo modo() const;
    static QString nomeModo(Modo modo);
    // Redoing the wrong exercises (blnRefazErro): from the student's section row when the
    // section opens, or the choice in a finished test's opening box.
    bool blnRefazErro() const { return blnRefazErro_; }
    void setBlnRefazErro(bool refaz) { blnRefazErro_ = refaz; }
    // The section opening in the mode the student chose: a redo of the wrong answers starts on
    // the first wrong screen (intTelaAtual); any other opening clears the student's redo mark of
    // the section, whose row rsSecoesAluno stands on when temSecaoAluno. The section's first
    // screen stays the one it opened on before that jump: Back, the jump to the first screen and
    // a restart, which ends the redo, count from it.
    void aplicaRefazErro(bool escolheuRefazErro, bool temSecaoAluno);
    // The question shown is only to be looked at (blnModoVisualizacao): a question of a
    // branching section the student did not come to by answering, or a gap or branching section
    // not started, entered at the end of a path.
    bool blnModoVisualizacao() const { return blnModoVisualizacao_; }
    void setBlnModoVisualizacao(bool soVer) { blnModoVisualizacao_ = soVer; }

    // The statements of this part's rules that do not hold now, each a short sentence; empty
    // when all hold. Meant for a window standing still after a student command.
    QStringList invariantesQuebradas() const;

private:
    bool exercicioExemplo(const QVariantList& exercicio);
    // Whether a link row of the section the student is in names that screen.
    bool telaDaSecao(int tela) const;
    void localizaTela(db::Recordset& links, const char* indice, const QVariantList& exercicio,
                      const QString& direcao, qint16& resultado);
    // ProcuraTelaErrada's two searches, and where the ordinary one starts.
    bool procuraTelaErradaIP(bool avancando, bool mover);
    int inicioBuscaErrada(const QList<std::array<int, 4>>& respostas, bool avancando);

    App& app_;
    const ContadoresTela& contadores_;
    EstadoCorrecao& correcao_;
    const ControlArray<ConteudoResposta>& caixasResposta_;

    // The screen and the content the player is on.
    qint16 intLicaoAtual_ = 0;
    qint16 intSecaoAtual_ = 0;
    QString strTipoSecaoAtual_;
    qint16 intQuestaoAtual_ = 0;
    int nExerc_ = 0;
    qint16 intBlocoAtual_ = 0; // the block the navigation stands on
    int intPrimeiraTela_ = 0;
    int intUltimaTela_ = 0;
    QList<qint16> vetPrimeiraTelaQuestao_; // by CodQuestao; 0 when none

    bool blnTelaDestinoAchada_ = false; // PrimeiraTelaQuestao found a screen
    qint16 intTelaDestino_ = 0;         // the screen the navigation goes to
    // The finders' results: a screen, or 9999 (forward) and -1 (back) for none.
    qint16 intTelaExercicio_ = 0;
    qint16 intTelaResposta_ = 0;
    qint16 intTelaOpcao_ = 0;
    bool blnOutraTelaAchada_ = false; // a finder found a screen other than the one shown
    qint16 intTelaDaResposta_ = 0;    // the screen TelaDaResposta found; 0 when none
    bool respostaSemTela_ = false;    // TelaDaResposta passed over a link to a screen without objects
    qint16 intTelaErrada_ = 0;        // the screen where redoing the wrong exercises goes next
    qint16 intTelaFimRefaz_ = 0;      // the screen whose correction just ended the redo (its message stays)
    qint16 intUltimaQuestao_ = 0;     // the section's last question, kept by guardaUltimaQuestao
    bool blnRefazErro_ = false;
    bool blnModoVisualizacao_ = false;
    std::optional<std::tuple<int, int, QString>> secaoUltimaQuestao_; // lesson, section, kind it was kept for
};

} // namespace pel
