// The character's operations that scripts call. Placeholders until the
// script methods are written: each answers 0, false or nothing.
#include "game/characters/Man.h"

int Man::GoControlPoint(int) { return 0; }
int Man::GoCurrentControlPoint() { return 0; }
int Man::GoThing(const std::string&) { return 0; }
int Man::RunThing(const std::string&) { return 0; }
int Man::Think(const std::string&) { return 0; }
int Man::RunPoint(int, int, const std::string&) { return 0; }
int Man::GoPoint(int, int, const std::string&) { return 0; }
int Man::RunMan(const std::string&) { return 0; }
int Man::GoMan(const std::string&) { return 0; }
int Man::go_man(const std::string&, int) { return 0; }
int Man::FindThing(const std::string&) { return 0; }
int Man::AddThing(const std::string&) { return 0; }
int Man::DelThing(const std::string&) { return 0; }
int Man::AddFromThing(const std::string&) { return 0; }
int Man::StartAnim(const std::string&) { return 0; }
int Man::StartAnimScale(const std::string&, int) { return 0; }
int Man::StartAnimDirectionScale(const std::string&, int, int) { return 0; }
int Man::ReplaceAnim(const std::string&, const std::string&) { return 0; }
int Man::ChangeControlPoint(int, const std::string&, int, int) { return 0; }
int Man::AddControlPoint(int, const std::string&, int, int) { return 0; }
int Man::RemoveControlPoint(int) { return 0; }
int Man::InBox(const std::string&, const std::string&, const std::string&, int) { return 0; }
int Man::InBoxEx(const std::string&, const std::string&, const std::string&, const std::string&,
                 const std::string&, const std::string&, int)
{
    return 0;
}
int Man::UseRotation(int) { return 0; }
std::string Man::ScriptGetVirtualLocation() { return std::string(); }
int Man::PlaySound(const std::string&) { return 0; }
std::string Man::GetChosenThingName() { return std::string(); }
Point2DF Man::GetLocalPos() { return Point2DF(); }
void Man::SetLocalPos(const Point2DF&) {}
std::string Man::GetLocation() { return std::string(); }
bool Man::SetLocation(const std::string&) { return false; }
bool Man::GetVisible() { return false; }
void Man::SetVisible(bool) {}
bool Man::GetVisibleForMans() { return false; }
void Man::SetVisibleForMans(bool) {}
bool Man::GetProtected() { return false; }
void Man::SetProtected(bool) {}
bool Man::GetDirection() { return false; }
void Man::SetDirection(int) {}
void Man::SetDestinationScript(const std::string&) {}
