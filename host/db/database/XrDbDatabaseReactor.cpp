#include "XrDbDatabase.h"

// A reactor overrides only the events it wants.
XrDbDatabaseReactor::~XrDbDatabaseReactor() = default;
void XrDbDatabaseReactor::objectAppended(const XrDbDatabase*, const XrDbObject*) {}
void XrDbDatabaseReactor::objectModified(const XrDbDatabase*, const XrDbObject*) {}
void XrDbDatabaseReactor::objectErased(const XrDbDatabase*, const XrDbObject*, bool) {}
