/*
 * Checks the helpers that read values out of XML attributes and write them back. The loaders
 * return 0 on success and another number on failure, and the tests start from known values to show
 * that a failed load leaves its target alone. Most inputs are short texts parsed on the spot; the
 * document test goes through the global FileLoader, which has to scan a folder first. Two tests
 * also fix the matrix convention that the loaded attributes feed.
 */
#include <gtest/gtest.h>
#include <tinyxml.h>

#include "engine/core/XmlUtils.h"
#include "engine/files/FileLoader.h"
#include "engine/resources/ResourceCP.h"
#include "tests/support/TestSupport.h"

namespace {

// Parses one element from text; the document lives as long as the holder.
struct Element
{
    explicit Element(const char* text) { doc.Parse(text); }
    const TiXmlElement* operator->() const { return doc.RootElement(); }
    // Lets a temporary be passed straight to a loader: it lasts until the end of the full
    // expression, so the document outlives the call.
    operator const TiXmlElement*() const { return doc.RootElement(); }
    TiXmlDocument doc;
};

}  // namespace

TEST(XmlUtils, LoadBool)
{
    struct Case
    {
        const char* value;
        int result;
        bool after;
    };
    const Case cases[] = {
        {"true", 0, true}, {"True", 0, true}, {"1", 0, true}, {"false", 0, false}, {"False", 0, false},
        {"0", 0, false},   {"TRUE", 2, true}, {"yes", 2, true}, {"", 2, true},
    };
    for (const Case& c : cases)
    {
        std::string xml = std::string("<e flag=\"") + c.value + "\"/>";
        Element e(xml.c_str());
        // Starts as true so that a refused text can be told from one read as false: "TRUE" returns
        // 2 and leaves true, "false" returns 0 and changes it.
        bool value = true;
        EXPECT_EQ(XmlUtils::LoadBool(e, "flag", value), c.result) << c.value;
        EXPECT_EQ(value, c.after) << c.value;
    }
    Element missing("<e/>");
    bool value = false;
    EXPECT_EQ(XmlUtils::LoadBool(missing, "flag", value), 1);
    EXPECT_FALSE(value);
}

TEST(XmlUtils, SaveBoolWritesWords)
{
    TiXmlElement e("e");
    XmlUtils::SaveBool(&e, "on", true);
    XmlUtils::SaveBool(&e, "off", false);
    EXPECT_STREQ(e.Attribute("on"), "true");
    EXPECT_STREQ(e.Attribute("off"), "false");
}

TEST(XmlUtils, PointsChangeOnlyWhenComplete)
{
    Point2DF p(7, 7);
    EXPECT_EQ(XmlUtils::LoadPoint(Element("<e offset_x=\"1.5\" offset_y=\"-2\"/>"), "offset", p), 0);
    EXPECT_EQ(p, Point2DF(1.5f, -2));

    p = Point2DF(7, 7);
    // One coordinate is not enough, with or without a prefix, and neither is a y that is no
    // number. The x that could be read is not stored either.
    EXPECT_NE(XmlUtils::LoadPoint(Element("<e offset_x=\"1\"/>"), "offset", p), 0);
    EXPECT_NE(XmlUtils::LoadPoint(Element("<e x=\"1\"/>"), p), 0);
    EXPECT_NE(XmlUtils::LoadPoint(Element("<e x=\"1\" y=\"abc\"/>"), p), 0);
    EXPECT_EQ(p, Point2DF(7, 7));

    EXPECT_EQ(XmlUtils::LoadPoint(Element("<e x=\"3\" y=\"4\"/>"), p), 0);
    EXPECT_EQ(p, Point2DF(3, 4));
    EXPECT_FLOAT_EQ(p.Length(), 5);
}

TEST(XmlUtils, RectAndMatrix)
{
    Rect2D r;
    EXPECT_EQ(XmlUtils::LoadRect(Element("<e x_s=\"10\" x_e=\"30\" y_s=\"5\" y_e=\"25\"/>"), r), 0);
    EXPECT_EQ(r.GetSize(), Point2DF(20, 20));
    // Bottom is y_e, the larger value, so y grows downward here.
    EXPECT_EQ(r.GetLeftBottom(), Point2DF(10, 25));
    Rect2D unchanged(1, 2, 3, 4);
    EXPECT_NE(XmlUtils::LoadRect(Element("<e x_s=\"10\" x_e=\"30\" y_s=\"5\"/>"), unchanged), 0);
    EXPECT_EQ(unchanged.x_e, 3);

    Matrix2x2 m = Matrix2x2::Identity();
    EXPECT_EQ(XmlUtils::LoadMatrix(Element("<e a11=\"0\" a21=\"-1\" a12=\"1\" a22=\"0\"/>"), m), 0);
    Point2DF p(1, 0);
    // The point is multiplied as a row: x becomes 1*a11 + 0*a21 = 0 and y becomes 1*a12 + 0*a22 =
    // 1.
    p *= m;
    EXPECT_EQ(p, Point2DF(0, 1));
    EXPECT_FLOAT_EQ(m.Determinant(), 1);
    Matrix2x2 kept = Matrix2x2::Identity();
    EXPECT_NE(XmlUtils::LoadMatrix(Element("<e a11=\"0\" a21=\"-1\" a12=\"1\"/>"), kept), 0);
    EXPECT_EQ(kept, Matrix2x2::Identity());
}

TEST(Matrix2x2, ProductAppliesLeftFirst)
{
    Matrix2x2 rotate(0, -1, 1, 0);  // (1, 0) -> (0, 1)
    Matrix2x2 scale(Point2DF(2, 3));
    Matrix2x2 both = rotate;
    both.Multiply(scale);
    Point2DF direct(1, 0), stepwise(1, 0);
    direct *= both;
    stepwise *= rotate;
    stepwise *= scale;
    EXPECT_EQ(direct, stepwise);
    // Rotation first takes (1, 0) to (0, 1), and scaling makes that (0, 3). In the opposite order
    // the result would be (0, 2).
    EXPECT_EQ(direct, Point2DF(0, 3));
}

TEST(XmlUtils, GetText)
{
    Element withText("<e>hello</e>");
    Element empty("<e/>");
    EXPECT_EQ(XmlUtils::GetText(withText), "hello");
    EXPECT_EQ(XmlUtils::GetText(empty), "");
    EXPECT_EQ(XmlUtils::GetText(nullptr), "");
    // GetText accepts a node that is not an element, and then gives an empty string instead of the
    // node's own text.
    TiXmlText textNode("loose");
    EXPECT_EQ(XmlUtils::GetText(&textNode), "");
}

TEST(XmlUtils, ResourceDescription)
{
    ResourceCP d;
    // The name is required: a file name alone returns 1 and leaves the description unnamed.
    EXPECT_EQ(XmlUtils::LoadResourceDescription(Element("<Resource file_name=\"f\"/>"), d), 1);
    EXPECT_EQ(d.GetName(), "");

    EXPECT_EQ(XmlUtils::LoadResourceDescription(Element("<Resource name=\"n\"/>"), d), 0);
    // Without file_name the name serves as the file name.
    EXPECT_EQ(d.GetFileName(), "n");

    EXPECT_EQ(XmlUtils::LoadResourceDescription(
                  Element("<Resource name=\"n\" file_name=\"f\" param=\"p\" loader=\"png\"/>"), d),
              0);
    EXPECT_EQ(d.GetName(), "n");
    EXPECT_EQ(d.GetFileName(), "f");
    EXPECT_EQ(d.GetParam(), "p");
    EXPECT_EQ(d.GetType(), "png");
}

TEST(XmlUtils, LoadDocumentThroughTheFileSource)
{
    testsupport::TempDir dir;
    dir.Write("res/doc.xml", "<Root><Child/></Root>");
    dir.Write("res/bad.xml", "<Root><Unclosed></Root>");
    testsupport::ScopedCurrentDir here(dir.Path());
    FileLoader::GI().ScanFolder("res");

    TiXmlDocument good;
    EXPECT_TRUE(XmlUtils::LoadDocument(good, "DOC"));
    ASSERT_NE(good.FirstChildElement("Root"), nullptr);

    TiXmlDocument bad;
    // A file that is found but does not parse still returns true, so callers must look for the
    // root element. A file that cannot be found throws instead.
    EXPECT_TRUE(XmlUtils::LoadDocument(bad, "bad"));
    EXPECT_EQ(bad.FirstChildElement(), nullptr);

    TiXmlDocument missing;
    EXPECT_THROW(XmlUtils::LoadDocument(missing, "none"), QFString);
}
