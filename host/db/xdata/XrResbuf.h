// Result buffers: the value lists the editor answers with and objects keep as extended data.
// A buffer's type is a result code (RTSTR, RTSHORT, ...) or, in extended data, a group code
// (1000 to 1071). Buffers and their strings live on the C heap (calloc, malloc), so that a chain
// made by one host library can be freed by another (xrutRelRb).
#pragma once
#include "xrdb_xdata_codes.h"

// Result codes and value types.
enum : int {
    RTNORM = 5100,
    RTERROR = -5001,
    RTREJ = -5003,
    RTCAN = -5002,
    RTNONE = 5000,
    RTREAL = 5001,
    RTPOINT = 5002,
    RTSHORT = 5003,
    RTSTR = 5005,
    RT3DPOINT = 5009,
    RTLONG = 5010,
};

struct resbuf {
    resbuf* rbnext;
    short restype;
    union {
        double rreal;
        double rpoint[3];
        short rint;
        int rlong;
        wchar_t* rstring;  // xrutNewRb / xrutRelRb own it
    } resval;
};

// Whether a buffer of this type holds a string: RTSTR, the text group codes of records (1 to 9,
// 100 to 102, 300 to 309, 410 to 419) and of extended data (1000 text, 1001 application name,
// 1002 brace, 1003 layer name, 1005 handle).
inline bool xrResbufHoldsString(int restype) {
    const XrDbXDataValue xdata = xrdbXDataValueOf(restype);
    return restype == RTSTR || (restype >= 1 && restype <= 9) || (restype >= 100 && restype <= 102) ||
           (restype >= 300 && restype <= 309) || (restype >= 410 && restype <= 419) ||
           xdata == XrDbXDataValue::kText || xdata == XrDbXDataValue::kApplication;
}
