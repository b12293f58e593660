#pragma once
// A control array of the host window: element 0 is the invisible template,
// Load(i) makes element i from it, Unload(i) takes it away again, count()
// includes the template, and callers visit the live elements from 1 in index
// order. Each element knows its index (the Index property, which its events
// carry) and the array's name (its object name).
//
// Errors as the old runtime gave them: 340 for an element that does not exist,
// 360 for loading one that exists, 362 for unloading the template.
#include "base/Error.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <map>

namespace pel {

// The part every array shares, so that a host can keep its arrays by name.
class ControlArrayBase {
public:
    explicit ControlArrayBase(QString name) : name_(std::move(name)) {}
    virtual ~ControlArrayBase() = default;
    ControlArrayBase(const ControlArrayBase&) = delete;
    ControlArrayBase& operator=(const ControlArrayBase&) = delete;

    const QString& name() const { return name_; }
    // Loaded elements, the template included.
    virtual int count() const = 0;
    // The highest loaded index.
    virtual int UBound() const = 0;
    // The element, or nullptr when it is not loaded.
    virtual QWidget* element(int index) const = 0;

private:
    QString name_;
};

template <class T>
class ControlArray : public ControlArrayBase {
public:
    ControlArray(const QString& name, QWidget* parent) : ControlArrayBase(name), parent_(parent)
    {
        T* tmpl = new T(parent);
        tmpl->hide();
        prepare(tmpl, 0);
        elements_[0] = tmpl;
    }
    ~ControlArray() override
    {
        for (auto& [index, element] : elements_)
            delete element.data();
    }

    int count() const override { return int(elements_.size()); }
    int UBound() const override { return elements_.empty() ? -1 : elements_.rbegin()->first; }
    QWidget* element(int index) const override { return at(index); }

    bool exists(int index) const { return elements_.count(index) != 0; }
    T* at(int index) const
    {
        const auto it = elements_.find(index);
        return it == elements_.end() ? nullptr : it->second.data();
    }
    T* operator[](int index) const
    {
        if (T* e = at(index))
            return e;
        raise(340, QStringLiteral("Control array element '%1' doesn't exist").arg(index));
    }

    // A new element from the template: its saved properties, place and size, hidden.
    T* Load(int index)
    {
        if (index < 0 || index > 32767)
            raise(340, QStringLiteral("Control array element '%1' doesn't exist").arg(index));
        if (exists(index))
            raise(360, QStringLiteral("Object already loaded"));
        T* tmpl = at(0);
        T* e = new T(parent_);
        e->hide();
        prepare(e, index);
        if constexpr (requires { e->readProperties(*tmpl); })
            e->readProperties(*tmpl);
        else
            e->setGeometry(tmpl->geometry());
        elements_[index] = e;
        return e;
    }

    // Hides the element at once and deletes it once control returns to the event loop, so that
    // an element may be unloaded from inside its own handler.
    void Unload(int index)
    {
        if (index == 0)
            raise(362, QStringLiteral("Can't unload controls created at design time"));
        T* e = (*this)[index];
        elements_.erase(index);
        e->hide();
        e->deleteLater();
    }

    // Every element loaded at run time unloaded, the highest index first.
    void UnloadAll()
    {
        while (!elements_.empty() && elements_.rbegin()->first > 0)
            Unload(elements_.rbegin()->first);
    }

    // The live elements, from 1, in index order.
    template <class F>
    void forEachLive(F&& visit) const
    {
        for (const auto& [index, element] : elements_)
            if (index > 0 && element)
                visit(element.data());
    }

private:
    void prepare(T* e, int index)
    {
        e->setObjectName(name());
        e->setProperty("Index", index);
    }

    QWidget* parent_;
    std::map<int, QPointer<T>> elements_;
};

} // namespace pel
