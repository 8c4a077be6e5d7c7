#pragma once

#include <tinyxml.h>

#include <string>

// TinyXML's LoadFile (file name) for a document outside the file source: the
// settings and progress files and the pack description. The file is opened
// like every other (letter case ignored, '\' taken as '/'); anything that is
// not a regular file, or too large to hold, fails as a missing file does:
// false, with TinyXML's error for a file it cannot open.
bool LoadXmlFile(TiXmlDocument& document, const std::string& path, TiXmlEncoding encoding = TIXML_DEFAULT_ENCODING);
