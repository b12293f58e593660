/*
 * Shows a text in a blocking message box, or hands it to a replacement function when one is set.
 */
#include "core/PlainBox.h"

namespace pel {
namespace {
std::function<void(const QString&, const QString&)>& handler()
{
    // Constructed on first call, so even static initialisers may set it.
    static std::function<void(const QString&, const QString&)> h;
    return h;
}
} // namespace

void showPlainBox(const QString& text, const QString& title, QMessageBox::Icon icon)
{
    if (handler()) {
        // The icon is not passed on.
        handler()(text, title);
        return;
    }
    QMessageBox box(icon, title, text, QMessageBox::Ok);
    box.setObjectName(QStringLiteral("PlainBox"));
    box.exec();
}

void setPlainBoxHandler(std::function<void(const QString& text, const QString& title)> h) { handler() = std::move(h); }

} // namespace pel
