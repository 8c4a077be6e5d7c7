// The progress document "Game.xml": loaded as the Game loads it, every value
// read, the opening rule applied, a finished level recorded, the progress
// cleared, and the document saved into a scratch folder and read back.
#include <tinyxml.h>

#include <boost/filesystem.hpp>
#include <cstdlib>
#include <cstring>

#include "engine/files/XmlFile.h"
#include "game/app/DocumentFile.h"
#include "game/app/Progress.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

void ReadEverything(TiXmlDocument& document)
{
    for (const Progress::LevelRef& ref : Progress::Walk(document))
    {
        Progress::ReadCount(*ref.element, "points");
        Progress::ReadCount(*ref.element, "tricks");
        Progress::ReadTruth(*ref.element, "is_completed");
        Progress::ReadTruth(*ref.element, "is_open");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzsupport::WriteFile("Game.xml", data, size);
    boost::filesystem::create_directories("saved");

    TiXmlDocument document;
    LoadXmlFile(document, "Game.xml", TIXML_DEFAULT_ENCODING);
    ReadEverything(document);

    // The rule marks the levels of the walk, the first of them open
    // (season 0's first level, or the first of the next season that has
    // one), whatever else the document held.
    const std::vector<Progress::LevelMark> marks = Progress::ApplyOpeningRule(document);
    if (marks.size() != Progress::Walk(document).size())
        std::abort();
    if (!marks.empty() && (marks[0].level != 0 || !marks[0].open))
        std::abort();

    // A level picked by the input, not necessarily one the document has.
    const int season = size % 3;
    const int level = (size / 3) % 9;
    const int points = static_cast<int>(size % 1000);
    Progress::RecordResult(document, season, level, points, 2, size % 2 == 0);
    TiXmlElement* recorded = Progress::FindLevelElement(document, season, level);
    if (!recorded || Progress::ReadCount(*recorded, "points") < points || Progress::ReadCount(*recorded, "tricks") < 2)
        std::abort();
    if (size % 2 == 0 && !Progress::ReadTruth(*recorded, "is_completed"))
        std::abort();

    if (size % 5 == 0)
    {
        Progress::Clear(document);
        for (const Progress::LevelRef& ref : Progress::Walk(document))
            if (Progress::ReadCount(*ref.element, "points") != 0 || Progress::ReadTruth(*ref.element, "is_completed"))
                std::abort();
    }

    if (SaveDocumentReplacing(document, "saved/Game.xml"))
    {
        TiXmlDocument again;
        LoadXmlFile(again, "saved/Game.xml", TIXML_DEFAULT_ENCODING);
        ReadEverything(again);
        Progress::ApplyOpeningRule(again);
    }
    return 0;
}
