#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "platform/CodePage.h"

namespace {

std::wstring Wide(int codePage, const std::string& text)
{
    std::wstring wide;
    platform::MultiByteToWide(codePage, text, wide);
    return wide;
}

// Conversions are kept open between texts: each text starts afresh, whatever
// the one before left behind, and each page keeps its own.
TEST(CodePage, EveryTextConvertsOnItsOwn)
{
    for (int round = 0; round < 2; ++round)
    {
        EXPECT_EQ(Wide(1251, "\xCF\xF0\xE8"), L"\u041F\u0440\u0438");
        EXPECT_EQ(Wide(1252, "\xE9"), L"\u00E9");
        // 0x98 is not in the page: one replacement for the byte.
        EXPECT_EQ(Wide(1251, "a\x98" "b"), L"a\uFFFD" L"b");
        // A sequence cut short at the end, then a whole one.
        EXPECT_EQ(Wide(65001, "x\xD0"), L"x\uFFFD");
        EXPECT_EQ(Wide(65001, "\xD0\x9F"), L"\u041F");
        // A page the system does not know reads as 1251.
        EXPECT_EQ(Wide(9999, "\xCF"), L"\u041F");
        EXPECT_EQ(platform::ToUtf8(1251, "\xCF"), "\xD0\x9F");
    }
}

TEST(CodePage, ConvertsOnAnyThread)
{
    std::wstring other;
    std::thread worker([&other] { other = Wide(1251, "\xCF"); });
    worker.join();
    EXPECT_EQ(other, L"\u041F");
    EXPECT_EQ(Wide(1251, "\xCF"), L"\u041F");
}

}  // namespace
