// The stacking of the toolbar's pictures, moved only where the order of overlapping ones shows.
#include "player/EmpilhamentoBarra.h"

#include <QHash>
#include <QRect>

#include <algorithm>
#include <vector>

namespace pel {

namespace {

// A snapshot of a parent's children as the last redraw found them: their order, places and
// kinds, and which siblings each moved picture overlaps. A window holds hundreds of children
// and the toolbar is redrawn several times in each correction, mostly over the same children
// in the same places; the overlaps are worked out again only when a child, its place or its
// order changed.
class Retrato {
public:
    // Whether the parent's children are still those of the snapshot, in the same order and
    // places; if not, it is taken again and the overlaps forgotten.
    bool atualiza(const QWidget* pai)
    {
        const QObjectList& filhos = pai->children();
        bool igual = pai == pai_ && filhos.size() == qsizetype(filhos_.size());
        for (qsizetype k = 0; igual && k < filhos.size(); ++k)
            igual = filhos_[size_t(k)] == Filho(filhos.at(k));
        if (igual)
            return true;
        pai_ = pai;
        toma(filhos);
        vizinhos_.clear();
        return false;
    }

    // A raise or lower of the redraw's own: the child goes to the top or the bottom of the
    // snapshot's order, the others keeping theirs.
    void move(const QObject* o, bool porCima)
    {
        const auto achado
            = std::find_if(filhos_.begin(), filhos_.end(), [o](const Filho& f) { return f.objeto == o; });
        if (achado == filhos_.end())
            return;
        if (porCima) {
            std::rotate(achado, achado + 1, filhos_.end());
            lugares_[o] = ++maior_;
        } else {
            std::rotate(filhos_.begin(), achado, achado + 1);
            lugares_[o] = --menor_;
        }
    }

    // A child's place in the order: keys that compare as the places do, from the bottom up.
    qint64 lugar(const QObject* o) const { return lugares_.value(o, -1); }
    qint64 menor() const { return menor_; }
    qint64 maior() const { return maior_; }

    // The siblings the widget overlaps, windows of their own left out as they stack apart.
    const std::vector<const QObject*>& sobrepostos(const QWidget* w)
    {
        auto achado = vizinhos_.find(w);
        if (achado == vizinhos_.end()) {
            std::vector<const QObject*> lista;
            const auto este
                = std::find_if(filhos_.cbegin(), filhos_.cend(), [w](const Filho& f) { return f.objeto == w; });
            if (este != filhos_.cend())
                for (const Filho& outro : filhos_)
                    if (outro.sobrepoe && outro.objeto != w && outro.cruza(*este))
                        lista.push_back(outro.objeto);
            achado = vizinhos_.insert(w, std::move(lista));
        }
        return *achado;
    }

private:
    // A child, and for a widget its rectangle tested as QRect::intersects tests it (a widget's
    // size is never negative), inline: the test runs for every moved picture against every
    // sibling.
    struct Filho {
        const QObject* objeto = nullptr;
        int esquerda = 0, direita = -1, topo = 0, base = -1;
        bool nulo = true;
        bool sobrepoe = false; // a widget that is not a window of its own

        Filho() = default;
        explicit Filho(const QObject* o) : objeto(o)
        {
            if (!o->isWidgetType())
                return;
            const auto* w = static_cast<const QWidget*>(o);
            const QRect r = w->geometry();
            esquerda = r.left(), direita = r.right(), topo = r.top(), base = r.bottom();
            nulo = r.isNull();
            sobrepoe = !w->isWindow();
        }
        bool operator==(const Filho& f) const
        {
            return objeto == f.objeto && esquerda == f.esquerda && direita == f.direita && topo == f.topo
                && base == f.base && nulo == f.nulo && sobrepoe == f.sobrepoe;
        }
        bool cruza(const Filho& f) const
        {
            return !nulo && !f.nulo && esquerda <= f.direita && f.esquerda <= direita && topo <= f.base
                && f.topo <= base;
        }
    };

    void toma(const QObjectList& filhos)
    {
        filhos_.clear();
        filhos_.reserve(size_t(filhos.size()));
        lugares_.clear();
        lugares_.reserve(filhos.size());
        for (qsizetype k = 0; k < filhos.size(); ++k) {
            filhos_.emplace_back(filhos.at(k));
            lugares_.insert(filhos.at(k), k);
        }
        menor_ = 0;
        maior_ = filhos.size() - 1;
    }

    const QWidget* pai_ = nullptr;
    std::vector<Filho> filhos_; // in the order of the parent's children
    QHash<const QObject*, qint64> lugares_;
    qint64 menor_ = 0, maior_ = -1;
    QHash<const QObject*, std::vector<const QObject*>> vizinhos_;
};

// The moves of one parent's children, made first on a copy of their stacking: a place key per
// moved child (past the ends), the others keeping their index, so a move costs nothing and two
// children compare by keys.
class Pilha {
public:
    // The retrato is the parent's as it stands (Retrato::atualiza).
    explicit Pilha(Retrato& retrato) : retrato_(retrato)
    {
        menor_ = retrato_.menor();
        maior_ = retrato_.maior();
    }

    void move(QWidget* w, bool porCima)
    {
        if (!cobertaDeUmLado(w, porCima))
            return;
        subidos_.removeOne(w);
        descidos_.removeOne(w);
        if (porCima) {
            chaves_[w] = ++maior_;
            subidos_.append(w);
        } else {
            chaves_[w] = --menor_;
            descidos_.append(w);
        }
    }

    // Whether any picture moved.
    bool aplica()
    {
        // Bottom up for the raised, top down for the lowered: a picture moved puts itself past
        // all its overlapping siblings, and the ones meant to be past it come after. The lowered
        // go first: every raised one ends above every lowered one either way, and a picture
        // raised only because a sibling over it is about to be lowered is then left in place.
        bool moveu = false;
        for (QWidget* w : descidos_)
            if (foraDeLugar(w))
                mexe(w, false), moveu = true;
        for (QWidget* w : subidos_)
            if (foraDeLugar(w))
                mexe(w, true), moveu = true;
        return moveu;
    }

private:
    qint64 chave(const QObject* o) const
    {
        const auto achada = chaves_.constFind(o);
        return achada != chaves_.cend() ? *achada : retrato_.lugar(o);
    }

    bool cobertaDeUmLado(const QWidget* w, bool porCima)
    {
        const qint64 aqui = chave(w);
        for (const QObject* outro : retrato_.sobrepostos(w))
            if ((chave(outro) > aqui) == porCima)
                return true;
        return false;
    }

    // Whether a sibling overlapping the picture stands on the other side of it than in the
    // copy.
    bool foraDeLugar(const QWidget* w)
    {
        const qint64 aqui = retrato_.lugar(w);
        const qint64 la = chave(w);
        for (const QObject* outro : retrato_.sobrepostos(w))
            if ((retrato_.lugar(outro) > aqui) != (chave(outro) > la))
                return true;
        return false;
    }

    void mexe(QWidget* w, bool porCima)
    {
        porCima ? w->raise() : w->lower();
        retrato_.move(w, porCima);
    }

    Retrato& retrato_;
    QHash<const QObject*, qint64> chaves_;
    qint64 menor_ = 0, maior_ = 0;
    QList<QWidget*> subidos_;  // raised, from the lowest to the highest
    QList<QWidget*> descidos_; // lowered, from the highest to the lowest
};

} // namespace

void EmpilhamentoAdiado::aplica()
{
    // Kept from one redraw to the next; a redraw of another parent takes it over.
    static Retrato retrato;
    // The redraws known to leave the stacking as it stands: the one that made it and those that
    // found nothing to move in it since. The same moves made again on the order they made, or
    // left, move nothing (a raise or lower to the end made twice ends where it did once), so a
    // redraw that repeats one of them is not worked out again while the snapshot holds.
    static QList<QList<std::pair<QPointer<QWidget>, bool>>> semEfeito;
    QList<QWidget*> pais;
    for (const auto& [w, porCima] : movimentos_) {
        if (!w)
            continue;
        QWidget* pai = w->parentWidget();
        if (!pai)
            porCima ? w->raise() : w->lower(); // a window of its own
        else if (!pais.contains(pai))
            pais.append(pai);
    }
    // Only a redraw of one parent's pictures is remembered.
    const bool sozinho = pais.size() == 1;
    for (QWidget* pai : pais) {
        const bool comoEstava = retrato.atualiza(pai);
        if (!comoEstava || !sozinho)
            semEfeito.clear();
        else if (semEfeito.contains(movimentos_))
            continue;
        Pilha pilha(retrato);
        for (const auto& [w, porCima] : movimentos_)
            if (w && w->parentWidget() == pai)
                pilha.move(w.data(), porCima);
        if (pilha.aplica())
            semEfeito.clear();
        if (sozinho && semEfeito.size() < 4)
            semEfeito.append(movimentos_);
    }
}

namespace {

// Raising or lowering repaints the picture even when the order it stands in does not change: a
// picture moves in the stacking only past the siblings it overlaps, as those are the only ones
// whose order shows. Outside a redraw the move is a redraw's of its own.
void empilha(QWidget* w, bool porCima)
{
    if (auto* adiado = EmpilhamentoAdiado::atual()) {
        adiado->anota(w, porCima);
    } else {
        EmpilhamentoAdiado sozinho;
        sozinho.anota(w, porCima);
    }
}

} // namespace

void sobeNaBarra(QWidget* w) { empilha(w, true); }
void desceNaBarra(QWidget* w) { empilha(w, false); }

} // namespace pel
