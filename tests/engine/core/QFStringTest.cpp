/*
 * Checks the string class that shares its text between copies, the counted reference QFRef, and
 * the name helpers for comparing, plural endings, signs and wide text. Sharing is observed through
 * the representation, not just through equal text, since two equal strings may still hold separate
 * ones. The conversion test changes a global code page and sets it to 0 at its end.
 */
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "engine/core/NameCompare.h"
#include "engine/core/QFString.h"

TEST(QFString, CopiesShareAndAssignmentOfTextDetaches)
{
    QFString a("shared");
    QFString b = a;
    EXPECT_TRUE(a.GetRep().SharesWith(b.GetRep()));
    EXPECT_EQ(a.c_str(), b.c_str());

    b = "changed";
    EXPECT_EQ(a, "shared");
    EXPECT_EQ(b, "changed");
    EXPECT_FALSE(a.GetRep().SharesWith(b.GetRep()));
}

TEST(QFString, ConcatenationFormatsNumbersAndTruth)
{
    QFString base("v=");
    EXPECT_EQ(base + true, "v=1");
    EXPECT_EQ(base + false, "v=0");
    EXPECT_EQ(base + 1.5f, "v=1.500000");
    EXPECT_EQ(base + 2.25, "v=2.250000");
    EXPECT_EQ(base + -42, "v=-42");
    EXPECT_EQ(base + 1234567890123L, "v=1234567890123");
    EXPECT_EQ(base + "x" + QFString("y") + std::string("z"), "v=xyz");
    EXPECT_EQ("pre " + QFString("post"), "pre post");
    EXPECT_EQ(base, "v=");  // concatenation never changes its operands
}

TEST(QFString, EmptyStringsShareOneRepresentation)
{
    QFString a, b;
    EXPECT_TRUE(a.IsEmpty());
    EXPECT_TRUE(a.GetRep().SharesWith(b.GetRep()));
    // Text of length zero gets a representation of its own; the shared one belongs to default
    // construction.
    EXPECT_FALSE(QFString("").GetRep().SharesWith(a.GetRep()));
}

TEST(QFString, EmptyStringSafeFromTwoThreads)
{
    // Both threads keep copying and releasing the one shared empty representation. A count that
    // lost an update could free it while it is still in use.
    auto churn = [] {
        for (int i = 0; i < 200000; ++i)
        {
            QFString e;
            QFString copy = e;
            copy = QFString();
        }
    };
    std::thread t1(churn), t2(churn);
    t1.join();
    t2.join();
    QFString after;
    EXPECT_TRUE(after.IsEmpty());
    EXPECT_EQ(after.Length(), 0);
}

TEST(QFString, AttachTakesOwnership)
{
    QFString s;
    s.Attach(new std::string("owned"));
    EXPECT_EQ(s, "owned");
    EXPECT_EQ(s.Length(), 5);
    EXPECT_EQ(s[1], 'w');
}

TEST(QFRef, EmptyReferenceThrowsTextOnMemberAccess)
{
    QFRef<std::string> empty;
    try
    {
        empty->size();
        FAIL() << "no throw";
    }
    catch (const char* text)
    {
        // What is thrown is a plain text pointer, not an exception object, so the handler has to
        // catch const char*.
        EXPECT_STREQ(text, "Qf operator-> pointer == null");
    }
}

TEST(QFRef, LastReferenceDeletesObject)
{
    struct Probe
    {
        bool* deleted;
        ~Probe() { *deleted = true; }
    };
    bool deleted = false;
    {
        QFRef<Probe> a(new Probe{&deleted});
        {
            QFRef<Probe> b = a;
            EXPECT_EQ(a.GetCount(), 2);
        }
        EXPECT_FALSE(deleted);
        a = a;  // self-assignment keeps the object
        EXPECT_FALSE(deleted);
    }
    EXPECT_TRUE(deleted);
}

TEST(NameCompare, IgnoresCaseAndSeparators)
{
    struct Case
    {
        const char* a;
        const char* b;
        int sign;
    };
    const Case cases[] = {
        {"Anim/Door", "anim\\door", 0},
        {"ab", "abc", -1},
        {"abc", "ab", 1},
        {"\xC0", "\xE0", 0},        // code page 1251 capital and small letter
        {"\xA8", "\xB8", -1},       // 0xA8 is not lowered
        {"a/b", "a.b", 1},          // '/' is 0x2F, '.' 0x2E
        {"", "", 0},
    };
    for (const Case& c : cases)
    {
        int r = CompareNames(c.a, c.b);
        // Reduces the result to -1, 0 or 1, so the table fixes the order of two names and not the
        // size of the difference.
        EXPECT_EQ((r > 0) - (r < 0), c.sign) << c.a << " vs " << c.b;
    }
    EXPECT_TRUE(NameLess()("Alpha", "beta"));
    EXPECT_EQ(LowerName('Q'), 'q');
    // Capitals of code page 1251 from 0xC0 to 0xDF lie 0x20 below their small letters: 0xDF
    // becomes 0xFF.
    EXPECT_EQ(LowerName('\xDF'), '\xFF');
}

TEST(NameCompare, PluralSuffix)
{
    // The last digit decides, except for 11 to 14: 21 and 101 end in 1 and give "1", while 111
    // ends in 11 and gives "567890".
    const std::pair<int, const char*> cases[] = {
        {1, "1"}, {21, "1"}, {101, "1"}, {2, "234"}, {3, "234"}, {4, "234"}, {22, "234"},
        {0, "567890"}, {5, "567890"}, {11, "567890"}, {12, "567890"}, {14, "567890"},
        {19, "567890"}, {25, "567890"}, {111, "567890"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PluralSuffix(c.first), c.second) << c.first;
}

TEST(NameCompare, SignOfZeroIsPositive)
{
    EXPECT_EQ(Sign(-0.5f), -1.0f);
    EXPECT_EQ(Sign(0.0f), 1.0f);
    // Negative zero compares equal to zero, so it counts as positive too.
    EXPECT_EQ(Sign(-0.0f), 1.0f);
    EXPECT_EQ(Sign(3.0f), 1.0f);
}

TEST(NameCompare, ToWideUsesTheCodePage)
{
    SetCodePage(1251);
    std::wstring wide;
    ToWide(QFString("A\xC0\xFF"), wide);
    ASSERT_EQ(wide.size(), 3u);
    EXPECT_EQ(wide[0], L'A');
    EXPECT_EQ(wide[1], L'\x0410');  // Cyrillic capital A
    // 0xFF lies 0x3F above 0xC0, and 0x0410 + 0x3F is 0x044F.
    EXPECT_EQ(wide[2], L'\x044F');  // Cyrillic small ya
    SetCodePage(1252);
    ToWide(QFString("\xE9"), wide);
    ASSERT_EQ(wide.size(), 1u);
    EXPECT_EQ(wide[0], L'\x00E9');
    SetCodePage(0);
}
