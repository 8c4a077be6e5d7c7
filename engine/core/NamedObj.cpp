#include "engine/core/NamedObj.h"

const QFString& NamedObj::NoName()
{
    // Every unnamed object on either thread copies it.
    static const QFString noName = QFString::Lasting("NoName");
    return noName;
}

NamedObj::NamedObj() : name(NoName()) {}

NamedObj::NamedObj(const QFString& n) : name(n) {}

bool NamedObj::HasName() const { return name != NoName(); }
