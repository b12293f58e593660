#pragma once
// The program's windows by name: loaded on first use, unloaded with deleteLater
// (a window may be unloaded from inside one of its own handlers).
#include <QHash>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

namespace pel {

class FormRegistry {
public:
    FormRegistry() = default;
    FormRegistry(const FormRegistry&) = delete;
    FormRegistry& operator=(const FormRegistry&) = delete;
    // Windows still loaded when the run ends go with it.
    ~FormRegistry();

    // Returns the loaded window of type T (named T::formName()), creating it when it is not loaded.
    template <class T>
    T* load()
    {
        if (auto* existing = find<T>())
            return existing;
        auto* form = new T();
        add(T::formName(), form);
        return form;
    }

    // Takes a window built by its caller (one that needs more than a plain load) under its
    // name, in place of any window loaded by that name.
    template <class T>
    T* adopt(T* form)
    {
        if (isLoaded(T::formName()))
            unload(T::formName());
        add(T::formName(), form);
        return form;
    }

    template <class T>
    T* find() const { return qobject_cast<T*>(find(T::formName())); }

    QWidget* find(const QString& name) const;
    bool isLoaded(const QString& name) const { return find(name) != nullptr; }
    void unload(const QString& name);
    void unloadAll();
    QStringList loadedNames() const;

private:
    void add(const QString& name, QWidget* form);
    QHash<QString, QPointer<QWidget>> forms_; // keyed by the lower-case name
};

} // namespace pel
