#pragma once
// The page rebuild of a screen's own objects, which the forward and back steps share: the objects
// outside the scroll boxes, then the scroll boxes over them, each with the lighter builder, which
// leaves the question's statement, text and picture, and the scroll position saved for them, as
// they stand. Private to the player's sources.
#include "core/ModBD.h"
#include "player/LinhasObjetos.h"
#include "player/frmExercicios.h"

#include <QPointer>

namespace pel {

// False when the window went during the build.
inline bool reconstroiPagina(frmExercicios& p, ModBD& bd, int tela)
{
    QPointer<frmExercicios> vivo(&p);
    for (const ConsultaObjetos& c : {frmExercicios::consultaObjetosTela(tela), frmExercicios::consultaScrollBoxes(tela)}) {
        p.AbreObjetos(c.sql, c.params);
        if (linhas::temLinhas(*bd.rsObjetos))
            p.CarregarObjs();
        if (!vivo)
            return false;
    }
    return true;
}

} // namespace pel
