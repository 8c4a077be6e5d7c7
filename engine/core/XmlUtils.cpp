/*
 * Turns XML attributes and text into engine values, with document bytes supplied by FileLoader.
 * The readers for points, rectangles and matrices pass a name list to QueryFloats, collect the
 * numbers in a local array and build the result only on success. They accept a null element and
 * report it like a missing attribute, so the result of a failed child lookup can be passed
 * straight in.
 */
#include "engine/core/XmlUtils.h"

#include <tinyxml.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/files/FileLoader.h"
#include "engine/resources/ResourceCP.h"

namespace XmlUtils {
namespace {

// Reads every named float attribute, in order, into values; the first
// failing query's result, or 0.
int QueryFloats(const TiXmlElement* element, const char* const* names, size_t count, float* values)
{
    if (!element)
        return TIXML_NO_ATTRIBUTE;
    for (size_t i = 0; i < count; ++i)
    {
        // A failure at index i leaves the earlier values already written, which is why callers
        // pass a scratch array instead of their output.
        int r = element->QueryFloatAttribute(names[i], &values[i]);
        if (r != TIXML_SUCCESS)
            return r;
    }
    return TIXML_SUCCESS;
}

}  // namespace

bool LoadDocument(TiXmlDocument& document, const QFString& key)
{
    std::vector<char> bytes;
    FileLoader::GI().Load(key, bytes);
    document.Parse(bytes.data());
    // TinyXML keeps what it read before an error; a broken file gives none.
    if (document.Error())
        document.Clear();
    return true;
}

QFString GetText(const TiXmlNode* node)
{
    const TiXmlElement* element = node ? node->ToElement() : nullptr;
    // TinyXML gives text only when the first child is a text node, so an element that starts with
    // a child element yields the empty string.
    const char* text = element ? element->GetText() : nullptr;
    return text ? QFString(text) : QFString();
}

int LoadBool(const TiXmlElement* element, const char* name, bool& value)
{
    const char* text = element ? element->Attribute(name) : nullptr;
    if (!text)
        return 1;
    if (!std::strcmp(text, "true") || !std::strcmp(text, "True") || !std::strcmp(text, "1"))
        value = true;
    else if (!std::strcmp(text, "false") || !std::strcmp(text, "False") || !std::strcmp(text, "0"))
        value = false;
    else
        return 2;
    return 0;
}

// Writes the forms LoadBool reads back; unlike the readers, it needs a non-null element.
void SaveBool(TiXmlElement* element, const char* name, bool value)
{
    element->SetAttribute(name, value ? "true" : "false");
}

int LoadPoint(const TiXmlElement* element, const char* prefix, Point2DF& point)
{
    std::string x = std::string(prefix) + "_x";
    std::string y = std::string(prefix) + "_y";
    // names only borrows the characters of x and y, so both strings must outlive the query.
    const char* names[] = {x.c_str(), y.c_str()};
    float v[2];
    int r = QueryFloats(element, names, 2, v);
    if (r == TIXML_SUCCESS)
        point = Point2DF(v[0], v[1]);
    return r;
}

int LoadPoint(const TiXmlElement* element, Point2DF& point)
{
    static const char* const names[] = {"x", "y"};
    float v[2];
    int r = QueryFloats(element, names, 2, v);
    if (r == TIXML_SUCCESS)
        point = Point2DF(v[0], v[1]);
    return r;
}

int LoadRect(const TiXmlElement* element, Rect2D& rect)
{
    static const char* const names[] = {"x_s", "x_e", "y_s", "y_e"};
    float v[4];
    int r = QueryFloats(element, names, 4, v);
    // The attributes come in pairs per axis but the constructor takes corner by corner, hence the
    // swapped middle indices: x_s=10, x_e=110, y_s=20, y_e=70 becomes Rect2D(10, 20, 110, 70), a
    // size of 100 by 50.
    if (r == TIXML_SUCCESS)
        rect = Rect2D(v[0], v[2], v[1], v[3]);
    return r;
}

int LoadMatrix(const TiXmlElement* element, Matrix2x2& matrix)
{
    // This follows the constructor's parameter order, not the field order of Matrix2x2, where a22
    // is declared before a12.
    static const char* const names[] = {"a11", "a21", "a12", "a22"};
    float v[4];
    int r = QueryFloats(element, names, 4, v);
    if (r == TIXML_SUCCESS)
        matrix = Matrix2x2(v[0], v[1], v[2], v[3]);
    return r;
}

int LoadResourceDescription(const TiXmlElement* element, ResourceCP& description)
{
    const char* name = element ? element->Attribute("name") : nullptr;
    if (!name)
        return 1;
    if (const char* fileName = element->Attribute("file_name"))
        description.SetNames(name, fileName);
    else
        description.SetName(name);
    // An absent optional attribute skips its setter.
    if (const char* param = element->Attribute("param"))
        description.SetParam(param);
    if (const char* loader = element->Attribute("loader"))
        description.SetLoaderType(loader);
    return 0;
}

}  // namespace XmlUtils
