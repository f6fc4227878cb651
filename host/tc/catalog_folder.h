// The catalog folder on disk: where each kind's files live, listing and replacing them.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

namespace xrtc {

// The kind's subfolder name; empty for a kind the manager does not keep.
const wchar_t* kind_folder(int kind);
// XRTC_CATALOG_FOLDER when set, else %APPDATA%\VodozEZIHost\Catalogs.
std::wstring default_catalog_folder();
// Makes the folder and its missing parents; false when it cannot.
bool make_folder(const std::wstring& folder);
// The "*.xml" file names in `folder`, sorted; none when the folder is missing.
std::vector<std::wstring> catalog_files(const std::wstring& folder);
// Writes through `write(temporary path)` and then moves the result over `path`, so that a
// failed write never leaves half a catalog behind.
template <class Write>
bool replace_file(const std::wstring& path, Write write);
// The file's bytes; false with the reason when it cannot be read or holds more than `max_bytes`.
bool read_file_bytes(const std::wstring& path, std::size_t max_bytes, std::string& bytes, std::wstring& why);
// Bytes of XML decoded as its parser will: UTF-16 by its byte order mark or first character,
// else UTF-8, else one character a byte.
std::wstring decoded_text(const std::string& bytes);
bool move_over(const std::wstring& from, const std::wstring& to);
bool remove_file(const std::wstring& path);

template <class Write>
bool replace_file(const std::wstring& path, Write write) {
    std::wstring temporary = path + L".tmp";
    if (!write(temporary)) {
        remove_file(temporary);
        return false;
    }
    return move_over(temporary, path);
}

}  // namespace xrtc
