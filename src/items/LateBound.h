#pragma once
// Members of a control reached by name when the call runs, the way callers of
// the old design reached them: properties through Q_PROPERTY, operations
// through Q_INVOKABLE (or public slots), names compared without regard to case.
//
// A control declares the members it answers to, in its member order, in the
// class info "Members": blank-separated entries "Name:kind", kind one of
//   v  public variable (read and write)    rw property (read and write)
//   r  read only                           w  write only
//   op operation
// A property whose reading and writing lie apart in the order is listed twice,
// once "r" and once "w". Besides its own members every control answers to the
// extender members that the host window gives each element (Left, Top, Width,
// Height, Visible, Enabled, Name, Index, Tag, TabStop, TabIndex, Move, ZOrder,
// SetFocus, Refresh). An object without the class info answers to all of its
// properties and invokable methods.
//
// A missing member, reading a write-only property and writing a read-only one
// raise 438; a wrong number of arguments raises 450; an argument or value that
// does not convert raises 13.
#include <QList>
#include <QMetaObject>
#include <QString>
#include <QVariant>

class QObject;

namespace pel {

enum class MemberKind { Variable, ReadWrite, ReadOnly, WriteOnly, Operation };

struct MemberEntry {
    QString name;
    MemberKind kind;
    bool operator==(const MemberEntry&) const = default;
};

// The member order a class declares ("Members" class info); empty when it declares none.
QList<MemberEntry> memberOrder(const QMetaObject* meta);

// The names of the extender members every control answers to.
const QStringList& extenderMembers();

// Whether the object answers to the name (own member or extender member).
bool hasMember(const QObject* object, const QString& name);

QVariant getMember(const QObject* object, const QString& name);
void setMember(QObject* object, const QString& name, const QVariant& value);
QVariant callMember(QObject* object, const QString& name, const QVariantList& args = {});

} // namespace pel
