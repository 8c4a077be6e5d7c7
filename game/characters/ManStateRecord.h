#pragma once

#include <map>

#include "engine/core/Point2D.h"
#include "engine/core/QFString.h"

// One "ManInfo" element of a "State" of the placement file. Kept with the
// character and in its snapshot; nothing else reads it.
struct ManStateInfo
{
    QFString scriptName = "NoScript";
    int id = 0;
    Point2DF distanse;
};

// One "State" element of the placement file: its id and its infos by id
// (the first of an id stays).
struct ManStateRecord
{
    int id = 0;
    std::map<int, ManStateInfo> infos;
};
