#pragma once
// The option paths of branching ("IP") sections and the wrong answers of a section, read from
// the student's recorded work. The walk goes from the section's first question along the
// options the student chose, rebuilds on request the list of questions passed, and finds the
// first point on the path with something still to answer. Nothing here grades, shows or writes.
#include <QList>
#include <QString>
#include <QtGlobal>

namespace pel {

class App;

class ModCaminhos {
public:
    explicit ModCaminhos(App& app);

    // Walks the section on which rsSecoes stands. With blnRecalculaCaminho set on entry,
    // vetQuestoesIP is rebuilt (element 0 holds 0). True: something is left to answer on the
    // path, at the answer in intQuestaoCaminho .. intRespostaCaminho. Clears blnRecalculaCaminho.
    bool PercorreCaminhos(QList<qint16>& vetQuestoesIP, bool& blnRecalculaCaminho);

    // At a question Q reached unanswered through a wrong option of a multiple-selection
    // question: the question the student's own recorded choice leads to instead; -1 when the
    // walk goes on unchanged. May leave rsRespostasAluno on the answer found there.
    qint16 OpcaoEscolhidaCerta(qint16 L, qint16 S, const QString& T, qint16 Q);

    // Where the walk stopped (valid after a True).
    qint16 intQuestaoCaminho = 0;
    qint16 intBlocoCaminho = 0;
    qint16 intExercicioCaminho = 0;
    qint16 intRespostaCaminho = 0;

private:
    bool percorre(QList<qint16>& vetQuestoesIP, bool recalcula);
    // The first lesson answer of the answered block without a student answer: its key, true.
    bool verificaBloco(qint16 L, qint16 S, const QString& T, qint16 Q, qint16 B);
    void guardaParada(qint16 Q, qint16 B, qint16 E, qint16 R);

    App& app_;
};

// A Caminho text read as a number by its leading digits; 0 when there are none.
qint16 ValorCaminho(const QString& caminho);

// Sets blnTemErros: the menu's current section (lesson and section given) has answers with
// content that are wrong or partly right, in graded questions and exercises. Leaves rsSecoes
// on that section (index "Index1"). Nothing is looked at for "WP", "PL" and "PT" sections.
void ListaRespostasErradas(App& app, qint16 CodLicaoAtual, qint16 CodSecaoAtual);

} // namespace pel
