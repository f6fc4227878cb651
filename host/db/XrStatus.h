// Error statuses of the host libraries. eOk is success; everything else fails the operation.
#pragma once

namespace Xr {

enum ErrorStatus : int {
    eOk = 0,
    eNotImplemented = 1,
    eNotApplicable = 2,
    eInvalidInput = 3,  // also: a light target that coincides with its position
    eOutOfMemory = 4,
    eNullObjectId = 5,
    eWrongObjectType = 6,
    eKeyNotFound = 7,
    eNotOpenForWrite = 8,
    eWasErased = 9,
    eWasOpenForRead = 10,
    eWasOpenForWrite = 11,
    eWasOpenForNotify = 12,
    eNotInDatabase = 13,
    eAlreadyInDb = 14,
    eInvalidIndex = 15,
    eLockViolation = 16,
    eNoDocument = 17,
    eInvalidName = 18,
    eDuplicateRecordName = 23,
    eFileNotFound = 24,
    eBufferTooSmall = 25,
    eRegappIdNotFound = 26,  // extended data of an application the drawing has not registered
    // Drawing files.
    eFileAccess = 60,       // cannot be opened, read or written (also: a folder)
    eFileTruncated = 61,    // shorter than its own lengths say
    eNotDrawingFile = 62,   // not a drawing file of this host (no magic)
    eFileVersion = 63,      // a version of the format this host does not read
    eFileChecksum = 64,     // the contents do not match their checksum
    eFileContents = 65,     // contents that do not make a drawing, or over a limit
    eNoDatabase = 124,      // automation: the object is in no drawing
    eNoDocumentFound = 330, // automation: the drawing has no document
};

}  // namespace Xr

// Short English text of a status (for error info and logs).
#include "xrdb_api.h"

XRDB_API const wchar_t* xrStatusText(Xr::ErrorStatus status);
