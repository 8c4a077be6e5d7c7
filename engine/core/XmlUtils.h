#pragma once

#include "engine/core/Point2D.h"
#include "engine/core/QFString.h"

class TiXmlDocument;
class TiXmlElement;
class TiXmlNode;
class ResourceCP;

// Attribute readers shared by every file format, so points, rectangles,
// matrices and truth values are written the same way everywhere. Readers of
// several attributes change the value only when all of them were read.
// Results of the numeric readers are TinyXML's query codes (0 success).
namespace XmlUtils {

// Reads the file of that key through the file source and parses it. Text
// that does not parse leaves the document without elements; a missing file
// makes the file source throw.
bool LoadDocument(TiXmlDocument& document, const QFString& key);

// The element's text, or "" when the node is no element or has no text.
QFString GetText(const TiXmlNode* node);

// "true"/"True"/"1" and "false"/"False"/"0": 0 when read, 1 when the
// attribute is missing, 2 for any other text; the value changes only on 0.
int LoadBool(const TiXmlElement* element, const char* name, bool& value);
void SaveBool(TiXmlElement* element, const char* name, bool value);

// prefix + "_x" and prefix + "_y".
int LoadPoint(const TiXmlElement* element, const char* prefix, Point2DF& point);
// "x" and "y".
int LoadPoint(const TiXmlElement* element, Point2DF& point);
// "x_s", "x_e", "y_s", "y_e".
int LoadRect(const TiXmlElement* element, Rect2D& rect);
// "a11", "a21", "a12", "a22".
int LoadMatrix(const TiXmlElement* element, Matrix2x2& matrix);

// "name" (required: 1 when missing, nothing set), "file_name", "param",
// "loader".
int LoadResourceDescription(const TiXmlElement* element, ResourceCP& description);

}  // namespace XmlUtils
