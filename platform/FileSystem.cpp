#include "platform/FileSystem.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <mutex>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace platform {

namespace {

std::string Folded(const std::string& name)
{
    std::string folded = name;
    for (char& c : folded)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return folded;
}

bool SameTime(const timespec& a, const timespec& b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; }

// One folder's names, for matching without regard to case.
struct FolderIndex
{
    timespec changed{};  // the folder's modification time when it was listed
    // Listed so soon after a change that a later change may carry the same
    // modification time (its clock ticks coarsely): a miss lists it again.
    bool racy = true;
    std::unordered_set<std::string> names;
    std::unordered_map<std::string, std::string> byFolded;  // folded name -> the least name that folds to it
};

struct FolderKey
{
    dev_t device;
    ino_t inode;
    bool operator==(const FolderKey& other) const { return device == other.device && inode == other.inode; }
};

struct FolderKeyHash
{
    size_t operator()(const FolderKey& key) const
    {
        return std::hash<unsigned long long>()(static_cast<unsigned long long>(key.inode) * 31u +
                                               static_cast<unsigned long long>(key.device));
    }
};

// The listings of the folders that case-blind lookups have passed through,
// keyed by the folder itself (device and inode), so that they stay right
// whatever the current directory. Lookups come from more than one thread (the
// level loader reads files while the window thread opens sounds).
class CaseIndex
{
public:
    // The entry of folder that name stands for: name itself when it exists,
    // else one differing from it only in case; "" when there is none.
    std::string Match(const std::string& folder, const std::string& name, bool relist)
    {
        struct stat info;
        if (stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
            return std::string();
        std::lock_guard<std::mutex> lock(mutex);
        // A bound on what a long run of lookups in many folders can keep.
        if (folders.size() >= 4096)
            folders.clear();
        FolderKey key{info.st_dev, info.st_ino};
        auto it = folders.find(key);
        bool listed = false;
        if (it == folders.end() || relist || !SameTime(it->second.changed, info.st_mtim))
        {
            it = folders.insert_or_assign(key, List(folder, info.st_mtim)).first;
            listed = true;
        }
        std::string found = Find(it->second, name);
        if (found.empty() && it->second.racy && !listed)
        {
            it->second = List(folder, info.st_mtim);
            found = Find(it->second, name);
        }
        return found;
    }

private:
    static FolderIndex List(const std::string& folder, const timespec& changed)
    {
        FolderIndex index;
        index.changed = changed;
        timespec now{};
        clock_gettime(CLOCK_REALTIME, &now);
        index.racy = now.tv_sec - changed.tv_sec < 2;
        if (DIR* dir = opendir(folder.c_str()))
        {
            while (dirent* entry = readdir(dir))
            {
                std::string name = entry->d_name;
                if (name == "." || name == "..")
                    continue;
                auto slot = index.byFolded.emplace(Folded(name), name).first;
                if (name < slot->second)
                    slot->second = name;
                index.names.insert(std::move(name));
            }
            closedir(dir);
        }
        return index;
    }

    static std::string Find(const FolderIndex& index, const std::string& name)
    {
        if (index.names.count(name))
            return name;
        auto it = index.byFolded.find(Folded(name));
        return it == index.byFolded.end() ? std::string() : it->second;
    }

    std::mutex mutex;
    std::unordered_map<FolderKey, FolderIndex, FolderKeyHash> folders;
};

CaseIndex& Index()
{
    static CaseIndex index;
    return index;
}

// Matches each part of a native path in its folder; from the first part that
// matches nothing on, the path is kept as written. complete tells whether
// every part matched an entry.
std::string ResolveParts(const std::string& native, bool relist, bool& complete)
{
    complete = false;
    std::string result;
    size_t pos = 0;
    if (!native.empty() && native[0] == '/')
    {
        result = "/";
        pos = 1;
    }
    while (pos < native.size())
    {
        size_t slash = std::min(native.find('/', pos), native.size());
        std::string part = native.substr(pos, slash - pos);
        if (part.empty() || part == "." || part == "..")
            result += part;
        else
        {
            std::string match = Index().Match(result.empty() ? "." : result, part, relist);
            if (match.empty())
                return result + native.substr(pos);
            result += match;
        }
        if (slash < native.size())
            result += '/';
        pos = slash + 1;
    }
    complete = true;
    return result;
}

// The open(2) flags of an fopen mode; false for a mode fopen would refuse.
bool ModeFlags(const char* mode, int& flags)
{
    if (!mode)
        return false;
    switch (mode[0])
    {
    case 'r':
        flags = O_RDONLY;
        break;
    case 'w':
        flags = O_WRONLY | O_CREAT | O_TRUNC;
        break;
    case 'a':
        flags = O_WRONLY | O_CREAT | O_APPEND;
        break;
    default:
        return false;
    }
    if (std::strchr(mode + 1, '+'))
        flags = (flags & ~O_ACCMODE) | O_RDWR;
    return true;
}

// Opens path if it is a regular file. Without blocking: a pipe with nobody at
// its other end would hold the open (on a regular file the flag changes
// nothing, so it stays). missing tells whether a failure was the
// name's absence (worth a case-blind look) rather than what it names.
FILE* OpenRegular(const std::string& path, int flags, const char* mode, bool& missing)
{
    missing = false;
    int fd = ::open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd < 0)
    {
        missing = errno == ENOENT || errno == ENOTDIR;
        return nullptr;
    }
    struct stat info {};
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))
    {
        int error = S_ISDIR(info.st_mode) ? EISDIR : ENOENT;
        ::close(fd);
        errno = error;
        return nullptr;
    }
    FILE* file = fdopen(fd, mode);
    if (!file)
        ::close(fd);
    return file;
}

}  // namespace

std::string ToNativePath(const std::string& path)
{
    std::string native = path;
    std::replace(native.begin(), native.end(), '\\', '/');
    return native;
}

std::string ResolvePath(const std::string& path)
{
    std::string native = ToNativePath(path);
    struct stat info;
    if (native.empty() || lstat(native.c_str(), &info) == 0)
        return native;
    bool complete = false;
    return ResolveParts(native, false, complete);
}

FILE* OpenFile(const std::string& path, const char* mode)
{
    int flags = 0;
    if (!ModeFlags(mode, flags))
    {
        errno = EINVAL;
        return nullptr;
    }
    std::string native = ToNativePath(path);
    bool missing = false;
    // The name as written first, without creating it: that is all an exact
    // name costs, and a new file is made only when no other case of it exists.
    FILE* file = OpenRegular(native, flags & ~O_CREAT, mode, missing);
    if (file || !missing)
        return file;
    bool complete = false;
    std::string resolved = ResolveParts(native, false, complete);
    file = OpenRegular(resolved, flags, mode, missing);
    if (file || !missing || !complete)
        return file;
    // The listings named an entry that is gone: a change within one tick of
    // the folder's clock left its time as it was. List the folders again once.
    std::string relisted = ResolveParts(native, true, complete);
    if (relisted == resolved)
        return nullptr;
    return OpenRegular(relisted, flags, mode, missing);
}

bool GetCurrentDir(std::string& dir, size_t maxLength)
{
    std::vector<char> buffer(PATH_MAX + 1);
    if (!getcwd(buffer.data(), buffer.size()))
        return false;
    dir = buffer.data();
    return dir.size() <= maxLength;
}

std::string ExecutableFolder()
{
    std::vector<char> buffer(PATH_MAX + 1);
    ssize_t n = readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
    if (n <= 0)
        return "./";
    std::string path(buffer.data(), static_cast<size_t>(n));
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? "./" : path.substr(0, slash + 1);
}

}  // namespace platform
