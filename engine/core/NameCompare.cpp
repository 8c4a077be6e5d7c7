/*
 * Compares 8-bit names byte by byte, keeps the code page used to widen text, and picks plural
 * keys. Both CompareNames forms end in the pointer one, which calls LowerName just where two bytes
 * differ.
 */
#include "engine/core/NameCompare.h"

#include <strings.h>

#include "platform/CodePage.h"

namespace {
int codePage = 0;

bool IsSeparator(unsigned char c) { return c == '/' || c == '\\'; }
}  // namespace

char LowerName(char c)
{
    unsigned char u = static_cast<unsigned char>(c);
    if ((u >= 'A' && u <= 'Z') || (u >= 0xC0 && u <= 0xDF))
        return static_cast<char>(u + 32);
    return c;
}

int CompareNames(const QFString& a, const QFString& b) { return CompareNames(a.c_str(), b.c_str()); }

int CompareNames(const char* pa, const char* pb)
{
    for (;; ++pa, ++pb)
    {
        if (*pa == *pb)
        {
            if (*pa == 0)
                return 0;
            continue;
        }
        // Unsigned, so bytes from 0x80 up sort after ASCII. The end of the shorter name counts as
        // 0: "ab" against "abc" gives 0 - 99, below zero.
        unsigned char la = static_cast<unsigned char>(LowerName(*pa));
        unsigned char lb = static_cast<unsigned char>(LowerName(*pb));
        if (la == lb)
            continue;
        if (IsSeparator(la) && IsSeparator(lb))
            continue;
        return static_cast<int>(la) - static_cast<int>(lb);
    }
}

int CompareNoCase(const QFString& a, const QFString& b)
{
    return strcasecmp(a.c_str(), b.c_str());
}

void SetCodePage(int page) { codePage = page; }

int GetCodePage() { return codePage; }

void ToWide(const QFString& text, std::wstring& wide)
{
    platform::MultiByteToWide(codePage, text.str(), wide);
}

QFString PluralSuffix(int n)
{
    if (n < 0)
        n = -n;
    int lastTwo = n % 100;
    int last = n % 10;
    // 11 to 19 go by the last two digits: 111 gives "567890", while 21 gives "1" and 22 gives
    // "234".
    if ((lastTwo >= 11 && lastTwo <= 19) || last == 0 || last >= 5)
        return "567890";
    if (last == 1)
        return "1";
    return "234";
}

float Sign(float x) { return x < 0 ? -1.0f : 1.0f; }
