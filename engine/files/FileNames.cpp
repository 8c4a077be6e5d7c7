#include "engine/files/FileNames.h"

#include <algorithm>
#include <boost/filesystem.hpp>
#include <set>

#include "engine/kernel/Log.h"
#include "platform/FileSystem.h"

namespace fs = boost::filesystem;

bool IsDot(char c) { return c == '.'; }

bool IsPathSeparator(char c) { return c == '\\' || c == '/'; }

namespace {

// Index of the extension's dot: the first '.' met walking back from the end,
// before any separator and before index 0; -1 when there is none.
int ExtensionDot(const QFString& name)
{
    for (int i = name.Length() - 1; i > 0; --i)
    {
        if (IsPathSeparator(name[i]))
            return -1;
        if (IsDot(name[i]))
            return i;
    }
    return -1;
}

}  // namespace

QFString RemoveExtension(const QFString& name)
{
    int dot = ExtensionDot(name);
    return dot < 0 ? name : QFString(name.str().substr(0, dot));
}

QFString GetFileExtension(const QFString& name)
{
    int dot = ExtensionDot(name);
    return dot < 0 ? QFString() : QFString(name.str().substr(dot + 1));
}

QFString GetFolder(const QFString& name)
{
    for (int i = name.Length() - 1; i > 0; --i)
        if (IsPathSeparator(name[i]))
            return QFString(name.str().substr(0, i + 1));
    return QFString();
}

bool IsDotRelative(const QFString& name)
{
    return name.Length() > 2 && IsDot(name[0]) && IsPathSeparator(name[1]);
}

QFString ResolveDotRelative(const QFString& base, const QFString& name)
{
    if (!IsDotRelative(name))
        return name;
    return base + name.str().substr(2);
}

namespace {

// A link to a folder, followed once the real folders are listed.
struct FolderLink
{
    QFString path;
    fs::path native;
};

void ListInto(const QFString& folder, const fs::path& native, std::set<fs::path>& listed,
              std::vector<FolderLink>& links, std::vector<QFString>& list)
{
    boost::system::error_code ec;
    if (!fs::is_directory(native, ec))
        return;
    // Each real folder is listed once: a link back to a folder above would
    // otherwise make the listing endless.
    fs::path real = fs::canonical(native, ec);
    if (ec || !listed.insert(real).second)
        return;
    std::vector<fs::path> entries;
    for (fs::directory_iterator it(native, ec), end; !ec && it != end; it.increment(ec))
        entries.push_back(it->path().filename());
    std::sort(entries.begin(), entries.end());
    for (const fs::path& entry : entries)
    {
        QFString path = folder + "/" + entry.string();
        fs::path full = native / entry;
        if (fs::is_directory(full, ec))
        {
            if (fs::is_symlink(full, ec))
                links.push_back(FolderLink{path, full});
            else
                ListInto(path, full, listed, links, list);
        }
        else if (fs::exists(full, ec))
            list.push_back(path);
        else
            LogError("Illegal file name " + path);
    }
}

}  // namespace

void ListFilesRecursive(const QFString& folder, std::vector<QFString>& list)
{
    std::set<fs::path> listed;
    std::vector<FolderLink> links;
    ListInto(folder, fs::path(platform::ResolvePath(folder.str())), listed, links, list);
    // Links come after the real folders so that a folder reached both ways
    // keeps its own name; a link may lead to more links.
    for (size_t i = 0; i < links.size(); ++i)
    {
        FolderLink link = links[i];
        ListInto(link.path, link.native, listed, links, list);
    }
}

void ListFolder(const QFString& folder, std::vector<QFString>& list)
{
    std::vector<QFString> all;
    ListFilesRecursive(folder, all);
    size_t cut = folder.str().size() + 1;
    for (const QFString& path : all)
        list.push_back(QFString(path.str().substr(cut)));
}
