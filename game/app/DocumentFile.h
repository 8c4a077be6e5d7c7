#pragma once

#include <string>

class TiXmlDocument;

// Saves a document so that the file at path is either the old one or the
// whole new one, never a part: the document is written to a temporary file
// beside it, flushed to the disk, and only then renamed over the old file.
// On any failure the temporary file is removed, the old file stays as it was
// and the answer is false. The path may use '\' as the engine writes it.
bool SaveDocumentReplacing(const TiXmlDocument& document, const std::string& path);
