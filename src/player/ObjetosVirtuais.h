#pragma once
// The screen's virtual objects: invisible clickable labels laid over a text or statement that
// carry its audio. The part keeps how many it loaded (ObjetoVirtual 1 to that number) and takes
// them down with the screen.
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <functional>

class QWidget;

namespace pel {

class ObjetosTela;
struct ModBD;

class ObjetosVirtuais {
public:
    // What the part asks of the window: a new label's events connected as every item's are, and
    // the sound icon of an object whose own control carries the audio.
    struct Servicos {
        std::function<void(const QString& nome, QWidget* rotulo)> ligaEventos;
        std::function<void(const QString& nome, int indice, const QString& audio)> somObjeto;
    };

    ObjetosVirtuais(ModBD& bd, ObjetosTela& objetos, Servicos servicos);
    ObjetosVirtuais(const ObjetosVirtuais&) = delete;
    ObjetosVirtuais& operator=(const ObjetosVirtuais&) = delete;

    // The virtual labels of a question's statement and illustrative texts, wherever they lie.
    void CarregaObjVirtuaisQuestao(qint16 licao, qint16 secao, const QString& tipo, qint16 questao);
    // The label of one object: the exercise level's from the current rsObjetos row (questao
    // false), the question's from its link row (nome, indice).
    void TrataObjetoVirtual(const QString& nome, bool questao, int indice);
    // Every virtual label of the screen unloaded, the count back to 0.
    void DescarregaObjetosVirtuais();

    int intQtdObjetoVirtual() const { return intQtdObjetoVirtual_; }

    // The promise that does not hold now: the labels loaded are exactly 1 to the count.
    QStringList invariantesQuebradas() const;

private:
    void carregaRotuloVirtual(int esquerda, int topo, int largura, int altura, const QString& audio);

    ModBD& bd_;
    ObjetosTela& objetos_;
    Servicos servicos_;
    int intQtdObjetoVirtual_ = 0;
};

} // namespace pel
