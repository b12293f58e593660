#pragma once
// A value worked out from a database's data that the player asks for again and again, mostly
// unchanged (the section's gradable total, the screen's tab order, both asked on every
// correction): kept with the database it came from, what it was asked for and that file's data
// version, and worked out again once any of them differs.
#include "database/Database.h"

#include <memory>
#include <utility>

namespace pel {

template <class Pedido, class Valor>
class ValorGuardado {
public:
    template <class Calcula>
    const Valor& valor(const std::shared_ptr<db::Database>& banco, const Pedido& pedido, Calcula&& calcula)
    {
        const quint64 versao = banco->dataVersion();
        if (banco_.lock() != banco || versao_ != versao || !(pedido_ == pedido)) {
            valor_ = std::forward<Calcula>(calcula)();
            banco_ = banco;
            versao_ = versao;
            pedido_ = pedido;
        }
        return valor_;
    }

private:
    std::weak_ptr<db::Database> banco_;
    quint64 versao_ = 0;
    Pedido pedido_{};
    Valor valor_{};
};

} // namespace pel
