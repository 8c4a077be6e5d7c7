/*
 * Turns an object's own z and its location into one whole draw depth, and compares objects by it.
 */
#include "game/world/DrawObject.h"

#include "game/world/Location.h"
#include "game/world/LocationManager.h"

int DrawObject::GetDepth() const
{
    int own = TruncateDepth(z);
    const Location* l = LocationManager::GI().Get(position.location);
    return l ? l->GetDepth(own) : own;
}

bool CompareDrawDepth(DrawObject* a, DrawObject* b)
{
    return a->GetDepth() < b->GetDepth();
}
