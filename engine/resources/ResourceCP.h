#pragma once

#include <memory>
#include <vector>

#include "engine/core/QFString.h"

class Resource;
class TiXmlDocument;
class TiXmlElement;

// The description of one resource: its name, the key of the file holding its
// data (or an XML element inside another resource's file), the loader's type
// key, a free parameter and an optional default object whose values the new
// resource takes for what its element leaves out. Bytes and the parsed
// document are read on first request; a copy never shares them.
class ResourceCP
{
public:
    ResourceCP();
    explicit ResourceCP(const QFString& name);
    // A reference made inside another resource's element: N is the
    // referencing resource's name, F its path, P the prefix of the attribute
    // names ("Texture" reads Texture_name, Texture_file_name, ...), E the
    // element, L the loader type of an inline element, D the default object.
    ResourceCP(const QFString& N, const QFString& F, const QFString& P, const TiXmlElement* E,
               const QFString& L, Resource* D);
    ResourceCP(const ResourceCP& other);
    ResourceCP& operator=(const ResourceCP& other);
    ~ResourceCP();

    const QFString& GetName() const { return name; }
    const QFString& GetFileName() const { return fileName; }
    const QFString& GetParam() const { return param; }
    const QFString& GetPath() const;
    bool IsValid() const { return valid; }

    // The file's bytes (ending in a 0 byte behind the last one).
    const std::vector<char>& GetData() const;
    const char* GetBytes() const;
    // The loader type; when none was given, the file's extension.
    const QFString& GetType() const;
    // The resource's element: the inline one, or the first element named
    // rootName of the parsed file (null when missing).
    const TiXmlElement* GetElement(const char* rootName) const;
    // The default object when its type matches this description's type.
    Resource* GetDefault() const;

    void SetName(const QFString& nameAndFile);
    void SetNames(const QFString& newName, const QFString& newFileName);
    void SetParam(const QFString& value) { param = value; }
    void SetLoaderType(const QFString& value) { loaderType = value; }
    void SetDefault(Resource* object) { defaultObject = object; }
    void Reset();

private:
    void CopyFrom(const ResourceCP& other);

    QFString name;
    QFString fileName;
    mutable QFString path;
    mutable bool pathKnown = false;
    mutable std::unique_ptr<std::vector<char>> bytes;
    mutable std::unique_ptr<TiXmlDocument> document;
    mutable const TiXmlElement* element = nullptr;
    // The element lies in this description's own document: copies must not
    // keep a pointer into it.
    mutable bool elementInOwnDocument = false;
    QFString param;
    mutable QFString loaderType;
    Resource* defaultObject = nullptr;
    bool valid = true;
};

// Attribute name prefix + "_" + word of a reference.
QFString MakeReferenceAttribute(const QFString& prefix, const char* word);
