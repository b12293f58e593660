#pragma once
// The kinds of section that several parts of the program treat alike.
#include <QString>

namespace pel {

// A timed test, closed and judged as a whole: "PT" and "PL".
inline bool ehProva(const QString& tipo) { return tipo == u"PT" || tipo == u"PL"; }

// Any test section, the practice tests "PS" and "PM" included.
inline bool ehTeste(const QString& tipo) { return ehProva(tipo) || tipo == u"PS" || tipo == u"PM"; }

} // namespace pel
