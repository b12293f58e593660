#include "items/LateBound.h"

#include "base/Error.h"

#include <QHash>
#include <QMetaMethod>
#include <QMetaProperty>
#include <QObject>

#include <array>
#include <unordered_map>

namespace pel {

namespace {

struct Access {
    QString exact;           // the name as the class spells it
    bool readable = false;
    bool writable = false;
    bool operation = false;
    int property = -1;       // its property's index in the class, -1 for none
    // An operation's public method or slot of that name by its number of arguments (-1: none),
    // and whether the class has one of that name at all.
    std::array<int, 11> methods{};
    bool named = false;
};

// The methods an operation's name calls, the first of each number of arguments in the class's
// order.
void findMethods(const QMetaObject* meta, Access& a)
{
    a.methods.fill(-1);
    for (int i = 0; i < meta->methodCount(); ++i) {
        const QMetaMethod m = meta->method(i);
        if (m.access() != QMetaMethod::Public || QLatin1String(m.name()) != a.exact
            || (m.methodType() != QMetaMethod::Method && m.methodType() != QMetaMethod::Slot))
            continue;
        a.named = true;
        if (m.parameterCount() < int(a.methods.size()) && a.methods[m.parameterCount()] < 0)
            a.methods[m.parameterCount()] = i;
    }
}

MemberKind kindOf(const QString& text)
{
    if (text == u"v")
        return MemberKind::Variable;
    if (text == u"r")
        return MemberKind::ReadOnly;
    if (text == u"w")
        return MemberKind::WriteOnly;
    if (text == u"op")
        return MemberKind::Operation;
    return MemberKind::ReadWrite;
}

[[noreturn]] void missing(const QObject* object, const QString& name)
{
    raise(438, QStringLiteral("%1.%2").arg(QString::fromLatin1(object->metaObject()->className()), name));
}

// What the meta-object itself offers under a name: the name as spelt first, so that our
// members win over the widget's own ones that differ only by case ("Width", "width"), then
// without regard to case.
Access fromMeta(const QMetaObject* meta, const QString& name)
{
    for (const Qt::CaseSensitivity cs : {Qt::CaseSensitive, Qt::CaseInsensitive}) {
        Access a;
        for (int i = meta->propertyCount() - 1; i >= 0; --i) {
            const QMetaProperty p = meta->property(i);
            if (name.compare(QLatin1String(p.name()), cs) == 0) {
                a.exact = QString::fromLatin1(p.name());
                a.readable = p.isReadable();
                a.writable = p.isWritable();
                return a;
            }
        }
        for (int i = meta->methodCount() - 1; i >= 0; --i) {
            const QMetaMethod m = meta->method(i);
            if (m.access() == QMetaMethod::Public
                && (m.methodType() == QMetaMethod::Method || m.methodType() == QMetaMethod::Slot)
                && name.compare(QLatin1String(m.name()), cs) == 0) {
                a.exact = QString::fromLatin1(m.name());
                a.operation = true;
                return a;
            }
        }
    }
    return {};
}

Access resolveIn(const QMetaObject* meta, const QString& name)
{
    const QList<MemberEntry> order = memberOrder(meta);
    if (order.isEmpty())
        return fromMeta(meta, name);
    Access a;
    for (const MemberEntry& e : order) {
        if (name.compare(e.name, Qt::CaseInsensitive) != 0)
            continue;
        a.exact = e.name;
        switch (e.kind) {
        case MemberKind::Variable:
        case MemberKind::ReadWrite: a.readable = a.writable = true; break;
        case MemberKind::ReadOnly: a.readable = true; break;
        case MemberKind::WriteOnly: a.writable = true; break;
        case MemberKind::Operation: a.operation = true; break;
        }
    }
    if (!a.exact.isEmpty())
        return a;
    for (const QString& e : extenderMembers())
        if (name.compare(e, Qt::CaseInsensitive) == 0)
            return fromMeta(meta, e);
    return a;
}

struct NomeNaClasse {
    const QMetaObject* meta;
    QString name;
    bool operator==(const NomeNaClasse&) const = default;
};

struct HashNomeNaClasse {
    size_t operator()(const NomeNaClasse& k) const { return qHash(k.name, size_t(quintptr(k.meta))); }
};

// A class's members are fixed when it is compiled, so what a name resolves to in a class is
// looked up once: the screen builder sets dozens of members on every control it makes, and a
// correction reads and calls dozens. An entry stays where it is while others are added, so that
// a call may keep it while the member it runs resolves others.
const Access& resolve(const QObject* object, const QString& name)
{
    static std::unordered_map<NomeNaClasse, Access, HashNomeNaClasse> cache;
    const QMetaObject* meta = object->metaObject();
    NomeNaClasse key{meta, name};
    auto it = cache.find(key);
    if (it == cache.end()) {
        Access a = resolveIn(meta, name);
        if (!a.exact.isEmpty())
            a.property = meta->indexOfProperty(a.exact.toLatin1().constData());
        if (a.operation)
            findMethods(meta, a);
        it = cache.emplace(std::move(key), std::move(a)).first;
    }
    return it->second;
}

QMetaProperty propertyOf(const QObject* object, const Access& a)
{
    return object->metaObject()->property(a.property);
}

} // namespace

QList<MemberEntry> memberOrder(const QMetaObject* meta)
{
    static QHash<const QMetaObject*, QList<MemberEntry>> cache;
    const auto cached = cache.constFind(meta);
    if (cached != cache.constEnd())
        return cached.value();
    QList<MemberEntry> order;
    const int info = meta->indexOfClassInfo("Members");
    if (info >= 0) {
        const QStringList entries =
            QString::fromLatin1(meta->classInfo(info).value()).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        for (const QString& entry : entries) {
            const qsizetype colon = entry.indexOf(QLatin1Char(':'));
            order.append({entry.left(colon), kindOf(entry.mid(colon + 1))});
        }
    }
    cache.insert(meta, order);
    return order;
}

const QStringList& extenderMembers()
{
    static const QStringList names = {"Left",     "Top",    "Width",   "Height", "Visible",
                                      "Enabled",  "Name",   "Index",   "Tag",    "TabStop",
                                      "TabIndex", "Move",   "ZOrder",  "SetFocus", "Refresh"};
    return names;
}

bool hasMember(const QObject* object, const QString& name)
{
    return !resolve(object, name).exact.isEmpty();
}

QVariant getMember(const QObject* object, const QString& name)
{
    const Access& a = resolve(object, name);
    if (a.operation && !a.readable)
        return callMember(const_cast<QObject*>(object), a.exact);
    if (!a.readable)
        missing(object, name);
    const QMetaProperty p = propertyOf(object, a);
    if (!p.isValid())
        missing(object, name);
    return p.read(object);
}

void setMember(QObject* object, const QString& name, const QVariant& value)
{
    const Access& a = resolve(object, name);
    if (!a.writable)
        missing(object, name);
    const QMetaProperty p = propertyOf(object, a);
    if (!p.isValid() || !p.isWritable())
        missing(object, name);
    QVariant v = value;
    if (p.metaType().id() != QMetaType::QVariant && v.metaType() != p.metaType() && !v.convert(p.metaType()))
        raise(13, name);
    if (!p.write(object, v))
        raise(13, name);
}

QVariant callMember(QObject* object, const QString& name, const QVariantList& args)
{
    const Access& a = resolve(object, name);
    if (!a.operation)
        missing(object, name);
    if (!a.named)
        missing(object, name);
    if (args.size() >= qsizetype(a.methods.size()) || a.methods[size_t(args.size())] < 0)
        raise(450, name);
    const QMetaMethod method = object->metaObject()->method(a.methods[size_t(args.size())]);

    QVariantList converted = args;
    std::array<QGenericArgument, 10> generic{};
    // The arguments only point at their type names: these must outlive the call.
    std::array<QByteArray, 10> typeNames;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QMetaType type = method.parameterMetaType(int(i));
        if (type.id() == QMetaType::QVariant) {
            generic[i] = QGenericArgument("QVariant", &converted[i]);
            continue;
        }
        if (converted[i].metaType() != type && !converted[i].convert(type))
            raise(13, name);
        typeNames[i] = method.parameterTypeName(int(i));
        generic[i] = QGenericArgument(typeNames[i].constData(), converted[i].constData());
    }
    QVariant result;
    QGenericReturnArgument ret;
    if (method.returnMetaType().id() != QMetaType::Void) {
        result = QVariant(method.returnMetaType());
        ret = QGenericReturnArgument(method.typeName(), result.data());
    }
    method.invoke(object, Qt::DirectConnection, ret, generic[0], generic[1], generic[2], generic[3],
                  generic[4], generic[5], generic[6], generic[7], generic[8], generic[9]);
    return result;
}

} // namespace pel
