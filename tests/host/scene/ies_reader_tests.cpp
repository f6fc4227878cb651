// Reading web files: the peak of every real file, the forms of the format they and our own small
// files use, and what the record keeps.
#include <gtest/gtest.h>

#include "hostscene_testing.h"

namespace {

using hostscene::ownFile;
using hostscene::readPeak;
using hostscene::realFile;

// Reads sample web files and compares what comes out with known figures. The peak tests go through
// readPeak and look only at the final intensity. The record tests call IESFiler step by step,
// iesCreate, iesRead, iesConvert and iesDestroy, and inspect the IES record between the steps.
// Several of them read one file after another into the same record, so each read has to replace
// all that the previous one left. iesRead answers 0 when it refuses.
struct PeakCase {
    const wchar_t* file;
    float peak;  // the largest candela value times the candela multiplier
};

// The peaks are compared exactly, not within a tolerance, so an entry must be the very float the
// reader and the conversion arrive at.
const PeakCase kRealFiles[] = {
    {L"luxpy_test_lid_file2b.ies", 1738.0f},
    {L"ies_light_1.ies", 48.28f},
    {L"example_modules.ies", 10.0f},
    {L"mdl_test.ies", 1.0f},
    {L"examp1.ies", 1065.2f},
    {L"Testlamp_Isym1_007cfb11e343e2f42e3b476be4ab684e.ies", 337.2f},
    {L"Testlamp_Isym4_43cef5d76a391dd85c41d4d09d68600d.ies", 1393.9035f},
    {L"S01.01.02.354_MAXWELL-8-T4_LUXEON_5050_Square_with_glass-MEASURED_IESNA.ies", 424.691f},
    {L"Indoor_60W_120G_5300LM_5000K_OVNI.ies", 1917.08681806f},
    {L"Floodlight_12W_3000K_54deg.ies", 3115.993f},
    {L"TILT_TEST_SYNTHETIC.ies", 1000.0f},
    {L"test_iesparser_2.ies", 6140.0f},
};

const PeakCase kOwnFiles[] = {
    {L"lm63_2019.ies", 100.0f},   // IES:LM-63-2019 tag, CRLF
    {L"tilt_file.ies", 250.5f},   // TILT=<file> with the file beside it
    {L"commas.ies", 1624.5f},     // comma separators, with and without blanks
    {L"exponent.ies", 1200.0f},   // 1.2E+03, 5e2, 1E0 and a lamp count written 1.0
};

TEST(IesPeak, EveryRealFileGivesItsPeakTimesTheMultiplier) {
    for (const PeakCase& c : kRealFiles) {
        SCOPED_TRACE(testing::Message() << c.file);
        auto peak = readPeak(realFile(c.file));
        // Leaves the test at the first file that does not read, as the next line may not
        // dereference an empty optional.
        ASSERT_TRUE(peak.has_value());
        EXPECT_EQ(c.peak, *peak);
    }
}

TEST(IesPeak, OurOwnFilesOfTheFormsNoRealFileUses) {
    for (const PeakCase& c : kOwnFiles) {
        SCOPED_TRACE(testing::Message() << c.file);
        auto peak = readPeak(ownFile(c.file));
        ASSERT_TRUE(peak.has_value());
        EXPECT_EQ(c.peak, *peak);
    }
}

TEST(IesPeak, ReadingAgainIntoTheSameRecordGivesTheSamePeak) {
    IESFiler filer;
    IES rec;
    ASSERT_TRUE(filer.iesCreate(rec));
    std::wstring path = realFile(L"Indoor_60W_120G_5300LM_5000K_OVNI.ies");
    float peaks[2] = {};
    for (float& peak : peaks) {
        ASSERT_NE(0, filer.iesRead(path.c_str(), rec));
        // A new web on each pass, so the second peak cannot be a leftover of the first conversion.
        PhotoWebIES web;
        ASSERT_TRUE(filer.iesConvert(rec, web, true, path.c_str(), L""));
        peak = web.getMaxIntensity();
    }
    EXPECT_EQ(peaks[0], peaks[1]);
    // Over a record that held another file, nothing of the first remains.
    std::wstring other = realFile(L"mdl_test.ies");
    ASSERT_NE(0, filer.iesRead(other.c_str(), rec));
    // This file holds 10 candela values. A read that appended to the record would leave those of
    // the earlier file in front and give a larger count.
    EXPECT_EQ(10u, rec.candela.size());
    filer.iesDestroy(rec);
}

TEST(IesRecord, KeepsTheLampLineTheTiltTableAndTheVersion) {
    IESFiler filer;
    IES rec;
    filer.iesCreate(rec);
    std::wstring tilt = realFile(L"TILT_TEST_SYNTHETIC.ies");
    ASSERT_NE(0, filer.iesRead(tilt.c_str(), rec));
    EXPECT_EQ(2002, rec.version);
    EXPECT_EQ("IESNA:LM-63-2002", rec.versionTag);
    EXPECT_EQ(IES::kTiltInclude, rec.tilt);
    EXPECT_EQ(1, rec.lampToLuminaire);
    // Angles and factors pair up by index: at 90 degrees the factor is 0.8.
    EXPECT_EQ((std::vector<double>{0, 45, 90, 180}), rec.tiltAngles);
    EXPECT_EQ((std::vector<double>{1.0, 0.9, 0.8, 1.0}), rec.tiltFactors);
    EXPECT_EQ(5u, rec.vertical.size());
    EXPECT_EQ(1u, rec.horizontal.size());
    EXPECT_EQ(IES::kMeters, rec.units);
    // "[LUMINAIRE] TILT=INCLUDE Test Fixture" is a keyword line, not the TILT= line.
    EXPECT_EQ(5u, rec.labels.size());

    std::wstring examp = realFile(L"examp1.ies");
    // Read over the filled record with no iesDestroy between, so version, lamp data and units must
    // all be overwritten.
    ASSERT_NE(0, filer.iesRead(examp.c_str(), rec));
    EXPECT_EQ(1995, rec.version);  // IESNA95
    EXPECT_EQ(2, rec.lampCount);
    EXPECT_EQ(2900.0, rec.lumensPerLamp);
    EXPECT_EQ(IES::kFeet, rec.units);

    std::wstring y2019 = ownFile(L"lm63_2019.ies");
    ASSERT_NE(0, filer.iesRead(y2019.c_str(), rec));
    EXPECT_EQ(2019, rec.version);
    EXPECT_EQ(1.10001, rec.secondFactor);  // the file generation type, kept as written
    // A negative lumens value is legal, as LM-63 uses -1 to mark absolute photometry. The reader
    // must keep it, unlike a negative lamp count, which it refuses.
    EXPECT_EQ(-1.0, rec.lumensPerLamp);
    filer.iesDestroy(rec);
}

TEST(IesRecord, TheFormWithoutAVersionLineKeepsItsLabelBytes) {
    IESFiler filer;
    IES rec;
    filer.iesCreate(rec);
    std::wstring path = realFile(L"luxpy_test_lid_file2b.ies");
    ASSERT_NE(0, filer.iesRead(path.c_str(), rec));
    EXPECT_EQ(1986, rec.version);
    // With no version line there is no tag to keep, and the version is set to 1986 on its own.
    EXPECT_TRUE(rec.versionTag.empty());
    ASSERT_EQ(7u, rec.labels.size());
    EXPECT_EQ('\t', rec.labels[0].back());  // kept as written, trailing tab too

    std::wstring latin1 = realFile(L"Indoor_60W_120G_5300LM_5000K_OVNI.ies");
    ASSERT_NE(0, filer.iesRead(latin1.c_str(), rec));
    bool degreeByte = false;
    // 0xB0 is the degree sign in Latin-1. Finding the single byte in a label shows that the text
    // was kept as bytes and not converted.
    for (const std::string& line : rec.labels) degreeByte = degreeByte || line.find('\xB0') != std::string::npos;
    EXPECT_TRUE(degreeByte);
    filer.iesDestroy(rec);
}

// A header of mostly line ends must not cost a string for each of them.
TEST(IesRecord, TheLabelsOfALongHeaderStayWithinTheFilesSize) {
    // Each blank line costs one byte in the file but would cost a whole std::string in the record.
    // At 32 bytes apiece, 200,000 of them come to 6.4 million bytes against a file of about
    // 200,000.
    const std::string file = "IESNA:LM-63-2002\n[TEST] long header\n" + std::string(200000, '\n') +
                             "[MORE] last\nTILT=NONE\n1 1000 1 3 1 1 1 0 0 0\n1 1 10\n0 45 90\n0\n10 20 30\n";
    hostscene::ScratchFolder scratch;
    std::wstring path = scratch.write(L"long_header.ies", file);
    IESFiler filer;
    IES rec;
    filer.iesCreate(rec);
    ASSERT_NE(0, filer.iesRead(path.c_str(), rec));
    EXPECT_EQ(30.0, rec.candela.back());
    ASSERT_FALSE(rec.labels.empty());
    EXPECT_EQ("[TEST] long header", rec.labels[0]);
    // Capacity and not size, so that room reserved while the list grew counts too. Text held
    // inside a short string is counted twice, which only makes the limit stricter.
    std::size_t kept = rec.labels.capacity() * sizeof(std::string);
    for (const std::string& line : rec.labels) kept += line.size();
    EXPECT_LT(kept, file.size());
    filer.iesDestroy(rec);
}

TEST(IesRecord, TheTiltFileIsReadFromBesideTheWebFile) {
    IESFiler filer;
    IES rec;
    filer.iesCreate(rec);
    std::wstring path = ownFile(L"tilt_file.ies");
    ASSERT_NE(0, filer.iesRead(path.c_str(), rec));
    EXPECT_EQ(IES::kTiltFile, rec.tilt);
    EXPECT_EQ("lamp_tilt.tlt", rec.tiltFile);
    EXPECT_EQ((std::vector<double>{0, 45, 90}), rec.tiltAngles);
    EXPECT_EQ((std::vector<double>{1.0, 0.95, 0.9}), rec.tiltFactors);

    std::wstring missing = ownFile(L"tilt_missing.ies");
    // The record still holds the web read above. A failed read must empty it and clear loaded, or
    // the old values could pass for those of the new file.
    EXPECT_EQ(0, filer.iesRead(missing.c_str(), rec));
    EXPECT_FALSE(rec.loaded);
    EXPECT_TRUE(rec.candela.empty());
    filer.iesDestroy(rec);
}

TEST(IesRecord, OnlyAPreparedRecordIsReadAndOnlyAReadOneConverted) {
    IESFiler filer;
    IES rec;
    std::wstring path = realFile(L"mdl_test.ies");
    // No iesCreate has run yet, so a valid path is refused just the same.
    EXPECT_EQ(0, filer.iesRead(path.c_str(), rec));
    PhotoWebIES web;
    EXPECT_FALSE(filer.iesConvert(rec, web, true, path.c_str(), L""));

    filer.iesCreate(rec);
    // Prepared but not read: iesCreate alone does not make a record fit for conversion.
    EXPECT_FALSE(filer.iesConvert(rec, web, true, path.c_str(), L""));
    // A null or empty path is refused and leaves the record prepared, as the read that follows
    // must succeed.
    EXPECT_EQ(0, filer.iesRead(nullptr, rec));
    EXPECT_EQ(0, filer.iesRead(L"", rec));
    ASSERT_NE(0, filer.iesRead(path.c_str(), rec));
    filer.iesDestroy(rec);
    EXPECT_TRUE(rec.candela.empty());
    // Still prepared: a record can be read into again after its contents were released.
    EXPECT_NE(0, filer.iesRead(path.c_str(), rec));
    filer.iesDestroy(rec);
}

}  // namespace
