// Photometric web files in the IES LM-63 format: the 1986 form (no version line) and the 1991,
// 1995, 2002 and 2019 forms, read into a record owned by the caller and turned into web data.
//
// Use: iesCreate, iesRead, iesConvert, iesDestroy. A record that iesCreate has not prepared is
// refused by iesRead. iesDestroy releases what the record holds; the record stays prepared, so
// it can be read into again.
#pragma once
#include <string>
#include <vector>

#include "xrscene_api.h"

class LtPhotoWebData;

struct IES {
    enum Tilt { kTiltNone = 0, kTiltInclude = 1, kTiltFile = 2 };
    enum PhotometricType { kTypeC = 1, kTypeB = 2, kTypeA = 3 };
    enum Units { kFeet = 1, kMeters = 2 };

    bool created = false;  // set by iesCreate
    bool loaded = false;   // a file has been read into the record

    // Everything before the TILT= line, as bytes: the label may hold any code page.
    std::string versionTag;           // "IESNA:LM-63-2002", "IESNA91", ...; empty in the 1986 form
    int version = 0;                  // 1986, 1991, 1995, 2002, 2019; 0 for a tag not recognised
    std::vector<std::string> labels;  // label and keyword lines, line ends removed; the first 1000

    Tilt tilt = kTiltNone;
    std::string tiltFile;  // TILT=<file>: the name as written (looked up beside the IES file)
    int lampToLuminaire = 0;  // tilt geometry 1, 2 or 3; 0 without a tilt table
    std::vector<double> tiltAngles;
    std::vector<double> tiltFactors;

    int lampCount = 0;
    double lumensPerLamp = 0;  // -1: absolute photometry
    double candelaMultiplier = 1;
    int photometricType = 0;   // PhotometricType
    int units = 0;             // Units; they apply to the dimensions only
    double width = 0, length = 0, height = 0;

    double ballastFactor = 1;
    // 1986/1991: ballast-lamp photometric factor; 1995/2002: future use (1); 2019: file
    // generation type (a code, not a factor).
    double secondFactor = 1;
    double inputWatts = 0;

    std::vector<double> vertical;    // ascending
    std::vector<double> horizontal;  // ascending
    // Horizontal-major: one row of vertical.size() values per horizontal angle, as in the file
    // (the multiplier not applied).
    std::vector<double> candela;
};

class XRSCENE_API IESFiler {
public:
    // Prepares the record (empties it and sets `created`). Answers true.
    bool iesCreate(IES& rec) noexcept;
    // Reads the file at `path` into the record: non-zero on success. 0 for an unprepared record,
    // a file that cannot be opened, is not in the format, is truncated or inconsistent, or names
    // a tilt file that cannot be read; the record is then left empty (still prepared).
    int iesRead(const wchar_t* path, IES& rec) noexcept;
    // Fills `web` (a PhotoWebIES) from a read record: the angles and the candela values times the
    // candela multiplier. `fromFile` true: the record came from the file `path`, which the web
    // reports as its file name; false: it came from a stream held elsewhere, named by `streamName`
    // (the web then reports that name and isLoadedFromStream). False for a record not read or a
    // web of another kind.
    bool iesConvert(IES& rec, LtPhotoWebData& web, bool fromFile, const wchar_t* path,
                    const wchar_t* streamName) noexcept;
    // Releases what the record holds; the record stays prepared.
    void iesDestroy(IES& rec) noexcept;
};
