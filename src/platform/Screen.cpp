/*
 * Reads the primary screen's logical DPI through Qt; without a QGuiApplication object no screen is
 * queried and 96 stands.
 */
#include "platform/Screen.h"

#include <QGuiApplication>
#include <QScreen>
#include <cmath>

namespace pel {

int screenLogicalDpiX()
{
    const QScreen* screen = qobject_cast<QGuiApplication*>(QCoreApplication::instance())
        ? QGuiApplication::primaryScreen()
        : nullptr;
    return screen ? int(std::lround(screen->logicalDotsPerInchX())) : 96;
}

} // namespace pel
