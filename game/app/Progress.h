#pragma once

#include <vector>

class TiXmlDocument;
class TiXmlElement;

// The rules of the progress document "Game.xml": root "Game", one element
// "Season" + S per season, one "Level" + L per level inside it, with the
// attributes "points", "tricks" (integers, missing reads 0), "is_completed"
// and "is_open" (truth values, missing or unreadable reads false).
//
// Walks run S = 0, 1, ... and inside a season L = 0, 1, ..., and stop at the
// first name that is missing; the levels they reach are the levels whose
// progress is kept. The writers of a result create a missing element rather
// than lose what they were given.
namespace Progress {

// Game / "Season" + S / "Level" + L, or null when any step is missing.
TiXmlElement* FindLevelElement(TiXmlDocument& document, int season, int level);
// The same element, made (with the elements on its way) when missing.
TiXmlElement& MakeLevelElement(TiXmlDocument& document, int season, int level);

struct LevelRef
{
    int season;
    int level;
    TiXmlElement* element;
};
// The level elements of the walk, in its order.
std::vector<LevelRef> Walk(TiXmlDocument& document);

int ReadCount(const TiXmlElement& element, const char* name);
bool ReadTruth(const TiXmlElement& element, const char* name);

// What the level choice shows of one level after the opening rule.
struct LevelMark
{
    int season;
    int level;
    bool open;
    bool completed;
    int points;
};
// The opening rule: along the walk, a level is opened (in memory) when it
// is the first one or the one before it is completed; an open level never
// closes. Only the levels of the walk are marked; the document is not
// extended.
std::vector<LevelMark> ApplyOpeningRule(TiXmlDocument& document);

// A finished level: the stored points and tricks keep their best values, a
// won level is marked completed. A missing element is made. Nothing is
// saved here.
void RecordResult(TiXmlDocument& document, int season, int level, int points, int tricksDone, bool won);

// Every level of the walk back to nothing done: counts 0, not completed,
// closed, except that the first level of the first season keeps its
// "is_open".
void Clear(TiXmlDocument& document);

}  // namespace Progress
