// Inside the drawing library: a database that goes away stops being the working database.
#pragma once

class XrDbDatabase;

void xrdbForgetWorkingDatabase(const XrDbDatabase* db);
