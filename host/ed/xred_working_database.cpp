// The drawing library's working database follows the current document while the editor is
// loaded.
#include "XrApDocument.h"
#include "db/environment/XrDbHostApplicationServices.h"

namespace {

XrDbDatabase* currentDocumentDatabase() {
    XrApDocument* doc = xrDocManager()->curDocument();
    return doc ? doc->database() : nullptr;
}

// Installed while the editor library is in the process.
struct Installed {
    Installed() { xrdbSetCurrentDatabaseSource(currentDocumentDatabase); }
    ~Installed() {
        // A source installed after ours stays.
        XrDbCurrentDatabaseSource now = xrdbSetCurrentDatabaseSource(nullptr);
        if (now != currentDocumentDatabase) xrdbSetCurrentDatabaseSource(now);
    }
} g_installed;

}  // namespace
