#pragma once
// The program's windows by name: loaded on first use, unloaded with deleteLater
// (a window may be unloaded from inside one of its own handlers).
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSet>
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
        T* form = nullptr;
        if constexpr (requires { typename T::BuiltAhead; }) {
            form = static_cast<T*>(takeSpare(T::formName()));
            if (form)
                form->opened();
        }
        if (!form)
            form = new T();
        add(T::formName(), form);
        return form;
    }

    // Builds a window of type T when the event loop is next free, for the next load<T>() to take:
    // a window the student waits for (the message after a correction) is then ready to fill in.
    // T(T::BuiltAhead) builds it without counting it as open; T::opened() makes it so when taken.
    template <class T>
    void buildAhead()
    {
        const QString key = T::formName().toLower();
        if (spares_.value(key) || pendingSpares_.contains(key))
            return;
        pendingSpares_.insert(key);
        QMetaObject::invokeMethod(
            &context_,
            [this, key] {
                pendingSpares_.remove(key);
                if (spares_.value(key))
                    return;
                auto* form = new T(typename T::BuiltAhead{});
                // Polished now, not in the first pass of the event loop after it, which may be the
                // one that shows it.
                form->ensurePolished();
                form->winId(); // its window too, still hidden
                spares_.insert(key, form);
            },
            Qt::QueuedConnection);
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
    QWidget* takeSpare(const QString& name);
    QHash<QString, QPointer<QWidget>> forms_; // keyed by the lower-case name
    QHash<QString, QPointer<QWidget>> spares_; // windows built ahead, by the same keys
    QSet<QString> pendingSpares_;
    QObject context_; // a pending build ahead goes with the registry
};

} // namespace pel
