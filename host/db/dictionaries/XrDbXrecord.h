// A record: a list of values with group codes, kept in a dictionary (an object's extension
// dictionary, mostly) and handed out and taken as result-buffer chains.
#pragma once
#include <string>
#include <vector>

#include "db/objects/XrDbObject.h"

class XRDB_API XrDbXrecord : public XrDbObject {
public:
    struct Item {
        short code = 0;
        std::wstring text;
        double values[3] = {0, 0, 0};
        int integer = 0;
    };
    // What a group code holds; kNone for a code a record does not take.
    enum ValueKind { kNone, kText, kPoint, kReal, kShort, kLong };
    static ValueKind kindOf(int code);

    XrDbXrecord();
    ~XrDbXrecord() override;
    const XrRxClass* isA() const override;
    static const XrRxClass* desc();

    // A new chain of the values (free it with xrutRelRb); null with eOk for an empty record.
    // eOutOfMemory leaves `chain` null.
    Xr::ErrorStatus rbChain(resbuf*& chain) const;
    // Replaces the values by those of the chain (null empties the record). Group codes: text 1-9,
    // 100-102, 300-309, 410-419; points 10-18; reals 38-59, 140-149; 16-bit integers 60-79,
    // 170-179, 270-289; 32-bit integers 90-99. eInvalidInput for any other code (a text code
    // with a null string too, a real or point that is not finite), eNotOpenForWrite; nothing
    // changes on failure.
    Xr::ErrorStatus setFromRbChain(const resbuf* chain);

    const std::vector<Item>& items() const { return items_; }
    // Host bookkeeping (drawing files): takes the items as they are, codes and values checked.
    Xr::ErrorStatus setItems(std::vector<Item> items);

private:
    std::vector<Item> items_;
};
