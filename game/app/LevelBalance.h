#pragma once

#include <vector>

class TiXmlElement;

// The balance values of every level, read once at start-up from the "Level"
// element of the resource "settings": the points range of one trick, the
// times that decide when anger decays and when tricks form a series, the
// decay itself, and the anger added per trick of a series.
// The level reads them into itself (Level::CommonLoad).
struct LevelBalance
{
    int min_points = 20;
    int max_points = 100;
    double wait_time = 5.0;   // seconds after a trick before the anger decays
    double bonus_time = 20.0;  // seconds within which a trick continues a series
    float angry_speed = 0.1f;  // anger lost per second while nothing happens
    // Anger added per trick, indexed by the position in the current series.
    std::vector<float> bonuses;

    // Reads the five values, each missing one keeping its default with the
    // error line "ellement->Attribute(" + name + ")", and appends the bonus
    // list: from the first "Bonus" of "EnemyAngyBonus" on, that node and every
    // following sibling element, each a "value" (1.0 and the error line
    // "ellement->Attribute(Bonus)" when missing). The list is never cleared.
    // A null element reads nothing.
    void Load(const TiXmlElement* level);
};
