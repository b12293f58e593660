/*
 * Holds windows through guarded pointers keyed by lower-case name, so a window destroyed elsewhere
 * reads as null instead of dangling. One built ahead waits in spares_ until load() takes it and
 * add() files it in forms_. From then on unload() or the destructor deletes it.
 */
#include "core/FormRegistry.h"

namespace pel {

FormRegistry::~FormRegistry()
{
    for (const auto& form : std::as_const(forms_))
        delete form.data();
    for (const auto& form : std::as_const(spares_))
        delete form.data();
}

QWidget* FormRegistry::takeSpare(const QString& name)
{
    const QPointer<QWidget> spare = spares_.take(name.toLower());
    return spare.data();
}

QWidget* FormRegistry::find(const QString& name) const
{
    const auto it = forms_.constFind(name.toLower());
    return it == forms_.constEnd() ? nullptr : it.value().data();
}

void FormRegistry::add(const QString& name, QWidget* form)
{
    form->setObjectName(name);
    forms_.insert(name.toLower(), form);
}

void FormRegistry::unload(const QString& name)
{
    const auto key = name.toLower();
    if (QWidget* form = forms_.value(key)) {
        // deleteLater() waits for the event loop, so hiding is what takes the window off the
        // screen now.
        form->hide();
        form->deleteLater();
    }
    forms_.remove(key);
}

void FormRegistry::unloadAll()
{
    // loadedNames() returns its own list, so unload() can remove entries from forms_ during the
    // loop.
    for (const auto& name : loadedNames())
        unload(name);
}

QStringList FormRegistry::loadedNames() const
{
    QStringList names;
    for (auto it = forms_.constBegin(); it != forms_.constEnd(); ++it)
        if (it.value())
            names << it.value()->objectName();
    names.sort(Qt::CaseInsensitive);
    return names;
}

} // namespace pel
