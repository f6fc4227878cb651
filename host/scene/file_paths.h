// Paths and files as the scene library looks web and tilt files up. Both / and \ separate.
#pragma once
#include <cstddef>
#include <string>

namespace xrscene {

bool isSeparator(wchar_t c);
// "X:\...", "X:/...", "\\server\..." or a path from the root of the current drive.
bool isAbsolutePath(const std::wstring& path);
// The folder with its trailing separator; empty when the path has no folder.
std::wstring folderOf(const std::wstring& path);
std::wstring fileNameOf(const std::wstring& path);
std::wstring joinPath(const std::wstring& folder, const std::wstring& name);
// An existing file (a folder does not count).
bool fileExists(const std::wstring& path);
// The absolute, normalised form of a path; the path itself when that fails.
std::wstring fullPath(const std::wstring& path);
// Bytes of a file name written in a file, taken as ISO-8859-1.
std::wstring widenLatin1(const std::string& bytes);
// The whole file as bytes; false when it cannot be opened or read, is larger than `limit`, or
// its name holds a NUL.
bool readFileBytes(const std::wstring& path, std::string& bytes, std::size_t limit);

}  // namespace xrscene
