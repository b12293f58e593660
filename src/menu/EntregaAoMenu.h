#pragma once
// The lesson menu's side of the start windows' hand-over (core/PassagemAoMenu.h).
#include "core/PassagemAoMenu.h"

namespace pel {

class EntregaAoMenuJanela final : public PassagemAoMenu {
public:
    void EntregaAoMenu(App& app) override;
};

} // namespace pel
