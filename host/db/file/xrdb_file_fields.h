// Values several kinds write the same way in drawing files (private to XrDb): colours,
// points, and the properties every entity shares. Readers answer false for data that does not
// read or a value the class refuses.
#pragma once
#include "db/objects/XrDbObject.h"
#include "xrdb_file_format.h"

void xrdbWriteColor(XrDbFileWriter& out, const XrCmColor& c);
bool xrdbReadColor(XrDbFileReader& in, XrCmColor& c);
void xrdbWritePoint(XrDbFileWriter& out, double x, double y, double z);
bool xrdbReadPoint(XrDbFileReader& in, XrGePoint3d& p);
bool xrdbReadVector(XrDbFileReader& in, XrGeVector3d& v);
// Layer, colour, linetype and its scale, visibility, line weight, plot style, material,
// transparency; highlighting is how an entity is shown now, not kept.
void xrdbWriteEntity(XrDbFileWriter& out, const XrDbEntity& e);
bool xrdbReadEntity(XrDbFileReader& in, XrDbEntity& e);
// A view record's fields, name first (xrdb_file_view_record.cpp; cameras write the view they
// hold the same way). An empty name is that of a record not yet named.
class XrDbViewTableRecord;
void xrdbWriteView(XrDbFileWriter& out, const XrDbViewTableRecord& r);
bool xrdbReadView(XrDbFileReader& in, XrDbViewTableRecord& r);
