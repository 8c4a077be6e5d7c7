#pragma once

#include "engine/core/QFString.h"

// Base of every object that the engine or the world finds by name.
class NamedObj
{
public:
    NamedObj();
    explicit NamedObj(const QFString& name);
    virtual ~NamedObj() = default;

    QFString GetName() const { return name; }
    void SetName(const QFString& newName) { name = newName; }
    // name + "->" + text: the prefix of every registry message.
    QFString MakeMessage(const QFString& text) const { return name + "->" + text; }
    // True when the name is not the default "NoName" (case-sensitive).
    bool HasName() const;

    // The shared default name.
    static const QFString& NoName();

protected:
    QFString name;
};
