#pragma once
// A media window that goes hands back to the system the memory the allocator keeps free after
// it: its engine's threads decode in arenas of their own, and what they freed otherwise stays
// resident for the rest of the session.
#include <QCoreApplication>
#include <QTimer>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace pel {

// Called as the window is destroyed: the trim runs once its members are gone too.
inline void devolveMemoriaLivre()
{
#ifdef __GLIBC__
    if (QCoreApplication* app = QCoreApplication::instance())
        QTimer::singleShot(0, app, [] { malloc_trim(0); });
#endif
}

} // namespace pel
