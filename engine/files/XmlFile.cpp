/*
 * Opens the file through the platform layer and hands the stream to TinyXML, reporting failure
 * through the document's own error state.
 */
#include "engine/files/XmlFile.h"

#include <cstdio>
#include <new>

#include "platform/FileSystem.h"

bool LoadXmlFile(TiXmlDocument& document, const std::string& path, TiXmlEncoding encoding)
{
    document.SetValue(path);
    FILE* file = platform::OpenFile(path, "rb");
    if (!file)
    {
        document.SetError(TiXmlBase::TIXML_ERROR_OPENING_FILE, nullptr, nullptr, TIXML_ENCODING_UNKNOWN);
        return false;
    }
    bool loaded = false;
    try
    {
        loaded = document.LoadFile(file, encoding);
    }
    catch (const std::bad_alloc&)
    {
        // Drops nodes built before memory ran out; the file is still closed below.
        document.Clear();
        document.SetError(TiXmlBase::TIXML_ERROR_OPENING_FILE, nullptr, nullptr, TIXML_ENCODING_UNKNOWN);
    }
    std::fclose(file);
    return loaded;
}
