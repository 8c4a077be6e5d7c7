/*
 * Settles what a resource is called and where its data lies, then reads that data only when asked.
 * The constructors take a plain name or work through the attributes of a referencing element; the
 * const getters fill the mutable members on first use. GetElement relies on GetBytes and that on
 * GetData, so one read of the file serves them all. Copies take the settings but not the bytes or
 * the parsed document.
 */
#include "engine/resources/ResourceCP.h"

#include <tinyxml.h>

#include "engine/core/NamedObj.h"
#include "engine/files/FileLoader.h"
#include "engine/files/FileNames.h"
#include "engine/resources/Resource.h"

QFString MakeReferenceAttribute(const QFString& prefix, const char* word)
{
    return prefix + "_" + word;
}

ResourceCP::ResourceCP() = default;

ResourceCP::ResourceCP(const QFString& n) : name(n), fileName(n) {}

ResourceCP::ResourceCP(const QFString& N, const QFString& F, const QFString& P, const TiXmlElement* E,
                       const QFString& L, Resource* D)
    : name(NamedObj::NoName())
{
    if (!E)
    {
        valid = false;
        return;
    }
    if (const char* v = E->Attribute(MakeReferenceAttribute(P, "name").c_str()))
    {
        QFString value(v);
        // A dot-relative name is resolved against the referencing resource's name, so it stays as
        // written when that resource has none.
        name = (IsDotRelative(value) && N != NamedObj::NoName()) ? ResolveDotRelative(N, value) : value;
    }

    const char* inlineName = P.IsEmpty() ? "Resource" : P.c_str();
    if (const TiXmlElement* child = E->FirstChildElement(inlineName))
    {
        element = child;
        // An inline resource has no file of its own: fileName stays empty, and the path is the
        // referencing resource's, so GetPath must not derive it.
        path = F;
        pathKnown = true;
    }
    else
    {
        if (const char* v = E->Attribute(MakeReferenceAttribute(P, "file_name").c_str()))
            fileName = ResolveDotRelative(F, QFString(v));
        else if (name == NamedObj::NoName())
        {
            // With neither an inline child, a file nor a name there is nothing to load;
            // GetByReference then falls back on the default or throws.
            valid = false;
            return;
        }
        else
            fileName = name;
        path = GetFolder(fileName);
        pathKnown = true;
    }

    // L applies to inline elements only. A file reference without a loader attribute leaves the
    // type empty, and GetType then takes the file's extension.
    if (const char* v = E->Attribute(MakeReferenceAttribute(P, "loader").c_str()))
        loaderType = v;
    else if (element)
        loaderType = L;
    if (const char* v = E->Attribute(MakeReferenceAttribute(P, "param").c_str()))
        param = v;
    defaultObject = D;
}

ResourceCP::ResourceCP(const ResourceCP& other) { CopyFrom(other); }

ResourceCP& ResourceCP::operator=(const ResourceCP& other)
{
    if (this != &other)
    {
        // CopyFrom leaves both caches alone, so without these resets GetData would go on returning
        // the bytes of the former file.
        bytes.reset();
        document.reset();
        CopyFrom(other);
    }
    return *this;
}

ResourceCP::~ResourceCP() = default;

void ResourceCP::CopyFrom(const ResourceCP& other)
{
    name = other.name;
    fileName = other.fileName;
    path = other.path;
    pathKnown = other.pathKnown;
    // An element of the other's own document dies with it: the copy parses
    // its own when asked.
    element = other.elementInOwnDocument ? nullptr : other.element;
    elementInOwnDocument = false;
    param = other.param;
    loaderType = other.loaderType;
    defaultObject = other.defaultObject;
    valid = other.valid;
}

const QFString& ResourceCP::GetPath() const
{
    if (!pathKnown)
    {
        path = GetFolder(fileName);
        pathKnown = true;
    }
    return path;
}

const std::vector<char>& ResourceCP::GetData() const
{
    if (!bytes)
    {
        // Loaded into a local first: if Load throws, bytes stays null and the next call tries
        // again.
        auto data = std::make_unique<std::vector<char>>();
        FileLoader::GI().Load(fileName, *data);
        bytes = std::move(data);
    }
    return *bytes;
}

const char* ResourceCP::GetBytes() const { return GetData().data(); }

const QFString& ResourceCP::GetType() const
{
    if (loaderType.IsEmpty())
        loaderType = FileLoader::GI().GetExtension(fileName);
    return loaderType;
}

const TiXmlElement* ResourceCP::GetElement(const char* rootName) const
{
    if (element)
        return element;
    // The file is parsed once. When rootName is not found the document is still kept, so later
    // calls answer null without parsing again.
    if (!document)
    {
        const char* text = GetBytes();
        document = std::make_unique<TiXmlDocument>();
        document->Parse(text);
        element = document->FirstChildElement(rootName);
        elementInOwnDocument = element != nullptr;
    }
    return element;
}

Resource* ResourceCP::GetDefault() const
{
    if (defaultObject && defaultObject->GetType() == GetType())
        return defaultObject;
    return nullptr;
}

void ResourceCP::SetName(const QFString& nameAndFile)
{
    name = nameAndFile;
    fileName = nameAndFile;
    // The old path belonged to the old file name; GetPath works it out again.
    pathKnown = false;
}

void ResourceCP::SetNames(const QFString& newName, const QFString& newFileName)
{
    name = newName;
    fileName = newFileName;
    pathKnown = false;
}

void ResourceCP::Reset() { *this = ResourceCP(); }
