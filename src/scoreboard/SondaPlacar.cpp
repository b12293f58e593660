// The window probe's reader of the score board: the board's figures as the student sees them. It
// reads and never changes anything.
#include "scoreboard/SondaPlacar.h"

#include "scoreboard/frmSSB.h"
#include "widgets/WindowProbe.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QPointer>

#include <array>

namespace pel {

namespace {

// Keeps one entry per label, with JSON null for a missing or hidden one, so that an index means
// the same row in each list. Qt reports a label as not visible while its parent is hidden, so a
// hidden board yields nulls.
QJsonArray textos(const auto& rotulos)
{
    QJsonArray a;
    for (const FxLabel* r : rotulos)
        a.append(r && r->isVisible() ? QJsonValue(r->Caption()) : QJsonValue());
    return a;
}

// Gives JSON null when there is no board, which a reader can tell from a board that exists but is
// hidden.
QJsonValue lePlacar(const frmSSB* placar)
{
    if (!placar)
        return QJsonValue();
    return QJsonObject{{"visible", placar->isVisible()},
                       {"showing", placar->blnMostrando},
                       {"lesson", textos(std::array{placar->NomeLicaoSSB})},
                       {"names", textos(placar->NomeSecSSB)},
                       {"total", textos(placar->LblTotPontosSecao)},
                       {"right", textos(placar->LblPontosSecCorrect)},
                       {"percent", textos(placar->LblPercSecCorrect)},
                       {"wrong", textos(placar->LblPontosSecWrong)},
                       {"open", textos(placar->LblPontosSecDisponiv)},
                       {"lessonTotals", textos(placar->TotalLicao)},
                       {"test", textos(std::array{placar->NomePTSSB, placar->TotalPT, placar->CorrectPT,
                                                  placar->WrongPT, placar->lblPercCorretasPT})},
                       {"testShown", placar->TabelaPT && placar->TabelaPT->isVisible()}};
}

} // namespace

void registraSondaPlacar(frmSSB& placar)
{
    // The reader can outlive the board, so it holds a QPointer: once the board is destroyed the
    // pointer turns null and lePlacar answers with null instead of reading freed memory.
    if (windowProbeListens())
        addProbeReader(QStringLiteral("board"), [placar = QPointer<frmSSB>(&placar)] { return lePlacar(placar); });
}

} // namespace pel
