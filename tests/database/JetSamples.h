// The legacy Jet sample files that the import and file tests read: they lie beside the checkout.
#pragma once

#include <QString>

inline const QString kJetFolder = QStringLiteral(PEL_TESTDATA_DIR "/jet");
