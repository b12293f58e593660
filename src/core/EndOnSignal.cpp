#include "core/EndOnSignal.h"

#include "base/Error.h"
#include "core/App.h"
#include "core/Help.h"
#include "core/ModBD.h"
#include "platform/Shutdown.h"
#include "platform/TerminationSignal.h"

#include <QDebug>

namespace pel {

void endOnTerminationSignals(App& app)
{
    onTerminationSignal([&app] {
        for (void (*close)(App&) : {&FechaTabelasLivro, &FechaTabelasAluno}) {
            try {
                close(app);
            } catch (const Error& e) {
                // The end goes on: the databases' closing step closes what is left.
                qWarning().noquote() << "ending on signal:" << e.text();
            }
        }
        FechaAjuda(nullptr);
        endProgram();
    });
}

} // namespace pel
