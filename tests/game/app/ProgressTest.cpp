/*
 * Checks level progress and settings, both kept as TinyXML trees under a "Game" root. The progress
 * tests start from a document built by MakeProgress out of compact text or parsed from literal
 * XML, and run a Progress operation on it. They then compare the returned marks, folded into text
 * by Describe, or the attributes left in the tree, fetched by Attribute. The document is the only
 * state, and every table case builds its own, so cases do not affect one another.
 */
#include <gtest/gtest.h>

#include <tinyxml.h>

#include <string>
#include <vector>

#include "game/app/Progress.h"
#include "game/app/SettingsDocument.h"

namespace {

// A progress document from one text per season: one word per level, its
// letters 'o' (open) and 'c' (completed), '-' for neither.
TiXmlDocument MakeProgress(const std::vector<std::string>& seasons)
{
    std::string xml = "<Game>";
    for (size_t s = 0; s < seasons.size(); ++s)
    {
        xml += "<Season" + std::to_string(s) + ">";
        // The word count l names the level and start is the offset of its word: "oc - o" has words
        // at 0, 3 and 5, giving Level0 to Level2.
        size_t l = 0, start = 0;
        while (start < seasons[s].size())
        {
            size_t end = seasons[s].find(' ', start);
            // The last word has no space after it, so it ends at the text's length; start then
            // passes the size and the loop stops.
            if (end == std::string::npos)
                end = seasons[s].size();
            const std::string flags = seasons[s].substr(start, end - start);
            // Points are ten times the season plus the level, so Season1/Level3 gets 13 and levels
            // can be told apart while a season has at most ten. Only Season0/Level0 starts with 0
            // points.
            xml += "<Level" + std::to_string(l) + " points=\"" + std::to_string(10 * s + l) + "\" tricks=\"1\"" +
                   " is_open=\"" + (flags.find('o') != std::string::npos ? "true" : "false") + "\"" +
                   " is_completed=\"" + (flags.find('c') != std::string::npos ? "true" : "false") + "\"/>";
            ++l;
            // Skips exactly one space. A doubled space would give an empty word, which still
            // becomes a level, with both flags false.
            start = end + 1;
        }
        xml += "</Season" + std::to_string(s) + ">";
    }
    xml += "</Game>";
    TiXmlDocument document;
    document.Parse(xml.c_str());
    return document;
}

// The marks as one text per season: 'C' open and completed, 'O' open, 'c'
// closed but completed, '.' neither; seasons joined by '|'.
std::string Describe(const std::vector<Progress::LevelMark>& marks)
{
    std::string text;
    int season = 0;
    for (const Progress::LevelMark& m : marks)
    {
        // Relies on marks arriving in season order. One bar is added per season stepped over, so a
        // jump from season 0 to 2 would show as two bars, while a season without marks at the end
        // leaves no trace.
        for (; season < m.season; ++season)
            text += '|';
        text += m.open ? (m.completed ? 'C' : 'O') : (m.completed ? 'c' : '.');
    }
    return text;
}

const char* Attribute(TiXmlDocument& document, int season, int level, const char* name)
{
    TiXmlElement* element = Progress::FindLevelElement(document, season, level);
    return element && element->Attribute(name) ? element->Attribute(name) : "<none>";
}

}  // namespace

TEST(Progress, OpeningRuleAcrossSeasons)
{
    struct Case
    {
        const char* what;
        std::vector<std::string> seasons;
        const char* marks;
    };
    // In "oc c -" Level1 is completed but closed: Level0's completion opens it, and its own
    // completion opens Level2, hence "CCO". In the season case the completed Level7 of Season0
    // opens Level0 of Season1.
    const Case cases[] = {
        {"fresh: only the first level", {"o - - - - - - -", "- - - - - - -"}, "O.......|......."},
        {"first level won opens the second", {"oc - - - - - - -", "- - - - - - -"}, "CO......|......."},
        {"first level opens even when closed", {"- - -"}, "O.."},
        {"the last level of a season opens the next season",
         {"o - - - - - - oc", "- - - - - - -"}, "O......C|O......"},
        {"an open level never closes", {"o - o -"}, "O.O."},
        {"each completed level opens the next", {"oc c -"}, "CCO"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        TiXmlDocument document = MakeProgress(c.seasons);
        EXPECT_EQ(Describe(Progress::ApplyOpeningRule(document)), c.marks);
        // The opening is written into the document, to be saved by the next
        // writer.
        EXPECT_STREQ(Attribute(document, 0, 0, "is_open"), "true");
    }

    // A gap in the names ends the walk there: Level2 is not reached, nor is
    // a season after a missing one.
    TiXmlDocument gaps;
    gaps.Parse("<Game><Season0><Level0 is_completed='1'/><Level2 is_open='true'/></Season0>"
               "<Season2><Level0 is_open='True'/></Season2></Game>");
    // 'C' and not 'c' shows that Level0, which has no "is_open" at all, was opened by the rule.
    EXPECT_EQ(Describe(Progress::ApplyOpeningRule(gaps)), "C");
    EXPECT_EQ(Progress::Walk(gaps).size(), 1u);

    // Truth values as the attribute readers take them; anything else is
    // false.
    TiXmlDocument truths;
    truths.Parse("<Game><Season0><Level0 is_completed='True'/><Level1 is_completed='yes'/>"
                 "<Level2 is_open='1'/><Level3 is_open='TRUE'/></Season0></Game>");
    // Level1 is open because Level0 is completed, but its own 'yes' counts as false. Level2 is
    // open through '1', and 'TRUE' leaves Level3 closed.
    EXPECT_EQ(Describe(Progress::ApplyOpeningRule(truths)), "COO.");
}

TEST(Progress, TheOpeningRuleMarksOnlyWhatTheDocumentHolds)
{
    // Without the first level the walk reaches nothing: no level is marked
    // and no element is made, so the level choice leaves every button as
    // its layout has it.
    for (const char* xml :
         {"", "<Other/>", "<Game/>", "<Game><Season0/></Game>", "<Game><Season1><Level0/></Season1></Game>"})
    {
        SCOPED_TRACE(xml);
        TiXmlDocument document;
        document.Parse(xml);
        EXPECT_TRUE(Progress::ApplyOpeningRule(document).empty());
        EXPECT_EQ(Progress::FindLevelElement(document, 0, 0), nullptr);
    }
}

TEST(Progress, RecordingKeepsTheBestValues)
{
    struct Case
    {
        const char* what;
        const char* stored;  // attributes of Season0/Level1
        int points, tricks;
        bool won;
        // The expected values are text because the stored spelling matters: "050" must be told
        // apart from "50".
        const char* points_after;
        const char* tricks_after;
        const char* completed_after;
    };
    // Points and tricks are judged separately: 40 points lose to 50 while 3 tricks replace 2 in
    // the same call. "many" reads as 0, which 0 points do not beat, so the odd text stays; 4
    // tricks do beat 'x'.
    const Case cases[] = {
        {"fewer points, more tricks", "points='50' tricks='2' is_completed='false'", 40, 3, false, "50", "3", "false"},
        {"more points, fewer tricks", "points='50' tricks='2' is_completed='false'", 60, 1, false, "60", "2", "false"},
        {"a lost level lowers nothing and completes nothing", "points='50' tricks='2' is_completed='false'", 0, 0,
         false, "50", "2", "false"},
        {"a won level is completed", "points='50' tricks='2' is_completed='false'", 10, 1, true, "50", "2", "true"},
        {"a lost level leaves a completed one completed", "points='5' tricks='2' is_completed='true'", 7, 2, false,
         "7", "2", "true"},
        {"equal values are not rewritten", "points='050' tricks='02' is_completed='True'", 50, 2, true, "050", "02",
         "True"},
        {"missing values read as 0", "", 3, 1, false, "3", "1", "<none>"},
        {"text that is no number reads as 0", "points='many' tricks='x'", 0, 4, false, "many", "4", "<none>"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        TiXmlDocument document;
        document.Parse((std::string("<Game><Season0><Level0/><Level1 ") + c.stored + "/></Season0></Game>").c_str());
        Progress::RecordResult(document, 0, 1, c.points, c.tricks, c.won);
        EXPECT_STREQ(Attribute(document, 0, 1, "points"), c.points_after);
        EXPECT_STREQ(Attribute(document, 0, 1, "tricks"), c.tricks_after);
        EXPECT_STREQ(Attribute(document, 0, 1, "is_completed"), c.completed_after);
        // The next level is opened only by the opening rule.
        EXPECT_STREQ(Attribute(document, 0, 0, "is_open"), "<none>");
    }
}

TEST(Progress, RecordingIntoAMissingElementMakesIt)
{
    // A result is never dropped for want of its element, whatever part of
    // the tree is missing.
    for (const char* xml : {"", "<Game/>", "<Game><Season1/></Game>", "<Game><Season1><Level0/></Season1></Game>"})
    {
        SCOPED_TRACE(xml);
        TiXmlDocument document;
        document.Parse(xml);
        // Season0 is absent from every starting document, so recording must not depend on the
        // unbroken run of seasons that Walk needs.
        Progress::RecordResult(document, 1, 2, 120, 4, true);
        EXPECT_STREQ(Attribute(document, 1, 2, "points"), "120");
        EXPECT_STREQ(Attribute(document, 1, 2, "tricks"), "4");
        EXPECT_STREQ(Attribute(document, 1, 2, "is_completed"), "true");
        // Made once: a second record finds the same element.
        Progress::RecordResult(document, 1, 2, 130, 1, false);
        // 130 beats the stored 120, which shows that the second call read the first one's result.
        EXPECT_STREQ(Attribute(document, 1, 2, "points"), "130");
        const TiXmlElement* game = document.FirstChildElement("Game");
        ASSERT_NE(game, nullptr);
        // Counted directly, since a lookup that stops at the first match would hide a duplicate
        // season.
        int seasons = 0;
        for (const TiXmlElement* e = game->FirstChildElement("Season1"); e; e = e->NextSiblingElement("Season1"))
            ++seasons;
        EXPECT_EQ(seasons, 1);
    }
}

TEST(Progress, ClearingResetsEveryLevelAndKeepsTheFirstOpen)
{
    TiXmlDocument document = MakeProgress({"oc oc oc o - - - -", "oc o - - - - -"});
    Progress::Clear(document);
    // The names have no gaps, so the walk reaches all 15 levels.
    for (const Progress::LevelRef& ref : Progress::Walk(document))
    {
        SCOPED_TRACE(std::to_string(ref.season) + std::to_string(ref.level));
        EXPECT_STREQ(ref.element->Attribute("points"), "0");
        EXPECT_STREQ(ref.element->Attribute("tricks"), "0");
        EXPECT_STREQ(ref.element->Attribute("is_completed"), "false");
        EXPECT_STREQ(ref.element->Attribute("is_open"), ref.season == 0 && ref.level == 0 ? "true" : "false");
    }
    // With no level completed any more, the rule opens nothing beyond the first level.
    EXPECT_EQ(Describe(Progress::ApplyOpeningRule(document)), "O.......|.......");

    // The first level's "is_open" is left as it was, even when closed.
    TiXmlDocument closed = MakeProgress({"c o"});
    // Clear does not apply the opening rule itself, so the closed first level stays closed here
    // while Level1 loses its open mark.
    Progress::Clear(closed);
    EXPECT_STREQ(Attribute(closed, 0, 0, "is_open"), "false");
    EXPECT_STREQ(Attribute(closed, 0, 1, "is_open"), "false");
}

TEST(SettingsDocument, ReadsDefaultsAndWritesIntoAMissingElement)
{
    struct Case
    {
        const char* xml;
        float music;
    };
    // A stored 0 must stay 0 and not be taken for a missing value. 'nan' and 'inf' need their own
    // cases because C number parsing can accept them, yet the result must be the finite default of
    // 1.
    const Case cases[] = {
        {"<Game music_volume='0.5'/>", 0.5f},
        {"<Game music_volume='0'/>", 0.0f},
        {"<Game/>", 1.0f},
        {"<Game music_volume='loud'/>", 1.0f},
        {"<Game music_volume='nan'/>", 1.0f},
        {"<Game music_volume='inf'/>", 1.0f},
        {"<Other music_volume='0.5'/>", 1.0f},
        {"", 1.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.xml);
        TiXmlDocument document;
        document.Parse(c.xml);
        EXPECT_FLOAT_EQ(SettingsDocument::Read(document, "music_volume"), c.music);
        // No case stores this setting, so the default is expected whatever the document holds.
        EXPECT_FLOAT_EQ(SettingsDocument::Read(document, "mouse_sensitivity"), 1.0f);

        SettingsDocument::Write(document, "sound_volume", 0.25f);
        // A value of 2 also shows that reading does not cap settings at 1.
        SettingsDocument::Write(document, "mouse_sensitivity", 2.0f);
        EXPECT_FLOAT_EQ(SettingsDocument::Read(document, "sound_volume"), 0.25f);
        EXPECT_FLOAT_EQ(SettingsDocument::Read(document, "mouse_sensitivity"), 2.0f);
        // Two writes into a document without "Game" must share one new element; in the "Other"
        // case it is added beside the existing root.
        int roots = 0;
        for (const TiXmlElement* e = document.FirstChildElement("Game"); e; e = e->NextSiblingElement("Game"))
            ++roots;
        EXPECT_EQ(roots, 1);
    }
}
