#pragma once
// The corrected look of the screen's items: the gap lines locked while one is typed or corrected,
// a choice closed after its last wrong try (its options marked and closed, the right option shown
// in its follow-up boxes), the items of an example exercise shown answered and closed, the
// matching sources given back their plain colours, and an answer split over several answer boxes
// (the right option cut into the boxes' stretches, the boxes' texts joined for the correction, a
// box's stretch of a stored key).
//
// It works on the screen's collections, the correction's shared state and the lesson database's
// current rows; its own state is only whether the screen was reached after the window's opening.
#include <QString>
#include <QtGlobal>

#include <memory>

namespace pel {

class Correcao;
class ObjetosTela;
struct EstadoCorrecao;
struct ModBD;

class AparenciaCorrigida {
public:
    // correcao: the section's correction object, which may come and go.
    AparenciaCorrigida(ModBD& bd, EstadoCorrecao& estado, ObjetosTela& objetos,
                       const std::unique_ptr<Correcao>& correcao);
    AparenciaCorrigida(const AparenciaCorrigida&) = delete;
    AparenciaCorrigida& operator=(const AparenciaCorrigida&) = delete;

    // Whether the screen shown was reached by a step rather than opened with the window: a
    // choice closed there keeps its chosen option unmarked unless it is of kind "MS". Every
    // screen's take-down sets it; the window's load clears it once its screen is built.
    bool blnTelaNova() const { return telaNova_; }
    void setBlnTelaNova(bool nova) { telaNova_ = nova; }

    // The gap lines not yet corrected switched off (pStat) or on: all but line pInd, or with
    // pInd 0 every line, only the line being corrected while a correction runs.
    void LockLacunasTrac(bool pStat, int pInd);
    // A choice after its last wrong try: the chosen option marked wrong, the right one neutral.
    void DisableClick(int SelOption);
    // The same for a choice copied into boxes: every option closed, the right one marked, its
    // text cut into the answer's boxes.
    void DisableType(const QString& AnswerToType, int IndexAnswer, int SelOption);
    // The item of the current rsObjetos row shown answered and closed when its exercise is an
    // example.
    void PreencheExemplo();
    // The matching sources of the current question on the screen back to their plain colours,
    // those of example exercises apart.
    void ResetaOrdenacaoOrigem();

    // The right option cut into the boxes of answer (L..R) by their stretches.
    void CutOption(qint16 L, qint16 S, const QString& T, qint16 Q, qint16 B, qint16 E, qint16 R,
                   const QString& OpCerta);
    // The texts of the boxes of answer (L..R) joined by the separator of the right option.
    QString MontaRespParticionada(qint16 L, qint16 S, const QString& T, qint16 Q, qint16 B, qint16 E, qint16 R,
                                  const QString& pOpCerta);
    // The next box of Index's answer, in the answer's order after Index and round again, that is
    // still empty; 0 when every box of its answer holds text or the answer has one box.
    int CaixaVaziaDaResposta(int Index);
    // The stretch of a stored split key that belongs to box IndiceObjeto of the current array.
    QString TrechoGabaritoLacuna(const QString& Gabarito, int IndiceObjeto);

private:
    // The current collection (objControleAtual) set to the screen collection of that name.
    void ObtemObjetoTela(const QString& nome);

    ModBD& bd_;
    EstadoCorrecao& estado_;
    ObjetosTela& objetos_;
    const std::unique_ptr<Correcao>& correcao_;
    bool telaNova_ = false;
};

} // namespace pel
