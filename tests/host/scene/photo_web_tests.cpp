// The web data a file turns into: its order, lookups, symmetry, flux and where it came from.
#include <gtest/gtest.h>

#include <numbers>

#include "hostscene_testing.h"

namespace {

using hostscene::realFile;

// A file read and converted into `web`.
void load(const std::wstring& path, PhotoWebIES& web) {
    // A failed ASSERT in here returns from this helper only; the test that called it carries on.
    IESFiler filer;
    IES rec;
    filer.iesCreate(rec);
    ASSERT_NE(0, filer.iesRead(path.c_str(), rec));
    // The flag says that the web comes from a file, so the path becomes its source and the last
    // argument plays no part.
    ASSERT_TRUE(filer.iesConvert(rec, web, true, path.c_str(), L""));
    filer.iesDestroy(rec);
}

TEST(PhotoWeb, SamplesAreHorizontalMajorAndFoundByAngle) {
    PhotoWebIES web;
    load(realFile(L"mdl_test.ies"), web);  // type B, V -90 90, H -90 -45 0 45 90
    ASSERT_EQ(2, web.getNbVertical());
    ASSERT_EQ(5, web.getNbHorizontal());
    EXPECT_EQ(0.3f, web.getSample(web.findVertical(-90), web.findHorizontal(-45)));
    EXPECT_EQ(1.0f, web.getSample(1, 4));
    // The index is horizontal * vertical count + vertical. With two vertical angles, 3 = 1 * 2 +
    // 1, which is the sample at H -45, V 90.
    EXPECT_EQ(0.4f, web.getSamples()[3]);  // second plane, second vertical angle

    struct Find {
        float angle;
        int vertical, horizontal;
    };
    // A lookup gives the index of the angle that starts the interval: -44 lies between -45 and 0
    // and gives 1. The last angle belongs to the interval before it, so 90 gives 3 and not 4, and
    // index + 1 is still a valid plane. Angles outside the range give -1.
    const Find finds[] = {{-90, 0, 0}, {-45, 0, 1}, {-44, 0, 1}, {0, 0, 2}, {90, 0, 3}, {-91, -1, -1}, {91, -1, -1}};
    for (const Find& f : finds) {
        SCOPED_TRACE(f.angle);
        EXPECT_EQ(f.vertical, web.findVertical(f.angle));
        EXPECT_EQ(f.horizontal, web.findHorizontal(f.angle));
    }
    EXPECT_EQ(0.0f, web.getSample(2, 0));
    // An index out of range reads as zero, so the -1 of a failed lookup can be passed straight on.
    EXPECT_EQ(0.0f, web.getSample(0, -1));
    float first = 0, last = 0;
    web.getHorizontalInterval(first, last);
    EXPECT_EQ(-90.0f, first);
    EXPECT_EQ(90.0f, last);
}

TEST(PhotoWeb, SamplesCarryTheMultiplier) {
    PhotoWebIES web;
    load(realFile(L"Testlamp_Isym4_43cef5d76a391dd85c41d4d09d68600d.ies"), web);
    // The comparison is exact: the product is taken in double and rounded to float once, and the
    // web must arrive at the same float.
    EXPECT_EQ(static_cast<float>(379.5 * 3.673), web.getSample(0, 0));
    EXPECT_EQ(web.getMaxIntensity(), web.getSample(0, 6));
}

TEST(PhotoWeb, SymmetryFollowsTheHorizontalAngles) {
    struct Case {
        const wchar_t* file;
        LtPhotoWebData::Symmetry symmetry;
        bool truncated;
    };
    // A web counts as truncated in just those rows that have a symmetry, where the file gives part
    // of the planes and the rest follow by mirroring or turning.
    const Case cases[] = {
        {L"Testlamp_Isym1_007cfb11e343e2f42e3b476be4ab684e.ies", LtPhotoWebData::kAxial, true},
        {L"Testlamp_Isym4_43cef5d76a391dd85c41d4d09d68600d.ies", LtPhotoWebData::kQuadrant, true},
        {L"ies_light_1.ies", LtPhotoWebData::kNoSymmetry, false},
        {L"mdl_test.ies", LtPhotoWebData::kNoSymmetry, false},          // type B over -90..90
        {L"test_iesparser_2.ies", LtPhotoWebData::kBilateral, true},   // type B over 0..90
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.file);
        PhotoWebIES web;
        load(realFile(c.file), web);
        EXPECT_EQ(c.symmetry, web.getSymmetry());
        EXPECT_EQ(c.truncated, web.isHorizontalTruncated());
    }
}

TEST(PhotoWeb, FluxOfAUniformSourceIsItsIntensityTimesTheSolidAngle) {
    struct Case {
        const char* what;
        const char* file;
        double steradians;
    };
    const double pi = std::numbers::pi;
    // The intensity is 5 throughout, so the whole sphere must give 5 * 4 pi, about 62.83, and a
    // half 31.42. The rows with a symmetry store part of the planes and must still count the full
    // range: the last row, with H 0 to 90, gives the same flux as the one with -90 to 90.
    const Case cases[] = {
        {"type C, one plane", "IESNA91\nTILT=NONE\n1 -1 1 3 1 1 1 0 0 0\n1 1 0\n0 90 180\n0\n5 5 5\n", 4 * pi},
        {"type C, quadrant", "IESNA91\nTILT=NONE\n1 -1 1 2 2 1 1 0 0 0\n1 1 0\n0 180\n0 90\n5 5 5 5\n", 4 * pi},
        {"type C, lower half only", "IESNA91\nTILT=NONE\n1 -1 1 2 2 1 1 0 0 0\n1 1 0\n0 90\n0 360\n5 5 5 5\n", 2 * pi},
        {"type B, front half", "IESNA91\nTILT=NONE\n1 -1 1 2 2 2 1 0 0 0\n1 1 0\n-90 90\n-90 90\n5 5 5 5\n", 2 * pi},
        {"type B, symmetric half", "IESNA91\nTILT=NONE\n1 -1 1 2 2 2 1 0 0 0\n1 1 0\n-90 90\n0 90\n5 5 5 5\n", 2 * pi},
    };
    hostscene::ScratchFolder scratch;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PhotoWebIES web;
        load(scratch.write(L"uniform.ies", c.file), web);
        // Some rows have just the vertical angles 0 and 180. Weighing the samples by the sine at
        // those angles would give zero, so the flux has to use the solid angle of the band between
        // them.
        EXPECT_NEAR(5 * c.steradians, web.getFlux(), 1e-3);
    }
    PhotoWebIES own;
    load(hostscene::ownFile(L"lm63_2019.ies"), own);  // 100 cd everywhere, quadrant
    EXPECT_NEAR(400 * pi, own.getFlux(), 1e-3);
}

TEST(PhotoWeb, KnowsItsSourceAndItsTransform) {
    std::wstring path = realFile(L"mdl_test.ies");
    IESFiler filer;
    IES rec;
    filer.iesCreate(rec);
    ASSERT_NE(0, filer.iesRead(path.c_str(), rec));
    PhotoWebIES fromFile, fromStream;
    // One record is converted twice. The flag decides which of the two strings becomes the source:
    // the path for a file, the last argument for a stream.
    ASSERT_TRUE(filer.iesConvert(rec, fromFile, true, path.c_str(), L"ignored"));
    ASSERT_TRUE(filer.iesConvert(rec, fromStream, false, path.c_str(), L"embedded web"));
    filer.iesDestroy(rec);
    EXPECT_FALSE(fromFile.isLoadedFromStream());
    EXPECT_EQ(path, fromFile.getFilename());
    EXPECT_TRUE(fromStream.isLoadedFromStream());
    EXPECT_STREQ(L"embedded web", fromStream.getFilename());
    // The web owns its data: releasing the record took nothing from it.
    EXPECT_EQ(1.0f, fromFile.getMaxIntensity());

    EXPECT_TRUE(fromFile.isIdentity());
    XrGeMatrix3d turn = XrGeMatrix3d::rotation(std::numbers::pi / 2, XrGeVector3d::kZAxis, XrGePoint3d::kOrigin);
    fromFile.transform(turn);
    EXPECT_FALSE(fromFile.isIdentity());
    XrGeMatrix3d back;
    fromFile.getTransform(back);
    // A quarter turn about Z takes X to Y. The inverse would take X to -Y, so this also tells that
    // the matrix comes back as it was given.
    XrGeVector3d x = back.transform(XrGeVector3d::kXAxis);
    EXPECT_TRUE(x.isEqualTo(XrGeVector3d::kYAxis));
}

}  // namespace
