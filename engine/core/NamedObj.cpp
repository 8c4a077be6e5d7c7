#include "engine/core/NamedObj.h"

const QFString& NamedObj::NoName()
{
    static const QFString noName("NoName");
    return noName;
}

NamedObj::NamedObj() : name(NoName()) {}

NamedObj::NamedObj(const QFString& n) : name(n) {}

bool NamedObj::HasName() const { return name != NoName(); }
