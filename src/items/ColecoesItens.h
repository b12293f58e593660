#pragma once
// The screen's collections of controls by name, as the items and the scrolling canvas ask for
// them, and the option number labels a choice colours with its own state.
#include "base/Colors.h"

#include <QString>

class QWidget;

namespace pel {

class ColecoesItens {
public:
    virtual ~ColecoesItens() = default;

    // The control arrays by name: the count (template included), the highest number loaded
    // (0 for no array) and an element, nullptr when the array or the element does not exist.
    // Items are loaded by their numbers, which may leave holes: a walk over an array goes up to
    // the highest number and passes over those not loaded.
    virtual int arrayCount(const QString& arrayName) const = 0;
    virtual int arrayUBound(const QString& arrayName) const = 0;
    virtual QWidget* arrayElement(const QString& arrayName, int index) const = 0;

    // The number label of a multiple-choice option (NumeroME, same index as the option).
    virtual QString numberLabelCaption(int index) const = 0;
    virtual bool numberLabelVisible(int index) const = 0;
    virtual void setNumberLabelColor(int index, OleColor color) = 0;
};

// The element of an array loaded at the lowest number from `from` up, or nullptr: the next item
// past a hole in the numbers.
QWidget* firstLoaded(const ColecoesItens& colecoes, const QString& arrayName, int from = 1);

} // namespace pel
