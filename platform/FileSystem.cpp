#include "platform/FileSystem.h"

#include <limits.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

namespace platform {

std::string ToNativePath(const std::string& path)
{
    std::string native = path;
    std::replace(native.begin(), native.end(), '\\', '/');
    return native;
}

FILE* OpenFile(const std::string& path, const char* mode)
{
    return std::fopen(ToNativePath(path).c_str(), mode);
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
