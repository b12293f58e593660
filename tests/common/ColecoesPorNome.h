#pragma once
// A test host's collections: its control arrays by name and the captions of its option number
// labels, with the colours the items gave those labels.
#include "items/ColecoesItens.h"
#include "items/ControlArray.h"

#include <QHash>

#include <map>

namespace pel::test {

class ColecoesPorNome : public ColecoesItens {
public:
    std::map<QString, ControlArrayBase*> arrays;
    QHash<int, QString> numberCaptions;
    QHash<int, OleColor> numberColors;

    int arrayCount(const QString& name) const override
    {
        const ControlArrayBase* a = array(name);
        return a ? a->count() : 0;
    }
    int arrayUBound(const QString& name) const override
    {
        const ControlArrayBase* a = array(name);
        return a ? a->UBound() : 0;
    }
    QWidget* arrayElement(const QString& name, int index) const override
    {
        const ControlArrayBase* a = array(name);
        return a ? a->element(index) : nullptr;
    }
    QString numberLabelCaption(int index) const override { return numberCaptions.value(index); }
    bool numberLabelVisible(int index) const override { return numberCaptions.contains(index); }
    void setNumberLabelColor(int index, OleColor color) override { numberColors[index] = color; }

private:
    const ControlArrayBase* array(const QString& name) const
    {
        const auto it = arrays.find(name);
        return it == arrays.end() ? nullptr : it->second;
    }
};

} // namespace pel::test
