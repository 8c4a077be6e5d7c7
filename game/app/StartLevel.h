#pragma once

#include "engine/core/QFString.h"

// The season and level the game starts with, from "bag.xml".
//
// NOTE: the loading screen keeps the current season and level once it
// exists (its SetSeason and SetLevel) and takes these numbers over; until
// then the application leaves them here.
struct StartLevel
{
    int season = 0;
    int level = 0;

    // The program's record, made on first use.
    static StartLevel& GI();

    // Reads the file of that key through the file source: "Settings" with the
    // integer attributes "season" and "level". Without that element (or with
    // a file that does not parse) both are 0. With it, a missing or
    // non-numeric "season" throws "cannot find season parameter", then
    // "level" likewise "cannot find level parameter"; nothing changes then.
    // A missing file makes the file source throw.
    void Load(const QFString& key);
};
