#include "game/app/DocumentFile.h"

#include <tinyxml.h>
#include <unistd.h>

#include <cstdio>

#include "platform/FileSystem.h"

bool SaveDocumentReplacing(const TiXmlDocument& document, const std::string& path)
{
    // The names on disk: an existing file in another letter case is the one
    // replaced.
    const std::string target = platform::ResolvePath(path);
    const std::string temporary = platform::ResolvePath(target + ".tmp");
    FILE* file = platform::OpenFile(temporary, "w");
    if (!file)
        return false;
    document.SaveFile(file);
    bool written = std::fflush(file) == 0 && !std::ferror(file) && fsync(fileno(file)) == 0;
    // A failing close can be the first report of a failed write.
    written = std::fclose(file) == 0 && written;
    if (!written || std::rename(temporary.c_str(), target.c_str()) != 0)
    {
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}
