#include "platform/CodePage.h"

#include <iconv.h>

#include <cerrno>
#include <cstdint>
#include <map>
#include <string>
#include <utility>

namespace platform {
namespace {

std::string CharsetName(int codePage)
{
    if (codePage == 0)
        codePage = 1251;
    if (codePage == 65001)
        return "UTF-8";
    return "CP" + std::to_string(codePage);
}

const iconv_t noConversion = reinterpret_cast<iconv_t>(-1);

// The conversions a thread has opened, kept for its life: opening one costs
// far more than converting a short text, and the GUI's texts are converted
// every frame. A descriptor is not shared between threads.
class Conversions
{
public:
    Conversions() = default;
    Conversions(const Conversions&) = delete;
    Conversions& operator=(const Conversions&) = delete;
    ~Conversions()
    {
        for (auto& entry : open)
            if (entry.second != noConversion)
                iconv_close(entry.second);
    }

    // From `from` to `to`, falling back on CP1251 for a charset iconv does
    // not know; noConversion when neither opens.
    iconv_t Get(const std::string& from, const std::string& to)
    {
        auto key = std::make_pair(from, to);
        auto found = open.find(key);
        if (found != open.end())
            return found->second;
        iconv_t cd = iconv_open(to.c_str(), from.c_str());
        if (cd == noConversion)
            cd = iconv_open(to.c_str(), "CP1251");
        open.emplace(std::move(key), cd);
        return cd;
    }

private:
    std::map<std::pair<std::string, std::string>, iconv_t> open;
};

// Converts with iconv; every byte that cannot be converted is replaced by
// `replacement` in the target charset so the output keeps one unit per byte.
std::string Convert(const std::string& from, const std::string& to, const std::string& text,
                    const std::string& replacement)
{
    thread_local Conversions conversions;
    iconv_t cd = conversions.Get(from, to);
    if (cd == noConversion)
        return std::string();
    // A kept descriptor starts every text in the initial state.
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    std::string out;
    char buffer[1024];
    char* in = const_cast<char*>(text.data());
    size_t inLeft = text.size();
    while (inLeft > 0)
    {
        char* outPtr = buffer;
        size_t outLeft = sizeof(buffer);
        size_t r = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
        out.append(buffer, outPtr - buffer);
        if (r == static_cast<size_t>(-1) && errno != E2BIG)
        {
            out += replacement;
            ++in;
            --inLeft;
        }
    }
    return out;
}

}  // namespace

void MultiByteToWide(int codePage, const std::string& text, std::wstring& wide)
{
    static_assert(sizeof(wchar_t) == 4, "wide text is UTF-32 here");
    const char32_t replacementChar = 0xFFFD;
    std::string replacement(reinterpret_cast<const char*>(&replacementChar), 4);
    std::string utf32 = Convert(CharsetName(codePage), "UTF-32LE", text, replacement);
    wide.assign(utf32.size() / 4, L'\0');
    for (size_t i = 0; i < wide.size(); ++i)
    {
        const unsigned char* p = reinterpret_cast<const unsigned char*>(utf32.data()) + 4 * i;
        wide[i] = static_cast<wchar_t>(p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24));
    }
}

std::string ToUtf8(int codePage, const std::string& text)
{
    return Convert(CharsetName(codePage), "UTF-8", text, "\xEF\xBF\xBD");
}

}  // namespace platform
