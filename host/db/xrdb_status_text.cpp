/*
 * Turns a status code into a short English text by searching a constant table from the top. A code
 * without a row gets a general text, so the answer is never null.
 */
#include "XrStatus.h"

namespace {
struct StatusText {
    Xr::ErrorStatus status;
    const wchar_t* text;
};

// Each row carries its own code, so the rows may stand in any order and the codes may have gaps. A
// status added to the enumeration needs a row here, or it reads as "Unknown error".
constexpr StatusText kTexts[] = {
    {Xr::eOk, L"OK"},
    {Xr::eNotImplemented, L"Not implemented"},
    {Xr::eNotApplicable, L"Not applicable"},
    {Xr::eInvalidInput, L"Invalid input"},
    {Xr::eOutOfMemory, L"Out of memory"},
    {Xr::eNullObjectId, L"Null object id"},
    {Xr::eWrongObjectType, L"Wrong object type"},
    {Xr::eKeyNotFound, L"Key not found"},
    {Xr::eNotOpenForWrite, L"Not open for write"},
    {Xr::eWasErased, L"Object was erased"},
    {Xr::eWasOpenForRead, L"Object is open for read"},
    {Xr::eWasOpenForWrite, L"Object is open for write"},
    {Xr::eWasOpenForNotify, L"Object is open for notify"},
    {Xr::eNotInDatabase, L"Not in a database"},
    {Xr::eAlreadyInDb, L"Already in a database"},
    {Xr::eInvalidIndex, L"Invalid index"},
    {Xr::eLockViolation, L"Lock violation"},
    {Xr::eNoDocument, L"No document"},
    {Xr::eInvalidName, L"Invalid name"},
    {Xr::eDuplicateRecordName, L"Duplicate record name"},
    {Xr::eFileNotFound, L"File not found"},
    {Xr::eBufferTooSmall, L"Buffer too small"},
    {Xr::eRegappIdNotFound, L"Application not registered"},
    {Xr::eFileAccess, L"File access error"},
    {Xr::eFileTruncated, L"Unexpected end of file"},
    {Xr::eNotDrawingFile, L"Not a drawing file"},
    {Xr::eFileVersion, L"Drawing file version not supported"},
    {Xr::eFileChecksum, L"Drawing file checksum error"},
    {Xr::eFileContents, L"Drawing file contents not readable"},
    {Xr::eNoDatabase, L"Object is in no database"},
    {Xr::eNoDocumentFound, L"No document found for the database"},
};
}  // namespace

// The answer points to a string literal: the caller must not free it, and it stays valid as long
// as the module is loaded.
const wchar_t* xrStatusText(Xr::ErrorStatus status) {
    for (const auto& entry : kTexts)
        if (entry.status == status) return entry.text;
    return L"Unknown error";
}
