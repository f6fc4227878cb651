// What was sent to documents to execute, in order, for the shell and tests to read.
#pragma once
#include <string>
#include <vector>

#include "xred_api.h"

class XrApDocument;

struct XrApSentString {
    XrApDocument* document;  // may be gone by the time the log is read: compare, never use
    std::wstring title;      // the document's title when the string was sent
    std::wstring text;
    bool activate;
    bool wrapUpInactiveDoc;
    bool echoString;
};

XRED_API std::vector<XrApSentString> xredSentStrings();
XRED_API void xredClearSentStrings();
