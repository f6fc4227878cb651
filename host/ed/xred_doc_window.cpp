/*
 * Stores and returns one unowned window handle shared by the whole process.
 */
#include "xred_doc_window.h"

namespace {
HWND g_docWindow = nullptr;
}

HWND kvsw_veloDocWnd() { return g_docWindow; }
void xredSetDocWnd(HWND window) { g_docWindow = window; }
