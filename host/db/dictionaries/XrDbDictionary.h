// A dictionary: named objects owned by one database object. Names are compared without case and
// kept in the order they were added. An erased object's entry is not found; its name may be
// taken again, which drops the erased entry.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "db/objects/XrDbObject.h"

class XRDB_API XrDbDictionary : public XrDbObject {
public:
    XrDbDictionary();
    ~XrDbDictionary() override;
    const XrRxClass* isA() const override;
    static const XrRxClass* desc();

    // eKeyNotFound when no object that is not erased has the name.
    Xr::ErrorStatus getAt(const wchar_t* name, XrDbObjectId& id) const;
    bool has(const wchar_t* name) const;
    // Adds `obj`, which is in no database, to the dictionary's database under `name`, owned by
    // the dictionary (a material takes the name as its own). The dictionary must be open for
    // write and in a database. eInvalidName (the record-name rules), eDuplicateRecordName (the
    // name is taken; nothing changes), eAlreadyInDb. In an extension dictionary a taken name is
    // given to the new object and the old one is erased (it must open for write, else that
    // open's status and nothing changes).
    Xr::ErrorStatus setAt(const wchar_t* name, XrDbObject* obj, XrDbObjectId& id);
    // The name of an entry; eKeyNotFound.
    Xr::ErrorStatus nameAt(XrDbObjectId id, std::wstring& name) const;
    // Takes the entry out; the object stays in the database, owned by nobody. eKeyNotFound.
    Xr::ErrorStatus remove(const wchar_t* name);
    // The entries whose objects are not erased, in order.
    std::vector<std::pair<std::wstring, XrDbObjectId>> entries() const;
    int numEntries() const { return static_cast<int>(entries().size()); }

    // A new iterator over the entries as they are now (delete it when done); null when out of
    // memory.
    class XrDbDictionaryIterator* newIterator() const;

    // Host bookkeeping: an owned object takes a new name (eDuplicateRecordName, eInvalidName).
    Xr::ErrorStatus renameEntry(XrDbObjectId id, const wchar_t* newName);

private:
    friend struct XrDbDatabaseFiling;
    // The live entry of that name, or -1.
    int find(const wchar_t* name) const;
    bool isExtensionDictionary() const;
    Xr::ErrorStatus replaceAt(std::size_t index, XrDbObject* obj, XrDbObjectId& id);
    std::vector<std::pair<std::wstring, XrDbObjectId>> entries_;
};

// Walks a dictionary's entries in order, as they were when it was made; entries whose objects
// are erased since are skipped.
class XRDB_API XrDbDictionaryIterator {
public:
    explicit XrDbDictionaryIterator(std::vector<std::pair<std::wstring, XrDbObjectId>> entries);
    bool done() const;
    // Moves to the next entry; false when there is none.
    bool next();
    const wchar_t* name() const;
    XrDbObjectId objectId() const;
    // Opens the current entry's object (the caller closes it).
    Xr::ErrorStatus getObject(XrDbObject*& obj, XrDb::OpenMode mode) const;

private:
    void skipGone();
    std::vector<std::pair<std::wstring, XrDbObjectId>> entries_;
    std::size_t at_ = 0;
};
